// The window's side of the run commands: what each command does to the
// window before and after the controller runs the machine, the blinking state
// label, the speed bar, Esc and the memory grid's mouse.
#include "mainwindow/tmform.h"

#include "controller/tmainform.h"
#include "dialogs/msg_form.h"
#include "foundation/time_vcl.h"
#include "foundation/tool_vcl.h"
#include "platform/string_grid.h"
#include "platform_ui/tool_vcl_widgets.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// Ticks of every blink so far; never reset, so a new blink may start on either colour.
int blinkTickCount = 0;

} // namespace

// Clears the shared MsgForm pointer only when its parent is this window; a box parented to any
// other window keeps being reachable through it.
void TMForm::ForgetOwnMsgForm()
{
    // A box made for this window goes with it.
    if (MsgForm && MsgForm->parent() == this)
        MsgForm = nullptr;
}

// Sets the timer's period and running state, the label text and the two colours that
// StateTimerTimer alternates between. The colour itself changes only on the first tick, so a blink
// with interval 400 first recolours after 400 ms. It returns 0 in every case.
int TMForm::SetStateLabelBlink(const StateLabelBlink& blink)
{
    StateTimer->setInterval(blink.interval);
    if (blink.enabled)
        StateTimer->start();
    else
        StateTimer->stop();
    StateLabel->setText(blink.text);
    blinkColourA_ = blink.colourA;
    blinkColourB_ = blink.colourB;
    return 0;
}

// Even counts paint colourA and odd counts paint colourB. If an earlier blink left the count at 3,
// the new blink's first tick shows colourB.
void TMForm::StateTimerTimer()
{
    QPalette palette = StateLabel->palette();
    palette.setColor(QPalette::WindowText, blinkTickCount % 2 == 0 ? blinkColourA_ : blinkColourB_);
    StateLabel->setPalette(palette);
    ++blinkTickCount;
}

// Stops the blink and empties the label, but leaves the label in whichever colour the last tick
// set.
void TMForm::StopStateLabel()
{
    StateTimer->stop();
    StateLabel->setText(QString());
}

// The menu actions and the tool buttons are separate objects, so both the Open route and the
// find-in-files route are switched together.
void TMForm::EnableFileOpeningControls(bool enabled)
{
    for (QAction* a : {FileOpenMenuItem, FindAFileInFilesMenuItem})
        a->setEnabled(enabled);
    for (QToolButton* b : {FileOpenToolButton, FileInFilesToolButton})
        b->setEnabled(enabled);
}

// Returns nothing when the last assembly counted errors, even if assembleCommand gave a source;
// otherwise it returns the assembled source, or the editor's text prepared afresh when the command
// gave none.
std::optional<PreparedSource> TMForm::assembledForRun()
{
    std::optional<PreparedSource> source = assembleCommand();
    // The diagnostics stay on screen and nothing runs.
    if (iAsmErrorKazu > 0)
        return std::nullopt;
    // A refused Assemble command (its button is off only while a run holds the editor)
    // leaves the last assembly's result; the run assembles the editor's text it read.
    if (!source)
        source = PrepareEditorSource();
    return source;
}

// Sets up the window for a stepping run before the controller starts it. The controls switched on
// or off here stay that way until KExitActionExecute restores them. Halt is off and the clock
// settings item is off for the whole run.
void TMForm::RunAutoStepActionExecute()
{
    if (currentRunState().commandsHeld())
        return;
    const std::optional<PreparedSource> source = assembledForRun();
    // The window may have been minimized while the assembly's save question was open; the
    // machine then starts nothing, so the window holds nothing either.
    if (!source || isMinimized())
        return;
    EnableFileOpeningControls(false);
    for (QAction* a : {DspEffAdrCntFormMenuItem, ClockCtrlBoxMenuItem})
        a->setEnabled(true);
    for (QWidget* w :
         std::initializer_list<QWidget*>{EffAdrCntBitBtn, EffAdrCntToolButton, RollBackToolButton})
        w->setEnabled(true);
    ClockCtrlBoxSetteiMenuItem->setEnabled(false);
    HaultToolButton->setEnabled(false);
    StateLabel->setText(QString());
    if (pTimeVcl)
        pTimeVcl->Start();
    if (MainForm)
        MainForm->RunAutoStepExe(*source);
    currentRunState().commandsHeldForAutoStepRun();
}

// Everything after StartRunFast undoes the setup within this same call. The blink stops, the
// interval goes back to 1000, the editor becomes writable, the controls come back, commands are
// freed, and a close asked for meanwhile is then carried out.
void TMForm::RunFastActionExecute()
{
    if (currentRunState().commandsHeld())
        return;
    const std::optional<PreparedSource> source = assembledForRun();
    if (!source)
        return;
    const bool english = langFlag_ == 1;
    // The label alternates red and dark green every 400 ms, with text in the window's language.
    SetStateLabelBlink({english ? u"     Run fast"_s : u"  高速実行中 "_s, true, QColor(Qt::red),
                        QColor(0, 0x80, 0), 400});
    EnableFileOpeningControls(false);
    currentRunState().commandsHeldForFastRun();
    if (MainForm)
        MainForm->StartRunFast(*source);
    HaultToolButton->setEnabled(false);
    StateTimer->stop();
    StateTimer->setInterval(1000);
    StateLabel->setText(QString());
    Memo->setReadOnly(false);
    for (QAction* a : {FileOpenMenuItem, DspEffAdrCntFormMenuItem, ClockCtrlBoxMenuItem,
                       FindAFileInFilesMenuItem})
        a->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{FileOpenToolButton, EffAdrCntBitBtn,
                                                      RollBackToolButton, FileInFilesToolButton})
        w->setEnabled(true);
    currentRunState().commandsFree();
    closeIfAskedDuringTheRun();
}

// Unlike RunFastActionExecute, this refuses to start while the window is minimized. Afterwards it
// re-enables only the Open, find-in-files and effective-address controls. It does not touch Halt,
// the blink timer, the clock box or roll-back.
void TMForm::RunRiskyFastMenuItemClick()
{
    if (currentRunState().commandsHeld() || isMinimized())
        return;
    const std::optional<PreparedSource> source = assembledForRun();
    if (!source)
        return;
    const bool english = langFlag_ == 1;
    SetStateLabelBlink({english ? u"     Run the fastest"_s : u"  最速実行中"_s, true,
                        QColor(Qt::red), QColor(Qt::yellow), 400});
    EnableFileOpeningControls(false);
    currentRunState().commandsHeldForFastRun();
    if (MainForm)
        MainForm->RunFastWithRisk(*source);
    for (QAction* a : {FileOpenMenuItem, DspEffAdrCntFormMenuItem, FindAFileInFilesMenuItem})
        a->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{FileOpenToolButton, EffAdrCntBitBtn,
                                                      FileInFilesToolButton})
        w->setEnabled(true);
    Memo->setReadOnly(false);
    currentRunState().commandsFree();
    closeIfAskedDuringTheRun();
}

// y is a block number and x is a column, clamped to block.length() - 1 because length counts the
// block separator. For example, x = 20 on the 6-character line "LD GR1" puts the caret at offset
// 6, the line's end. A saved line past the document's end leaves the caret where it is.
void TMForm::RestoreSavedCaret()
{
    const QPoint caret = GetSavedCaretPos();
    const QTextBlock block = Memo->document()->findBlockByNumber(caret.y());
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + std::min(caret.x(), block.length() - 1));
    Memo->setTextCursor(cursor);
}

// The flag is taken first so the close happens once. The close is queued with a zero delay, so it
// runs from the event loop after the current command returns rather than inside it.
void TMForm::closeIfAskedDuringTheRun()
{
    if (!currentRunState().closeAfterFastRun())
        return;
    currentRunState().closeAfterFastRunTaken();
    QTimer::singleShot(0, this, &QWidget::close);
}

// Step mode is marked before the step so the controller sees commands held. If the step ended the
// run, leaving nothing held, the window is closed out through KExitActionExecute. Otherwise the
// red/black 1 s blink starts and step mode is marked again.
void TMForm::RunOneStepActionExecute()
{
    currentRunState().commandsHeldForStepMode();
    if (MainForm)
        MainForm->RunOneStepExe(sender());
    if (!currentRunState().commandsHeld()) {
        KExitActionExecute();
        return;
    }
    const bool english = langFlag_ == 1;
    SetStateLabelBlink({english ? u"     Run one step (F6)"_s : u"  ステップ 実行中(F6) "_s, true,
                        QColor(Qt::red), QColor(Qt::black), 1000});
    currentRunState().commandsHeldForStepMode();
}

void TMForm::RunAutoStepAgainActionExecute()
{
    if (MainForm)
        MainForm->RunAutoStepAgainExe();
    StopStateLabel();
    currentRunState().commandsHeldForStepMode();
}

// Ends any run. It re-enables every control the run commands switched off, except Halt, including
// the clock settings item and the effective-address tool button. It restores the caret saved
// before the run and frees commands.
void TMForm::KExitActionExecute()
{
    if (MainForm)
        MainForm->KExitActionExe();
    // The run is over: timer states saved while a question was open are not to come back.
    timersSaved_ = false;
    StopStateLabel();
    Memo->setReadOnly(false);
    RestoreSavedCaret();
    for (QAction* a : {FileOpenMenuItem, DspEffAdrCntFormMenuItem, ClockCtrlBoxMenuItem,
                       ClockCtrlBoxSetteiMenuItem, FindAFileInFilesMenuItem})
        a->setEnabled(true);
    for (QWidget* w :
         std::initializer_list<QWidget*>{FileOpenToolButton, EffAdrCntBitBtn, EffAdrCntToolButton,
                                         RollBackToolButton, FileInFilesToolButton})
        w->setEnabled(true);
    currentRunState().commandsFree();
}

// Halt goes down the same path as the Esc key, with the button passed as the object the key came
// from.
void TMForm::OnHaultToolButtonClick()
{
    if (MainForm)
        MainForm->EscKeyExe(HaultToolButton, Qt::Key_Escape);
}

// One slider sets the interval of both run timers. The painted band spans value - 1 to value + 1,
// so a value of 5 is drawn from 4 to 6.
void TMForm::OnSpeedTrackBarChange()
{
    if (!MainForm)
        return;
    MainForm->SetAutoStepInterval(SpeedTrackBar, uTimer);
    MainForm->SetAutoStepInterval(SpeedTrackBar, uIN_Timer);
    // QSlider has no selection band; the band's ends are kept for the painter.
    SpeedTrackBar->setProperty("selStart", SpeedTrackBar->value() - 1);
    SpeedTrackBar->setProperty("selEnd", SpeedTrackBar->value() + 1);
}

void TMForm::OnSpeedTrackBarKeyUp(QKeyEvent*)
{
}

void TMForm::uTimerTimer()
{
    if (MainForm)
        MainForm->uTimerTimer(uTimer);
}

void TMForm::uIN_TimerTimer()
{
    if (MainForm)
        MainForm->uIN_TimerTimer();
}

// The pause itself happens only with a controller present, but the step-mode hold, the timer
// restore and the black label happen in every case.
void TMForm::EnterPauseState()
{
    if (MainForm)
        currentRunState().pause();
    currentRunState().commandsHeldForStepMode();
    RestoreTimerStates();
    QPalette palette = StateLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    StateLabel->setPalette(palette);
    StateLabel->setText(u"     実行中"_s);
}

// A native QWindow matches only this window's handle, and a widget matches when its top-level
// window is this one. Any other object never matches.
bool TMForm::isOfThisWindow(const QObject* object) const
{
    // A key reaches the native window first, then the widget with the focus.
    if (object->isWindowType())
        return object == windowHandle();
    return object->isWidgetType() && static_cast<const QWidget*>(object)->window() == this;
}

// The filter sits on the whole application, so it sees every object's events. The guard keeps
// installation in step with keyPreview_.
void TMForm::SetKeyPreview(bool on)
{
    if (on == keyPreview_)
        return;
    keyPreview_ = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

// Only an Esc press is consumed here; every other event goes on to the base filter.
bool TMForm::eventFilter(QObject* watched, QEvent* event)
{
    // With the key preview on, Esc reaches the run control from any control of this window;
    // Esc in another window (the IN window, a box) belongs to that window.
    if (keyPreview_ && event->type() == QEvent::KeyPress && MainForm && isOfThisWindow(watched)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            MainForm->EscKeyExe(watched, key->key());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- memory grid ----

void TMForm::OnMryStrGridClick()
{
    MryStrGrid->setFocus();
}

// A left press on a cell selects columns 1 to 7 of that row; pressing cell (3, 12) selects row 12.
// cellAt gives negative coordinates off the cells, so such a press selects nothing.
void TMForm::OnMryStrGridMouseDown(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint cell = MryStrGrid->cellAt(event->position().toPoint());
    if (cell.x() >= 0 && cell.y() >= 0)
        MryStrGrid->grid()->setSelection(GridRect{1, cell.y(), 7, cell.y()});
}

// A left release off the cells is dropped. A release of any other button is forwarded even with
// negative coordinates.
void TMForm::OnMryStrGridMouseUp(QMouseEvent* event)
{
    const QPoint cell = MryStrGrid->cellAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && (cell.x() < 0 || cell.y() < 0))
        return;
    if (MainForm)
        MainForm->MryStrGridMouseUpExe(MryStrGrid, cell.x(), cell.y());
}

// Only the column under the pointer is forwarded.
void TMForm::OnMryStrGridMouseMove(QMouseEvent* event)
{
    if (MainForm)
        MainForm->MryStrGridMouseMoveExe(MryStrGrid->cellAt(event->position().toPoint()).x());
}

// true marks the wheel turning down. The Alt and Shift states go with it, and the event is
// accepted so it does not pass on to the parent.
void TMForm::OnMryStrGridMouseWheelDown(QWheelEvent* event)
{
    if (MainForm)
        MainForm->MryStrGridWheel(true, event->modifiers() & Qt::AltModifier,
                                  event->modifiers() & Qt::ShiftModifier);
    event->accept();
}

void TMForm::OnMryStrGridMouseWheelUp(QWheelEvent* event)
{
    if (MainForm)
        MainForm->MryStrGridWheel(false, event->modifiers() & Qt::AltModifier,
                                  event->modifiers() & Qt::ShiftModifier);
    event->accept();
}

// Every key reaches EscKeyExe with its code, not only Esc, and the grid is named as the key's
// source.
void TMForm::OnMryStrGridKeyDown(QKeyEvent* event)
{
    if (MainForm)
        MainForm->EscKeyExe(MryStrGrid, event->key());
}

void TMForm::RegAStrGridKeyDown(QKeyEvent* event)
{
    if (MainForm)
        MainForm->EscKeyExe(RegAStrGrid, event->key());
}

// Flat drawing happens only while pToolVcl exists, and it uses the window palette's highlight
// colour for the cell.
void TMForm::On_MryStrGridDrawCell(QPainter* painter, int col, int row, const QRect& rect,
                                   GridDrawState state)
{
    if (pToolVcl)
        DrawGridCellFlat(MryStrGrid, painter, palette().color(QPalette::Highlight), col, row, rect,
                         state);
}

void TMForm::OnEventStackStrGridDrawCell(QPainter* painter, int col, int row, const QRect& rect,
                                         GridDrawState state)
{
    if (pToolVcl)
        DrawGridCellFlat(StackStrGrid, painter, palette().color(QPalette::Highlight), col, row,
                         rect, state);
}
