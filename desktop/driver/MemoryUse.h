#pragma once
// Memory in use by this process, for the long runs (scripts/soak): resident memory, and the heap in
// use as the allocator counts it (AddressSanitizer's own allocator under ASan).
#include <cstddef>
#include <string>

struct MemoryUse {
    long residentKiB = 0;
    size_t heapBytes = 0;
    static MemoryUse now();
    // "soak: minute N rss=KIB heap=BYTES"
    std::string soakLine(long minute) const;
};
