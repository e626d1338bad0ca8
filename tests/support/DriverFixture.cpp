/*
 * Owns one driver run at a time for a screen test and reads its results from the driver's trace
 * and node dump. A run must be started before scripts or dumps are used; the writable directory
 * and options outlast it, which makes a restart possible.
 */
#include "tests/support/DriverFixture.h"

#include <algorithm>
#include <cstdio>

void DriverFixture::TearDown() {
    stop();
}

const std::string& DriverFixture::writableDir() {
    // Created on first use and then kept, so every later run of the same test finds the files of
    // the earlier ones.
    if (!dir_) dir_ = TempDir::create("tambre-test-");
    return dir_->path();
}

Driver* DriverFixture::start(RunOptions options) {
    // The old run must be gone before the new one is built; assigning to driver_ alone would let
    // the two overlap.
    stop();
    if (options.writable.empty()) options.writable = writableDir();
    options_ = options;
    std::string error;
    driver_ = Driver::start(options_, &error);
    EXPECT_TRUE(driver_) << "the run did not start: " << error;
    return driver_.get();
}

Driver* DriverFixture::restart() {
    stop();
    return start(options_);
}

void DriverFixture::stop() {
    driver_.reset();
}

void DriverFixture::run(std::string_view script) {
    ASSERT_TRUE(driver_) << "no run started";
    if (driver_->runScript(script)) return;
    std::vector<std::string> errors = tracedWith("error: ");
    // The last error line in the trace is reported, as earlier ones may come from previous
    // scripts.
    ADD_FAILURE() << (errors.empty() ? std::string("script failed") : errors.back());
}

bool DriverFixture::traced(const std::string& line) const {
    return count(line) > 0;
}

int DriverFixture::count(const std::string& line) const {
    // The trace belongs to the driver, so after stop() nothing counts as traced.
    if (!driver_) return 0;
    return int(std::count(driver_->trace().begin(), driver_->trace().end(), line));
}

std::vector<std::string> DriverFixture::tracedWith(const std::string& prefix) const {
    std::vector<std::string> out;
    if (!driver_) return out;
    for (const std::string& line : driver_->trace()) {
        if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
    }
    return out;
}

std::vector<DumpNode> DriverFixture::nodes() {
    return parseDump(driver().dumpLines());
}

DumpNode DriverFixture::node(int tag) {
    return findTag(nodes(), tag).value_or(DumpNode{});
}

std::string DriverFixture::scriptPoint(tb::Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "%g %g", p.x, p.y);
    return text;
}
