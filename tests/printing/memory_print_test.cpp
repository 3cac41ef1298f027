// Tests of the memory print: header, registers, rows, stack lines, page breaks and cancelling.
#include "platform/string_grid.h"
#include "printing/memory_print.h"
#include "support/message_recorder.h"
#include "support/recording_print_target.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Grids whose cells name themselves: "M<row>c<col>", "R<row>c<col>", "S<row>c<col>".
class MemoryPrintTest : public ::testing::Test {
protected:
    // Only the rows the prints read are filled; every other cell is left empty.
    MemoryPrintTest() : mry(35, 7000), reg(10, 11), stack(20, 500)
    {
        for (int row = 0; row < 600; ++row)
            fill(mry, u'M', row);
        for (int row = 0; row < 11; ++row)
            fill(reg, u'R', row);
        for (int row = 0; row < 500; ++row)
            fill(stack, u'S', row);
        source.MryStrGrid = &mry;
        source.RegAStrGrid = &reg;
        source.StackStrGrid = &stack;
        // The stamp only puts "<now>" in front of the text, so header lines can be compared
        // exactly.
        source.dateTimeStamp = [](const QString& text) { return u"<now>"_s + text; };
        source.fileOnly = u"a.txt"_s;
        source.fileRelative = u"SRC/a.txt"_s;
        source.fileCopy = u"/work/SRC/a.txt"_s;
        source.pollMs = 0;
    }

    static void fill(StringGrid& grid, QChar letter, int row)
    {
        // Column 0 is left empty, so memory lines start with the column-1 cell, for example
        // "M0c1".
        for (int col = 1; col <= 7; ++col)
            grid.setCell(col, row,
                         QString(letter) + QString::number(row) + u'c' + QString::number(col));
    }

    // Texts of the lines in order, whatever their page.
    QStringList texts() const
    {
        QStringList all;
        for (const PrintedLine& line : record.allLines())
            all.append(line.text);
        return all;
    }

    StringGrid mry;
    StringGrid reg;
    StringGrid stack;
    MemoryPrintSource source;
    PrintRecord record;
    // This recorder answers every question with Yes, so prints go on. A recorder made inside a
    // test takes the messages while it exists, as the MsgNo recorders below show.
    MessageRecorder boxes{MsgYes};
};

TEST_F(MemoryPrintTest, AllUsedMemoryPrintsHeaderRegistersRowsAndStackOnTheLineGrid)
{
    // A maximum defined memory of 1 prints rows 0 to 5: six lines, at y 400 to 450.
    source.maxDefinedMemory = 1;
    // Stack grid row r holds address 65036 + r. SP #FFFF (65535) minus 6 is 65529, which is row
    // 493, and the lines run to row 499.
    source.minStackPointer = 0xFFFF;
    // The second argument is the font size that the record reports back.
    RecordingPrintTarget target(record, 10);
    EXPECT_EQ(PrintMryAllCells(target, source), PrintOutcome::Printed);

    EXPECT_EQ(record.title, u"a.txtメインメモリの内容の印刷"_s);
    EXPECT_EQ(record.fontFamily, u"MS Gothic"_s);
    EXPECT_EQ(record.fontSize, 10);
    EXPECT_TRUE(record.ended);
    ASSERT_EQ(record.pages.size(), 1u);
    const std::vector<PrintedLine>& lines = record.pages[0];
    // 1 header, 1 file line, 1 heading + 11 registers, 1 heading + 6 rows, 1 heading + 7 stack.
    ASSERT_EQ(lines.size(), 29u);
    // The registers and memory rows step by 10, the font size. Headings come after larger gaps,
    // for example 350 to 380.
    EXPECT_EQ(lines[0], (PrintedLine{380, 200,
                                     u"メイン・メモリとレジスタの内容："_s + QString(15, u' ') +
                                         u"<now>印刷   fontsize=10"_s}));
    EXPECT_EQ(lines[1], (PrintedLine{380, 220, u"Src ファイル名：SRC/a.txt"_s}));
    EXPECT_EQ(lines[2], (PrintedLine{380, 240, u"ゼネラル・レジスタ群："_s}));
    EXPECT_EQ(lines[3], (PrintedLine{380, 250, u"          R0c2 R0c3 R0c4 R0c5 R0c6 R0c7 "_s}));
    EXPECT_EQ(lines[13].y, 350);
    EXPECT_EQ(lines[13].text, u"          R10c2 R10c3 R10c4 R10c5 R10c6 R10c7 "_s);
    EXPECT_EQ(lines[14], (PrintedLine{380, 380, u"メイン・メモリ領域："_s}));
    EXPECT_EQ(lines[15], (PrintedLine{380, 400, u"M0c1 M0c2M0c3M0c4M0c5M0c6M0c7"_s}));
    EXPECT_EQ(lines[20], (PrintedLine{380, 450, u"M5c1 M5c2M5c3M5c4M5c5M5c6M5c7"_s}));
    EXPECT_EQ(lines[21], (PrintedLine{380, 480, u"スタック・エリア："_s}));
    // The lowest SP #FFFF shows #FFF9 to #FFFF, grid rows 493 to 499.
    EXPECT_EQ(lines[22],
              (PrintedLine{380, 500, u"S493c1 S493c2S493c3      S493c4S493c5S493c6S493c7"_s}));
    EXPECT_EQ(lines[28].text, u"S499c1 S499c2S499c3      S499c4S499c5S499c6S499c7"_s);
    EXPECT_EQ(lines[28].y, 560);
    EXPECT_TRUE(boxes.texts.isEmpty());
}

struct TextsCase {
    const char* name;
    int langFlag;
    bool range;
    const char16_t* title;
    const char16_t* header;
    const char16_t* fileLine;
    const char16_t* registers;
    const char16_t* memory;
    const char16_t* stack;
};

// With language 1 the all-memory print uses English texts, but the range print keeps its Japanese
// ones.
const TextsCase kTexts[] = {
    {"english all memory", 1, false, u"a.txtPrinting of Main Memoy and General Registers",
     u"Main Memory and General Registers:               <now>    fontsize=10",
     u"Src File: SRC/a.txt", u"General Registers: ", u"Main Memory:",
     u"Stack Area in Main Memory: "},
    {"english range keeps Japanese", 1, true, u"a.txtメインメモリの内容の印刷",
     u"メイン・メモリとレジスタの内容：               <now>印刷   fontsize=10",
     u"ソース：SRC/a.txt", u"ゼネラル・レジスタ群：",
     u"メイン：メモリ領域（のうち指定のアドレス範囲）：", u"スタック・エリア："},
};

TEST_F(MemoryPrintTest, TextsFollowTheLanguageExceptInTheRangePrint)
{
    for (const TextsCase& c : kTexts) {
        // Each case starts from a fresh record, so its texts do not mix with those of earlier
        // cases.
        record = PrintRecord();
        source.langFlag = c.langFlag;
        RecordingPrintTarget target(record, 10);
        if (c.range)
            PrintMryRange(target, source, 1, 2);
        else
            PrintMryAllCells(target, source);
        const QStringList all = texts();
        EXPECT_EQ(record.title, QString::fromUtf16(c.title)) << c.name;
        EXPECT_EQ(all.value(0), QString::fromUtf16(c.header)) << c.name;
        EXPECT_EQ(all.value(1), QString::fromUtf16(c.fileLine)) << c.name;
        EXPECT_EQ(all.value(2), QString::fromUtf16(c.registers)) << c.name;
        EXPECT_TRUE(all.contains(QString::fromUtf16(c.memory))) << c.name;
        EXPECT_TRUE(all.contains(QString::fromUtf16(c.stack))) << c.name;
    }
}

TEST_F(MemoryPrintTest, RangeAndSelectionPutTheBlankBeforeEachRegisterItem)
{
    RecordingPrintTarget target(record, 10);
    PrintMryRange(target, source, 0, 0);
    // In the range print the register line has 11 leading spaces and no trailing blank. In the
    // all-cells print it has 10 leading spaces and a blank after each item.
    EXPECT_EQ(texts().value(3), u"           R0c2 R0c3 R0c4 R0c5 R0c6 R0c7"_s);
    // The range print's memory heading is one line nearer.
    EXPECT_EQ(record.pages[0][14].y, 380);
    // In the range print the first row is 10 below its heading, not 20.
    EXPECT_EQ(record.pages[0][15].y, 390);
}

TEST_F(MemoryPrintTest, FileOutsideTheCurrentFolderPrintsNameAndFullPath)
{
    // With no relative name, the file line shows only the bare name.
    source.fileRelative.clear();
    RecordingPrintTarget target(record, 10);
    PrintMryAllCells(target, source);
    const auto& lines = record.pages[0];
    EXPECT_EQ(lines[1], (PrintedLine{380, 220, u"Src ファイル名：a.txt"_s}));
    // The full path gets a line of its own at y 230, which moves the register heading down to 250.
    EXPECT_EQ(lines[2], (PrintedLine{380, 230, u"/work/SRC/a.txt"_s}));
    EXPECT_EQ(lines[3], (PrintedLine{380, 250, u"ゼネラル・レジスタ群："_s}));
}

TEST_F(MemoryPrintTest, PageCountQuestionComesAbove419Rows)
{
    // 414 prints rows 0 to 418, which is 419 rows, and no question is asked.
    source.maxDefinedMemory = 414;
    {
        RecordingPrintTarget target(record, 1);
        EXPECT_EQ(PrintMryAllCells(target, source), PrintOutcome::Printed);
    }
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_TRUE(texts().contains(u"M418c1 M418c2M418c3M418c4M418c5M418c6M418c7"_s));
    EXPECT_FALSE(texts().contains(u"M419c1 M419c2M419c3M419c4M419c5M419c6M419c7"_s));

    // 415 adds row 419, making 420 rows. The question shows 420, which is 415 + 5.
    source.maxDefinedMemory = 415;
    for (int lang : {0, 1}) {
        record = PrintRecord();
        source.langFlag = lang;
        // This recorder answers No for the time it exists; the fixture's recorder stays empty.
        MessageRecorder no(MsgNo);
        RecordingPrintTarget target(record, 1);
        EXPECT_EQ(PrintMryAllCells(target, source), PrintOutcome::Declined);
        ASSERT_EQ(no.requests.size(), 1);
        const QString expected =
            lang == 1 ? u"420=GetMaxDefinedMemory()\nIt needs 7 page(s) for printing.\n"
                        u"Do you want to print them all?\nPrintMryAllCells20MFA  4005B8EE"_s
                      : u"420=GetMaxDefinedMemory()\n印刷は全部で 7 ページになります。\n"
                        u"印刷ページが多すぎるときは取り消すことができます。\n"
                        u"印刷を続行しますか？\nPrintMryAllCells20MFA  4005B8AA"_s;
        EXPECT_EQ(no.requests[0].text, expected);
        EXPECT_EQ(no.requests[0].caption, lang == 1 ? u"All the number of pages for printing:"_s
                                                    : u"確認：全印刷ページ数"_s);
        EXPECT_EQ(no.requests[0].buttons, BtnYes | BtnNo);
        // Declined: the job is cancelled, so the header and registers never reach the paper.
        EXPECT_TRUE(record.aborted);
        EXPECT_FALSE(record.ended);
        EXPECT_FALSE(texts().contains(u"メイン・メモリ領域："_s));
    }
}

TEST_F(MemoryPrintTest, SelectionQuestionLeavesOutTheCountLine)
{
    // Rows 100 to 520 are 421 rows, so the question is asked. Unlike the all-cells question, its
    // text has no first line with the count.
    mry.setSelection({1, 100, 6, 520});
    MessageRecorder no(MsgNo);
    RecordingPrintTarget target(record, 1);
    EXPECT_EQ(PrintMrySelection(target, source), PrintOutcome::Declined);
    ASSERT_EQ(no.texts.size(), 1);
    EXPECT_EQ(no.texts[0], u"印刷は全部で 7 ページになります。\n"
                           u"印刷ページが多すぎるときは取り消すことができます。\n"
                           u"印刷を続行しますか？\nPrintMryAllCells20MFA  4005B8AA"_s);
}

TEST_F(MemoryPrintTest, RowsOfEachPrint)
{
    struct RowsCase {
        const char* name;
        int kind; // 0 all, 1 range, 2 selection
        int maxDefined, from, to;
        GridRect selection;
        // Both -1 means the print is declined and aborted. A firstRow of -1 with lastRow 0 means
        // it is printed but no row is expected.
        int firstRow, lastRow; // -1: nothing printed
    };
    const RowsCase cases[] = {
        {"no program prints rows 0 to 4", 0, 0, 0, 0, {}, 0, 4},
        {"range inside", 1, 50, 10, 12, {}, 10, 12},
        {"range cut at the memory in use plus 5", 1, 20, 10, 500, {}, 10, 25},
        {"range below 0 starts at 0", 1, 20, -3, 1, {}, 0, 1},
        {"empty range prints nothing", 1, 50, 10, 5, {}, -1, -1},
        {"selection of one row", 2, 0, 0, 0, {3, 100, 3, 100}, 100, 100},
        {"selection upside down prints no row", 2, 0, 0, 0, {1, 9, 6, 8}, -1, 0},
    };
    for (const RowsCase& c : cases) {
        record = PrintRecord();
        source.maxDefinedMemory = c.maxDefined;
        mry.setSelection(c.selection);
        RecordingPrintTarget target(record, 1);
        const PrintOutcome outcome = c.kind == 0   ? PrintMryAllCells(target, source)
                                     : c.kind == 1 ? PrintMryRange(target, source, c.from, c.to)
                                                   : PrintMrySelection(target, source);
        QList<int> rows;
        // The digit test leaves out headings such as "Main Memory:". For "M418c1 …", indexOf('c')
        // is 4, so mid(1, 3) is "418".
        for (const QString& text : texts())
            if (text.size() > 1 && text[0] == u'M' && text[1].isDigit())
                rows.append(text.mid(1, text.indexOf(u'c') - 1).toInt());
        if (c.firstRow < 0 && c.lastRow < 0) {
            EXPECT_EQ(outcome, PrintOutcome::Declined) << c.name;
            EXPECT_TRUE(record.aborted) << c.name;
            continue;
        }
        EXPECT_EQ(outcome, PrintOutcome::Printed) << c.name;
        QList<int> expected;
        // The firstRow >= 0 test makes the expected list empty for the upside-down case.
        for (int row = c.firstRow; c.firstRow >= 0 && row <= c.lastRow; ++row)
            expected.append(row);
        EXPECT_EQ(rows, expected) << c.name;
    }
}

TEST_F(MemoryPrintTest, StackLinesStartSixBelowTheLowestStackPointer)
{
    // 0xFFF0 (65520) minus 6 is 65514, which is row 478. 65036 minus 6 falls below row 0, and 1000
    // even more so; both are held at row 0.
    const std::pair<int, int> cases[] = {{0xFFFF, 493}, {0xFFF0, 478}, {65036, 0}, {1000, 0}};
    for (const auto& [sp, firstRow] : cases) {
        record = PrintRecord();
        source.minStackPointer = sp;
        RecordingPrintTarget target(record, 1);
        PrintMryAllCells(target, source);
        QStringList stackLines = texts().filter(QRegularExpression(u"^S\\d"_s));
        ASSERT_FALSE(stackLines.isEmpty()) << sp;
        EXPECT_TRUE(stackLines.first().startsWith(u"S"_s + QString::number(firstRow) + u"c1"_s))
            << sp;
        // The stack lines run from the first row up to grid row 499.
        EXPECT_EQ(stackLines.size(), 500 - firstRow) << sp;
    }
}

TEST_F(MemoryPrintTest, TallBlockBreaksPagesBeforeRowsOnly)
{
    source.maxDefinedMemory = 100;
    // Page limit 1000 - 400 = 600: line L fits while 200 + 10 L <= 600, so L up to 40.
    RecordingPrintTarget target(record, 10, 1000);
    PrintMryAllCells(target, source);
    ASSERT_GT(record.pages.size(), 2u);
    for (size_t p = 0; p < record.pages.size(); ++p) {
        const auto& page = record.pages[p];
        ASSERT_FALSE(page.empty());
        if (p > 0) {
            // Every page after the first starts again at y 200.
            EXPECT_EQ(page.front().y, 200) << p;
        }
        for (const PrintedLine& line : page) {
            if (line.text.startsWith(u'M') || line.text.startsWith(u'S')) {
                // Only memory and stack rows are checked against the limit; a heading may lie
                // below it, as the next test shows.
                EXPECT_LE(line.y, 600) << p << " " << line.text.toStdString();
            }
        }
    }
    // Rows 0 to 20 fill the first page (L 20 to 40); row 21 opens the second.
    EXPECT_EQ(record.pages[0].back().text, u"M20c1 M20c2M20c3M20c4M20c5M20c6M20c7"_s);
    EXPECT_EQ(record.pages[1].front().text, u"M21c1 M21c2M21c3M21c4M21c5M21c6M21c7"_s);
}

TEST_F(MemoryPrintTest, HeadingIsDrawnOnTheCurrentPageEvenBelowTheLimit)
{
    source.maxDefinedMemory = 16; // rows 0 to 20 end the first page at L = 40
    RecordingPrintTarget target(record, 10, 1000);
    PrintMryAllCells(target, source);
    ASSERT_EQ(record.pages.size(), 2u);
    // The stack heading goes 30 below row 20's y of 600, which puts it at 630 on the first page,
    // past the limit. The stack rows then start the second page.
    EXPECT_EQ(record.pages[0].back(), (PrintedLine{380, 630, u"スタック・エリア："_s}));
    EXPECT_EQ(record.pages[1].front().y, 200);
    EXPECT_EQ(record.pages[1].front().text.left(6), u"S493c1"_s);
}

TEST_F(MemoryPrintTest, EscDuringTheRowsCancelsOnceAndSendsNothingMore)
{
    source.maxDefinedMemory = 50;
    for (int lang : {0, 1}) {
        record = PrintRecord();
        boxes.texts.clear();
        boxes.requests.clear();
        // The language of the cancel message is set by abortLanguage, separately from langFlag.
        source.abortLanguage = lang;
        QLineEdit window;
        // After the 20th line an Esc key is sent to an ordinary widget, and the print picks it up
        // and cancels.
        record.afterLine = [&window](int lines) {
            if (lines == 20)
                QTest::keyClick(&window, Qt::Key_Escape);
        };
        RecordingPrintTarget target(record, 1);
        EXPECT_EQ(PrintMryAllCells(target, source), PrintOutcome::Cancelled);
        // No line is added after the Esc, and the job is aborted without being ended.
        EXPECT_EQ(record.lineCount(), 20);
        EXPECT_TRUE(record.aborted);
        EXPECT_FALSE(record.ended);
        // Cancelling shows exactly one information message.
        ASSERT_EQ(boxes.requests.size(), 1);
        EXPECT_EQ(boxes.requests[0].text,
                  lang == 1 ? u"Printing aborted!"_s : u"安全に印刷を中止します｡"_s);
        EXPECT_EQ(boxes.requests[0].icon, MsgIcon::Information);
    }
    // The next print works as usual, and Esc outside a print is left alone.
    record = PrintRecord();
    QLineEdit window;
    // An Esc sent outside a print does not cancel the next print. The message count stays at 1, so
    // it shows no message either.
    QTest::keyClick(&window, Qt::Key_Escape);
    RecordingPrintTarget target(record, 1);
    EXPECT_EQ(PrintMryAllCells(target, source), PrintOutcome::Printed);
    EXPECT_EQ(boxes.requests.size(), 1);
}

} // namespace
