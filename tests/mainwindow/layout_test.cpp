// Tests of the main window's layout: named members, menus, grid sizes, captions and bindings.
#include "controller/tmainform.h"
#include "mainwindow/tmform.h"
#include "platform/string_grid.h"
#include "platform_ui/dock_splitter.h"
#include "platform_ui/panel_status_bar.h"
#include "platform_ui/string_grid_view.h"
#include "platform_ui/widget_events.h"

#include "support/quiet_form.h"
#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Turns a member's ASCII name into a QString. Every name in the tables below is a plain
// identifier, so Latin-1 gives exactly the characters that objectName() holds.
QString name(const char* text)
{
    return QString::fromLatin1(text);
}

// One row of the control table: the object name the control must carry, the pointer held in the
// form's member, and the class it must inherit. The pointer is a QObject* so that actions,
// widgets, menus and timers can share one table.
struct Member {
    const char* name;
    QObject* member;
    // Passed to QObject::inherits, so it must be the exact class name known to Qt's meta-object
    // system, such as "PanelStatusBar". "QObject" matches every object, so those rows check only
    // the name and that the member is set.
    const char* className;
};

// Every control, with the member that holds it and the class it must be.
std::vector<Member> allMembers(TMForm& f)
{
    // Each row is checked on its own, so the order here does not matter. A control added to the
    // form needs a row here to be covered by the name test.
    return {
        {"MainMenu1", f.MainMenu1, "QMenuBar"},
        {"FileNewMenuItem", f.FileNewMenuItem, "QAction"},
        {"FileNewTemplateMenuItem", f.FileNewTemplateMenuItem, "QAction"},
        {"FileOpenMenuItem", f.FileOpenMenuItem, "QAction"},
        {"FileSaveMenuItem", f.FileSaveMenuItem, "QAction"},
        {"FileSaveAsMenuItem", f.FileSaveAsMenuItem, "QAction"},
        {"ScodePrintMenuItem", f.ScodePrintMenuItem, "QAction"},
        {"MryPrintMenuItem", f.MryPrintMenuItem, "QAction"},
        {"MrySelectPrintMEenuItem", f.MrySelectPrintMEenuItem, "QAction"},
        {"ImportTxtMenuItem", f.ImportTxtMenuItem, "QAction"},
        {"FileExitMenuItem", f.FileExitMenuItem, "QAction"},
        {"UndoMenuItem", f.UndoMenuItem, "QAction"},
        {"CutMenuItem", f.CutMenuItem, "QAction"},
        {"CopyMenuItem", f.CopyMenuItem, "QAction"},
        {"PasteMenuItem", f.PasteMenuItem, "QAction"},
        {"SelectAllMenuItem", f.SelectAllMenuItem, "QAction"},
        {"CommentMenuItem", f.CommentMenuItem, "QAction"},
        {"ALineUpperCaseMenuItem", f.ALineUpperCaseMenuItem, "QAction"},
        {"AllLinesUpperCaseMenuItem", f.AllLinesUpperCaseMenuItem, "QAction"},
        {"ZenToHanSpaceMenuItem", f.ZenToHanSpaceMenuItem, "QAction"},
        {"SearchFindFirstMenuItem", f.SearchFindFirstMenuItem, "QAction"},
        {"FindMenuItem", f.FindMenuItem, "QAction"},
        {"FindNextMenuItem", f.FindNextMenuItem, "QAction"},
        {"ReplaceMenuItem", f.ReplaceMenuItem, "QAction"},
        {"FindOptionMenuItem", f.FindOptionMenuItem, "QAction"},
        {"FindAFileInFilesMenuItem", f.FindAFileInFilesMenuItem, "QAction"},
        {"GoToLineMenuItem", f.GoToLineMenuItem, "QAction"},
        {"MoveToMryAdrMenuItem", f.MoveToMryAdrMenuItem, "QAction"},
        {"MoveToMryValMenuItem", f.MoveToMryValMenuItem, "QAction"},
        {"FontMenuItem", f.FontMenuItem, "QAction"},
        {"StyleMenuItem", f.StyleMenuItem, "QAction"},
        {"MemoMenuItem", f.MemoMenuItem, "QAction"},
        {"RichEditMenuItem", f.RichEditMenuItem, "QAction"},
        {"StdClockMenuItem", f.StdClockMenuItem, "QAction"},
        {"StdChronoMenuItem", f.StdChronoMenuItem, "QAction"},
        {"QueryPerformanceCountMenuItem", f.QueryPerformanceCountMenuItem, "QAction"},
        {"MenuItemN10", f.MenuItemN10, "QAction"},
        {"MenuItemENU", f.MenuItemENU, "QAction"},
        {"MenuItemJPN", f.MenuItemJPN, "QAction"},
        {"AssembleMenuItem", f.AssembleMenuItem, "QAction"},
        {"RegMryIniSetMenuItem", f.RegMryIniSetMenuItem, "QAction"},
        {"BinaryCodeOffsetMenuItem", f.BinaryCodeOffsetMenuItem, "QAction"},
        {"SettingsAssemblerMenuItem", f.SettingsAssemblerMenuItem, "QAction"},
        {"RunAutoStepMenuItem", f.RunAutoStepMenuItem, "QAction"},
        {"RunOneStepMenuItem", f.RunOneStepMenuItem, "QAction"},
        {"RunAutoStepAgainMenuItem", f.RunAutoStepAgainMenuItem, "QAction"},
        {"KExitMenuItem", f.KExitMenuItem, "QAction"},
        {"RunFastMenuItem", f.RunFastMenuItem, "QAction"},
        {"RunRiskyFastMenuItem", f.RunRiskyFastMenuItem, "QAction"},
        {"ReWriteMryValMenuItem", f.ReWriteMryValMenuItem, "QAction"},
        {"ReWriteRegValMenuItem", f.ReWriteRegValMenuItem, "QAction"},
        {"DspEffAdrCntFormMenuItem", f.DspEffAdrCntFormMenuItem, "QAction"},
        {"ClockCtrlBoxMenuItem", f.ClockCtrlBoxMenuItem, "QAction"},
        {"ClockCtrlBoxSetteiMenuItem", f.ClockCtrlBoxSetteiMenuItem, "QAction"},
        {"MenuItemHelpGenereal", f.MenuItemHelpGenereal, "QAction"},
        {"MenuItemHelpJPN", f.MenuItemHelpJPN, "QAction"},
        {"MenuItemHelpENU", f.MenuItemHelpENU, "QAction"},
        {"OnlineHelpMenuItem", f.OnlineHelpMenuItem, "QAction"},
        {"N21", f.N21, "QAction"},
        {"MenuItemHtmlHelp", f.MenuItemHtmlHelp, "QAction"},
        {"AboutBoxGlobalAreaMenuItem", f.AboutBoxGlobalAreaMenuItem, "QAction"},
        {"AboutBox1MenuItem", f.AboutBox1MenuItem, "QAction"},
        {"HelpAboutMenuItem", f.HelpAboutMenuItem, "QAction"},
        {"ActionList1", f.ActionList1, "QObject"},
        {"FileOpen1", f.FileOpen1, "QAction"},
        {"FileSaveAs1", f.FileSaveAs1, "QAction"},
        {"EditCut1", f.EditCut1, "QAction"},
        {"EditCopy1", f.EditCopy1, "QAction"},
        {"EditPaste1", f.EditPaste1, "QAction"},
        {"EditSelectAll1", f.EditSelectAll1, "QAction"},
        {"EditUndo1", f.EditUndo1, "QAction"},
        {"EditDelete1", f.EditDelete1, "QAction"},
        {"FileNew1Action", f.FileNew1Action, "QAction"},
        {"FileSaveAction", f.FileSaveAction, "QAction"},
        {"SearchFind1", f.SearchFind1, "QAction"},
        {"SearchFindNext1", f.SearchFindNext1, "QAction"},
        {"SearchReplace1", f.SearchReplace1, "QAction"},
        {"SearchFindFirst1", f.SearchFindFirst1, "QAction"},
        {"FileSrcPrintSetup1", f.FileSrcPrintSetup1, "QAction"},
        {"FileMryPrintSetup2", f.FileMryPrintSetup2, "QAction"},
        {"MryPrintDlg1", f.MryPrintDlg1, "QAction"},
        {"AssembleAction", f.AssembleAction, "QAction"},
        {"SettingOfAssemblerAction", f.SettingOfAssemblerAction, "QAction"},
        {"HelpContents1", f.HelpContents1, "QAction"},
        {"HelpTopicSearch1", f.HelpTopicSearch1, "QAction"},
        {"HelpOnHelp1", f.HelpOnHelp1, "QAction"},
        {"HelpContextAction1", f.HelpContextAction1, "QAction"},
        {"DspEffAdrCntAction", f.DspEffAdrCntAction, "QAction"},
        {"RunFastAction", f.RunFastAction, "QAction"},
        {"RunAutoStepAction", f.RunAutoStepAction, "QAction"},
        {"RunAutoStepAgainAction", f.RunAutoStepAgainAction, "QAction"},
        {"RunOneStepAction", f.RunOneStepAction, "QAction"},
        {"KExitAction", f.KExitAction, "QAction"},
        {"GotoLineAction", f.GotoLineAction, "QAction"},
        {"MoveToMryAdrAction", f.MoveToMryAdrAction, "QAction"},
        {"MoveToMryValAction", f.MoveToMryValAction, "QAction"},
        {"AllLineUpperCaseAction", f.AllLineUpperCaseAction, "QAction"},
        {"ALineUpperCaseAction", f.ALineUpperCaseAction, "QAction"},
        {"DialogFontEdit1", f.DialogFontEdit1, "QAction"},
        {"SearchFindAFileInFilesAction", f.SearchFindAFileInFilesAction, "QAction"},
        {"TimeAnalysisAction", f.TimeAnalysisAction, "QAction"},
        {"ZenToHanSpaceAction", f.ZenToHanSpaceAction, "QAction"},
        {"Action1", f.Action1, "QAction"},
        {"Action2", f.Action2, "QAction"},
        {"Action3", f.Action3, "QAction"},
        {"ToolBar1", f.ToolBar1, "QToolBar"},
        {"FileNewToolButton", f.FileNewToolButton, "QToolButton"},
        {"FileNewTemplateToolButton", f.FileNewTemplateToolButton, "QToolButton"},
        {"FileOpenToolButton", f.FileOpenToolButton, "QToolButton"},
        {"FileSaveToolButton", f.FileSaveToolButton, "QToolButton"},
        {"DeleteToolButton", f.DeleteToolButton, "QToolButton"},
        {"CutToolButton", f.CutToolButton, "QToolButton"},
        {"CopyToolButton", f.CopyToolButton, "QToolButton"},
        {"PasteToolButton", f.PasteToolButton, "QToolButton"},
        {"UndoToolButton", f.UndoToolButton, "QToolButton"},
        {"FindToolButton", f.FindToolButton, "QToolButton"},
        {"ReplaceToolButton", f.ReplaceToolButton, "QToolButton"},
        {"ToAllLineUpperCaseToolButton", f.ToAllLineUpperCaseToolButton, "QToolButton"},
        {"ZenToHanSpaceToolButton", f.ZenToHanSpaceToolButton, "QToolButton"},
        {"FileInFilesToolButton", f.FileInFilesToolButton, "QToolButton"},
        {"AssembleToolButton", f.AssembleToolButton, "QToolButton"},
        {"RunAutoStepToolButton", f.RunAutoStepToolButton, "QToolButton"},
        {"RunOneStepToolButton", f.RunOneStepToolButton, "QToolButton"},
        {"RunAutoStepAgainToolButton", f.RunAutoStepAgainToolButton, "QToolButton"},
        {"KExitToolButton", f.KExitToolButton, "QToolButton"},
        {"RunFastToolButton", f.RunFastToolButton, "QToolButton"},
        {"HaultToolButton", f.HaultToolButton, "QToolButton"},
        {"EffAdrCntToolButton", f.EffAdrCntToolButton, "QToolButton"},
        {"RollBackToolButton", f.RollBackToolButton, "QToolButton"},
        {"HelpToolButton", f.HelpToolButton, "QToolButton"},
        {"StateLabel", f.StateLabel, "QLabel"},
        {"GoToLineToolButton", f.GoToLineToolButton, "QToolButton"},
        {"MoveToMryAdrToolButton", f.MoveToMryAdrToolButton, "QToolButton"},
        {"MoveToMryValToolButton", f.MoveToMryValToolButton, "QToolButton"},
        {"StatusBar1", f.StatusBar1, "PanelStatusBar"},
        {"StatusBar2", f.StatusBar2, "PanelStatusBar"},
        {"CtrlPanel", f.CtrlPanel, "QFrame"},
        {"EffAdrCntBitBtn", f.EffAdrCntBitBtn, "QPushButton"},
        {"RollBackBitBtn", f.RollBackBitBtn, "QPushButton"},
        {"jKazuLabel", f.jKazuLabel, "QLabel"},
        {"SpeedTrackBarGroupBox", f.SpeedTrackBarGroupBox, "QGroupBox"},
        {"SpeedTrackBar", f.SpeedTrackBar, "QSlider"},
        {"TraceGroupBox", f.TraceGroupBox, "QGroupBox"},
        {"ScodeCheckBox", f.ScodeCheckBox, "QCheckBox"},
        {"MryCheckBox", f.MryCheckBox, "QCheckBox"},
        {"RegCheckBox", f.RegCheckBox, "QCheckBox"},
        {"StackCheckBox", f.StackCheckBox, "QCheckBox"},
        {"StackAreaOpenButton", f.StackAreaOpenButton, "QPushButton"},
        {"MsgStrGridOpenButton", f.MsgStrGridOpenButton, "QPushButton"},
        {"RichEdit1", f.RichEdit1, "QPlainTextEdit"},
        {"RegStrGrid", f.RegStrGrid, "StringGridView"},
        {"NonCtrlPanel", f.NonCtrlPanel, "QFrame"},
        {"MsgSplitter", f.MsgSplitter, "QSplitter"},
        {"MsgWarnPanel", f.MsgWarnPanel, "QFrame"},
        {"MsgStrGrid", f.MsgStrGrid, "StringGridView"},
        {"NonMsgWarnPanel", f.NonMsgWarnPanel, "QFrame"},
        {"MemoMrySplitter", f.MemoMrySplitter, "QSplitter"},
        {"EditPanel", f.EditPanel, "QFrame"},
        {"Memo", f.Memo, "QPlainTextEdit"},
        {"RichEdit", f.RichEdit, "QPlainTextEdit"},
        {"NonEditPanel", f.NonEditPanel, "QFrame"},
        {"MsgErrorPanel", f.MsgErrorPanel, "QFrame"},
        {"MsgErrorStrGrid", f.MsgErrorStrGrid, "StringGridView"},
        {"RegMryMainPanel", f.RegMryMainPanel, "QFrame"},
        {"RegPanel", f.RegPanel, "QFrame"},
        {"RegAStrGrid", f.RegAStrGrid, "StringGridView"},
        {"MryMainPanel", f.MryMainPanel, "QFrame"},
        {"MryStackSplitter", f.MryStackSplitter, "QSplitter"},
        {"MryPanel", f.MryPanel, "QFrame"},
        {"MryStrGrid", f.MryStrGrid, "StringGridView"},
        {"MryStackPanel", f.MryStackPanel, "QFrame"},
        {"StackStrGrid", f.StackStrGrid, "StringGridView"},
        {"PopupMenu2", f.PopupMenu2, "QMenu"},
        {"PopupMenuOnMsgErrorStrGrid", f.PopupMenuOnMsgErrorStrGrid, "QMenu"},
        {"MenuItem_0", f.MenuItem_0, "QAction"},
        {"PopupMenuOnMsgStrGrid", f.PopupMenuOnMsgStrGrid, "QMenu"},
        {"Copytheselectedmessagesonclick1", f.Copytheselectedmessagesonclick1, "QAction"},
        {"ApplicationEvents1", f.ApplicationEvents1, "QObject"},
        {"uTimer", f.uTimer, "QTimer"},
        {"uIN_Timer", f.uIN_Timer, "QTimer"},
        {"StateTimer", f.StateTimer, "QTimer"},
    };
}

// gtest makes a new fixture object for each TEST_F, so each test gets a fresh form from QuietForm.
// A language switch or a disabled action in one test does not carry into the next.
class MFormLayout : public ::testing::Test, protected QuietForm {};

TEST_F(MFormLayout, EveryControlIsFoundByItsNameAsItsMember)
{
    // SCOPED_TRACE puts the row's name on every failure inside the loop, so a failing row can be
    // told apart from the other rows.
    for (const Member& m : allMembers(form)) {
        SCOPED_TRACE(m.name);
        // An ASSERT inside the loop returns from the whole test body, not just this row. That
        // keeps the lines below from dereferencing a null member.
        ASSERT_NE(m.member, nullptr);
        EXPECT_EQ(m.member->objectName(), name(m.name));
        // Checked through the meta-object, not by a cast. A member typed as a base class still
        // fails here if the object made for it is of the wrong class.
        EXPECT_TRUE(m.member->inherits(m.className));
        // The one object of its kind with that name, so a look-up cannot pick another.
        const QList<QObject*> same = form.findChildren<QObject*>(name(m.name));
        // Only same-named objects of the row's class are counted. A menu and its menuAction may
        // share a name, as the submenu test expects, but just one QAction may answer to that name.
        // For "QObject" rows every match inherits QObject, so the expected count is simply the
        // number found.
        EXPECT_EQ(std::count_if(same.begin(), same.end(),
                                [&](QObject* o) { return o->inherits(m.className); }),
                  m.className == std::string("QObject") ? same.size() : 1);
        // findChildren searches recursively, so this holds when the member is anywhere under the
        // form, not only among its direct children.
        EXPECT_TRUE(same.contains(m.member));
    }
}

// The window makes no file dialog as it is made and shown: each dialog is made by its command,
// since a dialog made with the window would read "SRC" at every start and close.
TEST_F(MFormLayout, NoFileDialogIsMadeWithTheWindow)
{
    // The window is shown as a user would see it, because a dialog made while showing would be
    // missed by a check on a form that was only constructed.
    form.show();
    // Lets posted events from showing run first. A dialog made by work that was queued during show
    // is then counted as well.
    QCoreApplication::processEvents();
    // Only dialogs parented somewhere under the form are found. The count must be zero.
    EXPECT_TRUE(form.findChildren<QFileDialog*>().isEmpty());
}

// A submenu answers to its name twice: as a QMenu, and as the action that places it in its parent
// menu.
TEST_F(MFormLayout, SubmenusAreFoundAsMenuAndAsMenuAction)
{
    // Each pair holds a name and the QMenu member that must answer to it.
    const std::pair<const char*, QMenu*> menus[] = {
        {"FileMenuItem", form.FileMenuItem},
        {"EditMenuItem", form.EditMenuItem},
        {"FindMainMenuItem", form.FindMainMenuItem},
        {"ViewMenuItem", form.ViewMenuItem},
        {"MemoRichMenuItem", form.MemoRichMenuItem},
        {"TimeAnalystMenuItem", form.TimeAnalystMenuItem},
        {"AssembleMainMenuItem", form.AssembleMainMenuItem},
        {"RunMainMenuItem", form.RunMainMenuItem},
        {"ToolMenuItem", form.ToolMenuItem},
        {"HelpMenuItem", form.HelpMenuItem},
    };
    // Structured bindings split each pair, and the name feeds both look-ups below.
    for (const auto& [menuName, menu] : menus) {
        // Names the submenu on each failure, so the ten cases can be told apart.
        SCOPED_TRACE(menuName);
        // findChild returns the first match of that type. The member must be what a name look-up
        // finds, or code that looks menus up by name would reach another object.
        EXPECT_EQ(form.findChild<QMenu*>(name(menuName)), menu);
        // The menu's own menuAction must be the action found under the same name, so it carries
        // that objectName as well.
        EXPECT_EQ(form.findChild<QAction*>(name(menuName)), menu->menuAction());
    }
}

// The open button's drop-down holds fifteen recent-file entries, named and tagged by index.
TEST_F(MFormLayout, RecentFileItemsCarryTheirTags)
{
    // Indexes 0 to 14 give the names DropDownMenuItem0 to DropDownMenuItem14.
    for (int i = 0; i < 15; ++i) {
        // The name is built from the index, so a gap or a misnumbered entry fails at that index.
        QAction* item = form.findChild<QAction*>(u"DropDownMenuItem%1"_s.arg(i));
        // Stops the test if an entry is missing, before it is dereferenced below.
        ASSERT_NE(item, nullptr);
        // The index accessor must return the same object that the name look-up finds.
        EXPECT_EQ(form.dropDownMenuItem(i), item);
        // The action's data holds its own index, so a handler can tell from the triggered action
        // which entry was chosen.
        EXPECT_EQ(item->data().toInt(), i);
        // Every entry must sit in the popup that hangs from the open button.
        EXPECT_TRUE(form.PopupMenu2->actions().contains(item));
    }
    // The accessor's range is exactly 0 to 14, so both neighbours outside it give null, not an
    // entry.
    EXPECT_EQ(form.dropDownMenuItem(15), nullptr);
    // A negative index is outside the range too and also gives null.
    EXPECT_EQ(form.dropDownMenuItem(-1), nullptr);
    // The recent-file popup is the menu of the open tool button, so the entries show as that
    // button's drop-down.
    EXPECT_EQ(form.FileOpenToolButton->menu(), form.PopupMenu2);
}

// Each grid case checks row and column counts, default cell sizes and header counts against the
// design.
TEST_F(MFormLayout, GridsHaveTheDesignSizes)
{
    // One expected layout, read from the grid model and from its view.
    struct GridCase {
        const char* name;
        // cols and rows are cell counts. rowHeight and colWidth are the view's default pixel
        // sizes. fixedCols and fixedRows are the header rows and columns.
        int cols, rows, rowHeight, colWidth, fixedCols, fixedRows;
    };
    // The machine grids are laid out again at creation; their layouts have tests of their own.
    // The message grid's layout gives it its 16 columns.
    const GridCase cases[] = {
        {"MsgStrGrid", 16, 40, 20, 654, 1, 0},
        {"MsgErrorStrGrid", 2, 50, 27, 50, 0, 0},
        {"RegStrGrid", 23, 28, 20, 20, 1, 1},
    };
    // SCOPED_TRACE in the loop names the grid on each failing check.
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Looked up by name and type, so a same-named object of another class cannot be picked.
        auto* view = form.findChild<StringGridView*>(name(c.name));
        ASSERT_NE(view, nullptr);
        // Counts come from the grid model behind the view, while the default sizes come from the
        // view itself.
        const StringGrid* grid = view->grid();
        EXPECT_EQ(grid->colCount(), c.cols);
        EXPECT_EQ(grid->rowCount(), c.rows);
        EXPECT_EQ(view->defaultRowHeight(), c.rowHeight);
        EXPECT_EQ(view->defaultColWidth(), c.colWidth);
        EXPECT_EQ(grid->fixedCols(), c.fixedCols);
        EXPECT_EQ(grid->fixedRows(), c.fixedRows);
    }
    // A click on the error grid selects a whole message row, not a single cell.
    EXPECT_EQ(form.MsgErrorStrGrid->selectionBehavior(), QAbstractItemView::SelectRows);
    // The widget's own size is checked apart from its cells. Twenty-three columns of 20 pixels
    // would be 460 pixels wide, so the view is far smaller than its cells.
    EXPECT_EQ(form.RegStrGrid->size(), QSize(23, 25));
}

// Checks captions after the switch to Japanese, together with the design-time state of checks,
// slider and timers.
TEST_F(MFormLayout, JapaneseCaptionsAndDesignStates)
{
    form.OnMenuItemJPNClick(); // the test locale starts the window in English
    // The comparison is exact, so the three trailing spaces belong to the expected title.
    EXPECT_EQ(form.windowTitle(), u"CASL2/COMET2 Vorkenta   "_s);
    // The global MForm must point at the window under test, so code that reaches the window
    // through it acts on this one.
    EXPECT_EQ(MForm, &form);
    // Each caption is read as the array is built, which is after the language switch above. Some
    // entries, such as the two area buttons and MenuItem_0, keep English text in Japanese mode.
    const std::pair<QString, QString> captions[] = {
        {form.FileMenuItem->title(), u"ファイル (&F)"_s},
        {form.RunMainMenuItem->title(), u"実行 (&R)"_s},
        {form.ToolMenuItem->title(), u"ツール (&T)"_s},
        {form.MenuItemHelpJPN->text(), u"日本語のヘルプ (&H)"_s},
        {form.MenuItemENU->text(), u"英語　表示 (&E)"_s},
        {form.KExitMenuItem->text(), u"強制終了 COMET2 (&X)"_s},
        {form.EffAdrCntBitBtn->text(), u"実効アドレス表示を起動"_s},
        {form.RollBackBitBtn->text(), u"ロールバック機能を起動"_s},
        {form.SpeedTrackBarGroupBox->title(), u"クロック周波数設定"_s},
        {form.StackCheckBox->text(), u"スタック"_s},
        {form.StackAreaOpenButton->text(), u"Stack Area Open"_s},
        {form.MsgStrGridOpenButton->text(), u"Message Area Open"_s},
        {form.HaultToolButton->text(), u"強制終了"_s},
        {form.RichEdit->toPlainText(), u"RichEdit \nText Editor"_s},
        {form.MenuItem_0->text(), u"Copy"_s},
    };
    // With no trace, a failure shows the two strings themselves, and that is enough to find the
    // entry.
    for (const auto& [actual, expected] : captions)
        EXPECT_EQ(actual, expected);

    // All four trace boxes start checked.
    for (QCheckBox* box :
         {form.ScodeCheckBox, form.MryCheckBox, form.RegCheckBox, form.StackCheckBox})
        EXPECT_TRUE(box->isChecked());
    // Forced stop stays disabled while nothing is running.
    EXPECT_FALSE(form.HaultToolButton->isEnabled());
    // The clock slider starts at 5.
    EXPECT_EQ(form.SpeedTrackBar->value(), 5);
    // Creation sets the line size 9 over the design's 2.
    EXPECT_EQ(form.SpeedTrackBar->singleStep(), 9);
    // The page step of 1 is smaller than the single step, so PageUp and PageDown move the slider
    // less than the arrow keys do.
    EXPECT_EQ(form.SpeedTrackBar->pageStep(), 1);
    // A dynamic property on the replace action. If it were never set, toString would give an empty
    // string and the check would fail.
    EXPECT_EQ(form.SearchReplace1->property("findText").toString(), u"LAD"_s);

    // No timer runs right after creation.
    for (QTimer* timer : {form.uTimer, form.uIN_Timer, form.StateTimer})
        EXPECT_FALSE(timer->isActive());
    // Only the two update timers have their interval checked. The state timer's interval is left
    // open.
    EXPECT_EQ(form.uTimer->interval(), 500);
    // The input timer also uses 500 milliseconds.
    EXPECT_EQ(form.uIN_Timer->interval(), 500);
}

// Items hidden in the design stay hidden after a language switch shows the menus again.
TEST_F(MFormLayout, ItemsHiddenInTheDesignAreHidden)
{
    form.OnMenuItemJPNClick(); // the test locale starts the window in English
    // The memo or rich-edit submenu is hidden as a whole through its menuAction. The language
    // items are hidden even though the switch above uses one of them.
    for (QAction* item :
         {form.ImportTxtMenuItem, form.SearchFindFirstMenuItem, form.FindNextMenuItem,
          form.MemoRichMenuItem->menuAction(), form.MenuItemENU, form.MenuItemJPN, form.N21,
          form.MenuItemHtmlHelp, form.AboutBoxGlobalAreaMenuItem, form.AboutBox1MenuItem}) {
        // objectName is used as the trace, so a failure names the item that is still visible.
        SCOPED_TRACE(item->objectName().toStdString());
        EXPECT_FALSE(item->isVisible());
    }
    // A hidden item still keeps its checked state, and after the switch the Japanese one holds it.
    EXPECT_TRUE(form.MenuItemJPN->isChecked());
    // Of the memo and rich-edit choices, the memo one starts checked.
    EXPECT_TRUE(form.MemoMenuItem->isChecked());
    // The rich-edit item carries 1 in its data as its tag.
    EXPECT_EQ(form.RichEditMenuItem->data().toInt(), 1);
}

// Checking one clock source must uncheck the other two, as an exclusive action group does.
TEST_F(MFormLayout, ClockItemsAreOneRadioGroup)
{
    // QueryPerformanceCount is the source checked at start.
    EXPECT_TRUE(form.QueryPerformanceCountMenuItem->isChecked());
    // Triggering a checkable action checks it.
    form.StdChronoMenuItem->trigger();
    EXPECT_TRUE(form.StdChronoMenuItem->isChecked());
    // The exclusive group then drops the earlier choice.
    EXPECT_FALSE(form.QueryPerformanceCountMenuItem->isChecked());
    // The third item stays unchecked as well, so just one of the three is ever checked.
    EXPECT_FALSE(form.StdClockMenuItem->isChecked());
}

// Pairs a menu item or tool button name with the name of the action it must forward to.
struct Binding {
    const char* item;
    const char* action;
};
// Menu items that must fire their action when triggered.
const Binding kMenuBindings[] = {
    {"FileNewMenuItem", "FileNew1Action"},
    {"FileSaveMenuItem", "FileSaveAction"},
    {"FileSaveAsMenuItem", "FileSaveAs1"},
    {"UndoMenuItem", "EditUndo1"},
    {"CutMenuItem", "EditCut1"},
    {"ALineUpperCaseMenuItem", "ALineUpperCaseAction"},
    {"AllLinesUpperCaseMenuItem", "AllLineUpperCaseAction"},
    {"FindMenuItem", "SearchFind1"},
    {"FindAFileInFilesMenuItem", "SearchFindAFileInFilesAction"},
    {"MoveToMryValMenuItem", "MoveToMryValAction"},
    {"FontMenuItem", "DialogFontEdit1"},
    {"AssembleMenuItem", "AssembleAction"},
    {"SettingsAssemblerMenuItem", "SettingOfAssemblerAction"},
    {"RunAutoStepMenuItem", "RunAutoStepAction"},
    {"RunOneStepMenuItem", "RunOneStepAction"},
    {"RunAutoStepAgainMenuItem", "RunAutoStepAgainAction"},
    {"RunFastMenuItem", "RunFastAction"},
    {"DspEffAdrCntFormMenuItem", "DspEffAdrCntAction"},
    {"MenuItemHelpGenereal", "HelpOnHelp1"},
};
// Tool buttons that must fire their action when clicked.
const Binding kButtonBindings[] = {
    {"FileNewToolButton", "FileNew1Action"},
    {"DeleteToolButton", "EditDelete1"},
    {"ReplaceToolButton", "SearchReplace1"},
    {"ToAllLineUpperCaseToolButton", "AllLineUpperCaseAction"},
    {"AssembleToolButton", "AssembleAction"},
    {"KExitToolButton", "KExitAction"},
    {"RunFastToolButton", "RunFastAction"},
    {"EffAdrCntToolButton", "DspEffAdrCntAction"},
};

// Checks each listed item and button against its action through the triggered signal.
TEST_F(MFormLayout, MenuItemsAndToolButtonsTriggerTheirActions)
{
    // The run state may have disabled some; the bindings are the point here.
    for (QAction* a : form.findChildren<QAction*>())
        a->setEnabled(true);
    // Buttons are enabled too, because clicking a disabled button and triggering a disabled action
    // both do nothing, and that would hide a correct binding.
    for (QToolButton* b : form.findChildren<QToolButton*>())
        b->setEnabled(true);
    // Each binding is checked on its own, with the item's name as the trace.
    for (const Binding& b : kMenuBindings) {
        SCOPED_TRACE(b.item);
        // The action is found by name, the same way as in the tables above.
        auto* action = form.findChild<QAction*>(name(b.action));
        // A fresh spy for each row, made before the trigger, counts only this row's signal.
        QSignalSpy spy(action, &QAction::triggered);
        // The item is triggered directly, not through its menu.
        form.findChild<QAction*>(name(b.item))->trigger();
        // Exactly one: zero would mean no link, and two would mean the item forwards twice.
        EXPECT_EQ(spy.count(), 1);
    }
    for (const Binding& b : kButtonBindings) {
        SCOPED_TRACE(b.item);
        auto* action = form.findChild<QAction*>(name(b.action));
        QSignalSpy spy(action, &QAction::triggered);
        // click() goes through the button's own press and release, as a mouse click does.
        form.findChild<QToolButton*>(name(b.item))->click();
        // The button must fire its action once per click.
        EXPECT_EQ(spy.count(), 1);
    }
}

// Items take the action's caption and shortcut, except that an item's own caption wins over the
// action's.
TEST_F(MFormLayout, MenuItemsTakeTheActionsCaptionAndShortcutUnlessTheyHaveTheirOwn)
{
    form.OnMenuItemJPNClick(); // the test locale starts the window in English
    // The item shows its action's caption in the current language.
    EXPECT_EQ(form.RunFastMenuItem->text(), u"高速実行 (&F)"_s);
    // The item carries its action's shortcut as well.
    EXPECT_EQ(form.RunFastMenuItem->shortcut(), QKeySequence(u"Ctrl+F5"_s));
    EXPECT_EQ(form.AssembleMenuItem->text(), u"アセンブルする (&A)"_s);
    // Assemble's item takes F4 from its action.
    EXPECT_EQ(form.AssembleMenuItem->shortcut(), QKeySequence(u"F4"_s));
    // This item has a caption of its own, which is checked again below.
    EXPECT_EQ(form.MenuItemHelpGenereal->text(), u"ヘルプ (&H)"_s);

    // A later shortcut of the action reaches its item.
    form.EditUndo1->setShortcut(QKeySequence(u"Ctrl+U"_s));
    // The link is live: a shortcut set on the action after creation still reaches its menu item.
    EXPECT_EQ(form.UndoMenuItem->shortcut(), QKeySequence(u"Ctrl+U"_s));
    // A caption of the item's own is not replaced by the action's.
    form.HelpOnHelp1->setText(u"Help on help"_s);
    // The action's new English text does not reach the item, which keeps its own Japanese caption.
    EXPECT_EQ(form.MenuItemHelpGenereal->text(), u"ヘルプ (&H)"_s);
}

// Each control's enabled state can be set on its own, while the action's change still reaches
// them.
TEST_F(MFormLayout, MenuItemAndToolButtonAreEnabledApart)
{
    // Disabling the item leaves the button and the action as they were.
    form.RunFastMenuItem->setEnabled(false);
    EXPECT_TRUE(form.RunFastToolButton->isEnabled());
    EXPECT_TRUE(form.RunFastAction->isEnabled());
    // The item is enabled again before the next step.
    form.RunFastMenuItem->setEnabled(true);
    form.RunFastToolButton->setEnabled(false);
    // Disabling the button likewise leaves the item enabled.
    EXPECT_TRUE(form.RunFastMenuItem->isEnabled());

    // The action's own change reaches the controls that still agreed with it.
    form.RunFastToolButton->setEnabled(true);
    // Both controls agreed with the action at this point, so both follow it to disabled.
    form.RunFastAction->setEnabled(false);
    // The menu item followed the action.
    EXPECT_FALSE(form.RunFastMenuItem->isEnabled());
    // The tool button followed the action too.
    EXPECT_FALSE(form.RunFastToolButton->isEnabled());
    // A disabled action does nothing, whichever control asks.
    QSignalSpy fast(form.RunFastAction, &QAction::triggered);
    // Only the item is enabled again, so the action alone stays disabled.
    form.RunFastMenuItem->setEnabled(true);
    // The item is enabled and forwards, so it is the action's own disabled state that must stop
    // the signal.
    form.RunFastMenuItem->trigger();
    // No triggered signal comes from the disabled action.
    EXPECT_EQ(fast.count(), 0);
}

// Hiding the action hides the menu item and the toolbar slot that holds the assemble button.
TEST_F(MFormLayout, HidingAnActionHidesItsMenuItemAndToolButton)
{
    // A widget on a toolbar is shown through an action of its own, so the slot action, not the
    // button, is checked.
    QAction* buttonSlot = nullptr;
    // Searches every toolbar action for the one that stands for the assemble button.
    for (QAction* a : form.ToolBar1->actions()) {
        // widgetForAction gives the widget shown for that slot.
        if (form.ToolBar1->widgetForAction(a) == form.AssembleToolButton)
            buttonSlot = a;
    }
    // Stops if the button is not on the toolbar, so no null is used below.
    ASSERT_NE(buttonSlot, nullptr);
    // A hide on the action must reach both controls.
    form.AssembleAction->setVisible(false);
    // The menu item is hidden with its action.
    EXPECT_FALSE(form.AssembleMenuItem->isVisible());
    // The toolbar slot is hidden too.
    EXPECT_FALSE(buttonSlot->isVisible());
    // Showing the action again brings both back.
    form.AssembleAction->setVisible(true);
    EXPECT_TRUE(form.AssembleMenuItem->isVisible());
    EXPECT_TRUE(buttonSlot->isVisible());
}

// Tests of keys and mouse events, which need the window shown and active so that shortcuts and
// focus work.
class MFormShown : public ::testing::Test, protected QuietForm {
protected:
    // Runs before each test in this fixture.
    void SetUp() override
    {
        // The run shortcuts assemble, which saves the editor: never over a shipped sample.
        form.SetFilenameAtPresent(dir.filePath(QStringLiteral("shown.txt")));
        // A fixed size gives the arrangement test known room, so the panel positions it compares
        // do not depend on the screen.
        form.resize(1280, 800);
        // The window must be shown before it can become active.
        form.show();
        // Makes the form the active window, so its shortcuts can fire.
        QApplication::setActiveWindow(&form);
        // A fatal failure in SetUp skips the test body, so no key is sent to a window that never
        // became active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
};

// Ctrl+F5 follows the action's enabled state, not the menu item's.
TEST_F(MFormShown, RunKeyActsWhileItsActionIsEnabledWhateverItsMenuItemShows)
{
    // One combination of states and whether the key should fire.
    struct Case {
        // The state set on the menu item.
        bool itemOn;
        // The state set on the action.
        bool actionOn;
        // Whether the key must trigger the action.
        bool acts;
    };
    // A disabled action takes its controls and its key with it.
    for (const Case c :
         {Case{true, true, true}, Case{false, true, true}, Case{true, false, false}}) {
        // Names the combination on any failure.
        SCOPED_TRACE(std::string(c.itemOn ? "item on" : "item off") +
                     (c.actionOn ? ", action on" : ", action off"));
        // The action is set first: its change reaches controls that agree with it, and the item is
        // then set to its own state. In the case {true, false}, the action's disable pulls the
        // item off, and the next line turns it on again.
        form.RunFastAction->setEnabled(c.actionOn);
        form.RunFastMenuItem->setEnabled(c.itemOn);
        // The spy is made for each case, so counts do not add up across cases.
        QSignalSpy fast(form.RunFastAction, &QAction::triggered);
        // Sent to the form, so the shortcut system decides who answers.
        QTest::keyClick(&form, Qt::Key_F5, Qt::ControlModifier);
        // One signal when the key acts, none otherwise.
        EXPECT_EQ(fast.count(), c.acts ? 1 : 0);
    }
    // Leaves the action enabled for whatever follows.
    form.RunFastAction->setEnabled(true);
}

// F9 reaches exactly one handler: the menu item or the action, never both.
TEST_F(MFormShown, ForcedStopKeyReachesItsHandlerOnce)
{
    // F9 belongs to both KExitMenuItem and KExitAction: the menu item answers it while it is
    // enabled, the action while the item is not. The action's key waits for a machine to end.
    form.Memo->setPlainText(QStringLiteral("PRG\tSTART\n\tRET\n\tEND\n"));
    // Assembles a small program so there is something for F9 to stop.
    form.AssembleAction->trigger();
    // Stops if the assemble left MainForm's member null, since the key checks below need it set.
    ASSERT_NE(MainForm->mm, nullptr);
    // Runs with the item enabled first, then disabled.
    for (const bool itemOn : {true, false}) {
        SCOPED_TRACE(itemOn ? "item enabled" : "item disabled");
        // Only the item's state changes; the action keeps its own.
        form.KExitMenuItem->setEnabled(itemOn);
        // Counts the action's answers to the key.
        QSignalSpy action(form.KExitAction, &QAction::triggered);
        // Counts the item's answers to the key.
        QSignalSpy item(form.KExitMenuItem, &QAction::triggered);
        // A single press for each state.
        QTest::keyClick(&form, Qt::Key_F9);
        // With the item enabled: item 1, action 0.
        EXPECT_EQ(item.count(), itemOn ? 1 : 0);
        // With the item disabled: item 0, action 1.
        EXPECT_EQ(action.count(), itemOn ? 0 : 1);
    }
}

// The Delete key in the editor deletes a character, not through the delete action.
TEST_F(MFormShown, EditorKeepsItsOwnDeleteKey)
{
    // Two characters, so one deletion is easy to see.
    form.Memo->setPlainText(u"AB"_s);
    form.Memo->setFocus();
    // The cursor sits before "A", so Delete removes the A.
    form.Memo->moveCursor(QTextCursor::Start);
    // EditDelete1 is the action behind the delete tool button; it must not see the key.
    QSignalSpy del(form.EditDelete1, &QAction::triggered);
    // The key goes straight to the editor.
    QTest::keyClick(form.Memo, Qt::Key_Delete);
    // Only the A went.
    EXPECT_EQ(form.Memo->toPlainText(), u"B"_s);
    // The action was never fired.
    EXPECT_EQ(del.count(), 0);
}

// A key-down handler that accepts a key keeps it from the editor; keys it leaves alone are typed
// as usual.
TEST_F(MFormShown, KeyHandlerTakesAKeyFromTheEditorByAcceptingIt)
{
    // Stand-in for the editor's key-down handler: it swallows X and lets the rest through.
    WidgetEvents::of(form.Memo)->onKeyDown = [](QKeyEvent* e) {
        // Only X is accepted. "AXB" typed in gives "AB": A and B reach the editor and X does not.
        if (e->key() == Qt::Key_X)
            e->accept();
    };
    // keyClicks goes to the widget it is given, and focus makes the editor react as it would for a
    // user.
    form.Memo->setFocus();
    // Three key presses in a row.
    QTest::keyClicks(form.Memo, u"AXB"_s);
    // The editor holds the two keys the handler let through.
    EXPECT_EQ(form.Memo->toPlainText(), u"AB"_s);
}

// The grid reports clicks and downward wheel turns to its handlers, and a handler that accepts the
// wheel stops the grid's own scrolling.
TEST_F(MFormShown, GridReportsClickAndWheelToItsHandlers)
{
    // Counts calls to the click handler.
    int clicks = 0;
    // Counts calls to the wheel-down handler.
    int downs = 0;
    // The handler set of the memory grid.
    WidgetEvents* events = WidgetEvents::of(form.MryStrGrid);
    // The click handler only counts.
    events->onClick = [&clicks] { ++clicks; };
    // Counts, then accepts, so the event counts as handled.
    events->onWheelDown = [&downs](QWheelEvent* e) {
        ++downs;
        e->accept();
    };
    // An item view receives mouse and wheel input on its viewport, so the events are sent there.
    QWidget* viewport = form.MryStrGrid->viewport();
    // A click inside the first visible cells.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(10, 10));
    // One click reached the handler.
    EXPECT_EQ(clicks, 1);
    // The top row before the wheel, to compare after.
    const int top = form.MryStrGrid->grid()->topRow();
    // An angle delta of (0, -120) is one notch turned toward the user, which is downward. The
    // pixel delta is null and the scroll is not inverted.
    QWheelEvent wheel(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent is delivered at once, so the counts can be checked right after.
    QApplication::sendEvent(viewport, &wheel);
    // The turn reached the wheel-down handler.
    EXPECT_EQ(downs, 1);
    // The handler took the wheel, so the grid did not scroll by itself.
    EXPECT_EQ(form.MryStrGrid->grid()->topRow(), top);
}

// The edit commands act on whichever editor has focus.
TEST_F(MFormShown, EditMenuWorksOnTheFocusedEditor)
{
    // One line of source in the editor.
    form.Memo->setPlainText(u"LD GR1,A"_s);
    // Focus decides which editor the commands below act on.
    form.Memo->setFocus();
    // Select all takes all of the focused editor's text.
    form.SelectAllMenuItem->trigger();
    // The whole line is selected.
    EXPECT_EQ(form.Memo->textCursor().selectedText(), u"LD GR1,A"_s);
    // Delete removes the selection.
    form.DeleteToolButton->click();
    // Nothing is left.
    EXPECT_EQ(form.Memo->toPlainText(), QString());
    // Undo brings the text back, so the delete went through the editor's own undo history.
    form.UndoMenuItem->trigger();
    // The original line is back.
    EXPECT_EQ(form.Memo->toPlainText(), u"LD GR1,A"_s);
}

// Checks where the panels sit against each other, plus the sizes and panel counts of the two
// status bars.
TEST_F(MFormShown, ArrangementPutsEditorLeftAndControlPanelRight)
{
    // Gives a widget's rectangle in its window's coordinates, so panels inside different parents
    // can be compared.
    const auto global = [](QWidget* w) {
        return QRect(w->mapTo(w->window(), QPoint()), w->size());
    };
    // The control panel keeps its fixed width of 260.
    EXPECT_EQ(form.CtrlPanel->width(), 260);
    // QRect::right() is left + width - 1, so a panel starting just past its neighbour gives left
    // equal to right plus 1. GE allows that, and any gap beyond it.
    EXPECT_GE(global(form.CtrlPanel).left(), global(form.NonCtrlPanel).right());
    // The editor lies left of the panel beside it.
    EXPECT_LT(global(form.EditPanel).right(), global(form.NonEditPanel).left());
    // The message area lies below the panel above it.
    EXPECT_LT(global(form.NonMsgWarnPanel).bottom(), global(form.MsgWarnPanel).top());
    // The stack grid lies below the memory grid.
    EXPECT_LT(global(form.MryPanel).bottom(), global(form.MryStackPanel).top());
    // The toolbar starts above the control panel.
    EXPECT_EQ(global(form.ToolBar1).top() < global(form.CtrlPanel).top(), true);
    // StatusBar1 is the window's own status bar; StatusBar2 is a separate widget.
    EXPECT_EQ(form.statusBar(), form.StatusBar1);
    // The second status bar sits below the control panel.
    EXPECT_GT(global(form.StatusBar2).top(), global(form.CtrlPanel).bottom());
    // The first status bar is 23 pixels high.
    EXPECT_EQ(form.StatusBar1->height(), 23);
    // The second is 19 pixels high.
    EXPECT_EQ(form.StatusBar2->height(), 19);
    // The first bar has four panels.
    EXPECT_EQ(form.StatusBar1->panelCount(), 4);
    // The second bar has one panel.
    EXPECT_EQ(form.StatusBar2->panelCount(), 1);
}

} // namespace
