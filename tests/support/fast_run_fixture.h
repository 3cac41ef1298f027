// The fast-run tests' fixture on either machine fixture: the window-less one or the window's.
#pragma once

#include "foundation/time_vcl.h"

#include <gtest/gtest.h>
#include <string>

// Both loops by name, so every behaviour they share is checked in each.
enum class Loop { Fast, Risky };

inline std::string loopName(const ::testing::TestParamInfo<Loop>& info)
{
    return info.param == Loop::Fast ? std::string("RunJf") : std::string("RunRiskyFast");
}

template <class MachineFixtureBase>
class FastRunFixture : public MachineFixtureBase, public ::testing::WithParamInterface<Loop> {
protected:
    FastRunFixture()
    {
        if (!pTimeVcl)
            pTimeVcl = &meter;
    }
    ~FastRunFixture() override
    {
        if (pTimeVcl == &meter)
            pTimeVcl = nullptr;
    }

    int run(Loop loop)
    {
        return loop == Loop::Fast ? this->machine->RunJf() : this->machine->RunRiskyFast();
    }
    int run() { return run(this->GetParam()); }

    CTimeVcl meter;
};
