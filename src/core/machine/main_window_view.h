// The one interface through which the core reaches the main window, and its registration.
// It lives with the machine: it names the machine and the grids the machine writes, and the
// assembler above reaches the window through it too.
#pragma once

#include "foundation/run_state.h"
#include "platform/string_grid.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QObject;
class comet2;

// A label as the memory grid shows it.
struct MemoryGridLabel {
    QString name;
    int address = 0;
};

// What the core asks of whoever shows it: the displays and the user's choices. The source
// never comes from here, nor goes up through it: a command hands the assembler a
// PreparedSource, and the listing the assembly builds of it is the core's own
// (machine/assembly_listing.h), which the window reads. The main window's controller
// implements it and registers itself; a test records the calls instead, so the core runs
// with no window at all.
class MainWindowView {
public:
    virtual ~MainWindowView() = default;

    // --- language ---

    // 1 English, 0 Japanese; -1 for a view with no language of its own.
    virtual int GetLangFlag() = 0;
    // The window's own language word, which a new machine speaks; setLanguage
    // brings it in line with the assembler's.
    virtual int getLanguage() = 0;
    virtual void setLanguage(int lang) = 0;

    // --- the user's choices ---

    virtual int GetBinCodeOffsetPoint() const = 0;
    virtual int GetStackAreaOffsetPoint() const = 0;
    // Sets GR0 to GR7 of a new machine as the user chose.
    virtual void SetRegShokika(comet2* machine) = 0;
    // Fills memory around the loaded programs as the user chose.
    virtual void SetMryShokika(comet2* machine) = 0;
    // Fills the next count words of a DS buffer as the user chose; the
    // index moves on by the words covered, which it returns.
    virtual int SetDS_Shokika(int* buffer, int bufferSize, int& writeIndex, int count) = 0;

    // --- the machine and the command's state ---

    // The machine of the current command; null before the first.
    virtual comet2* CurrentMachine() = 0;
    // Replaces the machine with a fresh one for a new command.
    virtual void RenewMachine() = 0;
    virtual void SetAsmFindingKazu(int errors, int warnings, int notes, int memos) = 0;
    // The lowest SP of the machine's run, as the machine keeps it; the machine decides the
    // overflow stop itself.
    virtual void ShowMinStackPointer(int sp) = 0;
    // The step run's first push of a machine below its start makes room for the stack grid.
    virtual void RaiseStackPanel() = 0;
    virtual uint8_t GetRBonFlag() const = 0;
    // How many roll-back records the time machine keeps at most.
    virtual int GetMaxRBKazu() const = 0;
    // The timer that moves an IN text word by word in a step run.
    virtual void StartIN_Timer() = 0;
    virtual void StopIN_Timer() = 0;
    virtual int GetBreakPointRow() const = 0;

    // --- displays ---

    virtual void DspTitleCasl2(const QString& head, const QString& tail) = 0;
    virtual void DspTitleComet2(const QString& head, const QString& tail) = 0;
    virtual void DspTitleCasl2Comet2(const QString& head, const QString& tail) = 0;
    // The machine's title of a run: head after the file name the title shows now.
    virtual void DspRunTitle(const QString& head) = 0;
    // The run time as titles and boxes show it.
    virtual QString RunTimeText(int ms) = 0;
    // Takes the highlights away when a program ends ('c', 'e' or 'r').
    virtual void TurnNoRedAtRet(RunEnding ending, const QString& tag) = 0;
    virtual void SetMsgWarnPanelRows(int rows) = 0;
    virtual void SetMaxDefinedMemory(int n) = 0;
    // The grids: the window's, or empty ones where it has none, never null.
    virtual StringGrid& GetMsgStrGrid() = 0;
    virtual StringGrid& GetMsgErrorStrGrid() = 0;
    virtual StringGrid& GetStackStrGrid() = 0;
    virtual StringGrid& GetMryStrGrid() = 0;
    virtual void ParkGridSelection(StringGrid* grid) = 0;
    virtual void ScrollMryStrGrid(int row) = 0;
    virtual void SelectStackRow(int sp) = 0;
    // Selects a source line in the editor, as the core looked it up for an address; a line the
    // editor lacks, -1 for an address without one, takes the selection away.
    virtual void SelectSrcLine(int line) = 0;
    virtual bool MryTraceOn() const = 0;
    virtual bool StackTraceOn() const = 0;
    virtual bool ScodeTraceOn() const = 0;
    virtual void ScrollStackStrGrid(int sp) = 0;
    virtual StringGrid& GetRegStrGrid() = 0;
    virtual void SelectRegRow(int n) = 0;
    virtual void ClearRegSelection() = 0;
    // False without an editor.
    virtual bool HasMemo() const = 0;
    // Whether a source line is among the rows the editor shows; false without an editor.
    virtual bool SrcLineOnScreen(int line) const = 0;
    // Counts one step of a step run.
    virtual void IncClockCount() = 0;
    // -1 for 0 ms, when no rate can be told.
    virtual int DspClockCount(int ms) = 0;
    virtual StringGrid& GetRegAStrGrid() = 0;
    // The 16 bits of a word in the memory display style.
    virtual QString WordToBinText(int value) = 0;
    // The memory display style of the bits (0 digits, 1 circles, 2 squares); the grids'
    // bit columns are widened for it first.
    virtual int GetBinDspStyle() = 0;

    // --- the IN text ---

    virtual QString GetIN_EditText() const = 0;
    virtual void SetIN_EditText(const QString& text) = 0;

    // --- the start of a run ---

    // The step timer's interval from the speed bar.
    virtual void SetAutoStepInterval() = 0;
    virtual void SetClockCount(int64_t n) = 0;
    virtual void EnableUTimer() = 0;
    // The step timer is off while a box is open or a run has ended.
    virtual void DisableUTimer() = 0;
    // Shows the hint of a fast run of the kind (1 or 2); false when it
    // could not be made. CloseFastRunHint takes a shown hint away.
    virtual bool OpenFastRunHint(int mode) = 0;
    virtual void CloseFastRunHint() = 0;
    virtual void EnableHaultToolButton(bool enabled) = 0;
    // Lets pending window events run: an Esc or a close among them asks the run state to stop
    // the fast run (RunState::fastRunStopAsked).
    virtual void PollEscKey() = 0;

    // --- the end of a fast run ---

    virtual void SetRunTime(int ms) = 0;
    virtual int DspEndOfRunTitle(int ms) = 0;
    virtual int DspClockFrequency() = 0;

    // --- the windows and services a run reaches ---

    // Hides the time-machine control box when it is shown, as the run ends: nothing pauses.
    virtual void HideTMCtrlBox() = 0;
    // Winding an OUT or an IN's length back shows its window again as it was, modally: the OUT
    // text, or the IN text with only going back allowed.
    virtual void ReplayOutWindow(const QString& text) = 0;
    virtual void ReplayInWindow(const QString& text) = 0;
    // Gives the main window the focus back after an undo.
    virtual void FocusMainWindow() = 0;
    // The effective-address window: an address, the word there, or nothing.
    virtual void DspEffAdr(int address) = 0;
    virtual void DspEffAdrCnt(int word) = 0;
    virtual void ClearEffAdrDsp() = 0;
    // The modeless end-of-program box that closes itself after ms.
    virtual void ShowAutoCloseMsg(const QString& text, const QString& caption, int ms) = 0;
    // Puts the current source file at the head of the recent-file list.
    virtual void KeepCurrentFileAsRecent() = 0;
    // The step command, which pauses the run at a break point.
    virtual void RunOneStepExe(QObject* sender) = 0;
    // The OUT window, shown modally with the text; false when there is none to show it
    // (the machine then keeps the text).
    virtual bool ShowOutWindow(const QString& text) = 0;
    // The IN window, shown modally with the default text; the text entered,
    // empty when it was closed without OK.
    virtual QString AskInText(const QString& defaultText) = 0;
    // The characters of an IN text moved so far, shown in the clock label.
    virtual void DspINMoved(int moved) = 0;
    // The labels of the placed programs in ascending address order.
    virtual std::vector<MemoryGridLabel> MemoryGridLabels() = 0;
};

// Grids of no cells, for a view that shows none of its own: what the core writes there goes
// nowhere.
struct EmptyGrids {
    StringGrid msg{0, 0};
    StringGrid msgError{0, 0};
    StringGrid stack{0, 0};
    StringGrid mry{0, 0};
    StringGrid reg{0, 0};
    StringGrid regA{0, 0};
};

// The view of a core with no window: it shows nothing and answers as a window with nothing
// open would (empty grids, no editor, no IN text, no break point, no time machine), keeps
// the machine of the current command, and leaves OUT texts to the machine. A test view
// derives from it and overrides only what it observes.
class NoWindowView : public MainWindowView {
public:
    NoWindowView();
    ~NoWindowView() override;
    NoWindowView(const NoWindowView&) = delete;
    NoWindowView& operator=(const NoWindowView&) = delete;

    int GetLangFlag() override { return -1; }
    int getLanguage() override { return 0; }
    void setLanguage(int) override {}

    int GetBinCodeOffsetPoint() const override { return 0; }
    int GetStackAreaOffsetPoint() const override { return 0xFFFF; }
    void SetRegShokika(comet2*) override {}
    void SetMryShokika(comet2*) override {}
    int SetDS_Shokika(int* buffer, int bufferSize, int& writeIndex, int count) override;

    comet2* CurrentMachine() override { return machine_.get(); }
    void RenewMachine() override;
    void SetAsmFindingKazu(int, int, int, int) override {}
    void ShowMinStackPointer(int) override {}
    void RaiseStackPanel() override {}
    uint8_t GetRBonFlag() const override { return 0; }
    int GetMaxRBKazu() const override { return 100; }
    void StartIN_Timer() override {}
    void StopIN_Timer() override {}
    int GetBreakPointRow() const override { return -1; }

    void DspTitleCasl2(const QString&, const QString&) override {}
    void DspTitleComet2(const QString&, const QString&) override {}
    void DspTitleCasl2Comet2(const QString&, const QString&) override {}
    void DspRunTitle(const QString&) override {}
    QString RunTimeText(int) override { return {}; }
    void TurnNoRedAtRet(RunEnding, const QString&) override {}
    void SetMsgWarnPanelRows(int) override {}
    void SetMaxDefinedMemory(int) override {}
    StringGrid& GetMsgStrGrid() override { return noGrids_.msg; }
    StringGrid& GetMsgErrorStrGrid() override { return noGrids_.msgError; }
    StringGrid& GetStackStrGrid() override { return noGrids_.stack; }
    StringGrid& GetMryStrGrid() override { return noGrids_.mry; }
    void ParkGridSelection(StringGrid*) override {}
    void ScrollMryStrGrid(int) override {}
    void SelectStackRow(int) override {}
    void SelectSrcLine(int) override {}
    bool MryTraceOn() const override { return false; }
    bool StackTraceOn() const override { return false; }
    bool ScodeTraceOn() const override { return false; }
    void ScrollStackStrGrid(int) override {}
    StringGrid& GetRegStrGrid() override { return noGrids_.reg; }
    void SelectRegRow(int) override {}
    void ClearRegSelection() override {}
    bool HasMemo() const override { return false; }
    bool SrcLineOnScreen(int) const override { return false; }
    void IncClockCount() override {}
    int DspClockCount(int) override { return -1; }
    StringGrid& GetRegAStrGrid() override { return noGrids_.regA; }
    // The bits in groups of four, as the core writes them with no display style.
    QString WordToBinText(int value) override;
    int GetBinDspStyle() override { return 0; }

    QString GetIN_EditText() const override { return {}; }
    void SetIN_EditText(const QString&) override {}

    void SetAutoStepInterval() override {}
    void SetClockCount(int64_t) override {}
    void EnableUTimer() override {}
    void DisableUTimer() override {}
    // Nothing to open, which is no failure.
    bool OpenFastRunHint(int) override { return true; }
    void CloseFastRunHint() override {}
    void EnableHaultToolButton(bool) override {}
    void PollEscKey() override {}

    void SetRunTime(int) override {}
    int DspEndOfRunTitle(int) override { return 0; }
    int DspClockFrequency() override { return 0; }

    void HideTMCtrlBox() override {}
    void ReplayOutWindow(const QString&) override {}
    void ReplayInWindow(const QString&) override {}
    void FocusMainWindow() override {}
    void DspEffAdr(int) override {}
    void DspEffAdrCnt(int) override {}
    void ClearEffAdrDsp() override {}
    void ShowAutoCloseMsg(const QString&, const QString&, int) override {}
    void KeepCurrentFileAsRecent() override {}
    void RunOneStepExe(QObject*) override {}
    bool ShowOutWindow(const QString&) override { return false; }
    // An IN with no window reads an empty line.
    QString AskInText(const QString&) override { return {}; }
    void DspINMoved(int) override {}
    std::vector<MemoryGridLabel> MemoryGridLabels() override { return {}; }

    // Back to the state of a core that has run nothing: no machine.
    void Reset();

private:
    std::unique_ptr<comet2> machine_;
    EmptyGrids noGrids_;
};

// The view the core talks to: the registered one, else the core's own NoWindowView.
MainWindowView& currentView();
// The core's own do-nothing view, which stands in while no view is registered.
NoWindowView& noWindowView();

// The registered view, or null when the core runs on its own view.
MainWindowView* mainWindowView();
// Registers view; null gives the core its own view back.
void setMainWindowView(MainWindowView* view);

// The view's language as 0 or 1; for a view with no language of its own, fallback.
int mainWindowLangFlag(int fallback);
