#pragma once
// Lists of what happened that a long play must not grow without end (calls recorded for tests):
// once a list holds `limit` entries, its oldest half goes.
#include <cstddef>
#include <vector>

namespace tb {

template <class T> void keepLatest(std::vector<T>& list, size_t limit) {
    if (list.size() >= limit) list.erase(list.begin(), list.begin() + long(list.size() / 2));
}

} // namespace tb
