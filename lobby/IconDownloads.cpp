#include "lobby/IconDownloads.h"

#include "lobby/DtModel.h"
#include "state/LibraryResets.h"

IconDownloads& IconDownloads::instance() {
    static IconDownloads downloads;
    return downloads;
}

bool IconDownloads::start(const std::string& url, DtModel* sprite) {
    auto [it, first] = waiting_.try_emplace(url);
    if (!first) it->second.emplace_back(sprite);
    return first;
}

std::vector<tb::RefPtr<DtModel>> IconDownloads::finished(const std::string& url) {
    auto it = waiting_.find(url);
    if (it == waiting_.end()) return {};
    std::vector<tb::RefPtr<DtModel>> sprites = std::move(it->second);
    waiting_.erase(it);
    return sprites;
}

namespace {

// The sprites go with the scenes; the requests they wait for are abandoned by the engine's reset.
const LibraryReset resetIconDownloads(LibraryResetStage::Scenes, "IconDownloads",
                                      [] { IconDownloads::instance().reset(); });

} // namespace
