# The targets the desktop build and the web build define alike: warnings, the engine core, the
# compiled-in data, the game and the host's command table. A new game folder, data kind or build
# setting goes here once. Each build adds its own links and its own folders: what only a desktop
# has lives in src/engine/desktop/ and src/host/desktop/, which only CMakeLists.txt adds, so a new
# file there never reaches the web build.

add_compile_options(-Wall -Wextra -Wshadow)
if(TIDEMEW_WERROR)
  add_compile_options(-Werror)
endif()

# --- util: the small pieces every layer shares (UTF-8, JSON string literals, files replaced
# whole). The lowest layer: it includes nothing of ours but itself.
file(GLOB UTIL_SRC CONFIGURE_DEPENDS src/util/*.cpp)
add_library(tidemew_util STATIC ${UTIL_SRC})
target_include_directories(tidemew_util PUBLIC src)

# --- engine core: our 2D engine layer. No SDL in its sources, includes or interface; it talks to
# the platform only through the interfaces in src/engine (render, audio, host, clock, platform).
file(GLOB ENGINE_SRC CONFIGURE_DEPENDS src/engine/*.cpp)
add_library(tidemew_engine STATIC ${ENGINE_SRC})
target_include_directories(tidemew_engine PUBLIC src)
target_link_libraries(tidemew_engine PUBLIC tidemew_util)

# --- compiled-in data: every CSV under src/data becomes a string in the program ---
file(GLOB_RECURSE DATA_CSV CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/data/*.csv")
set(EMBED_OUT "${CMAKE_BINARY_DIR}/generated/EmbeddedData.cpp")
add_custom_command(
  OUTPUT "${EMBED_OUT}"
  COMMAND ${CMAKE_COMMAND} -DOUT=${EMBED_OUT} -DROOT=${CMAKE_SOURCE_DIR}/src/data
          -P "${CMAKE_SOURCE_DIR}/cmake/embed.cmake"
  DEPENDS ${DATA_CSV} "${CMAKE_SOURCE_DIR}/cmake/embed.cmake"
  COMMENT "Embedding the data tables and story scripts"
  VERBATIM)

# --- the game ---
file(GLOB GAME_SRC CONFIGURE_DEPENDS
  src/app/*.cpp src/core/*.cpp src/data/*.cpp src/save/*.cpp src/fishing/*.cpp src/story/*.cpp
  src/items/*.cpp src/menu/*.cpp src/extras/*.cpp src/ui/*.cpp)
add_library(tidemew_game STATIC ${GAME_SRC} "${EMBED_OUT}")
target_link_libraries(tidemew_game PUBLIC tidemew_engine)
target_compile_definitions(tidemew_game PUBLIC
  TIDEMEW_SUPPORT_MAIL="${TIDEMEW_SUPPORT_MAIL}"
  TIDEMEW_IPHONE_STORE_URL="${TIDEMEW_IPHONE_STORE_URL}"
  TIDEMEW_IPHONE_SHORT_URL="${TIDEMEW_IPHONE_SHORT_URL}"
  TIDEMEW_ANDROID_SHORT_URL="${TIDEMEW_ANDROID_SHORT_URL}"
  TIDEMEW_FAQ_URL="${TIDEMEW_FAQ_URL}"
  TIDEMEW_FAQ_URL_EN="${TIDEMEW_FAQ_URL_EN}"
  TIDEMEW_SHOP_URL="${TIDEMEW_SHOP_URL}"
  TIDEMEW_MAIL_SUBJECT="${TIDEMEW_MAIL_SUBJECT}")

# --- the host ---
file(GLOB HOST_SRC CONFIGURE_DEPENDS src/host/*.cpp)
add_library(tidemew_host STATIC ${HOST_SRC})
target_link_libraries(tidemew_host PUBLIC tidemew_engine)
