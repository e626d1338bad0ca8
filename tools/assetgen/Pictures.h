#pragma once
// Registers a picture drawn on a fresh transparent canvas. The encoding follows the name: ".jpg" and
// ".kvjpg" become JPEG (quality 90), everything else PNG; the generator scrambles by name afterwards.
#include "Canvas.h"
#include "Registry.h"

#include <functional>
#include <string>

namespace assetgen {

inline bool isJpegName(const std::string& path) {
    return path.ends_with(".jpg") || path.ends_with(".kvjpg");
}

inline void addPicture(Registry& registry, std::string path, std::string version, int width, int height,
                       std::function<void(Canvas&)> draw) {
    const bool jpeg = isJpegName(path);
    registry.add(std::move(path), std::move(version), [=, draw = std::move(draw)] {
        Canvas canvas(width, height);
        draw(canvas);
        return jpeg ? canvas.toJpeg(90) : canvas.toPng();
    });
}

} // namespace assetgen
