#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/sdl/LargePages.h"

namespace {

// SDL's blocks keep their contents and their zeros whichever allocator holds them, as they
// move between the two with realloc; both kinds free through SDL_free.
TEST(LargePages, BlocksKeepTheirBytesAcrossBothAllocators) {
    void* before = SDL_malloc(size_t(3) << 20);  // taken before: SDL's own allocator keeps it
    ASSERT_NE(before, nullptr);
    eng::sdl::useLargePagesForPictures();
    eng::sdl::useLargePagesForPictures();  // again: no second install
    SDL_free(before);

    auto* zeros = static_cast<uint8_t*>(SDL_calloc(1200, 4096));
    ASSERT_NE(zeros, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(zeros, zeros + 1200 * 4096), std::vector<uint8_t>(1200 * 4096));
    SDL_free(zeros);

    std::vector<uint8_t> pattern(size_t(3) << 20);
    for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = uint8_t(i * 7 + i / 4096);
    auto* p = static_cast<uint8_t*>(SDL_malloc(pattern.size()));
    ASSERT_NE(p, nullptr);
    std::memcpy(p, pattern.data(), pattern.size());
    struct Step {
        size_t size;  // each step keeps the first min(size, previous size) bytes
    };
    size_t kept = pattern.size();
    for (Step step : {Step{size_t(5) << 20}, Step{1000}, Step{size_t(2) << 20}, Step{64}}) {
        p = static_cast<uint8_t*>(SDL_realloc(p, step.size));
        ASSERT_NE(p, nullptr) << step.size;
        kept = std::min(kept, step.size);
        EXPECT_EQ(std::memcmp(p, pattern.data(), kept), 0) << step.size;
    }
    SDL_free(p);
    SDL_free(SDL_malloc(16));
    SDL_free(nullptr);
}

}  // namespace
