#pragma once
// A bounded queue of one producer thread and one consumer thread that never waits: push fails when it
// is full, pop when it is empty.
#include <array>
#include <atomic>
#include <cstddef>
#include <utility>

namespace tb {

template <class T, size_t N> class SpscRing {
    static_assert(N >= 2 && (N & (N - 1)) == 0, "a power of two");

  public:
    // Producer only.
    bool push(T&& value) {
        const size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) == N) return false;
        slots_[tail & (N - 1)] = std::move(value);
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }
    // Consumer only.
    bool pop(T& value) {
        const size_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) return false;
        value = std::move(slots_[head & (N - 1)]);
        slots_[head & (N - 1)] = T();
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

  private:
    std::array<T, N> slots_{};
    alignas(64) std::atomic<size_t> head_{0};
    alignas(64) std::atomic<size_t> tail_{0};
};

} // namespace tb
