// The elapsed-time meter: six time stamps on one of three clocks and the phases between them.
#pragma once

#include <QString>
#include <cstdint>
#include <string_view>

// The elapsed-time meter: six time stamps on one of three clocks and the
// four phases between them, in milliseconds or as a short text.
class CTimeVcl {
public:
    enum Clock { PerformanceCounter = 0, SystemClock = 1, ProcessClock = 2 };

    CTimeVcl();

    // 0, 1 or 2; any other value chooses the performance counter.
    void SetTimeFunction(unsigned n);
    int GetTimeFunction() const { return timeFunction_; }
    // The chosen clock's name as the time-analysis display shows it.
    QString GetTimeFunctionName() const;

    void SetEnglish(int flag) { englishFlag_ = flag != 0 ? 1 : 0; }
    int IsEnglish() const { return englishFlag_; }

    // 0, or -1 after a box when the stored clock choice is unknown.
    int ReadFileStart();
    void AssembleStart() { stamp(2); }
    void AssembleEndTime() { stamp(3); }
    void LinkEnd() { stamp(4); }
    void Start()
    {
        stamp(5);
        runEnded_ = false;
    }
    void RunEnd()
    {
        stamp(6);
        runEnded_ = true;
    }
    // The end of a run is measured once: the first stamp after the start stands, so a stop box
    // shown since then does not lengthen the run.
    void RunEndOnce()
    {
        if (!runEnded_)
            RunEnd();
    }

    // "ReadFileTime", "AssembleTime", "LinkTime" or "RunTime"; anything else gives 0.
    int GetTimeDiff(std::string_view phase) const;
    QString TimeDiffText(std::string_view phase) const;

private:
    // Slots 1 to 6 are used; slot 0 stays unused so the numbers read as the stamps' own.
    static constexpr int kSlots = 7;

    // False when the clock choice is none of the three clocks.
    bool stamp(int slot);
    bool phaseSlots(std::string_view phase, int* from, int* to) const;
    // The counter's frequency, read at every call; false after the failure box.
    bool counterFrequency(int64_t* f) const;

    int timeFunction_ = 0;
    bool runEnded_ = false;
    int englishFlag_ = 1;
    long clockStamps_[kSlots] = {};
    int64_t systemStamps_[kSlots] = {};
    int64_t counterStamps_[kSlots] = {};
};

extern CTimeVcl* pTimeVcl;
