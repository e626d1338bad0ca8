#pragma once
// Timed callbacks keyed by (target, name). Callbacks run in the order they were scheduled; a
// callback may schedule or unschedule others (including itself) while it runs. An entry fires when
// its accumulated time reaches the interval, at most once per frame; the excess is carried over.
// An entry scheduled during update first runs in the next frame.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace tb {

class Node;

class Scheduler {
  public:
    static constexpr unsigned REPEAT_FOREVER = std::numeric_limits<unsigned>::max();

    // Runs callback every interval seconds (0: every frame) after the first delay, repeat + 1 times
    // in all (REPEAT_FOREVER: until unscheduled). Scheduling an existing key replaces it; the
    // new entry runs after the others.
    void schedule(std::function<void(float)> callback, const void* target, float interval, unsigned repeat,
                  float delay, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, const void* target, float delay,
                      const std::string& key);
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    void update(double dt);

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

  private:
    struct Entry;
    template <class Pred> void removeWhere(Pred pred);
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    bool updating_ = false, needsCompact_ = false;
};

} // namespace tb
