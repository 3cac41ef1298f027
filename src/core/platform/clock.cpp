// The clock readings: the real clocks unless a test has replaced a source.
#include "platform/clock.h"

#include <chrono>
#include <utility>

namespace {

ClockSources& sources()
{
    static ClockSources s;
    return s;
}

const std::chrono::steady_clock::time_point& programStart()
{
    static const auto start = std::chrono::steady_clock::now();
    return start;
}

// Taken during static initialisation, so clock() counts from the program's start.
[[maybe_unused]] const auto& kStartTaken = programStart();

} // namespace

ClockSources setClockSources(ClockSources next)
{
    ClockSources old = std::move(sources());
    sources() = std::move(next);
    return old;
}

bool QueryPerformanceCounter(int64_t* count)
{
    if (sources().counter)
        return sources().counter(count);
    // Counted from the program's start, not from the host's boot: on a host up
    // for months the readings stay far from where their differences overflow.
    *count = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                                  programStart())
                 .count();
    return true;
}

bool QueryPerformanceFrequency(int64_t* frequency)
{
    if (sources().frequency)
        return sources().frequency(frequency);
    *frequency = 1000000000;
    return true;
}

int64_t systemTimeTicks1970()
{
    if (sources().systemTicks)
        return sources().systemTicks();
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

long processClockMs()
{
    if (sources().processClock)
        return sources().processClock();
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - programStart())
                                 .count());
}
