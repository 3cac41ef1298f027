// A run holds the editor read-only, and no command changes its text then: every way there is to
// edit, in every state of a run, also while the IN window asks, leaves the text, its modified
// state and its undo steps as the run found them, also once the run has ended. The read-only
// fields of the program's windows keep their texts the same way. A paste or drop of another
// program's text brings no NUL in.
#include "controller/tmainform.h"
#include "dialogs/dsp_result_file_form.h"
#include "dialogs/find_filename_form.h"
#include "dialogs/find_replace_dialog.h"
#include "dialogs/in_form.h"
#include "file_commands/file_command_texts.h"
#include "file_commands/recent_file_list.h"
#include "file_commands/source_files.h"
#include "foundation/run_state.h"
#include "platform/message_box.h"
#include "platform/text_codec.h"
#include "support/current_folder.h"
#include "support/file_bytes.h"
#include "support/fire_timer.h"
#include "support/kept_clipboard.h"
#include "support/message_recorder.h"
#include "support/run_keys.h"
#include "support/sent_drop.h"
#include "support/start_windows.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <span>
#include <string>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// What another program offers to paste or drop.
const QString kOffered = u"\tLD\tGR3,=1\n"_s;

// A program that reads a line, greets and ends.
const QString kAskingSource = u"ASK\tSTART\n"
                              u"\tIN\tIBUF,ILEN\n"
                              u"\tOUT\tHI,HILEN\n"
                              u"\tRET\n"
                              u"IBUF\tDS\t10\n"
                              u"ILEN\tDS\t1\n"
                              u"HI\tDC\t'HELLO'\n"
                              u"HILEN\tDC\t5\n"
                              u"\tEND\n"_s;

// The start windows in English, shown and active so that their keys answer, holding a program
// that never ends, with a file for it.
class EditorDuringRun : public ::testing::Test, public StartWindows {
public:
    EditorDuringRun() { form.OnMenuItemENUClick(); }
    ~EditorDuringRun() override
    {
        if (MainForm && MainForm->mm)
            form.KExitActionExecute();
    }

    void SetUp() override
    {
        // The program's file, opened, so that Assemble saves the text over it.
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kEndlessSource.toUtf8());
        file.close();
        ASSERT_EQ(form.files().FileExAndMemoLoadFromFile(path()), 0);
        form.resize(1280, 800);
        form.show();
        activate();
    }

    QString path() const { return dir.filePath(u"during.txt"_s); }

    // The field's window active and the field in focus, as after a click into the text.
    void activate()
    {
        QWidget* window = field->window();
        QApplication::setActiveWindow(window);
        ASSERT_EQ(QApplication::activeWindow(), window);
        field->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), field);
    }

    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(field, key, mods);
    }

    // Types a line at the end, to undo, and an undone one, to redo.
    void leaveUndoAndRedo()
    {
        QTextCursor cursor = form.Memo->textCursor();
        cursor.movePosition(QTextCursor::End);
        form.Memo->setTextCursor(cursor);
        QTest::keyClicks(form.Memo, u"; kept"_s);
        press(Qt::Key_Return);
        QTest::keyClicks(form.Memo, u"; undone"_s);
        press(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_TRUE(form.Memo->document()->isUndoAvailable());
        ASSERT_TRUE(form.Memo->document()->isRedoAvailable());
    }

    // Selects the line after the program's END, as a drag of the mouse does.
    void selectLineAfterTheProgram()
    {
        QTextBlock end = form.Memo->document()->firstBlock();
        while (end.isValid() && end.text() != u"\tEND"_s)
            end = end.next();
        ASSERT_TRUE(end.next().isValid());
        QTextCursor cursor(end.next());
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        ASSERT_TRUE(cursor.hasSelection());
        form.Memo->setTextCursor(cursor);
    }

    // Offers text on the clipboard.
    static void offer(const QString& text)
    {
        auto* data = new QMimeData;
        data->setText(text);
        QGuiApplication::clipboard()->setMimeData(data);
    }

    // Drops text on the editor as a drag from another program would.
    void drop(const QString& text)
    {
        QMimeData data;
        data.setText(text);
        drop(data);
    }

    void drop(const QMimeData& data) { sendDrop(field->viewport(), QPoint(4, 4), &data); }

    // Every command of the editor's context menu, as a right click on the selection offers it.
    void contextMenuCommands()
    {
        const std::unique_ptr<QMenu> menu(
            field->createStandardContextMenu(field->cursorRect().center()));
        for (QAction* action : menu->actions())
            if (action->isEnabled() && !action->isSeparator())
                action->trigger();
    }

    // Composes text with an input method and commits it.
    void inputMethod()
    {
        QInputMethodEvent composing(u"かな"_s, {});
        QApplication::sendEvent(field, &composing);
        QInputMethodEvent commit;
        commit.setCommitString(u"仮名"_s);
        QApplication::sendEvent(field, &commit);
    }

    FindReplaceDialog* replaceDialog()
    {
        form.SearchReplace1->trigger();
        auto* dialog = form.findChild<FindReplaceDialog*>(u"SearchReplace1Dialog"_s);
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }

    // Replaces through the replace dialog, one match and then all.
    void replace()
    {
        FindReplaceDialog* dialog = replaceDialog();
        if (!dialog)
            return;
        dialog->FindTextEdit->setText(u"GR1"_s);
        dialog->ReplaceTextEdit->setText(u"GR4"_s);
        dialog->ReplaceButton->click();
        dialog->ReplaceAllButton->click();
        dialog->hide();
    }

    QString text() const { return field->toPlainText(); }
    bool modified() const { return field->document()->isModified(); }

    // Where the commands go: the editor, or a read-only field of another window.
    QPlainTextEdit* field = form.Memo;
};

// Where a command goes.
enum class Reach {
    Field,  // the field in focus
    Editor, // the program's editor, whichever field has the focus
    // The field in focus, which passes it on to its dialog when read-only: Return there answers
    // the dialog as a button would.
    FieldOrDialog,
};

struct EditCommand {
    const char* name;
    std::function<void(EditorDuringRun&)> apply;
    Reach reach = Reach::Field;
};

using Mods = Qt::KeyboardModifiers;
constexpr Mods kCtrl = Qt::ControlModifier;
constexpr Mods kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

EditCommand keyCommand(const char* name, Qt::Key k, Mods mods = Qt::NoModifier,
                       Reach reach = Reach::Field)
{
    return {name, [k, mods](EditorDuringRun& t) { t.press(k, mods); }, reach};
}

EditCommand menuCommand(const char* name, QAction* TMForm::*action, Reach reach = Reach::Field)
{
    return {name, [action](EditorDuringRun& t) { (t.form.*action)->trigger(); }, reach};
}

EditCommand buttonCommand(const char* name, QToolButton* TMForm::*b, Reach reach = Reach::Field)
{
    return {name, [b](EditorDuringRun& t) { (t.form.*b)->click(); }, reach};
}

constexpr Reach kEditor = Reach::Editor;

// Every way to change the editor's text: each changes an editable one.
const EditCommand kCommands[] = {
    keyCommand("Ctrl+V", Qt::Key_V, kCtrl),
    keyCommand("Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier),
    menuCommand("Edit > Paste", &TMForm::PasteMenuItem),
    buttonCommand("tool bar Paste", &TMForm::PasteToolButton),
    keyCommand("Ctrl+X", Qt::Key_X, kCtrl),
    keyCommand("Shift+Del", Qt::Key_Delete, Qt::ShiftModifier),
    menuCommand("Edit > Cut", &TMForm::CutMenuItem),
    buttonCommand("tool bar Cut", &TMForm::CutToolButton),
    keyCommand("Del", Qt::Key_Delete),
    keyCommand("Backspace", Qt::Key_Backspace),
    buttonCommand("tool bar Delete", &TMForm::DeleteToolButton),
    keyCommand("Ctrl+Z", Qt::Key_Z, kCtrl),
    menuCommand("Edit > Undo", &TMForm::UndoMenuItem),
    buttonCommand("tool bar Undo", &TMForm::UndoToolButton),
    keyCommand("Ctrl+Y", Qt::Key_Y, kCtrl),
    keyCommand("Ctrl+Shift+Z", Qt::Key_Z, kCtrlShift),
    keyCommand("a letter", Qt::Key_A),
    keyCommand("Return", Qt::Key_Return, Qt::NoModifier, Reach::FieldOrDialog),
    keyCommand("Tab", Qt::Key_Tab),
    keyCommand("Ctrl+;", Qt::Key_Semicolon, kCtrl, kEditor),
    keyCommand("Ctrl+Alt+M", Qt::Key_M, Qt::ControlModifier | Qt::AltModifier, kEditor),
    menuCommand("Edit > comment", &TMForm::CommentMenuItem, kEditor),
    keyCommand("Ctrl+Shift+L", Qt::Key_L, kCtrlShift, kEditor),
    menuCommand("Edit > upper case of the line", &TMForm::ALineUpperCaseMenuItem, kEditor),
    keyCommand("Ctrl+Shift+O", Qt::Key_O, kCtrlShift, kEditor),
    menuCommand("Edit > upper case of all lines", &TMForm::AllLinesUpperCaseMenuItem, kEditor),
    buttonCommand("tool bar upper case", &TMForm::ToAllLineUpperCaseToolButton, kEditor),
    menuCommand("Edit > full-width blanks", &TMForm::ZenToHanSpaceMenuItem, kEditor),
    buttonCommand("tool bar full-width blanks", &TMForm::ZenToHanSpaceToolButton, kEditor),
    {"replace", [](EditorDuringRun& t) { t.replace(); }, kEditor},
    {"drop", [](EditorDuringRun& t) { t.drop(kOffered); }},
    {"context menu", [](EditorDuringRun& t) { t.contextMenuCommands(); }},
    {"input method", [](EditorDuringRun& t) { t.inputMethod(); }},
};

// A way to hold a run: it calls during() while the run holds the editor, then ends the run.
struct RunHold {
    const char* name;
    std::function<void(EditorDuringRun&, const std::function<void()>& during)> hold;
};

void stepKeysThenStop(EditorDuringRun& t, std::initializer_list<Qt::Key> keys,
                      const std::function<void()>& during)
{
    for (const Qt::Key k : keys)
        t.press(k);
    ASSERT_NE(MainForm->mm, nullptr) << t.boxes.texts.join(u'\n').toStdString();
    during();
    t.press(Qt::Key_F9);
}

const RunHold kRunHolds[] = {
    {"automatic-step run",
     [](EditorDuringRun& t, const auto& during) { stepKeysThenStop(t, {Qt::Key_F5}, during); }},
    {"paused in steps",
     [](EditorDuringRun& t, const auto& during) {
         stepKeysThenStop(t, {Qt::Key_F5, Qt::Key_F6}, [&] {
             // The pause shows the current line selected.
             EXPECT_TRUE(t.form.Memo->textCursor().hasSelection());
             during();
         });
     }},
    {"after a step",
     [](EditorDuringRun& t, const auto& during) {
         stepKeysThenStop(t, {Qt::Key_F5, Qt::Key_F6, Qt::Key_F6}, during);
     }},
    {"resumed",
     [](EditorDuringRun& t, const auto& during) {
         stepKeysThenStop(t, {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7}, during);
     }},
    {"fast run",
     [](EditorDuringRun& t, const auto& during) {
         // The commands come while the fast run lets the event loop in; Esc then stops it.
         bool done = false;
         QTimer watcher;
         watcher.setInterval(0);
         QObject::connect(&watcher, &QTimer::timeout, [&] {
             if (done || !t.form.HaultToolButton->isEnabled())
                 return;
             done = true;
             during();
             t.press(Qt::Key_Escape);
         });
         watcher.start();
         t.press(Qt::Key_F5, Qt::ControlModifier);
         EXPECT_TRUE(done);
     }},
};

// Starts a run of the program that asks, then advances it one tick or step at a time until the
// IN window asks: whileAsked runs then, before the window is answered "abc", and answered after
// that; the run is then stopped.
void untilTheInWindowAsks(EditorDuringRun& t, const std::function<void()>& start,
                          const std::function<void()>& advance,
                          const std::function<void()>& whileAsked,
                          const std::function<void()>& answered)
{
    bool asked = false;
    t.dialogs.answer = [&](QDialog& dialog) {
        auto* in = qobject_cast<TInForm*>(&dialog);
        if (!in || asked)
            return;
        asked = true;
        whileAsked();
        in->InEdit->setText(u"abc"_s);
        in->OkButton->click();
    };
    start();
    for (int n = 0; !asked && MainForm->mm && n < 20; ++n)
        advance();
    t.dialogs.answer = {};
    ASSERT_TRUE(asked) << t.boxes.texts.join(u'\n').toStdString();
    answered();
    t.press(Qt::Key_F9);
}

const auto kNothing = [] {};

// An automatic-step run paused, to go on a step at a time.
void pauseARun(EditorDuringRun& t)
{
    t.press(Qt::Key_F5);
    t.press(Qt::Key_F6);
}

// The IN window asking, and the line it took moved into memory, in each kind of run.
const RunHold kInWaits[] = {
    {"IN window of an automatic-step run",
     [](EditorDuringRun& t, const auto& during) {
         untilTheInWindowAsks(
             t, [&] { t.press(Qt::Key_F5); }, [&] { fireTimeout(t.form.uTimer); }, during,
             kNothing);
     }},
    {"line moved on the IN timer",
     [](EditorDuringRun& t, const auto& during) {
         untilTheInWindowAsks(
             t, [&] { t.press(Qt::Key_F5); }, [&] { fireTimeout(t.form.uTimer); }, kNothing,
             [&] {
                 ASSERT_EQ(currentRunState().RunKind(), StepKind::InTextOnTimer);
                 fireTimeout(t.form.uIN_Timer);
                 during();
             });
     }},
    {"IN window of a step",
     [](EditorDuringRun& t, const auto& during) {
         untilTheInWindowAsks(
             t, [&] { pauseARun(t); }, [&] { t.press(Qt::Key_F6); }, during, kNothing);
     }},
    {"line moved a step at a time",
     [](EditorDuringRun& t, const auto& during) {
         untilTheInWindowAsks(
             t, [&] { pauseARun(t); }, [&] { t.press(Qt::Key_F6); }, kNothing,
             [&] {
                 ASSERT_EQ(currentRunState().RunKind(), StepKind::InTextPerStep);
                 t.press(Qt::Key_F6);
                 during();
             });
     }},
    {"IN window of a fast run",
     [](EditorDuringRun& t, const auto& during) {
         // The fast run ends on its own once the line is read.
         untilTheInWindowAsks(
             t, [&] { t.press(Qt::Key_F5, Qt::ControlModifier); }, kNothing, during, kNothing);
     }},
};

// Each command of the table changes the text while it may be changed, so that the table can
// fail below. A text that assembles holds no lower case outside its comments, which is all the
// upper case of one line would change: only this text shows that command at work.
TEST_F(EditorDuringRun, EveryCommandChangesAnEditableText)
{
    KeptClipboard kept;
    for (const EditCommand& command : kCommands) {
        SCOPED_TRACE(command.name);
        form.Memo->setPlainText(kEndlessSource + u"lower\u3000case\n"_s);
        leaveUndoAndRedo();
        selectLineAfterTheProgram();
        offer(kOffered);
        const QString before = text();
        activate();
        command.apply(*this);
        EXPECT_NE(text(), before);
    }
}

// Every command of the table that reaches the read-only field leaves its text as it was, with
// its modified state and its undo and redo steps, and shows no box, while select all and copy
// still work.
void expectNoCommandChangesTheText(EditorDuringRun& t, const QString& before)
{
    ASSERT_TRUE(t.field->isReadOnly());
    const bool editor = t.field == t.form.Memo;
    if (editor && !t.field->textCursor().hasSelection())
        t.selectLineAfterTheProgram();
    ASSERT_TRUE(t.field->textCursor().hasSelection());
    const QTextDocument* document = t.field->document();
    const bool wasModified = t.modified();
    // The assembly saved the editor's text; a dialog fills its field as an edit would.
    ASSERT_FALSE(editor && wasModified);
    const int undoSteps = document->availableUndoSteps();
    const int redoSteps = document->availableRedoSteps();
    const QStringList shown = t.boxes.texts;
    for (const EditCommand& command : kCommands) {
        if (!editor && command.reach != Reach::Field)
            continue;
        SCOPED_TRACE(command.name);
        EditorDuringRun::offer(kOffered);
        t.activate();
        command.apply(t);
        // The first change ends the state's commands, so it is the one reported.
        ASSERT_EQ(t.text(), before);
        ASSERT_EQ(t.modified(), wasModified);
        ASSERT_EQ(document->availableUndoSteps(), undoSteps);
        ASSERT_EQ(document->availableRedoSteps(), redoSteps);
    }
    EXPECT_EQ(t.boxes.texts, shown);
    // Select all and copy still work, by their keys and by the menu.
    for (const auto& [selectAll, copy] :
         {std::pair(keyCommand("Ctrl+A", Qt::Key_A, kCtrl), keyCommand("Ctrl+C", Qt::Key_C, kCtrl)),
          std::pair(menuCommand("Edit > Select All", &TMForm::SelectAllMenuItem),
                    menuCommand("Edit > Copy", &TMForm::CopyMenuItem))}) {
        SCOPED_TRACE(copy.name);
        EditorDuringRun::offer(kOffered);
        t.activate();
        selectAll.apply(t);
        copy.apply(t);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), before);
    }
}

// Assembles the editor's text, with an edit to undo and one to redo, and holds each run of the
// table on it: no command changes the text, and each run ends on the text it began with.
void expectEveryHoldKeepsTheText(EditorDuringRun& t, std::span<const RunHold> holds)
{
    KeptClipboard kept;
    t.leaveUndoAndRedo();
    t.press(Qt::Key_F4);
    ASSERT_EQ(t.form.StateLabel->text(), u"  Assembled! "_s)
        << t.boxes.texts.join(u'\n').toStdString();
    ASSERT_FALSE(t.modified());
    const QString before = t.text();
    for (const RunHold& state : holds) {
        SCOPED_TRACE(state.name);
        state.hold(t, [&] { expectNoCommandChangesTheText(t, before); });
        EXPECT_FALSE(currentRunState().commandsHeld());
        EXPECT_FALSE(t.form.Memo->isReadOnly());
        EXPECT_EQ(t.text(), before);
        EXPECT_FALSE(t.modified());
    }
}

// At every state of a run, no command changes the text or marks it modified.
TEST_F(EditorDuringRun, NoCommandChangesTheTextWhileARunHoldsIt)
{
    expectEveryHoldKeepsTheText(*this, kRunHolds);
}

// Nor while the IN window asks for a line, in a run of any kind, nor while the line is moved.
TEST_F(EditorDuringRun, NoCommandChangesTheTextWhileTheInWindowAsks)
{
    form.Memo->setPlainText(kAskingSource);
    expectEveryHoldKeepsTheText(*this, kInWaits);
}

// A read-only field of a window the program shows, reached through the main window's commands.
struct ReadOnlyField {
    const char* name;
    const char* dialog; // the object names of its dialog and of the field
    const char* field;
    std::function<void(EditorDuringRun&)> open; // opens the dialog, then ends what that began
};

// Opens a dialog that only a paused run opens, then ends the run.
std::function<void(EditorDuringRun&)> inAPause(QAction* TMForm::*item)
{
    return [item](EditorDuringRun& t) {
        pauseARun(t);
        (t.form.*item)->trigger();
        t.press(Qt::Key_F9);
    };
}

const ReadOnlyField kReadOnlyFields[] = {
    {"OUT window", "OutForm1", "MemoOut",
     [](EditorDuringRun& t) { t.press(Qt::Key_F5, Qt::ControlModifier); }},
    {"initial values", "RegMryIniSetForm", "MsgMemo",
     [](EditorDuringRun& t) { t.form.RegMryIniSetMenuItem->trigger(); }},
    {"memory rewrite", "ReWriteMryForm", "Memo1", inAPause(&TMForm::ReWriteMryValMenuItem)},
    {"register rewrite", "ReWriteRegValForm", "Memo1", inAPause(&TMForm::ReWriteRegValMenuItem)},
};

// No command of the main window, nor any key, menu, drop or input method of the field, changes
// a read-only field of another window while it has the focus; its first line is selected.
TEST_F(EditorDuringRun, NoCommandChangesAReadOnlyFieldOfAnotherWindow)
{
    KeptClipboard kept;
    form.Memo->setPlainText(kAskingSource);
    press(Qt::Key_F4);
    ASSERT_EQ(form.StateLabel->text(), u"  Assembled! "_s) << boxes.texts.join(u'\n').toStdString();
    for (const ReadOnlyField& shown : kReadOnlyFields) {
        SCOPED_TRACE(shown.name);
        bool seen = false;
        dialogs.answer = [&](QDialog& dialog) {
            if (seen || dialog.objectName() != QLatin1String(shown.dialog))
                return;
            seen = true;
            auto* found = dialog.findChild<QPlainTextEdit*>(QLatin1String(shown.field));
            ASSERT_NE(found, nullptr);
            ASSERT_FALSE(found->toPlainText().isEmpty());
            QTextCursor line(found->document());
            line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            found->setTextCursor(line);
            field = found;
            expectNoCommandChangesTheText(*this, found->toPlainText());
            field = form.Memo;
        };
        shown.open(*this);
        dialogs.answer = {};
        field = form.Memo;
        EXPECT_TRUE(seen);
        EXPECT_FALSE(currentRunState().commandsHeld());
    }
}

// Another program's text holding a NUL and other control codes, pasted, dropped, or pasted into
// the replace field and replaced into the editor, is saved as U+FFFD in each one's place: the
// program opens the file it saved. Mostly control codes, such a file would not open even
// without its NULs.
TEST_F(EditorDuringRun, ControlCodesOfAnotherProgramsTextLeaveAFileThatOpens)
{
    KeptClipboard kept;
    const QString offered = u"\x01\x02\0\x7F"_s;
    ASSERT_EQ(offered.size(), 4);
    offer(offered);
    form.Memo->selectAll();
    press(Qt::Key_V, Qt::ControlModifier);
    form.PasteMenuItem->trigger();
    drop(offered);
    press(Qt::Key_R);

    FindReplaceDialog* dialog = replaceDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->FindTextEdit->setText(u"R"_s);
    dialog->ReplaceTextEdit->setFocus();
    QTest::keyClick(dialog->ReplaceTextEdit, Qt::Key_V, Qt::ControlModifier);
    // A line field keeps what it is given.
    ASSERT_EQ(dialog->ReplaceTextEdit->text(), offered);
    EXPECT_EQ(dialog->ReplaceAll(), 1);
    dialog->hide();

    const QString marked(16, QChar::ReplacementCharacter);
    EXPECT_EQ(text(), marked);
    activate();
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(modified()) << boxes.texts.join(u'\n').toStdString();
    QFile saved(path());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), marked.toUtf8());
    form.Memo->clear();
    EXPECT_EQ(form.files().FileExAndMemoLoadFromFile(path()), 0);
    EXPECT_EQ(text(), marked);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
}

// Answers every box No while a run holds the window's commands, the hostile answer that would
// load a file, and Cancel otherwise: the save an assembly makes over a file changed on disk is
// left undone, so the run begins on the edited text. The questions asked are kept.
class NoDuringARun {
public:
    // whileAsked runs at the first box during a run, before it is answered.
    explicit NoDuringARun(std::function<void()> whileAsked = {})
        : previous_(setMessageHook([this, whileAsked](const MessageRequest& request) {
              const bool running = currentRunState().commandsHeld();
              (running ? duringRuns : beforeRuns).append(request);
              if (running && duringRuns.size() == 1 && whileAsked)
                  whileAsked();
              return running ? MsgNo : MsgCancel;
          }))
    {
    }
    ~NoDuringARun() { setMessageHook(previous_); }
    NoDuringARun(const NoDuringARun&) = delete;
    NoDuringARun& operator=(const NoDuringARun&) = delete;

    QList<MessageRequest> beforeRuns;
    QList<MessageRequest> duringRuns;

private:
    MessageHook previous_;
};

// Where another program changed the run's file, and a file of the user's to load.
class LoadDuringRun : public EditorDuringRun {
public:
    void SetUp() override
    {
        EditorDuringRun::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkpath(u"SRC"_s));
        writeBytes(other(), "OTHER\tSTART\n\tRET\n\tEND\n");
        form.files().chooseOpenFile() = [this](const FileDialogRequest&) { return other(); };
        ReadWriteRecentFileAtIniFile(form.recentMenu(), other(), 9);
    }

    QString other() const { return dir.filePath(u"SRC/other.txt"_s); }

    // A search for the other file by its name, in the source folder, whose result is opened.
    void findInFilesAndOpen()
    {
        const FindDialogRunner previous = setFindDialogRunner([](TFindFilenameForm& dialog) {
            dialog.SrcDirRadioButton->setChecked(true);
            dialog.FNameRadioButton->setChecked(true);
            dialog.FractionFilenameEdit->setText(u"other"_s);
            // The result window is looked for at each turn of its loop: the IN window may be
            // the modal one before it comes.
            bool opened = false;
            QTimer look;
            look.setInterval(0);
            QObject::connect(&look, &QTimer::timeout, [&opened] {
                auto* result = qobject_cast<TDspResultFileForm*>(QApplication::activeModalWidget());
                if (!result || opened)
                    return;
                opened = true;
                result->OpenRow(1);
                if (result->isVisible())
                    result->reject();
            });
            look.start();
            dialog.OkBitBtnClick();
            EXPECT_TRUE(opened);
            return dialog.result();
        });
        press(Qt::Key_F, kCtrlShift);
        setFindDialogRunner(previous);
    }

    // Drops the other file on the editor as a file manager does.
    void dropOtherFile()
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(other())});
        data.setText(QUrl::fromLocalFile(other()).toString());
        drop(data);
    }

    // The program's folder, current so that New and Find in Files take its "SRC".
    CurrentFolder inDir{dir.path()};
};

// A way to put a file or a new text into the editor.
struct LoadPath {
    const char* name;
    std::function<void(LoadDuringRun&)> apply;
};

const LoadPath kLoadPaths[] = {
    {"Ctrl+S over the changed file", [](LoadDuringRun& t) { t.press(Qt::Key_S, kCtrl); }},
    {"closing the replace dialog",
     [](LoadDuringRun& t) {
         if (FindReplaceDialog* dialog = t.replaceDialog())
             dialog->reject();
     }},
    {"Ctrl+O", [](LoadDuringRun& t) { t.press(Qt::Key_O, kCtrl); }},
    {"tool bar Open", [](LoadDuringRun& t) { t.form.FileOpenToolButton->click(); }},
    {"Ctrl+N", [](LoadDuringRun& t) { t.press(Qt::Key_N, kCtrl); }},
    {"tool bar New from template",
     [](LoadDuringRun& t) { t.form.FileNewTemplateToolButton->click(); }},
    {"recent file", [](LoadDuringRun& t) { t.form.dropDownMenuItem(0)->trigger(); }},
    {"Find in Files result", [](LoadDuringRun& t) { t.findInFilesAndOpen(); }},
    {"file dropped", [](LoadDuringRun& t) { t.dropOtherFile(); }},
};

// The run's file opened with source, edited, and then changed by another program.
void arrangeEditedOverChangedFile(LoadDuringRun& t, const QString& source, const QByteArray& theirs)
{
    writeBytes(t.path(), source.toUtf8());
    ASSERT_EQ(t.form.files().FileExAndMemoLoadFromFile(t.path()), 0);
    t.activate();
    t.leaveUndoAndRedo();
    writeBytes(t.path(), theirs);
}

// Each path of the table puts another text into the editor when no run holds it, the boxes
// answered No, so that the table below can fail.
TEST_F(LoadDuringRun, EveryPathChangesTheTextWhenNoRunHoldsIt)
{
    const MessageRecorder no(MsgNo);
    for (const LoadPath& way : kLoadPaths) {
        SCOPED_TRACE(way.name);
        arrangeEditedOverChangedFile(*this, kEndlessSource, "; another program's\n");
        const QString before = text();
        activate();
        way.apply(*this);
        EXPECT_NE(text(), before);
    }
}

// Over an edited text of source whose file another program changed, each run begins on the
// edited text once its assembly's save is cancelled. Each path of the table,
// given in each state of a run, leaves the run's text, its modified state, its undo steps, its
// file and the editor read-only as they were, and the run ends on that text, editable again.
void expectNoLoadReachesTheEditor(LoadDuringRun& t, const QString& source,
                                  std::span<const RunHold> holds)
{
    KeptClipboard kept;
    NoDuringARun answers;
    const QByteArray theirs = "; another program's\n";
    for (const RunHold& state : holds) {
        for (const LoadPath& way : kLoadPaths) {
            SCOPED_TRACE(std::string(state.name) + ", " + way.name);
            arrangeEditedOverChangedFile(t, source, theirs);
            const QTextDocument* document = t.form.Memo->document();
            const QString before = t.text();
            const int undoSteps = document->availableUndoSteps();
            const int redoSteps = document->availableRedoSteps();
            // A window a path opened may have left the main window inactive, and its keys
            // unheard.
            t.activate();
            state.hold(t, [&] {
                // The run's timers wait while a path's own windows let the event loop in: the
                // run stays where the state left it.
                const QSignalBlocker steps(t.form.uTimer);
                const QSignalBlocker inSteps(t.form.uIN_Timer);
                t.activate();
                way.apply(t);
                ASSERT_TRUE(currentRunState().commandsHeld());
                EXPECT_EQ(t.text(), before);
                EXPECT_TRUE(t.form.Memo->isReadOnly());
                EXPECT_TRUE(t.modified());
                EXPECT_EQ(document->availableUndoSteps(), undoSteps);
                EXPECT_EQ(document->availableRedoSteps(), redoSteps);
                EXPECT_EQ(t.form.GetFilenameAtPresent(), t.path());
                EXPECT_EQ(bytesOf(t.path()), theirs);
            });
            EXPECT_FALSE(currentRunState().commandsHeld());
            EXPECT_FALSE(t.form.Memo->isReadOnly());
            EXPECT_EQ(t.text(), before);
            EXPECT_TRUE(t.modified());
        }
    }
    EXPECT_FALSE(answers.beforeRuns.isEmpty());
    EXPECT_FALSE(answers.duringRuns.isEmpty());
}

// The user's way in, in both languages: a text edited over a file another program changed, a
// run begun on it with its save cancelled, and Ctrl+S answered No while the run steps. The
// file is not loaded: a box says why, the file and the text stay, and the text stays edited, so
// that the same save loads the file once the run has ended.
TEST_F(LoadDuringRun, NoToTheChangedFileDuringARunLoadsNothingAndSaysWhy)
{
    struct Case {
        bool english;
        QString refusal;
    };
    const Case cases[] = {
        {true, u"The file is not loaded into the editor while a program runs:\n%1\n"
               u"The editor keeps the text the program was assembled from. "
               u"Open the file once the run has ended."_s},
        {false, u"プログラムの実行中は、ファイルをエディタに読み込みません：\n%1\n"
                u"エディタは、プログラムをアセンブルしたテキストを保ちます。"
                u"ファイルは実行が終わってから開いてください。"_s},
    };
    const QByteArray theirs = "; another program's\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english ? "English" : "Japanese");
        if (c.english)
            form.OnMenuItemENUClick();
        else
            form.OnMenuItemJPNClick();
        arrangeEditedOverChangedFile(*this, kEndlessSource, theirs);
        const QString mine = text();
        NoDuringARun answers;

        press(Qt::Key_F5);
        ASSERT_TRUE(currentRunState().commandsHeld());
        ASSERT_EQ(answers.beforeRuns.size(), 1);
        press(Qt::Key_S, kCtrl);

        ASSERT_EQ(answers.duringRuns.size(), 2);
        EXPECT_EQ(answers.duringRuns[0].buttons, BtnYes | BtnNo | BtnCancel);
        EXPECT_EQ(answers.duringRuns[1].text, c.refusal.arg(path()));
        EXPECT_EQ(answers.duringRuns[1].icon, MsgIcon::Warning);
        EXPECT_EQ(text(), mine);
        EXPECT_TRUE(modified());
        EXPECT_TRUE(form.Memo->isReadOnly());
        EXPECT_EQ(bytesOf(path()), theirs);
        EXPECT_EQ(form.GetFilenameAtPresent(), path());
        press(Qt::Key_F9);
        ASSERT_FALSE(currentRunState().commandsHeld());

        const MessageRecorder no(MsgNo);
        press(Qt::Key_S, kCtrl);
        EXPECT_EQ(no.requests.size(), 1);
        EXPECT_EQ(text(), QString::fromUtf8(theirs));
        EXPECT_FALSE(modified());
        EXPECT_FALSE(form.Memo->isReadOnly());
    }
}

// What another program may leave at the run's file while a save over it asks whether to
// overwrite it: nothing, a folder, a file larger than any source, one that is not text.
const struct {
    const char* name;
    std::function<void(const QString& path)> leave;
} kLeftAtThePath[] = {
    {"nothing", [](const QString& path) { QFile::remove(path); }},
    {"a folder",
     [](const QString& path) {
         QFile::remove(path);
         QDir().mkpath(path);
     }},
    {"a file too large",
     [](const QString& path) { writeBytes(path, QByteArray(kMaxSourceFileBytes + 1, ';')); }},
    {"a file not text",
     [](const QString& path) { writeBytes(path, QByteArray("\0\1\2\3\0\1\2\3", 8)); }},
};

// No to that question during a run asks for a load, which is refused at its door, in every state
// of the run, whatever lies at the path by then: the run guard's box is the only box after the
// question, and a file found missing is not counted as the first miss, which goes untold.
TEST_F(LoadDuringRun, TheRunGuardSpeaksFirstAndAlone)
{
    for (const RunHold& state : kRunHolds) {
        for (const auto& left : kLeftAtThePath) {
            SCOPED_TRACE(std::string(state.name) + ", " + left.name);
            QDir(path()).removeRecursively();
            arrangeEditedOverChangedFile(*this, kEndlessSource, "; another program's\n");
            const int misses = form.files().fileMissCount();
            activate();
            NoDuringARun answers([&] { left.leave(path()); });
            state.hold(*this, [&] {
                const QSignalBlocker steps(form.uTimer);
                const QSignalBlocker inSteps(form.uIN_Timer);
                activate();
                press(Qt::Key_S, kCtrl);
            });
            // A fast run stopped with Esc says so after them.
            ASSERT_GE(answers.duringRuns.size(), 2);
            EXPECT_EQ(answers.duringRuns[0].buttons, BtnYes | BtnNo | BtnCancel);
            EXPECT_EQ(answers.duringRuns[1].text, notLoadedDuringRunText(path(), 1));
            for (const MessageRequest& box : answers.duringRuns.mid(2))
                EXPECT_FALSE(box.text.contains(path())) << box.text.toStdString();
            EXPECT_EQ(form.files().fileMissCount(), misses);
        }
    }
}

// No file, no new text and no template goes into the editor while a run holds it, in any state
// of the run, whatever the boxes are answered.
TEST_F(LoadDuringRun, NothingIsLoadedWhileARunHoldsTheEditor)
{
    expectNoLoadReachesTheEditor(*this, kEndlessSource, kRunHolds);
}

// Nor while the IN window asks for a line, in a run of any kind, nor while the line is moved.
TEST_F(LoadDuringRun, NothingIsLoadedWhileTheInWindowAsks)
{
    expectNoLoadReachesTheEditor(*this, kAskingSource, kInWaits);
}

} // namespace
