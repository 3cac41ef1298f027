// Tests of memory and source prints written to PDF files, and of cancelled prints leaving none.
#include "platform/string_grid.h"
#include "printing/memory_print.h"
#include "printing/print_target.h"
#include "printing/source_print.h"
#include "support/message_recorder.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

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
        if (++lines == escAfter)
            QTest::keyClick(&window, Qt::Key_Escape);
    }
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

} // namespace
