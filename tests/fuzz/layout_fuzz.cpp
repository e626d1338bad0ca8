// The layout loader: JSON parsing, the reader's checks and limits, and building the widget tree.
#include "engine/ui/LayoutLoader.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int setUp = fuzz::quiet();
    (void)setUp;
    tb::LayoutLoader::loadFromString(fuzz::text(data, size), "fuzz.json");
    fuzz::settle();
    return 0;
}
