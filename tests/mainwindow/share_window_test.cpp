// Tests that a share that does not answer is kept out of as the whole file system it is, at
// every place it is mounted: while the source folder on it has not answered, the window's file
// dialogs, its print dialogs, Find in Files, the recent files and the start's read of the last
// file ask none of its mounts, however a path reaches them. The mounts are given as a mount
// table's text; the folders are the test's own.
#include "dialogs/dsp_result_file_form.h"
#include "dialogs/find_filename_form.h"
#include "file_commands/file_command_texts.h"
#include "file_commands/file_dialogs.h"
#include "file_commands/recent_file_list.h"
#include "file_commands/source_files.h"
#include "folder_rule/kept_listings.h"
#include "printing/print_commands.h"
#include "printing/print_target.h"
#include "start/start_looks.h"
#include "support/bounded_wait.h"
#include "support/current_folder.h"
#include "support/data_folders.h"
#include "support/dialog_listing.h"
#include "support/file_bytes.h"
#include "support/held_start.h"
#include "support/home_folder.h"
#include "support/message_recorder.h"
#include "support/modal_recorder.h"
#include "support/modal_steps.h"
#include "support/mount_table_text.h"
#include "support/program_run.h"
#include "support/qt_settings_folder.h"
#include "support/shown_tool_tip.h"
#include "support/user_permissions.h"
#include "support/window_thread_folder_calls.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QUrl>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kShareProgram = "SHARED\tSTART\n\tRET\n\tEND\n";
const QByteArray kHomeProgram = "MINE\tSTART\n\tRET\n\tEND\n";

// A folder named in Shift_JIS ("sjis" and a hiragana), as Japanese machines name folders.
const QByteArray kShiftJisName = "sjis\x82\xa0";

// The program started in a start folder whose source folder is a link into a share mounted
// beside it (device 0:77 at "share"); the share is mounted a second time in the home folder
// ("home/bound"). The look at the source folder is held as the share holds it.
class ShareWindowFixture : public ProgramRunTest {
protected:
    void SetUp() override
    {
        ProgramRunTest::SetUp();
        for (const char* folder : {"start/sub", "share/SRC", "share/other", "home/bound",
                                   "home/plain", "qt", "elsewhere"})
            ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromLatin1(folder)));
        ASSERT_TRUE(QFile::link(u"../share/SRC"_s, at("start/SRC")));
        writeBytes(at("share/SRC/last.txt"), kShareProgram);
        writeBytes(at("share/other/other.txt"), kShareProgram);
        writeBytes(at("home/plain/prog.txt"), kHomeProgram);
        table_.emplace(shareTable());
        // Qt's own settings in a folder of the test's, never the user's.
        qtSettings_.emplace(at("qt"));
        // No printer: a print asks for a PDF file.
        printParts_ = setDefaultTargetParts({[] { return std::unique_ptr<PrintTarget>(); }, {}});
    }
    void TearDown() override
    {
        // A name that is not UTF-8 is removed by its bytes: the folder's own removal reads
        // names as text.
        for (const QByteArray folder : {"", "/home"})
            ::unlink((QFile::encodeName(dir.path()) + folder + '/' + kShiftJisName).constData());
        start.reset();
        startedThere_.reset();
        home_.reset();
        qtSettings_.reset();
        table_.reset();
        setDefaultTargetParts(printParts_);
        ProgramRunTest::TearDown();
    }

public:
    QString at(const char* relative) const { return dir.filePath(QString::fromLatin1(relative)); }
    // The share mounted beside the start folder and again in the home folder.
    QByteArray shareTable() const
    {
        return mountTableText({{at("share"), "0:77"}, {at("home/bound"), "0:77"}});
    }
    QString srcFolder() const { return at("start/SRC"); }

    // A link at link, below the test's folder, both written byte for byte.
    void linkBytes(const QByteArray& target, const QByteArray& link) const
    {
        const QByteArray made = QFile::encodeName(dir.path()) + '/' + link;
        EXPECT_EQ(::symlink(target.constData(), made.constData()), 0) << link.toStdString();
    }

protected:
    // Every mount of the share, none of which a command may ask anything.
    QList<WatchedFolder> shareMounts() const
    {
        return {{at("share"), Watch::MountPoint}, {at("home/bound"), Watch::MountPoint}};
    }

    // The program started in the start folder with the given home folder and settings, the
    // look at its source folder held; the window thread asks no mount of the share meanwhile.
    TMForm& startHeld(const QString& home, const QByteArray& settings = {},
                      const QString& heldFolder = {},
                      std::chrono::milliseconds holdLimit = kThreadWaitLimit)
    {
        if (!settings.isEmpty())
            putFile(settings);
        home_.emplace(home);
        startedThere_.emplace(at("start"));
        EXPECT_TRUE(startedThere_->ok());
        std::optional<WindowThreadFolderCalls> calls;
        start = std::make_unique<HeldStart>(
            heldFolder.isEmpty() ? srcFolder() : heldFolder, Holds::EveryLook,
            [&] { calls.emplace(shareMounts()); }, holdLimit);
        EXPECT_GT(TMForm::firstPaintCount, 0) << "the window was never painted";
        EXPECT_TRUE(start->lookHeld()) << "the window asked the source folder itself";
        EXPECT_TRUE(calls->calls().isEmpty()) << calls->calls().join(u'\n').toStdString();
        TMForm& form = *start->window;
        QApplication::setActiveWindow(&form);
        form.Memo->setFocus();
        return form;
    }

    // Runs the command, whose windows the steps answer, while neither the window thread nor a
    // thread the command starts asks a mount of the share.
    void runUnasked(const std::function<void()>& command, std::vector<ModalSteps::Step> steps)
    {
        const WindowThreadFolderCalls calls(shareMounts(), NotedThreads::WindowAndNew);
        {
            const ModalSteps answers(std::move(steps));
            command();
        }
        EXPECT_TRUE(calls.calls().isEmpty()) << calls.calls().join(u'\n').toStdString();
    }

    std::unique_ptr<HeldStart> start;

private:
    std::optional<MountTableText> table_;
    std::optional<CurrentFolder> startedThere_;
    std::optional<HomeFolder> home_;
    std::optional<QtSettingsFolder> qtSettings_;
    DefaultTargetParts printParts_;
};

// The settings of an English window whose last run ended on last, with the recent files after
// it in the recent-file list.
QByteArray settingsEndingOn(const QString& last, const QStringList& recent = {})
{
    QString text = u"[MForm]\nLang=ENU\n[File]\nFilenameAtPresent="_s + last +
                   u"\n[Last]\nFileName="_s + last + u'\n';
    if (!recent.isEmpty()) {
        text += u"[OpenMenuItems]\n0="_s + last + u'\n';
        for (qsizetype i = 0; i < recent.size(); ++i)
            text += QString::number(i + 1) + u'=' + recent.at(i) + u'\n';
    }
    return text.toUtf8();
}

// A home folder whose listing asks the share: one that holds its second mount, a link to the
// start folder (which holds the source folder, a link into the share), one that holds a link to
// another folder of the share, or a link whose target is not UTF-8.
struct ShareHome {
    const char* name;
    // Makes the home folder; returns its path.
    std::function<QString(ShareWindowFixture&)> make;
};

class ShareHomeTest : public ShareWindowFixture, public ::testing::WithParamInterface<ShareHome> {};

const ShareHome kShareHomes[] = {
    {"HoldingASecondMount", [](ShareWindowFixture& t) { return t.at("home"); }},
    {"ALinkToTheStartFolder",
     [](ShareWindowFixture& t) {
         EXPECT_TRUE(QFile::link(u"start"_s, t.at("homelink")));
         return t.at("homelink");
     }},
    {"HoldingALinkToAnotherFolderOfTheShare",
     [](ShareWindowFixture& t) {
         EXPECT_TRUE(QDir().mkpath(t.at("home2")));
         EXPECT_TRUE(QFile::link(u"../share/other"_s, t.at("home2/toshare")));
         return t.at("home2");
     }},
    {"HoldingALinkWhoseTargetIsNotUtf8",
     [](ShareWindowFixture& t) {
         EXPECT_TRUE(QDir().mkpath(t.at("home3")));
         t.linkBytes("start", kShiftJisName);
         t.linkBytes("../" + kShiftJisName + "/SRC", "home3/viasjis");
         return t.at("home3");
     }},
};

// Open, then Esc: the dialog opens where no listing asks the share, neither the home folder nor
// the folder two above the source folder, which holds the share's mount point; nothing asks a
// mount of the share, not even as the dialog's listing comes and it closes.
TEST_P(ShareHomeTest, OpenAndEscAskNoMountOfTheShare)
{
    const QString home = GetParam().make(*this);
    TMForm& form = startHeld(home);
    QString shown;
    runUnasked([&] { QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier); },
               {modalStep<QFileDialog>([&](QFileDialog& dialog) {
                   shown = dialog.directory().absolutePath();
                   waitForTheListing(dialog);
                   dialog.reject();
               })});
    EXPECT_NE(shown, home);
    EXPECT_NE(shown, dir.path());
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Homes, ShareHomeTest, ::testing::ValuesIn(kShareHomes),
                         [](const auto& info) { return std::string(info.param.name); });

// A command that opens a file dialog, or a print dialog and from it a file chooser; each is
// cancelled, and tells the folder its file dialog showed.
struct ShareDialogCommand {
    const char* name;
    std::function<void(TMForm&)> command;
    // The steps, given where to put the folder shown.
    std::function<std::vector<ModalSteps::Step>(QString* shown)> steps;
};

std::vector<ModalSteps::Step> cancelledFileDialog(QString* shown)
{
    return {modalStep<QFileDialog>([shown](QFileDialog& dialog) {
        *shown = dialog.directory().absolutePath();
        dialog.reject();
    })};
}

// The print dialog's step that chooses its file with its own button, then cancels.
ModalSteps::Step printDialogChoosingItsFile()
{
    return modalStep<QDialog>([](QDialog& dialog) {
        auto* browse = dialog.findChild<QAbstractButton*>(u"fileBrowser"_s);
        ASSERT_NE(browse, nullptr) << "the print dialog has no button for its file";
        browse->setVisible(true);
        browse->click();
        dialog.reject();
    });
}

const ShareDialogCommand kShareDialogCommands[] = {
    {"SaveAs",
     [](TMForm& f) { QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); },
     cancelledFileDialog},
    {"PrintSourceToPdf", [](TMForm& f) { f.ScodePrintMenuItem->trigger(); }, cancelledFileDialog},
    {"MemoryPrintAndItsFileChooser", [](TMForm& f) { f.MrySelectPrintMEenuItem->trigger(); },
     [](QString* shown) {
         return std::vector<ModalSteps::Step>{printDialogChoosingItsFile(),
                                              cancelledFileDialog(shown).front()};
     }},
};

class ShareDialogTest : public ShareWindowFixture,
                        public ::testing::WithParamInterface<ShareDialogCommand> {};

// With the share mounted again in the home folder, Save As, the print to a PDF file, and the
// print dialog with its file chooser open elsewhere and are cancelled without asking the share.
TEST_P(ShareDialogTest, IsCancelledWithoutAskingTheSecondMount)
{
    TMForm& form = startHeld(at("home"));
    QString shown;
    runUnasked([&] { GetParam().command(form); }, GetParam().steps(&shown));
    EXPECT_FALSE(shown.isEmpty()) << "no file dialog opened";
    EXPECT_NE(shown, at("home"));
    EXPECT_EQ(QDir::homePath(), at("home")) << "the home folder was not put back";
}

INSTANTIATE_TEST_SUITE_P(Commands, ShareDialogTest, ::testing::ValuesIn(kShareDialogCommands),
                         [](const auto& info) { return std::string(info.param.name); });

using ShareWindowTest = ShareWindowFixture;

// Find in Files over the personal folder passes over the share's second mount and every link
// into the share, those whose target or name is not UTF-8 too, and names them in a note of
// their own, in either language, apart from a folder closed to the user, which could not be
// read; the status bar's tool tip holds both notes whole. A search of the source folder, which
// lies on the share, is refused with its box. The window thread asks none of the share's mounts.
TEST_F(ShareWindowTest, FindInFilesOverTheHomeFolderPassesOverTheShare)
{
    ASSERT_TRUE(QFile::link(u"../share/other"_s, at("home/toshare")));
    linkBytes("start", kShiftJisName);
    linkBytes("../" + kShiftJisName + "/SRC", "home/viasjis");
    linkBytes("../share/other", "home/" + kShiftJisName);
    // The test's folders are open to others, as a user's are; "closed" is closed to all.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), kFolderOpenToUsers));
    ASSERT_TRUE(QDir().mkpath(at("home/closed")));
    ASSERT_TRUE(QFile::setPermissions(at("home/closed"), QFileDevice::WriteOwner));
    TMForm& form = startHeld(at("home"));
    const QString places = at("home/bound") + u"  "_s + at("home") + u'/' +
                           QFile::decodeName(kShiftJisName) + u"  "_s + at("home/toshare") +
                           u"  "_s + at("home/viasjis");
    const struct {
        QAction* language;
        int lang;
        QString unreadable;
        QString notAnswering;
    } cases[] = {
        {form.MenuItemENU, 1, u"Not searched, could not be read: "_s + at("home/closed"),
         u"Not searched, not answering yet: "_s + places},
        {form.MenuItemJPN, 0,
         u"読み込めなかったので検索していないファイル： "_s + at("home/closed"),
         u"まだ応答しないので検索していない場所： "_s + places},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        c.language->trigger();
        QString notes;
        QString tip;
        QString count;
        boxes.texts.clear();
        {
            const WindowThreadFolderCalls calls(shareMounts());
            const ModalSteps steps({
                modalStep<TFindFilenameForm>([](TFindFilenameForm& find) {
                    find.FNameRadioButton->setChecked(true);
                    find.ProfileRadioButton->setChecked(true);
                    find.FractionFilenameEdit->setText(u"t"_s);
                    const UserPermissions user;
                    find.OkBitBtn->click();
                }),
                modalStep<TDspResultFileForm>([&](TDspResultFileForm& result) {
                    notes = result.StatusBar1->currentMessage();
                    tip = result.StatusBar1->toolTip();
                    count = result.DspCntLabel->text();
                    result.reject();
                }),
                modalStep<TFindFilenameForm>([](TFindFilenameForm& find) {
                    find.SrcDirRadioButton->setChecked(true);
                    find.OkBitBtn->click();
                }),
            });
            form.FindAFileInFilesMenuItem->trigger();
            form.FindAFileInFilesMenuItem->trigger();
            EXPECT_TRUE(calls.calls().isEmpty()) << calls.calls().join(u'\n').toStdString();
        }
        EXPECT_EQ(count, TDspResultFileForm::matchCountText(1, c.lang)) << "home/plain/prog.txt";
        EXPECT_EQ(notes, c.unreadable + u"   "_s + c.notAnswering);
        EXPECT_EQ(shownToolTip(tip), c.unreadable + u'\n' + c.notAnswering);
        EXPECT_EQ(boxes.texts, QStringList{folderNotAnsweringText(srcFolder(), c.lang)});
    }
    ASSERT_TRUE(QFile::setPermissions(at("home/closed"), kFolderOpenToUsers));
}

// Qt's remembered places name another folder of the share: Open shows none of them and asks
// the share nothing, and Qt's settings keep them whole.
TEST_F(ShareWindowTest, QtsRememberedPlacesOnTheShareAreLeftUnasked)
{
    const QString other = QUrl::fromLocalFile(at("share/other")).toString();
    const QString plain = QUrl::fromLocalFile(at("home/plain")).toString();
    {
        QSettings qt(QSettings::UserScope, u"QtProject"_s);
        qt.beginGroup(u"FileDialog"_s);
        qt.setValue(u"lastVisited"_s, other);
        qt.setValue(u"shortcuts"_s, QStringList{u"file:"_s, other, plain});
        qt.setValue(u"history"_s, QStringList{other, plain});
    }
    TMForm& form = startHeld(at("home/plain"));
    QStringList history;
    QList<QUrl> sidebar;
    runUnasked([&] { QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier); },
               {modalStep<QFileDialog>([&](QFileDialog& dialog) {
                   history = dialog.history();
                   sidebar = dialog.sidebarUrls();
                   dialog.reject();
               })});
    EXPECT_FALSE(history.contains(at("share/other"))) << history.join(u'\n').toStdString();
    EXPECT_FALSE(sidebar.contains(QUrl(other)));
    const QSettings qt(QSettings::UserScope, u"QtProject"_s);
    EXPECT_TRUE(qt.value(u"FileDialog/history"_s).toStringList().contains(other));
    EXPECT_EQ(qt.value(u"FileDialog/shortcuts"_s).toStringList(),
              (QStringList{u"file:"_s, other, plain}));
}

// A recent file that the share holds, by another of its folders or by a path whose ".." comes
// after a link, is refused at once with a box that names the place that does not answer; it
// stays listed, and the window thread asks the share nothing.
TEST_F(ShareWindowTest, ARecentFileOnTheShareIsRefusedWithoutAWait)
{
    ASSERT_TRUE(QFile::link(u"../start/sub"_s, at("home/wsub")));
    writeBytes(at("share/SRC/x.txt"), kShareProgram);
    const struct {
        QString path;
        QString place;
    } recent[] = {
        {at("share/other/other.txt"), at("share")},
        {at("home/wsub/../SRC/x.txt"), srcFolder()},
    };
    const QString prog = at("home/plain/prog.txt");
    TMForm& form =
        startHeld(at("home/plain"), settingsEndingOn(prog, {recent[0].path, recent[1].path}));
    ASSERT_TRUE(waitFor([&] { return !form.startLooks().startReadPending(); },
                        "the start's read of a file in the home folder"));
    ASSERT_EQ(form.Memo->toPlainText().toUtf8(), kHomeProgram);
    for (int item = 1; item <= 2; ++item) {
        const QString& path = recent[item - 1].path;
        SCOPED_TRACE(path.toStdString());
        ASSERT_EQ(form.dropDownMenuItem(item)->text(), path);
        boxes.texts.clear();
        {
            const WindowThreadFolderCalls calls(shareMounts());
            form.dropDownMenuItem(item)->trigger();
            EXPECT_TRUE(calls.calls().isEmpty()) << calls.calls().join(u'\n').toStdString();
        }
        EXPECT_EQ(boxes.texts, QStringList{folderNotAnsweringText(recent[item - 1].place, 1)});
        EXPECT_EQ(form.dropDownMenuItem(item)->text(), path);
        EXPECT_EQ(form.Memo->toPlainText().toUtf8(), kHomeProgram);
    }
}

// A file dialog that goes while the share has not answered leaves its listing aside rather
// than wait for it (its thread may be waiting on the share): Open and the print dialog's file
// chooser, cancelled. The listing lives on out of the dialog and still works without it. Once
// the share has
// answered, the next dialog lets it go, and its own listing goes with it.
TEST_F(ShareWindowTest, ADialogGoneBeforeTheShareAnswersLeavesItsListingAside)
{
    const struct {
        const char* name;
        std::function<void(TMForm&)> command;
        bool throughPrint;
    } cases[] = {
        {"Open", [](TMForm& f) { QTest::keyClick(&f, Qt::Key_O, Qt::ControlModifier); }, false},
        {"PrintFileChooser", [](TMForm& f) { f.MrySelectPrintMEenuItem->trigger(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TMForm& form = startHeld(at("home/plain"));
        QPointer<QFileDialog> dialogMade;
        QPointer<QFileSystemModel> listing;
        const auto noteListing = modalStep<QFileDialog>([&](QFileDialog& dialog) {
            dialogMade = &dialog;
            listing = dialog.findChild<QFileSystemModel*>();
            dialog.reject();
        });
        std::vector<ModalSteps::Step> steps{noteListing};
        if (c.throughPrint)
            steps.insert(steps.begin(), printDialogChoosingItsFile());
        runUnasked([&] { c.command(form); }, std::move(steps));
        ASSERT_TRUE(dialogMade.isNull()) << "no file dialog, or it was not destroyed";
        ASSERT_FALSE(listing.isNull()) << "the listing went with its dialog";
        EXPECT_EQ(listing->parent(), nullptr);

        // Goes to a folder of its own, which it told the dialog, lets its events run and gives
        // the folder's icon, which it asks of the icons the dialog gave it.
        const QModelIndex root = listing->setRootPath(at("elsewhere"));
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(listing->filePath(root), at("elsewhere"));
        EXPECT_TRUE(listing->data(root, Qt::DecorationRole).isValid());

        start->held->released.release();
        ASSERT_TRUE(waitFor([] { return readFolderRule().isEmpty(); }, "the share to answer"));
        QPointer<QFileSystemModel> nextListing;
        {
            const ModalSteps answers({modalStep<QFileDialog>([&](QFileDialog& dialog) {
                EXPECT_TRUE(listing.isNull()) << "the listing left aside outlived the wait";
                nextListing = dialog.findChild<QFileSystemModel*>();
                dialog.reject();
            })});
            form.FileOpenMenuItem->trigger();
        }
        EXPECT_TRUE(listing.isNull());
        EXPECT_TRUE(nextListing.isNull()) << "a listing was left aside with nothing to wait for";
        start.reset();
    }
}

// Each file dialog builds the folder rule once, and so reads the mount table once on the window
// thread: Open, the print to a PDF file, and the print dialog (its file field) with its file
// chooser, two dialogs.
TEST_F(ShareWindowTest, EachDialogReadsTheMountTableOnce)
{
    const struct {
        const char* name;
        std::function<void(TMForm&)> command;
        bool throughPrint;
        int reads;
    } cases[] = {
        {"Open", [](TMForm& f) { QTest::keyClick(&f, Qt::Key_O, Qt::ControlModifier); }, false, 1},
        {"PrintSourceToPdf", [](TMForm& f) { f.ScodePrintMenuItem->trigger(); }, false, 1},
        {"PrintDialogAndItsFileChooser", [](TMForm& f) { f.MrySelectPrintMEenuItem->trigger(); },
         true, 2},
    };
    TMForm& form = startHeld(at("home/plain"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MountTableText counted(shareTable());
        QString shown;
        std::vector<ModalSteps::Step> steps = cancelledFileDialog(&shown);
        if (c.throughPrint)
            steps.insert(steps.begin(), printDialogChoosingItsFile());
        runUnasked([&] { c.command(form); }, std::move(steps));
        EXPECT_FALSE(shown.isEmpty()) << "no file dialog opened";
        EXPECT_EQ(counted.windowThreadReads(), c.reads);
    }
}

// Each file command builds the folder rule once, however often it asks it, and so reads the
// mount table once on the window thread. Over an edited file that came with the program, Save
// asks whether the file came so, says that it did and opens Save As; Save As asks it and opens
// its dialog by it; Open, New and a recent file save the text first, the recent file after it
// was judged. A search of Find in Files judges its folder and walks past what the rule holds.
TEST_F(ShareWindowTest, EachFileCommandReadsTheMountTableOnce)
{
    const struct {
        const char* name;
        std::function<void(TMForm&)> command;
        std::vector<ModalSteps::Step> steps;
    } cases[] = {
        {"Save", [](TMForm& f) { f.FileSaveAction->trigger(); }, {}},
        {"SaveAs", [](TMForm& f) { f.FileSaveAs1->trigger(); }, {}},
        {"Open", [](TMForm& f) { f.FileOpen1->trigger(); }, {}},
        {"New", [](TMForm& f) { f.FileNew1Action->trigger(); }, {}},
        {"RecentFile", [](TMForm& f) { f.dropDownMenuItem(0)->trigger(); }, {}},
        {"FindInFiles",
         [](TMForm& f) { f.FindAFileInFilesMenuItem->trigger(); },
         {modalStep<TFindFilenameForm>([](TFindFilenameForm& find) {
              find.FNameRadioButton->setChecked(true);
              find.ProfileRadioButton->setChecked(true);
              find.FractionFilenameEdit->setText(u"prog"_s);
              find.OkBitBtn->click();
          }),
          modalStep<TDspResultFileForm>([](TDspResultFileForm& result) { result.reject(); })}},
    };
    ASSERT_TRUE(QDir().mkpath(at("data/SRC")));
    const QString shipped = at("data/SRC/sample.txt");
    writeBytes(shipped, kHomeProgram);
    const DataFolders data({at("data")});
    TMForm& form = startHeld(at("home/plain"));
    ReadWriteRecentFileAtIniFile(form.recentMenu(), at("home/plain/prog.txt"), 9);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(form.files().FileExAndMemoLoadFromFile(shipped), 0);
        form.Memo->appendPlainText(u"; mine"_s);
        // The save is asked for, and its Save As cancelled: the command goes no further.
        const MessageRecorder yes(MsgYes);
        const MountTableText counted(shareTable());
        QString shown;
        std::vector<ModalSteps::Step> steps = c.steps;
        if (steps.empty())
            steps = cancelledFileDialog(&shown);
        runUnasked([&] { c.command(form); }, std::move(steps));
        EXPECT_EQ(counted.windowThreadReads(), 1);
    }
}

// A file the command names by a relative path is shown where its whole path is, by every
// dialog: the current file in the home folder, which holds a mount of the share, loaded and
// assembled under either name, is offered in the fallback folder by Open, by the print to a
// PDF file, and in the print dialog's file field.
TEST_F(ShareWindowTest, ARelativeNameIsShownWhereItsWholeNameIs)
{
    writeBytes(at("home/mine.txt"), kHomeProgram);
    const QString fallback = at("home/plain");
    for (const QString& named : {at("home/mine.txt"), u"../home/mine.txt"_s}) {
        SCOPED_TRACE(named.toStdString());
        TMForm& form = startHeld(fallback, settingsEndingOn(named));
        ASSERT_TRUE(waitFor([&] { return !form.startLooks().startReadPending(); },
                            "the start's read of the file in the home folder"));
        ASSERT_EQ(form.Memo->toPlainText().toUtf8(), kHomeProgram);
        ASSERT_EQ(form.files().GetFilenameAtPresent(), named);
        form.AssembleAction->trigger();
        ASSERT_EQ(form.GetMemorySourcePath(), named);
        QString opened;
        QString printedTo;
        QString fieldFile;
        runUnasked([&] { QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier); },
                   cancelledFileDialog(&opened));
        runUnasked([&] { form.ScodePrintMenuItem->trigger(); }, cancelledFileDialog(&printedTo));
        runUnasked([&] { form.MrySelectPrintMEenuItem->trigger(); },
                   {modalStep<QDialog>([&](QDialog& dialog) {
                       if (auto* field = dialog.findChild<QLineEdit*>(u"filename"_s))
                           fieldFile = field->text();
                       dialog.reject();
                   })});
        EXPECT_EQ(opened, fallback);
        EXPECT_EQ(printedTo, fallback);
        EXPECT_EQ(fieldFile, fallback + u"/mine.pdf"_s);
        start.reset();
    }
}

// What the process holds: its threads, its open files, and among them its inotify instances.
struct ProcessHolds {
    qsizetype threads = 0;
    qsizetype files = 0;
    qsizetype inotify = 0;
};

ProcessHolds processHolds()
{
    ProcessHolds holds;
    holds.threads = QDir(u"/proc/self/task"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
    const QDir fds(u"/proc/self/fd"_s);
    for (const QString& fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
        ++holds.files;
        if (QFile::symLinkTarget(fds.filePath(fd)).endsWith(u"anon_inode:inotify"_s))
            ++holds.inotify;
    }
    return holds;
}

// Two hundred Opens cancelled while the share has not answered keep a few listings whole and let
// the others go as soon as their threads have answered: the threads, open files and inotify
// instances the process holds stay near what it held before. Once the share answers, every kept
// listing goes, with no dialog made.
TEST_F(ShareWindowTest, ListingsLeftAsideAreBoundedAndGoWhenTheShareAnswers)
{
    // The share is held for the whole run of dialogs, however long a busy machine takes.
    TMForm& form = startHeld(at("home/plain"), {}, {}, std::chrono::minutes(5));
    const ProcessHolds before = processHolds();
    // Each dialog is shown and cancelled at once, without a modal loop of its own.
    const auto openAndCancel = [&](int count) {
        const ModalRecorder cancels;
        for (int i = 0; i < count; ++i) {
            form.FileOpenMenuItem->trigger();
            ASSERT_LE(keptListingCount().whole, kKeptListingsBound) << "after dialog " << i;
        }
        ASSERT_EQ(cancels.names.size(), count);
        ASSERT_TRUE(waitFor([] { return keptListingCount().going == 0; },
                            "the listings past the bound to go"));
    };
    openAndCancel(50);
    const ProcessHolds settled = processHolds();
    openAndCancel(150);
    EXPECT_EQ(keptListingCount().whole, kKeptListingsBound);
    // A listing's thread, waited for as the listing goes, leaves the system's list of the
    // process's threads a moment later, the longer on a busy machine: the holds are read again
    // until nothing has grown past the first dialogs. A thread that stays fails the wait.
    ProcessHolds after;
    EXPECT_TRUE(waitFor(
        [&] {
            after = processHolds();
            return after.threads - settled.threads <= 2 && after.files - settled.files <= 2;
        },
        "the threads of the listings let go to end"));
    // A kept listing holds a thread; the rest is room for threads Qt starts once for the whole
    // process, which a busy machine may start late. Past the first dialogs nothing grows.
    EXPECT_LE(after.threads - before.threads, kKeptListingsBound + 12);
    EXPECT_LE(after.files - before.files, kKeptListingsBound + 12);
    EXPECT_LE(after.threads - settled.threads, 2);
    EXPECT_LE(after.files - settled.files, 2);
    EXPECT_LE(after.inotify, before.inotify);

    start->held->released.release();
    EXPECT_TRUE(
        waitFor([] { return keptListingCount().whole == 0 && keptListingCount().going == 0; },
                "the kept listings to go once the share answered"));
}

// The print dialog's file field completes names from a listing of its own. The user types the
// start folder, whose listing asks the source folder's link into the share, and cancels while
// that call waits: the dialog goes at once, its listing left aside with those of the file
// dialogs, within their bound, and let go once the share answers.
TEST_F(ShareWindowTest, ThePrintDialogsFileFieldLeavesItsListingAside)
{
    TMForm& form = startHeld(at("home/plain"));
    QPointer<QFileSystemModel> listing;
    {
        HeldFileCall heldLink(srcFolder());
        {
            const ModalSteps steps({modalStep<QDialog>([&](QDialog& dialog) {
                auto* printers = dialog.findChild<QComboBox*>(u"printers"_s);
                auto* field = dialog.findChild<QLineEdit*>(u"filename"_s);
                ASSERT_NE(printers, nullptr);
                ASSERT_NE(field, nullptr);
                // The last printer writes a file, and opens the field.
                printers->setCurrentIndex(printers->count() - 1);
                listing = field->findChild<QFileSystemModel*>();
                ASSERT_NE(listing, nullptr);
                // Typed as a user types, the test's folder first: its listing, asked by the
                // completion, comes before the next name is typed.
                field->setText(dir.path());
                QTest::keyClick(field, Qt::Key_Slash);
                ASSERT_TRUE(
                    waitFor([&] { return listing->rowCount(listing->index(dir.path())) > 1; },
                            "the field's listing of the test's folder"));
                QTest::keyClicks(field, u"start/"_s);
                EXPECT_TRUE(waitFor([&] { return heldLink.holding(); },
                                    "the field's listing to ask the source folder"));
                QTest::keyClick(field, Qt::Key_Escape);
                QTest::keyClick(field, Qt::Key_Escape);
                if (dialog.isVisible())
                    dialog.reject();
            })});
            form.MrySelectPrintMEenuItem->trigger();
        }
        EXPECT_TRUE(heldLink.holding()) << "the dialog waited for its field's listing";
        ASSERT_FALSE(listing.isNull()) << "the field had no listing, or it went with the dialog";
        EXPECT_EQ(listing->parent(), nullptr);
        EXPECT_LE(keptListingCount().whole, kKeptListingsBound);
    }
    start->held->released.release();
    EXPECT_TRUE(waitFor([&] { return listing.isNull(); },
                        "the field's listing to go once the share answered"));
}

// A listing left aside past the bound goes once its thread has answered what it was asked: it
// is kept while its thread waits on a folder, and goes only after the folder the dialog was
// taken to last has loaded. This holds only while Qt's thread answers in the order asked
// (kept_listings.cpp): another order would let the listing go, and wait for it, too soon.
TEST_F(ShareWindowTest, AListingPastTheBoundGoesOnceItsThreadHasAnsweredAll)
{
    for (const char* folder : {"elsewhere/held", "elsewhere/next"})
        ASSERT_TRUE(QDir().mkpath(at(folder)));
    writeBytes(at("elsewhere/held/entry.txt"), kHomeProgram);
    TMForm& form = startHeld(at("home/plain"));
    {
        const ModalRecorder cancels;
        for (qsizetype i = 0; i < kKeptListingsBound; ++i)
            form.FileOpenMenuItem->trigger();
    }
    ASSERT_EQ(keptListingCount().whole, kKeptListingsBound);
    ASSERT_TRUE(
        waitFor([] { return keptListingCount().going == 0; }, "the listings past the bound to go"));

    QPointer<QFileSystemModel> listing;
    // What the listing told loaded, and had told as it went; shared with the listing, which
    // may outlive a failed test.
    struct Loaded {
        QStringList told;
        QStringList asItWent;
    };
    const auto loaded = std::make_shared<Loaded>();
    {
        HeldFileCall heldEntry(at("elsewhere/held/entry.txt"));
        {
            const ModalSteps steps({modalStep<QFileDialog>([&](QFileDialog& dialog) {
                listing = dialog.findChild<QFileSystemModel*>();
                ASSERT_NE(listing, nullptr);
                QObject::connect(listing, &QFileSystemModel::directoryLoaded, listing,
                                 [loaded](const QString& path) { loaded->told.append(path); });
                QObject::connect(listing, &QObject::destroyed,
                                 [loaded] { loaded->asItWent = loaded->told; });
                dialog.setDirectory(at("elsewhere/held"));
                EXPECT_TRUE(waitFor([&] { return heldEntry.holding(); },
                                    "the listing to wait on the held folder"));
                dialog.setDirectory(at("elsewhere/next"));
                dialog.reject();
            })});
            form.FileOpenMenuItem->trigger();
        }
        ASSERT_FALSE(listing.isNull());
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(keptListingCount().going, 1) << "the listing went while its thread waited";
    }
    EXPECT_TRUE(
        waitFor([] { return keptListingCount().going == 0; }, "the listing past the bound to go"));
    EXPECT_TRUE(listing.isNull());
    const std::string told = loaded->asItWent.join(u'\n').toStdString();
    EXPECT_TRUE(loaded->asItWent.contains(at("elsewhere/held"))) << told;
    // It went on an answer that came after that of the folder asked last.
    const qsizetype next = loaded->asItWent.indexOf(at("elsewhere/next"));
    EXPECT_GE(next, 0) << told;
    EXPECT_LT(next, loaded->asItWent.size() - 1) << told;
}

// The last file lies on the share, in another of its folders or reached through a link: the
// start reads it once the source folder's look has answered, never meanwhile.
TEST_F(ShareWindowTest, TheLastFileOnTheShareWaitsForTheSourceFolder)
{
    ASSERT_TRUE(QFile::link(u"start"_s, at("homelink")));
    for (const QString& last : {at("share/other/other.txt"), at("homelink/SRC/last.txt")}) {
        SCOPED_TRACE(last.toStdString());
        TMForm& form = startHeld(at("home/plain"), settingsEndingOn(last));
        EXPECT_TRUE(form.startLooks().startReadPending()) << "the file was read before the look";
        EXPECT_TRUE(form.Memo->toPlainText().isEmpty());
        start->held->released.release();
        ASSERT_TRUE(waitFor([&] { return !form.startLooks().startReadPending(); },
                            "the start's read to answer"));
        EXPECT_EQ(form.Memo->toPlainText().toUtf8(), kShareProgram);
        start.reset();
    }
}

// The source folder cannot be made in the start folder (its link leads nowhere), so the start's
// look goes on to the one in the user's data folder, which lies on the share and is held there:
// the look tells the rule where it asks, and a recent file on the share is refused.
TEST_F(ShareWindowTest, ALookGoneOnToTheDataFolderKeepsTheRuleOnTheShare)
{
    ASSERT_TRUE(QFile::remove(at("start/SRC")));
    ASSERT_TRUE(QFile::link(u"../missing/SRC"_s, at("start/SRC")));
    ASSERT_TRUE(QDir().mkpath(at("share/data/SRC")));
    const UserDataFolder data(at("share/data"));
    const QString prog = at("home/plain/prog.txt");
    const QString onShare = at("share/other/other.txt");
    TMForm& form =
        startHeld(at("home/plain"), settingsEndingOn(prog, {onShare}), at("share/data/SRC"));
    ASSERT_TRUE(waitFor([&] { return !form.startLooks().startReadPending(); },
                        "the start's read of a file in the home folder"));
    ASSERT_TRUE(form.startLooks().sourceFolderUnanswered());
    ASSERT_EQ(form.dropDownMenuItem(1)->text(), onShare);
    boxes.texts.clear();
    form.dropDownMenuItem(1)->trigger();
    EXPECT_EQ(boxes.texts, QStringList{folderNotAnsweringText(at("share"), 1)});
    EXPECT_EQ(form.Memo->toPlainText().toUtf8(), kHomeProgram);

    // Save As to the home folder asks the data folder nothing, though whether the file came
    // with the program is judged by the data folders.
    const QString saved = at("home/plain/new.txt");
    runUnasked([&] { QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); },
               {modalStep<QFileDialog>([&](QFileDialog& dialog) {
                   auto* name = dialog.findChild<QLineEdit*>(u"fileNameEdit"_s);
                   ASSERT_NE(name, nullptr);
                   name->setText(saved);
                   QDialog& asked = dialog;
                   asked.accept();
               })});
    EXPECT_EQ(bytesOf(saved), kHomeProgram);
    EXPECT_EQ(form.files().GetFilenameAtPresent(), saved);
}

// The start folder lies on a file system of its own, as a separate home partition does, and its
// source folder is a link into the share. The start's look reads that link on its own thread,
// so once it waits on the share, the share alone does not answer: the start folder's file
// system stays in use, the last file beside the source folder loads while the look is held, a
// recent file there opens, and one on the share is refused with a box that names the share.
class StartOnItsOwnFileSystem : public ShareWindowFixture {
protected:
    void SetUp() override
    {
        ShareWindowFixture::SetUp();
        ownTable_.emplace(mountTableText(
            {{at("start"), "0:55"}, {at("share"), "0:77"}, {at("home/bound"), "0:77"}}));
    }
    void TearDown() override
    {
        ownTable_.reset();
        ShareWindowFixture::TearDown();
    }

private:
    std::optional<MountTableText> ownTable_;
};

TEST_F(StartOnItsOwnFileSystem, OnlyTheShareWaitsOnceTheLookHasReadTheLink)
{
    const QByteArray kBeside = "BESIDE\tSTART\n\tRET\n\tEND\n";
    const QString last = at("start/sub/prog.txt");
    const QString beside = at("start/beside.txt");
    const QString onShare = at("share/other/other.txt");
    writeBytes(last, kHomeProgram);
    writeBytes(beside, kBeside);
    TMForm& form = startHeld(at("home/plain"), settingsEndingOn(last, {onShare, beside}));
    ASSERT_TRUE(waitFor([&] { return !form.startLooks().startReadPending(); },
                        "the start's read of the file beside the source folder"));
    EXPECT_EQ(form.Memo->toPlainText().toUtf8(), kHomeProgram);
    EXPECT_TRUE(form.startLooks().sourceFolderUnanswered());

    ASSERT_EQ(form.dropDownMenuItem(1)->text(), onShare);
    boxes.texts.clear();
    form.dropDownMenuItem(1)->trigger();
    EXPECT_EQ(boxes.texts, QStringList{folderNotAnsweringText(at("share"), 1)});
    EXPECT_EQ(form.Memo->toPlainText().toUtf8(), kHomeProgram);

    ASSERT_EQ(form.dropDownMenuItem(2)->text(), beside);
    boxes.texts.clear();
    form.dropDownMenuItem(2)->trigger();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
    EXPECT_EQ(form.Memo->toPlainText().toUtf8(), kBeside);
}

} // namespace
