/*
 * Compresses rows supplied by a callback into a JPEG in memory and returns its bytes.
 */
#include "tests/support/JpegWriter.h"

#include <cstdlib>
#include <vector>

namespace jpegtest {

std::string writeJpeg(int width, int height, int components, J_COLOR_SPACE space,
                      const std::function<void(jpeg_compress_struct&)>& configure,
                      const std::function<void(int y, JSAMPLE* row)>& fill) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates one itself; buffer and size are final only after
    // jpeg_finish_compress.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    info.in_color_space = space;
    // The defaults depend on in_color_space, so they come after it, and before configure, whose
    // changes they would overwrite.
    jpeg_set_defaults(&info);
    if (configure) configure(info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(size_t(width) * size_t(components));
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (info.next_scanline < info.image_height) {
        fill(int(info.next_scanline), row.data());
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Destroying the compressor leaves the output buffer allocated, so it is copied and then freed
    // here.
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

} // namespace jpegtest
