// The bitmap-font reader. Page pictures resolve under a folder of the (absent) asset source, so no
// input reaches the file system.
#include "engine/gfx/BitmapFont.h"
#include "engine/gfx/Texture.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int setUp = fuzz::quiet();
    (void)setUp;
    std::string error;
    auto font = tb::BitmapFont::parse(fuzz::text(data, size), "fuzz-fonts/", error);
    if (font) {
        for (uint32_t c = 0; c < 128; ++c)
            font->glyph(c);
    }
    tb::TextureCache::instance().removeAll();
    fuzz::settle();
    return 0;
}
