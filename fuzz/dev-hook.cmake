# Adds fuzz/ and tests/reliability/ to a build of the project without touching its CMake files,
# for working on them before they are hooked up for good:
#   cmake -S . -B build-x -DCMAKE_PROJECT_INCLUDE=$PWD/fuzz/dev-hook.cmake ...
# Their lists are included once the top-level CMakeLists.txt has been read, so every project
# target exists by then (a deferred call may not add subdirectories, hence include()).
function(tidemew_reliability_dev_hook)
  if(TIDEMEW_FUZZ)
    include("${CMAKE_SOURCE_DIR}/fuzz/CMakeLists.txt")
  endif()
  if(TIDEMEW_BUILD_TESTS AND EXISTS "${CMAKE_SOURCE_DIR}/tests/reliability/CMakeLists.txt")
    include("${CMAKE_SOURCE_DIR}/tests/reliability/CMakeLists.txt")
  endif()
  if(TIDEMEW_BUILD_BENCH AND NOT TARGET tidemew_game_bench)
    include("${CMAKE_SOURCE_DIR}/fuzz/dev-game-bench.cmake")
  endif()
endfunction()
cmake_language(DEFER CALL tidemew_reliability_dev_hook)
