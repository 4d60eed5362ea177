#pragma once
// Every header of the SDL backend includes this. Only the backend's own target and what links it
// (the programs, the simulator's interpreter, the tests) see TIDEMEW_BACKEND_SDL, so game code
// that includes a backend header fails to build instead of quietly depending on SDL.
#ifndef TIDEMEW_BACKEND_SDL
#error "engine/sdl is the SDL backend, for tidemew_engine_sdl and what links it (not game code)"
#endif
