// The run-message tests' fixture on either machine fixture: the window-less one or the window's.
#pragma once

#include "foundation/time_vcl.h"
#include "machine/comet2.h"
#include "platform/clock.h"

#include <cstdint>
#include <utility>

// The run's elapsed time is read from a counter the test sets.
template <class MachineFixtureBase> class RunMessagesFixture : public MachineFixtureBase {
protected:
    RunMessagesFixture()
    {
        ClockSources sources;
        sources.counter = [this](int64_t* c) {
            *c = counter;
            return true;
        };
        sources.frequency = [](int64_t* f) {
            *f = 1000;
            return true;
        };
        previousClocks = setClockSources(std::move(sources));
        pTimeVcl->SetTimeFunction(CTimeVcl::PerformanceCounter);
        pTimeVcl->Start();
    }
    ~RunMessagesFixture() override { setClockSources(previousClocks); }

    // A machine whose PR points at the second word of an instruction at `at`,
    // as the executor leaves it when a read is refused.
    comet2& machineAfterFetch(int at, int word, int operand, int index = 0)
    {
        comet2& m = this->newMachine();
        this->load(at, {word, operand});
        m.SetPR(at);
        m.FetchAdrEf(index);
        return m;
    }

    int64_t counter = 0; // milliseconds, the frequency being 1000
    ClockSources previousClocks;
};
