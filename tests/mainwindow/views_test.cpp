// Tests of the main window's views: editor, machine and run views, panel sizes and clock choice.
#include "foundation/time_vcl.h"
#include "mainwindow/tmform.h"
#include "platform_ui/dock_splitter.h"
#include "platform/string_grid.h"
#include "platform_ui/string_grid_view.h"

#include "support/quiet_form.h"
#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Records what a view asked of the controller, in order.
struct ServiceLog {
    // Each entry is a service name followed by its arguments, kept in call order so a test can
    // compare the whole sequence at once.
    QStringList calls;
    // Beep is counted here instead of sounding, so a test can check it happened exactly once.
    int beeps = 0;

    // Every callback in the returned services appends to this log. The form is used only to turn
    // grid pointers into names, and gridName holds it by reference, so the form must outlive the
    // services.
    MainViewServices services(const TMForm& form)
    {
        // Compares the pointer with the grid behind each of the form's three grid wrappers. Any
        // other grid is logged as "?", which makes a wrong grid show up in the expected list.
        const auto gridName = [&form](StringGrid* grid) {
            if (grid == form.MsgErrorStrGrid->grid())
                return u"MsgErrorStrGrid"_s;
            if (grid == form.MryStrGrid->grid())
                return u"MryStrGrid"_s;
            if (grid == form.StackStrGrid->grid())
                return u"StackStrGrid"_s;
            return u"?"_s;
        };
        MainViewServices s;
        // A bool is logged as 1 or 0, as in "EnableMoveToMryControls 0".
        s.EnableMoveToMryControls = [this](bool on) {
            calls << u"EnableMoveToMryControls %1"_s.arg(on ? 1 : 0);
        };
        // The hint code is appended as one character: a view passing '0' logs "SetMemoHint 0".
        s.SetMemoHint = [this](QChar code) { calls << u"SetMemoHint "_s + code; };
        s.DspMryGridHint = [this](QChar code) { calls << u"DspMryGridHint "_s + code; };
        s.ParkGridSelection = [this, gridName](StringGrid* grid) {
            calls << u"ParkGridSelection "_s + gridName(grid);
        };
        // Brackets keep empty strings visible, so a title reset with two empty parts logs
        // "DspTitleCasl2 [][]".
        s.DspTitleCasl2 = [this](const QString& head, const QString& tail) {
            calls << u"DspTitleCasl2 [%1][%2]"_s.arg(head, tail);
        };
        s.Beep = [this] { ++beeps; };
        return s;
    }
};

// No services, and no real beep.
MainViewServices quiet()
{
    // Only Beep is set. This is for tests that check sizes and visibility, not the services
    // called.
    MainViewServices s;
    s.Beep = [] {};
    return s;
}

// QuietForm supplies the form. Each test starts with it shown at 1280 by 800 and exposed, so
// widget widths and heights come from a real layout.
class MainViews : public ::testing::Test, protected QuietForm {
protected:
    void SetUp() override
    {
        form.resize(1280, 800);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    ServiceLog log;
};

TEST_F(MainViews, EditorViewShowsErrorsBesideTheEditorAndBeepsOnce)
{
    // A width larger than the saved 440, so the editor view must shrink it.
    form.setEditPanelWidth(600);
    form.ShowEditorLayout(440, log.services(form));

    EXPECT_EQ(form.editPanelWidth(), 440);
    EXPECT_TRUE(form.MsgErrorPanel->isVisible());
    EXPECT_FALSE(form.RegMryMainPanel->isVisible());
    EXPECT_EQ(form.regMryMainPanelWidth(), 0);
    // The error panel fills the row right of the editor.
    EXPECT_EQ(form.MsgErrorPanel->width(), form.NonEditPanel->width());
    // The editor view collapses the message panel to 3 pixels.
    EXPECT_EQ(form.msgWarnPanelHeight(), 3);
    // The order matters: the move controls are disabled, the memo hint is set, and the error
    // grid's selection is parked before the title is reset.
    EXPECT_EQ(log.calls,
              QStringList({u"EnableMoveToMryControls 0"_s, u"SetMemoHint 0"_s,
                           u"ParkGridSelection MsgErrorStrGrid"_s, u"DspTitleCasl2 [][]"_s}));
    EXPECT_EQ(log.beeps, 1);
}

// The kept width is the smaller of the current and saved widths, floored at zero. For example, 600
// and 440 give 440, 300 and 440 give 300, and 300 and -5 give 0.
TEST_F(MainViews, EditorViewOnlyEverShrinksTheEditorPanel)
{
    struct Case {
        const char* name;
        int current, saved, expected;
    };
    const Case cases[] = {
        {"a smaller saved width is taken", 600, 440, 440},
        {"a larger saved width is not", 300, 440, 300},
        {"an equal one changes nothing", 440, 440, 440},
        {"a negative saved width closes the panel", 300, -5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.setEditPanelWidth(c.current);
        form.ShowEditorLayout(c.saved, quiet());
        EXPECT_EQ(form.editPanelWidth(), c.expected);
    }
}

TEST_F(MainViews, MachineViewShowsTheMachineGrids)
{
    form.ShowEditorLayout(440, quiet());
    // A stack height other than 3, so the machine view's own height shows.
    form.setMryStackPanelHeight(100);
    // All four diagnostic counts are zero.
    form.ShowMachineLayout(0, 0, 0, 0, log.services(form));

    EXPECT_TRUE(form.RegMryMainPanel->isVisible());
    EXPECT_FALSE(form.MsgErrorPanel->isVisible());
    EXPECT_EQ(form.msgErrorPanelWidth(), 0);
    EXPECT_EQ(form.RegMryMainPanel->width(), form.NonEditPanel->width());
    EXPECT_EQ(form.mryStackPanelHeight(), 3);
    EXPECT_EQ(log.calls, QStringList({u"EnableMoveToMryControls 1"_s, u"SetMemoHint 1"_s,
                                      u"DspMryGridHint 2"_s, u"ParkGridSelection MryStrGrid"_s,
                                      u"ParkGridSelection StackStrGrid"_s}));
    EXPECT_EQ(log.beeps, 0);
}

// With errors the panel opens to 55. With no diagnostics of any kind it is set to 40. A warning,
// note or memo alone leaves the prior 77 untouched.
TEST_F(MainViews, MachineViewSizesTheMessagePanelByTheDiagnostics)
{
    struct Case {
        const char* name;
        int errors, warnings, notes, memos, expected;
    };
    const Case cases[] = {
        {"errors open it to 55", 2, 1, 0, 0, 55},
        {"nothing at all leaves two rows", 0, 0, 0, 0, 40},
        {"a warning keeps its height", 0, 1, 0, 0, 77},
        {"a note keeps its height", 0, 0, 1, 0, 77},
        {"a memo keeps its height", 0, 0, 0, 3, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.setMsgWarnPanelHeight(77);
        // Called without services, so no log is involved in these cases.
        form.ShowMachineLayout(c.errors, c.warnings, c.notes, c.memos);
        EXPECT_EQ(form.msgWarnPanelHeight(), c.expected);
    }
}

// Starts from the editor view so the switch from the error panel to the machine panels can be
// seen.
TEST_F(MainViews, AutoStepViewNearlyClosesTheMessagePanel)
{
    form.ShowEditorLayout(440, quiet());
    form.ShowAutoStepLayout(log.services(form));
    EXPECT_TRUE(form.RegMryMainPanel->isVisible());
    EXPECT_FALSE(form.MsgErrorPanel->isVisible());
    // Five pixels leave the message panel nearly closed rather than hidden.
    EXPECT_EQ(form.msgWarnPanelHeight(), 5);
    EXPECT_EQ(log.calls, QStringList({u"SetMemoHint 2"_s, u"DspMryGridHint 3"_s}));
}

// A minSp of 0xFFFF means nothing was pushed. Any lower value raises the stack panel to at least
// 85 pixels, so 84 becomes 85, while 85 and 120 are kept.
TEST_F(MainViews, FastRunViewOpensTheStackOnlyWhenTheStackWasUsed)
{
    struct Case {
        const char* name;
        int minSp, stackBefore, stackAfter;
    };
    const Case cases[] = {
        {"no push leaves the stack panel", 0xFFFF, 3, 3},
        {"a push opens it", 0xFFFE, 3, 85},
        {"84 pixels is still opened", 0xFFFE, 84, 85},
        {"85 pixels stays", 0xFFFE, 85, 85},
        {"a higher panel stays", 0xFFF0, 120, 120},
        {"a start below #FFFF counts as used", 0xFFEB, 10, 85},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.setMryStackPanelHeight(c.stackBefore);
        form.ShowFastRunLayout(c.minSp);
        EXPECT_EQ(form.mryStackPanelHeight(), c.stackAfter);
        EXPECT_EQ(form.msgWarnPanelHeight(), 5);
        EXPECT_TRUE(form.RegMryMainPanel->isVisible());
    }
    // Unlike the machine view, the fast run view parks both grid selections before setting the
    // hints.
    ServiceLog fast;
    form.ShowFastRunLayout(0xFFFF, fast.services(form));
    EXPECT_EQ(fast.calls,
              QStringList({u"ParkGridSelection MryStrGrid"_s, u"ParkGridSelection StackStrGrid"_s,
                           u"SetMemoHint 1"_s, u"DspMryGridHint 3"_s}));
}

// Each click toggles between 115 pixels, which is five 23-pixel rows, and 23 pixels, which is one
// row. The grid's top row moves with each toggle.
TEST_F(MainViews, StackButtonAlternatesFiveRowsAndOneRow)
{
    StringGrid* stack = form.StackStrGrid->grid();
    form.setMryStackPanelHeight(3);
    form.StackAreaOpenButton->click();
    EXPECT_EQ(form.mryStackPanelHeight(), 115);
    EXPECT_EQ(stack->topRow(), 496);
    form.StackAreaOpenButton->click();
    EXPECT_EQ(form.mryStackPanelHeight(), 23);
    EXPECT_EQ(stack->topRow(), 499);
    form.StackAreaOpenButton->click();
    EXPECT_EQ(form.mryStackPanelHeight(), 115);
    // A panel already higher than five rows shrinks to one.
    form.setMryStackPanelHeight(200);
    form.StackAreaOpenButton->click();
    EXPECT_EQ(form.mryStackPanelHeight(), 23);
}

// From 5 the button opens the panel to 100. From 100 it closes to 0, and from 0 it opens again.
TEST_F(MainViews, MessageButtonOpensFiveRowsOrCloses)
{
    form.setMsgWarnPanelHeight(5);
    form.MsgStrGridOpenButton->click();
    EXPECT_EQ(form.msgWarnPanelHeight(), 100);
    form.MsgStrGridOpenButton->click();
    EXPECT_EQ(form.msgWarnPanelHeight(), 0);
    form.MsgStrGridOpenButton->click();
    EXPECT_EQ(form.msgWarnPanelHeight(), 100);
}

TEST_F(MainViews, DockedPanelsKeepTheirSizeWhenTheWindowIsResized)
{
    form.setEditPanelWidth(500);
    form.setMsgWarnPanelHeight(55);
    form.setMryStackPanelHeight(57);
    form.resize(1400, 900);
    // Lets the resize run its layout before the sizes are read back.
    QCoreApplication::processEvents();
    EXPECT_EQ(form.editPanelWidth(), 500);
    EXPECT_EQ(form.msgWarnPanelHeight(), 55);
    EXPECT_EQ(form.mryStackPanelHeight(), 57);
    EXPECT_EQ(form.EditPanel->width(), 500);
    EXPECT_EQ(form.MsgWarnPanel->height(), 55);
}

// QSplitter::setSizes does not emit splitterMoved, so the signal is emitted by hand to reach the
// form's handlers, which apply the minimums.
TEST_F(MainViews, DragLeavesEveryPaneItsMinimum)
{
    // The user drags the message panel down to 4 pixels: the splitter holds it at 10.
    QList<int> sizes = form.MsgSplitter->sizes();
    // The first pane takes everything but 4 pixels, so the total size is unchanged.
    const int total = sizes[0] + sizes[1];
    form.MsgSplitter->setSizes({total - 4, 4});
    emit form.MsgSplitter->splitterMoved(total - 4, 1);
    EXPECT_EQ(form.msgWarnPanelHeight(), 10);
    // The editor panel may not be dragged narrower than 200.
    sizes = form.MemoMrySplitter->sizes();
    form.MemoMrySplitter->setSizes({50, sizes[0] + sizes[1] - 50});
    emit form.MemoMrySplitter->splitterMoved(50, 1);
    EXPECT_EQ(form.editPanelWidth(), 200);
}

TEST_F(MainViews, ErrorAndMachinePanelWidthsAndEditorChoice)
{
    form.setMsgErrorPanelWidth(0);
    EXPECT_FALSE(form.MsgErrorPanel->isVisible());
    EXPECT_EQ(form.msgErrorPanelWidth(), 0);
    form.setMsgErrorPanelWidth(393);
    EXPECT_TRUE(form.MsgErrorPanel->isVisible());
    EXPECT_EQ(form.msgErrorPanelWidth(), 393);

    // Ten rows plus two, at 23 pixels a row: (10 + 2) * 23 = 276.
    form.setRegPanelHeight((10 + 2) * 23);
    EXPECT_EQ(form.regPanelHeight(), 276);

    // false shows RichEdit across the whole edit panel and hides Memo. true does the reverse.
    form.arrangeEditors(false);
    EXPECT_FALSE(form.Memo->isVisible());
    EXPECT_EQ(form.RichEdit->width(), form.EditPanel->width());
    form.arrangeEditors(true);
    EXPECT_FALSE(form.RichEdit->isVisible());
    EXPECT_EQ(form.Memo->width(), form.EditPanel->width());
}

// Sizes set on a form that was never shown must survive its first layout, both in the getters and
// in the widget's real width.
TEST(MainViewSizes, SizesSetBeforeTheFirstShowHold)
{
    QuietForm quiet;
    TMForm& form = quiet.form;
    form.setMsgWarnPanelHeight(5);
    form.setEditPanelWidth(600);
    form.setMryStackPanelHeight(3);
    EXPECT_EQ(form.msgWarnPanelHeight(), 5);
    EXPECT_EQ(form.editPanelWidth(), 600);
    form.resize(1280, 800);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.msgWarnPanelHeight(), 5);
    EXPECT_EQ(form.editPanelWidth(), 600);
    EXPECT_EQ(form.mryStackPanelHeight(), 3);
    EXPECT_EQ(form.EditPanel->width(), 600);
}

// The top is the frame height times a / b, truncated: 900 * 1 / 5 = 180, 900 / 6 = 150, 900 / 7 =
// 128. A zero or negative a or b falls back to a fifth. a = b = INT_MAX gives 900, which can only
// come out if the product is computed without int overflow.
TEST(PlaceDialog, TopIsAShareOfTheWindowHeightAndLeftCentresOverTheClientPanel)
{
    QuietForm quiet;
    TMForm& form = quiet.form;
    form.resize(1280, 900);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The outer height, frame included, is the one that counts.
    form.resize(1280, 900 - (form.frameGeometry().height() - form.height()));
    ASSERT_EQ(form.frameGeometry().height(), 900);
    QDialog dialog(&form);
    dialog.resize(301, 200);

    struct Case {
        const char* name;
        int a, b, top;
    };
    const Case cases[] = {
        {"a fifth", 1, 5, 180},
        {"a sixth", 1, 6, 150},
        {"a seventh, truncated", 1, 7, 128},
        {"a of 0 gives a fifth", 0, 6, 180},
        {"b of 0 gives a fifth", 1, 0, 180},
        {"negative a gives a fifth", -1, 5, 180},
        {"a large a and b do not overflow", 2147483647, 2147483647, 900},
    };
    // A place below the screen's available area is moved up into it.
    const QRect area = dialog.screen()->availableGeometry();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.PlaceDialog(&dialog, c.a, c.b);
        // The expected top is clamped so that the 200-pixel dialog ends at the available area's
        // last row.
        EXPECT_EQ(dialog.pos().y(), std::min(c.top, area.bottom() + 1 - 200));
        // The left edge centres the 301-pixel dialog over the client panel, and 301 / 2 truncates
        // to 150.
        EXPECT_EQ(dialog.pos().x(), form.NonCtrlPanel->width() / 2 - 301 / 2);
    }
    // A null dialog must be ignored without crashing.
    form.PlaceDialog(nullptr, 1, 5);
}

TEST(TimeAnalysis, EachClockItemChoosesItsClock)
{
    QuietForm quiet;
    TMForm& form = quiet.form;
    ASSERT_NE(pTimeVcl, nullptr);
    struct Case {
        const char* name;
        // A pointer to member lets the table name each action before any form exists. The action
        // is read from the fixture's form inside the loop.
        QAction* TMForm::*item;
        int clock;
    };
    const Case cases[] = {
        {"std::clock is clock 2", &TMForm::StdClockMenuItem, 2},
        {"std::chrono is clock 1", &TMForm::StdChronoMenuItem, 1},
        {"the performance counter is clock 0", &TMForm::QueryPerformanceCountMenuItem, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QAction* item = form.*c.item;
        item->trigger();
        EXPECT_EQ(pTimeVcl->GetTimeFunction(), c.clock);
        EXPECT_TRUE(item->isChecked());
        // The three clock items behave as one exclusive group: triggering one unchecks the other
        // two.
        for (QAction* other :
             {form.StdClockMenuItem, form.StdChronoMenuItem, form.QueryPerformanceCountMenuItem}) {
            if (other != item) {
                EXPECT_FALSE(other->isChecked());
            }
        }
    }
}

// A sender that is not one of the clock items, or a null sender, sets clock 0 and leaves the
// checked item as it was.
TEST(TimeAnalysis, AnyOtherSenderChoosesClockZeroAndChecksNothing)
{
    QuietForm quiet;
    TMForm& form = quiet.form;
    form.StdClockMenuItem->trigger();
    ASSERT_EQ(pTimeVcl->GetTimeFunction(), 2);
    form.TimeAnalysisAction->trigger();
    EXPECT_EQ(pTimeVcl->GetTimeFunction(), 0);
    EXPECT_TRUE(form.StdClockMenuItem->isChecked());
    form.StdChronoMenuItem->trigger();
    form.TimeAnalysisActionExecute(nullptr);
    EXPECT_EQ(pTimeVcl->GetTimeFunction(), 0);
    EXPECT_TRUE(form.StdChronoMenuItem->isChecked());
    // pTimeVcl is global state that outlives this form, so it is reset to clock 0 for later tests.
    pTimeVcl->SetTimeFunction(0);
}

} // namespace
