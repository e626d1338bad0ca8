/*
 * Produces pictures that are costly to decode for their file size: progressive JPEGs with a chosen
 * number of scans, and large PNGs that compress to very little. The JPEG goes through the shared
 * writer with a custom scan script, and the PNG is deflated row by row, so its pixels are never
 * all in memory.
 */
#include "tests/support/HostilePictures.h"

#include "tests/support/JpegWriter.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace hostile {
namespace {

void put32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((v >> shift) & 0xff);
}

void chunk(std::string& out, const char* type, const std::string& data) {
    put32(out, uint32_t(data.size()));
    // The type must point to at least four characters.
    const std::string body = std::string(type, 4) + data;
    out += body;
    put32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

} // namespace

Jpeg progressiveJpeg(int width, int height, int refinements) {
    // Declared outside the lambda because the compressor keeps a pointer into it, which must stay
    // valid until writeJpeg returns.
    std::vector<jpeg_scan_info> script;
    int scans = 0;
    auto configure = [&](jpeg_compress_struct& info) {
        // A negative count selects the library's own progression; zero or more builds the script
        // below.
        if (refinements < 0) {
            jpeg_simple_progression(&info);
        } else {
            // One scan carries the DC values of all three components together; progressive AC
            // scans may hold only one component each.
            script.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
            for (int c = 0; c < 3; ++c) {
                for (int k = 1; k < 64; ++k) {
                    // The first pass leaves out the lowest bits and each further scan adds one.
                    // With 2 refinements the high/low pairs are 0/2, 2/1 and 1/0, giving 1 + 3 *
                    // 63 * 3 = 568 scans.
                    script.push_back({1, {c, 0, 0, 0}, k, k, 0, refinements});
                    for (int al = refinements; al > 0; --al)
                        script.push_back({1, {c, 0, 0, 0}, k, k, al, al - 1});
                }
            }
            // Set only once the script is complete, since growing the vector can move its data.
            info.scan_info = script.data();
            info.num_scans = int(script.size());
        }
        scans = info.num_scans;
    };
    auto fill = [width](int y, JSAMPLE* row) {
        for (int x = 0; x < width; ++x) {
            row[size_t(x) * 3] = JSAMPLE((x * 7 + y * 3) & 0xff);
            row[size_t(x) * 3 + 1] = JSAMPLE((x ^ y) & 0xff);
            row[size_t(x) * 3 + 2] = JSAMPLE(x * y & 0xff);
        }
    };
    std::string bytes = jpegtest::writeJpeg(width, height, 3, JCS_RGB, configure, fill);
    return {std::move(bytes), scans};
}

std::string largePng(int width, int height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    put32(ihdr, uint32_t(width));
    put32(ihdr, uint32_t(height));
    ihdr += std::string("\x08\x00\x00\x00\x00", 5); // 8-bit greyscale, no interlace
    chunk(png, "IHDR", ihdr);

    z_stream z{};
    if (deflateInit(&z, Z_BEST_COMPRESSION) != Z_OK) throw std::runtime_error("deflateInit");
    // One filter byte and width grey pixels; the same row is fed for every line, which is why the
    // data shrinks so well.
    std::vector<unsigned char> row(size_t(width) + 1, 0x80);
    row[0] = 0; // no filter
    std::string idat;
    std::vector<unsigned char> out(65536);
    // Runs one round past the last row: with height 2, rounds 0 and 1 feed rows and round 2 feeds
    // nothing but finishes the stream.
    for (int y = 0; y <= height; ++y) {
        const bool last = y == height;
        z.next_in = last ? nullptr : row.data();
        z.avail_in = last ? 0 : uInt(row.size());
        do {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            idat.append(reinterpret_cast<char*>(out.data()), out.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    chunk(png, "IDAT", idat);
    chunk(png, "IEND", "");
    return png;
}

} // namespace hostile
