// The two fast runs: the whole program in one call, without displays, records
// or break points. The fast run answers Esc between two instructions; the
// risky run looks at the window only every few million instructions.
#include "machine/comet2.h"
#include "machine/comet2_instructions.h"

#include "foundation/run_state.h"
#include "foundation/time_vcl.h"
#include "machine/main_window_view.h"
#include "platform/message_box.h"

#include <chrono>

using namespace Qt::StringLiterals;

// The stop tags of one loop. Outside the file's unnamed namespace: the machine's fast mode,
// a member of the machine, holds them.
struct FastRunTags {
    const char16_t* prStop;
    const char16_t* regStop;
    const char16_t* pushOverflow;
    const char16_t* callOverflow;
    const char16_t* popStop;
};

namespace {

// The event loop gets its turn after this much run time, so Esc is seen within a
// frame while the instructions between two turns cost nothing extra.
constexpr auto kEventSlice = std::chrono::milliseconds(5);
// The clock is read only every so many instructions.
constexpr int64_t kSliceCheckInterval = 0x400;
// SP values whose push finds a free slot: the push below them overflows the area.
constexpr int kLowestPushSP = comet2::kStackEnd - comet2::kPushLimit;

// The loop counts down, in a local that no store to memory or registers can touch, to its
// next look outside (the clock or the window's events), so one decrement and test per
// instruction both counts and says when to look; the count reaches the machine however
// the loop is left. The interval is read again at each look, so it holds no register.
template <bool Risky> struct LoopClock {
    static int64_t interval() { return Risky ? comet2::riskyEventInterval : kSliceCheckInterval; }
    explicit LoopClock(int64_t& kept) : kept(kept), untilLook(interval()) {}
    ~LoopClock() { kept = looked + interval() - untilLook; }
    LoopClock(const LoopClock&) = delete;
    LoopClock& operator=(const LoopClock&) = delete;
    // Counts one instruction; true when it is time to look outside.
    bool tick() { return --untilLook == 0; }
    void lookedOutside()
    {
        looked += interval();
        untilLook = interval();
    }
    int64_t& kept;
    int64_t untilLook;
    // The instructions counted up to the last look.
    int64_t looked = 0;
};

constexpr FastRunTags kRunJfTags = {u"Run, mRunJf, line 64 at the top.", u"mRunJf",
                                    u"PUSH, mRunJF6", u"CALL, mRunJf", u"67F616BE"};
constexpr FastRunTags kRiskyTags = {u"C225228E", u"2069F674", u"PUSH, 6E7187F5", u"CALL, 40845E48",
                                    u"85C986E1"};

// The store guard has ended the run: the program is ready again. Kept out of the loop's code.
[[gnu::cold, gnu::noinline]] void storeGuardEndsRun()
{
    currentRunState().storeGuardStop();
}

// The lowest-SP watch after PUSH and CALL. It is asked only when it can answer
// something new, so the loop builds no tag text on the way: no call until SP goes
// below the machine's lowest SP.
bool stackWatchStops(comet2& m, int sp, const char16_t* tag)
{
    if (sp >= m.LowestSP() && m.LowestSP() > comet2::kOverflowSP)
        return false;
    return m.StackWatchStops(sp, QString::fromUtf16(tag));
}

} // namespace

// A fast run's side of an instruction: nothing is shown, the store guard warns
// once, the stack watch comes only after PUSH and CALL and an overflow leaves
// the loop at once, and a read past the limit ends the run through its normal end.
template <bool Risky> struct comet2::FastMode {
    comet2& m;
    MainWindowView& form;
    const FastRunTags& tags;
    bool readOutOfRange = false;

    static constexpr StepOutcome kWatchStop = StepOutcome::Abandoned;

    static int readLimit(int op) { return Risky && op == 0x32 ? kRiskyXorReadLimit : kReadLimit; }
    StepOutcome readStop()
    {
        readOutOfRange = true;
        return StepOutcome::Stopped;
    }
    void shownRegister(int) {}
    bool storeAllowed(int address)
    {
        if (address >= m.max_memory && m.st511Jf(address) == comet2::StoreGuard::Stopped) {
            storeGuardEndsRun();
            return false;
        }
        return true;
    }
    void storedWord(int) {}
    bool stackWatchBefore() const { return false; }
    bool stackWatchAfter(bool call)
    {
        return stackWatchStops(m, m.SP, call ? tags.callOverflow : tags.pushOverflow);
    }
    bool push() { return m.fastPush(); }
    bool pushReturn() { return m.fastPushReturnAdr(); }
    // The refusal has shown its box, which says the run stops; the normal end follows.
    StepOutcome callRefused() { return StepOutcome::Stopped; }
    void shownSP() {}
    void disableTimer() {}
    void popOver() { m.PopOverMsg(QString::fromUtf16(tags.popStop)); }
    static int popRegister(int, int r) { return r; }
    void invalidRegister() { m.InvalidRegMsg(QString::fromUtf16(tags.regStop)); }
    StepOutcome retRefused() { return StepOutcome::Stopped; }
    StepOutcome endOfProgram() { return StepOutcome::Ended; }
    StepOutcome exitProgram() { return StepOutcome::Ended; }
    void svc(int code) { m.svc5f0(code); }
    // Esc, the halt button or a close of the window asked the run to stop: it ends between
    // two instructions, after a box that says why and what comes next.
    void escStop(FastRunStop why)
    {
        currentRunState().machineStoppedByError();
        runEndMs();
        m.setHaultEnabled(false);
        const bool closed = why == FastRunStop::WindowClosed;
        const QString text =
            m.english
                ? (closed ? u"The window was closed.\nIt has forced to terminate the comet2.\n"
                            u"Vorkenta will close after this."_s
                          : u"Esc key was pressed.\nIt has forced to terminate the comet2.\n"
                            u"All the results are valid in the memory area.\nAll the values "
                            u"of registers are also valid.\nFD78854B"_s)
                : (closed ? u"ウィンドウが閉じられたので、\n「高速実行」を 安全 に強制終了します。"
                            u"\nこのあと Vorkenta を終了します。"_s
                          : u"「Esc」　キイが押されたので、\n「高速実行」を 安全 に強制終了します。"
                            u"\n強制終了までの演算結果は有効です。\n"
                            u"メモリとレジスタの内容をご覧ください。\nFD78854A"_s);
        MessageBoxW(text, m.english ? u"Termination of the comet2"_s : u"強制 終了"_s,
                    MsgIcon::Information);
    }
    StepOutcome unregistered()
    {
        const int ms = runEndMs();
        currentRunState().machineStoppedByError();
        ShowMessage(m.UnregisteredCodeMsg() + u"\n8EAC5BF5"_s);
        if (!Risky)
            m.setHaultEnabled(false);
        form.DspTitleComet2(
            m.english ? (Risky ? u"The comet2 is terminated."_s : u"Termination of the comet2"_s)
                      : u"演算実行 -> 中止  "_s,
            form.RunTimeText(ms));
        return StepOutcome::Abandoned;
    }
};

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
    currentView().EnableHaultToolButton(enabled);
}

template <bool Risky> int comet2::runFast()
{
    const FastRunTags& tags = Risky ? kRiskyTags : kRunJfTags;
    MainWindowView& form = currentView();
    fastClockCount = 0;
    LoopClock<Risky> clocks(fastClockCount);
    if (!Risky)
        setHaultEnabled(true);
    form.DspRunTitle(english ? u"The comet2 is running. "_s : u"演算実行中 "_s);
    ClearExecCounts(kMaxMemory);
    if (pTimeVcl)
        pTimeVcl->Start();

    using Clock = std::chrono::steady_clock;
    auto lastSlice = Clock::now();
    FastMode<Risky> mode{*this, form, tags};
    const RunState& state = currentRunState();

    // Each instruction either goes on or leaves the loop for the normal end.
    while (PR <= kLastAddress) {
        if (clocks.tick()) {
            // Only the window's events ask for a stop, so the risky run asks only after it
            // let them in.
            if (Risky) {
                form.PollEscKey();
                if (const FastRunStop why = state.fastRunStopAsked(); why != FastRunStop::None) {
                    mode.escStop(why);
                    break;
                }
            }
            if (!Risky && Clock::now() - lastSlice >= kEventSlice) {
                form.PollEscKey();
                lastSlice = Clock::now();
            }
            clocks.lookedOutside();
        }
        if (!Risky) {
            if (const FastRunStop why = state.fastRunStopAsked(); why != FastRunStop::None) {
                mode.escStop(why);
                break;
            }
        }
        // Unsigned, so a PR set negative by hand stops as well.
        if (static_cast<unsigned>(PR) > static_cast<unsigned>(kMaxMemory)) {
            currentRunState().machineStoppedByError();
            DealMaxMemoryMsg(RunStyle::FastRun, QString::fromUtf16(tags.prStop));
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

        const StepOutcome result = executeOne(instruction, r, x, mode);
        if (result == StepOutcome::GoOn)
            continue;
        if (result == StepOutcome::Abandoned)
            return 1;
        break;
    }

    // A stop box or the Esc box has already stamped the end before it waited for the user.
    if (pTimeVcl)
        pTimeVcl->RunEndOnce();
    const int ms = pTimeVcl ? pTimeVcl->GetTimeDiff("RunTime") : 0;
    form.SetRunTime(ms);
    if (mode.readOutOfRange) {
        MemoryAccessMsg();
    } else {
        if (!Risky)
            setHaultEnabled(false);
        form.DspEndOfRunTitle(ms);
    }
    return 0;
}

bool comet2::fastPush()
{
    // The slow path shows the refusal box.
    if (SP < kLowestPushSP || SP > kStackEnd)
        return SetStackArea() >= 0;
    const int k = kStackEnd - SP;
    SP -= 1;
    stackArea[k] = adrEf & 0xFFFF;
    return true;
}

bool comet2::fastPushReturnAdr()
{
    if (SP > kStackEnd)
        return PushReturnAdr() >= 0;
    PR += 1;
    const long long k = static_cast<long long>(kStackEnd) - SP;
    SP -= 1;
    // An SP set by hand below the area has no slot; the minimum check that follows
    // every CALL stops such a run.
    if (k <= kMaxStackArea)
        stackArea[k] = PR;
    return true;
}
