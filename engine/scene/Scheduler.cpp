/*
 * Keeps timed callbacks in one list and fires those that are due on each update. Removal only
 * marks an entry, and compact erases marked entries once no update is walking the list. That lets
 * callbacks schedule and unschedule freely, including themselves.
 */
#include "engine/scene/Scheduler.h"

#include "engine/base/Seconds.h"

#include <algorithm>
#include <cmath>

namespace tb {

namespace {
// Absorbs rounding in summed frame times: ten steps of 0.1 add up to slightly less than 1, yet
// must fire a one-second timer on the tenth.
constexpr double kEpsilon = 1e-9;
}

// One timer. The target serves only as an address to compare and is not dereferenced here; elapsed
// counts towards delay while delaying is set, then towards interval.
struct Scheduler::Entry {
    std::function<void(float)> callback;
    const void* target;
    std::string key;
    double interval, delay;
    unsigned repeat; // fires repeat + 1 times, or forever
    unsigned fired = 0;
    double elapsed = 0;
    bool delaying, paused = false, removed = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::schedule(std::function<void(float)> callback, const void* target, float interval,
                         unsigned repeat, float delay, const std::string& key) {
    // An empty callback returns before the unschedule, so an existing entry under that key stays.
    if (!callback) return;
    unschedule(key, target);
    auto entry = std::make_unique<Entry>();
    entry->callback = std::move(callback);
    entry->target = target;
    entry->key = key;
    entry->interval = secondsFromFloat(std::max(0.0f, interval));
    entry->delay = secondsFromFloat(std::max(0.0f, delay));
    entry->repeat = repeat;
    entry->delaying = delay > 0;
    entries_.push_back(std::move(entry));
}

void Scheduler::scheduleOnce(std::function<void(float)> callback, const void* target, float delay,
                             const std::string& key) {
    // Repeat 0 means a single call; with no delay it comes on the next update.
    schedule(std::move(callback), target, 0, 0, delay, key);
}

template <class Pred> void Scheduler::removeWhere(Pred pred) {
    for (auto& entry : entries_) {
        if (entry->removed || !pred(*entry)) continue;
        entry->removed = true;
        needsCompact_ = true;
    }
    if (!updating_) compact();
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    removeWhere([&](const Entry& e) { return e.target == target && e.key == key; });
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    removeWhere([&](const Entry& e) { return e.target == target; });
}

void Scheduler::unscheduleAll() {
    removeWhere([](const Entry&) { return true; });
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return !e->removed && e->target == target && e->key == key; });
}

// Paused entries gather no time, so they resume with the elapsed time they had. Entries scheduled
// later start unpaused.
void Scheduler::pauseTarget(const void* target) {
    for (auto& entry : entries_)
        if (entry->target == target) entry->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    for (auto& entry : entries_)
        if (entry->target == target) entry->paused = false;
}

void Scheduler::update(double dt) {
    updating_ = true;
    // Entries added by callbacks land behind n and wait for the next frame. Entries stay allocated until
    // compact(), so a callback that unschedules itself keeps running safely.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        // The entry's address stays valid even if a callback schedules more and the vector
        // reallocates.
        Entry* e = entries_[i].get();
        if (e->removed || e->paused) continue;
        e->elapsed += dt;
        double due = e->delaying ? e->delay : e->interval;
        if (e->elapsed + kEpsilon < due) continue;
        float passed = static_cast<float>(e->elapsed);
        // A fire within the tolerance can leave a tiny negative remainder, which is cut to 0. With
        // interval 0.5 and frames of 0.3, the second frame passes 0.6 to the callback and carries
        // 0.1 over.
        e->elapsed = std::max(0.0, e->elapsed - due);
        e->delaying = false;
        // Missed fires beyond one per frame are dropped, their remainder kept.
        if (e->interval <= 0)
            e->elapsed = 0;
        else if (e->elapsed >= e->interval)
            e->elapsed = std::fmod(e->elapsed, e->interval);
        // With repeat 2, fired is 0, 1, then 2 at the check, so the third call is the last.
        // Marking the entry before the call lets the callback schedule the same key anew.
        if (e->repeat != REPEAT_FOREVER && e->fired++ >= e->repeat) {
            e->removed = true;
            needsCompact_ = true;
        }
        e->callback(passed);
    }
    updating_ = false;
    compact();
}

// Moves live entries forward in their order, then cuts off the emptied tail. The flag is cleared
// first, so removals triggered while dead is destroyed can request and run their own pass.
void Scheduler::compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    // Destroying a callback can destroy a node whose destructor unschedules; do it after the vector is whole.
    std::vector<std::unique_ptr<Entry>> dead;
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->removed)
            dead.push_back(std::move(entries_[i]));
        else if (kept++ != i)
            entries_[kept - 1] = std::move(entries_[i]);
    }
    entries_.resize(kept);
}

} // namespace tb
