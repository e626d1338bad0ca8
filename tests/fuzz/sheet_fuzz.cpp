// The property-list sprite-sheet reader.
#include "engine/gfx/SpriteSheetParser.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cmath>
#include <cstdlib>

// Calling abort() is how a broken promise is reported to the fuzzer; a normal return means the
// input was handled.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto frames = tb::SpriteSheetParser::parse(fuzz::text(data, size), error);
    // Refusing the input is a valid outcome, so only frames that were handed on are checked.
    if (!frames) return 0;
    for (const tb::SpriteSheetFrame& f : *frames) {
        // Every number the reader hands on is finite.
        float values[] = {f.rect.origin.x, f.rect.origin.y, f.rect.size.width,    f.rect.size.height,
                          f.offset.x,      f.offset.y,      f.originalSize.width, f.originalSize.height};
        // Infinity and NaN both fail this test.
        for (float v : values)
            if (!std::isfinite(v)) std::abort();
    }
    return 0;
}
