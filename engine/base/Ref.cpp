#include "engine/base/Ref.h"

#include <algorithm>
#include <cassert>

namespace tb {

void Ref::release() {
    assert(refs_ > 0);
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    // Never destroyed: objects still pooled at exit stay reachable instead of being freed out of order.
    static AutoreleasePool* pool = new AutoreleasePool;
    return *pool;
}

void AutoreleasePool::drain() {
    // Releasing can destroy objects whose destructors autorelease others; keep going until empty.
    std::vector<Ref*> batch;
    while (!objects_.empty()) {
        batch.swap(objects_);
        for (Ref* object : batch)
            object->release();
        batch.clear();
    }
    if (objects_.capacity() < batch.capacity()) objects_.swap(batch);
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

} // namespace tb
