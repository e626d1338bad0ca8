/*
 * Collects reset callbacks and runs them sorted by stage, then by name, on a copy that leaves the
 * registration order as it was.
 */
#include "engine/base/ResetRegistry.h"

#include <algorithm>
#include <cstring>

namespace tb {

void ResetRegistry::add(int stage, const char* name, Reset reset) {
    entries_.push_back({stage, name, reset});
}

void ResetRegistry::resetAll() const {
    std::vector<Entry> ordered = entries_;
    std::sort(ordered.begin(), ordered.end(), [](const Entry& a, const Entry& b) {
        if (a.stage != b.stage) return a.stage < b.stage;
        return std::strcmp(a.name, b.name) < 0;
    });
    for (const Entry& entry : ordered)
        entry.reset();
}

ResetRegistry& engineResets() {
    // Built on first use, so file-scope registrars can call this in whatever order they are
    // initialized.
    static ResetRegistry registry;
    return registry;
}

} // namespace tb
