// Tests of the steps the program's own start-up wires into its windows: every step the windows
// call is set, New's reset of the last assembly and the editor's hint after an assembly, through
// the windows made as the program makes them, in both languages.
#include "controller/tmainform.h"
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
#include <QPlainTextEdit>
#include <QTest>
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

// Every step the file commands and the views call, but the ones that have a default, is set
// where the program makes its windows.
TEST(StartWindowsSteps, EveryStepTheWindowsCallIsSet)
{
    StartWindows w;
    const SourceFileWindow& files = w.form.files().windowSteps();
    const RecentFileOpen& recent = w.form.recentOpen();
    const MainViewServices views = w.form.controllerViewServices();
    const std::pair<const char*, bool> steps[] = {
        {"files: langFlag", bool(files.langFlag)},
        {"files: controllerLangFlag", bool(files.controllerLangFlag)},
        {"files: runAutoStepEnabled", bool(files.runAutoStepEnabled)},
        {"files: commandsHeld", bool(files.commandsHeld)},
        {"files: setMainCaption", bool(files.setMainCaption)},
        {"files: dspTitleCasl2", bool(files.dspTitleCasl2)},
        {"files: setStatusPath", bool(files.setStatusPath)},
        {"files: setStateLabel", bool(files.setStateLabel)},
        {"files: setSaveButtonEnabled", bool(files.setSaveButtonEnabled)},
        {"files: newText", bool(files.newText)},
        {"files: readWriteRecentFile", bool(files.readWriteRecentFile)},
        {"files: fileNewCmd", bool(files.fileNewCmd)},
        {"files: clearMessages", bool(files.clearMessages)},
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
