#include "engine/base/ResetRegistry.h"
#include "engine/gfx/Texture.h"

#include "engine/base/Log.h"
#include "engine/io/FileLoader.h"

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
    textures_.emplace(key, texture);
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::addTexture(Texture* texture) {
    if (texture) textures_[texture->key()] = texture;
}

void TextureCache::removeAll() {
    textures_.clear();
}

namespace {

const ResetOnRestart resetTextureCache(engineResets(), ResetStage::Caches, "TextureCache",
                                       [] { TextureCache::instance().removeAll(); });

} // namespace

} // namespace tb
