#pragma once
// Decoded effects and voices by file name, kept within a bound of bytes: the one used longest ago goes
// first. A sound still playing stays alive in the mixer after it leaves the cache.
#include "engine/audio/DecodedSound.h"

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

namespace tb {

class EffectCache {
  public:
    static constexpr size_t DEFAULT_BYTES = size_t(16) << 20;
    // Reads and decodes a file; null when it cannot (it logs why).
    using Load = std::function<std::shared_ptr<const DecodedSound>(const std::string& file)>;

    EffectCache(Load load, size_t capacityBytes) : load_(std::move(load)), capacity_(capacityBytes) {}

    // The decoded sound, loaded on first use; null when it cannot be loaded (tried again next time).
    std::shared_ptr<const DecodedSound> get(const std::string& file);
    size_t bytes() const { return bytes_; }
    size_t size() const { return index_.size(); }
    bool holds(const std::string& file) const { return index_.count(file) != 0; }

  private:
    using Entry = std::pair<std::string, std::shared_ptr<const DecodedSound>>;

    Load load_;
    size_t capacity_, bytes_ = 0;
    std::list<Entry> used_; // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

} // namespace tb
