#pragma once
// Wall time and local date, fixable by tests and the runner. Logic never reads the wall clock
// directly; frame time is only what Director::step is given.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace tb {

class Clock {
  public:
    static Clock& instance();
    int64_t nowSeconds() const;      // seconds since the epoch
    int64_t nowMilliseconds() const; // milliseconds since the epoch
    std::tm localTime() const;       // the current local date and time
    std::string formatLocal(const char* strftimeFormat) const;
    // Fixes the clock at a local date and time; later calls report it (plus advance()).
    void fixLocal(const std::tm& local);
    bool fixFromString(const std::string& yyyymmddThhmmss); // "2017-01-09T08:30:00"
    // Moves the clock on: a fixed clock by exactly that much, the wall clock by an offset.
    void advance(double seconds);
    void unfix() {
        fixed_.reset();
        offset_ = 0;
    }
    bool isFixed() const { return fixed_.has_value(); }

  private:
    double nowExact() const;

    std::optional<double> fixed_; // epoch seconds
    double offset_ = 0;           // added to the wall clock while not fixed
};

} // namespace tb
