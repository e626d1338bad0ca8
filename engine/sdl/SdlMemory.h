#pragma once
// SDL's allocations go through the C library as before; a large block is faulted in with one call
// where the kernel can (Linux 5.14 and later), not a page at a time as the pixels are first written.
// A picture's SDL copy of several megabytes is made in about half the time.

namespace tb {

// Installs it once; any later call does nothing.
void useSdlMemory();

} // namespace tb
