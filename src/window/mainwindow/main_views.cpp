// The main window's panel sizes and its editor, machine, step-run and fast-run layouts.
#include "mainwindow/tmform.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QLayout>
#include <QPlainTextEdit>
#include <algorithm>

#include "foundation/time_vcl.h"
#include "platform_ui/dock_splitter.h"
#include "platform_ui/screen_fit.h"
#include "platform/string_grid.h"

using namespace Qt::StringLiterals;

namespace {

// Heights in rows of the stack grid and the message grid that the two open buttons use.
constexpr int kOpenRows = 5;

// Values beyond the int range are pinned to the nearest end rather than wrapped, so 3000000000
// becomes INT_MAX.
int clampViewToInt(qint64 value)
{
    return static_cast<int>(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

// A panel of fixed width shows that width; a filling one what it was given.
int shownWidth(const QWidget* panel)
{
    // A hidden panel reads 0. Writing that 0 back through setFixedOrHidden hides the panel again,
    // so a width that is read and then stored round-trips.
    if (panel->isHidden())
        return 0;
    // Equal minimum and maximum widths are what setFixedWidth leaves behind, so the maximum is the
    // width that was asked for.
    if (panel->minimumWidth() == panel->maximumWidth())
        return panel->maximumWidth();
    return panel->width();
}

// The row is laid out at once, so a width read right after a change is the new one.
void relayout(QWidget* panel)
{
    // The panel must have a parent widget. A parent with no layout is skipped.
    if (QLayout* row = panel->parentWidget()->layout())
        row->activate();
}

void setFixedOrHidden(QWidget* panel, int width)
{
    // A width of 0 or less only hides the panel and leaves its fixed width as it was.
    if (width <= 0) {
        panel->hide();
        relayout(panel);
        return;
    }
    panel->setFixedWidth(width);
    // Stretch 0 hands any spare room in the row to the other panels.
    if (auto* row = qobject_cast<QBoxLayout*>(panel->parentWidget()->layout()))
        row->setStretchFactor(panel, 0);
    panel->show();
    relayout(panel);
}

void fillRow(QWidget* panel)
{
    // Undoes any earlier setFixedWidth, so that stretch 1 can give the panel the rest of the row.
    panel->setMinimumWidth(0);
    panel->setMaximumWidth(QWIDGETSIZE_MAX);
    if (auto* row = qobject_cast<QBoxLayout*>(panel->parentWidget()->layout()))
        row->setStretchFactor(panel, 1);
    panel->show();
    relayout(panel);
}

} // namespace

// ---- Panel sizes ----

int TMForm::editPanelWidth() const
{
    // The edit panel's width is the docked extent of MemoMrySplitter. The two other splitter pairs
    // below work the same way for their heights.
    return MemoMrySplitter->dockedExtent();
}

void TMForm::setEditPanelWidth(int width)
{
    MemoMrySplitter->setDockedExtent(width);
}

int TMForm::msgWarnPanelHeight() const
{
    return MsgSplitter->dockedExtent();
}

void TMForm::setMsgWarnPanelHeight(int height)
{
    MsgSplitter->setDockedExtent(height);
}

int TMForm::mryStackPanelHeight() const
{
    return MryStackSplitter->dockedExtent();
}

void TMForm::setMryStackPanelHeight(int height)
{
    MryStackSplitter->setDockedExtent(height);
}

int TMForm::regPanelHeight() const
{
    // setFixedHeight sets the maximum height, so reading the maximum gives the height last asked
    // for. A hidden panel reads 0.
    return RegPanel->isHidden() ? 0 : RegPanel->maximumHeight();
}

void TMForm::setRegPanelHeight(int height)
{
    // Negative heights become 0, so -5 gives a height of 0.
    RegPanel->setFixedHeight(std::max(height, 0));
}

int TMForm::msgErrorPanelWidth() const
{
    return shownWidth(MsgErrorPanel);
}

void TMForm::setMsgErrorPanelWidth(int width)
{
    setFixedOrHidden(MsgErrorPanel, width);
}

int TMForm::regMryMainPanelWidth() const
{
    return shownWidth(RegMryMainPanel);
}

void TMForm::setRegMryMainPanelWidth(int width)
{
    setFixedOrHidden(RegMryMainPanel, width);
}

void TMForm::showBesideEditor(BesideEditor which)
{
    // Exactly one of the two panels shows beside the editor: the other is hidden, and the chosen
    // one fills the row.
    QWidget* shown = which == BesideEditor::Errors ? MsgErrorPanel : RegMryMainPanel;
    QWidget* hidden = which == BesideEditor::Errors ? RegMryMainPanel : MsgErrorPanel;
    hidden->hide();
    fillRow(shown);
}

void TMForm::arrangeEditors(bool memoInUse)
{
    // The cast makes both branches of the conditional the same type.
    QWidget* shown = memoInUse ? static_cast<QWidget*>(Memo) : RichEdit;
    QWidget* hidden = memoInUse ? static_cast<QWidget*>(RichEdit) : Memo;
    hidden->hide();
    fillRow(shown);
}

// ---- Views ----

void TMForm::ShowEditorLayout(int savedEditPanelWidth, const MainViewServices& services)
{
    // Only ever narrows the panel. With a current width of 400, a saved 300 sets 300, while a
    // saved 500 leaves 400.
    if (savedEditPanelWidth < editPanelWidth())
        setEditPanelWidth(savedEditPanelWidth);
    showBesideEditor(BesideEditor::Errors);
    // Each service is optional, and a missing callback is skipped. The beep alone falls back to
    // QApplication::beep.
    if (services.EnableMoveToMryControls)
        services.EnableMoveToMryControls(false);
    if (services.SetMemoHint)
        services.SetMemoHint(u'0');
    // The machine panel is hidden already; only the message panel nearly closes.
    setMsgWarnPanelHeight(3);
    if (services.ParkGridSelection)
        services.ParkGridSelection(MsgErrorStrGrid->grid());
    if (services.DspTitleCasl2)
        services.DspTitleCasl2(QString(), QString());
    if (services.Beep)
        services.Beep();
    else
        QApplication::beep();
}

void TMForm::ShowMachineLayout(int errorTotal, int warningTotal, int noteTotal, int memoTotal,
                               const MainViewServices& services)
{
    showBesideEditor(BesideEditor::Machine);
    if (services.EnableMoveToMryControls)
        services.EnableMoveToMryControls(true);
    if (services.SetMemoHint)
        services.SetMemoHint(u'1');
    if (services.DspMryGridHint)
        services.DspMryGridHint(u'2');
    setMryStackPanelHeight(3);
    if (services.ParkGridSelection) {
        services.ParkGridSelection(MryStrGrid->grid());
        services.ParkGridSelection(StackStrGrid->grid());
    }
    // Errors open the messages to 55. With no warnings, notes or memos either, the panel gets two
    // rows. In every other case its height is left as it is.
    if (errorTotal > 0)
        setMsgWarnPanelHeight(55);
    else if (warningTotal <= 0 && noteTotal <= 0 && memoTotal <= 0)
        setMsgWarnPanelHeight(2 * MsgStrGrid->defaultRowHeight());
}

void TMForm::ShowAutoStepLayout(const MainViewServices& services)
{
    showBesideEditor(BesideEditor::Machine);
    setMsgWarnPanelHeight(5);
    if (services.SetMemoHint)
        services.SetMemoHint(u'2');
    if (services.DspMryGridHint)
        services.DspMryGridHint(u'3');
}

void TMForm::ShowFastRunLayout(int minStackPointer, const MainViewServices& services)
{
    showBesideEditor(BesideEditor::Machine);
    setMsgWarnPanelHeight(5);
    if (services.ParkGridSelection) {
        services.ParkGridSelection(MryStrGrid->grid());
        services.ParkGridSelection(StackStrGrid->grid());
    }
    // A run that used the stack, or started below #FFFF, gets the stack in sight.
    if (minStackPointer <= 0xFFFE && mryStackPanelHeight() <= 84)
        setMryStackPanelHeight(85);
    if (services.SetMemoHint)
        services.SetMemoHint(u'1');
    if (services.DspMryGridHint)
        services.DspMryGridHint(u'3');
}

void TMForm::PlaceDialog(QWidget* dialog, int a, int b)
{
    if (!dialog)
        return;
    const qint64 height = frameGeometry().height();
    // In 64 bits: a large a must not overflow the product.
    const int top = a > 0 && b > 0 ? clampViewToInt(qint64(a) * height / b) : clampViewToInt(height / 5);
    // Centres the dialog's frame horizontally on the width of NonCtrlPanel.
    const int left = NonCtrlPanel->width() / 2 - dialog->frameGeometry().width() / 2;
    moveOnScreen(dialog, QPoint(left, top));
}

// ---- Handlers ----

void TMForm::OnStackAreaOpenButtonClick()
{
    const int rowHeight = StackStrGrid->defaultRowHeight();
    StringGrid* grid = StackStrGrid->grid();
    // Toggles the stack grid between five rows and one. With a row height of 20, a height of 60
    // opens to 100 and shows the last four rows. Any height of 100 or more closes to 20 and shows
    // only the last row.
    if (mryStackPanelHeight() < kOpenRows * rowHeight) {
        setMryStackPanelHeight(kOpenRows * rowHeight);
        grid->setTopRow(grid->rowCount() - 4);
    } else {
        setMryStackPanelHeight(rowHeight);
        grid->setTopRow(grid->rowCount() - 1);
    }
}

void TMForm::OnMsgStrGridOpenButtonClick()
{
    const int open = kOpenRows * MsgStrGrid->defaultRowHeight();
    // Toggles the message panel between five rows and fully closed (0).
    setMsgWarnPanelHeight(msgWarnPanelHeight() < open ? open : 0);
}

void TMForm::TimeAnalysisActionExecute(QObject* sender)
{
    // The item's clock: std::clock 2, std::chrono 1, the performance counter 0.
    QAction* chosen = nullptr;
    unsigned clock = CTimeVcl::PerformanceCounter;
    if (sender == StdClockMenuItem) {
        chosen = StdClockMenuItem;
        clock = CTimeVcl::ProcessClock;
    } else if (sender == StdChronoMenuItem) {
        chosen = StdChronoMenuItem;
        clock = CTimeVcl::SystemClock;
    } else if (sender == QueryPerformanceCountMenuItem) {
        chosen = QueryPerformanceCountMenuItem;
    }
    // If the sender is none of the three items, the performance counter is still chosen, but no
    // item is checked.
    if (pTimeVcl)
        pTimeVcl->SetTimeFunction(clock);
    if (chosen)
        chosen->setChecked(true);
}
