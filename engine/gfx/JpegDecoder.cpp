#include "engine/gfx/JpegDecoder.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <csetjmp>

namespace tb {
namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    std::string* error;
};

[[noreturn]] void fail(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    char message[JMSG_LENGTH_MAX];
    info->err->format_message(info, message);
    *manager->error = message;
    std::longjmp(manager->jump, 1);
}

// Warnings (corrupt or missing data, which libjpeg fills in) are not errors: the picture decodes.
void quiet(j_common_ptr, int) {}

// Everything a decoding changes lives here, outside the function that holds the jump point.
struct Decoding {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    std::vector<uint8_t> cmykRow;
    DecodedPicture picture;
    bool created = false;
    ~Decoding() {
        if (created) jpeg_destroy_decompress(&info);
    }
};

// One row of CMYK samples to RGBA; Adobe's are stored inverted (255 is no ink).
void cmykToRgba(const uint8_t* cmyk, uint8_t* rgba, int width, bool inverted) {
    for (int x = 0; x < width; ++x, cmyk += 4, rgba += 4) {
        const int k = inverted ? cmyk[3] : 255 - cmyk[3];
        for (int c = 0; c < 3; ++c)
            rgba[c] = uint8_t((inverted ? cmyk[c] : 255 - cmyk[c]) * k / 255);
        rgba[3] = 255;
    }
}

bool run(Decoding& d, const unsigned char* bytes, size_t size) {
    if (setjmp(d.errors.jump)) return false;
    jpeg_create_decompress(&d.info);
    d.created = true;
    jpeg_mem_src(&d.info, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&d.info, TRUE);
    const bool cmyk = d.info.num_components == 4;
    d.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&d.info);
    const size_t width = d.info.output_width, height = d.info.output_height;
    d.picture.rgba.resize(width * height * 4);
    if (cmyk) d.cmykRow.resize(width * 4);
    while (d.info.output_scanline < height) {
        uint8_t* out = d.picture.rgba.data() + size_t(d.info.output_scanline) * width * 4;
        JSAMPROW row = cmyk ? d.cmykRow.data() : out;
        jpeg_read_scanlines(&d.info, &row, 1);
        if (cmyk) cmykToRgba(d.cmykRow.data(), out, int(width), d.info.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&d.info);
    d.picture.width = int(width);
    d.picture.height = int(height);
    return true;
}

} // namespace

DecodedPicture JpegDecoder::decode(const unsigned char* bytes, size_t size) {
    Decoding d;
    d.info.err = jpeg_std_error(&d.errors.base);
    d.errors.base.error_exit = fail;
    d.errors.base.emit_message = quiet;
    d.errors.error = &d.picture.error;
    if (!run(d, bytes, size)) {
        d.picture.rgba.clear();
        d.picture.width = d.picture.height = 0;
    }
    return std::move(d.picture);
}

} // namespace tb
