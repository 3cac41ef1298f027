// A save question left with Cancel, Esc or its close button changes nothing: the text stays in
// the editor, modified, its file as it was, and the window stays open.
#include "controller/tmainform.h"
#include "file_commands/source_files.h"
#include "foundation/run_state.h"
#include "platform/message_box.h"
#include "support/file_bytes.h"
#include "support/quiet_form.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kSavedProgram = "MAIN\tSTART\n\tLD\tGR1,=5\n\tRET\n\tEND\n";
// Of the same size as kSavedProgram, so only the bytes tell the change.
const QByteArray kTheirs = "MAIN\tSTART\n\tLD\tGR1,=7\n\tRET\n\tEND\n";
const QByteArray kMine = kSavedProgram + "; mine";

// A command that asks about the edited text, and the start of its question.
struct SaveQuestion {
    const char* name;
    QString text;
    bool changedOnDisk; // another program rewrote the file before the command
    std::function<void(TMForm&)> command;
};

const SaveQuestion kSaveQuestions[] = {
    {"quit", u"Your code has changed.\nDo you want to save the changes?"_s, false,
     [](TMForm& form) { form.FileExitMenuItemClick(); }},
    {"New (Ctrl+N)", u"Do you want to save changes?"_s, false,
     [](TMForm& form) { form.FileNew1Action->trigger(); }},
    {"New from template", u"Do you want to save changes?"_s, false,
     [](TMForm& form) { form.FileNewTemplateMenuItemClick(); }},
    {"Open", u"Your source code has been modified.\nDo you save the modified source code?"_s, false,
     [](TMForm& form) { form.OnFileOpenMenuItemClick(); }},
    {"Assemble over a file changed on disk",
     u"The file on disk is not what the editor read or saved last:\n"_s, true,
     [](TMForm& form) { form.AssembleAction->trigger(); }},
};

class SaveQuestionCancelTest : public ::testing::Test, protected QuietForm {
protected:
    SaveQuestionCancelTest() : QuietForm(MsgCancel)
    {
        path = dir.filePath(u"prog.txt"_s);
        form.SetLangFlag(1);
        MainForm->setLanguage(1);
        form.files().chooseOpenFile() = [this](const FileDialogRequest&) {
            ++openDialogs;
            return QString();
        };
        form.show();
    }

    // The file opened and edited; another program may then rewrite it.
    void editFile(bool changedOnDisk)
    {
        writeBytes(path, kSavedProgram);
        ASSERT_EQ(form.files().FileExAndMemoLoadFromFile(path), 0);
        QTextCursor cursor(form.Memo->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(u"; mine"_s);
        if (changedOnDisk)
            writeBytes(path, kTheirs);
        openDialogs = 0;
    }

    void expectNothingChanged(const SaveQuestion& q)
    {
        EXPECT_TRUE(form.isVisible()) << "the window closed";
        EXPECT_EQ(form.Memo->toPlainText().toUtf8(), kMine);
        EXPECT_TRUE(form.Memo->document()->isModified());
        EXPECT_EQ(form.GetFilenameAtPresent(), path);
        EXPECT_EQ(bytesOf(path), q.changedOnDisk ? kTheirs : kSavedProgram);
        EXPECT_EQ(openDialogs, 0);
    }

    QString path;
    int openDialogs = 0;
};

TEST_F(SaveQuestionCancelTest, CancelKeepsTheTextTheFileAndTheWindow)
{
    for (const SaveQuestion& q : kSaveQuestions) {
        SCOPED_TRACE(q.name);
        editFile(q.changedOnDisk);
        boxes.requests.clear();

        q.command(form);

        ASSERT_EQ(boxes.requests.size(), 1);
        EXPECT_TRUE(boxes.requests[0].text.startsWith(q.text))
            << boxes.requests[0].text.toStdString();
        EXPECT_EQ(boxes.requests[0].buttons, BtnYes | BtnNo | BtnCancel);
        expectNothingChanged(q);
    }
}

// Leaves every box that opens on screen with Esc while it lives, keeping their texts.
class EscOnEveryBox {
public:
    EscOnEveryBox() : hook_(setMessageHook({}))
    {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || !box->isVisible())
                    continue;
                texts.append(box->text());
                QTest::keyClick(box, Qt::Key_Escape);
                // A box Esc left open is answered No, so the test cannot hang.
                if (box->isVisible())
                    box->button(QMessageBox::No)->click();
            }
        });
        timer_.start();
    }
    ~EscOnEveryBox() { setMessageHook(hook_); }
    EscOnEveryBox(const EscOnEveryBox&) = delete;
    EscOnEveryBox& operator=(const EscOnEveryBox&) = delete;

    QStringList texts;

private:
    MessageHook hook_;
    QTimer timer_;
};

TEST_F(SaveQuestionCancelTest, EscOnTheBoxOnScreenKeepsTheTextTheFileAndTheWindow)
{
    for (const SaveQuestion& q : kSaveQuestions) {
        SCOPED_TRACE(q.name);
        editFile(q.changedOnDisk);
        EscOnEveryBox esc;

        q.command(form);

        ASSERT_EQ(esc.texts.size(), 1) << esc.texts.join(u'\n').toStdString();
        EXPECT_TRUE(esc.texts[0].startsWith(q.text)) << esc.texts[0].toStdString();
        expectNothingChanged(q);
    }
}

} // namespace

namespace {

// Quitting during an automatic-step run of an edited text: Yes stops the run, Cancel keeps the
// text. The stopped run's timers stay stopped, so nothing steps a machine the next command
// makes.
TEST_F(SaveQuestionCancelTest, CancelAfterTheRunWasStoppedForTheQuitLeavesTheRunStopped)
{
    // A new text whose save is left without a name stays edited while it runs.
    form.FileNew1Action->trigger();
    QTextCursor(form.Memo->document()).insertText(u"MAIN\tSTART\nL\tJUMP\tL\n\tEND\n"_s);
    form.RunAutoStepActionExecute();
    ASSERT_TRUE(form.uTimer->isActive());
    ASSERT_TRUE(form.files().isModified());

    QStringList asked;
    const MessageHook outer = setMessageHook([&](const MessageRequest& request) {
        asked.append(request.text);
        return asked.size() == 1 ? MsgYes : MsgCancel;
    });
    form.FileExitMenuItemClick();
    setMessageHook(outer);

    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].startsWith(u"Do you want to close all the CASL2 Vorkenta?"_s));
    EXPECT_TRUE(asked[1].startsWith(u"Your code has changed."_s));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(currentRunState().AtWork(), Work::Ready);
    EXPECT_FALSE(form.uTimer->isActive());
    EXPECT_FALSE(form.uIN_Timer->isActive());
}

} // namespace
