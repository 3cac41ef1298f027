// The controller behind the main window: machine, control references, run state and settings.
// It is the core's MainWindowView, registered by the window as the window is made. Its
// definitions go by subject: its making and bindings (tmainform.cpp), what the assembler asks of
// the window (tmainform_view.cpp), the services to the running machine (tmainform_machine.cpp),
// run control (tmainform_run.cpp), the run commands that assemble first (tmainform_commands.cpp),
// the windows a run reaches (tmainform_run_windows.cpp), the time machine
// (tmainform_time_machine.cpp), the settings (tmainform_settings.cpp), the user's side of the
// memory grid (tmainform_memory_grid.cpp), the editor's hint and upper-casing
// (tmainform_editor.cpp) and what the window shows of a run (tmainform_run_indicators.cpp).
#pragma once

#include "assembler/intake/prepared_source.h"
#include "dialogs/main_window_side.h"
#include "foundation/limits.h"
#include "foundation/run_state.h"
#include "machine/main_window_view.h"
#include "settings/num_text.h"
#include "settings/settings_keys.h"
#include "timemachine/time_machine_side.h"

#include <QString>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QObject;
class QPlainTextEdit;
class QSlider;
class QSplitter;
class QTimer;
class QToolButton;
class QWidget;
class PanelStatusBar;
class StringGrid;
struct GridRect;
class StringGridView;
class TBasicData;
class comet2;

// The states of the run commands' controls, by their letters.
enum class RunControls : char16_t {
    // Editing: assemble and start a run.
    Idle = u'i',
    // After a forced stop: as Idle.
    Stopped = u'x',
    AutoStep = u'j',
    Stepping = u't',
    Resumed = u'a',
    FastRun = u'F',
    RiskyRun = u'R',
    // Leaves every control as it is.
    Unchanged = u'n',
};

// The one controller behind the main window: the running machine, the
// references to the window's controls, the run-state words and the settings it
// keeps; it shows the core's listing of the last assembly, which it reads. The
// assembler reaches it through the MainWindowView it implements, the machine
// still through MainForm; grids are reached through their StringGrid stores,
// so no widget header is needed to use it. The small windows and the time
// machine's reach it through the interfaces of their rooms, which it
// implements (tmainform_sides.cpp).
class TMainForm : public MainWindowView, public DialogController, public TimeMachineController {
public:
    // Binds the control references to the window's controls by their names.
    explicit TMainForm(QWidget* form);
    ~TMainForm() override;
    TMainForm(const TMainForm&) = delete;
    TMainForm& operator=(const TMainForm&) = delete;

    // The machine of the current command; none between commands without a run.
    comet2* mm = nullptr;
    // The window the controls were bound to; controls the controller keeps no
    // reference to are found in it by name.
    QWidget* BoundForm = nullptr;

    // Control references (not owned).
    QPlainTextEdit* Memo = nullptr;
    QTimer* uTimer = nullptr;
    QTimer* uIN_Timer = nullptr;
    QObject* ApplicationEvents1 = nullptr;
    QSplitter* MemoMrySplitter = nullptr;
    QSplitter* MryStackSplitter = nullptr;
    QSplitter* MsgSplitter = nullptr;
    StringGrid* RegStrGrid = nullptr;
    StringGrid* MryStrGrid = nullptr;
    StringGrid* StackStrGrid = nullptr;
    StringGrid* MsgErrorStrGrid = nullptr;
    StringGrid* MsgStrGrid = nullptr;
    StringGrid* RegAStrGrid = nullptr;
    StringGridView* RegStrGridView = nullptr;
    StringGridView* MryStrGridView = nullptr;
    StringGridView* StackStrGridView = nullptr;
    StringGridView* MsgErrorStrGridView = nullptr;
    StringGridView* MsgStrGridView = nullptr;
    StringGridView* RegAStrGridView = nullptr;
    QSlider* SpeedTrackBar = nullptr;
    QCheckBox* RegCheckBox = nullptr;
    QCheckBox* MryCheckBox = nullptr;
    QCheckBox* StackCheckBox = nullptr;
    QCheckBox* ScodeCheckBox = nullptr;
    QAction* DspEffAdrCntFormMenuItem = nullptr;
    QWidget* EditPanel = nullptr;
    QWidget* MsgErrorPanel = nullptr;
    QWidget* RegMryMainPanel = nullptr;
    QWidget* MsgWarnPanel = nullptr;
    QWidget* MryStackPanel = nullptr;
    QWidget* NonMsgWarnPanel = nullptr;
    QObject* ActionList1 = nullptr;
    QGroupBox* TraceGroupBox = nullptr;
    PanelStatusBar* StatusBar1 = nullptr;
    PanelStatusBar* StatusBar2 = nullptr;
    QAction* FileNew1Action = nullptr;
    QAction* FileSaveAction = nullptr;
    QAction* RunAutoStepAction = nullptr;
    QAction* RunAutoStepAgainAction = nullptr;
    QAction* KExitAction = nullptr;
    QAction* RunFastAction = nullptr;
    QAction* AssembleAction = nullptr;
    QAction* RunOneStepAction = nullptr;
    QAction* GotoLineAction = nullptr;
    QAction* MoveToMryAdrAction = nullptr;
    QAction* MoveToMryValAction = nullptr;
    QAction* ALineUpperCaseAction = nullptr;
    QAction* AllLineUpperCaseAction = nullptr;
    QAction* DspEffAdrCntAction = nullptr;
    QAction* RunAutoStepMenuItem = nullptr;
    QAction* RunOneStepMenuItem = nullptr;
    QAction* RunAutoStepAgainMenuItem = nullptr;
    QAction* RunFastMenuItem = nullptr;
    QAction* KExitMenuItem = nullptr;
    QAction* AssembleMainMenuItem = nullptr;
    std::vector<QAction*> DropDownMenuItems; // DropDownMenuItem0 to DropDownMenuItem14
    QAction* StyleMenuItem = nullptr;
    QAction* RunRiskyFastMenuItem = nullptr;
    QAction* ClockCtrlBoxMenuItem = nullptr;
    QAction* ReWriteMryValMenuItem = nullptr;
    QAction* AssembleMenuItem = nullptr;
    QAction* RegMryIniSetMenuItem = nullptr;
    QAction* BinaryCodeOffsetMenuItem = nullptr;
    QAction* ReWriteRegValMenuItem = nullptr;
    QAction* MenuItemENU = nullptr;
    QAction* MenuItemJPN = nullptr;
    QAction* UndoMenuItem = nullptr;
    QAction* ReplaceMenuItem = nullptr;
    QAction* MoveToMryAdrMenuItem = nullptr;
    QAction* MoveToMryValMenuItem = nullptr;
    QLabel* jKazuLabel = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QToolButton* RunFastToolButton = nullptr;
    QToolButton* FileNewToolButton = nullptr;
    QToolButton* FileSaveToolButton = nullptr;
    QToolButton* AssembleToolButton = nullptr;
    QToolButton* RunAutoStepToolButton = nullptr;
    QToolButton* RunOneStepToolButton = nullptr;
    QToolButton* RunAutoStepAgainToolButton = nullptr;
    QToolButton* KExitToolButton = nullptr;
    QToolButton* UndoToolButton = nullptr;
    QToolButton* DeleteToolButton = nullptr;
    QToolButton* FindToolButton = nullptr;
    QToolButton* ReplaceToolButton = nullptr;
    QToolButton* RollBackToolButton = nullptr;
    QToolButton* EffAdrCntToolButton = nullptr;
    QToolButton* HaultToolButton = nullptr;
    QToolButton* MoveToMryAdrToolButton = nullptr;
    QToolButton* MoveToMryValToolButton = nullptr;

    // Title texts.
    QString FullTitle;
    QString FullTitlePrefix;
    QString Casl2Title;
    QString Comet2Title;

    QString LastFileName;
    QString TitleFileName;
    int MaxDefinedMemory = 0;
    int MinStackPointer = 65535;
    int EditPanelWidth = 440;
    int StyleFlag = 3;
    int MemoColorFlag = 2;
    QString IN_EditText;
    int MaxRBKazu = 100;
    uint8_t RBonFlag = 1;
    int BreakPointRow = -1;
    int64_t clockCount = 0;
    int AsmErrorKazu = 0;
    int AsmWarningKazu = 0;
    int AsmNoteKazu = 0;
    int AsmMemoKazu = 0;

    // The message panel tall enough for rows rows of the message grid.
    void SetMsgWarnPanelRows(int rows) override;

    int MryDspStyle = 0;
    int RunTime = 0;
    int MaxItemNr = 9;
    int MaxItemNrBound = 9;

    int BinCodeOffsetPoint = 0;
    int StackAreaOffsetPoint = 65535;
    int BinCodeOffsetIndex = 0;
    int StackAreaOffsetIndex = 0;

    int RegSetRadioGroup = 0;
    int MrySetRadioGroup = 0;
    int DSmSetRadioGroup = 0;

    uint8_t MoziKazuOrientedFindFlag = 0;
    uint8_t MoziKazuOrientedFindFlagNot = 1;
    int SelectedSelMode = 1;

    // The display language: 0 Japanese, 1 English.
    int Language = 0;

    // Editor colours as the settings file holds them: an RGB value as
    // 0x00BBGGRR, or a negative system colour (-16777211 the window colour).
    int MemoColor = -16777211;
    int MemoFontColor = 0;

    // --- machine displays (fields the machine and its grids add) ---

    // A typed initial value; the fills read only its value.
    using NumText = ::NumText;
    NumText MryValNumText;
    NumText DSmValNumText;
    NumText RegValNumText;

    // The lowest SP of the machine's run, which the fast run's layout and the print show.
    void ShowMinStackPointer(int sp) override { MinStackPointer = sp; }
    void RaiseStackPanel() override;
    int GetMinStackPointer() const { return MinStackPointer; }

    // The step timer, switched off while a box is open.
    void DisableUTimer() override;
    void EnableUTimer() override;
    bool MryTraceOn() const override;
    bool StackTraceOn() const override;
    bool ScodeTraceOn() const override;

    QString RunTimeText(int ms) override;
    void DspTitleComet2(const QString& head, const QString& tail) override;
    void DspTitleCasl2Comet2(const QString& head, const QString& tail) override;
    void DspRunTitle(const QString& head) override;
    // The assembler's title: its lead, the file name taken from tail, and head.
    void DspTitleCasl2(const QString& head, const QString& tail) override;
    // -1 for 0 ms, when no rate can be told.
    int DspClockCount(int ms) override;

    // The 16 bits of a word in the memory display style.
    QString WordToBinText(int value) override;
    int GetBinDspStyle() override;
    // Styles 1 and 2 need the wider bit column in the memory, register and stack grids.
    void WidenBinColumnForStyle();
    void ScrollMryStrGrid(int row) override;
    void ScrollStackStrGrid(int sp) override;
    void SelectStackRow(int sp) override;
    void ParkGridSelection(StringGrid* grid) override;
    // True when the grid's selection takes in none of its rows: parked, or outside the grid.
    bool SelectsNoRow(const StringGrid& grid) const;
    // Where ParkGridSelection puts the selection: the last column's cell of the last row (the
    // stack grid's first row), out of sight.
    GridRect parkedSelection(const StringGrid& grid) const;
    // Takes the highlights away when a program ends: 'c' parks the memory and
    // stack grids, 'e' and 'r' the memory grid; each clears the small register
    // grid's and the editor's selection.
    void TurnNoRedAtRet(RunEnding ending, const QString& tag) override;
    // The editor's selection length becomes 0.
    void ClearMemoSelection();
    void SelectRegRow(int n) override;
    void ClearRegSelection() override;
    void SelectSrcLine(int line) override;
    void SelectMemoLine(int line) override;
    // Whether a source line is on the editor's screen, a row being as high as an "H" of the
    // editor's font.
    bool SrcLineOnScreen(int line) const override;

    // --- run control ---

    // The step timer's interval for a speed-bar position.
    static int AutoStepIntervalOf(int position);
    void SetAutoStepInterval(QSlider* bar, QTimer* timer);
    // One tick of the automatic-step run; the run's end when it is over.
    void TimerTimerExe(QObject* sender);
    // The step command: pauses, executes one instruction or moves an IN text on.
    void StepJExecute(QObject* sender);
    void RunAgain();
    void KExitExe();
    void uTimerTimer(QObject* sender);
    void uIN_TimerTimer();
    // The window's commands reach the run control through these; each but the
    // forwards button does nothing while the window is minimized.
    bool FormMinimized() const;
    void RunOneStepExe(QObject* sender) override;
    int ForwardsExe(QObject* sender) override;
    void RunAutoStepAgainExe();
    void KExitActionExe();
    // Lets pending window events run, then answers the Esc flag.
    void PollEscKey() override;
    // Esc sets the flag while a run has the fast-run command disabled.
    void EscKeyExe(QObject* sender, int key);
    void EnableHaultToolButton(bool enabled) override;
    void EnableFormControls(std::initializer_list<const char*> names, bool enabled);
    // Editable with its modified flag cleared, or read-only.
    void SetMemoEditable(bool editable);
    void DeleteMachine();

    // The commands that assemble first: the automatic-step run and the fast runs. Each
    // assembles the source the window's Assemble command handed on.
    void RunAutoStep(const PreparedSource& source);
    void RunAutoStepExe(const PreparedSource& source);
    void StartRunFast(const PreparedSource& source);
    void RunFast(const PreparedSource& source);
    void RunFastWithRisk(const PreparedSource& source);

    // --- run-state indicators ---
    int DspEndOfRunTitle(int ms) override;
    // -1 when the run took no measurable time.
    int DspClockFrequency() override;
    // The note over the memory grid during a fast run: mode 1 fast, else at risk.
    QWidget* CreateFastRunHintWindow();
    void DspFastRunHint(int mode, QWidget* hintWindow);
    void ReleaseFastRunHintWindow(QWidget* hintWindow);

    // --- memory grid: break point, selections, hints ---
    void SetBreakPoint(int row);
    void ClearBreakPoint(int row);
    // 0, -1 refused, -2 no source line, -5 outside the cells.
    int MryStrGridMouseUpExe(QObject* sender, int col, int row);
    void MryStrGridWheel(bool down, bool alt, bool shift);
    void SelectMryRow(int row);
    void ClearGridSelection(StringGrid* grid);
    // 0, -1 refused, -2 caret line beyond the text.
    int SelectMryRowsOfMemoLine(QObject* sender);
    // Whether the editor holds the text the last assembly read, whatever its modified flag
    // says: a click on a line shows the line's words only then.
    bool EditorHoldsAssembledText() const;
    // Whether the editor's lines still stand where the last assembly read them: no line was
    // inserted or removed since, or the text is that text again. A word then picks its line,
    // and a line is selected by the stretch it had, also after an edit of its own text.
    bool AssembledLinesStand() const;
    // No source line has memory words any more, and no word a source line, until the next
    // assembly maps them again.
    void ForgetLinesOfMemory();
    void DspMryGridHint(QChar code);
    void SetMryGridHint(int col);
    void MryStrGridMouseMoveExe(int col);

    // --- end of machine displays ---

    // --- the windows and services a run reaches (tmainform_run_windows.cpp) ---

    // The effective-address window.
    void DspEffAdr(int address) override;
    void DspEffAdrCnt(int word) override;
    void ClearEffAdrDsp() override;
    // The end box, the recent-file list and the run state belong to the main window;
    // a controller bound to another widget has none of them.
    void ShowAutoCloseMsg(const QString& text, const QString& caption, int ms) override;
    void KeepCurrentFileAsRecent() override;
    // The controller's part of New: the run question, the panels and grids of the last
    // assembly, the last-file name and the title, as for a file never saved.
    void FileNewCmd();
    bool ShowOutWindow(const QString& text) override;
    QString AskInText(const QString& defaultText) override;
    // The count in the clock label, in red.
    void DspINMoved(int moved) override;
    // The labels of the last assembly's label list.
    std::vector<MemoryGridLabel> MemoryGridLabels() override;

    // Shows the time machine's box topmost beside the window, below the
    // effective-address window when that is on screen, and disables the step commands.
    void ShowTMCtrlBox(QObject* sender);
    // A run started, stepped or resumed counts its presses from zero again.
    void ResetTMCtrlBoxSteps();
    // Takes the box away as a run ends or stops, so nothing is wound without a machine; the
    // run is not paused by it.
    void HideTMCtrlBox() override;
    void ReplayOutWindow(const QString& text) override;
    void ReplayInWindow(const QString& text) override;
    void FocusMainWindow() override;
    // Steps once and opens the time-machine box when it has power; says how to power it otherwise.
    void TimeMachinePowerCheck(QObject* sender);

    // Accessors.
    void IncClockCount() override { ++clockCount; }
    // A count of instructions done, never below 0.
    void DecClockCount() override
    {
        if (clockCount > 0)
            --clockCount;
    }
    void SetClockCount(int64_t n) override { clockCount = n; }
    int64_t GetClockCount() const { return clockCount; }
    void SetSelectedSelMode(int mode) { SelectedSelMode = mode; }
    int GetSelectedSelMode() const { return SelectedSelMode; }
    void SetMoziKazuOrientedFindFlag(int flag);
    uint8_t GetMoziKazuOrientedFindFlag() const { return MoziKazuOrientedFindFlag; }
    void SetRBonFlag(int flag) override { RBonFlag = flag ? 1 : 0; }
    uint8_t GetRBonFlag() const override { return RBonFlag; }
    void SetIN_EditText(const QString& text) override { IN_EditText = text; }
    QString GetIN_EditText() const override { return IN_EditText; }
    void SetMaxRBKazu(int n) override { MaxRBKazu = n; }
    int GetMaxRBKazu() const override { return MaxRBKazu; }
    // The file name the title shows.
    QString GetCurFileName() const { return TitleFileName; }
    // The lines the editor holds; 0 without an editor.
    int GetMemoLineCount() const override;
    void SetRegSetRadioGroup(int kind) override { RegSetRadioGroup = validKind(kind); }
    void SetMrySetRadioGroup(int kind) override { MrySetRadioGroup = validKind(kind); }
    void SetDSmSetRadioGroup(int kind) override { DSmSetRadioGroup = validKind(kind); }
    int GetRegSetRadioGroup();
    int GetMrySetRadioGroup();
    int GetDSmSetRadioGroup();
    void SetMaxDefinedMemory(int n) override { MaxDefinedMemory = n; }
    int GetMaxDefinedMemory() const { return MaxDefinedMemory; }
    void SetRunTime(int ms) override;
    void StartIN_Timer() override;
    void StopIN_Timer() override;
    void SetMryDspStyle(int style) override;
    int GetMryDspStyle() const { return MryDspStyle; }
    void SetStyleFlag(int flag) override { StyleFlag = flag; }
    void SetStyleFlagByMenu(int flag) override { StyleFlag = flag; }
    static void ClearGridCells(StringGrid& grid);
    int GetBreakPointRow() const override { return BreakPointRow; }

    int getLanguage() override;
    void setLanguage(int lang) override;

    // The hint of the editor by the view: '0' none, '1' the double-click text, '2' the
    // next-executed text; any other code leaves it.
    void SetMemoHint(QChar code);
    // The upper-casing commands; both do nothing while a run is going on.
    void ALineUpperCaseExe();
    void AllLineUpperCaseExe();

    // Operations whose values nothing reads.
    void SetGoingBackFlag(int) {}
    void KeepPrevMaxMemory(int) {}
    void SetMaxMemoryCopy(int) {}
    void SetLineSelStart(int) {}
    void SetLineSelLength(int) {}
    void SetLineIndent(int) {}
    int GetCheckerFlag() const { return 1; }

    // Run-command controls by the state of the run commands; a state outside the table is
    // reported, naming the caller.
    void MenuButtonItemEnabler01(RunControls controls, const QString& caller);
    // A grid click acts only while the window is not busy and a run or
    // assemble control is enabled.
    bool MayClickGrids(QObject* sender = nullptr) const;
    void EnableMoveToMryControls(bool enabled);

    // Start values of the state, as at creation.
    void InitState();

    void BindFormControls(QWidget* form);

    // Code offset 0, 5 or 10 and initial SP 65535, 65530 or 65520 by a choice
    // 0 to 2; any other choice is 0.
    void SetBinCodeOffsetIndex(int index) override;
    void SetStackAreaOffsetIndex(int index) override;
    int GetBinCodeOffsetIndex() const override { return BinCodeOffsetIndex; }
    int GetStackAreaOffsetIndex() const override { return StackAreaOffsetIndex; }
    int GetBinCodeOffsetPoint() const override { return BinCodeOffsetPoint; }
    int GetStackAreaOffsetPoint() const override { return StackAreaOffsetPoint; }

    // The controller's settings, read at creation and written at destruction.
    void ReadIniFile();
    void WriteIniFile() const;

    // --- the rest of the core's view of the window ---
    int GetLangFlag() override;
    void SetMryShokika(comet2* machine) override;
    int SetDS_Shokika(int* buffer, int bufferSize, int& writeIndex, int count) override;
    comet2* CurrentMachine() override { return mm; }
    void RenewMachine() override;
    void SetAsmFindingKazu(int errors, int warnings, int notes, int memos) override;
    // The window's grids; a controller bound to no window answers empty ones.
    StringGrid& GetMsgStrGrid() override { return MsgStrGrid ? *MsgStrGrid : noGrids_.msg; }
    StringGrid& GetMsgErrorStrGrid() override
    {
        return MsgErrorStrGrid ? *MsgErrorStrGrid : noGrids_.msgError;
    }
    StringGrid& GetStackStrGrid() override { return StackStrGrid ? *StackStrGrid : noGrids_.stack; }
    StringGrid& GetMryStrGrid() override { return MryStrGrid ? *MryStrGrid : noGrids_.mry; }
    StringGrid& GetRegAStrGrid() override { return RegAStrGrid ? *RegAStrGrid : noGrids_.regA; }
    StringGrid& GetRegStrGrid() override { return RegStrGrid ? *RegStrGrid : noGrids_.reg; }
    bool HasMemo() const override { return Memo != nullptr; }
    void SetRegShokika(comet2* machine) override;
    void SetAutoStepInterval() override { SetAutoStepInterval(SpeedTrackBar, uTimer); }
    bool OpenFastRunHint(int mode) override;
    void CloseFastRunHint() override;

    // --- what the small windows ask (dialogs/main_window_side.h) ---
    bool RunIsPaused() const override;
    bool AutoStepEnabled() const override;
    void EchoLongHint(const QString& hint) override;
    StringGrid* MemoryGrid() const override { return MryStrGrid; }
    QPlainTextEdit* Editor() const override { return Memo; }
    void ShowCaretPosition() override;
    std::array<NumText, 3> TypedInitialValues() const override;
    void SetTypedInitialValues(const std::array<NumText, 3>& values) override;

    // --- what the time machine's windows ask (timemachine/time_machine_side.h) ---
    bool StopEnabled() const override;
    void EnableRollBackCommands() override;
    void EnableStepCommands(bool oneStep, bool resume) override;
    void EnterPauseState() override;
    void EndRunAsStopped() override;

private:
    // The fast run's and the risky run's command, from the run state's start to its end.
    void runFastCommand(bool risky, const PreparedSource& source);
    // The hint window of the fast run under way; null between runs.
    QWidget* fastRunHint_ = nullptr;
    // The four trace check boxes with their settings keys, in the file's order.
    std::array<std::pair<settings::BoolKey, QCheckBox*>, 4> traceBoxes() const;
    static int validKind(int kind) { return kind >= 0 && kind <= 4 ? kind : 0; }
    // What a controller bound to no window answers for the grids it lacks.
    EmptyGrids noGrids_;
};

extern TMainForm* MainForm;
