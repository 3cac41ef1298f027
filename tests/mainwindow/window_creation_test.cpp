// Tests of making the main window: speed bar, colours, shortcuts and command exceptions.
#include "controller/tmainform.h"
#include "dialogs/eff_adr_cnt_form.h"
#include "platform/mem_ini_file.h"
#include "platform_ui/guarded_application.h"
#include "support/quiet_form.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QShortcutEvent>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

TEST(WindowCreation, SpeedBarBandAndLineSizeFollowTheSavedSpeed)
{
    IsolatedSettings settings;
    {
        MemIniFile ini(settings.iniPath());
        ini.WriteInteger(u"SpeedTrackBar"_s, u"Position"_s, 8);
        ASSERT_TRUE(ini.UpdateFile());
    }
    MessageRecorder boxes;
    TMForm form;
    EXPECT_EQ(form.SpeedTrackBar->value(), 8);
    // The saved position 8 sits in the middle of a selection band one step wide on each side, from
    // 7 to 9.
    EXPECT_EQ(form.SpeedTrackBar->property("selStart").toInt(), 7);
    EXPECT_EQ(form.SpeedTrackBar->property("selEnd").toInt(), 9);
    // The line size is checked on its own because it is not the position: for position 8 the
    // window sets a single step of 9.
    EXPECT_EQ(form.SpeedTrackBar->singleStep(), 9);
}

TEST(WindowCreation, GroupBoxesTakeTheWorkSpaceColourAndTheTraceFont)
{
    QuietForm q;
    const QGroupBox* speed = q.form.SpeedTrackBarGroupBox;
    EXPECT_TRUE(speed->autoFillBackground());
    // The box's Window role must hold the application palette's Dark colour; with
    // autoFillBackground on, that colour fills the box's background.
    EXPECT_EQ(speed->palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Dark));
    EXPECT_EQ(q.form.TraceGroupBox->font().pointSize(), 11);
    EXPECT_TRUE(q.form.TraceGroupBox->font().bold());
}

TEST(WindowCreation, RunTimeShortcutsAreSet)
{
    QuietForm q;
    TMForm& f = q.form;
    EXPECT_EQ(f.FileSaveAsMenuItem->shortcut(), QKeySequence(u"Ctrl+Shift+S"_s));
    EXPECT_EQ(f.DspEffAdrCntFormMenuItem->shortcut(), QKeySequence(u"Ctrl+Shift+E"_s));
    EXPECT_EQ(f.AllLineUpperCaseAction->shortcut(), QKeySequence(u"Ctrl+Shift+O"_s));
    // QList equality compares element by element in order, so Ctrl+U must come first and Ctrl+Z
    // second on both actions.
    const QList<QKeySequence> undo{QKeySequence(u"Ctrl+U"_s), QKeySequence(u"Ctrl+Z"_s)};
    EXPECT_EQ(f.EditUndo1->shortcuts(), undo);
    EXPECT_EQ(f.UndoMenuItem->shortcuts(), undo);
}

// The window shown and active, so its shortcuts answer keys.
class ShownWindow : public ::testing::Test, protected QuietForm {
protected:
    void SetUp() override
    {
        form.SetFilenameAtPresent(dir.filePath(u"shown.txt"_s));
        form.resize(1280, 800);
        form.show();
        // Window-scoped shortcuts answer keys only in the active window; if activation fails, the
        // assertion ends SetUp before any key is sent.
        QApplication::setActiveWindow(&form);
        ASSERT_EQ(QApplication::activeWindow(), &form);
        // Keys go to the window, not to the editor's own undo.
        form.MryStrGrid->setFocus();
    }
};

TEST_F(ShownWindow, RunTimeShortcutsReachTheirCommands)
{
    struct Key {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        QAction* action;
    };
    // Ctrl+U and Ctrl+Z are separate cases that must both trigger EditUndo1.
    const Key keys[] = {
        {"Save As", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, form.FileSaveAs1},
        {"effective address", Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier,
         form.DspEffAdrCntAction},
        {"undo", Qt::Key_U, Qt::ControlModifier, form.EditUndo1},
        {"undo as on Linux", Qt::Key_Z, Qt::ControlModifier, form.EditUndo1},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(k.name);
        // A new spy for each key starts its count at 0, so a count of exactly 1 rules out both a
        // missed shortcut and a double trigger.
        QSignalSpy spy(k.action, &QAction::triggered);
        QTest::keyClick(&form, Qt::Key(k.key), k.mods);
        EXPECT_EQ(spy.count(), 1);
    }
}

// The effective-address window of the program, replaced for one test.
class EffAdrWindow {
public:
    // Each instance keeps the global EffAdrCntForm it found and points the global at its own
    // window for the test's length.
    explicit EffAdrWindow(QWidget* mainWindow)
        : window(new TEffAdrCntForm(mainWindow)), previous_(EffAdrCntForm)
    {
        EffAdrCntForm = window;
    }
    ~EffAdrWindow()
    {
        // The global is restored before the delete, so it never points at a freed window, not even
        // briefly.
        EffAdrCntForm = previous_;
        delete window;
    }
    // Copying is deleted because two copies would each restore the global and delete the same
    // window.
    EffAdrWindow(const EffAdrWindow&) = delete;
    EffAdrWindow& operator=(const EffAdrWindow&) = delete;

    TEffAdrCntForm* window;

private:
    TEffAdrCntForm* previous_;
};

TEST(WindowCreation, FirstPaintShowsTheEffectiveAddressWindowOnlyOnce)
{
    QuietForm q;
    TMForm& form = q.form;
    const QString path = q.dir.filePath(u"start.txt"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("MAIN\tSTART\n\tRET\n\tEND\n");
    file.close();
    form.SetFilenameAtPresent(path);
    EffAdrWindow eff(&form);
    form.SetLangFlag(1);

    // The count is static, so a test run earlier in the process could have moved it; resetting it
    // to 0 makes the next paint count as the first.
    TMForm::firstPaintCount = 0;
    form.OnFormPaint();
    EXPECT_TRUE(eff.window->isVisible());
    // The language given to the window must be the 1 set through SetLangFlag before the paint.
    EXPECT_EQ(eff.window->GetLang(), 1);
    // Closed by the user, it stays closed over later paints.
    eff.window->close();
    form.OnFormPaint();
    EXPECT_FALSE(eff.window->isVisible());
}

TEST(CommandExceptions, AreShownWithTheirMessageOrWithAnEmptyOne)
{
    struct Case {
        const char* name;
        std::function<void()> thrower;
        QString text;
    };
    const Case cases[] = {
        {"standard exception", [] { throw std::runtime_error("disk on fire"); }, u"disk on fire"_s},
        {"anything else", [] { throw 42; }, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder boxes;
        // The command returns true only when it finishes, so a false result shows that the throw
        // was caught and reported.
        const bool delivered = DeliverShowingExceptions([&c] {
            c.thrower();
            return true;
        });
        EXPECT_FALSE(delivered);
        // Each case must raise exactly one box, whether the thrown value is a std::exception or
        // some other type, such as the int 42.
        ASSERT_EQ(boxes.requests.size(), 1);
        EXPECT_EQ(boxes.requests[0].text, c.text);
        EXPECT_EQ(boxes.requests[0].caption, u"CASL2 Vorkenta"_s);
        EXPECT_EQ(boxes.requests[0].icon, MsgIcon::Error);
        EXPECT_EQ(boxes.requests[0].buttons, BtnOk);
    }
    // A fresh recorder is needed after the loop: a command that does not throw must return true
    // and raise no box.
    MessageRecorder quiet;
    EXPECT_TRUE(DeliverShowingExceptions([] { return true; }));
    EXPECT_TRUE(quiet.texts.isEmpty());
}

TEST(CommandExceptions, ACommandThatThrowsShowsABoxAndTheWindowGoesOn)
{
    QuietForm q;
    TMForm& form = q.form;
    form.Memo->setPlainText(u"kept"_s);
    form.Memo->document()->setModified(false);
    // The file dialog is replaced with one that throws, so the Open command fails before it reads
    // any file.
    form.files().chooseOpenFile() = [](const FileDialogRequest&) -> QString {
        throw std::runtime_error("no dialog here");
    };
    // Ctrl+O reaches the menu item as the event loop delivers it; the command itself shows
    // the exception, so nothing escapes into the loop.
    QShortcutEvent ctrlO(QKeySequence(u"Ctrl+O"_s), 0);
    // The event goes straight to the action, as the event loop would deliver it, so an exception
    // escaping the command would reach this call.
    EXPECT_NO_THROW(QCoreApplication::sendEvent(form.FileOpenMenuItem, &ctrlO));
    EXPECT_EQ(q.boxes.texts, QStringList{u"no dialog here"_s});
    EXPECT_EQ(form.Memo->toPlainText(), u"kept"_s);

    // The same command works next time.
    const QString path = q.dir.filePath(u"next.txt"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("NEXT\tSTART\n\tRET\n\tEND\n");
    file.close();
    form.files().chooseOpenFile() = [path](const FileDialogRequest&) { return path; };
    QShortcutEvent again(QKeySequence(u"Ctrl+O"_s), 0);
    QCoreApplication::sendEvent(form.FileOpenMenuItem, &again);
    EXPECT_TRUE(form.Memo->toPlainText().startsWith(u"NEXT\tSTART"_s));
    // The one box is still the one from the first attempt, so the successful open raised no
    // further box.
    EXPECT_EQ(q.boxes.texts.size(), 1);
}

} // namespace
