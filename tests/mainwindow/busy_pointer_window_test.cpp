// The busy pointer of the commands that can take long on a large source, seen in the middle of
// each command in the real window, lifted while a box or dialog asks, and gone however the
// command ends.
#include "assemble_fixture.h"
#include "dialogs/find_replace_dialog.h"
#include "file_commands/source_files.h"
#include "foundation/run_state.h"
#include "platform/file_read.h"
#include "support/pointer_shown.h"
#include "support/special_files.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Pointer = std::optional<Qt::CursorShape>;
using Pointers = std::vector<Pointer>;

const Pointer kBusy = Qt::WaitCursor;

// Whether the pointer was noted at least once, and busy each time.
bool busyEachTime(const Pointers& noted)
{
    return !noted.empty() &&
           std::all_of(noted.begin(), noted.end(), [](const Pointer& p) { return p == kBusy; });
}

// The main window with the pointer noted wherever a command can be seen in its middle: each
// change of the editor's text or selection, each box (answered with `answer`) and each modal
// dialog (cancelled).
class BusyPointerWindow : public AssembleCommandTest {
protected:
    BusyPointerWindow()
        : previousBoxes_(setMessageHook([this](const MessageRequest& request) {
              inBoxes.push_back(pointerShown());
              boxTexts.append(request.text);
              return answer;
          }))
    {
        dialogs.answer = [this](QDialog&) { inDialogs.push_back(pointerShown()); };
        QObject::connect(form.Memo, &QPlainTextEdit::textChanged,
                         [this] { inEdits.push_back(pointerShown()); });
        QObject::connect(form.Memo, &QPlainTextEdit::selectionChanged,
                         [this] { inEdits.push_back(pointerShown()); });
        path = form.GetFilenameAtPresent();
    }
    ~BusyPointerWindow() override { setMessageHook(previousBoxes_); }

    void forget()
    {
        inEdits.clear();
        inBoxes.clear();
        inDialogs.clear();
        boxTexts.clear();
    }
    void writeFile(const QString& file, const QByteArray& bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }
    // The editor's text, edited since its file was read.
    void editedSource(const QString& text)
    {
        writeFile(path, "MAIN\tSTART\n\tRET\n\tEND\n");
        ASSERT_EQ(form.files().FileExAndMemoLoadFromFile(path), 0);
        form.Memo->setPlainText(text);
        form.Memo->document()->setModified(true);
        forget();
    }

    QString path;
    int answer = MsgOk;
    Pointers inEdits;
    Pointers inBoxes;
    Pointers inDialogs;
    QStringList boxTexts;

private:
    MessageHook previousBoxes_;
};

// Replace All shows the busy pointer while it changes the text; the box that finds nothing and
// the refusal of a read-only editor leave none behind.
TEST_F(BusyPointerWindow, ReplaceAll)
{
    const struct Case {
        const char* name;
        const char* find;
        bool readOnly;
        bool changed;
        Pointers inBoxes;
    } cases[] = {
        {"replaced", "x", false, true, {}},
        {"not found", "q", false, false, {std::nullopt}},
        {"refused in a read-only editor", "x", true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.Memo->setPlainText(u"; xx\n; xxx"_s);
        form.Memo->setReadOnly(c.readOnly);
        form.ReplaceMenuItem->trigger();
        auto* dialog =
            form.findChild<FindReplaceDialog*>(form.SearchReplace1->objectName() + u"Dialog"_s);
        ASSERT_NE(dialog, nullptr);
        dialog->FindTextEdit->setText(QString::fromLatin1(c.find));
        dialog->ReplaceTextEdit->setText(u"a\nb"_s);
        forget();
        dialog->ReplaceAllButton->click();
        // What the command does to the editor, if anything, it does under the busy pointer.
        EXPECT_TRUE(c.changed ? busyEachTime(inEdits) : inEdits.empty() || busyEachTime(inEdits));
        EXPECT_EQ(inBoxes, c.inBoxes) << boxTexts.join(u'\n').toStdString();
        EXPECT_EQ(pointerShown(), std::nullopt);
    }
    form.Memo->setReadOnly(false);
}

// Open shows the busy pointer while the file goes into the editor; a file it refuses, one it
// cannot read and a cancelled dialog leave none behind, and no box is shown under it.
TEST_F(BusyPointerWindow, Open)
{
    const QString source = dir.filePath(u"open.txt"_s);
    const QString binary = dir.filePath(u"binary.bin"_s);
    const QString large = dir.filePath(u"large.txt"_s);
    writeFile(source, "MAIN\tSTART\n\tRET\n\tEND\n");
    writeFile(binary, QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20));
    makeSparseFile(large, kMaxSourceFileBytes + 1, "MAIN\tSTART\n");
    const SourceFileIo realIo = form.files().io();
    const struct Case {
        const char* name;
        QString chosen;
        bool readFails;
        bool loaded;
        qsizetype boxes;
    } cases[] = {
        {"a source", source, false, true, 0},
        {"no text", binary, false, false, 1},
        {"larger than a source", large, false, false, 1},
        {"unreadable", source, true, false, 1},
        {"cancelled", QString(), false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.Memo->setPlainText(u"kept"_s);
        form.Memo->document()->setModified(false);
        form.files().chooseOpenFile() = [&c](const FileDialogRequest&) { return c.chosen; };
        form.files().io() = realIo;
        if (c.readFails)
            form.files().io().read = [](const QString&, QByteArray*, Reason* error) {
                *error = Reason::fromErrno(EIO);
                return false;
            };
        forget();
        form.FileOpenMenuItem->trigger();
        if (c.loaded)
            EXPECT_TRUE(busyEachTime(inEdits));
        else
            EXPECT_TRUE(inEdits.empty());
        EXPECT_EQ(inBoxes, Pointers(c.boxes, std::nullopt)) << boxTexts.join(u'\n').toStdString();
        EXPECT_EQ(pointerShown(), std::nullopt);
    }
    form.files().io() = realIo;
}

// Save shows the busy pointer while it writes; a failed write and a cancelled question about a
// file changed on disk leave none behind, and no box is shown under it.
TEST_F(BusyPointerWindow, Save)
{
    const SourceFileIo realIo = form.files().io();
    const struct Case {
        const char* name;
        bool writeFails;
        bool changedOnDisk;
        int answer;
        Pointers inWrites;
        qsizetype boxes;
    } cases[] = {
        {"written", false, false, MsgOk, {kBusy}, 0},
        {"the write fails", true, false, MsgOk, {kBusy}, 1},
        {"changed on disk, overwritten", false, true, MsgYes, {kBusy}, 1},
        {"changed on disk, cancelled", false, true, MsgCancel, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editedSource(u"MAIN\tSTART\n\tNOP\n\tRET\n\tEND"_s);
        if (c.changedOnDisk)
            writeFile(path, "changed by another program\n");
        answer = c.answer;
        Pointers inWrites;
        form.files().io().write = [&](const QString& file, const QByteArray& bytes, Reason* error) {
            inWrites.push_back(pointerShown());
            if (!c.writeFails)
                return realIo.write(file, bytes, error);
            *error = Reason::fromErrno(ENOSPC);
            return false;
        };
        form.FileSaveAction->trigger();
        EXPECT_EQ(inWrites, c.inWrites);
        EXPECT_EQ(inBoxes, Pointers(c.boxes, std::nullopt)) << boxTexts.join(u'\n').toStdString();
        EXPECT_EQ(pointerShown(), std::nullopt);
        form.files().io() = realIo;
    }
}

// The Assemble command shows the busy pointer while it assembles, with findings or without; the
// Save As dialog it opens for a text without a file is not under it, and the pointer comes back
// for the assembly after the dialog. A refused command shows none.
TEST_F(BusyPointerWindow, Assemble)
{
    const QString clean = u"MAIN\tSTART\n\tRET\n\tEND"_s;
    const struct Case {
        const char* name;
        QString text;
        bool untitled;
        bool held;
        Pointers inDialogs;
    } cases[] = {
        {"assembled", clean, false, false, {}},
        {"with errors", u"MAIN\tSTART\n\tLD GR9,A\n\tRET\n\tEND"_s, false, false, {}},
        {"a text without a file", clean, true, false, {std::nullopt}},
        {"refused while a run holds the commands", clean, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editedSource(c.text);
        if (c.untitled) {
            form.Memo->document()->setModified(false);
            form.files().FileNew1ActionExecute();
            form.Memo->setPlainText(c.text);
            form.Memo->document()->setModified(true);
            // The real Save As dialog, run as every modal dialog is.
            form.files().chooseSaveFile() = {};
        }
        const RunState::Values before = currentRunState().values();
        if (c.held)
            currentRunState().place(CommandGuard{3});
        // A selection, which the assembly clears.
        QTextCursor selection(form.Memo->document());
        selection.setPosition(1);
        selection.setPosition(3, QTextCursor::KeepAnchor);
        form.Memo->setTextCursor(selection);
        forget();
        form.AssembleAction->trigger();
        EXPECT_EQ(inDialogs, c.inDialogs);
        if (c.held)
            EXPECT_TRUE(inEdits.empty());
        else
            EXPECT_TRUE(busyEachTime(inEdits));
        EXPECT_EQ(pointerShown(), std::nullopt);
        currentRunState().place(before);
        form.files().chooseSaveFile() = [](const FileDialogRequest&) { return QString(); };
    }
}

} // namespace
