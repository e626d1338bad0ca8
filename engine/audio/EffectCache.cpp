#include "engine/audio/EffectCache.h"

namespace tb {

std::shared_ptr<const DecodedSound> EffectCache::get(const std::string& file) {
    if (auto it = index_.find(file); it != index_.end()) {
        used_.splice(used_.begin(), used_, it->second);
        return it->second->second;
    }
    std::shared_ptr<const DecodedSound> sound = load_(file);
    if (!sound) return nullptr;
    used_.emplace_front(file, sound);
    index_[file] = used_.begin();
    bytes_ += sound->bytes();
    // The newest stays even when it alone is over the bound: it is about to play.
    while (bytes_ > capacity_ && used_.size() > 1) {
        bytes_ -= used_.back().second->bytes();
        index_.erase(used_.back().first);
        used_.pop_back();
    }
    return sound;
}

} // namespace tb
