#pragma once
// One line per figure: "bench: NAME ratio=R target=T ok|short", R measured against a baseline of the
// same run. atMost: the ratio must not exceed the target (a cost); otherwise it must reach it (a speed-up).
#include <cstdio>

inline void reportBench(const char* name, double ratio, double target, bool atMost) {
    bool ok = atMost ? ratio <= target : ratio >= target;
    std::printf("bench: %s ratio=%.2f target=%.2f %s\n", name, ratio, target, ok ? "ok" : "short");
    std::fflush(stdout);
}
