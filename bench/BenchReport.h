#pragma once
// One line per figure: "bench: NAME ratio=R target<=T ok|short" for a cost that must not exceed its
// target (atMost), "target>=T" for a speed-up that must reach it; R is measured against a baseline of
// the same run.
#include <cstdio>

inline void reportBench(const char* name, double ratio, double target, bool atMost) {
    bool ok = atMost ? ratio <= target : ratio >= target;
    std::printf("bench: %s ratio=%.2f target%s%.2f %s\n", name, ratio, atMost ? "<=" : ">=", target,
                ok ? "ok" : "short");
    std::fflush(stdout);
}
