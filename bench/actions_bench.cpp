// One frame of ActionManager::update with 10,000 running MoveTo actions on 10,000 nodes, against a
// plain loop that interpolates the same 10,000 node positions.
#include "bench/BenchReport.h"
#include "engine/action/ActionManager.h"
#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

using namespace tb;

namespace {
constexpr int kNodes = 10000;
// One sample averages ten frames, which makes timer overhead small next to the measured work.
constexpr int kFramesPerSample = 10;
constexpr int kSamples = 301;
constexpr double kDt = 1.0 / 60;
// The 301 samples of 10 frames at 1/60 s add up to about 50 s of action time, far below this
// duration.
constexpr float kDuration = 1e6f; // never ends while measured

template <class F> double secondsPerFrame(F&& frame) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFramesPerSample; ++i)
        frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kFramesPerSample;
}

// The fastest sample is the one least disturbed by other work on the machine.
double fastest(const std::vector<double>& v) {
    // The vector must not be empty, since the result is dereferenced.
    return *std::min_element(v.begin(), v.end());
}
} // namespace

int main() {
    ActionManager& manager = Director::instance().getActionManager();
    std::vector<RefPtr<Node>> actionNodes, plainNodes;
    std::vector<Vec2> starts, ends;
    for (int i = 0; i < kNodes; ++i) {
        // Starts form a 100 x 100 grid: node 1234 goes from (34, 12) to (534, 312).
        Vec2 from(static_cast<float>(i % 100), static_cast<float>(i / 100)), to(from.x + 500, from.y + 300);
        actionNodes.emplace_back(Node::create());
        actionNodes.back()->setPosition(from);
        manager.addAction(MoveTo::create(kDuration, to), actionNodes.back().get());
        plainNodes.emplace_back(Node::create());
        plainNodes.back()->setPosition(from);
        starts.push_back(from);
        ends.push_back(to);
    }
    // Drops the references still held by the autorelease pool before timing begins; the RefPtr
    // vectors keep the nodes alive.
    AutoreleasePool::instance().drain();

    double elapsed = 0;
    auto plainFrame = [&] {
        // Advances by the same step as actionFrame, so both sides interpolate over the same times.
        elapsed += kDt;
        float t = static_cast<float>(elapsed / kDuration);
        for (int i = 0; i < kNodes; ++i)
            plainNodes[i]->setPosition(
                {std::lerp(starts[i].x, ends[i].x, t), std::lerp(starts[i].y, ends[i].y, t)});
    };
    auto actionFrame = [&] { manager.update(kDt); };

    std::vector<double> plain, actions;
    for (int s = 0; s < kSamples; ++s) {
        // The two sides alternate, so a slow spell of the machine affects both rather than one
        // alone.
        plain.push_back(secondsPerFrame(plainFrame));
        actions.push_back(secondsPerFrame(actionFrame));
    }
    double plainTime = fastest(plain), actionTime = fastest(actions);
    std::printf("actions: %.1f us per frame, plain loop: %.1f us per frame\n", actionTime * 1e6,
                plainTime * 1e6);
    // The action time may be at most one and a half times the plain loop's: 300 us against 200 us
    // just meets the target.
    reportBench("actions", actionTime / plainTime, 1.5, /*atMost=*/true);
    manager.removeAll();
    return 0;
}
