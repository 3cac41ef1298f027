// The risky fast run's look at the window, set for a test.
#pragma once

#include "machine/comet2.h"

#include <cstdint>

// The risky run's look at the window, every so many instructions, while it lives.
class RiskyEventInterval {
public:
    explicit RiskyEventInterval(int64_t instructions) : saved_(comet2::riskyEventInterval)
    {
        comet2::riskyEventInterval = instructions;
    }
    ~RiskyEventInterval() { comet2::riskyEventInterval = saved_; }
    RiskyEventInterval(const RiskyEventInterval&) = delete;
    RiskyEventInterval& operator=(const RiskyEventInterval&) = delete;

private:
    int64_t saved_;
};
