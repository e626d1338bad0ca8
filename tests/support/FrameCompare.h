#pragma once
// How far the GPU's frame is from the software renderer's. The two sample rotated pictures
// differently (the software renderer takes the nearest texel, the GPU filters) and round edges their
// own way, so an edge may move by a pixel: a pixel counts as off only when no pixel within one of it
// in the other frame is within the tolerance.
#include <cstdint>
#include <vector>

struct FrameDifference {
    double mean = 0; // of the largest channel difference a pixel
    double off = 0;  // share of the pixels off
};

// Two RGBA frames of width x height, top row first; frames of other sizes differ wholly.
FrameDifference compareFrames(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width,
                              int height, int tolerance);
