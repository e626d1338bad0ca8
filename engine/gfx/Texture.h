#pragma once
// A decoded picture: RGBA pixels (8 bits a channel, straight alpha, top row first) and the key it is
// cached under. Renderers keep their own copy of it in backendData.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tb {

class Data;

// A picture decoded to pixels but not yet a texture: what a decoding thread hands to the game
// thread. notes holds the lines the decoding would log (refusals, warnings), in order, so the
// thread that makes the texture logs them.
struct DecodedImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // empty when the picture was refused or could not be decoded
    std::vector<std::string> notes;
    bool ok() const { return !rgba.empty(); }
};

class Texture : public Ref {
  public:
    struct BackendData {
        virtual ~BackendData() = default;
    };

    static constexpr int MAX_DIMENSION = 4096;
    static constexpr size_t MAX_DATA_SIZE = size_t(32) * 1024 * 1024;
    // A JPEG decoder goes over the whole picture once a scan: more than this many scans costs out of
    // proportion to the picture (common encoders write at most a dozen).
    static constexpr int MAX_JPEG_SCANS = 32;

    // Autoreleased; null (logged) unless rgba holds width x height x 4 bytes.
    static Texture* create(int width, int height, std::vector<uint8_t> rgba, std::string key);
    // Decodes PNG or JPEG bytes (the format is read from the content). Refuses pictures wider or
    // higher than maxDimension, data over 32 MiB and JPEGs of more than MAX_JPEG_SCANS scans before
    // decoding, with a log line. Null on failure, else autoreleased.
    static Texture* decode(const Data& data, const std::string& key);
    // The same without logging or touching anything shared, so any thread may call it.
    static DecodedImage decodePixels(const Data& data, const std::string& key,
                                     int maxDimension = MAX_DIMENSION);

    int width() const { return width_; }
    int height() const { return height_; }
    Size getContentSize() const { return {float(width_), float(height_)}; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Whether every pixel is wholly opaque; found on first ask and kept with the picture.
    bool opaque() const;
    const std::string& key() const { return key_; }
    mutable std::unique_ptr<BackendData> backendData;

    // The renderer's copies go first: what it still has to draw from them reads the pixels.
    ~Texture() override { backendData.reset(); }

  private:
    Texture(int w, int h, std::vector<uint8_t> rgba, std::string key);
    int width_, height_;
    std::vector<uint8_t> pixels_;
    std::string key_;
    mutable std::optional<bool> opaque_;
};

// Textures by resolved path. Kept while in use; trim() lets go of the pictures nothing else holds,
// least recently asked for first, beyond the limit, and of the renderer's copies of the large ones it
// keeps (the engine trims when a scene has left).
class TextureCache {
  public:
    static TextureCache& instance();
    // Reads the file through the file loader (so scrambled pictures are restored) and decodes it;
    // null when it cannot be read or decoded. A file over 32 MiB is refused without reading it.
    Texture* addImage(const std::string& path);
    Texture* getTextureForKey(const std::string& key);
    // Keeps a texture made elsewhere (a picture decoded off the game thread) under its key.
    void addTexture(Texture* texture);
    void removeAll();

    static constexpr size_t DEFAULT_LIMIT = size_t(7) * 1024 * 1024;
    // A kept picture of this many bytes of pixels or more lets go of the renderer's copy.
    static constexpr size_t COPY_KEPT_BELOW = size_t(256) * 1024;
    // Bytes of pixels the cache keeps of pictures not in use.
    void setLimit(size_t bytes) { limit_ = bytes; }
    size_t limit() const { return limit_; }
    void trim();
    // Bytes of pixels of every cached picture.
    size_t bytes() const;

  private:
    TextureCache() = default;
    struct Entry {
        RefPtr<Texture> texture;
        uint64_t lastUse;
    };
    std::map<std::string, Entry> textures_;
    uint64_t uses_ = 0;
    size_t limit_ = DEFAULT_LIMIT;
};

} // namespace tb
