/*
 * Loads sprite sheets into one name-to-frame map and remembers which frame names each sheet
 * brought, so that a whole sheet can be let go at once. A load passes through reading, parsing,
 * fetching the texture and checking the frames before anything is stored. Frames hold their
 * texture, so unused sheets must go before TextureCache::trim can count those textures as unused.
 */
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/SpriteSheetParser.h"
#include "engine/gfx/Texture.h"
#include "engine/io/FileLoader.h"

namespace tb {
namespace {

bool fitsTexture(const Rect& r, const Texture& t) {
    return r.maxX() <= float(t.width()) && r.maxY() <= float(t.height());
}

} // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    FileLoader& loader = FileLoader::instance();
    // Both resolved paths make the key, so one property list paired with two textures counts as
    // two sheets.
    const std::string sheetKey =
        loader.fullPathForFilename(plist) + "|" + loader.fullPathForFilename(textureFile);
    if (loadedSheets_.count(sheetKey)) return true;

    std::string xml = loader.getData(plist, true, MAX_SHEET_BYTES).toString();
    if (xml.empty()) {
        log("SpriteFrameCache: cannot read the sheet %s", plist.c_str());
        return false;
    }
    std::string error;
    auto frames = SpriteSheetParser::parse(xml, error);
    if (!frames) {
        log("SpriteFrameCache: %s refused: %s", plist.c_str(), error.c_str());
        return false;
    }
    Texture* texture = TextureCache::instance().addImage(textureFile);
    if (!texture) {
        log("SpriteFrameCache: %s refused: cannot load its texture %s", plist.c_str(), textureFile.c_str());
        return false;
    }
    // Every frame is checked before the first is stored, so a refusal halfway leaves both maps as
    // they were. A frame ending at 1024 still fits a texture 1024 wide.
    for (const SpriteSheetFrame& f : *frames) {
        if (!fitsTexture(f.rect, *texture)) {
            log("SpriteFrameCache: %s refused: frame %s lies outside the %d x %d texture %s", plist.c_str(),
                f.name.c_str(), texture->width(), texture->height(), textureFile.c_str());
            return false;
        }
    }
    std::vector<std::string>& names = loadedSheets_[sheetKey];
    for (SpriteSheetFrame& f : *frames) {
        SpriteFrame* frame =
            SpriteFrame::create(texture, f.rect, f.rotated, f.offset, f.originalSize, f.name);
        // A name already in the map now gives the new frame; whoever holds the old one keeps it.
        frames_[f.name] = frame;
        names.push_back(f.name);
    }
    return true;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeUnusedSheets() {
    std::erase_if(loadedSheets_, [&](const auto& sheet) {
        for (const std::string& name : sheet.second) {
            // A count above 1 means someone besides this map holds the frame, and one such frame
            // keeps the whole sheet. A name may be absent when another sheet that shared it has
            // gone.
            auto it = frames_.find(name);
            if (it != frames_.end() && it->second->referenceCount() > 1) return false;
        }
        for (const std::string& name : sheet.second)
            frames_.erase(name);
        return true;
    });
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
    loadedSheets_.clear();
}

namespace {

const ResetOnRestart resetSpriteFrameCache(engineResets(), ResetStage::Caches, "SpriteFrameCache",
                                           [] { SpriteFrameCache::instance().removeAll(); });

} // namespace

} // namespace tb
