// The two fast runs: the whole program in one call, without displays, records
// or break points. The fast run answers Esc between two instructions; the
// risky run answers nothing until the program ends.
#include "machine/comet2.h"

#include "foundation/time_vcl.h"
#include "machine/word_bits.h"
#include "mainwindow/tmainform.h"
#include "platform/message_box.h"

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;
using namespace wordbits;

namespace {

// The event loop gets its turn after this much run time, so Esc is seen within a
// frame while the instructions between two turns cost nothing extra.
constexpr auto kEventSlice = std::chrono::milliseconds(5);
// The clock is read only every so many instructions.
constexpr int kSliceCheckMask = 0x3FF;
// Reads above this address stop a run; the risky run lets XOR read two words more.
constexpr int kReadLimit = 6795;
constexpr int kRiskyXorReadLimit = 6797;
// SP values whose push finds a free slot: the push below them overflows the area.
constexpr int kLowestPushSP = 0x10000 - comet2::kPushLimit;

// The loop counts in a local, which no store to memory or registers can touch, so it stays
// in a register; the count reaches the machine however the loop is left.
struct LoopClock {
    explicit LoopClock(int64_t& kept) : kept(kept) {}
    ~LoopClock() { kept = count; }
    LoopClock(const LoopClock&) = delete;
    LoopClock& operator=(const LoopClock&) = delete;
    int64_t& kept;
    int64_t count = 0;
};

// The stop tags of one loop.
struct FastRunTags {
    const char16_t* prStop;
    const char16_t* regStop;
    const char16_t* pushOverflow;
    const char16_t* callOverflow;
    const char16_t* popStop;
};

constexpr FastRunTags kRunJfTags = {u"Run, mRunJf, line 64 at the top.", u"mRunJf",
                                    u"PUSH, mRunJF6", u"CALL, mRunJf", u"67F616BE"};
constexpr FastRunTags kRiskyTags = {u"C225228E", u"2069F674", u"PUSH, 6E7187F5", u"CALL, 40845E48",
                                    u"85C986E1"};

// The lowest-SP watch after PUSH and CALL. It is asked only when it can answer
// something new, so the loop builds no tag text on the way.
bool stackWatchStops(TMainForm* form, int sp, const char16_t* tag)
{
    if (!form)
        return false;
    const int lowest = form->GetMinStackPointer();
    if (sp >= lowest && lowest > comet2::kOverflowSP)
        return false;
    return form->SetMinStackPointer(sp, QString::fromUtf16(tag)) > 0;
}

} // namespace

int comet2::RunJf()
{
    return runFast<false>();
}

int comet2::RunRiskyFast()
{
    return runFast<true>();
}

void comet2::setHaultEnabled(bool enabled)
{
    if (MainForm)
        MainForm->EnableHaultToolButton(enabled);
}

template <bool Risky> int comet2::runFast()
{
    const FastRunTags& tags = Risky ? kRiskyTags : kRunJfTags;
    TMainForm* form = MainForm;
    fastClockCount = 0;
    LoopClock clocks(fastClockCount);
    if (!Risky)
        setHaultEnabled(true);
    if (form)
        form->DspTitleComet2(english ? u"The comet2 is running. "_s : u"演算実行中 "_s,
                             form->GetCurFileName());
    ClearExecCounts(kMaxMemory);
    if (pTimeVcl)
        pTimeVcl->Start();

    using Clock = std::chrono::steady_clock;
    auto lastSlice = Clock::now();
    bool readOutOfRange = false;
    const int xorLimit = Risky ? kRiskyXorReadLimit : kReadLimit;

    // Each case either goes on with `continue` or leaves the loop for the normal end.
    while (PR <= 0xFFFF) {
        ++clocks.count;
        if (!Risky && form) {
            if ((clocks.count & kSliceCheckMask) == 0 && Clock::now() - lastSlice >= kEventSlice) {
                form->PollEscKey();
                lastSlice = Clock::now();
            }
            if (form->GetEscFlag()) {
                runState = 's';
                runEndMs();
                setHaultEnabled(false);
                if (english)
                    MessageBoxW(u"Esc key was pressed.\nIt has forced to terminate the comet2.\n"
                                u"All the results are valid in the memory area.\nAll the values "
                                u"of registers are also valid.\nFD78854B"_s,
                                u"Termination of the comet2"_s, MsgIcon::Information);
                else
                    MessageBoxW(
                        u"「Esc」　キイが押されたので、\n「高速実行」を 安全 に強制終了します。"
                        u"\n強制終了までの演算結果は有効です。\n"
                        u"メモリとレジスタの内容をご覧ください。\nFD78854A"_s,
                        u"強制 終了"_s, MsgIcon::Information);
                break;
            }
        }
        // Unsigned, so a PR set negative by hand stops as well.
        if (static_cast<unsigned>(PR) > static_cast<unsigned>(kMaxMemory)) {
            runState = 's';
            DealMaxMemoryMsg('f', QString::fromUtf16(tags.prStop));
            break;
        }
        const int instruction = memory[PR];
        const int r = (instruction >> 4) & 0xF;
        const int x = instruction & 0xF;
        R1 = r;
        R2 = x;
        if ((r > 7 || x > 7) && !CkRegFields(r, x)) {
            InvalidRegMsg(QString::fromUtf16(tags.regStop));
            break;
        }
        execCount[PR] += 1;

        const int op = (instruction >> 8) & 0xFF;
        switch (op) {
        case 0x00:
            PR += 1;
            continue;
        case 0x10:
            FetchAdrEf(x);
            if (adrEf > kReadLimit) {
                readOutOfRange = true;
                break;
            }
            GR[r] = s16(memory[adrEf]);
            SetCompareFlags(GR[r]);
            PR += 1;
            continue;
        case 0x11:
            FetchAdrEf(x);
            if (adrEf >= max_memory && st511Jf(adrEf) < 0) {
                if (form)
                    form->AtWork = 1;
                break;
            }
            memory[adrEf] = GR[r];
            PR += 1;
            continue;
        case 0x12:
            PR += 1;
            GR[r] = u16(memory[PR] + indexValue(x));
            PR += 1;
            continue;
        case 0x14:
            GR[r] = s16(GR[x]);
            SetCompareFlags(GR[r]);
            PR += 1;
            continue;
        case 0x20:
        case 0x21:
        case 0x22:
        case 0x23: {
            FetchAdrEf(x);
            if (adrEf > kReadLimit) {
                readOutOfRange = true;
                break;
            }
            if (op <= 0x21) {
                const int m = s16(memory[adrEf]);
                const int t = op == 0x20 ? s16(GR[r]) + m : s16(GR[r]) - m;
                GR[r] = s16(t);
                SetArithFlags(t);
            } else {
                const int m = u16(memory[adrEf]);
                const int t = op == 0x22 ? u16(GR[r]) + m : u16(GR[r]) - m;
                GR[r] = u16(t);
                SetLogicalFlags(t);
            }
            PR += 1;
            continue;
        }
        case 0x24:
        case 0x25: {
            const int t = op == 0x24 ? s16(GR[r]) + s16(GR[x]) : s16(GR[r]) - s16(GR[x]);
            GR[r] = s16(t);
            SetArithFlags(t);
            PR += 1;
            continue;
        }
        case 0x26:
        case 0x27: {
            const int t = op == 0x26 ? u16(GR[r]) + u16(GR[x]) : u16(GR[r]) - u16(GR[x]);
            GR[r] = u16(t);
            SetLogicalFlags(t);
            PR += 1;
            continue;
        }
        case 0x30:
        case 0x31:
        case 0x32:
        case 0x34:
        case 0x35:
        case 0x36: {
            int operand = 0;
            if (op <= 0x32) {
                FetchAdrEf(x);
                if (adrEf > (op == 0x32 ? xorLimit : kReadLimit)) {
                    readOutOfRange = true;
                    break;
                }
                operand = memory[adrEf];
            } else {
                operand = GR[x];
            }
            ExecLogical(op, r, operand);
            PR += 1;
            continue;
        }
        case 0x40:
        case 0x41:
            FetchAdrEf(x);
            if (adrEf > kReadLimit) {
                readOutOfRange = true;
                break;
            }
            SetCompareFlags(op == 0x40 ? s16(GR[r]) - s16(memory[adrEf])
                                       : u16(GR[r]) - u16(memory[adrEf]));
            PR += 1;
            continue;
        case 0x44:
            ExecCPAReg();
            continue;
        case 0x45:
            SetCompareFlags(u16(GR[r]) - u16(GR[x]));
            PR += 1;
            continue;
        case 0x50:
            FetchAdrEf(x);
            ExecSLA(r, adrEf);
            continue;
        case 0x51:
            FetchAdrEf(x);
            ExecSRA(r, adrEf);
            continue;
        case 0x52:
            FetchAdrEf(x);
            ExecSLL(r, adrEf);
            continue;
        case 0x53:
            FetchAdrEf(x);
            ExecSRL(r, adrEf);
            continue;
        case 0x61:
            FetchAdrEf(x);
            ExecJMI();
            continue;
        case 0x62:
            FetchAdrEf(x);
            PR = ZF == 0 ? adrEf : PR + 1;
            continue;
        case 0x63:
            FetchAdrEf(x);
            ExecJZE();
            continue;
        case 0x64:
            FetchAdrEf(x);
            PR = adrEf;
            continue;
        case 0x65:
            FetchAdrEf(x);
            ExecJPL();
            continue;
        case 0x66:
            FetchAdrEf(x);
            PR = OF == 1 ? adrEf : PR + 1;
            continue;
        case 0x70:
            FetchAdrEf(x);
            if (!fastPush())
                break;
            if (stackWatchStops(form, SP, tags.pushOverflow))
                return 1;
            PR += 1;
            continue;
        case 0x71: {
            if (SP >= 0x10000) {
                PopOverMsg(QString::fromUtf16(tags.popStop));
                break;
            }
            const long long k = 0xFFFFLL - SP;
            // Only an SP set by hand below the area gets here; such a pop has no slot.
            if (k > kMaxStackArea) {
                runEndMs();
                StackRangeMsg();
                break;
            }
            GR[r] = stackArea[k];
            SP += 1;
            PR += 1;
            continue;
        }
        case 0x80:
            OS += 1;
            FetchAdrEf(x);
            fastPushReturnAdr();
            PR = adrEf;
            if (stackWatchStops(form, SP, tags.callOverflow))
                return 1;
            continue;
        case 0x81:
            if (OS == 0)
                break;
            OS -= 1;
            if (ret581() > 0)
                break;
            continue;
        case 0x88:
            break;
        case 0xF0:
            CalcAdrEf(x);
            svc5f0(adrEf);
            PR += 2;
            continue;
        default: {
            const int ms = runEndMs();
            runState = 's';
            ShowMessage(UnregisteredCodeMsg() + u"\n8EAC5BF5"_s);
            if (!Risky)
                setHaultEnabled(false);
            if (form)
                form->DspTitleComet2(english ? (Risky ? u"The comet2 is terminated."_s
                                                      : u"Termination of the comet2"_s)
                                             : u"演算実行 -> 中止  "_s,
                                     form->RunTimeText(ms));
            return 1;
        }
        }
        // Only the cases that end the run get here.
        break;
    }

    // A stop box or the Esc box has already stamped the end before it waited for the user.
    if (pTimeVcl)
        pTimeVcl->RunEndOnce();
    const int ms = pTimeVcl ? pTimeVcl->GetTimeDiff("RunTime") : 0;
    if (form)
        form->SetRunTime(ms);
    if (readOutOfRange) {
        MemoryAccessMsg();
    } else {
        if (!Risky)
            setHaultEnabled(false);
        if (form)
            form->DspEndOfRunTitle(ms);
    }
    return 0;
}

bool comet2::fastPush()
{
    // The slow path shows the refusal box.
    if (SP < kLowestPushSP || SP > 0x10000)
        return SetStackArea() >= 0;
    const int k = 0x10000 - SP;
    SP -= 1;
    stackArea[k] = adrEf & 0xFFFF;
    return true;
}

void comet2::fastPushReturnAdr()
{
    if (SP >= 0x10001) {
        PushReturnAdr();
        return;
    }
    PR += 1;
    const long long k = 0x10000LL - SP;
    SP -= 1;
    // An SP set by hand below the area has no slot; the minimum check that follows
    // every CALL stops such a run.
    if (k <= kMaxStackArea)
        stackArea[k] = PR;
}
