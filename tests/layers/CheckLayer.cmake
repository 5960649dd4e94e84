# Checks that a layer's library cannot include what lies above it (cmake/GameLayers.cmake):
#   cmake -DCXX=compiler -DFOLDER=folder -DSOURCE=tree -DINCLUDES="a|b" -DFORBIDDEN="x/X.h|y/Y.h"
#         -DWORK=folder -P CheckLayer.cmake
# Each forbidden header, included with the library's own include folders, must be a missing
# file; and no file of the folder may climb out of it with "..".
string(REPLACE "|" ";" includes "${INCLUDES}")
string(REPLACE "|" ";" forbidden "${FORBIDDEN}")
set(flags -std=c++17 -fsyntax-only)
foreach(dir IN LISTS includes)
  list(APPEND flags -I${dir})
endforeach()

file(MAKE_DIRECTORY ${WORK})
set(failures "")
foreach(header IN LISTS forbidden)
  set(probe ${WORK}/probe.cpp)
  file(WRITE ${probe} "#include \"${header}\"\n")
  execute_process(COMMAND ${CXX} ${flags} ${probe} RESULT_VARIABLE status
                  OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(status EQUAL 0 OR NOT out MATCHES "${header}(: No such file|' file not found)")
    string(APPEND failures "  ${FOLDER}/ sees ${header}\n")
  endif()
endforeach()

file(GLOB sources ${SOURCE}/${FOLDER}/*.cpp ${SOURCE}/${FOLDER}/*.h)
foreach(source IN LISTS sources)
  file(STRINGS ${source} climbs REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\.")
  foreach(line IN LISTS climbs)
    string(APPEND failures "  ${source}: ${line}\n")
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "${FOLDER}/ reaches above its layer:\n${failures}")
endif()
list(LENGTH forbidden count)
message(STATUS "${FOLDER}/: none of ${count} folders above or beside it is seen")
