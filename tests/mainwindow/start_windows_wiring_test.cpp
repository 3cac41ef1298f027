// Tests of the steps the program's own start-up wires into its windows: every step the windows
// call is set and reached by the file commands, New's reset of the last assembly and the
// editor's hint after an assembly, through the windows made as the program makes them, in both
// languages.
#include "controller/tmainform.h"
#include "file_commands/file_command_texts.h"
#include "file_commands/recent_file_list.h"
#include "file_commands/source_files.h"
#include "foundation/run_state.h"
#include "platform/string_grid.h"
#include "platform_ui/hints.h"
#include "platform_ui/panel_status_bar.h"
#include "support/start_windows.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

bool gridIsEmpty(const StringGrid& grid)
{
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int col = 0; col < grid.colCount(); ++col)
            if (!grid.cell(col, row).isEmpty())
                return false;
    return true;
}

// The start windows shown and active in the language of the test, with a source file.
class StartWindowsWiring : public ::testing::TestWithParam<bool>, protected StartWindows {
protected:
    StartWindowsWiring()
    {
        if (english)
            form.OnMenuItemENUClick();
        else
            form.OnMenuItemJPNClick();
        form.SetFilenameAtPresent(dir.filePath(u"old.txt"_s));
        QFile file(form.GetFilenameAtPresent());
        if (file.open(QIODevice::WriteOnly))
            file.close();
        form.resize(1280, 800);
        form.show();
        QApplication::setActiveWindow(&form);
    }

    void assemble(const QStringList& lines)
    {
        form.Memo->setPlainText(lines.join(u'\n'));
        form.AssembleActionExecute();
    }

    const bool english = GetParam();
};

const QStringList kWiredGoodProgram = {u"MAIN    START"_s, u"        LD      GR1,DATA"_s,
                                       u"        RET"_s, u"DATA    DC      5"_s, u"        END"_s};
const QStringList kWiredFaultyProgram = {u"MAIN    START"_s, u"        LDX     GR2,DATA"_s,
                                         u"        RET"_s, u"DATA    DC      5"_s,
                                         u"        END"_s};

TEST_P(StartWindowsWiring, CtrlNAfterAnAssemblyWithErrorsStartsAFreshText)
{
    assemble(kWiredFaultyProgram);
    ASSERT_GT(form.iAsmErrorKazu, 0);
    ASSERT_FALSE(gridIsEmpty(*MainForm->MsgErrorStrGrid));
    MainForm->LastFileName = form.GetFilenameAtPresent();
    MainForm->StatusBar2->setPanelText(0, u"the last assembly"_s);
    // The student had narrowed the editor.
    form.setEditPanelWidth(MainForm->EditPanelWidth / 2);
    ASSERT_LT(form.editPanelWidth(), MainForm->EditPanelWidth);
    MainForm->MsgStrGrid->setCell(1, 0, u"an old message"_s);

    form.Memo->setFocus();
    QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);

    const QString cwd = form.files().currentDir();
    EXPECT_TRUE(form.Memo->toPlainText().isEmpty());
    EXPECT_FALSE(form.Memo->document()->isModified());
    EXPECT_EQ(form.GetFilenameAtPresent(),
              cwd + u"/SRC/"_s + (english ? u"Untitled.txt"_s : u"無題.txt"_s));
    EXPECT_TRUE(gridIsEmpty(*MainForm->MsgErrorStrGrid));
    EXPECT_TRUE(gridIsEmpty(*MainForm->MsgStrGrid));
    EXPECT_EQ(form.editPanelWidth(), MainForm->EditPanelWidth);
    EXPECT_EQ(form.msgWarnPanelHeight(), 0);
    // The settings name the new text, not the old file, as the last file.
    EXPECT_EQ(MainForm->LastFileName, cwd + u"/Untitled.txt"_s);
    EXPECT_EQ(MainForm->StatusBar2->panelText(0), u" "_s + cwd + u"/Untitled.txt"_s);
    EXPECT_EQ(currentRunState().AtWork(), Work::Ready);
    EXPECT_EQ(currentRunState().RunMode(), RunPhase::Loaded);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u"\n"_s).toStdString();
}

// The file commands reach every step the start wires into the windows: the run's two guards, the
// save question in the controller's language and the new text's name in the window's, the
// title the controller keeps and the one the window shows, the status bar's path and caret, the
// state label, the save button, the recent files, the controller's New and the message grid.
TEST_P(StartWindowsWiring, TheFileCommandsReachEveryStepTheStartWires)
{
    const QString opened = dir.filePath(u"opened.txt"_s);
    {
        QFile file(opened);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("MAIN    START\n        RET\n        END\n");
    }
    int asked = 0;
    form.files().chooseOpenFile() = [&](const FileDialogRequest&) {
        ++asked;
        return opened;
    };
    ASSERT_TRUE(form.RunAutoStepToolButton->isEnabled());

    // A run that holds the commands refuses Open with a box; one whose automatic-step run may
    // not begin refuses it silently.
    const RunState::Values idle = currentRunState().values();
    currentRunState().place(CommandGuard::FastRun);
    form.FileOpen1->trigger();
    currentRunState().place(idle);
    EXPECT_EQ(boxes.texts.size(), 1);
    form.RunAutoStepToolButton->setEnabled(false);
    form.FileOpen1->trigger();
    form.RunAutoStepToolButton->setEnabled(true);
    EXPECT_EQ(asked, 0);

    // Open over an edited text, while the controller speaks the other language.
    boxes.texts.clear();
    const int windowLanguage = english ? 1 : 0;
    MainForm->Language = 1 - windowLanguage;
    form.Memo->insertPlainText(u"edited"_s);
    form.StateLabel->setText(u"a state"_s);
    form.StatusBar1->setPanelText(1, u"a caret"_s);
    form.StatusBar1->setPanelText(2, u"a path"_s);
    MainForm->TitleFileName = u"another.txt"_s;
    MainForm->MsgStrGrid->setCell(1, 0, u"an old message"_s);
    form.FileOpen1->trigger();
    MainForm->Language = windowLanguage;
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(boxes.texts, QStringList{saveModifiedQuestionText(1 - windowLanguage)});
    EXPECT_TRUE(form.Memo->toPlainText().startsWith(u"MAIN    START"_s));
    EXPECT_EQ(form.StatusBar1->panelText(2), opened);
    EXPECT_NE(form.StatusBar1->panelText(1), u"a caret"_s);
    EXPECT_TRUE(form.StateLabel->text().isEmpty());
    EXPECT_EQ(MainForm->GetCurFileName(), u"opened.txt"_s);
    EXPECT_TRUE(form.windowTitle().startsWith(u"CASL2/COMET2 Vorkenta:   opened.txt"_s))
        << form.windowTitle().toStdString();
    EXPECT_EQ(recentFilePaths(form.recentMenu()).value(0), opened);
    EXPECT_TRUE(MainForm->MsgStrGrid->cell(1, 0).isEmpty());

    // New: the controller's step names the new text as the last file, and the text's name is
    // in the window's language.
    form.FileNew1Action->trigger();
    EXPECT_EQ(MainForm->LastFileName, form.files().currentDir() + u"/Untitled.txt"_s);
    EXPECT_TRUE(form.GetFilenameAtPresent().endsWith(english ? u"/Untitled.txt"_s : u"/無題.txt"_s))
        << form.GetFilenameAtPresent().toStdString();

    // New over an empty text, which no edit marks, takes the save button's stale state away.
    form.FileSaveToolButton->setEnabled(true);
    form.FileNew1Action->trigger();
    EXPECT_FALSE(form.FileSaveToolButton->isEnabled());
}

TEST_P(StartWindowsWiring, TheEditorsHintFollowsTheAssembly)
{
    assemble(kWiredGoodProgram);
    ASSERT_EQ(form.iAsmErrorKazu, 0);
    EXPECT_EQ(hintOf(form.Memo),
              english
                  ? u"|Do double-clicking on a line of code, the coresponding address will be "
                    u"highlighted in memory.  And vice versa with single-clicking."_s
                  : u"|カーソルのある行をダブルクリックすると対応するメモリのアドレスとその内容が"
                    u"表示される｡  逆はシングルクりックで可能。"_s);
    assemble(kWiredFaultyProgram);
    ASSERT_GT(form.iAsmErrorKazu, 0);
    EXPECT_EQ(hintOf(form.Memo), u"|"_s);
}

// Every step the recent-file open and the views call, but the ones that have a default, is set
// where the program makes its windows; the file commands' steps are driven above.
TEST(StartWindowsSteps, EveryStepTheWindowsCallIsSet)
{
    StartWindows w;
    const RecentFileOpen& recent = w.form.recentOpen();
    const MainViewServices views = w.form.controllerViewServices();
    const std::pair<const char*, bool> steps[] = {
        {"recent: menu", recent.menu != nullptr},
        {"recent: files", recent.files != nullptr},
        {"recent: maxItemNr", bool(recent.maxItemNr)},
        {"recent: langFlag", bool(recent.langFlag)},
        {"recent: queryKExitIfRunning", bool(recent.queryKExitIfRunning)},
        {"recent: setFileWork", bool(recent.setFileWork)},
        {"recent: setLastFileName", bool(recent.setLastFileName)},
        {"recent: resetAfterLoad", bool(recent.resetAfterLoad)},
        {"recent: runAutoStepEnabled", bool(recent.runAutoStepEnabled)},
        {"recent: focusEditor", bool(recent.focusEditor)},
        {"recent: dspTitleCasl2", bool(recent.dspTitleCasl2)},
        {"recent: setStatusPath", bool(recent.setStatusPath)},
        {"recent: setStateLabel", bool(recent.setStateLabel)},
        {"recent: clearMessages", bool(recent.clearMessages)},
        {"views: EnableMoveToMryControls", bool(views.EnableMoveToMryControls)},
        {"views: SetMemoHint", bool(views.SetMemoHint)},
        {"views: DspMryGridHint", bool(views.DspMryGridHint)},
        {"views: ParkGridSelection", bool(views.ParkGridSelection)},
        {"views: DspTitleCasl2", bool(views.DspTitleCasl2)},
    };
    for (const auto& [name, set] : steps)
        EXPECT_TRUE(set) << name;
}

INSTANTIATE_TEST_SUITE_P(Languages, StartWindowsWiring, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "English" : "Japanese");
                         });

} // namespace
