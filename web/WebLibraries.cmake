# The libraries of the web build, made by scripts/web-libs.sh into FANGCOIF_WEB_LIBS, under the
# names the native build finds them by. They are linked by path: Emscripten would turn
# -lSDL2_mixer into its own port, which this machine cannot fetch.
if(NOT FANGCOIF_WEB_LIBS OR NOT EXISTS "${FANGCOIF_WEB_LIBS}/libraries.done")
  message(FATAL_ERROR "FANGCOIF_WEB_LIBS must name the folder scripts/web-libs.sh built")
endif()
if(NOT FANGCOIF_WEB_RESOURCES OR NOT EXISTS "${FANGCOIF_WEB_RESOURCES}/manifest.json")
  message(FATAL_ERROR "FANGCOIF_WEB_RESOURCES must name a built package of pictures and sounds")
endif()
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${FANGCOIF_WEB_LIBS}/include/SDL2"
  INTERFACE_LINK_LIBRARIES "${FANGCOIF_WEB_LIBS}/lib/libSDL2_mixer.a;${FANGCOIF_WEB_LIBS}/lib/libpng.a;${FANGCOIF_WEB_LIBS}/lib/libjpeg.a;${FANGCOIF_WEB_LIBS}/lib/libz.a;${FANGCOIF_WEB_LIBS}/lib/libSDL2.a"
  INTERFACE_LINK_OPTIONS "-sUSE_SDL=0")
# The engine's own PNG writer deflates with zlib: the same build of it as libpng's.
set(ZLIB_INCLUDE_DIR "${FANGCOIF_WEB_LIBS}/include" CACHE PATH "zlib of the web build" FORCE)
set(ZLIB_LIBRARY "${FANGCOIF_WEB_LIBS}/lib/libz.a" CACHE FILEPATH "zlib of the web build" FORCE)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${FANGCOIF_WEB_LIBS}/include")
# The game throws and catches (a driver that cannot start, bad JSON).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
