# The game benchmark program (bench/game_*.cpp), for the development hook until bench/CMakeLists.txt
# carries the same lines. Its sources compile to nothing unless TIDEMEW_GAME_BENCH is defined, so
# the engine benchmark's own glob over bench/*.cpp is unaffected.
find_package(benchmark REQUIRED)
file(GLOB GAME_BENCH_SRC CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/bench/game_*.cpp")
add_executable(tidemew_game_bench ${GAME_BENCH_SRC})
target_compile_definitions(tidemew_game_bench PRIVATE TIDEMEW_GAME_BENCH
                           TIDEMEW_BENCH_RESOURCES="${TIDEMEW_RESOURCE_ROOT}")
target_include_directories(tidemew_game_bench PRIVATE "${CMAKE_SOURCE_DIR}/bench")
target_link_libraries(tidemew_game_bench PRIVATE tidemew_simlib benchmark::benchmark_main)
add_dependencies(tidemew_game_bench tidemew_art)
set_target_properties(tidemew_game_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
