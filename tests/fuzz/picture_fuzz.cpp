// The picture-header reader and the PNG chunk checks that run before any decoder sees the bytes.
#include "engine/gfx/ImageHeader.h"
#include "engine/gfx/PngChunks.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tb::ImageHeader header = tb::ImageHeader::read(data, size);
    if (header.format == tb::ImageHeader::Format::Png) tb::PngChunks::imageDataProblem(data, size);
    return 0;
}
