// One simulated COMET II: memory, registers, flags, stack area, decoded instruction and labels.
// A step run takes one instruction per call of RunTimer (a tick of the window's timer, or
// RunSteps with no window), recording it for the time machine first. A fast run takes the whole
// program in one call and lets the window's events in only now and then, so Esc is seen within a
// frame and the loop stays fast: the plain run after every 5 ms of run time, reading the clock
// every 1024 instructions and the stop request at every one; the risky run every riskyEventInterval
// instructions. The machine keeps the stack area's layout and decides the overflow stop itself; the
// view is only told the lowest SP.
#pragma once

#include "foundation/limits.h"
#include "foundation/run_state.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class QObject;
class StringGrid;

// One simulated COMET II: memory, registers, flags, the CALL depth, the stack
// area kept outside memory, the decoded fields of the instruction at PR, the
// execution count of every address and the label table of the displays. The
// controller MainForm holds the one machine in `mm`; every operation runs in
// the window thread. A word is an int whose low 16 bits are the word: an
// instruction leaves it sign- or zero-extended and every reader looks only at
// those 16 bits.
class comet2 {
public:
    // Words 0 to 6799; slot 6800 takes every clamped access above it.
    static constexpr int kMaxMemory = kMemoryWords;
    static constexpr int kMemorySlots = 6805;
    // The last of the 16-bit addresses.
    static constexpr int kLastAddress = 0xFFFF;
    // The stack area's top address and the SP just above it: a push from kStackEnd fills
    // slot 0, and a POP or RET there has nothing to take.
    static constexpr int kStackTopAdr = kLastAddress;
    static constexpr int kStackEnd = kStackTopAdr + 1;
    // Stack slots 0 to 500 hold the addresses #FFFF down to #FE0B.
    static constexpr int kMaxStackArea = 500;
    static constexpr int kStackSlots = 505;
    static constexpr int kStackBottomAdr = kStackTopAdr - kMaxStackArea;
    // Stack-grid row 0 shows the address above the bottom one (#FE0C), the last row #FFFF.
    static constexpr int kStackGridFirstAdr = kStackBottomAdr + 1;
    static constexpr int kStackGridRows = kMaxStackArea;
    // The last slot a PUSH may fill, and the SP at or below which a run stops (65085).
    static constexpr int kPushLimit = 450;
    static constexpr int kOverflowSP = kStackTopAdr - kPushLimit;
    // Operand reads above kReadLimit stop a run. The step run's ADDA and SUBA may also read
    // up to the spare slot, and the risky fast run's XOR two words further.
    static constexpr int kReadLimit = kReadGuard;
    static constexpr int kStepArithReadLimit = kMaxMemory;
    static constexpr int kRiskyXorReadLimit = kRiskyXorReadGuard;
    static constexpr int kLabelCapacity = kScannedLines;

    comet2();
    ~comet2();
    comet2(const comet2&) = delete;
    comet2& operator=(const comet2&) = delete;

    int isEnglish() const { return english; }
    // The machine's run letter: 'g' going, 's' once an error stopped a run.
    char GetRunState() const;
    // The time machine has stopped recording this machine's steps: a step met a code that no
    // record knows.
    bool RecordsStopped() const { return recordsStopped; }
    // Counts are 64 bits: a long run passes 2^31 instructions within seconds.
    int64_t GetClockCount() const { return fastClockCount; }
    void SetClockCountOfFastRun(int64_t n) { fastClockCount = n; }

    // Memory through the clamp: an address above 6800, or negative, means slot 6800.
    int GetMry(unsigned address) const;
    int SetMry(int value, unsigned address);
    // The loader's accessors; an address outside the slots lands in slot 6800 too.
    void SetMryVal(int address, int value);
    void SetValAtMry(int value, int address) { SetMryVal(address, value); }
    int GetMryVal(int address) const;

    int get_max_memory() const { return max_memory; }
    void set_max_memory(int value, const QString& tag);
    int SetPrgMrySize(int value, int prgNr, const QString& tag);

    int GetPR() const { return PR; }
    bool SetPR(int value);
    int GetSP() const { return SP; }
    bool SetSP(int value);
    int GetOS(const QString& tag);
    bool SetOS(int value, const QString& tag);

    // GR0 to GR7; any other number reads 0.
    int GetRegVal(int n) const;
    int SetRegVal(int n, int value);
    // Stores a register without a range box or display, as the initial values do.
    void SetRegWord(int n, int value);
    int GetR1() const { return R1; }
    int GetR2() const { return R2; }
    int GetOpcode() const { return opcode; }
    int GetAdrEf() const { return adrEf; }

    int GetFlags() const { return FR; }
    int GetOVFlag() const { return OF; }
    int GetSFlag() const { return SF; }
    int GetZFlag() const { return ZF; }
    bool SetFlags(int code);
    bool SetOVFlag(int v);
    bool SetSFlag(int v);
    bool SetZFlag(int v);

    // A slot outside 0 to 500 reads 0.
    int GetStackSlot(int slot) const;

    int Decode(int address);
    void FetchAdrEf(int x);
    void CalcAdrEf(int x);
    int CalcEffAdr(int address, int x);
    // What an index field x adds to an address: GR1 to GR7; 0 and 8 to 15 add nothing.
    int indexValue(int x) const;
    QString GetIndexRegValText(int address, int x) const;
    int GetInstructionLength(int address) const;
    void SelectInstructionRows(int address);

    void IncExecCount(int address);
    int64_t GetExecCount(int address) const;
    // Sets the count of one address; an address outside the slots is ignored.
    void SetExecCount(int address, int64_t count);
    void ClearExecCounts(int n);

    // The label table of the displays; room for 350 labels.
    bool AppendLabel(const QString& name, int address);
    int GetLabelCount() const { return labelCount; }
    QString GetLabelNameAt(int address) const;
    void FreeLabelTable();

    static QString WordToMoziStr(int word);
    static QString WordToUnsignedStr(int word);
    static QString WordToSignedStr(int word);

    void SetINPR(int value) { inPR = value; }
    int GetINPR() const { return inPR; }
    void SetINNextAdr(int value) { inNextAdr = value; }
    int GetINNextAdr() const { return inNextAdr; }
    int GetINLength() const { return inLength; }
    int GetINLengthAdr() const { return inLengthAdr; }
    int GetINStartAdr() const { return inStartAdr; }
    QString GetINText() const;
    void SetINMoved(int value) { inMoved = value; }
    int GetINMoved() const { return inMoved; }
    void SetINLengthWritten(bool value) { inLengthWritten = value; }
    bool GetINLengthWritten() const { return inLengthWritten; }
    // Puts an IN call's transfer back as it stood before one of its characters was moved: its
    // text, SVC address and length address, the length word written, the count moved and the
    // address of the next character.
    void ReopenINTransfer(const QString& text, int pr, int lengthAdr, int nextAdr, int moved);

    // One step: it goes on, the program ended, or it stopped (a box said why).
    StepOutcome RunTimer(QObject* sender);
    // The core's own automatic-step run, for a machine without the window (no view, or a view
    // that only answers, as a test's): it takes the run state from ready to a run, or from a
    // pause on with it, steps with RunTimer, moves an IN text word by word as the IN timer
    // would, and stops when the program ends or stops, a break point pauses it, or after
    // maxSteps steps. It ends the run state as the window's run ends; a pause stays a pause, and
    // the step limit pauses the run (stepLimitReached), so the next call goes on. Returns the
    // last RunTimer result; Stopped without a step when a run or an assembly is under way. The
    // window runs with its own timers instead: under the window, the IN call would start them
    // as well.
    StepOutcome RunSteps(int maxSteps);
    // The OUT texts a run with no view registered showed to no one, in order.
    const QStringList& OutTexts() const { return outTexts; }
    // The second half of a step: decode the next instruction and refresh the displays.
    int DspAfterStep(QObject* sender, int address);
    bool CkRegFields(int r1, int r2) const;

    // The fast runs from PR to the end without displays: 0 after every end but
    // two, 1 after a stack overflow on PUSH or CALL and after an unregistered code.
    // RunJf stops once the run state is asked to stop the fast run (Esc, the halt button, a
    // close of the window); RunRiskyFast lets the window's events in and asks only once every
    // riskyEventInterval instructions.
    int RunJf();
    int RunRiskyFast();
    // Seldom enough to keep the risky run's speed, often enough to answer Esc within a blink.
    // A test makes it small.
    static constexpr int64_t kRiskyEventInterval = int64_t{1} << 22;
    static inline int64_t riskyEventInterval = kRiskyEventInterval;

    // Flag rules and instructions the fast loops share.
    void SetCompareFlags(int value);
    void SetArithFlags(int result);
    void SetLogicalFlags(int result);
    void SetShiftResultFlags(int word);
    // AND, OR or XOR by the low two bits of op into GRr, with the compare flags.
    void ExecLogical(int op, int r, int operand);
    void ExecCPAReg();
    void ExecSLA(int r, int n);
    void ExecSRA(int r, int n);
    // A logical shift by 17 or more leaves 0 with only ZF set.
    void ShiftEverythingOut(int r);
    void ExecSLL(int r, int n);
    void ExecSRL(int r, int n);
    void ExecJMI();
    void ExecJPL();
    void ExecJZE();
    QString UnregisteredCodeMsg() const;

    // The lowest SP of the machine's run, which the view is told as it falls.
    int LowestSP() const { return lowestSP; }
    // The stack watch: lowers the lowest SP to sp and, once the lowest SP has reached
    // kOverflowSP, stops the run: the step timer off, the overflow box (its text ending in tag)
    // and true. A machine deleted after an overflow says so once more.
    bool StackWatchStops(int sp, const QString& tag);
    // The step run's watch, whose first new lowest SP of a machine also raises the stack panel.
    bool StepStackWatchStops(int sp);

    // The stack area. A push answers 0, or kStopCode after the box that says why the area
    // refused it (full, or SP above it).
    int SetStackArea();
    int PushReturnAdr();
    void PopReturnAdr();
    int ret581();
    int GetStackAreaVal(int k);
    int SetStackAreaValAtAdrByForce(int value, int k);
    void DspStackArea();

    // Stop and warning boxes of a run.
    int StopMsg(const QString& tag);
    int MemoryAccessMsg();
    void DealMaxMemoryMsg(RunStyle style, const QString& tag);
    int PopOverMsg(const QString& tag);
    void InvalidRegMsg(const QString& tag);
    void STBeyondMemoryMsg(const QString& tag);
    void STOutsideAreaMsg(const QString& tag);
    // The store guard of a write at address beyond the program's words: allowed at once, allowed
    // after the warning box (the first such write of a run), or the run stopped.
    enum class StoreGuard { Allowed = 0, WarnedFastRun = 99, WarnedStepRun = 999, Stopped = -999 };
    StoreGuard st511(int address);
    StoreGuard st511Jf(int address);

    // The SVC calls: OUT (#0002) shows a text, IN (#BB01) asks for one; any
    // other code acts as NOP after a notice. The fast runs store an IN text at
    // once; step runs move it one word per svc5f0InTransfer.
    void svc5f0(int code);
    int svc5f0Step(int code);
    void svc5f0InTransfer();
    // Shows an OUT text in the view's OUT window; with no view, keeps it.
    void showOut(const QString& text);
    // The OUT text: the word at GR2 counts the characters at GR1 onwards.
    QString svcOutText() const;
    // The longest OUT text and IN text.
    static constexpr int kMaxOutChars = 279;
    static constexpr int kMaxInChars = kMaxInLength;

    // Register and memory displays.
    void DspPR(int value);
    void DspGR(int n, int value);
    void DspFlags();
    void DspSP(int value);
    void DspAllRegs();
    // PR, GR0 to GR7, the flags, SP and the stack grid as they stand, in the run's forms.
    void DspRegsAndStack();
    void DspMryStrGrid();

private:
    template <bool Risky> int runFast();
    // PUSH and CALL of the fast runs, which show no stack word; false when the area refuses.
    bool fastPush();
    bool fastPushReturnAdr();
    void setHaultEnabled(bool enabled);
    // Reads of a word that stay inside the memory slots.
    int word(int address) const;
    // One instruction's effect, the one definition both run modes execute (comet2_instructions.h).
    // The mode supplies what the step run and the fast runs show, record and check differently;
    // r and x are the register fields the mode has decoded.
    struct StepMode;
    template <bool Risky> struct FastMode;
    template <class Mode> StepOutcome executeOne(int instruction, int r, int x, Mode& mode);
    // Asks for an IN text and keeps it pending, cut to 256 characters.
    void takeInText();
    // Keeps a text as the pending IN text, cut to 256 characters.
    void setInText(const QString& text);
    // A word stored through the clamp and shown in its memory-grid row.
    void storeShown(int value, unsigned address);
    StepOutcome EndOfProgram();
    StepOutcome ExitProgram();
    StepOutcome UnregisteredCode();
    StepOutcome CallStop();
    // An operand read past the read guard.
    StepOutcome ReadGuardStop();
    // The RET box for an SP outside the stack area; the POP of such an SP uses it too.
    void StackRangeMsg();
    void DisplayRegister(int n);
    void ShowStoredWord(int address);
    // The run-end stamp and the "RunTime" phase in milliseconds.
    static int runEndMs();
    // The same, kept as the controller's run time.
    static int runTimeBookkeeping();

    // Lowers lowestSP and tells the view; true when sp was a new lowest.
    bool lowerLowestSP(int sp);
    void stopAtStackOverflow(const QString& tag);

    int english = 0;
    int lowestSP = kStackTopAdr;
    int labelCapacity = kLabelCapacity;
    std::vector<QString> labelNames;
    int labelCount = 0;
    std::vector<int> labelAdrs;
    int64_t fastClockCount = 0;
    int memory[kMemorySlots] = {};
    int max_memory = 0;
    int prgMrySize[kMaxPrograms] = {};
    int stackArea[kStackSlots] = {};
    int64_t execCount[kMemorySlots] = {};
    int GR[8] = {};
    int opcode = 0;
    int adrEf = 0;
    int PR = 0;
    int OS = 0;
    int SP = kStackTopAdr;
    int FR = 1;
    int OF = 0;
    int SF = 0;
    int ZF = 1;
    int R1 = 0;
    int R2 = 0;
    int inPR = 0;
    int inLength = 0;
    int inStartAdr = 0;
    int inLengthAdr = 0;
    int inNextAdr = 0;
    int inMoved = 0;
    // The pending text, at most kMaxInChars units, shared with the records of its characters.
    QString inText;
    bool inLengthWritten = false;
    int stGuardCount = 0;
    bool recordsStopped = false;
    QStringList outTexts;
};
