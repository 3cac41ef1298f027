// A run command whose assembly asks where to save the edited text, and whose window is
// minimized while it asks, runs nothing: the machine refuses a minimized window, and the window
// is left as the assembly alone leaves it, holding nothing.
#include "file_commands/recent_file_list.h"
#include "foundation/run_state.h"
#include "support/file_bytes.h"
#include "support/quiet_form.h"
#include "support/run_end_states.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// SetUp switches to English and puts other.txt in the recent-file list, so each pass can open it
// through drop-down item 0.
class MinimizedRunStart : public ::testing::Test, protected QuietForm {
protected:
    void SetUp() override
    {
        form.OnMenuItemENUClick();
        other = dir.filePath(u"other.txt"_s);
        writeBytes(other, "OTHER\tSTART\n\tRET\n\tEND\n");
        ReadWriteRecentFileAtIniFile(form.recentMenu(), other, 9);
    }

    QString other;
};

struct RunCommand {
    const char* name;
    // A member pointer lets both run actions share one test body.
    QAction* TMForm::*action;
};

const RunCommand kRunCommands[] = {
    {"automatic step run", &TMForm::RunAutoStepAction},
    {"fast run", &TMForm::RunFastAction},
};

TEST_F(MinimizedRunStart, LeavesTheWindowAsTheAssemblyAloneLeavesIt)
{
    for (const RunCommand& c : kRunCommands) {
        SCOPED_TRACE(c.name);
        // The pass before left the window minimized, so it is shown normally again first.
        form.showNormal();
        form.FileNew1Action->trigger();
        // The inserted text marks the document modified, so the run's assembly has to save first
        // and asks for a file name.
        QTextCursor(form.Memo->document()).insertText(runends::kEndsAtRet);
        ASSERT_TRUE(form.files().isModified());
        const QString saved = dir.filePath(QString::fromUtf8(c.name) + u".txt"_s);
        int asked = 0;
        // The chooser minimizes the window while it answers, as a user would while the save dialog
        // is open.
        form.files().chooseSaveFile() = [&](const FileDialogRequest&) {
            ++asked;
            form.showMinimized();
            return saved;
        };

        (form.*c.action)->trigger();
        // It is replaced so that no later save prompt in this pass minimizes the window again or
        // reuses this path.
        form.files().chooseSaveFile() = [](const FileDialogRequest&) { return QString(); };

        ASSERT_EQ(asked, 1);
        ASSERT_TRUE(form.isMinimized());
        EXPECT_FALSE(form.files().isModified());
        // The state matches a finished assembly, and the timer is stopped, so no run was started.
        EXPECT_EQ(currentRunState().values(), runends::kAssembled);
        EXPECT_FALSE(form.KExitToolButton->isEnabled());
        EXPECT_FALSE(form.uTimer->isActive());
        for (QAction* a : {form.FileOpenMenuItem, form.FindAFileInFilesMenuItem})
            EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
        for (QToolButton* b : {form.FileOpenToolButton, form.FileInFilesToolButton})
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

        EXPECT_FALSE(form.Memo->isReadOnly());
        QTextCursor(form.Memo->document()).insertText(u"lower\n"_s);
        // The upper-casing still changes the text, which shows the editor is not held by a run.
        form.AllLineUpperCaseActionExecute();
        EXPECT_TRUE(form.Memo->toPlainText().startsWith(u"LOWER\n"_s)) << "the editor is held";

        boxes.texts.clear();
        EXPECT_EQ(PopupOpenMenuItemClick(form.dropDownMenuItem(0), form.recentOpen()), other);
        EXPECT_TRUE(form.Memo->toPlainText().startsWith(u"OTHER\tSTART"_s));
        // Opening the recent file raises no "on running" box, so no run is left holding the
        // window.
        EXPECT_TRUE(boxes.texts.filter(u"The comet2 is on running at present."_s).isEmpty())
            << boxes.texts.join(u'|').toStdString();
    }
}

} // namespace
