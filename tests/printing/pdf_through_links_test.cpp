// Tests that a print to a PDF file, through the window's own dialogs, writes the file as a
// source save writes one: the file at the end of a chain of links is replaced and every link
// kept, a link to nowhere makes its target, a ".." after a linked folder steps out of where the
// link leads, and a file that may not be written is left as it was, the box telling the
// system's reason. Nothing else is left in the folders; what a print killed during its write
// leaves goes with the next print of the file.
#include "platform/reason.h"
#include "printing/print_commands.h"
#include "printing/print_target.h"
#include "support/file_bytes.h"
#include "support/killed_during_write.h"
#include "support/modal_steps.h"
#include "support/user_permissions.h"

#include "pdf_links_window.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// A print to a PDF whose name is typed into the file question (Print Source Code) or the print
// dialog's file field (Print Part of Memory Area), with Yes to the question whether to replace
// a file that is there.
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
    // The question is the program's box in both dialogs, never Qt's own.
    runWithDialogs(c.command, {c.printDialog ? printedTo(at(c.typed)) : typedInto(at(c.typed))});
    EXPECT_TRUE(isPdf(bytesOf(at(c.written))));
    for (const auto& [link, target] : {std::pair{u"pdf/out.pdf"_s, u"pdfreal/real.pdf"_s},
                                       std::pair{u"pdf/dang.pdf"_s, u"pdfreal/new.pdf"_s},
                                       std::pair{u"tolnk"_s, u"pdfreal/deep"_s}}) {
        EXPECT_TRUE(QFileInfo(at(link)).isSymLink()) << link.toStdString();
        EXPECT_EQ(QFileInfo(at(link)).symLinkTarget(), at(target));
    }
    EXPECT_EQ(listing(), expected);
    EXPECT_EQ(boxes.texts, c.asksToReplace
                               ? QStringList{pdfReplaceText(form.GetLangFlag(), at(c.typed))}
                               : QStringList{});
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
// box names it: the one box asks whether to replace the file.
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

    runWithDialogs(&TMForm::OnScodePrintMenuItemClick, {typedInto(out)});
    EXPECT_TRUE(isPdf(bytesOf(at(u"pdfreal/real.pdf"_s))));
    EXPECT_EQ(listing(), before);
    EXPECT_EQ(boxes.texts, QStringList{pdfReplaceText(form.GetLangFlag(), out)});
}

INSTANTIATE_TEST_SUITE_P(Kills, PdfCutShortTest,
                         ::testing::Values(KillPoint::Rename, KillPoint::Sync),
                         [](const auto& info) {
                             return std::string(info.param == KillPoint::Rename ? "AtTheRename"
                                                                                : "AtTheSync");
                         });

} // namespace
