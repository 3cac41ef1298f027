// Tests that a print to a PDF file, through the window's own dialogs, writes the file as a
// source save writes one: the file at the end of a chain of links is replaced and every link
// kept, a link to nowhere makes its target, a ".." after a linked folder steps out of where the
// link leads, and a file that may not be written is left as it was, the box telling the
// system's reason. Nothing else is left in the folders.
#include "platform/reason.h"
#include "platform_ui/modal_dialog.h"
#include "printing/print_commands.h"
#include "support/file_bytes.h"
#include "support/home_folder.h"
#include "support/killed_during_write.h"
#include "support/modal_steps.h"
#include "support/qt_settings_folder.h"
#include "support/quiet_form.h"
#include "support/user_permissions.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Folders "pdf" and "pdfreal" in a window without a printer whose dialogs run for real:
// "pdf/out.pdf" links to "../pdfreal/real.pdf", which holds an older text, "pdf/dang.pdf" to
// "../pdfreal/new.pdf", which is not there, and "tolnk" to "pdfreal/deep".
class PdfLinksWindow : protected QuietForm {
protected:
    PdfLinksWindow()
        : QuietForm(MsgYes), factory_(setPrintTargetFactory({})), dialog_(setPrintDialogHook({})),
          parts_(setDefaultTargetParts({[] { return std::unique_ptr<PrintTarget>(); }, {}}))
    {
        EXPECT_TRUE(QDir(root()).mkpath(u"pdf"_s));
        EXPECT_TRUE(QDir(root()).mkpath(u"pdfreal/deep"_s));
        EXPECT_TRUE(QDir(root()).mkpath(u"qt"_s));
        writeBytes(at(u"pdfreal/real.pdf"_s), "OLDPDF\n");
        EXPECT_TRUE(QFile::link(u"../pdfreal/real.pdf"_s, at(u"pdf/out.pdf"_s)));
        EXPECT_TRUE(QFile::link(u"../pdfreal/new.pdf"_s, at(u"pdf/dang.pdf"_s)));
        EXPECT_TRUE(QFile::link(u"pdfreal/deep"_s, at(u"tolnk"_s)));
        qtSettings_.emplace(at(u"qt"_s));
        home_.emplace(root());
        form.Memo->setPlainText(u"MAIN\tSTART\n\tRET\n\tEND"_s);
    }
    ~PdfLinksWindow()
    {
        // The print dialog remembers its range choice: the first one, the selection, goes back.
        setPrintDialogHook([](const PrintDialogRequest&) {
            PrintDialogAnswer answer;
            answer.accepted = true;
            answer.range = PrintRangeChoice::Selection;
            return answer;
        });
        form.OnMrySelectPrintMEenuItemClick();
        setPrintDialogHook(dialog_);
        setDefaultTargetParts(parts_);
        setPrintTargetFactory(factory_);
    }

    QString root() const { return QDir(folder_.path()).canonicalPath(); }
    QString at(const QString& relative) const { return root() + u'/' + relative; }

    // Every entry of the test's folders, hidden ones too, but Qt's settings.
    QStringList listing() const
    {
        QStringList all;
        for (const QString& folder : {u""_s, u"pdf"_s, u"pdfreal"_s, u"pdfreal/deep"_s})
            for (const QString& name : QDir(at(folder))
                                           .entryList(QDir::AllEntries | QDir::Hidden |
                                                      QDir::System | QDir::NoDotAndDotDot))
                if (name != u"qt"_s)
                    all.append(folder + u'/' + name);
        all.sort();
        return all;
    }

    static bool isPdf(const QByteArray& bytes)
    {
        return bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
    }

    // Runs command with the window's dialogs as they run for a user, each answered by its step.
    void runWithDialogs(void (TMForm::*command)(), std::vector<ModalSteps::Step> steps)
    {
        const ModalSteps answers(std::move(steps));
        const ModalHook recorder = setModalHook({});
        (form.*command)();
        setModalHook(recorder);
    }

    // The file question's name field given path, then Enter.
    static ModalSteps::Step typedInto(const QString& path)
    {
        return modalStep<QFileDialog>([path](QFileDialog& dialog) {
            auto* field = dialog.findChild<QLineEdit*>(u"fileNameEdit"_s);
            ASSERT_NE(field, nullptr);
            field->setText(path);
            QTest::keyClick(field, Qt::Key_Return);
            if (dialog.isVisible())
                dialog.reject();
        });
    }

    // The print dialog's file field given path, addresses 1 to 2 chosen, then OK.
    static ModalSteps::Step printedTo(const QString& path)
    {
        return modalStep<QDialog>([path](QDialog& dialog) {
            auto* file = dialog.findChild<QLineEdit*>(u"filename"_s);
            auto* range = dialog.findChild<QRadioButton*>(u"printRange"_s);
            auto* from = dialog.findChild<QSpinBox*>(u"from"_s);
            auto* to = dialog.findChild<QSpinBox*>(u"to"_s);
            auto* buttons = dialog.findChild<QDialogButtonBox*>();
            ASSERT_TRUE(file && range && from && to && buttons);
            file->setText(path);
            range->click();
            from->setValue(1);
            to->setValue(2);
            buttons->button(QDialogButtonBox::Ok)->click();
            if (dialog.isVisible())
                dialog.reject();
        });
    }

    // Yes to the question whether to replace a file that is there.
    static ModalSteps::Step yesToReplace(QString* asked)
    {
        return modalStep<QMessageBox>([asked](QMessageBox& box) {
            *asked = box.text();
            box.button(QMessageBox::Yes)->click();
        });
    }

private:
    QTemporaryDir folder_;
    PrintTargetFactory factory_;
    PrintDialogHook dialog_;
    DefaultTargetParts parts_;
    std::optional<QtSettingsFolder> qtSettings_;
    std::optional<HomeFolder> home_;
};

// A print to a PDF whose name is typed into the file question (Print Source Code) or the print
// dialog's file field (Print Part of Memory Area), with Yes to "already exists" where Qt asks it.
struct LinkPrintCase {
    const char* name;
    void (TMForm::*command)();
    bool printDialog;
    QString typed;
    bool asksToReplace;
    // Where the PDF lands, and whether it is a file that was not there.
    QString written;
    bool made;
};

void PrintTo(const LinkPrintCase& c, std::ostream* out)
{
    *out << c.name;
}

const LinkPrintCase kLinkPrints[] = {
    {"FileQuestionOverALink", &TMForm::OnScodePrintMenuItemClick, false, u"pdf/out.pdf"_s, true,
     u"pdfreal/real.pdf"_s, false},
    {"FileQuestionOverALinkToNowhere", &TMForm::OnScodePrintMenuItemClick, false, u"pdf/dang.pdf"_s,
     false, u"pdfreal/new.pdf"_s, true},
    {"FileQuestionDotDotAfterALinkedFolder", &TMForm::OnScodePrintMenuItemClick, false,
     u"tolnk/../pz.pdf"_s, false, u"pdfreal/pz.pdf"_s, true},
    {"PrintDialogOverALink", &TMForm::OnMrySelectPrintMEenuItemClick, true, u"pdf/out.pdf"_s, true,
     u"pdfreal/real.pdf"_s, false},
    {"PrintDialogOverALinkToNowhere", &TMForm::OnMrySelectPrintMEenuItemClick, true,
     u"pdf/dang.pdf"_s, false, u"pdfreal/new.pdf"_s, true},
    {"PrintDialogDotDotAfterALinkedFolder", &TMForm::OnMrySelectPrintMEenuItemClick, true,
     u"tolnk/../pz.pdf"_s, false, u"pdfreal/pz.pdf"_s, true},
};

class PdfThroughLinksTest : public ::testing::TestWithParam<LinkPrintCase>,
                            protected PdfLinksWindow {};

// The PDF is written at the end of the links the name leads through, as the system follows
// them, every link stays a link, and nothing else is left in the folders.
TEST_P(PdfThroughLinksTest, IsWrittenWhereTheLinksLeadAndKeepsThem)
{
    const LinkPrintCase& c = GetParam();
    QStringList expected = listing();
    if (c.made) {
        expected.append(c.written);
        expected.sort();
    }
    QString asked;
    std::vector<ModalSteps::Step> steps{c.printDialog ? printedTo(at(c.typed))
                                                      : typedInto(at(c.typed))};
    if (c.asksToReplace)
        steps.push_back(yesToReplace(&asked));
    runWithDialogs(c.command, std::move(steps));
    EXPECT_TRUE(isPdf(bytesOf(at(c.written))));
    for (const auto& [link, target] : {std::pair{u"pdf/out.pdf"_s, u"pdfreal/real.pdf"_s},
                                       std::pair{u"pdf/dang.pdf"_s, u"pdfreal/new.pdf"_s},
                                       std::pair{u"tolnk"_s, u"pdfreal/deep"_s}}) {
        EXPECT_TRUE(QFileInfo(at(link)).isSymLink()) << link.toStdString();
        EXPECT_EQ(QFileInfo(at(link)).symLinkTarget(), at(target));
    }
    EXPECT_EQ(listing(), expected);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Links, PdfThroughLinksTest, ::testing::ValuesIn(kLinkPrints),
                         [](const auto& info) { return std::string(info.param.name); });

class PdfNotWritableTest : public ::testing::Test, protected PdfLinksWindow {};

// A link to a file that may not be written: the file and the link stay as they were, and the
// box names the file and the system's reason, as a failed save does.
TEST_F(PdfNotWritableTest, AFileThatMayNotBeWrittenIsLeftAndTheBoxTellsWhy)
{
    for (const QString& folder : {u""_s, u"pdf"_s, u"pdfreal"_s})
        ASSERT_TRUE(QFile::setPermissions(at(folder), kFolderOpenToUsers));
    ASSERT_TRUE(QFile::setPermissions(at(u"pdfreal/real.pdf"_s), QFileDevice::ReadOwner |
                                                                     QFileDevice::ReadGroup |
                                                                     QFileDevice::ReadOther));
    const QString out = at(u"pdf/out.pdf"_s);
    const PrintTargetFactory real =
        setPrintTargetFactory([out](QWidget*, int) { return PrinterTarget::pdf(out); });
    const QStringList before = listing();
    for (const int langFlag : {1, 0}) {
        boxes.texts.clear();
        form.SetLangFlag(langFlag);
        {
            const UserPermissions asAUser;
            form.OnScodePrintMenuItemClick();
        }
        EXPECT_EQ(boxes.texts,
                  QStringList{pdfNotWrittenText(langFlag, out, true, Reason::fromErrno(EACCES))});
        EXPECT_TRUE(QFileInfo(out).isSymLink());
        EXPECT_EQ(bytesOf(at(u"pdfreal/real.pdf"_s)), "OLDPDF\n");
        EXPECT_EQ(listing(), before);
    }
    setPrintTargetFactory(real);
}

class PdfCutShortTest : public ::testing::TestWithParam<KillPoint>, protected PdfLinksWindow {};

// A print killed during its write, at the rename that puts the PDF in its place or at the sync
// on a file system that makes no unnamed files, leaves the older file whole and its unfinished
// PDF beside it; the next print of that file writes it and takes the unfinished one away, and no
// box names it.
TEST_P(PdfCutShortTest, TheNextPrintOfTheFileTakesWhatItLeftAway)
{
    if (!kKillPointsKnown)
        GTEST_SKIP() << "no kill point is known for this machine's system calls";
    const QString out = at(u"pdf/out.pdf"_s);
    const QStringList before = listing();
    const PrintTargetFactory dialogs =
        setPrintTargetFactory([out](QWidget*, int) { return PrinterTarget::pdf(out); });
    EXPECT_TRUE(killedAt(GetParam(), [this] { form.OnScodePrintMenuItemClick(); }));
    setPrintTargetFactory(dialogs);
    QStringList left = listing();
    for (const QString& entry : before)
        left.removeAll(entry);
    ASSERT_EQ(left.size(), 1) << left.join(u' ').toStdString();
    EXPECT_TRUE(left[0].startsWith(u"pdfreal/.vorkenta-"_s)) << left[0].toStdString();
    EXPECT_TRUE(isPdf(bytesOf(at(left[0]))));
    EXPECT_EQ(bytesOf(at(u"pdfreal/real.pdf"_s)), "OLDPDF\n");

    QString asked;
    runWithDialogs(&TMForm::OnScodePrintMenuItemClick, {typedInto(out), yesToReplace(&asked)});
    EXPECT_TRUE(isPdf(bytesOf(at(u"pdfreal/real.pdf"_s))));
    EXPECT_EQ(listing(), before);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kills, PdfCutShortTest,
                         ::testing::Values(KillPoint::Rename, KillPoint::Sync),
                         [](const auto& info) {
                             return std::string(info.param == KillPoint::Rename ? "AtTheRename"
                                                                                : "AtTheSync");
                         });

} // namespace
