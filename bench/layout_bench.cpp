// Loading and dropping a layout of 8,000 buttons against one of 1,000, per widget: the cost of a
// layout grows with its size, not with its square (removing a node's listeners once scanned them all).
#include "bench/BenchReport.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

using namespace tb;

namespace {
constexpr int kSmall = 1000;
constexpr int kLarge = 8000;
constexpr int kSamples = 15;

std::string buttons(int count) {
    std::string children;
    for (int i = 0; i < count; ++i)
        children += std::string(i ? "," : "") + R"({"kind": "button", "tag": )" + std::to_string(i) + "}";
    return R"({"root": {"kind": "node", "children": [)" + children + "]}}";
}

// Seconds per widget of the fastest load-and-drop, the one least disturbed by other work.
double secondsPerWidget(const std::string& layout, int widgets) {
    std::vector<double> samples;
    for (int s = 0; s < kSamples; ++s) {
        auto start = std::chrono::steady_clock::now();
        RefPtr<Widget> root(LayoutLoader::loadFromString(layout, "bench.json"));
        AutoreleasePool::instance().drain();
        root.reset();
        samples.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return *std::min_element(samples.begin(), samples.end()) / widgets;
}
} // namespace

int main() {
    LogCapture::instance().setEchoToStderr(false);
    double small = secondsPerWidget(buttons(kSmall), kSmall);
    double large = secondsPerWidget(buttons(kLarge), kLarge);
    std::printf("layout: %.2f us per widget at %d, %.2f us at %d\n", small * 1e6, kSmall, large * 1e6,
                kLarge);
    reportBench("layout_load_per_widget", large / small, 2.0, /*atMost=*/true);
    return 0;
}
