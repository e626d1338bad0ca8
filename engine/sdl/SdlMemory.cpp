#include "engine/sdl/SdlMemory.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace tb {

namespace {

constexpr size_t LARGE = size_t(256) * 1024;

void* faultedIn(void* block, size_t size) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    if (!block || size < LARGE) return block;
    static const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t first = (uintptr_t(block) + page - 1) & ~(page - 1);
    const uintptr_t end = (uintptr_t(block) + size) & ~(page - 1);
    // Only speeds up: an older kernel refuses and the pages fault in as they are written.
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)size;
#endif
    return block;
}

void* sdlMalloc(size_t size) {
    return faultedIn(std::malloc(size), size);
}

void* sdlCalloc(size_t count, size_t size) {
    return faultedIn(std::calloc(count, size), count * size);
}

void* sdlRealloc(void* block, size_t size) {
    return faultedIn(std::realloc(block, size), size);
}

void sdlFree(void* block) {
    std::free(block);
}

} // namespace

void useSdlMemory() {
    // The same C library allocator underneath, so blocks SDL took before are freed correctly.
    static const bool installed = SDL_SetMemoryFunctions(sdlMalloc, sdlCalloc, sdlRealloc, sdlFree) == 0;
    (void)installed;
}

} // namespace tb
