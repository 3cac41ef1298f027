// The assemble-and-run driver: one object for one command of the main window.
#pragma once

#include "assembler/checks/finding_ledger.h"
#include "assembler/intake/prepared_source.h"
#include "foundation/tool.h"

#include <QString>

#include <array>

class comet2;

// The assemble-and-run driver: one object for one command of the main window.
// It resets the checker objects, gives the controller a new machine, runs the
// assembler's passes in their fixed order until a pass counts an error, and
// without errors links and loads the programs into the machine and shows them.
//
// An assembly with errors takes two calls of Assemble: the first leaves the
// findings in the checker objects, the second shows them and, finding the
// source already read, ends the command with 9999.
class Game : public Tool {
public:
    // Results of Assemble and of the command operations.
    static constexpr int kAssembled = 0;
    static constexpr int kErrorsFound = 5656;
    static constexpr int kStopped = 9999;

    // A driver with no source, for the summaries alone.
    Game();
    // A driver of one command that assembles source.
    explicit Game(PreparedSource source);
    ~Game();

    int GetEnglishFlag() const { return DriverEnglishFlag; }
    void ClearMsgs();
    // The error counters of the five checker objects; the driver's own is not part of it.
    int ErrorTotal() const;

    // The Assemble command: 0, or 9999 after an assembly with errors.
    int AssembleOnly();
    // What every command does before its own tail: resets, a new machine, and
    // Assemble while it returns 5656. fastRun also clears the label list first,
    // as the fast runs do. Returns the last result of Assemble, 0 or 9999.
    int AssemblePrologue(bool fastRun);
    // The run commands: the prologue, then without errors the run's start (the
    // automatic-step run) or the whole run (the fast runs). 0, or 9999 after errors.
    int FightAutoStep();
    int FightFast();
    int FightRiskyRun();
    // One pass sequence: 0, 5656 or 9999.
    int Assemble();
    // The per-program check pass over every program of the file; 0 goes on.
    // A finding that an earlier pass of the same assembly listed is not listed again.
    int CheckEachPrg();
    // Places and loads the selected programs: 0, or 5656 when a check stopped.
    int LinkAndLoad(comet2* machine);
    // Program 0 is the one that runs: it counts as called once.
    static void InitPrgInUse();

    // --- memory layout, linking and loading (defined in loader.cpp) ---
    // The size of program n in words; also stored in the machine and the per-file data.
    int GetMrySize(int n, comet2* machine);
    // Loads program n and fills the controller's address maps. Always 0.
    int SetMemoryAbAdr(int n, comet2* machine);
    // A labelled DS line with the operand 0 gets the address of the next data word.
    void SetDsZeroAdr(int line);
    int CopyLabelsToBDandLS(const QString& where = QString());
    // Memory outside the programs and the stack area by the chosen initial values.
    void ApplyMryShokika(comet2* machine);
    // The machine's label table for its displays: 0, or the label count after a box.
    static int MakeLabelTable(comet2* machine);

    // --- diagnostics gathering and summary (defined in diagnostics_summary.cpp) ---
    // The five checker objects, in the order their findings are shown.
    static std::array<Tool*, 5> CheckerObjects();
    int GatherMsgs();
    void DspDebugMsgENU(const QString& text);
    void DspDebugMsgJPN(const QString& text);
    void DspSuccessMsgENU(const QString& text);
    void DspSuccessMsgJPN(const QString& text);

    // Calls of each summary routine since the program started; they decide the tips.
    enum TipRoutine { TipDebugENU, TipDebugJPN, TipSuccessENU, TipSuccessJPN, kTipRoutines };
    static int TipCounter[kTipRoutines];

    int DriverEnglishFlag = 0;

private:
    // The source this command assembles, as the command prepared it.
    PreparedSource source_;
    // The findings of this assembly's check passes: the link step's passes list only new ones.
    FindingLedger findingLedger;

    // The source file is read once per command: a repeat ends with 9999.
    int stopAfterRepeatedRead();
    bool tipDrawn(TipRoutine routine, int modulus) const;
    // Title texts of a summary: the kinds of findings present, and the success text.
    QString findingKindsText(bool english) const;
    void showTitle(bool english, bool toErrorGrid);
    // The warning, note and memo counts, each only when above 0.
    void appendCountLines(bool english);
};
