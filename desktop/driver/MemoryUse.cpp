/*
 * Takes a snapshot of the process's memory from Linux's /proc and the allocator's counters, and
 * formats it as a soak line.
 */
#include "desktop/driver/MemoryUse.h"

#include <malloc.h>

#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's allocator statistics (declared in its allocator_interface.h, which not every
// compiler ships).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

MemoryUse MemoryUse::now() {
    MemoryUse use;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // stol skips the blanks and stops at the unit, so "VmRSS:   1234 kB" gives 1234.
        if (line.rfind("VmRSS:", 0) == 0) use.residentKiB = std::stol(line.substr(6));
    }
#if defined(__SANITIZE_ADDRESS__)
    use.heapBytes = __sanitizer_get_current_allocated_bytes();
#else
    struct mallinfo2 info = mallinfo2();
    // uordblks leaves out large blocks that malloc maps separately; hblkhd adds them.
    use.heapBytes = info.uordblks + info.hblkhd;
#endif
    return use;
}

std::string MemoryUse::soakLine(long minute) const {
    return "soak: minute " + std::to_string(minute) + " rss=" + std::to_string(residentKiB) +
           " heap=" + std::to_string(heapBytes);
}
