// The run state of the program: what is going on (assembly, runs, a pause, a forced stop), held
// by the core and changed only along the transitions that exist.
#pragma once

#include <functional>

// AtWork: what the program is doing. The values are those the settings and the checks know.
enum class Work : int {
    Ready = 1,
    FileOperation = 7,
    Assembling = 11,
    AutoStepRun = 12,
    Paused = 13,
    AutoStepResumed = 19,
    ForcedStop = 26,
    FastRun = 28,
};

// RunKind: what a step of a step run does.
enum class StepKind : int {
    OneInstruction = 1,
    // The IN text is moved on its own timer (automatic-step run).
    InTextOnTimer = 15,
    // The IN text is moved one character per step press.
    InTextPerStep = 16,
};

// BusyState: whether the window refuses grid clicks.
enum class Busy : int {
    Ready = 1,
    Working = 29,
};

// RunMode: the phase of the current source's life.
enum class RunPhase : int {
    NoRun = 0,
    Loaded = 1,
    Ended = 3,
    Assembled = 4,
    PausedStep = 8,
    AutoStepOrFile = 9,
    ForcedStop = 10,
    Assembling = 11,
    FastRun = 13,
};

// What one step of a step run (comet2::RunTimer) answers.
enum class StepOutcome : int {
    GoOn = 0,
    // The program ended (RET at call depth 0, or EXIT).
    Ended = -1,
    // A stop box said why the run stopped.
    Stopped = -99,
};

// A change of one word: which word and its values before and after.
struct RunStateChange {
    enum class Word { AtWork, RunKind, BusyState, RunMode };
    Word word;
    int from;
    int to;
    friend bool operator==(const RunStateChange&, const RunStateChange&) = default;
};

// The four words of the run state. Each write goes through set(), which checks the change
// against the transitions the program makes and tells the listener of a change; a write of the
// value already held is no change. The core owns the one instance (currentRunState()), which
// lives as long as the program, before and after any machine.
class RunState {
public:
    using Listener = std::function<void(const RunStateChange&)>;
    // Called with a change that is not among the transitions; the value is taken all the same.
    using FailureHook = std::function<void(const RunStateChange&)>;

    // The whole state at once, as at start-up or as a test arranges it.
    struct Values {
        Work atWork = Work::Ready;
        StepKind runKind = StepKind::OneInstruction;
        Busy busyState = Busy::Working;
        RunPhase runMode = RunPhase::NoRun;
    };

    Work AtWork() const { return values_.atWork; }
    StepKind RunKind() const { return values_.runKind; }
    Busy BusyState() const { return values_.busyState; }
    RunPhase RunMode() const { return values_.runMode; }
    const Values& values() const { return values_; }

    void set(Work to);
    void set(StepKind to);
    void set(Busy to);
    void set(RunPhase to);
    // Several words in the order given.
    template <typename A, typename B, typename... Rest> void set(A a, B b, Rest... rest)
    {
        set(a);
        set(b);
        (set(rest), ...);
    }

    // Puts every word as given without a transition check (start-up, a test's arrangement);
    // the listener hears of each word that changed.
    void place(const Values& values);
    void place(Work atWork);
    void place(StepKind runKind);
    void place(Busy busyState);
    void place(RunPhase runMode);

    // Starts an automatic-step run: only from ready, never over another run or an assembly.
    // False, and nothing changed, when refused.
    bool beginAutoStepRun();

    // The listener is told of every change; returns the one it replaces.
    Listener setListener(Listener listener);

    // Whether the word may go from one value to the other (a value to itself always may).
    static bool allowed(RunStateChange::Word word, int from, int to);

private:
    template <typename E> void change(RunStateChange::Word word, E& held, E to);
    template <typename E> void placeWord(E Values::*word, E value);

    Values values_;
    Listener listener_;
};

// The run state of the program.
RunState& currentRunState();

// A word's value as the number the settings and the checks know, for the comparisons of order
// that the rules are written in ("5 and above counts as running").
template <typename E> constexpr int runCode(E value)
{
    return static_cast<int>(value);
}

// Replaces the hook called on a change that is not a transition; returns the one it replaces.
// Without a hook, one line goes to stderr.
RunState::FailureHook setRunStateFailureHook(RunState::FailureHook hook);

// The word's name as the state is known by ("AtWork", ...).
const char* runStateWordName(RunStateChange::Word word);
