// Tests of the program's life: its start, titles, settings kept across starts and closing.
#include "controller/tmainform.h"
#include "dialogs/eff_adr_cnt_form.h"
#include "dialogs/msg_form.h"
#include "foundation/run_state.h"
#include "machine/comet2.h"
#include "machine/run_messages.h"
#include "mainwindow/program_entry.h"
#include "platform/mem_ini_file.h"
#include "platform/single_instance.h"
#include "support/current_folder.h"
#include "support/file_bytes.h"
#include "support/fire_timer.h"
#include "support/program_run.h"
#include "support/qt_print.h"
#include "support/quiet_form.h"
#include "support/start_taken.h"
#include "support/user_locale.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <clocale>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Puts back the application's name and icon that the program's set-up changes.
class ApplicationSetUpUndone {
public:
    ApplicationSetUpUndone()
        : name_(QCoreApplication::applicationName()), icon_(QApplication::windowIcon())
    {
    }
    ~ApplicationSetUpUndone()
    {
        QCoreApplication::setApplicationName(name_);
        QApplication::setWindowIcon(icon_);
    }
    ApplicationSetUpUndone(const ApplicationSetUpUndone&) = delete;
    ApplicationSetUpUndone& operator=(const ApplicationSetUpUndone&) = delete;

private:
    QString name_;
    QIcon icon_;
};

QImage pictureOf(const QIcon& icon)
{
    return icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(ProgramEntry, SecondInstanceGetsTheBilingualBox)
{
    QTemporaryDir dir;
    SingleInstanceLock first(singleInstanceName(), dir.path());
    ASSERT_TRUE(ensureSingleInstance(first));
    MessageRecorder boxes;
    SingleInstanceLock second(singleInstanceName(), dir.path());
    EXPECT_FALSE(ensureSingleInstance(second));
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text,
              u"既に起動しています。\nWe have been already working on your PC.\n"_s);
    EXPECT_EQ(boxes.requests[0].caption, u"CASL2 Vorkenta"_s);
    EXPECT_EQ(boxes.requests[0].buttons, BtnOk);
}

TEST(ProgramEntry, TitlesAreExactlyWhatTheWindowsSet)
{
    const ApplicationSetUpUndone undone;
    const QString testName = QCoreApplication::applicationName();
    SetUpApplication();
    EXPECT_EQ(QCoreApplication::applicationName(), u"vorkenta"_s);
    // A display name once set is added to every title on screen; while none is set the display
    // name just follows the application's name.
    QCoreApplication::setApplicationName(u"probe"_s);
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), u"probe"_s);
    QCoreApplication::setApplicationName(testName);

    QuietForm q;
    q.form.show();
    ASSERT_NE(q.form.windowHandle(), nullptr);
    EXPECT_EQ(q.form.windowHandle()->title(), u"CASL2/COMET2 Vorkenta   "_s);
}

TEST(ProgramEntry, EveryWindowAndBoxShowsTheInstalledIcon)
{
    const ApplicationSetUpUndone undone;
    SetUpApplication();
    const QImage installed =
        pictureOf(QIcon(QStringLiteral(VORKENTA_SOURCE_DIR) + u"/desktop/vorkenta.svg"_s));
    ASSERT_FALSE(installed.isNull());
    EXPECT_EQ(pictureOf(QApplication::windowIcon()), installed);

    QuietForm q;
    q.form.show();
    ASSERT_NE(q.form.windowHandle(), nullptr);
    // What the window manager is given for the main window and for a box it opens.
    EXPECT_EQ(pictureOf(q.form.windowHandle()->icon()), installed);
    QImage boxIcon;
    q.dialogs.answer = [&](QDialog& box) {
        ASSERT_NE(box.windowHandle(), nullptr);
        boxIcon = pictureOf(box.windowHandle()->icon());
    };
    q.form.DialogFontEdit1->trigger();
    EXPECT_EQ(q.dialogs.names, QStringList{u"DialogFontEdit1Dialog"_s});
    EXPECT_EQ(boxIcon, installed);
}

TEST(Lifecycle, StateAfterCreation)
{
    QuietForm q;
    TMForm& form = q.form;
    ASSERT_NE(MainForm, nullptr);
    EXPECT_EQ(currentRunState().AtWork(), Work::Ready);
    EXPECT_EQ(currentRunState().RunKind(), StepKind::OneInstruction);
    EXPECT_EQ(currentRunState().BusyState(), Busy::Ready);
    EXPECT_EQ(currentRunState().RunMode(), RunPhase::NoRun);
    EXPECT_EQ(runCode(currentRunState().iRunState()), 0);
    EXPECT_EQ(MainForm->mm, nullptr);
    EXPECT_TRUE(MainForm->MayClickGrids());
    // The commands as for the letter "i".
    EXPECT_TRUE(form.AssembleToolButton->isEnabled());
    EXPECT_TRUE(form.RunFastMenuItem->isEnabled());
    EXPECT_FALSE(form.RunOneStepToolButton->isEnabled());
    EXPECT_FALSE(form.KExitMenuItem->isEnabled());
    EXPECT_FALSE(form.HaultToolButton->isEnabled());
    EXPECT_FALSE(form.MenuItemJPN->isVisible());
    EXPECT_EQ(form.windowTitle(), u"CASL2/COMET2 Vorkenta   "_s);
    // A first start without a settings file takes the sample source shipped with the program,
    // which a program in its build tree finds in the source tree.
    EXPECT_TRUE(form.GetFilenameAtPresent().startsWith(QStringLiteral(VORKENTA_SOURCE_DIR) +
                                                       u"/SRC/CopyVorkenta"_s))
        << form.GetFilenameAtPresent().toStdString();
    EXPECT_TRUE(q.boxes.texts.isEmpty());
}

TEST(Lifecycle, SettingsWrittenAtExitAreReadAtTheNextStart)
{
    IsolatedSettings settings;
    {
        MessageRecorder boxes;
        TMForm form;
        form.SpeedTrackBar->setValue(8);
        form.setEditPanelWidth(350);
        form.SetLangFlag(1);
        form.MryCheckBox->setChecked(false);
        form.SetFilenameAtPresent(settings.dir.filePath(u"prog.txt"_s));
        // A file loaded goes to the head of the recent-file list.
        ReadWriteRecentFileAtIniFile(form.recentMenu(), settings.dir.filePath(u"last.txt"_s), 9);
        ASSERT_TRUE(form.OnFormCloseQuery());
        form.OnFormClose();
    }
    const MemIniFile ini(settings.iniPath());
    EXPECT_EQ(ini.ReadString(u"MForm"_s, u"Lang"_s, {}), u"ENU"_s);
    EXPECT_EQ(ini.ReadInteger(u"MemoPanel"_s, u"Width"_s, 0), 350);
    EXPECT_EQ(ini.ReadString(u"System"_s, u"Lang(Console)"_s, {}).isEmpty(), false);

    MessageRecorder boxes;
    TMForm again;
    EXPECT_EQ(again.GetLangFlag(), 1);
    EXPECT_EQ(MainForm->getLanguage(), 1);
    EXPECT_EQ(again.SpeedTrackBar->value(), 8);
    EXPECT_EQ(MainForm->EditPanelWidth, 350);
    EXPECT_FALSE(again.MryCheckBox->isChecked());
    EXPECT_EQ(again.GetFilenameAtPresent(), settings.dir.filePath(u"prog.txt"_s));
    EXPECT_EQ(MainForm->LastFileName, settings.dir.filePath(u"last.txt"_s));
    EXPECT_EQ(again.dropDownMenuItem(0)->text(), settings.dir.filePath(u"last.txt"_s));
}

TEST(Lifecycle, CloseWithAModifiedSourceAsksAndSavesOnYes)
{
    QuietForm q(MsgYes);
    TMForm& form = q.form;
    const QString path = q.dir.filePath(u"changed.txt"_s);
    form.SetFilenameAtPresent(path);
    QFile(path).open(QIODevice::WriteOnly);
    ASSERT_EQ(form.files().FileExAndMemoLoadFromFile(path), 0);
    form.Memo->setPlainText(u"PGM\tSTART\n\tRET\n\tEND\n"_s);
    form.Memo->document()->setModified(true);
    form.SetLangFlag(0);
    q.boxes.texts.clear();
    EXPECT_TRUE(form.OnFormCloseQuery());
    ASSERT_EQ(q.boxes.texts.size(), 1);
    EXPECT_EQ(q.boxes.texts[0], u"ソースコードが変更されています。\nソースコードを保存しますか？\n"
                                u"「はい」 を押すと「上書き保存」をして終了します。"_s);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("PGM\tSTART\n\tRET\n\tEND\n"));
}

TEST(Lifecycle, CloseKeepsTheWindowWhenTheSaveFails)
{
    QuietForm q(MsgYes);
    TMForm& form = q.form;
    // A path whose folder is a file cannot be written.
    QFile(q.dir.filePath(u"file"_s)).open(QIODevice::WriteOnly);
    form.SetFilenameAtPresent(q.dir.filePath(u"file/x.txt"_s));
    form.Memo->setPlainText(u"X"_s);
    form.Memo->document()->setModified(true);
    EXPECT_FALSE(form.OnFormCloseQuery());
    EXPECT_TRUE(form.files().isModified());
}

TEST(Lifecycle, MinimizedCloseStillAsksButKeepsTheWindowSettings)
{
    QuietForm q(MsgNo);
    TMForm& form = q.form;
    form.showMinimized();
    form.Memo->setPlainText(u"X"_s);
    form.Memo->document()->setModified(true);
    form.SetLangFlag(1);
    q.boxes.texts.clear();
    EXPECT_TRUE(form.OnFormCloseQuery());
    EXPECT_EQ(q.boxes.texts.size(), 1); // the save question
    // The window settings were not saved at the close query.
    EXPECT_FALSE(MemIniFile(q.iniPath()).ValueExists(u"File"_s, u"FilenameAtPresent"_s));
}

TEST(Lifecycle, RunningProgramQuestionAndTimers)
{
    QuietForm q(MsgNo);
    TMForm& form = q.form;
    currentRunState().place(Work::AutoStepRun);
    form.SetLangFlag(0);
    form.KExitToolButton->setEnabled(true);
    form.uTimer->start(1000);
    EXPECT_FALSE(form.OnFormCloseQuery());
    ASSERT_EQ(q.boxes.requests.size(), 1);
    EXPECT_EQ(q.boxes.requests[0].caption, u"確認の問い合わせ！"_s);
    // No keeps the window and its running timer.
    EXPECT_TRUE(form.uTimer->isActive());

    // With the forced stop disabled, only the save question remains.
    form.KExitToolButton->setEnabled(false);
    q.boxes.requests.clear();
    EXPECT_TRUE(form.OnFormCloseQuery());
    EXPECT_TRUE(q.boxes.requests.isEmpty());
    currentRunState().place(Work::Ready);
}

TEST(Lifecycle, FirstPaintLoadsAndAssemblesTheCurrentFileOnce)
{
    QuietForm q;
    TMForm& form = q.form;
    const QString path = q.dir.filePath(u"start.txt"_s);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("MAIN\tSTART\n\tRET\n\tEND\n");
    f.close();
    form.SetFilenameAtPresent(path);
    TMForm::firstPaintCount = 0;
    form.OnFormPaint();
    // A read that comes after the start's moment is loaded and assembled as the paint would.
    ASSERT_TRUE(waitForTheStart(form));
    ASSERT_NE(MainForm->mm, nullptr);
    const comet2* assembled = MainForm->mm;
    // START takes one word of its own, then RET.
    EXPECT_EQ(assembled->GetMryVal(MainForm->GetBinCodeOffsetPoint() + 1), 0x8100);
    form.Memo->setPlainText(u"edited"_s);
    form.OnFormPaint();
    EXPECT_EQ(MainForm->mm, assembled);
    EXPECT_EQ(form.Memo->toPlainText(), u"edited"_s);
    EXPECT_EQ(TMForm::firstPaintCount, 2);
    // The success summary names no kind of finding, so the title holds no file name.
    EXPECT_EQ(form.windowTitle(), u"CASL2 Vorkenta      Successfully Assembled! "_s);
}

TEST(Lifecycle, FirstStartLoadsTheShippedSampleAndListsIt)
{
    struct FirstStart {
        const char* name;
        const char* locale;
        int lang;
        QString sample;
    };
    const FirstStart starts[] = {
        {"English user", "C.UTF-8", 1, u"CopyVorkentaENU.txt"_s},
        {"Japanese user", "ja_JP.UTF-8", 0, u"CopyVorkentaJPN.txt"_s},
    };
    // The program finds its samples where it lives, here the source tree of its build, started
    // from whatever folder.
    const QString repo = QStringLiteral(VORKENTA_SOURCE_DIR);
    const QString japaneseSample = repo + u"/SRC/CopyVorkentaJPN.txt"_s;
    QTemporaryDir elsewhere;
    CurrentFolder startedElsewhere(elsewhere.path());
    for (const FirstStart& start : starts) {
        SCOPED_TRACE(start.name);
        UserLocale locale(start.locale);
        IsolatedSettings noSettingsYet;
        MessageRecorder boxes;
        TMForm::firstPaintCount = 0;
        TMForm form;
        form.OnFormPaint();
        ASSERT_TRUE(waitForTheStart(form));

        const QString sample = repo + u"/SRC/"_s + start.sample;
        QFile file(sample);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(form.GetLangFlag(), start.lang);
        EXPECT_EQ(form.GetFilenameAtPresent(), sample);
        EXPECT_EQ(form.Memo->toPlainText().trimmed(), QString::fromUtf8(file.readAll()).trimmed());
        EXPECT_TRUE(form.Memo->toPlainText().contains(u"MAIN\tSTART"_s));
        // The sample loaded heads the recent list, and every file listed is there (the
        // controller's start entry is the Japanese sample whatever the language).
        EXPECT_EQ(form.dropDownMenuItem(0)->text(), sample);
        EXPECT_EQ(MainForm->LastFileName, japaneseSample);
        for (int i = 0; i < DropDownMenuItemCount; ++i) {
            QAction* item = form.dropDownMenuItem(i);
            if (item && item->isVisible()) {
                EXPECT_TRUE(QFileInfo(item->text()).isFile()) << item->text().toStdString();
            }
        }
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
    }
}

} // namespace

namespace {

TEST(Lifecycle, UnreadableSettingsFileIsReportedOnceAndDefaultsApply)
{
    IsolatedSettings settings;
    // A folder where the file should be cannot be read as one.
    ASSERT_TRUE(QDir(settings.dir.path()).mkdir(u"vorkenta.ini"_s));
    MessageRecorder boxes;
    {
        TMForm form;
        EXPECT_EQ(form.SpeedTrackBar->value(), 5);
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_TRUE(boxes.texts[0].contains(settings.iniPath()));
    }
    // Nothing replaced the folder with a file of defaults.
    EXPECT_TRUE(QFileInfo(settings.iniPath()).isDir());
}

// A program whose stack overflows, run fast in one language and then left with File > Exit.
struct ExitLanguage {
    const char* name;
    const char* lang;
    bool english;
    const char16_t* opening;
};

class ExitAfterAnOverflow : public ProgramRunTest,
                            public ::testing::WithParamInterface<ExitLanguage> {};

// The machine of a run that overflowed the stack says so once more as it goes at Exit, as it
// does when F4 replaces it: in the window's language, while the window still shows. Once the
// window has gone, no window of the program stays on screen, and nothing more is asked.
TEST_P(ExitAfterAnOverflow, TheMachinesLastBoxComesInTheWindowsLanguageBeforeTheWindowGoes)
{
    const QString source = dir.filePath(u"rec.txt"_s);
    writeBytes(source, "REC\tSTART\nLP\tCALL\tLP\n\tRET\n\tEND\n");
    putFile("[MForm]\nLang=" + QByteArray(GetParam().lang) + "\n[File]\nFilenameAtPresent=" +
            source.toUtf8() + "\n");

    run([&](TMForm& form) {
        ASSERT_TRUE(EffAdrCntForm && EffAdrCntForm->isVisible());
        ASSERT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
        // Ctrl+F5: the overflow's own box, then the end box, which closes by itself.
        form.RunFastAction->trigger();
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_TRUE(boxes.texts[0].endsWith(u"CALL, mRunJf"_s)) << boxes.texts[0].toStdString();
        ASSERT_TRUE(MsgForm && MsgForm->isVisible());
        fireTimeout(MsgForm->MsgTimer);
        ASSERT_FALSE(MsgForm->isVisible());

        const QPointer<TMForm> window(&form);
        QList<bool> windowShown;
        const MessageHook recorder = setMessageHook([&](const MessageRequest& request) {
            windowShown.append(window && window->isVisible());
            return recorder(request);
        });
        form.FileExitMenuItem->trigger();
        const qsizetype askedAtExit = boxes.texts.size();
        ASSERT_TRUE(window);
        EXPECT_FALSE(window->isVisible());
        for (const QWidget* shown : QApplication::topLevelWidgets())
            EXPECT_FALSE(shown->isVisible()) << shown->objectName().toStdString();
        // The window goes as the event loop goes on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setMessageHook(recorder);
        EXPECT_FALSE(window);

        const bool english = GetParam().english;
        ASSERT_EQ(boxes.texts.size(), 2) << boxes.texts.join(u'\n').toStdString();
        EXPECT_EQ(askedAtExit, 2);
        EXPECT_TRUE(boxes.texts[1].startsWith(QString::fromUtf16(GetParam().opening)))
            << boxes.texts[1].toStdString();
        EXPECT_EQ(boxes.texts[1],
                  runmsg::stackOverflowText(english, u"SetMinStackPointer(), GetSetMain,\n\n"
                                                     u"93484868 in ~comet2(), mComet3"_s));
        EXPECT_EQ(boxes.requests[1].caption, runmsg::stackOverflowCaption(english));
        EXPECT_EQ(windowShown, QList<bool>{true});
    });
}

const ExitLanguage kExitLanguages[] = {
    {"English", "ENU", true, u"Termination of COMET2！"},
    {"Japanese", "JPN", false, u"実行を途中中止！"},
};

INSTANTIATE_TEST_SUITE_P(Languages, ExitAfterAnOverflow, ::testing::ValuesIn(kExitLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
