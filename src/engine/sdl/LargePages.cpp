#include "engine/sdl/LargePages.h"

#include <SDL.h>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_map>
#endif

namespace eng::sdl {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
namespace {

constexpr uintptr_t kPage = uintptr_t(2) << 20;
constexpr size_t kLeast = size_t(1) << 20;  // a smaller block would waste most of its page

SDL_malloc_func plainMalloc;
SDL_calloc_func plainCalloc;
SDL_realloc_func plainRealloc;
SDL_free_func plainFree;

// The mapped blocks and their lengths. Any other pointer (smaller blocks, and what SDL took
// before this allocator was installed) belongs to SDL's own allocator. Never destroyed: SDL
// frees after static destructors have run.
struct Blocks {
    std::mutex mutex;
    std::unordered_map<uintptr_t, size_t> lengths;
};
Blocks& blocks() {
    static auto* b = new Blocks;
    return *b;
}

// Whole 2 MB pages starting on a 2 MB boundary, as the kernel needs them to back the block with
// such pages; a fresh mapping reads as zeros.
void* mapBlock(size_t size) {
    const size_t length = (size + kPage - 1) & ~(kPage - 1);
    void* raw =
        mmap(nullptr, length + kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    // The block starts at the first 2 MB boundary of the mapping; what lies before and after it
    // is given back (the mapping is a page longer than the block).
    auto* base = static_cast<char*>(raw);
    const size_t lead = (kPage - uintptr_t(raw) % kPage) % kPage;
    char* start = base + lead;
    if (lead > 0) munmap(base, lead);
    const size_t tail = kPage - lead;
    if (tail > 0) munmap(start + length, tail);
    madvise(start, length, MADV_HUGEPAGE);
    Blocks& b = blocks();
    std::lock_guard<std::mutex> lock(b.mutex);
    b.lengths[uintptr_t(start)] = length;
    return start;
}

// The mapped length of `p`, 0 when it is not a mapped block. Only pointers on a 2 MB boundary
// are looked up, so freeing a small block takes no lock.
size_t mappedLength(void* p) {
    if ((uintptr_t(p) & (kPage - 1)) != 0) return 0;
    Blocks& b = blocks();
    std::lock_guard<std::mutex> lock(b.mutex);
    auto it = b.lengths.find(uintptr_t(p));
    return it == b.lengths.end() ? 0 : it->second;
}

void unmapBlock(void* p, size_t length) {
    {
        Blocks& b = blocks();
        std::lock_guard<std::mutex> lock(b.mutex);
        b.lengths.erase(uintptr_t(p));
    }
    munmap(p, length);
}

void* SDLCALL largeMalloc(size_t size) {
    void* p = size >= kLeast ? mapBlock(size) : nullptr;
    return p != nullptr ? p : plainMalloc(size);
}

void* SDLCALL largeCalloc(size_t count, size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    void* p = count * size >= kLeast ? mapBlock(count * size) : nullptr;  // zeros already
    return p != nullptr ? p : plainCalloc(count, size);
}

void SDLCALL largeFree(void* p) {
    if (p == nullptr) return;
    if (const size_t length = mappedLength(p)) {
        unmapBlock(p, length);
        return;
    }
    plainFree(p);
}

void* SDLCALL largeRealloc(void* p, size_t size) {
    const size_t length = p != nullptr ? mappedLength(p) : 0;
    if (length == 0) return p == nullptr ? largeMalloc(size) : plainRealloc(p, size);
    if (size == 0) {
        unmapBlock(p, length);
        return nullptr;
    }
    void* moved = largeMalloc(size);
    if (moved == nullptr) return nullptr;  // `p` stays valid, as realloc leaves it
    std::memcpy(moved, p, size < length ? size : length);
    unmapBlock(p, length);
    return moved;
}

}  // namespace

void useLargePagesForPictures() {
    static const bool once = [] {
        SDL_GetMemoryFunctions(&plainMalloc, &plainCalloc, &plainRealloc, &plainFree);
        return SDL_SetMemoryFunctions(largeMalloc, largeCalloc, largeRealloc, largeFree) == 0;
    }();
    (void)once;
}
#else
void useLargePagesForPictures() {}
#endif

}  // namespace eng::sdl
