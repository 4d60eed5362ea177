#pragma once
#include <cstdio>
#include <cstdlib>

// A broken invariant ends the run the way a sanitizer report does, so libFuzzer keeps the input.
inline void fuzzCheck(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}
