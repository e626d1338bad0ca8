#pragma once
// JPEGs made in memory by libjpeg, for tests that need pictures of a given colour space or scan
// script.
#include <cstddef> // jpeglib.h needs size_t and FILE declared before it
#include <cstdio>
#include <functional>
#include <string>

#include <jpeglib.h>

namespace jpegtest {

// width x height pixels of `components` samples each in `space`. configure runs once libjpeg's
// defaults are set (a scan script, say); fill writes row y's samples.
std::string writeJpeg(int width, int height, int components, J_COLOR_SPACE space,
                      const std::function<void(jpeg_compress_struct&)>& configure,
                      const std::function<void(int y, JSAMPLE* row)>& fill);

} // namespace jpegtest
