#include "engine/gfx/PngDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string_view>

namespace tb {
namespace {

// Everything a decoding changes lives here, outside the function that holds the jump point (locals
// changed after setjmp are unspecified once libpng jumps back to it).
struct Decoding {
    Decoding(const unsigned char* b, size_t n) : bytes(b), size(n) {}
    const unsigned char* bytes;
    size_t size;
    size_t at = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<png_bytep> rows;
    bool rowsRead = false;
    bool excess = false, cutShort = false;
    DecodedPicture picture;

    ~Decoding() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

Decoding& decodingOf(png_structp png) {
    return *static_cast<Decoding*>(png_get_io_ptr(png));
}

void readBytes(png_structp png, png_bytep out, size_t count) {
    Decoding& d = decodingOf(png);
    if (count > d.size - d.at) png_error(png, "the data ends inside a chunk");
    std::memcpy(out, d.bytes + d.at, count);
    d.at += count;
}

[[noreturn]] void fail(png_structp png, png_const_charp message) {
    decodingOf(png).picture.error = message;
    png_longjmp(png, 1);
}

bool mentions(std::string_view text, std::initializer_list<std::string_view> phrases) {
    for (std::string_view phrase : phrases) {
        if (text.find(phrase) != std::string_view::npos) return true;
    }
    return false;
}

// Of libpng's warnings only those about the image data's amount matter: the others are about
// ancillary chunks it skipped, which the chunk checks have noted already.
void warn(png_structp png, png_const_charp message) {
    Decoding& d = decodingOf(png);
    std::string_view text(message);
    if (mentions(text, {"Too much image data", "xtra compressed data", "Extra compression data"}))
        d.excess = true;
    if (mentions(text, {"Not enough compressed data", "Truncated compressed data"})) d.cutShort = true;
}

// Every colour type to 8-bit RGBA: palettes, low-depth grey and tRNS expanded (a transparent colour
// becomes alpha 0), grey to RGB, opaque types given alpha 255, 16 bits cut to 8.
bool run(Decoding& d) {
    if (setjmp(png_jmpbuf(d.png))) return false;
    png_read_info(d.png, d.info);
    const png_uint_32 width = png_get_image_width(d.png, d.info);
    const png_uint_32 height = png_get_image_height(d.png, d.info);
    png_set_strip_16(d.png);
    png_set_packing(d.png);
    png_set_expand(d.png);
    png_set_gray_to_rgb(d.png);
    png_set_add_alpha(d.png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(d.png);
    png_read_update_info(d.png, d.info);
    const size_t rowBytes = size_t(width) * 4;
    if (png_get_rowbytes(d.png, d.info) != rowBytes) png_error(d.png, "rows of an unexpected size");
    d.picture.rgba.resize(rowBytes * height);
    d.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        d.rows[y] = d.picture.rgba.data() + size_t(y) * rowBytes;
    png_read_image(d.png, d.rows.data());
    d.picture.width = int(width);
    d.picture.height = int(height);
    d.rowsRead = true;
    png_read_end(d.png, nullptr);
    return true;
}

} // namespace

DecodedPicture PngDecoder::decode(const unsigned char* bytes, size_t size) {
    Decoding d(bytes, size);
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (d.png) d.info = png_create_info_struct(d.png);
    if (!d.png || !d.info) {
        d.picture.error = "libpng could not start";
        return std::move(d.picture);
    }
    png_set_error_fn(d.png, nullptr, fail, warn);
    png_set_read_fn(d.png, &d, readBytes);
    // A fault in what follows the rows (a chunk after the image data) leaves the picture whole.
    if (!run(d)) {
        if (d.rowsRead) {
            d.picture.error.clear();
        } else {
            d.picture.rgba.clear();
            d.picture.width = d.picture.height = 0;
        }
    }
    const png_uint_32 width = png_get_image_width(d.png, d.info);
    const png_uint_32 height = png_get_image_height(d.png, d.info);
    const std::string header = std::to_string(width) + " x " + std::to_string(height) + " of its header";
    if (d.excess) d.picture.warnings.push_back("its image data holds more than the " + header);
    if (d.picture.error == "Not enough image data")
        d.picture.warnings.emplace_back("its image data holds less than the " + header);
    if (d.cutShort) d.picture.warnings.emplace_back("its image data stream is cut short");
    return std::move(d.picture);
}

} // namespace tb
