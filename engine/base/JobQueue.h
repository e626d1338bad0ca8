#pragma once
// The worker side of a queue of jobs guarded by a mutex: a worker thread waits until a job is queued
// or the owner stops, and takes the oldest job.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace tb {

// The oldest job, once there is one; nothing when stopping is set (checked under the mutex).
template <class Job>
std::optional<Job> waitForJob(std::mutex& mutex, std::condition_variable& wake, const bool& stopping,
                              std::deque<Job>& jobs) {
    std::unique_lock<std::mutex> lock(mutex);
    wake.wait(lock, [&] { return stopping || !jobs.empty(); });
    if (stopping) return std::nullopt;
    std::optional<Job> job(std::move(jobs.front()));
    jobs.pop_front();
    return job;
}

} // namespace tb
