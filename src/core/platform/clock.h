// The clocks the time meters read, each behind a replaceable source for tests.
#pragma once

#include <cstdint>
#include <functional>

// The clocks the time meters read, each behind a replaceable source so
// tests can set the readings.

struct ClockSources {
    // Performance counter: false when the reading fails.
    std::function<bool(int64_t*)> counter;
    std::function<bool(int64_t*)> frequency;
    // 100-nanosecond ticks since 1970-01-01 00:00 UTC.
    std::function<int64_t()> systemTicks;
    // Milliseconds since the program started.
    std::function<long()> processClock;
};

// Replaces the sources and returns the ones before; a member left empty
// keeps the real clock for that reading.
ClockSources setClockSources(ClockSources sources);

// Steady clock in nanoseconds since the program started; the frequency is 1e9.
bool QueryPerformanceCounter(int64_t* count);
bool QueryPerformanceFrequency(int64_t* frequency);
int64_t systemTimeTicks1970();
// Milliseconds since the program started.
long processClockMs();
