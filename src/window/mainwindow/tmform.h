// The main window: editor, grids, control panel, tool bar, menus, actions and timers.
// A menu item and a tool button that the enabling table switches apart are separate objects, each
// following its action. The keys of the run commands (F4 to F7, F9, Ctrl+F5) stay with their
// actions while the table has a menu item off (bindRunKeys): the command then acts or refuses by
// the run state. Every other key acts only while the action or item that carries it is enabled.
#pragma once

#include <QChar>
#include <QColor>
#include <QMainWindow>
#include <QString>
#include <functional>

#include "assembler/intake/prepared_source.h"
#include "dialogs/main_window_side.h"
#include "file_commands/recent_file_list.h"
#include "file_commands/source_files.h"
#include "machine/main_window_view.h"
#include "platform_ui/after_queued_input.h"
#include "platform_ui/string_grid_view.h"
#include "settings/settings_keys.h"
#include "start/start_sample.h"

#include <QPoint>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QActionGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QMouseEvent;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QRect;
class QSlider;
class QTimer;
class QToolBar;
class QToolButton;
class QWheelEvent;
class DockSplitter;
class PanelStatusBar;
class StartLooks;
class StringGrid;

// What the view operations ask of the controller, each at its step. A service left unset is
// skipped; without Beep the system beep sounds.
struct MainViewServices {
    std::function<void(bool enabled)> EnableMoveToMryControls;
    std::function<void(QChar code)> SetMemoHint;
    std::function<void(QChar code)> DspMryGridHint;
    std::function<void(StringGrid* grid)> ParkGridSelection;
    std::function<void(const QString& head, const QString& tail)> DspTitleCasl2;
    std::function<void()> Beep;
};

// How the state label blinks: its text, whether the blink runs, the two colours it
// alternates and the interval in milliseconds.
struct StateLabelBlink {
    QString text;
    bool enabled = false;
    QColor colourA;
    QColor colourB;
    int interval = 1000;
};

// The main window: the editor, the machine and message grids, the control panel, the tool
// bar, the menus, the actions, the timers and the pop-up menus, each reached by its own
// name, which is also its objectName.
//
// Menu items and tool buttons are separate objects. A menu item or tool button that stands
// for an action of ActionList1 triggers that action and follows the action's changes where
// it still agrees with it (platform/action_link.h); the enabling of the run commands sets
// menu items and tool buttons one by one. Shortcuts sit on the menu items, so a disabled or
// hidden item's shortcut does nothing; the actions keep theirs as a record, and only an
// action without a menu item of its own and without a clash (EditDelete1, Del) answers its
// shortcut itself. A submenu's QMenu and its menu action carry the same name.
//
// The panels are docked as in the design: the message panel under everything but the
// control panel, the editor panel left of the error and machine panels, the stack panel
// under the memory grid. Their sizes go through the methods below, which the views use.
//
// The small windows reach it as their owner through the interface of their room, which it
// implements (tmform_dialog_side.cpp).
class TMForm : public QMainWindow, public DialogWindow {
    Q_OBJECT
public:
    explicit TMForm(QWidget* parent = nullptr);
    ~TMForm() override;

    // ---- Main menu ----
    QMenuBar* MainMenu1 = nullptr;

    QMenu* FileMenuItem = nullptr;
    QAction* FileNewMenuItem = nullptr;
    QAction* FileNewTemplateMenuItem = nullptr;
    QAction* FileOpenMenuItem = nullptr;
    QAction* FileSaveMenuItem = nullptr;
    QAction* FileSaveAsMenuItem = nullptr;
    QAction* ScodePrintMenuItem = nullptr;
    QAction* MryPrintMenuItem = nullptr;
    QAction* MrySelectPrintMEenuItem = nullptr;
    QAction* ImportTxtMenuItem = nullptr;
    QAction* FileExitMenuItem = nullptr;

    QMenu* EditMenuItem = nullptr;
    QAction* UndoMenuItem = nullptr;
    QAction* CutMenuItem = nullptr;
    QAction* CopyMenuItem = nullptr;
    QAction* PasteMenuItem = nullptr;
    QAction* SelectAllMenuItem = nullptr;
    QAction* CommentMenuItem = nullptr;
    QAction* ALineUpperCaseMenuItem = nullptr;
    QAction* AllLinesUpperCaseMenuItem = nullptr;
    QAction* ZenToHanSpaceMenuItem = nullptr;

    QMenu* FindMainMenuItem = nullptr;
    QAction* SearchFindFirstMenuItem = nullptr;
    QAction* FindMenuItem = nullptr;
    QAction* FindNextMenuItem = nullptr;
    QAction* ReplaceMenuItem = nullptr;
    QAction* FindOptionMenuItem = nullptr;
    QAction* FindAFileInFilesMenuItem = nullptr;
    QAction* GoToLineMenuItem = nullptr;
    QAction* MoveToMryAdrMenuItem = nullptr;
    QAction* MoveToMryValMenuItem = nullptr;

    QMenu* ViewMenuItem = nullptr;
    QAction* FontMenuItem = nullptr;
    QAction* StyleMenuItem = nullptr;
    QMenu* MemoRichMenuItem = nullptr;
    QAction* MemoMenuItem = nullptr;
    QAction* RichEditMenuItem = nullptr; // data() is its tag, 1
    QMenu* TimeAnalystMenuItem = nullptr;
    // One exclusive radio group; data() is the tag 0, 1 or 2.
    QAction* StdClockMenuItem = nullptr;
    QAction* StdChronoMenuItem = nullptr;
    QAction* QueryPerformanceCountMenuItem = nullptr;
    QAction* MenuItemN10 = nullptr; // separator
    QAction* MenuItemENU = nullptr;
    QAction* MenuItemJPN = nullptr;

    QMenu* AssembleMainMenuItem = nullptr;
    QAction* AssembleMenuItem = nullptr;
    QAction* RegMryIniSetMenuItem = nullptr;
    QAction* BinaryCodeOffsetMenuItem = nullptr;
    QAction* SettingsAssemblerMenuItem = nullptr;

    QMenu* RunMainMenuItem = nullptr;
    QAction* RunAutoStepMenuItem = nullptr;
    QAction* RunOneStepMenuItem = nullptr;
    QAction* RunAutoStepAgainMenuItem = nullptr;
    QAction* KExitMenuItem = nullptr;
    QAction* RunFastMenuItem = nullptr;
    QAction* RunRiskyFastMenuItem = nullptr;

    QMenu* ToolMenuItem = nullptr;
    QAction* ReWriteMryValMenuItem = nullptr;
    QAction* ReWriteRegValMenuItem = nullptr;
    QAction* DspEffAdrCntFormMenuItem = nullptr;
    QAction* ClockCtrlBoxMenuItem = nullptr;
    QAction* ClockCtrlBoxSetteiMenuItem = nullptr;

    QMenu* HelpMenuItem = nullptr;
    QAction* MenuItemHelpGenereal = nullptr;
    QAction* MenuItemHelpJPN = nullptr;
    QAction* MenuItemHelpENU = nullptr;
    QAction* OnlineHelpMenuItem = nullptr;
    QAction* N21 = nullptr; // separator
    QAction* MenuItemHtmlHelp = nullptr;
    QAction* AboutBoxGlobalAreaMenuItem = nullptr;
    QAction* AboutBox1MenuItem = nullptr;
    QAction* HelpAboutMenuItem = nullptr;

    // ---- Actions (children of ActionList1; property "category" holds the category) ----
    QObject* ActionList1 = nullptr;
    QAction* FileOpen1 = nullptr;
    QAction* FileSaveAs1 = nullptr;
    QAction* EditCut1 = nullptr;
    QAction* EditCopy1 = nullptr;
    QAction* EditPaste1 = nullptr;
    QAction* EditSelectAll1 = nullptr;
    QAction* EditUndo1 = nullptr;
    QAction* EditDelete1 = nullptr;
    QAction* FileNew1Action = nullptr;
    QAction* FileSaveAction = nullptr;
    // The search actions keep their dialog's first find text in property "findText".
    QAction* SearchFind1 = nullptr;
    QAction* SearchFindNext1 = nullptr;
    QAction* SearchReplace1 = nullptr;
    QAction* SearchFindFirst1 = nullptr;
    QAction* FileSrcPrintSetup1 = nullptr;
    QAction* FileMryPrintSetup2 = nullptr;
    QAction* MryPrintDlg1 = nullptr;
    QAction* AssembleAction = nullptr;
    QAction* SettingOfAssemblerAction = nullptr;
    QAction* HelpContents1 = nullptr;
    QAction* HelpTopicSearch1 = nullptr;
    QAction* HelpOnHelp1 = nullptr;
    QAction* HelpContextAction1 = nullptr;
    QAction* DspEffAdrCntAction = nullptr;
    QAction* RunFastAction = nullptr;
    QAction* RunAutoStepAction = nullptr;
    QAction* RunAutoStepAgainAction = nullptr;
    QAction* RunOneStepAction = nullptr;
    QAction* KExitAction = nullptr;
    QAction* GotoLineAction = nullptr;
    QAction* MoveToMryAdrAction = nullptr;
    QAction* MoveToMryValAction = nullptr;
    QAction* AllLineUpperCaseAction = nullptr;
    QAction* ALineUpperCaseAction = nullptr;
    QAction* DialogFontEdit1 = nullptr;
    QAction* SearchFindAFileInFilesAction = nullptr;
    QAction* TimeAnalysisAction = nullptr;
    QAction* ZenToHanSpaceAction = nullptr;
    QAction* Action1 = nullptr;
    QAction* Action2 = nullptr;
    QAction* Action3 = nullptr;

    // ---- Tool bar ----
    QToolBar* ToolBar1 = nullptr;
    QToolButton* FileNewToolButton = nullptr;
    QToolButton* FileNewTemplateToolButton = nullptr;
    QToolButton* FileOpenToolButton = nullptr; // drops PopupMenu2 down
    QToolButton* FileSaveToolButton = nullptr;
    QToolButton* DeleteToolButton = nullptr;
    QToolButton* CutToolButton = nullptr;
    QToolButton* CopyToolButton = nullptr;
    QToolButton* PasteToolButton = nullptr;
    QToolButton* UndoToolButton = nullptr;
    QToolButton* FindToolButton = nullptr;
    QToolButton* ReplaceToolButton = nullptr;
    QToolButton* ToAllLineUpperCaseToolButton = nullptr;
    QToolButton* ZenToHanSpaceToolButton = nullptr;
    QToolButton* FileInFilesToolButton = nullptr;
    QToolButton* AssembleToolButton = nullptr;
    QToolButton* RunAutoStepToolButton = nullptr;
    QToolButton* RunOneStepToolButton = nullptr;
    QToolButton* RunAutoStepAgainToolButton = nullptr;
    QToolButton* KExitToolButton = nullptr;
    QToolButton* RunFastToolButton = nullptr;
    QToolButton* HaultToolButton = nullptr;
    QToolButton* EffAdrCntToolButton = nullptr;
    QToolButton* RollBackToolButton = nullptr;
    QToolButton* HelpToolButton = nullptr;
    QLabel* StateLabel = nullptr;
    QToolButton* GoToLineToolButton = nullptr;
    QToolButton* MoveToMryAdrToolButton = nullptr;
    QToolButton* MoveToMryValToolButton = nullptr;

    // ---- Status bars: StatusBar1 at the bottom (4 panels), StatusBar2 above it (1 panel) ----
    PanelStatusBar* StatusBar1 = nullptr;
    PanelStatusBar* StatusBar2 = nullptr;

    // ---- Control panel (right) ----
    QFrame* CtrlPanel = nullptr;
    QPushButton* EffAdrCntBitBtn = nullptr;
    QPushButton* RollBackBitBtn = nullptr;
    QLabel* jKazuLabel = nullptr;
    QGroupBox* SpeedTrackBarGroupBox = nullptr;
    QSlider* SpeedTrackBar = nullptr;
    QGroupBox* TraceGroupBox = nullptr;
    QCheckBox* ScodeCheckBox = nullptr;
    QCheckBox* MryCheckBox = nullptr;
    QCheckBox* RegCheckBox = nullptr;
    QCheckBox* StackCheckBox = nullptr;
    QPushButton* StackAreaOpenButton = nullptr;
    QPushButton* MsgStrGridOpenButton = nullptr;
    QPlainTextEdit* RichEdit1 = nullptr;
    StringGridView* RegStrGrid = nullptr;

    // ---- Everything else (NonCtrlPanel) ----
    QFrame* NonCtrlPanel = nullptr;
    DockSplitter* MsgSplitter = nullptr; // NonMsgWarnPanel above, MsgWarnPanel docked below
    QFrame* MsgWarnPanel = nullptr;
    StringGridView* MsgStrGrid = nullptr;
    QFrame* NonMsgWarnPanel = nullptr;
    DockSplitter* MemoMrySplitter = nullptr; // EditPanel docked left, NonEditPanel right
    QFrame* EditPanel = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QPlainTextEdit* RichEdit = nullptr;
    QFrame* NonEditPanel = nullptr;
    QFrame* MsgErrorPanel = nullptr;
    StringGridView* MsgErrorStrGrid = nullptr;
    QFrame* RegMryMainPanel = nullptr;
    QFrame* RegPanel = nullptr;
    StringGridView* RegAStrGrid = nullptr;
    QFrame* MryMainPanel = nullptr;
    DockSplitter* MryStackSplitter = nullptr; // MryPanel above, MryStackPanel docked below
    QFrame* MryPanel = nullptr;
    StringGridView* MryStrGrid = nullptr;
    QFrame* MryStackPanel = nullptr;
    StringGridView* StackStrGrid = nullptr;

    // ---- Pop-up menus ----
    QMenu* PopupMenu2 = nullptr; // the recent files; data() of each item is its tag
    QAction* DropDownMenuItem0 = nullptr;
    QAction* DropDownMenuItem1 = nullptr;
    QAction* DropDownMenuItem2 = nullptr;
    QAction* DropDownMenuItem3 = nullptr;
    QAction* DropDownMenuItem4 = nullptr;
    QAction* DropDownMenuItem5 = nullptr;
    QAction* DropDownMenuItem6 = nullptr;
    QAction* DropDownMenuItem7 = nullptr;
    QAction* DropDownMenuItem8 = nullptr;
    QAction* DropDownMenuItem9 = nullptr;
    QAction* DropDownMenuItem10 = nullptr;
    QAction* DropDownMenuItem11 = nullptr;
    QAction* DropDownMenuItem12 = nullptr;
    QAction* DropDownMenuItem13 = nullptr;
    QAction* DropDownMenuItem14 = nullptr;
    QMenu* PopupMenuOnMsgErrorStrGrid = nullptr;
    QAction* MenuItem_0 = nullptr;
    QMenu* PopupMenuOnMsgStrGrid = nullptr;
    QAction* Copytheselectedmessagesonclick1 = nullptr;

    // ---- Non-visual ----
    QObject* ApplicationEvents1 = nullptr;
    QTimer* uTimer = nullptr;     // 500 ms, stopped; timeout -> uTimerTimer
    QTimer* uIN_Timer = nullptr;  // 500 ms, stopped; timeout -> uIN_TimerTimer
    QTimer* StateTimer = nullptr; // stopped; timeout -> StateTimerTimer

    // Recent-file item 0 to 14; nullptr outside.
    QAction* dropDownMenuItem(int index) const;

    // ---- Panel sizes (pixels) ----
    // Sizes set before the window is first shown are kept and applied once it is; after
    // that the getters give the sizes as shown. Negative sizes count as 0.
    int editPanelWidth() const;
    void setEditPanelWidth(int width);
    int msgWarnPanelHeight() const;
    void setMsgWarnPanelHeight(int height);
    int mryStackPanelHeight() const;
    void setMryStackPanelHeight(int height);
    int regPanelHeight() const;
    void setRegPanelHeight(int height);
    // Width 0 hides the panel; a width above 0 shows it with that width. Hidden panels
    // read 0.
    int msgErrorPanelWidth() const;
    void setMsgErrorPanelWidth(int width);
    int regMryMainPanelWidth() const;
    void setRegMryMainPanelWidth(int width);
    // Right of the editor panel either the error panel or the machine panel fills the row;
    // the other is hidden (width 0).
    enum class BesideEditor { Errors, Machine };
    void showBesideEditor(BesideEditor which);
    // The editor in use fills the editor panel; the other is hidden (width 0).
    void arrangeEditors(bool memoInUse);

    // ---- Views ----
    // Editor beside the error grid; the editor panel only ever shrinks to the saved width.
    void ShowEditorLayout(int savedEditPanelWidth, const MainViewServices& services = {});
    // Editor beside the machine grids after an assembly, with the diagnostics totals of it.
    void ShowMachineLayout(int errorTotal, int warningTotal, int noteTotal, int memoTotal,
                           const MainViewServices& services = {});
    void ShowAutoStepLayout(const MainViewServices& services = {});
    // minStackPointer: the lowest SP of the run.
    void ShowFastRunLayout(int minStackPointer, const MainViewServices& services = {});
    // Puts a dialog at a/b of the window's height (a fifth when a or b is not above 0),
    // centred over NonCtrlPanel.
    void PlaceDialog(QWidget* dialog, int a, int b) override;
    // --- what the small windows ask of their owner (dialogs/main_window_side.h) ---
    QWidget* DialogOwner() override { return this; }
    // The editor beside the error grid after an assembly with errors, else beside the machine
    // grids, with the controller's totals; the editor's hint follows.
    void ShowLayoutOfLastAssembly() override;

public slots:
    // ---- Handlers of this window's own views ----
    void OnStackAreaOpenButtonClick();
    void OnMsgStrGridOpenButtonClick();
    // The clock of the time meter by the radio item that sent it; clock 0 from anything else.
    void TimeAnalysisActionExecute(QObject* sender);

    // ---- Handlers whose work lives elsewhere (empty until then) ----
    // Menu items and tool buttons.
    void FileNewTemplateMenuItemClick();
    void OnFileOpenMenuItemClick();
    void OnScodePrintMenuItemClick();
    void OnMryPrintMenuItemClick();
    void OnMrySelectPrintMEenuItemClick();
    void ImportTxtMenuItemClick();
    void FileExitMenuItemClick();
    void OnCommentMenuItemClick();
    void OnGoToLineMenuItemClick();
    void OnStyleMenuItemClick();
    void OnMemoMenuItemClick();
    void OnRichEditMenuItemClick();
    void OnMenuItemENUClick();
    void OnMenuItemJPNClick();
    void RegMryIniSetMenuItemClick();
    void BinaryCodeOffsetMenuItemClick();
    void RunRiskyFastMenuItemClick();
    void OnReWriteMryValMenuItemClick();
    void OnReWriteRegValMenuItemClick();
    void OnClockCtrlBoxMenuItemClick();
    void OnClockCtrlBoxSetteiMenuItemClick();
    void OnMenuItemHelpJPNClick();
    void MenuItemHelpENUClick();
    void OnlineHelpMenuItemClick();
    void MenuItemHtmlHelpClick();
    void OnAboutBoxGlobalAreaMenuItemClick();
    void AboutBox1MenuItemClick();
    void HelpAboutMenuItemClick();
    void OnFileNewTemplateToolButtonClick();
    void OnFileOpenToolButtonClick();
    void OnHaultToolButtonClick();
    void OnRollBackToolButtonClick();
    void OnHelpToolButtonClick();
    void GoToLineToolButtonClick();
    void MoveToMryAdrToolButtonClick();
    void MoveToMryValToolButtonClick();
    // The item is the sender; its data() is the tag.
    void DropDownMenuItemClick(QObject* sender);
    void MenuItem_0Click();
    void OnCopytheselectedmessagesonclick1Click();

    // Actions. KExitActionExecute is also KExitMenuItem's handler. The dialog actions
    // (FileOpen1, FileSaveAs1, FileSrcPrintSetup1, FileMryPrintSetup2, MryPrintDlg1,
    // DialogFontEdit1, the search actions, HelpContents1) are not connected: their owners
    // connect triggered to a run of BeforeExecute, the dialog and Accept or Cancel.
    void FileOpen1BeforeExecute();
    void OnFileOpen1Accept();
    void FileSaveAs1BeforeExecute();
    void FileSaveAs1Accept();
    void FileNew1ActionExecute();
    void FileSaveActionExecute();
    void OnSearchReplace1Accept();
    void OnSearchReplace1ReplaceDialogClose();
    void FileSrcPrintSetup1BeforeExecute();
    void FileSrcPrintSetup1Accept();
    void OnMryPrintDlg1Accept();
    void OnMryPrintDlg1Cancel();
    void OnMryPrintDlg1Hint();
    void AssembleActionExecute() override;
    void SettingOfAssemblerActionExecute();
    void HelpTopicSearch1Execute();
    void HelpOnHelp1Execute();
    void HelpContextAction1Execute();
    void DspEffAdrCntActionExecute();
    void RunFastActionExecute();
    void RunAutoStepActionExecute();
    void RunAutoStepAgainActionExecute();
    void RunOneStepActionExecute();
    void KExitActionExecute();
    void GotoLineActionExecute();
    void MoveToMryAdrActionExecute();
    void MoveToMryValActionExecute();
    void AllLineUpperCaseActionExecute();
    void ALineUpperCaseActionExecute();
    void OnDialogFontEdit1BeforeExecute();
    void OnDialogFontEdit1Accept();
    void ONDialogFontEdit1Cancel();
    void SearchFindAFileInFilesActionExecute();
    void ZenToHanSpaceActionExecute();

    // Control events. A key or wheel handler takes the event from the control by accepting
    // it (platform/widget_events.h).
    void OnMemoChange();
    void OnMemoClick();
    void OnMemoDblClick();
    void OnMemoEnter();
    void OnMemoKeyDown(QKeyEvent* event);
    void OnMemoKeyUp(QKeyEvent* event);
    void OnMemoMouseActivate();
    void OnMemoMouseDown(QMouseEvent* event);
    void OnMemoMouseEnter();
    void OnRichEditChange();
    void OnRichEditClick();
    void OnRichEditDblClick();
    void OnRichEditEnter();
    void OnRichEditKeyDown(QKeyEvent* event);
    void OnRichEditKeyUp(QKeyEvent* event);
    void OnRichEditMouseActivate();
    void OnRichEditMouseDown(QMouseEvent* event);
    void OnRichEditMouseEnter();

    void OnMryStrGridClick();
    void OnMryStrGridDblClick();
    void On_MryStrGridDrawCell(QPainter* painter, int col, int row, const QRect& rect,
                               GridDrawState state);
    void OnMryStrGridEnter();
    // The grids are not edited in place, so the edit-text events are never raised.
    void OnMryStrGridGetEditText(int col, int row, QString& value);
    void OnMryStrGridKeyDown(QKeyEvent* event);
    void OnMryStrGridKeyUp(QKeyEvent* event);
    void OnMryStrGridMouseDown(QMouseEvent* event);
    void OnMryStrGridMouseEnter();
    void OnMryStrGridMouseMove(QMouseEvent* event);
    void OnMryStrGridMouseUp(QMouseEvent* event);
    void OnMryStrGridMouseWheelDown(QWheelEvent* event);
    void OnMryStrGridMouseWheelUp(QWheelEvent* event);

    void OnRegAStrGridDrawCell(QPainter* painter, int col, int row, const QRect& rect,
                               GridDrawState state);
    void OnRegAStrGridGetEditText(int col, int row, QString& value);
    void RegAStrGridKeyDown(QKeyEvent* event);
    void RegAStrGridKeyUp(QKeyEvent* event);
    void OnRegAStrGridMouseMove(QMouseEvent* event);

    void OnEventStackStrGridDrawCell(QPainter* painter, int col, int row, const QRect& rect,
                                     GridDrawState state);
    void OnStackStrGridKeyUp(QKeyEvent* event);
    void OnStackStrGridTopLeftChanged();

    void OnMsgStrGridMouseDown(QMouseEvent* event);
    void OnMsgWarnStrGridMouseUp(QMouseEvent* event);
    void MsgStrGridMouseWheelDown(QWheelEvent* event);
    void MsgStrGridMouseWheelUp(QWheelEvent* event);

    void OnMsgErrorStrGridKeyUp(QKeyEvent* event);
    void OnMsgErrorStrGridMouseDown(QMouseEvent* event);
    void OnMsgErrorStrGridMouseEnter();
    void OnMsgErrorStrGridMouseUp(QMouseEvent* event);
    void OnMsgErrorStrGridMouseWheelDown(QWheelEvent* event);
    void OnMsgErrorStrGridMouseWheelUp(QWheelEvent* event);

    void OnSpeedTrackBarChange();
    void OnSpeedTrackBarKeyUp(QKeyEvent* event);
    void OnRunKazuLabelMouseEnter();
    void uTimerTimer();
    void uIN_TimerTimer();
    void StateTimerTimer();
    void EffAdrCntBitBtnClick();
    void RollBackBitBtnClick();
    // Not connected: the hint display connects them.
    void ApplicationEvents1Hint();
    void OnApplicationEvents1ShowHint();

private:
    // Builds every control; the constructor calls it first.
    void BuildLayout();
    void buildActions();
    void buildMenus();
    void buildPopupMenus();
    void buildToolBar();
    void buildPanels();
    void buildCtrlPanel();
    void buildGrids();
    void buildNonVisual();
    void bindControlEvents();
    void bindRunKeys();
    bool runKeyMayAct(const QAction* action) const;

    QActionGroup* timeAnalystGroup_ = nullptr;

public:
    // --- captions ---
    // The main window's captions in one language; controls a set does not name keep theirs.
    void SetCaptionsENU();
    void SetCaptionsJPN();

    // --- source preparation ---
public:
    // The editor's lines and the name of its file, prepared for the assembler
    // (PrepareSrcForAssemble). The window keeps no copy: a command hands it on.
    PreparedSource PrepareEditorSource() const;

    // --- message grids and the jump to a source line ---
public:
    // Layouts of both message grids at start-up: type 0 in use, 10 nothing (error grid) or
    // the layout without a new column count (message grid); others a message, then type 0.
    void SetLayoutOfMsgErrorStrGridAllType(int type);
    void SetLayoutOfMsgStrGridAllType(int type);
    // Selects the source line that a diagnostic cell names: 0, or -1 when it names none.
    int JumpToMsgLine(StringGrid* grid, int col, int row);
    // The same over rows 1 to 9 of column 1, stopping at the first row that selects a line.
    int JumpToFirstMsgLine(StringGrid* grid);
    // Both message grids scrolled to their first row and column, where a new list starts.
    void ShowFirstMsgRows();
    static constexpr int kMsgGridColWords = 7;
    // The message grid's column numbers of its layout.
    int iMsgGridCol[kMsgGridColWords] = {};

    // --- the Assemble command ---
public:
    // One assembly of source through a driver, with the run-state codes around it. Returns 0.
    int RunAssemble(const PreparedSource& source);
    // The assembly of the editor's text at the first paint: 0, or -1 while a run is on.
    int AssembleFromMemo();
    // The view operations' services, answered by the controller.
    MainViewServices controllerViewServices() const;
    // The file whose text the last assembly without errors read: the memory shown came from
    // it. Empty before the first such assembly.
    const QString& GetMemorySourcePath() const { return memorySourcePath_; }

private:
    // The editor view after errors, else the machine view with the state label.
    void showAssemblyResult(bool withErrors);
    // The Assemble command: the source it assembled, none when it refused.
    std::optional<PreparedSource> assembleCommand();
    QString memorySourcePath_;

    // --- controller-side state and handlers (lifecycle, settings, files) ---
public:
    // Language flag of the window (0 Japanese, 1 English) and of the console setting. The
    // boxes about the settings file speak the language set last.
    int GetLangFlag() const override { return langFlag_; }
    void SetLangFlag(int flag);
    int GetConsoleLang() const { return consoleLang_; }
    void SetConsoleLang(int flag) { consoleLang_ = flag; }
    // Caret position (column, line) kept over an assembly or a run.
    void SetSavedCaretPos(const QPoint& pos) { savedCaretPos_ = pos; }
    QPoint GetSavedCaretPos() const { return savedCaretPos_; }
    int GetMemoLineCount() const;

    // Memo or RichEdit as the editor shown; the program reads only Memo.
    void SelectEditor(bool memo);
    int GetMemoInUse() const { return memoInUse_ ? 1 : 0; }

    // The current source file and the file commands.
    SourceFiles& files() { return *files_; }
    // The start's looks at the last file and the folders (start_looks.h), which tell the
    // folder rule; made with the file commands, whose side they read.
    StartLooks& startLooks() { return *startLooks_; }
    RecentFileMenu& recentMenu() { return recentMenu_; }
    // The sample the start opens when the settings name no file, and the tick that tries again
    // to take a late one while the window is busy.
    StartSample& startSample() { return *startSample_; }
    QTimer* startSampleTimer() const { return startSampleTimer_.get(); }
    // A late sample waits to be judged after the input queued before its answer or tick.
    bool lateSampleJudgementPending() const { return lateSample_ && lateSample_->pending(); }
    RecentFileOpen& recentOpen() { return recentOpen_; }
    void SetFilenameAtPresent(const QString& path);
    QString GetFilenameAtPresent() const;
    void SetAutoAssembleAfterOpen(bool flag);
    bool GetAutoAssembleAfterOpen() const;
    // The title with the current file's name and two state texts.
    void SetMainCaption(const QString& head, const QString& tail);

    // Settings read at creation and written at close and destruction.
    static QString GetDefaultLangName();
    void LoadSystemIni();
    void LoadMFormIni();
    void SaveMFormIni();
    void SaveSystemIni();

    // The steps of the window's life.
    void OnFormCreate();
    void OnFormShow();
    void OnFormPaint();
    // False when the window must stay open.
    bool OnFormCloseQuery();
    void OnFormClose();
    void OnFormDestroy();
    // Paused timers before a question, and their states put back after it.
    void SaveTimerStates();
    // The three time-machine launchers share this body.
    void LaunchTimeMachine(QObject* sender);
    void RestoreTimerStates();
    // 0 to go on closing, -1 when the user keeps the running program.
    int QueryCloseWhileRunning();

    // --- run commands ---
    // The end box made for this window goes when the window does.
    void ForgetOwnMsgForm();
    int SetStateLabelBlink(const StateLabelBlink& blink);
    // The blink stopped and the label emptied.
    void StopStateLabel();
    void EnableFileOpeningControls(bool enabled);
    // The paused state after the time-machine box has closed.
    void EnterPauseState();
    // The caret back where it was before the assembly or the run.
    void RestoreSavedCaret();
    // With the key preview on, Esc reaches the run control from every control of this window.
    void SetKeyPreview(bool on);
    bool GetKeyPreview() const { return keyPreview_; }
    bool eventFilter(QObject* watched, QEvent* event) override;

    int iAsmErrorKazu = 0;
    // Paints of the window so far; the start-up load runs at the first.
    static int firstPaintCount;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::vector<std::pair<settings::BoolKey, QAction*>> optionalMenuItems() const;
    // Whether a box that no command of the user asked for may come up now: not in the middle
    // of a run, a load or another window's question.
    static bool boxMayComeUp();
    void buildFileHandling();

    int langFlag_ = 0;
    int consoleLang_ = 0;
    QPoint savedCaretPos_;
    bool memoInUse_ = true;
    bool timerStates_[3] = {false, false, false};
    QColor blinkColourA_;
    QColor blinkColourB_;
    bool keyPreview_ = false;
    // Whether a key event's receiver is this window or one of its controls.
    bool isOfThisWindow(const QObject* object) const;
    // A close asked for during a fast run, carried out when the run has stopped.
    void closeIfAskedDuringTheRun();
    // Runs the Assemble command: the source a run assembles again, none, in the editing
    // state, after errors.
    std::optional<PreparedSource> assembledForRun();
    bool timersSaved_ = false;
    std::unique_ptr<SourceFiles> files_;
    // Declared after the commands: the looks go first, while what their answers reach is
    // still there.
    std::unique_ptr<StartLooks> startLooks_;
    void buildStartSample();
    // A sample answered after the start, or the window may be free for it now: it is judged
    // once the input the user gave meanwhile has reached the editor.
    void takeLateSample();
    // That judgement: taken while the user has not gone on without it.
    void judgeLateSample();
    std::unique_ptr<StartSample> startSample_;
    std::unique_ptr<QTimer> startSampleTimer_;
    std::unique_ptr<AfterQueuedInput> lateSample_;
    RecentFileMenu recentMenu_;
    RecentFileOpen recentOpen_;

    // --- end of controller-side state and handlers ---

    // --- editor commands, hints and help, assembler settings, About boxes ---
public:
    // Toggles the comment mark of every editor line from first to last.
    void ToggleCommentLines(int first, int last);
    // The hints of the window's controls in one language.
    void SetHintsENU();
    void SetHintsJPN();
    void ShowSettingAssemblerDialog();
    void ShowAboutBox1();
    void ShowAboutBox();
    void ShowAboutBoxGA();

private:
    void bindEditorCommands();
    void bindHintDisplay();
};

extern TMForm* MForm;
