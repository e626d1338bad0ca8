#pragma once
// Pictures that cost out of proportion to their download, made in memory: a progressive JPEG of
// many scans (libjpeg, a scan script of one coefficient a scan with refinement passes) and a large
// PNG of one grey (zlib, compressed a row at a time, so it stays small and is made quickly).
#include <string>

namespace hostile {

struct Jpeg {
    std::string bytes;
    int scans;
};

// Progressive JPEG of three components. With refinements < 0 the standard progressive script of
// libjpeg (10 scans); otherwise one DC scan and, for every component and every one of the 63 AC
// coefficients, a first scan and `refinements` refinement scans.
Jpeg progressiveJpeg(int width, int height, int refinements);
// A valid 8-bit greyscale PNG of the given size.
std::string largePng(int width, int height);

} // namespace hostile
