// Connecting the main window's controls and actions to their handlers.
#include "mainwindow/tmform.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <utility>

#include "controller/tmainform.h"
#include "foundation/run_state.h"
#include "platform/string_grid.h"
#include "platform_ui/guarded_application.h"
#include "platform_ui/plain_text_edit.h"
#include "platform_ui/widget_events.h"

using namespace Qt::StringLiterals;

namespace {

// The standard edit actions work on the edit control that has the keyboard focus.
template <class PlainFn, class LineFn> void onFocusedEdit(PlainFn plain, LineFn line)
{
    // Only the focused widget is consulted. If focus is on anything other than a plain-text editor
    // or a line field, the action does nothing. That includes a grid, a button, or no widget at
    // all, where focusWidget returns null and both casts fail.
    QWidget* focus = QApplication::focusWidget();
    // qobject_cast yields null on a mismatch, so each branch runs only when the focus widget is of
    // that class or derives from it.
    if (auto* edit = qobject_cast<QPlainTextEdit*>(focus))
        plain(edit);
    else if (auto* lineEdit = qobject_cast<QLineEdit*>(focus))
        line(lineEdit);
}

// The actions that change text leave a read-only control alone. Qt's calls behind them (undo,
// a cursor's removal, and every one of a line field's) change it all the same, and while a run
// holds the editor read-only, its own keys for them reach these actions.
template <class PlainFn, class LineFn> void onFocusedEditable(PlainFn plain, LineFn line)
{
    // Each handler is wrapped in a read-only check and the pair is passed on. The lambdas capture
    // plain and line by reference, which holds because onFocusedEdit calls them before this
    // function returns.
    onFocusedEdit(
        [&plain](QPlainTextEdit* e) {
            // Read-only is tested when the action fires, not when it is bound, so a run that makes
            // the editor read-only later still blocks these actions.
            if (!e->isReadOnly())
                plain(e);
        },
        [&line](QLineEdit* e) {
            // The same guard for a line field, whose cut, paste, undo and del would otherwise edit
            // it.
            if (!e->isReadOnly())
                line(e);
        });
}

// A command's exception is shown here, before it can unwind through the toolkit's code.
void runCommand(TMForm* form, void (TMForm::*handler)())
{
    // The handler runs inside the lambda so its exceptions stay within DeliverShowingExceptions.
    // Every command bound below is a member pointer taking no arguments, so all of them share this
    // one path.
    DeliverShowingExceptions([form, handler] {
        (form->*handler)();
        // The value handed back is fixed at true whatever the handler did, since the handlers
        // return void.
        return true;
    });
}

} // namespace

// One shortcut is made for each menu item and action pair in the table. Each shortcut copies its
// item's keys and is enabled exactly when the item is disabled, so at any moment one of the two
// owns the key.
void TMForm::bindRunKeys()
{
    // The key of a run command belongs to its action, which the enabling table never turns
    // off: while the table has the menu item off, the key still reaches the action, whose
    // command then acts or refuses on its own. While the item is on, it answers the key alone,
    // since a key with two enabled owners would reach neither.
    const std::pair<QAction*, QAction*> keys[] = {
        {AssembleMenuItem, AssembleAction},     {RunAutoStepMenuItem, RunAutoStepAction},
        {RunOneStepMenuItem, RunOneStepAction}, {RunAutoStepAgainMenuItem, RunAutoStepAgainAction},
        {KExitMenuItem, KExitAction},           {RunFastMenuItem, RunFastAction},
    };
    for (const auto& [item, action] : keys) {
        // Parented to the form, so Qt deletes it with the window.
        auto* key = new QShortcut(this);
        // An item whose object name is X gives a shortcut named XKey.
        key->setObjectName(item->objectName() + u"Key"_s);
        // follow copies the item's current key sequences and inverts its enabled flag: an enabled
        // item gives a disabled shortcut, and a disabled item gives an enabled one.
        auto follow = [key, item] {
            key->setKeys(item->shortcuts());
            key->setEnabled(!item->isEnabled());
        };
        // Called once now so the shortcut starts in step with the item before any change signal
        // arrives.
        follow();
        // QAction::changed fires when the item's shortcuts or enabled state change, so the key
        // re-syncs whenever the enabling table toggles the item. The key is the context object, so
        // the connection ends with it.
        connect(item, &QAction::changed, key, follow);
        // Each shortcut captures its own pair's action by value, so it triggers that action, not
        // the menu item.
        connect(key, &QShortcut::activated, this, [this, a = action] {
            // The shortcut only fires while the menu item is off. runKeyMayAct then decides, per
            // action, whether the key may trigger it anyway.
            if (runKeyMayAct(a))
                a->trigger();
        });
    }
}

// Decides whether a run key that arrived while its menu item was off may trigger its action. The
// checks run in order and the first that matches decides.
bool TMForm::runKeyMayAct(const QAction* action) const
{
    // Read once per call, so every check below sees the same run state.
    const RunState& state = currentRunState();
    // A fast run holds the window until it returns; Esc and the halt button stop it.
    if (state.iRunState() == CommandGuard::FastRun)
        return false;
    // The step and resume commands would hold the others; with no automatic-step run to
    // act on, their keys leave the editing state alone.
    if (action == RunOneStepAction || action == RunAutoStepAgainAction)
        return state.commandsHeld();
    // Once a run has ended its machine is gone: the stop key has nothing to end then and
    // leaves the window as the run's end left it.
    if (action == KExitAction)
        return MainForm && MainForm->mm;
    // Outside a fast run, the assemble, auto-step and fast-run keys reach here and always trigger,
    // leaving any refusal to their own commands.
    return true;
}

// Wires the form's menu actions, buttons, timers, grids and editors to their TMForm handlers, then
// calls bindEditorCommands and bindHintDisplay. Each connect here except the timers' adds a new
// connection, so a second call would run those handlers twice per signal.
void TMForm::bindControlEvents()
{
    // Standard edit actions.
    connect(EditCut1, &QAction::triggered, this, [] {
        // For the plain editor, cut goes through cutText rather than the editor's own cut. Both
        // branches skip read-only controls.
        onFocusedEditable([](QPlainTextEdit* e) { cutText(e); }, [](QLineEdit* e) { e->cut(); });
    });
    connect(EditCopy1, &QAction::triggered, this, [] {
        // Copy and select-all use onFocusedEdit without the read-only guard because they leave the
        // text unchanged. They still work on an editor a run has made read-only.
        onFocusedEdit([](QPlainTextEdit* e) { e->copy(); }, [](QLineEdit* e) { e->copy(); });
    });
    connect(EditPaste1, &QAction::triggered, this, [] {
        // Paste is guarded like cut, since it inserts text.
        onFocusedEditable([](QPlainTextEdit* e) { e->paste(); }, [](QLineEdit* e) { e->paste(); });
    });
    connect(EditSelectAll1, &QAction::triggered, this, [] {
        onFocusedEdit([](QPlainTextEdit* e) { e->selectAll(); },
                      [](QLineEdit* e) { e->selectAll(); });
    });
    connect(EditUndo1, &QAction::triggered, this, [] {
        // Undo is guarded because Qt's undo changes even a read-only control.
        onFocusedEditable([](QPlainTextEdit* e) { e->undo(); }, [](QLineEdit* e) { e->undo(); });
    });
    connect(EditDelete1, &QAction::triggered, this, [] {
        // Removing the selection through the cursor does nothing when nothing is selected, so
        // Delete never removes a lone character here.
        onFocusedEditable([](QPlainTextEdit* e) { e->textCursor().removeSelectedText(); },
                          [](QLineEdit* e) {
                              // QLineEdit::del deletes the character right of the cursor when
                              // nothing is selected. The check limits Delete to the selection,
                              // matching the plain editor's branch.
                              if (e->hasSelectedText())
                                  e->del();
                          });
    });

    // Actions with handlers of their own.
    const std::pair<QAction*, void (TMForm::*)()> executes[] = {
        {FileNew1Action, &TMForm::FileNew1ActionExecute},
        {FileSaveAction, &TMForm::FileSaveActionExecute},
        {AssembleAction, &TMForm::AssembleActionExecute},
        {SettingOfAssemblerAction, &TMForm::SettingOfAssemblerActionExecute},
        {HelpTopicSearch1, &TMForm::HelpTopicSearch1Execute},
        {HelpOnHelp1, &TMForm::HelpOnHelp1Execute},
        {HelpContextAction1, &TMForm::HelpContextAction1Execute},
        {DspEffAdrCntAction, &TMForm::DspEffAdrCntActionExecute},
        {RunFastAction, &TMForm::RunFastActionExecute},
        {RunAutoStepAction, &TMForm::RunAutoStepActionExecute},
        {RunAutoStepAgainAction, &TMForm::RunAutoStepAgainActionExecute},
        {RunOneStepAction, &TMForm::RunOneStepActionExecute},
        {KExitAction, &TMForm::KExitActionExecute},
        {GotoLineAction, &TMForm::GotoLineActionExecute},
        {MoveToMryAdrAction, &TMForm::MoveToMryAdrActionExecute},
        {MoveToMryValAction, &TMForm::MoveToMryValActionExecute},
        {AllLineUpperCaseAction, &TMForm::AllLineUpperCaseActionExecute},
        {ALineUpperCaseAction, &TMForm::ALineUpperCaseActionExecute},
        {SearchFindAFileInFilesAction, &TMForm::SearchFindAFileInFilesActionExecute},
        {ZenToHanSpaceAction, &TMForm::ZenToHanSpaceActionExecute},
        // Menu items with handlers of their own.
        {FileNewTemplateMenuItem, &TMForm::FileNewTemplateMenuItemClick},
        {FileOpenMenuItem, &TMForm::OnFileOpenMenuItemClick},
        {ScodePrintMenuItem, &TMForm::OnScodePrintMenuItemClick},
        {MryPrintMenuItem, &TMForm::OnMryPrintMenuItemClick},
        {MrySelectPrintMEenuItem, &TMForm::OnMrySelectPrintMEenuItemClick},
        {ImportTxtMenuItem, &TMForm::ImportTxtMenuItemClick},
        {FileExitMenuItem, &TMForm::FileExitMenuItemClick},
        {CommentMenuItem, &TMForm::OnCommentMenuItemClick},
        {GoToLineMenuItem, &TMForm::OnGoToLineMenuItemClick},
        {StyleMenuItem, &TMForm::OnStyleMenuItemClick},
        {MemoMenuItem, &TMForm::OnMemoMenuItemClick},
        {RichEditMenuItem, &TMForm::OnRichEditMenuItemClick},
        {MenuItemENU, &TMForm::OnMenuItemENUClick},
        {MenuItemJPN, &TMForm::OnMenuItemJPNClick},
        {RegMryIniSetMenuItem, &TMForm::RegMryIniSetMenuItemClick},
        {BinaryCodeOffsetMenuItem, &TMForm::BinaryCodeOffsetMenuItemClick},
        {KExitMenuItem, &TMForm::KExitActionExecute},
        {RunRiskyFastMenuItem, &TMForm::RunRiskyFastMenuItemClick},
        {ReWriteMryValMenuItem, &TMForm::OnReWriteMryValMenuItemClick},
        {ReWriteRegValMenuItem, &TMForm::OnReWriteRegValMenuItemClick},
        {ClockCtrlBoxMenuItem, &TMForm::OnClockCtrlBoxMenuItemClick},
        {ClockCtrlBoxSetteiMenuItem, &TMForm::OnClockCtrlBoxSetteiMenuItemClick},
        {MenuItemHelpJPN, &TMForm::OnMenuItemHelpJPNClick},
        {MenuItemHelpENU, &TMForm::MenuItemHelpENUClick},
        {OnlineHelpMenuItem, &TMForm::OnlineHelpMenuItemClick},
        {MenuItemHtmlHelp, &TMForm::MenuItemHtmlHelpClick},
        {AboutBoxGlobalAreaMenuItem, &TMForm::OnAboutBoxGlobalAreaMenuItemClick},
        {AboutBox1MenuItem, &TMForm::AboutBox1MenuItemClick},
        {HelpAboutMenuItem, &TMForm::HelpAboutMenuItemClick},
        {MenuItem_0, &TMForm::MenuItem_0Click},
        {Copytheselectedmessagesonclick1, &TMForm::OnCopytheselectedmessagesonclick1Click},
    };
    // Each triggered signal runs its handler through runCommand, so an exception from any of them
    // is shown instead of unwinding into Qt. KExitMenuItem is listed with KExitActionExecute, so
    // the menu item and the action run the same handler.
    for (const auto& [action, handler] : executes)
        connect(action, &QAction::triggered, this, [this, h = handler] { runCommand(this, h); });

    // These connections skip runCommand and pass the triggering action itself, so
    // TimeAnalysisActionExecute can tell this action from the three radio items.
    connect(TimeAnalysisAction, &QAction::triggered, this,
            [this] { TimeAnalysisActionExecute(TimeAnalysisAction); });
    // Each radio item is captured and passed in, so one handler serves all three, told apart by
    // the action it receives.
    for (QAction* radio : {StdClockMenuItem, StdChronoMenuItem, QueryPerformanceCountMenuItem})
        connect(radio, &QAction::triggered, this,
                [this, radio] { TimeAnalysisActionExecute(radio); });

    // Buttons that stand for no action.
    const std::pair<QAbstractButton*, void (TMForm::*)()> clicks[] = {
        {FileNewTemplateToolButton, &TMForm::OnFileNewTemplateToolButtonClick},
        {FileOpenToolButton, &TMForm::OnFileOpenToolButtonClick},
        {HaultToolButton, &TMForm::OnHaultToolButtonClick},
        {RollBackToolButton, &TMForm::OnRollBackToolButtonClick},
        {HelpToolButton, &TMForm::OnHelpToolButtonClick},
        {GoToLineToolButton, &TMForm::GoToLineToolButtonClick},
        {MoveToMryAdrToolButton, &TMForm::MoveToMryAdrToolButtonClick},
        {MoveToMryValToolButton, &TMForm::MoveToMryValToolButtonClick},
        {EffAdrCntBitBtn, &TMForm::EffAdrCntBitBtnClick},
        {RollBackBitBtn, &TMForm::RollBackBitBtnClick},
        {StackAreaOpenButton, &TMForm::OnStackAreaOpenButtonClick},
        {MsgStrGridOpenButton, &TMForm::OnMsgStrGridOpenButtonClick},
    };
    // Buttons connect on clicked rather than triggered and go through runCommand the same way.
    for (const auto& [b, handler] : clicks)
        connect(b, &QAbstractButton::clicked, this, [this, h = handler] { runCommand(this, h); });

    // UniqueConnection makes a repeated connect of the same timer, signal and slot a no-op, so
    // each timer's handler runs once per timeout even if this runs again.
    connect(uTimer, &QTimer::timeout, this, &TMForm::uTimerTimer, Qt::UniqueConnection);
    connect(uIN_Timer, &QTimer::timeout, this, &TMForm::uIN_TimerTimer, Qt::UniqueConnection);
    connect(StateTimer, &QTimer::timeout, this, &TMForm::StateTimerTimer, Qt::UniqueConnection);

    // Pop-up menus of the message grids.
    const std::pair<StringGridView*, QMenu*> popups[] = {
        {MsgErrorStrGrid, PopupMenuOnMsgErrorStrGrid},
        {MsgStrGrid, PopupMenuOnMsgStrGrid},
    };
    for (const auto& [view, popup] : popups) {
        // CustomContextMenu makes the view emit customContextMenuRequested instead of showing a
        // default menu. The connection below answers that signal with the grid's own pop-up.
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        // The point is mapped through the view's viewport to global coordinates, where popup opens
        // the menu. The menu is the context object, so the connection ends with it.
        connect(
            view, &QWidget::customContextMenuRequested, popup,
            [view, popup](const QPoint& pos) { popup->popup(view->viewport()->mapToGlobal(pos)); });
    }

    // The two editors report the same nine events.
    auto editorEvents = [this](QPlainTextEdit* editor, void (TMForm::*change)(),
                               void (TMForm::*click)(), void (TMForm::*dblClick)(),
                               void (TMForm::*enter)(), void (TMForm::*keyDown)(QKeyEvent*),
                               void (TMForm::*keyUp)(QKeyEvent*), void (TMForm::*activate)(),
                               void (TMForm::*mouseDown)(QMouseEvent*),
                               void (TMForm::*mouseEnter)()) {
        // The change handler uses a normal signal connection, while the other eight events go
        // through the editor's WidgetEvents callbacks.
        connect(editor, &QPlainTextEdit::textChanged, this, change);
        // The callbacks below are assigned, not added, so binding again replaces them rather than
        // stacking them.
        WidgetEvents* ev = WidgetEvents::of(editor);
        // Each callback calls the member pointer passed in for this editor, so one lambda body
        // serves both Memo and RichEdit.
        ev->onClick = [this, click] { (this->*click)(); };
        ev->onDblClick = [this, dblClick] { (this->*dblClick)(); };
        ev->onEnter = [this, enter] { (this->*enter)(); };
        // Key and mouse callbacks pass the event pointer on unchanged to the form's handler.
        ev->onKeyDown = [this, keyDown](QKeyEvent* e) { (this->*keyDown)(e); };
        ev->onKeyUp = [this, keyUp](QKeyEvent* e) { (this->*keyUp)(e); };
        ev->onMouseActivate = [this, activate] { (this->*activate)(); };
        ev->onMouseDown = [this, mouseDown](QMouseEvent* e) { (this->*mouseDown)(e); };
        ev->onMouseEnter = [this, mouseEnter] { (this->*mouseEnter)(); };
    };
    // Both editors get the nine slots in the same order. A handler passed in the wrong position
    // binds to the wrong event with no compile error when the signatures match, as swapping click
    // and dblClick would.
    editorEvents(Memo, &TMForm::OnMemoChange, &TMForm::OnMemoClick, &TMForm::OnMemoDblClick,
                 &TMForm::OnMemoEnter, &TMForm::OnMemoKeyDown, &TMForm::OnMemoKeyUp,
                 &TMForm::OnMemoMouseActivate, &TMForm::OnMemoMouseDown, &TMForm::OnMemoMouseEnter);
    editorEvents(RichEdit, &TMForm::OnRichEditChange, &TMForm::OnRichEditClick,
                 &TMForm::OnRichEditDblClick, &TMForm::OnRichEditEnter, &TMForm::OnRichEditKeyDown,
                 &TMForm::OnRichEditKeyUp, &TMForm::OnRichEditMouseActivate,
                 &TMForm::OnRichEditMouseDown, &TMForm::OnRichEditMouseEnter);

    // MryStrGrid takes eleven callbacks, the most of any grid here, including mouse move and
    // separate wheel-up and wheel-down handlers.
    WidgetEvents* mry = WidgetEvents::of(MryStrGrid);
    mry->onClick = [this] { OnMryStrGridClick(); };
    mry->onDblClick = [this] { OnMryStrGridDblClick(); };
    mry->onEnter = [this] { OnMryStrGridEnter(); };
    mry->onKeyDown = [this](QKeyEvent* e) { OnMryStrGridKeyDown(e); };
    mry->onKeyUp = [this](QKeyEvent* e) { OnMryStrGridKeyUp(e); };
    mry->onMouseDown = [this](QMouseEvent* e) { OnMryStrGridMouseDown(e); };
    mry->onMouseEnter = [this] { OnMryStrGridMouseEnter(); };
    mry->onMouseMove = [this](QMouseEvent* e) { OnMryStrGridMouseMove(e); };
    mry->onMouseUp = [this](QMouseEvent* e) { OnMryStrGridMouseUp(e); };
    mry->onWheelDown = [this](QWheelEvent* e) { OnMryStrGridMouseWheelDown(e); };
    mry->onWheelUp = [this](QWheelEvent* e) { OnMryStrGridMouseWheelUp(e); };
    // The hook passes painter, column, row, cell rectangle and draw state straight to
    // On_MryStrGridDrawCell for every cell drawn.
    MryStrGrid->setDrawCellHook(
        [this](QPainter* p, int col, int row, const QRect& rect, GridDrawState state) {
            On_MryStrGridDrawCell(p, col, row, rect, state);
        });

    // RegAStrGrid reports only key down, key up and mouse move, plus its draw hook.
    WidgetEvents* reg = WidgetEvents::of(RegAStrGrid);
    reg->onKeyDown = [this](QKeyEvent* e) { RegAStrGridKeyDown(e); };
    reg->onKeyUp = [this](QKeyEvent* e) { RegAStrGridKeyUp(e); };
    reg->onMouseMove = [this](QMouseEvent* e) { OnRegAStrGridMouseMove(e); };
    RegAStrGrid->setDrawCellHook(
        [this](QPainter* p, int col, int row, const QRect& rect, GridDrawState state) {
            OnRegAStrGridDrawCell(p, col, row, rect, state);
        });

    // StackStrGrid gets a single key-up callback and its draw hook.
    WidgetEvents::of(StackStrGrid)->onKeyUp = [this](QKeyEvent* e) { OnStackStrGridKeyUp(e); };
    StackStrGrid->setDrawCellHook(
        [this](QPainter* p, int col, int row, const QRect& rect, GridDrawState state) {
            OnEventStackStrGridDrawCell(p, col, row, rect, state);
        });
    // topRowChanged comes from the grid inside the view rather than the view itself, so a change
    // of the stack grid's top row reaches OnStackStrGridTopLeftChanged.
    connect(StackStrGrid->grid(), &StringGrid::topRowChanged, this,
            &TMForm::OnStackStrGridTopLeftChanged);

    // MsgStrGrid handles mouse press, mouse release and both wheel directions. Its context menu
    // comes from the pop-up wiring above, separate from these callbacks.
    WidgetEvents* msg = WidgetEvents::of(MsgStrGrid);
    msg->onMouseDown = [this](QMouseEvent* e) { OnMsgStrGridMouseDown(e); };
    msg->onMouseUp = [this](QMouseEvent* e) { OnMsgWarnStrGridMouseUp(e); };
    msg->onWheelDown = [this](QWheelEvent* e) { MsgStrGridMouseWheelDown(e); };
    msg->onWheelUp = [this](QWheelEvent* e) { MsgStrGridMouseWheelUp(e); };

    // MsgErrorStrGrid gets six callbacks: key up, mouse down, mouse enter, mouse up and both wheel
    // directions.
    WidgetEvents* err = WidgetEvents::of(MsgErrorStrGrid);
    err->onKeyUp = [this](QKeyEvent* e) { OnMsgErrorStrGridKeyUp(e); };
    err->onMouseDown = [this](QMouseEvent* e) { OnMsgErrorStrGridMouseDown(e); };
    err->onMouseEnter = [this] { OnMsgErrorStrGridMouseEnter(); };
    err->onMouseUp = [this](QMouseEvent* e) { OnMsgErrorStrGridMouseUp(e); };
    err->onWheelDown = [this](QWheelEvent* e) { OnMsgErrorStrGridMouseWheelDown(e); };
    err->onWheelUp = [this](QWheelEvent* e) { OnMsgErrorStrGridMouseWheelUp(e); };

    // valueChanged fires on every value change, whether from dragging, the keyboard or code
    // calling setValue. OnSpeedTrackBarChange therefore also runs when the program moves the
    // slider.
    connect(SpeedTrackBar, &QSlider::valueChanged, this, &TMForm::OnSpeedTrackBarChange);
    // This key-up callback is added on top of valueChanged, so a key that moves the slider reaches
    // both handlers.
    WidgetEvents::of(SpeedTrackBar)->onKeyUp = [this](QKeyEvent* e) { OnSpeedTrackBarKeyUp(e); };
    // jKazuLabel reports only mouse entry, passed to OnRunKazuLabelMouseEnter.
    WidgetEvents::of(jKazuLabel)->onMouseEnter = [this] { OnRunKazuLabelMouseEnter(); };

    // The editor commands and the hint display are bound last, after every control above has its
    // handlers.
    bindEditorCommands();
    bindHintDisplay();
}
