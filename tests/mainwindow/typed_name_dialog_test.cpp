// Tests that a name typed into the name field of the program's file dialogs is judged in the
// folder the dialog shows, whatever the process's current folder holds: a sub-folder's name goes
// into it, a new name gets the default suffix there, and a name Qt does not take comes back in
// the field as it was typed. A name whose ".." follows a linked folder is named, and its folder
// opened next, as the system took it, by Save As and by the print dialog's file chooser; a folder
// so typed is shown, and chosen, where the system reaches it, in every dialog.
#include "dialogs/dsp_result_file_form.h"
#include "dialogs/find_filename_form.h"
#include "file_commands/file_command_texts.h"
#include "file_commands/file_dialogs.h"
#include "file_commands/recent_file_list.h"
#include "file_commands/source_files.h"
#include "platform/reason.h"
#include "platform/string_grid.h"
#include "platform_ui/modal_dialog.h"
#include "platform_ui/panel_status_bar.h"
#include "platform_ui/string_grid_view.h"
#include "printing/print_commands.h"
#include "support/current_folder.h"
#include "support/file_bytes.h"
#include "support/home_folder.h"
#include "support/modal_steps.h"
#include "support/qt_settings_folder.h"
#include "support/quiet_form.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// What is typed where, and what comes of the Enter that follows. Paths are relative to the
// folder the dialog shows ("shown"), which holds the home folder ("home"), or to the current
// folder ("current"); "{shown}" in the typed name stands for the shown folder's whole path.
struct TypedCase {
    const char* name;
    bool save;
    QStringList shownFolders;
    QStringList shownFiles;
    QStringList currentFolders;
    QStringList currentFiles;
    QString typed;
    // The button that answers the box Qt asks as it judges the name (none when it asks none),
    // and the file that box names.
    QMessageBox::StandardButton answer;
    QString boxNames;
    // The file chosen, relative to the shown folder; empty when the dialog stays open.
    QString chosen;
    // When it stays open: the folder it then shows, relative to the shown folder, and the text
    // of its name field.
    QString shownAfter;
    QString fieldAfter;
};

// A failure names the case, not its bytes.
void PrintTo(const TypedCase& c, std::ostream* out)
{
    *out << c.name;
}

const QMessageBox::StandardButton kNoBox = QMessageBox::NoButton;

const TypedCase kCases[] = {
    {"SaveSubFolderGoesIntoIt", true, {u"sub"_s}, {}, {}, {}, u"sub"_s, kNoBox, {}, {},
     u"sub"_s, u"sub"_s},
    {"SaveSubFolderInQuotesGoesIntoIt", true, {u"sub"_s}, {}, {}, {}, u"\"sub\""_s, kNoBox, {},
     {}, u"sub"_s, u"\"sub\""_s},
    {"SaveNewNameGetsTheSuffixInTheShownFolder", true, {}, {}, {}, {}, u"fresh"_s, kNoBox, {},
     u"fresh.txt"_s, {}, {}},
    {"SaveNameOfAFolderOfTheCurrentFolderGetsTheSuffix", true, {}, {}, {u"fresh"_s}, {},
     u"fresh"_s, kNoBox, {}, u"fresh.txt"_s, {}, {}},
    {"SaveNameInAFolderBelowGetsTheSuffix", true, {u"sub"_s}, {}, {u"sub/fresh"_s}, {},
     u"sub/fresh"_s, kNoBox, {}, u"sub/fresh.txt"_s, {}, {}},
    {"SaveOverAFileDeclinedShowsTheTypedNameAgain", true, {}, {u"old.txt"_s}, {u"old"_s}, {},
     u"old"_s, QMessageBox::No, u"old.txt"_s, {}, u"."_s, u"old"_s},
    {"SaveOverAFileConfirmed", true, {}, {u"old.txt"_s}, {u"old"_s}, {}, u"old"_s,
     QMessageBox::Yes, u"old.txt"_s, u"old.txt"_s, {}, {}},
    {"SaveWholePathIsLeftToQt", true, {u"sub"_s}, {}, {}, {}, u"{shown}/sub"_s, kNoBox, {}, {},
     u"sub"_s, u"{shown}/sub"_s},
    {"SaveHomeFolderNameIsLeftToQt", true, {u"home"_s}, {}, {}, {}, u"~/fresh"_s, kNoBox,
     {}, u"home/fresh.txt"_s, {}, {}},
    {"OpenNameOfAFolderOfTheCurrentFolderOpensTheFileWithTheSuffix", false, {},
     {u"notes.txt"_s}, {u"notes"_s}, {}, u"notes"_s, kNoBox, {}, u"notes.txt"_s, {}, {}},
    {"OpenSubFolderGoesIntoIt", false, {u"sub"_s}, {}, {}, {}, u"sub"_s, kNoBox, {}, {}, u"sub"_s,
     {}},
    {"OpenNameOnlyInTheCurrentFolderIsNotFoundAndShownAgain", false, {}, {}, {},
     {u"only.txt"_s}, u"only.txt"_s, QMessageBox::Ok, u"only.txt"_s, {}, u"."_s,
     u"only.txt"_s},
};

class TypedNameDialogTest : public ::testing::TestWithParam<TypedCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        for (const char* folder : {"shown", "current", "qt"})
            ASSERT_TRUE(QDir(dir_.path()).mkpath(QString::fromLatin1(folder)));
        // Qt's own settings in a folder of the test's, never the user's.
        qtSettings_.emplace(dir_.filePath(u"qt"_s));
        home_.emplace(shown() + u"/home"_s);
    }

    // The folder the dialog shows first, whole.
    QString shown() const { return QDir(dir_.filePath(u"shown"_s)).canonicalPath(); }
    QString current() const { return QDir(dir_.filePath(u"current"_s)).canonicalPath(); }

    static void make(const QString& root, const QStringList& folders, const QStringList& files)
    {
        for (const QString& folder : folders)
            ASSERT_TRUE(QDir(root).mkpath(folder)) << folder.toStdString();
        for (const QString& file : files) {
            QFile made(root + u'/' + file);
            ASSERT_TRUE(made.open(QIODevice::WriteOnly)) << file.toStdString();
        }
    }

    QTemporaryDir dir_;
    std::optional<QtSettingsFolder> qtSettings_;
    std::optional<HomeFolder> home_;
};

// The case's name typed into the dialog Open or Save As makes, then Enter: what is chosen, or
// the folder and the field the dialog stays open with, and the box Qt asks meanwhile.
TEST_P(TypedNameDialogTest, IsJudgedInTheFolderTheDialogShows)
{
    const TypedCase& c = GetParam();
    make(shown(), c.shownFolders, c.shownFiles);
    make(current(), c.currentFolders, c.currentFiles);
    const auto whole = [this](QString text) { return text.replace(u"{shown}"_s, shown()); };
    const CurrentFolder startedThere(current());
    ASSERT_TRUE(startedThere.ok());

    FileDialogRequest request;
    request.filter = u"ソース|*.txt;*.asm|すべてのファイル|*.*"_s;
    request.defaultSuffix = u"txt"_s;
    request.folder = shown();
    bool stayed = false;
    QString shownAfter;
    QString fieldAfter;
    QString boxText;
    std::vector<ModalSteps::Step> steps{modalStep<QFileDialog>([&](QFileDialog& dialog) {
        auto* field = dialog.findChild<QLineEdit*>(u"fileNameEdit"_s);
        ASSERT_NE(field, nullptr);
        field->setText(whole(c.typed));
        QTest::keyClick(field, Qt::Key_Return);
        stayed = dialog.isVisible();
        shownAfter = dialog.directory().absolutePath();
        fieldAfter = field->text();
        if (stayed)
            dialog.reject();
    })};
    if (c.answer != kNoBox)
        steps.push_back(modalStep<QMessageBox>([&](QMessageBox& box) {
            boxText = box.text();
            box.button(c.answer)->click();
        }));
    QString chosen;
    {
        const ModalSteps answers(std::move(steps));
        chosen = c.save ? chooseSaveFileWithDialog(request) : chooseOpenFileWithDialog(request);
    }
    if (c.answer != kNoBox) {
        EXPECT_TRUE(boxText.contains(c.boxNames)) << boxText.toStdString();
    }
    if (c.chosen.isEmpty()) {
        EXPECT_TRUE(stayed) << "chosen: " << chosen.toStdString();
        EXPECT_TRUE(chosen.isEmpty()) << chosen.toStdString();
        EXPECT_EQ(QDir::cleanPath(shownAfter), QDir::cleanPath(shown() + u'/' + c.shownAfter));
        EXPECT_EQ(fieldAfter, whole(c.fieldAfter));
    } else {
        EXPECT_EQ(chosen, shown() + u'/' + c.chosen);
    }
    EXPECT_EQ(QDir::currentPath(), current()) << "the dialog changed the current folder";
}

INSTANTIATE_TEST_SUITE_P(Names, TypedNameDialogTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two Save As, or two Open, in a folder where "lnk" links to "sub/deep": the first types a
// name, the second one with "..", which the system takes from where the link leads, or with a
// doubled "/" and a ".", which take no step. Paths are relative to that folder.
struct DotDotCase {
    const char* name;
    QString first;
    QString second;
    // Where the second save put the file, or where the second Open found it: the window names
    // it so.
    QString saved;
};

void PrintTo(const DotDotCase& c, std::ostream* out)
{
    *out << c.name;
}

const DotDotCase kDotDotCases[] = {
    {"TypedInTheLinkedFolder", u"lnk/t3.txt"_s, u"../t4.txt"_s, u"sub/t4.txt"_s},
    {"ThroughTheLinkFromAbove", u"t3.txt"_s, u"lnk/../t4.txt"_s, u"sub/t4.txt"_s},
    {"ThroughTwoLinks", u"t3.txt"_s, u"lnk2/../../t4.txt"_s, u"t4.txt"_s},
    {"AfterAPlainFolder", u"t3.txt"_s, u"sub/deep/../t4.txt"_s, u"sub/t4.txt"_s},
    {"DoubledSlashAndDot", u"t3.txt"_s, u"sub//deep/./t10.txt"_s, u"sub/deep/t10.txt"_s},
};

// A folder "work" where "lnk" links to "sub/deep" and "lnk2" to "lnk", in a window whose
// dialogs are the real ones.
class LinkedWork : protected QuietForm {
protected:
    LinkedWork()
    {
        EXPECT_TRUE(QDir(dir.path()).mkpath(u"work/sub/deep"_s));
        EXPECT_TRUE(QDir(dir.path()).mkpath(u"qt"_s));
        EXPECT_TRUE(QFile::link(u"sub/deep"_s, work() + u"/lnk"_s));
        // A link to the link: its "..", too, steps out of where the chain ends.
        EXPECT_TRUE(QFile::link(u"lnk"_s, work() + u"/lnk2"_s));
        qtSettings_.emplace(dir.filePath(u"qt"_s));
        home_.emplace(dir.path());
    }

    QString work() const { return QDir(dir.filePath(u"work"_s)).canonicalPath(); }
    // The work folder's path, relative to it, whole.
    QString work(const QString& relative) const
    {
        return relative.isEmpty() ? work() : work() + u'/' + relative;
    }

    // The name typed into a file dialog, then Enter; the folder the dialog showed. An empty
    // name cancels it.
    static ModalSteps::Step typedInto(const QString& typed, QString* shown)
    {
        return modalStep<QFileDialog>([typed, shown](QFileDialog& dialog) {
            *shown = dialog.directory().absolutePath();
            auto* field = dialog.findChild<QLineEdit*>(u"fileNameEdit"_s);
            ASSERT_NE(field, nullptr);
            if (typed.isEmpty()) {
                dialog.reject();
                return;
            }
            field->setText(typed);
            QTest::keyClick(field, Qt::Key_Return);
            if (dialog.isVisible())
                dialog.reject();
        });
    }

    // The names typed into a file dialog in turn, each followed by Enter ("{work}" standing for
    // the work folder's whole path), while the dialog stays open; the folder it showed after
    // each, where it stayed open.
    ModalSteps::Step typedInTurn(const QStringList& typed, QStringList* shown) const
    {
        return modalStep<QFileDialog>([this, typed, shown](QFileDialog& dialog) {
            auto* field = dialog.findChild<QLineEdit*>(u"fileNameEdit"_s);
            ASSERT_NE(field, nullptr);
            for (QString text : typed) {
                field->setText(text.replace(u"{work}"_s, work()));
                QTest::keyClick(field, Qt::Key_Return);
                if (!dialog.isVisible())
                    return;
                shown->append(dialog.directory().absolutePath());
            }
            dialog.reject();
        });
    }

    // The print dialog's button beside its file field clicked times times, then the dialog
    // cancelled; the field's text after the first click.
    static ModalSteps::Step browsedFromPrintDialog(QString* field, int times)
    {
        return modalStep<QDialog>([field, times](QDialog& dialog) {
            auto* browse = dialog.findChild<QAbstractButton*>(u"fileBrowser"_s);
            auto* name = dialog.findChild<QLineEdit*>(u"filename"_s);
            ASSERT_NE(browse, nullptr) << "the print dialog has no button for its file";
            ASSERT_NE(name, nullptr);
            browse->setVisible(true);
            for (int i = 0; i < times; ++i) {
                browse->click();
                if (i == 0)
                    *field = name->text();
            }
            dialog.reject();
        });
    }

    // Runs command with the window's dialogs as they run for a user, not through the form's
    // recorder, each answered by its step.
    void runWithDialogs(const std::function<void()>& command, std::vector<ModalSteps::Step> steps)
    {
        const ModalSteps answers(std::move(steps));
        const ModalHook recorder = setModalHook({});
        command();
        setModalHook(recorder);
    }

    // The dialog of the window's command, the name typed into it, then Enter; the folder the
    // dialog showed.
    QString typedThrough(QAction* command, const QString& typed)
    {
        QString shown;
        runWithDialogs([command] { command->trigger(); }, {typedInto(typed, &shown)});
        return shown;
    }

    // Opens "first.txt", holding program, so that the next dialog opens in the folder.
    void openFirst(const QByteArray& program)
    {
        writeBytes(work() + u"/first.txt"_s, program);
        form.files().chooseOpenFile() = [this](const FileDialogRequest&) {
            return work() + u"/first.txt"_s;
        };
        form.OnFileOpenMenuItemClick();
        form.files().chooseOpenFile() = {};
        form.files().chooseSaveFile() = {};
    }

private:
    std::optional<QtSettingsFolder> qtSettings_;
    std::optional<HomeFolder> home_;
};

class DotDotSaveTest : public ::testing::TestWithParam<DotDotCase>, protected LinkedWork {};

// The file lands where the system puts it; the window names it so in the status bar and as its
// file, and the next Save As opens in its folder. The first name, with no "..", keeps the
// linked name it was typed with.
TEST_P(DotDotSaveTest, IsNamedWhereTheSystemPutsIt)
{
    const DotDotCase& c = GetParam();
    const QByteArray program = "MAIN\tSTART\n\tRET\n\tEND\n";
    openFirst(program);

    typedThrough(form.FileSaveAs1, c.first);
    ASSERT_EQ(form.files().GetFilenameAtPresent(), work() + u'/' + c.first);
    typedThrough(form.FileSaveAs1, c.second);
    const QString saved = work() + u'/' + c.saved;
    EXPECT_EQ(bytesOf(saved), program);
    EXPECT_EQ(form.files().GetFilenameAtPresent(), saved);
    EXPECT_EQ(form.StatusBar1->panelText(2), saved);
    EXPECT_EQ(typedThrough(form.FileSaveAs1, QString()), QFileInfo(saved).path());
}

INSTANTIATE_TEST_SUITE_P(Links, DotDotSaveTest, ::testing::ValuesIn(kDotDotCases),
                         [](const auto& info) { return std::string(info.param.name); });

class DotDotOpenTest : public ::testing::TestWithParam<DotDotCase>, protected LinkedWork {};

// Open loads the file the system finds, each there beforehand; the window names it so in the
// status bar, as its file and in the recent files, and the next Open opens in its folder.
TEST_P(DotDotOpenTest, IsNamedWhereTheSystemFindsIt)
{
    const DotDotCase& c = GetParam();
    const QByteArray found = "FOUND\tSTART\n\tRET\n\tEND\n";
    writeBytes(work() + u'/' + c.first, "FIRST\tSTART\n\tRET\n\tEND\n");
    writeBytes(work() + u'/' + c.saved, found);
    openFirst("MAIN\tSTART\n\tRET\n\tEND\n");

    typedThrough(form.FileOpen1, c.first);
    ASSERT_EQ(form.files().GetFilenameAtPresent(), work() + u'/' + c.first);
    typedThrough(form.FileOpen1, c.second);
    const QString opened = work() + u'/' + c.saved;
    EXPECT_EQ(form.Memo->toPlainText().toUtf8(), found);
    EXPECT_EQ(form.files().GetFilenameAtPresent(), opened);
    EXPECT_EQ(form.StatusBar1->panelText(2), opened);
    EXPECT_EQ(recentFilePaths(form.recentMenu()).value(0), opened);
    EXPECT_EQ(typedThrough(form.FileOpen1, QString()), QFileInfo(opened).path());
}

INSTANTIATE_TEST_SUITE_P(Links, DotDotOpenTest, ::testing::ValuesIn(kDotDotCases),
                         [](const auto& info) { return std::string(info.param.name); });

class PrintFileChooserTest : public ::testing::Test, protected LinkedWork {};

// The print dialog's own button chooses its file as Save As does: a name whose ".." follows a
// linked folder is the file the system writes, the dialog's file field names it so, and the
// button opens next in its folder.
TEST_F(PrintFileChooserTest, NamesTheFileWhereTheSystemPutsIt)
{
    QString field;
    QString shownFirst;
    QString shownNext;
    const PrintDialogHook cancelled = setPrintDialogHook({});
    runWithDialogs([this] { form.MrySelectPrintMEenuItem->trigger(); },
                   {browsedFromPrintDialog(&field, 2),
                    typedInto(work() + u"/lnk/../p1.pdf"_s, &shownFirst),
                    typedInto(QString(), &shownNext)});
    setPrintDialogHook(cancelled);
    ASSERT_FALSE(shownFirst.isEmpty()) << "the file chooser never opened";
    EXPECT_EQ(field, work() + u"/sub/p1.pdf"_s);
    EXPECT_EQ(shownNext, work() + u"/sub"_s);
}

// Folders typed in turn into a dialog that opens in the work folder, each followed by Enter, in
// which "lnk" links to "sub/deep" and "lnk2" to "lnk": a ".." after a linked folder steps out
// of where the link leads, as the system steps. Paths are relative to the work folder.
struct TypedFolderCase {
    const char* name;
    QStringList folders;
    // The folder the dialog shows after the last of them.
    QString shown;
};

void PrintTo(const TypedFolderCase& c, std::ostream* out)
{
    *out << c.name;
}

const TypedFolderCase kTypedFolderCases[] = {
    {"DotDotAfterTheLink", {u"lnk/.."_s}, u"sub"_s},
    {"WholePathDotDotAfterTheLink", {u"{work}/lnk/.."_s}, u"sub"_s},
    {"TwoDotDotsAfterTwoLinks", {u"lnk2/../.."_s}, {}},
    {"DotDotAloneInTheLinkedFolder", {u"lnk"_s, u".."_s}, u"sub"_s},
    {"DotDotAfterAPlainFolder", {u"sub/deep/.."_s}, u"sub"_s},
    // The home folder holds the work folder: a name typed from it steps out of the link too.
    {"HomeFolderNameDotDotAfterTheLink", {u"~/work/lnk/.."_s}, u"sub"_s},
    {"HomeFolderNameDotDotAfterTwoLinks", {u"~/work/lnk2/.."_s}, u"sub"_s},
};

class TypedFolderTest : public ::testing::TestWithParam<TypedFolderCase>, protected LinkedWork {
protected:
    // The case's folders, then a file name, typed into the dialog of command after the folders
    // first (which the dialog goes into); the folder the dialog showed after the case's folders.
    QString typedFoldersThenName(const std::function<void()>& command, const QString& name,
                                 std::vector<ModalSteps::Step> before = {},
                                 const QStringList& first = {})
    {
        QStringList shown;
        before.push_back(typedInTurn(first + GetParam().folders + QStringList{name}, &shown));
        runWithDialogs(command, std::move(before));
        return shown.value(first.size() + GetParam().folders.size() - 1);
    }
};

// Save As writes the file in the folder the system reached, which the dialog showed.
TEST_P(TypedFolderTest, SaveAsWritesInTheFolderTheSystemReaches)
{
    const QByteArray program = "MAIN\tSTART\n\tRET\n\tEND\n";
    openFirst(program);
    const QString shown = typedFoldersThenName([this] { form.FileSaveAs1->trigger(); }, u"t.txt"_s);
    EXPECT_EQ(shown, work(GetParam().shown));
    EXPECT_EQ(bytesOf(work(GetParam().shown) + u"/t.txt"_s), program);
    EXPECT_EQ(form.files().GetFilenameAtPresent(), work(GetParam().shown) + u"/t.txt"_s);
}

// Open loads the file of the folder the system reached, not the one of the same name above the
// link's name.
TEST_P(TypedFolderTest, OpenLoadsTheFileOfTheFolderTheSystemReaches)
{
    const QByteArray found = "FOUND\tSTART\n\tRET\n\tEND\n";
    for (const char* folder : {"", "sub", "sub/deep"})
        writeBytes(work(QString::fromLatin1(folder)) + u"/t.txt"_s, "OTHER\tSTART\n\tRET\n\tEND\n");
    writeBytes(work(GetParam().shown) + u"/t.txt"_s, found);
    openFirst("MAIN\tSTART\n\tRET\n\tEND\n");
    const QString shown = typedFoldersThenName([this] { form.FileOpen1->trigger(); }, u"t.txt"_s);
    EXPECT_EQ(shown, work(GetParam().shown));
    EXPECT_EQ(form.Memo->toPlainText().toUtf8(), found);
    EXPECT_EQ(form.files().GetFilenameAtPresent(), work(GetParam().shown) + u"/t.txt"_s);
}

// The print dialog's own button chooses the file in the folder the system reached.
TEST_P(TypedFolderTest, ThePrintFileChooserNamesTheFileInTheFolderTheSystemReaches)
{
    QString field;
    const PrintDialogHook cancelled = setPrintDialogHook({});
    const QString shown =
        typedFoldersThenName([this] { form.MrySelectPrintMEenuItem->trigger(); }, u"p1.pdf"_s,
                             {browsedFromPrintDialog(&field, 1)}, {u"{work}"_s});
    setPrintDialogHook(cancelled);
    EXPECT_EQ(shown, work(GetParam().shown));
    EXPECT_EQ(field, work(GetParam().shown) + u"/p1.pdf"_s);
}

// The folder chooser (Find in Files) returns the folder the system reached. Enter on a typed
// folder chooses it, so a folder to go into first is where it opens, and Enter on the empty field
// after a way up chooses the folder shown.
TEST_P(TypedFolderTest, TheFolderChooserReturnsTheFolderTheSystemReaches)
{
    QStringList shown;
    QStringList typed = GetParam().folders;
    QString openedIn = work();
    if (typed.size() > 1) {
        openedIn = work(typed.takeFirst());
        typed.append(QString());
    }
    QString chosen;
    runWithDialogs([&] { chosen = chooseFolderWithDialog(nullptr, openedIn); },
                   {typedInTurn(typed, &shown)});
    EXPECT_EQ(chosen, work(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Links, TypedFolderTest, ::testing::ValuesIn(kTypedFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

class FolderFormNameTest : public ::testing::Test, protected LinkedWork {};

// A name typed into Save As that ends in "/", "." or ".." names a folder, which the system
// refuses to make or to find below a file: the box tells the system's reason, nothing is
// written, and the window keeps its file. Qt would take the "/" or "." off and save "new3.txt",
// or ask to replace "new1.txt".
TEST_F(FolderFormNameTest, SaveAsRefusesItWithTheSystemsReasonAndWritesNothing)
{
    struct Case {
        QString typed;
        int reason;
        // The name the box gives, when not the name typed.
        QString named;
    };
    const QByteArray program = "MAIN\tSTART\n\tRET\n\tEND\n";
    writeBytes(work(u"sub/new1.txt"_s), "OLD");
    openFirst(program);
    const auto listing = [this] {
        QStringList all;
        for (const QString& folder : {work(), work(u"sub"_s)})
            all += QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                          QDir::NoDotAndDotDot);
        return all;
    };
    const QStringList before = listing();
    for (const Case& c :
         {Case{u"new3/"_s, EISDIR, {}}, Case{u"sub/new1.txt/"_s, ENOTDIR, {}},
          Case{u"lnk/../new1.txt/"_s, ENOTDIR, u"sub/new1.txt/"_s},
          Case{u"sub/new1.txt/."_s, ENOTDIR, u"sub/new1.txt/"_s},
          Case{u"sub/new1.txt/.."_s, ENOTDIR, {}}, Case{u"new3/."_s, EISDIR, u"new3/"_s}}) {
        SCOPED_TRACE(c.typed.toStdString());
        boxes.texts.clear();
        typedThrough(form.FileSaveAs1, c.typed);
        const QString named = work(c.named.isEmpty() ? c.typed : c.named);
        EXPECT_EQ(boxes.texts, QStringList{saveFailedText(named, Reason::fromErrno(c.reason),
                                                          form.GetLangFlag())});
        EXPECT_EQ(listing(), before);
        EXPECT_EQ(bytesOf(work(u"sub/new1.txt"_s)), "OLD");
        EXPECT_EQ(form.files().GetFilenameAtPresent(), work(u"first.txt"_s));
    }
    // A folder's name with "/" is still gone into, and the name typed next saved there.
    QStringList shown;
    runWithDialogs([this] { form.FileSaveAs1->trigger(); },
                   {typedInTurn({u"sub/"_s, u"t.txt"_s}, &shown)});
    EXPECT_EQ(shown, QStringList{work(u"sub"_s)});
    EXPECT_EQ(bytesOf(work(u"sub/t.txt"_s)), program);
}

// Find in Files in the personal folder, with the folder typed from the home folder as
// "~/lnk2/.." where "lnk2" links to "real/sub": the search, the file opened from its results,
// the recent list and the next Save As all name the folder the system reached, "real", never
// the home folder above the link's name, whose "a.txt" is another file and stays as it is.
class HomeFolderSearchTest : public ::testing::Test, protected LinkedWork {};

TEST_F(HomeFolderSearchTest, TheFolderTypedWithTheHomeFolderIsTheOneReached)
{
    const QString home = dir.filePath(u"home"_s);
    ASSERT_TRUE(QDir().mkpath(home + u"/real/sub"_s));
    ASSERT_TRUE(QFile::link(u"real/sub"_s, home + u"/lnk2"_s));
    const QString real = QDir(home + u"/real"_s).canonicalPath();
    const QByteArray found = "REAL\tSTART\n\tLAD GR1,0\n\tRET\n\tEND\n";
    const QByteArray other = "HOME\tSTART\n\tLAD GR1,0\n\tRET\n\tEND\n";
    writeBytes(real + u"/a.txt"_s, found);
    writeBytes(home + u"/a.txt"_s, other);
    const HomeFolder homeHere(home);
    const FindDialogRunner cancelled = setFindDialogRunner({});
    form.files().chooseSaveFile() = {};
    QStringList results;
    QString saveOpenedIn;
    runWithDialogs([this] { form.SearchFindAFileInFilesActionExecute(); },
                   {modalStep<TFindFilenameForm>([](TFindFilenameForm& find) {
                        find.StrRadioButton->setChecked(true);
                        find.ProfileRadioButton->setChecked(true);
                        find.InputEdit->setText(u"LAD GR1"_s);
                        find.OkBitBtn->click();
                    }),
                    typedInto(u"~/lnk2/.."_s, &saveOpenedIn),
                    modalStep<TDspResultFileForm>([&results](TDspResultFileForm& shown) {
                        const StringGrid* grid = shown.ResultStrGrid->grid();
                        for (int row = 1; row < grid->rowCount(); ++row)
                            results.append(grid->cell(1, row));
                        shown.OpenRow(1);
                    })});
    setFindDialogRunner(cancelled);
    ASSERT_FALSE(results.isEmpty());
    for (const QString& result : std::as_const(results))
        EXPECT_FALSE(result.contains(u".."_s)) << result.toStdString();
    EXPECT_EQ(form.files().GetFilenameAtPresent(), real + u"/a.txt"_s);
    EXPECT_EQ(recentFilePaths(form.recentMenu()).value(0), real + u"/a.txt"_s);
    EXPECT_EQ(form.Memo->toPlainText().toUtf8(), found);
    EXPECT_FALSE(form.windowTitle().contains(u".."_s)) << form.windowTitle().toStdString();
    EXPECT_EQ(typedThrough(form.FileSaveAs1, QString()), real);
    EXPECT_EQ(bytesOf(home + u"/a.txt"_s), other);
}

} // namespace
