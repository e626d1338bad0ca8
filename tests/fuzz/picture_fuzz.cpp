// The picture-header reader and the PNG decoder behind its chunk checks, as a picture reaches them:
// only data the checks let through, of a size the engine would decode.
#include "engine/gfx/ImageHeader.h"
#include "engine/gfx/PngDecoder.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tb::ImageHeader header = tb::ImageHeader::read(data, size);
    const bool decodable = header.format == tb::ImageHeader::Format::Png && header.hasSize() &&
                           header.fault.empty() && header.width <= 1024 && header.height <= 1024;
    if (decodable) tb::PngDecoder::decode(data, size);
    return 0;
}
