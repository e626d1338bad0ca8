#include "engine/base/ResetRegistry.h"
#include "engine/gfx/Texture.h"

#include "engine/base/Log.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/io/FileLoader.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tb {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    const FileLoader& loader = FileLoader::instance();
    std::string key = loader.fullPathForFilename(path);
    if (Texture* cached = getTextureForKey(key)) return cached;
    if (long size = loader.getFileSize(path); size > long(Texture::MAX_DATA_SIZE)) {
        log("Texture: %s has %ld bytes, more than 32 MiB; refused", key.c_str(), size);
        return nullptr;
    }
    Data data = loader.getDataFromFile(path);
    if (data.isNull()) return nullptr;
    Texture* texture = Texture::decode(data, key);
    if (!texture) return nullptr;
    textures_[key] = {texture, ++uses_};
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& key) {
    auto it = textures_.find(key);
    if (it == textures_.end()) return nullptr;
    it->second.lastUse = ++uses_;
    return it->second.texture.get();
}

void TextureCache::addTexture(Texture* texture) {
    if (texture) textures_[texture->key()] = {texture, ++uses_};
}

void TextureCache::removeAll() {
    textures_.clear();
}

size_t TextureCache::bytes() const {
    size_t total = 0;
    for (const auto& [key, entry] : textures_)
        total += entry.texture->pixels().size();
    return total;
}

void TextureCache::trim() {
    std::vector<std::map<std::string, Entry>::iterator> unused;
    size_t kept = 0;
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.texture->referenceCount() > 1) continue; // shown, or held by a frame or a font
        unused.push_back(it);
        kept += it->second.texture->pixels().size();
    }
    std::sort(unused.begin(), unused.end(),
              [](auto a, auto b) { return a->second.lastUse < b->second.lastUse; });
    size_t next = 0;
    for (; next < unused.size() && kept > limit_; ++next) {
        kept -= unused[next]->second.texture->pixels().size();
        textures_.erase(unused[next]);
    }
    // A large picture kept for later keeps only its pixels: the renderer makes its copy again when
    // the picture is drawn, so it costs its pixels once, not twice. Small ones keep theirs: making
    // many small copies (and the copies stretched for drawing) again costs more than they weigh.
    for (; next < unused.size(); ++next) {
        Texture& texture = *unused[next]->second.texture;
        if (texture.pixels().size() >= COPY_KEPT_BELOW) texture.backendData.reset();
    }
}

namespace {

const ResetOnRestart resetTextureCache(engineResets(), ResetStage::Caches, "TextureCache", [] {
    TextureCache& cache = TextureCache::instance();
    cache.removeAll();
    cache.setLimit(TextureCache::DEFAULT_LIMIT);
    // Pictures of the screens left behind go once their scene has, and the allocator gives their
    // pages back: glibc keeps freed memory inside its heap otherwise, so resident memory would stay at
    // what the busiest screen needed.
    Director::instance().setSceneLeftHandler([] {
        SpriteFrameCache::instance().removeUnusedSheets();
        TextureCache::instance().trim();
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    });
});

} // namespace

} // namespace tb
