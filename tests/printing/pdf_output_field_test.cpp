// Tests that a name typed into the print dialog's Output file names the file the print writes,
// as the system reaches it from the folder the dialog offers, that the question before a file is
// replaced is the program's own and names that file, and that a name no print may take, one kept
// for the program's unfinished writes or of a folder's form, is refused with nothing written.
#include "file_commands/file_command_texts.h"
#include "platform/file_read.h"
#include "platform/reason.h"
#include "platform/safe_write.h"
#include "printing/print_commands.h"
#include "support/current_folder.h"
#include "support/file_bytes.h"
#include "support/message_recorder.h"
#include "support/modal_steps.h"
#include "support/user_permissions.h"

#include "pdf_links_window.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// The links' window (pdf_links_window.h), its memory that of "src/prog.txt", assembled, and the
// process's current folder "work": a relative name typed for a PDF lies in "src", as the PDF
// question offers it, whatever "work" and the home folder, the test's folder, hold.
class PdfOutputFieldWindow : protected PdfLinksWindow {
protected:
    PdfOutputFieldWindow()
    {
        EXPECT_TRUE(QDir(root()).mkpath(u"src/d1"_s));
        EXPECT_TRUE(QDir(root()).mkpath(u"work"_s));
        EXPECT_TRUE(QFile::link(u"../../pdfreal/deep"_s, at(u"src/d1/tofs2"_s)));
        writeBytes(source(), "MAIN\tSTART\n\tRET\n\tEND\n");
        for (const char* name : {"rel.pdf", "rel2.pdf", "x.pdf"}) {
            writeBytes(at(u"work/"_s + QString::fromLatin1(name)), "WORK\n");
            writeBytes(at(QString::fromLatin1(name)), "PRECIOUS\n");
        }
        writeBytes(at(u"src/rel2.pdf"_s), "OLDPDF\n");
        current_.emplace(at(u"work"_s));
        form.files().chooseOpenFile() = [this](const FileDialogRequest&) { return source(); };
        form.OnFileOpenMenuItemClick();
        form.AssembleAction->trigger();
        form.files().chooseOpenFile() = [](const FileDialogRequest&) { return QString(); };
        EXPECT_EQ(form.GetMemorySourcePath(), source());
    }

    QString source() const { return at(u"src/prog.txt"_s); }

    // Every entry below the test's folder but Qt's settings, links not followed, each with
    // what it holds (a PDF told as one) or where it leads.
    QStringList everything() const
    {
        QStringList all;
        QDirIterator entries(root(),
                             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QString path = entries.next();
            if (!path.startsWith(at(u"qt"_s)))
                all.append(entryOf(path));
        }
        all.sort();
        return all;
    }

    // An entry, relative to the test's folder, with what it holds or where it leads.
    QString entryOf(const QString& path) const
    {
        const QFileInfo entry(path);
        const QByteArray bytes = entry.isFile() ? bytesOf(path) : QByteArray();
        return path.mid(root().size() + 1) + u": "_s +
               (entry.isSymLink() ? u"-> "_s + entry.symLinkTarget().mid(root().size() + 1)
                : entry.isDir()   ? u"folder"_s
                : isPdf(bytes)    ? u"a PDF"_s
                                  : QString::fromUtf8(bytes).trimmed());
    }

private:
    std::optional<CurrentFolder> current_;
};

// A name typed in the print dialog's Output file, and the file it names, relative to the test's
// folder (the home folder).
struct OutputFieldCase {
    const char* name;
    QString typed;
    QString written;
};

void PrintTo(const OutputFieldCase& c, std::ostream* out)
{
    *out << c.name;
}

const OutputFieldCase kOutputFields[] = {
    {"RelativeNameInTheSourcesFolder", u"rel.pdf"_s, u"src/rel.pdf"_s},
    {"RelativeNameOfAFileThere", u"rel2.pdf"_s, u"src/rel2.pdf"_s},
    {"HomeFolderName", u"~/x.pdf"_s, u"x.pdf"_s},
    {"DotDotAfterALinkedFolder", u"d1/tofs2/../x.pdf"_s, u"pdfreal/x.pdf"_s},
    {"HomeFolderNameDotDotAfterALinkedFolder", u"~/tolnk/../hx.pdf"_s, u"pdfreal/hx.pdf"_s},
};

class PdfOutputFieldTest : public ::testing::TestWithParam<OutputFieldCase>,
                           protected PdfOutputFieldWindow {};

// Print Part of Memory Area writes the PDF named in Output file where the name leads from the
// source's folder, the home folder for "~", a ".." stepping out of where a link leads; a file
// there is replaced once the question that names it, in the window's language, is answered Yes.
// The question is the program's own box: Qt's question, a window of its own that no step
// answers, never comes, whether or not the dialog's own check is there to call. Nothing else on
// the disk changes.
TEST_P(PdfOutputFieldTest, WritesTheFileTheNameReachesAfterAskingAboutIt)
{
    const OutputFieldCase& c = GetParam();
    const QString written = at(c.written);
    const QByteArray before = bytesOf(written);
    for (const int langFlag : {1, 0}) {
        SCOPED_TRACE(langFlag);
        form.SetLangFlag(langFlag);
        if (before.isEmpty())
            QFile::remove(written);
        else
            writeBytes(written, before);
        QStringList expected = everything();
        expected.removeAll(entryOf(written));
        boxes.texts.clear();
        runWithDialogs(&TMForm::OnMrySelectPrintMEenuItemClick, {printedTo(c.typed)});
        EXPECT_TRUE(isPdf(bytesOf(written)));
        EXPECT_EQ(boxes.texts, before.isEmpty() ? QStringList{}
                                                : QStringList{pdfReplaceText(langFlag, written)});
        expected.append(c.written + u": a PDF"_s);
        expected.sort();
        EXPECT_EQ(everything(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, PdfOutputFieldTest, ::testing::ValuesIn(kOutputFields),
                         [](const auto& info) { return std::string(info.param.name); });

class PdfOutputFieldAnswerTest : public ::testing::Test, protected PdfOutputFieldWindow {};

// No to the question leaves the file, and the dialog open with the name as it was typed.
TEST_F(PdfOutputFieldAnswerTest, NoLeavesTheFileAndTheDialogOpen)
{
    const QStringList before = everything();
    QString field;
    {
        const MessageRecorder no(MsgNo);
        runWithDialogs(&TMForm::OnMrySelectPrintMEenuItemClick,
                       {modalStep<QDialog>([&field](QDialog& dialog) {
                           auto* file = dialog.findChild<QLineEdit*>(u"filename"_s);
                           auto* buttons = dialog.findChild<QDialogButtonBox*>();
                           ASSERT_TRUE(file && buttons);
                           file->setText(u"rel2.pdf"_s);
                           buttons->button(QDialogButtonBox::Ok)->click();
                           EXPECT_TRUE(dialog.isVisible());
                           field = file->text();
                           dialog.reject();
                       })});
        EXPECT_EQ(no.texts, QStringList{pdfReplaceText(form.GetLangFlag(), at(u"src/rel2.pdf"_s))});
    }
    EXPECT_EQ(field, u"rel2.pdf"_s);
    EXPECT_EQ(everything(), before);
}

// A name the print may not take: the box tells why, the dialog stays open (or the file question
// gives it back), and nothing is written.
struct RefusedCase {
    const char* name;
    bool printDialog;
    QString typed;
    // The box, for the window's language and the name as reached in "src".
    std::function<QString(int langFlag, const QString& named)> box;
    // The name as the box names it, relative to "src".
    QString named;
};

void PrintTo(const RefusedCase& c, std::ostream* out)
{
    *out << c.name;
}

QString keptNameBox(int langFlag, const QString& named)
{
    return temporaryNameText(named, langFlag);
}

std::function<QString(int, const QString&)> notWrittenBox(bool kept, int error)
{
    return [kept, error](int langFlag, const QString& named) {
        return pdfNotWrittenText(langFlag, named, kept, Reason::fromErrno(error));
    };
}

// Stand for the names a save of the source leaves its text under, and a print its PDF under.
const QString kKeptText = u"{keptText}"_s;
const QString kKeptPrint = u"{keptPrint}"_s;

const RefusedCase kRefused[] = {
    {"FileQuestionNameOfASavesText", false, kKeptText, keptNameBox, kKeptText},
    {"FileQuestionNameOfAPrintsPdf", false, kKeptPrint, keptNameBox, kKeptPrint},
    {"PrintDialogNameOfASavesText", true, kKeptText, keptNameBox, kKeptText},
    {"PrintDialogNameOfAPrintsPdf", true, kKeptPrint, keptNameBox, kKeptPrint},
    {"FileQuestionFileThenDot", false, u"prog.txt/."_s, notWrittenBox(false, ENOTDIR),
     u"prog.txt/"_s},
    {"PrintDialogFileThenDot", true, u"prog.txt/."_s, notWrittenBox(false, ENOTDIR),
     u"prog.txt/"_s},
    {"PrintDialogFileThenDotDot", true, u"prog.txt/.."_s, notWrittenBox(false, ENOTDIR),
     u"prog.txt/.."_s},
    {"PrintDialogFolder", true, u"d1"_s,
     [](int langFlag, const QString& named) {
         return pdfNotWrittenText(langFlag, named, true, notRegularFileReason());
     },
     u"d1"_s},
};

class PdfRefusedNameTest : public ::testing::TestWithParam<RefusedCase>,
                           protected PdfOutputFieldWindow {};

// Print Source Code and Print Part of Memory Area refuse a name kept for the program's own
// unfinished writes with the box Save As gives, and a name of a folder's form or a folder with
// the system's reason, in either language; nothing is written, and the source opens again with
// no word of a save left unfinished.
TEST_P(PdfRefusedNameTest, IsRefusedAndNothingIsWritten)
{
    const RefusedCase& c = GetParam();
    const auto named = [this](QString name) {
        return name.replace(kKeptText, QFileInfo(temporarySavePath(source(), 1)).fileName())
            .replace(kKeptPrint,
                     QFileInfo(temporarySavePath(source(), 2, WriteKind::Print)).fileName());
    };
    const QString typed = named(c.typed);
    const QStringList before = everything();
    for (const int langFlag : {1, 0}) {
        SCOPED_TRACE(langFlag);
        form.SetLangFlag(langFlag);
        boxes.texts.clear();
        if (c.printDialog)
            runWithDialogs(&TMForm::OnMrySelectPrintMEenuItemClick, {printedTo(typed)});
        else
            runWithDialogs(&TMForm::OnScodePrintMenuItemClick, {typedInto(typed)});
        EXPECT_EQ(boxes.texts, QStringList{c.box(langFlag, at(u"src/"_s + named(c.named)))});
        EXPECT_EQ(everything(), before);
    }
    boxes.texts.clear();
    ASSERT_EQ(form.files().FileExAndMemoLoadFromFile(source()), 0);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Names, PdfRefusedNameTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

class PdfReadOnlyTest : public ::testing::Test, protected PdfOutputFieldWindow {};

// A PDF file there that may not be written is refused as OK is taken, by Print Source Code's file
// question as by Print Part of Memory Area's print dialog: while the dialog stays open, the box
// names the file and the system's reason in the window's language; nothing is printed, and no
// other box comes.
TEST_F(PdfReadOnlyTest, IsRefusedInTheDialogAndNothingIsPrinted)
{
    const QString pdf = at(u"src/rel2.pdf"_s);
    ASSERT_TRUE(QFile::setPermissions(pdf, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                               QFileDevice::ReadOther));
    // The folder lets every user write in it: the file alone refuses.
    ASSERT_TRUE(QFile::setPermissions(root(), kFolderOpenToUsers));
    ASSERT_TRUE(QFile::setPermissions(at(u"src"_s), kFolderOpenToUsers | QFileDevice::WriteGroup |
                                                         QFileDevice::WriteOther));
    const QStringList before = everything();
    struct Dialog {
        const char* name;
        void (TMForm::*command)();
        // Gives the field of the file the name, then takes OK.
        std::function<void(QDialog& dialog, const QString& name)> ok;
    };
    const Dialog dialogs[] = {
        {"file question", &TMForm::OnScodePrintMenuItemClick,
         [](QDialog& dialog, const QString& name) {
             auto* field = dialog.findChild<QLineEdit*>(u"fileNameEdit"_s);
             ASSERT_NE(field, nullptr);
             field->setText(name);
             QTest::keyClick(field, Qt::Key_Return);
         }},
        {"print dialog", &TMForm::OnMrySelectPrintMEenuItemClick,
         [](QDialog& dialog, const QString& name) {
             auto* field = dialog.findChild<QLineEdit*>(u"filename"_s);
             auto* buttons = dialog.findChild<QDialogButtonBox*>();
             ASSERT_TRUE(field && buttons);
             field->setText(name);
             buttons->button(QDialogButtonBox::Ok)->click();
         }},
    };
    for (const Dialog& d : dialogs)
        for (const int langFlag : {1, 0}) {
            SCOPED_TRACE(testing::Message() << d.name << ", language " << langFlag);
            form.SetLangFlag(langFlag);
            boxes.texts.clear();
            QStringList whileOpen;
            runWithDialogs(d.command, {modalStep<QDialog>([&](QDialog& dialog) {
                               {
                                   const UserPermissions asAUser;
                                   d.ok(dialog, pdf);
                               }
                               EXPECT_TRUE(dialog.isVisible());
                               whileOpen = boxes.texts;
                               dialog.reject();
                           })});
            EXPECT_EQ(whileOpen, QStringList{pdfNotWrittenText(langFlag, pdf, true,
                                                               Reason::fromErrno(EACCES))});
            EXPECT_EQ(boxes.texts, whileOpen);
            EXPECT_EQ(everything(), before);
        }
}

} // namespace
