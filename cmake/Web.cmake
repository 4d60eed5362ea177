# The web edition: the same engine, game and host logic built with Emscripten against the libraries
# scripts/web-deps built (TIDEMEW_WEB_PREFIX), plus the page, into ${CMAKE_BINARY_DIR}/site.
# Configured on its own (emcmake cmake ... in build-web/); the desktop build never reads this file.
#
# The libraries are linked by their full paths: even -lSDL2_mixer would make emcc fetch its own
# "port" of the library from the network.

set(TIDEMEW_WEB_PREFIX "" CACHE PATH "Where scripts/web-deps put the WebAssembly libraries")
if(NOT TIDEMEW_WEB_PREFIX OR NOT EXISTS "${TIDEMEW_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "TIDEMEW_WEB_PREFIX must name the libraries built by scripts/web-deps")
endif()
if(NOT TIDEMEW_RESOURCES_DIR)
  message(FATAL_ERROR "TIDEMEW_RESOURCES_DIR must name the resource root (the desktop build's pack)")
endif()
set(TIDEMEW_RESOURCE_ROOT "${TIDEMEW_RESOURCES_DIR}")
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(WEB_INCLUDE "${TIDEMEW_WEB_PREFIX}/include" "${TIDEMEW_WEB_PREFIX}/include/SDL2")
set(WEB_LIBS
  "${TIDEMEW_WEB_PREFIX}/lib/libSDL2_mixer.a" "${TIDEMEW_WEB_PREFIX}/lib/libSDL2_ttf.a"
  "${TIDEMEW_WEB_PREFIX}/lib/libSDL2_image.a" "${TIDEMEW_WEB_PREFIX}/lib/libfreetype.a"
  "${TIDEMEW_WEB_PREFIX}/lib/libSDL2.a" "${TIDEMEW_WEB_PREFIX}/lib/libsqlite3.a")

# The shared targets; the host's desktop side (src/host/desktop/: threads, child processes) is
# not among them.
include(cmake/Targets.cmake)
target_include_directories(tidemew_engine PUBLIC "${TIDEMEW_WEB_PREFIX}/include")

# --- the backend: the SDL one without src/engine/desktop/ (fontconfig, SDL's message boxes,
# signals, the desktop window), plus the page's side (bundled fonts, the canvas as the window,
# the browser's frame loop, the page's services) ---
file(GLOB WEB_BACKEND_SRC CONFIGURE_DEPENDS src/engine/sdl/*.cpp src/engine/web/*.cpp)
add_library(tidemew_engine_sdl STATIC ${WEB_BACKEND_SRC})
target_include_directories(tidemew_engine_sdl PUBLIC ${WEB_INCLUDE})
target_link_libraries(tidemew_engine_sdl PUBLIC tidemew_engine)
target_compile_definitions(tidemew_engine_sdl PUBLIC TIDEMEW_BACKEND_SDL=1)

file(GLOB WEB_MAIN_SRC CONFIGURE_DEPENDS src/main/web/*.cpp src/transfer/*.cpp)
add_executable(tidemew_web src/main/tidemew_web.cpp src/main/GameInput.cpp ${WEB_MAIN_SRC})
target_link_libraries(tidemew_web PRIVATE tidemew_game tidemew_host tidemew_engine_sdl ${WEB_LIBS})
set(WEB_SITE "${CMAKE_BINARY_DIR}/site")
set_target_properties(tidemew_web PROPERTIES OUTPUT_NAME tidemew SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/code")
# SDL 2.26's audio calls two library functions that emscripten 3.1.6 no longer includes by default.
# The list is read from a file: a "$" on the command line would reach emcc doubled.
file(WRITE "${CMAKE_BINARY_DIR}/library_funcs.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]")
target_link_options(tidemew_web PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sINVOKE_RUN=0 -sEXIT_RUNTIME=0 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  "-sEXPORTED_RUNTIME_METHODS=['callMain','FS','UTF8ToString']"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library_funcs.json")

# --- the page: the font cut to the game's characters, one package per resource folder, the site ---
file(GLOB_RECURSE WEB_TEXT_INPUTS CONFIGURE_DEPENDS
  "${CMAKE_SOURCE_DIR}/src/*.cpp" "${CMAKE_SOURCE_DIR}/src/*.h" "${CMAKE_SOURCE_DIR}/src/*.csv"
  "${CMAKE_SOURCE_DIR}/web/*.js" "${CMAKE_SOURCE_DIR}/web/*.html")
# Two faces, as the desktop finds them through fontconfig: WenQuanYi Micro Hei for every text, and
# Noto Sans CJK SC for a text with a character WenQuanYi lacks (such as the wave dash).
set(TIDEMEW_WEB_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH
  "The font the page's main subset is cut from")
set(TIDEMEW_WEB_COVER_FONT "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc" CACHE FILEPATH
  "The font the page's covering subset is cut from")
set(TIDEMEW_WEB_COVER_INDEX 2 CACHE STRING "The face inside TIDEMEW_WEB_COVER_FONT (Noto Sans CJK SC)")
set(WEB_FONTS "${CMAKE_BINARY_DIR}/font/tidemew.ttf" "${CMAKE_BINARY_DIR}/font/tidemew-cover.otf")
add_custom_command(
  OUTPUT ${WEB_FONTS}
  COMMAND ${Python3_EXECUTABLE} "${CMAKE_SOURCE_DIR}/web/tools/subset_font.py"
          --font "${TIDEMEW_WEB_FONT}" --index 0 --out "${CMAKE_BINARY_DIR}/font/tidemew.ttf"
          --texts "${CMAKE_SOURCE_DIR}/src" --texts "${CMAKE_SOURCE_DIR}/web"
  COMMAND ${Python3_EXECUTABLE} "${CMAKE_SOURCE_DIR}/web/tools/subset_font.py"
          --font "${TIDEMEW_WEB_COVER_FONT}" --index ${TIDEMEW_WEB_COVER_INDEX}
          --out "${CMAKE_BINARY_DIR}/font/tidemew-cover.otf"
          --texts "${CMAKE_SOURCE_DIR}/src" --texts "${CMAKE_SOURCE_DIR}/web"
  DEPENDS ${WEB_TEXT_INPUTS} "${CMAKE_SOURCE_DIR}/web/tools/subset_font.py"
  COMMENT "Cutting the fonts down to the game's characters"
  VERBATIM)

set(WEB_PACK_STAMP "")
if(EXISTS "${TIDEMEW_RESOURCE_ROOT}/.stamp")
  set(WEB_PACK_STAMP "${TIDEMEW_RESOURCE_ROOT}/.stamp")
endif()
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/*")
add_custom_command(
  OUTPUT "${WEB_SITE}/.stamp"
  COMMAND ${Python3_EXECUTABLE} "${CMAKE_SOURCE_DIR}/web/tools/make_site.py"
          --page "${CMAKE_SOURCE_DIR}/web" --code "${CMAKE_BINARY_DIR}/code"
          --fonts "${CMAKE_BINARY_DIR}/font" --resources "${TIDEMEW_RESOURCE_ROOT}"
          --out "${WEB_SITE}" --sim "${TIDEMEW_SIM}"
  DEPENDS tidemew_web ${WEB_FONTS} ${WEB_PAGE_FILES}
          "${CMAKE_SOURCE_DIR}/web/tools/make_site.py" ${WEB_PACK_STAMP}
  COMMENT "Writing the site"
  VERBATIM)
add_custom_target(tidemew_site ALL DEPENDS "${WEB_SITE}/.stamp")

if(TIDEMEW_BUILD_TESTS)
  enable_testing()
  add_subdirectory(tests/web)
endif()
