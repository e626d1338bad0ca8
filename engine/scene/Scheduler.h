#pragma once
// Timed callbacks keyed by (target, name). Callbacks run in the order they were scheduled; a
// callback may schedule or unschedule others (including itself) while it runs.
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
    // in all (REPEAT_FOREVER: until unscheduled). Scheduling an existing key replaces it.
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

private:
    struct Entry;
    std::vector<std::shared_ptr<Entry>> entries_;
};

} // namespace tb
