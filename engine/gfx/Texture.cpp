/*
 * Turns PNG or JPEG bytes into textures in two steps: decodePixels() checks and decodes them into
 * a plain DecodedImage, and create() wraps finished pixels in a reference-counted Texture.
 * decode() runs both in a row and logs the notes in between; a decoding thread calls the first
 * step alone and hands the image over. A refusal at any check leaves rgba empty, which is how the
 * next step tells failure.
 */
#include "engine/gfx/Texture.h"

#include "engine/base/Log.h"
#include "engine/gfx/ImageHeader.h"
#include "engine/gfx/JpegDecoder.h"
#include "engine/gfx/PngDecoder.h"
#include "engine/io/Data.h"

namespace tb {
namespace {

// Warnings go in before the failure note, so the notes keep their order and a failed picture still
// reports its warnings. On failure the size stays 0 x 0.
DecodedImage imageOf(DecodedPicture picture, const std::string& key) {
    DecodedImage image;
    for (const std::string& warning : picture.warnings)
        image.notes.push_back("Texture: " + key + ": " + warning);
    if (picture.rgba.empty()) {
        image.notes.push_back("Texture: cannot decode " + key + ": " + picture.error);
        return image;
    }
    image.width = picture.width;
    image.height = picture.height;
    image.rgba = std::move(picture.rgba);
    return image;
}

} // namespace

Texture::Texture(int w, int h, std::vector<uint8_t> rgba, std::string key)
    : width_(w), height_(h), pixels_(std::move(rgba)), key_(std::move(key)) {}

// Looks at bytes 3, 7, 11 and so on, the alpha of each pixel, and stops at the first that is not
// 255. The answer can be kept because no method changes pixels_ after construction.
bool Texture::opaque() const {
    if (!opaque_) {
        bool all = true;
        for (size_t i = 3; all && i < pixels_.size(); i += 4)
            all = pixels_[i] == 255;
        opaque_ = all;
    }
    return *opaque_;
}

Texture* Texture::create(int width, int height, std::vector<uint8_t> rgba, std::string key) {
    // The signs are tested first, as a negative side would turn into a huge size_t. The product is
    // taken in size_t so that it cannot overflow int; 2 x 3 pixels need 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        log("Texture: %s has %zu bytes of pixels for %d x %d; refused", key.c_str(), rgba.size(), width,
            height);
        return nullptr;
    }
    auto* texture = new Texture(width, height, std::move(rgba), std::move(key));
    texture->autorelease();
    return texture;
}

Texture* Texture::decode(const Data& data, const std::string& key) {
    DecodedImage image = decodePixels(data, key);
    for (const std::string& note : image.notes)
        logText(note);
    if (!image.ok()) return nullptr;
    return create(image.width, image.height, std::move(image.rgba), key);
}

DecodedImage Texture::decodePixels(const Data& data, const std::string& key, int maxDimension) {
    DecodedImage image;
    auto note = [&](const std::string& text) { image.notes.push_back("Texture: " + key + text); };
    auto refuse = [&](const std::string& text) {
        note(text);
        return std::move(image);
    };
    if (data.isNull()) {
        image.notes.push_back("Texture: no data for " + key);
        return image;
    }
    if (data.size() > MAX_DATA_SIZE)
        return refuse(" has " + std::to_string(data.size()) + " bytes, more than 32 MiB; refused");
    ImageHeader header = ImageHeader::read(data.bytes(), data.size());
    if (header.format == ImageHeader::Format::Unknown) return refuse(" is neither PNG nor JPEG; refused");
    if (!header.hasSize()) return refuse(" has no readable picture size; refused");
    if (!header.fault.empty()) return refuse(": " + header.fault + "; refused");
    for (const std::string& warning : header.warnings)
        note(": " + warning);
    // Tested on the header's size, before any pixels are allocated: at the default limit of 4096 a
    // picture takes at most 4096 x 4096 x 4 bytes, 64 MiB.
    if (header.width > maxDimension || header.height > maxDimension) {
        const std::string most = std::to_string(maxDimension);
        return refuse(" is " + std::to_string(header.width) + " x " + std::to_string(header.height) +
                      ", larger than " + most + " x " + most + "; refused");
    }
    if (header.scans > MAX_JPEG_SCANS)
        return refuse(" is a JPEG of " + std::to_string(header.scans) + " scans, more than " +
                      std::to_string(MAX_JPEG_SCANS) + "; refused");

    DecodedImage decoded =
        imageOf(header.format == ImageHeader::Format::Png ? PngDecoder::decode(data.bytes(), data.size())
                                                          : JpegDecoder::decode(data.bytes(), data.size()),
                key);
    // Copied as they are, since imageOf() has already put the key in front, and before the test
    // below so that the reason for a failure is not lost.
    image.notes.insert(image.notes.end(), decoded.notes.begin(), decoded.notes.end());
    if (!decoded.ok()) return image;
    // The limits above were checked against the header, so they hold for the pixels only if both
    // sizes agree.
    if (decoded.width != header.width || decoded.height != header.height) {
        return refuse(" decoded as " + std::to_string(decoded.width) + " x " +
                      std::to_string(decoded.height) + ", its header says " + std::to_string(header.width) +
                      " x " + std::to_string(header.height) + "; refused");
    }
    image.width = decoded.width;
    image.height = decoded.height;
    image.rgba = std::move(decoded.rgba);
    return image;
}

} // namespace tb
