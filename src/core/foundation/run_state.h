// The run state of the program: what is going on (assembly, runs, a pause, a forced stop), held
// by the core and changed only along the transitions that exist.
// It has one owner and no copies: the window and the machine ask currentRunState() when they need
// it. Nobody sets a word and nobody is told of a change: each change is a named event below, and
// the command that causes it makes the window's reactions (the enabling of the commands, the
// state label, the timers) in its own order. The whole state that each way of ending a run leaves
// is one table, tests/support/run_end_states.h, checked through the window and by the core's own
// run alike.
#pragma once

#include <cstdint>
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

// iRunState: the window's guard of its commands, apart from the four words: the editing
// commands refuse above Editing.
enum class CommandGuard : int {
    Editing = 0,
    // Step mode or a pause.
    StepMode = 2,
    AutoStepRun = 3,
    FastRun = 4,
};

// Whether the machine has been stopped by an error since it was made (the machine's `runState`
// letter); the end-of-program text depends on it.
enum class MachineRun : char {
    Going = 'g',
    StoppedByError = 's',
};

// What one step of a step run (comet2::RunTimer), or one instruction of any run, answers.
enum class StepOutcome : int {
    GoOn = 0,
    // The program ended (RET at call depth 0, or EXIT).
    Ended = -1,
    // A stop box said why the run stopped.
    Stopped = -99,
    // A fast run is left at once, without its normal end; a step run counts it as Stopped.
    Abandoned = -98,
};

// The number a stop answers where a routine answers a number: a stop box said why.
inline constexpr int kStopCode = static_cast<int>(StepOutcome::Stopped);

// What asked the fast run to stop between two instructions: Esc (or the halt button), or a
// close of the main window. The plain fast run reads it at every instruction.
enum class FastRunStop : uint8_t {
    None = 0,
    EscKey = 1,
    WindowClosed = 2,
};

// Which run shows the box of a PR beyond memory: the step run also stops its timer.
enum class RunStyle : char {
    StepRun = 't',
    FastRun = 'f',
};

// How a run ended, for the removal of the grids' highlights: a CALL's stop also clears the
// stack grid's.
enum class RunEnding : char {
    CallStop = 'c',
    Exit = 'e',
    Ret = 'r',
};

// A word's value as the number the settings and the checks know; the rules written as
// comparisons of order ("5 and above counts as running") are the run state's questions.
template <typename E> constexpr int runCode(E value)
{
    return static_cast<int>(value);
}

// A change of one word: which word and its values before and after.
struct RunStateChange {
    enum class Word { AtWork, RunKind, BusyState, RunMode };
    Word word;
    int from;
    int to;
    friend bool operator==(const RunStateChange&, const RunStateChange&) = default;
};

// The run state: the four words, the window's command guard and the machine's stop letter.
// Every change is one of the named events below, used alike by the window and by the core's own
// run; each sets the words it changes together, in one place. A word's change is checked against
// the transitions the program makes; a write of the value already held is no change. The core
// owns the one instance (currentRunState()), which lives as long as the program, before and
// after any machine.
class RunState {
public:
    // Called with a change that is not among the transitions; the value is taken all the same.
    using FailureHook = std::function<void(const RunStateChange&)>;

    // The whole state at once, as at start-up or as a test arranges it.
    struct Values {
        Work atWork = Work::Ready;
        StepKind runKind = StepKind::OneInstruction;
        Busy busyState = Busy::Working;
        RunPhase runMode = RunPhase::NoRun;
        CommandGuard iRunState = CommandGuard::Editing;
        MachineRun machineRun = MachineRun::Going;
        // What asked the fast run to stop, and whether the window closes once it has returned.
        FastRunStop fastRunStop = FastRunStop::None;
        bool closeAfterFastRun = false;
        friend bool operator==(const Values&, const Values&) = default;
    };

    Work AtWork() const { return values_.atWork; }
    StepKind RunKind() const { return values_.runKind; }
    Busy BusyState() const { return values_.busyState; }
    RunPhase RunMode() const { return values_.runMode; }
    CommandGuard iRunState() const { return values_.iRunState; }
    // Whether a run holds the window's commands (the guard above 1): the editing and file
    // commands refuse then.
    bool commandsHeld() const { return runCode(values_.iRunState) > 1; }
    MachineRun machineRun() const { return values_.machineRun; }
    const Values& values() const { return values_; }
    // An automatic-step run may begin: AtWork and RunMode 4 or less.
    bool mayBeginAutoStepRun() const;
    // A fast run may begin: AtWork 4 or less and RunMode 7 or less.
    bool mayBeginFastRun() const;
    // A run, an assembly or a file operation is under way: AtWork 5 and above.
    bool working() const;
    // An automatic-step run goes on, or is paused, or was resumed: AtWork 12, 13 or 19.
    bool stepRunLive() const
    {
        return values_.atWork == Work::AutoStepRun || values_.atWork == Work::Paused ||
               values_.atWork == Work::AutoStepResumed;
    }
    // What asked the fast run to stop; read in place at every instruction of the plain fast run.
    FastRunStop fastRunStopAsked() const { return values_.fastRunStop; }
    // The main window was closed during a fast run: it closes once the run has returned.
    bool closeAfterFastRun() const { return values_.closeAfterFastRun; }
    // The presses of the step command since the run began or was resumed: the first only
    // pauses.
    int stepPresses() const { return stepPresses_; }
    // A run is paused (the step command, a break point, the time machine's box, the core's step
    // limit): the step command steps it and the resume goes on with it.
    bool paused() const
    {
        return values_.atWork == Work::Paused && values_.runMode == RunPhase::PausedStep;
    }

    // ---- the window's start and its file operations
    // The window is built: one instruction per step, grid clicks taken, commands free.
    void windowCreated();
    // Opening a file (recent list or the file windows): begun, and its end.
    void beginFileOperation();
    void endFileOperation();
    // A file has been read into the editor: the grids wait for its assembly.
    void fileLoaded();

    // ---- an assembly
    // The Assemble command's assembly, its start and its end (with or without errors).
    void beginAssembly();
    void endAssembly();
    // The assembler's own end (the core's Game): the window takes grid clicks again.
    void assemblerDone();
    // The assembler stopped after reading the source twice: ready, the source only loaded.
    void assemblerStopped();
    // The Assemble command has finished, its results shown.
    void endAssembleCommand();
    // Grid clicks are taken again: the results of an assembly shown, the display style applied.
    void releaseGrids();

    // ---- the automatic-step run and its step mode
    // Starts an automatic-step run: only from ready, never over another run or an assembly.
    // False, and nothing changed, when refused.
    bool beginAutoStepRun();
    // The assembly inside an automatic-step run found errors: nothing runs.
    void autoStepAssemblyFailed();
    // The automatic-step run's end, by the program or a stop box: AtWork keeps the run's value
    // until the next assembly or file operation.
    void endAutoStepRun();
    // A pause: the time machine's box, a break point, the window's pause.
    void pause();
    // The step command takes the run into step mode (a first press only pauses).
    void enterStepMode();
    // A press of the step command (counted whether it pauses or steps).
    void stepPressed();
    // A step of step mode has gone on.
    void stepDone();
    // A step stopped the run: the window is busy while it takes the machine away.
    void beginStepStop();
    // The step mode's end: the program ended, a stop box, or a press after the end.
    void endStepRun();
    // The resume from a pause: the step timer again, or the IN transfer's timer.
    void resume();
    // The undo of an IN call leaves the run paused before it.
    void pauseAfterInUndo();
    // The core's own run has taken the steps it was given: paused as the step command pauses,
    // so that the next call goes on from there.
    void stepLimitReached();
    // The forced stop: its start, and its end once the machine is gone.
    void beginForcedStop();
    void endForcedStop();

    // ---- the IN call of a step run
    // The IN text goes on the transfer's timer or one character per step press.
    void beginInTransfer(bool onTimer);
    // A step press moves the text as the timer does.
    void inTransferStep();
    void endInTransfer();

    // ---- the fast runs
    // Their begin and end each forget an earlier stop asked of a fast run.
    void beginFastRun();
    void endFastRun();
    // Esc or the halt button asks the fast run to stop.
    void escPressed();
    // The main window was closed during a fast run: the run stops and the window closes after.
    void windowClosedDuringFastRun();
    // The window's close after the run is under way.
    void closeAfterFastRunTaken();
    // The store guard of a run stopped it: the program is ready again.
    void storeGuardStop();

    // ---- the window's command guard (iRunState) on its own
    // The commands are free: a fast run's command, the stop command or the program has ended.
    void commandsFree();
    // The run commands hold the others: step mode (a step, a pause, a resume), an
    // automatic-step run, a fast run.
    void commandsHeldForStepMode();
    void commandsHeldForAutoStepRun();
    void commandsHeldForFastRun();

    // ---- the machine
    // A new machine: nothing has stopped it.
    void machineMade();
    // An error stopped the machine's run (or paused it at the store guard).
    void machineStoppedByError();

    // Puts every word as given without a transition check (start-up, a test's arrangement);
    // the whole state placed also counts no press of the step command.
    void place(const Values& values);
    void place(Work atWork);
    void place(StepKind runKind);
    void place(Busy busyState);
    void place(RunPhase runMode);
    void place(CommandGuard guard);
    void place(FastRunStop stop);
    void placeStepPresses(int presses);

    // Whether the word may go from one value to the other (a value to itself always may).
    static bool allowed(RunStateChange::Word word, int from, int to);

private:
    friend class RunStateTest;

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
    template <typename E> void change(RunStateChange::Word word, E& held, E to);

    Values values_;
    int stepPresses_ = 0;
};

// The run state of the program.
RunState& currentRunState();

// Replaces the hook called on a change that is not a transition; returns the one it replaces.
// Without a hook, one line goes to stderr.
RunState::FailureHook setRunStateFailureHook(RunState::FailureHook hook);

// The word's name as the state is known by ("AtWork", ...).
const char* runStateWordName(RunStateChange::Word word);
