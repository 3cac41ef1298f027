// Tests of the three clocks and the assembly phase timings, on fake and on real clocks.
#include "foundation/time_vcl.h"
#include "platform/clock.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Clocks that read whatever the test last put into them.
class FakeClocks : public ::testing::Test {
protected:
    // Every clock the meter reads is routed to a member of this fixture, so a test sets a value,
    // calls a stamp and the meter records that value; the sources in place before are saved here
    // and put back in TearDown, so later tests read the real clocks again.
    void SetUp() override
    {
        ClockSources s;
        // The counter always reports success; only the frequency read can fail, through
        // frequencyOk.
        s.counter = [this](int64_t* c) {
            *c = counter;
            return true;
        };
        s.frequency = [this](int64_t* f) {
            *f = frequency;
            return frequencyOk;
        };
        s.systemTicks = [this] { return systemTicks; };
        s.processClock = [this] { return processMs; };
        previous_ = setClockSources(std::move(s));
    }
    void TearDown() override { setClockSources(previous_); }

    // Takes the run phase's two stamps from the values given.
    template <class T> void runPhase(T& reading, T start, T end)
    {
        // The reading is set before Start and changed before RunEnd, so the run phase's difference
        // is exactly end minus start on whichever clock is chosen; T matches the member written,
        // int64_t for counter and ticks, long for process milliseconds.
        reading = start;
        meter.Start();
        reading = end;
        meter.RunEnd();
    }

    CTimeVcl meter;
    int64_t counter = 0;
    // Ten million counts a second make one count 100 nanoseconds, so 10000 counts are one
    // millisecond.
    int64_t frequency = 10000000;
    bool frequencyOk = true;
    int64_t systemTicks = 0;
    long processMs = 0;

private:
    ClockSources previous_;
};

TEST_F(FakeClocks, UnknownClockChoicesMeanThePerformanceCounter)
{
    // Choices 0, 1 and 2 are kept; 3 and the wrapped -1 fall back to 0 even right after a valid
    // choice.
    meter.SetTimeFunction(2);
    EXPECT_EQ(meter.GetTimeFunction(), 2);
    meter.SetTimeFunction(3);
    EXPECT_EQ(meter.GetTimeFunction(), 0);
    meter.SetTimeFunction(1);
    meter.SetTimeFunction(static_cast<unsigned>(-1));
    EXPECT_EQ(meter.GetTimeFunction(), 0);
    EXPECT_EQ(meter.GetTimeFunctionName(), u"  (Query Performance Counter)"_s);
}

TEST_F(FakeClocks, SystemClockTexts)
{
    meter.SetTimeFunction(1);
    struct Case {
        int64_t ms;
        const char16_t* text;
    };
    // Texts are compared exactly, trailing blanks included; 61999 ms shows 61.9, so the tenths are
    // cut, not rounded.
    const Case cases[] = {
        {0, u"0 msec "},      {999, u"999 msec"}, {1000, u"1.0 sec"},
        {61999, u"61.9 sec"}, {-5, u"-5 msec"},
    };
    for (const Case& c : cases) {
        // The system clock runs at 10000 ticks per millisecond, so a difference of c.ms * 10000
        // ticks reads back as c.ms.
        runPhase<int64_t>(systemTicks, 50000000, 50000000 + c.ms * 10000);
        EXPECT_EQ(meter.TimeDiffText("RunTime"), QString::fromUtf16(c.text)) << c.ms;
        EXPECT_EQ(meter.GetTimeDiff("RunTime"), c.ms);
    }
}

TEST_F(FakeClocks, ProcessClockTexts)
{
    meter.SetTimeFunction(2);
    struct Case {
        long ms;
        const char16_t* text;
    };
    // On the process clock each text ends in a blank; 2345 ms shows 2.3 sec, cut to tenths.
    for (const Case& c : {Case{0, u"0 msec "}, Case{1000, u"1.0 sec "}, Case{35, u"35 msec "},
                          Case{2345, u"2.3 sec "}}) {
        runPhase<long>(processMs, 100, 100 + c.ms);
        EXPECT_EQ(meter.TimeDiffText("RunTime"), QString::fromUtf16(c.text)) << c.ms;
    }
}

TEST_F(FakeClocks, PerformanceCounterTexts)
{
    meter.SetTimeFunction(0);
    struct Case {
        int64_t counts;
        int ms;
        const char16_t* text;
    };
    // At 10000000 counts a second, 5000 counts are 500 microseconds and 9 counts are 0.9, shown as
    // 0; 12345 counts give 1 ms and 1.2 msec; a backward -20000 gives -2 ms yet the text 0 micro
    // sec.
    const Case cases[] = {
        {5000, 0, u"500 micro sec "}, {9999, 0, u"999 micro sec "}, {9, 0, u"0 micro sec "},
        {12345, 1, u"1.2 msec"},      {15000000, 1500, u"1.5 sec"}, {-20000, -2, u"0 micro sec "},
    };
    for (const Case& c : cases) {
        runPhase<int64_t>(counter, 1000, 1000 + c.counts);
        EXPECT_EQ(meter.GetTimeDiff("RunTime"), c.ms) << c.counts;
        EXPECT_EQ(meter.TimeDiffText("RunTime"), QString::fromUtf16(c.text)) << c.counts;
    }
}

TEST_F(FakeClocks, AssemblyPhasesUnderAMillisecondTellTheirMicroseconds)
{
    meter.SetTimeFunction(0);
    // A repeated assembly of a short source: every phase well under a millisecond.
    counter = 40000;
    // Stamps fall at 40000, 43000, 50000 and 52500 counts, so the phases take 3000, 7000 and 2500
    // counts, that is 300, 700 and 250 microseconds.
    meter.ReadFileStart();
    counter += 3000;
    meter.AssembleStart();
    counter += 7000;
    meter.AssembleEndTime();
    counter += 2500;
    meter.LinkEnd();
    EXPECT_EQ(meter.TimeDiffText("ReadFileTime"), u"300 micro sec "_s);
    EXPECT_EQ(meter.TimeDiffText("AssembleTime"), u"700 micro sec "_s);
    EXPECT_EQ(meter.TimeDiffText("LinkTime"), u"250 micro sec "_s);
}

TEST_F(FakeClocks, AMonthsLongCounterPhaseIsToldWithoutOverflow)
{
    // A nanosecond counter 200 days on, against a start stamp never taken.
    meter.SetTimeFunction(0);
    // 200 days are 17280000 seconds, so the counter stands at 1.728e16; multiplied by 1000 before
    // dividing it would reach 1.728e19, past the 64-bit limit of about 9.22e18, so the expected
    // text requires the meter to avoid that product.
    frequency = 1000000000;
    counter = int64_t{200} * 86400 * 1000000000;
    // No Start was called, so the start stamp is still the 0 of a new meter.
    meter.RunEnd();
    EXPECT_EQ(meter.TimeDiffText("RunTime"), u"17280000.0 sec"_s);
    // Milliseconds past the int range stay the largest int, never a negative time.
    EXPECT_EQ(meter.GetTimeDiff("RunTime"), std::numeric_limits<int>::max());

    // The same phase backwards.
    runPhase<int64_t>(counter, counter, 0);
    // Start at the large count and end at 0 make the difference negative: the text shows 0 and the
    // milliseconds clamp to the smallest int.
    EXPECT_EQ(meter.TimeDiffText("RunTime"), u"0 micro sec "_s);
    EXPECT_EQ(meter.GetTimeDiff("RunTime"), std::numeric_limits<int>::min());
}

TEST_F(FakeClocks, AMonthsLongSystemClockPhaseStaysInTheIntRange)
{
    meter.SetTimeFunction(1);
    // 200 days of 100 ns ticks are 1.728e14 ticks, or 1.728e10 ms, far past 2147483647, so the
    // milliseconds clamp to the largest int.
    runPhase<int64_t>(systemTicks, 0, int64_t{200} * 86400 * 10000000);
    EXPECT_EQ(meter.TimeDiffText("RunTime"), u"17280000.0 sec"_s);
    EXPECT_EQ(meter.GetTimeDiff("RunTime"), std::numeric_limits<int>::max());
    runPhase<int64_t>(systemTicks, int64_t{200} * 86400 * 10000000, 0);
    EXPECT_EQ(meter.GetTimeDiff("RunTime"), std::numeric_limits<int>::min());
}

TEST_F(FakeClocks, PhasesUseTheirOwnStamps)
{
    // Stamps 10, 30, 70 and 150 give 20, 40 and 80 ms: each phase starts at the stamp the previous
    // call took.
    meter.SetTimeFunction(2);
    processMs = 10;
    meter.ReadFileStart();
    processMs = 30;
    meter.AssembleStart();
    processMs = 70;
    meter.AssembleEndTime();
    processMs = 150;
    meter.LinkEnd();
    EXPECT_EQ(meter.GetTimeDiff("ReadFileTime"), 20);
    EXPECT_EQ(meter.GetTimeDiff("AssembleTime"), 40);
    EXPECT_EQ(meter.GetTimeDiff("LinkTime"), 80);
    // Each clock keeps its own stamps: the counter's are still 0.
    meter.SetTimeFunction(0);
    // The counter's stamps were never taken in this test, so its link phase still reads 0.
    EXPECT_EQ(meter.GetTimeDiff("LinkTime"), 0);
}

TEST_F(FakeClocks, UnknownPhaseNames)
{
    struct Case {
        unsigned clock;
        const char16_t* text;
    };
    // Phase names are matched by case, so runtime is unknown; each clock answers 0 ms and its own
    // error text.
    for (const Case& c : {Case{0, u"Prg Error else: QP 961FCA19"},
                          Case{1, u"Prg Error of else: std::chrono D164F0B4"},
                          Case{2, u"Prg Error of else: std::clock A59FB6AA"}}) {
        meter.SetTimeFunction(c.clock);
        EXPECT_EQ(meter.GetTimeDiff("runtime"), 0);
        EXPECT_EQ(meter.TimeDiffText("runtime"), QString::fromUtf16(c.text));
    }
}

TEST_F(FakeClocks, FailedFrequencyIsReportedAndNeverDividedBy)
{
    // The recorder collects the text of each message box shown while it lives.
    MessageRecorder boxes;
    meter.SetTimeFunction(0);
    runPhase<int64_t>(counter, 0, 50000);
    // The frequency fails only after both stamps are taken, so it is read when the difference is
    // asked for; GetTimeDiff and TimeDiffText each report once, two texts in all.
    frequencyOk = false;
    EXPECT_EQ(meter.GetTimeDiff("RunTime"), 0);
    EXPECT_TRUE(meter.TimeDiffText("RunTime").isEmpty());
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_EQ(boxes.texts[0], u"Fail to get FreqQP. 2TimeVcl\\DetTimeDiff_QPC_TimeVcl  1ABC2FFF"_s);
    // A frequency of zero read without complaint is no better.
    frequencyOk = true;
    // A zero frequency read as success also returns 0 and adds a third message instead of being
    // divided by.
    frequency = 0;
    EXPECT_EQ(meter.GetTimeDiff("RunTime"), 0);
    EXPECT_EQ(boxes.texts.size(), 3);
}

TEST(TimeVclRealClocks, ReadFileStartSucceedsOnEveryClock)
{
    // On the real clocks ReadFileStart returns 0 on every choice, and a difference taken right
    // after is never negative.
    CTimeVcl meter;
    for (unsigned c : {0u, 1u, 2u}) {
        meter.SetTimeFunction(c);
        EXPECT_EQ(meter.ReadFileStart(), 0);
        meter.AssembleStart();
        EXPECT_GE(meter.GetTimeDiff("ReadFileTime"), 0);
    }
}

TEST(TimeVclRealClocks, TheCounterCountsFromTheProgramStart)
{
    // Counted from the start, a long-running host never brings the counter near
    // the range where its differences overflow.
    int64_t count = -1;
    // At up to a billion counts a second, a million counts are at most a millisecond, so the
    // counter in milliseconds may not exceed the process clock read after it.
    ASSERT_TRUE(QueryPerformanceCounter(&count));
    const long ms = processClockMs();
    EXPECT_GE(count, 0);
    EXPECT_LE(count / 1000000, ms);
}

} // namespace
