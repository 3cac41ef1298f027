// How the time meter stamps, measures and tells its phases without overflow.
#include "foundation/time_vcl.h"
#include "foundation/singleton.h"

#include "platform/clock.h"
#include "platform/message_box.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

CTimeVcl* pTimeVcl = nullptr;

namespace {
CTimeVcl TimeVcl;

// Whole seconds and the tenth of the next second, as "2.3".
QString secondsText(int64_t ms)
{
    return QString::number(ms / 1000) + u'.' + QString::number((ms % 1000) / 100);
}

// d * m / f truncated toward zero without forming d * m, which a counter
// difference of some months already takes past 64 bits. Exact while f * m fits.
int64_t scaledQuotient(int64_t d, int64_t m, int64_t f)
{
    return d / f * m + d % f * m / f;
}

// A phase too long for an int is told as the longest one, never as a wrapped
// (possibly negative) time.
int clampToInt(int64_t ms)
{
    return static_cast<int>(
        std::clamp<int64_t>(ms, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

CTimeVcl::CTimeVcl()
{
    registerInstance(pTimeVcl, this);
}

void CTimeVcl::SetTimeFunction(unsigned n)
{
    timeFunction_ = n <= 2 ? static_cast<int>(n) : PerformanceCounter;
}

QString CTimeVcl::GetTimeFunctionName() const
{
    switch (timeFunction_) {
    case SystemClock:
        return u"  std::chrono"_s;
    case ProcessClock:
        return u"  std::clock();"_s;
    default:
        return u"  (Query Performance Counter)"_s;
    }
}

bool CTimeVcl::stamp(int slot)
{
    switch (timeFunction_) {
    case PerformanceCounter:
        QueryPerformanceCounter(&counterStamps_[slot]);
        return true;
    case SystemClock:
        systemStamps_[slot] = systemTimeTicks1970();
        return true;
    case ProcessClock:
        clockStamps_[slot] = processClockMs();
        return true;
    }
    return false;
}

int CTimeVcl::ReadFileStart()
{
    if (stamp(1))
        return 0;
    ShowMessage(u"Prg else Error: "_s + u"2TimeVcl\\DetTimeDiff_General_TimeVcl"_s +
                u" ReadFileStart 165D"_s);
    return -1;
}

bool CTimeVcl::phaseSlots(std::string_view phase, int* from, int* to) const
{
    // Phase names are compared exactly, case included.
    struct Phase {
        std::string_view name;
        int from;
        int to;
    };
    static constexpr Phase kPhases[] = {
        {"ReadFileTime", 1, 2},
        {"AssembleTime", 2, 3},
        {"LinkTime", 3, 4},
        {"RunTime", 5, 6},
    };
    for (const Phase& p : kPhases) {
        if (p.name == phase) {
            *from = p.from;
            *to = p.to;
            return true;
        }
    }
    return false;
}

bool CTimeVcl::counterFrequency(int64_t* f) const
{
    if (QueryPerformanceFrequency(f) && *f > 0)
        return true;
    ShowMessage(u"Fail to get FreqQP. "_s + u"2TimeVcl\\DetTimeDiff_QPC_TimeVcl"_s +
                u"  1ABC2FFF"_s);
    return false;
}

int CTimeVcl::GetTimeDiff(std::string_view phase) const
{
    int s = 0;
    int e = 0;
    if (!phaseSlots(phase, &s, &e))
        return 0;
    switch (timeFunction_) {
    case PerformanceCounter: {
        int64_t f = 0;
        if (!counterFrequency(&f))
            return 0;
        return clampToInt(scaledQuotient(counterStamps_[e] - counterStamps_[s], 1000, f));
    }
    case SystemClock:
        return clampToInt((systemStamps_[e] - systemStamps_[s]) / 10000);
    default:
        return clampToInt(clockStamps_[e] - clockStamps_[s]);
    }
}

QString CTimeVcl::TimeDiffText(std::string_view phase) const
{
    int s = 0;
    int e = 0;
    if (!phaseSlots(phase, &s, &e)) {
        switch (timeFunction_) {
        case SystemClock:
            return u"Prg Error of else: std::chrono D164F0B4"_s;
        case ProcessClock:
            return u"Prg Error of else: std::clock A59FB6AA"_s;
        default:
            return u"Prg Error else: QP 961FCA19"_s;
        }
    }
    switch (timeFunction_) {
    case PerformanceCounter: {
        int64_t f = 0;
        // No time can be told without the frequency; the box has said why.
        if (!counterFrequency(&f))
            return QString();
        const int64_t counts = counterStamps_[e] - counterStamps_[s];
        const int64_t ms = scaledQuotient(counts, 1000, f);
        if (ms >= 1000)
            return secondsText(ms) + u" sec"_s;
        // A phase under a millisecond, such as a repeated assembly of a short source, is told
        // in microseconds rather than as nothing.
        if (ms <= 0)
            return QString::number(counts > 0 ? scaledQuotient(counts, 1000000, f) : 0) +
                   u" micro sec "_s;
        const int64_t tenths = scaledQuotient(counts, 10000, f) - ms * 10;
        return QString::number(ms) + u'.' + QString::number(tenths) + u" msec"_s;
    }
    case SystemClock: {
        const int64_t ms = (systemStamps_[e] - systemStamps_[s]) / 10000;
        if (ms == 0)
            return u"0 msec "_s;
        if (ms >= 1000)
            return secondsText(ms) + u" sec"_s;
        return QString::number(ms) + u" msec"_s;
    }
    default: {
        const int64_t d = clockStamps_[e] - clockStamps_[s];
        if (d == 0)
            return u"0 msec "_s;
        if (d >= 1000)
            return secondsText(d) + u" sec "_s;
        return QString::number(d) + u" msec "_s;
    }
    }
}
