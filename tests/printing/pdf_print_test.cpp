// Tests of memory and source prints written to PDF files, and of cancelled prints leaving none.
#include "platform/string_grid.h"
#include "printing/memory_print.h"
#include "printing/print_target.h"
#include "printing/source_print.h"
#include "support/message_recorder.h"

#include "file_limits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A printer target that counts the pages it starts and can press Esc after some lines.
class CountingTarget : public PrinterTarget {
public:
    using PrinterTarget::PrinterTarget;
    void newPage() override
    {
        ++pages;
        PrinterTarget::newPage();
    }
    void textOut(int x, int y, const QString& text) override
    {
        PrinterTarget::textOut(x, y, text);
        if (++lines == 1 && atFirstLine)
            atFirstLine();
        if (lines == escAfter)
            QTest::keyClick(&window, Qt::Key_Escape);
    }
    std::function<void()> atFirstLine;
    int pages = 1;
    int lines = 0;
    int escAfter = -1;
    QLineEdit window;
};

std::unique_ptr<CountingTarget> pdfAt(const QString& path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return std::make_unique<CountingTarget>(std::move(printer));
}

// Page objects of a PDF, not counting the page tree ("/Type /Pages").
int pdfPageCount(const QByteArray& pdf)
{
    static const QRegularExpression page(u"/Type\\s*/Page(?![s\\w])"_s);
    int count = 0;
    auto it = page.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

class PdfPrintTest : public ::testing::Test {
protected:
    PdfPrintTest() : mry(35, 7000), reg(10, 11), stack(20, 500)
    {
        for (int row = 0; row < 7000; ++row)
            mry.setCell(1, row, u"#"_s + QString::number(row, 16).rightJustified(4, u'0'));
        source.MryStrGrid = &mry;
        source.RegAStrGrid = &reg;
        source.StackStrGrid = &stack;
        source.fileOnly = u"a.txt"_s;
        source.fileRelative = u"SRC/a.txt"_s;
        source.pollMs = 0;
        path = dir.filePath(u"memory.pdf"_s);
    }
    QByteArray fileBytes() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Only the finished file may be left in the folder.
    QStringList leftovers() const { return QDir(dir.path()).entryList(QDir::Files); }

    QTemporaryDir dir;
    QString path;
    StringGrid mry;
    StringGrid reg;
    StringGrid stack;
    MemoryPrintSource source;
    MessageRecorder boxes{MsgYes};
};

TEST_F(PdfPrintTest, MemoryPrintWritesAReadablePdfWithEveryPage)
{
    source.maxDefinedMemory = 414;
    auto target = pdfAt(path);
    EXPECT_EQ(PrintMryAllCells(*target, source), PrintOutcome::Printed);
    EXPECT_GT(target->pageHeight(), 6000); // a page at 600 dots per inch
    const QByteArray pdf = fileBytes();
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_GT(target->pages, 4);
    EXPECT_EQ(pdfPageCount(pdf), target->pages);
    EXPECT_EQ(leftovers(), QStringList{u"memory.pdf"_s});
}

TEST_F(PdfPrintTest, SourcePrintWritesOnePagePdf)
{
    SourcePrintSource src;
    src.lines = {u"MAIN\tSTART"_s, u"\tRET"_s, u"\tEND"_s};
    src.fileOnly = u"a.txt"_s;
    src.pollMs = 0;
    auto target = pdfAt(path);
    EXPECT_EQ(PrintSrcCode(*target, src), PrintOutcome::Printed);
    EXPECT_EQ(pdfPageCount(fileBytes()), 1);
}

TEST_F(PdfPrintTest, CancelledOrDeclinedPrintLeavesNoFile)
{
    source.maxDefinedMemory = 100;
    {
        auto target = pdfAt(path);
        target->escAfter = 40;
        EXPECT_EQ(PrintMryAllCells(*target, source), PrintOutcome::Cancelled);
    }
    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();

    source.maxDefinedMemory = 415;
    MessageRecorder no(MsgNo);
    auto target = pdfAt(path);
    EXPECT_EQ(PrintMryAllCells(*target, source), PrintOutcome::Declined);
    EXPECT_TRUE(leftovers().isEmpty());
}

// While a print runs, nothing of it is on the disk: a print cut short there, by a kill or a
// crash, leaves nothing behind, and one ended is written as a save writes a file.
TEST_F(PdfPrintTest, APrintUnderWayHasNothingOnTheDisk)
{
    source.maxDefinedMemory = 100;
    auto target = pdfAt(path);
    std::optional<QStringList> during;
    target->atFirstLine = [this, &during] {
        during =
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    EXPECT_EQ(PrintMryAllCells(*target, source), PrintOutcome::Printed);
    ASSERT_TRUE(during.has_value());
    EXPECT_TRUE(during->isEmpty()) << during->join(u' ').toStdString();
    EXPECT_EQ(leftovers(), QStringList{u"memory.pdf"_s});
}

// A PDF file gets the permissions the user's file-mode mask allows, as any file a program makes.
TEST_F(PdfPrintTest, PdfPermissionsFollowTheUmask)
{
    struct Case {
        mode_t mask;
        int permissions;
    };
    for (const Case& c : {Case{022, 0644}, Case{002, 0664}, Case{077, 0600}}) {
        QFile::remove(path);
        source.maxDefinedMemory = 0;
        {
            const Umask mask(c.mask);
            EXPECT_EQ(PrintMryAllCells(*pdfAt(path), source), PrintOutcome::Printed);
        }
        EXPECT_EQ(permissionBits(QFile::encodeName(path).constData()), c.permissions)
            << "umask " << std::oct << c.mask;
    }
}

// A PDF that cannot be written whole, as on a full disk, leaves the older file as it was and
// says so; the part written is removed.
TEST_F(PdfPrintTest, PdfCutShortKeepsTheOlderFile)
{
    const QByteArray older = "%PDF-1.4\nthe older print\n%%EOF\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(older);
    }
    source.maxDefinedMemory = 414;
    // Nothing written, the first bytes only, and a file cut off well before its end.
    for (const rlim_t limit : {rlim_t(0), rlim_t(5), rlim_t(4096)}) {
        auto target = pdfAt(path);
        PrintOutcome outcome;
        {
            const FileSizeLimit full(limit);
            outcome = PrintMryAllCells(*target, source);
        }
        EXPECT_EQ(outcome, PrintOutcome::Failed) << "limit " << limit;
        EXPECT_EQ(target->unwrittenFile(), path);
        EXPECT_TRUE(target->unwrittenFileKept());
        EXPECT_EQ(fileBytes(), older) << "limit " << limit;
        EXPECT_EQ(leftovers(), QStringList{u"memory.pdf"_s});
    }
    // The same print with room enough is larger than the largest limit, and replaces the file.
    auto target = pdfAt(path);
    EXPECT_EQ(PrintMryAllCells(*target, source), PrintOutcome::Printed);
    EXPECT_TRUE(target->unwrittenFile().isEmpty());
    EXPECT_GT(fileBytes().size(), 4096);
    EXPECT_TRUE(fileBytes().trimmed().endsWith("%%EOF"));
}

// A PDF that cannot be written whole under a new name makes no file, and says none was there:
// neither under the name nor beside it. A link to nowhere under the name is left as it was.
TEST_F(PdfPrintTest, PdfCutShortUnderANewNameMakesNoFile)
{
    source.maxDefinedMemory = 414;
    auto target = pdfAt(path);
    PrintOutcome outcome;
    {
        const FileSizeLimit full(1024);
        outcome = PrintMryAllCells(*target, source);
    }
    EXPECT_EQ(outcome, PrintOutcome::Failed);
    EXPECT_EQ(target->unwrittenFile(), path);
    EXPECT_FALSE(target->unwrittenFileKept());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());

    ASSERT_TRUE(QFile::link(dir.filePath(u"nowhere.pdf"_s), path));
    target = pdfAt(path);
    {
        const FileSizeLimit full(1024);
        outcome = PrintMryAllCells(*target, source);
    }
    EXPECT_EQ(outcome, PrintOutcome::Failed);
    EXPECT_TRUE(target->unwrittenFileKept());
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(QFileInfo(path).symLinkTarget(), dir.filePath(u"nowhere.pdf"_s));
}

// A PDF may have any name a folder takes, even one at the limit of a name's length.
TEST_F(PdfPrintTest, PdfWithTheLongestNameIsWritten)
{
    SourcePrintSource src;
    src.lines = {u"MAIN\tSTART"_s};
    src.pollMs = 0;
    // 255 bytes each: one byte a letter, three a kana, four a character outside the basic plane.
    QString faces;
    for (int i = 0; i < 62; ++i)
        faces += QString::fromUcs4(U"\U0001F600", 1);
    const QStringList names = {QString(251, u'a') + u".pdf"_s, QString(83, u'あ') + u"ab.pdf"_s,
                               faces + u"abc.pdf"_s};
    for (const QString& name : names) {
        ASSERT_EQ(QFile::encodeName(name).size(), 255);
        const QString longPath = dir.filePath(name);
        EXPECT_EQ(PrintSrcCode(*pdfAt(longPath), src), PrintOutcome::Printed);
        EXPECT_TRUE(QFile::exists(longPath));
    }
    EXPECT_EQ(leftovers().size(), names.size());
}

} // namespace
