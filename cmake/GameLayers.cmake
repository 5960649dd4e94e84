# The folders of the game are layers (design.md, "Layers"): a folder uses only the folders below
# it. Each folder is a library whose include folder is a view of its own: links to its folder and
# to the folders of the libraries below it, and nothing else. An include of a folder above, or
# of a neighbour on the same level, finds no file and the build stops there.

set(FANGCOIF_LAYER_VIEWS ${CMAKE_BINARY_DIR}/layers)

# Gives target the include view of folder and of every folder the libraries in BELOW see, and
# links those libraries.
function(fangcoif_layer_view target folder)
  cmake_parse_arguments(LAYER "" "" "BELOW" ${ARGN})
  set(folders ${folder})
  foreach(lib IN LISTS LAYER_BELOW)
    get_target_property(seen ${lib} FANGCOIF_LAYER_FOLDERS)
    list(APPEND folders ${seen})
  endforeach()
  list(REMOVE_DUPLICATES folders)

  set(view ${FANGCOIF_LAYER_VIEWS}/${folder})
  file(MAKE_DIRECTORY ${view})
  # A folder that left the layers below leaves the view too.
  file(GLOB present LIST_DIRECTORIES true RELATIVE ${view} ${view}/*)
  foreach(entry IN LISTS present)
    if(NOT entry IN_LIST folders)
      file(REMOVE ${view}/${entry})
    endif()
  endforeach()
  foreach(seen IN LISTS folders)
    if(NOT EXISTS ${view}/${seen})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${seen} ${view}/${seen} SYMBOLIC)
    endif()
  endforeach()

  set_target_properties(${target} PROPERTIES FANGCOIF_LAYER_FOLDERS "${folders}")
  set_property(GLOBAL APPEND PROPERTY FANGCOIF_LAYER_TARGETS ${target})
  target_include_directories(${target} PUBLIC ${view})
  target_link_libraries(${target} PUBLIC ${LAYER_BELOW})
endfunction()

# A static library of every .cpp file in folder, with the view of folder and the layers below.
function(fangcoif_layer target folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  add_library(${target} STATIC ${sources})
  fangcoif_layer_view(${target} ${folder} ${ARGN})
endfunction()
