#include "engine/io/AssetSource.h"

namespace tb {

bool AssetSource::isInsideRoot(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    while (!path.empty()) {
        size_t slash = path.find('/');
        if (path.substr(0, slash) == "..") return false;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return true;
}

} // namespace tb
