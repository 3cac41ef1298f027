// Tests of the help key through the window: F1 in the IN and OUT windows of a run, in the
// initial-values and offset dialogs of the menus, in the time-machine box, Find, Replace and Go
// to line, and in the main window, in both languages.
#include "controller/tmainform.h"
#include "dialogs/find_replace_dialog.h"
#include "dialogs/help_pages.h"
#include "mainwindow/search_commands.h"
#include "timemachine/run_windows.h"
#include "timemachine/tm_ctrl_box_form.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "support/help_folder.h"
#include "support/help_key.h"
#include "support/help_set.h"
#include "support/quiet_form.h"
#include "support/source_lines.h"
#include "support/url_recorder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The main window with every help page; each dialog it runs gets F1 and is then closed.
class HelpKeyWindow : public ::testing::TestWithParam<bool> {
protected:
    // Each page of the English set is put into the help folder, and each dialog the window runs
    // modally gets F1 through the answer hook instead of a user. Choosing the language by its menu
    // item sets the language of the pages the tests expect.
    HelpKeyWindow()
    {
        for (const QString& page : helpset::pages(true))
            EXPECT_TRUE(folder.putPage(page));
        q.dialogs.answer = [](QDialog& dialog) { pressHelpKey(dialog); };
        f.SetFilenameAtPresent(q.dir.filePath(u"help.txt"_s));
        if (english)
            f.OnMenuItemENUClick();
        else
            f.OnMenuItemJPNClick();
    }

    // The URL the folder gives this page in the parameter's language; tests compare recorded URLs
    // against it.
    QUrl page(const QString& name) const { return folder.pageUrl(name, english); }

    const bool english = GetParam();
    HelpFolder folder;
    QuietForm q;
    // A reference into q, so q must be declared before it; members are initialised in declaration
    // order.
    TMForm& f = q.form;
    UrlRecorder opened;
};

TEST_P(HelpKeyWindow, F1InTheInAndOutWindowsOfARunOpensTheirPages)
{
    // Reads a line and shows it again.
    const QStringList echo =
        fileLines(QStringLiteral(VORKENTA_TEST_DATA_DIR "/programs/echo_in_out.txt"));
    ASSERT_FALSE(echo.isEmpty());
    f.Memo->setPlainText(echo.join(u'\n'));
    f.AssembleActionExecute();
    // The run needs an assembled program, so a failed assembly stops the test here.
    ASSERT_NE(MainForm->mm, nullptr);
    f.RunFastActionExecute();
    // The IN window comes before the OUT window, each answered with F1 and closed, so the recorded
    // pages follow the same order.
    EXPECT_EQ(q.dialogs.names, (QStringList{u"InForm"_s, u"OutForm1"_s}));
    EXPECT_EQ(opened.urls, (QList<QUrl>{page(u"in_window.html"_s), page(u"out_window.html"_s)}));
    EXPECT_TRUE(q.boxes.texts.isEmpty()) << q.boxes.texts.join(u"\n"_s).toStdString();
}

TEST_P(HelpKeyWindow, F1InTheInitialValuesAndOffsetDialogsOpensTheirPages)
{
    ASSERT_TRUE(f.RunAutoStepToolButton->isEnabled());
    f.RegMryIniSetMenuItem->trigger();
    f.BinaryCodeOffsetMenuItem->trigger();
    EXPECT_EQ(q.dialogs.names, (QStringList{u"RegMryIniSetForm"_s, u"MryOffsetForm"_s}));
    EXPECT_EQ(opened.urls, (QList<QUrl>{page(u"initial_values.html"_s), page(u"offset.html"_s)}));
    EXPECT_TRUE(q.boxes.texts.isEmpty());
}

TEST_P(HelpKeyWindow, F1InTheTimeMachineFindReplaceAndGoToLineOpensTheirPages)
{
    CreateRunWindows(&f);
    MainForm->SetRBonFlag(1);
    f.Memo->setPlainText(u"MAIN    START\n        LD      GR1,DATA\n        ADDA    GR1,DATA\n"
                         u"        RET\nDATA    DC      5\n        END"_s);
    f.RunAutoStepMenuItem->trigger();
    ASSERT_NE(MainForm->mm, nullptr);
    // The time-machine box is not among the recorded dialog names, so F1 is pressed on it directly
    // and it is closed by hand.
    f.RollBackBitBtn->click();
    ASSERT_TRUE(TMCtrlBoxForm->isVisible());
    pressHelpKey(*TMCtrlBoxForm);
    TMCtrlBoxForm->close();
    f.KExitActionExecute();

    // Find and Replace are visible after their trigger and are not recorded as run dialogs, so F1
    // is pressed directly and each is hidden; both record find.html.
    for (QAction* search : {f.SearchFind1, f.SearchReplace1}) {
        search->trigger();
        FindReplaceDialog* dialog = searchDialogOf(f, search);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        pressHelpKey(*dialog);
        dialog->hide();
    }
    // Go to line is answered by the hook, and the expected list gives it find.html too, which
    // makes the third find.html.
    f.GoToLineMenuItem->trigger();
    EXPECT_EQ(q.dialogs.names, QStringList{u"GoToLineForm"_s});

    EXPECT_EQ(opened.urls, (QList<QUrl>{page(u"time_machine.html"_s), page(u"find.html"_s),
                                        page(u"find.html"_s), page(u"find.html"_s)}));
    EXPECT_TRUE(q.boxes.texts.isEmpty()) << q.boxes.texts.join(u"\n"_s).toStdString();
}

TEST_P(HelpKeyWindow, F1InTheMainWindowOpensTheContents)
{
    // With the window shown at this size and focus in the editor, F1 reaches the main window
    // itself, and the expected result is the contents page.
    f.resize(1280, 800);
    f.show();
    f.Memo->setFocus();
    pressHelpKey(f);
    // Not the page of the window's own Help tool button.
    EXPECT_TRUE(f.HelpToolButton->isVisible());
    EXPECT_EQ(opened.urls, QList<QUrl>{page(help::contentsPage())});
    EXPECT_EQ(help::contentsPage(), u"index.html"_s);
    EXPECT_TRUE(q.boxes.texts.isEmpty());
}

// Runs every test for Japanese (false) and English (true), naming each instance by its language.
INSTANTIATE_TEST_SUITE_P(Languages, HelpKeyWindow, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "English" : "Japanese");
                         });

} // namespace
