/*
 * Supplies the time either from the system clock plus an offset or from a fixed moment. The
 * readers all go through nowExact(), so fixing or advancing the clock changes seconds,
 * milliseconds and local dates together. On an engine restart the registered reset drops both the
 * fixed time and the offset.
 */
#include "engine/base/Clock.h"

#include "engine/base/ResetRegistry.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace tb {

namespace {
bool isLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month runs from 1 to 12 and must be checked by the caller, as it indexes the table. February
// has 29 days in 2000 but 28 in 1900.
int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : days[month - 1];
}
} // namespace

Clock& Clock::instance() {
    static Clock clock;
    return clock;
}

double Clock::nowExact() const {
    if (fixed_) return *fixed_;
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count() + offset_;
}

int64_t Clock::nowSeconds() const {
    // floor rounds down before the epoch too: -0.5 gives -1, where a plain cast would give 0.
    return static_cast<int64_t>(std::floor(nowExact()));
}

int64_t Clock::nowMilliseconds() const {
    return static_cast<int64_t>(std::floor(nowExact() * 1000));
}

std::tm Clock::localTime() const {
    std::time_t t = static_cast<std::time_t>(nowSeconds());
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

std::string Clock::formatLocal(const char* strftimeFormat) const {
    std::tm local = localTime();
    char buffer[256];
    // strftime returns 0 when the text does not fit the buffer, so the result is then an empty
    // string.
    size_t n = std::strftime(buffer, sizeof buffer, strftimeFormat, &local);
    return std::string(buffer, n);
}

void Clock::fixLocal(const std::tm& local) {
    std::tm copy = local;
    copy.tm_isdst = -1; // let the C library decide whether daylight saving applies
    fixed_ = static_cast<double>(std::mktime(&copy));
}

bool Clock::fixFromString(const std::string& text) {
    int year, month, day, hour, minute, second, used = 0;
    if (text.size() != 19) return false;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                    &used) != 6 ||
        used != 19)
        return false;
    // sscanf skips spaces before a number, so "2017-1- 09T08:30:00" also reads six fields in 19
    // characters. Checking the columns rejects it.
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return false;
    // The month range is tested before daysInMonth() is called, which keeps its table index in
    // bounds.
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return false;
    if (hour > 23 || minute > 59 || second > 59 || hour < 0 || minute < 0 || second < 0) return false;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    fixLocal(local);
    return true;
}

void Clock::advance(double seconds) {
    if (fixed_)
        *fixed_ += seconds;
    else
        offset_ += seconds;
}

namespace {

const ResetOnRestart resetClock(engineResets(), ResetStage::Services, "Clock",
                                [] { Clock::instance().unfix(); });

} // namespace

} // namespace tb
