// Tests of the source print: trimmed lines, expanded tabs, page breaks and stopping with Esc.
#include "printing/source_print.h"
#include "support/message_recorder.h"
#include "support/recording_print_target.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Fixture giving each test a fixed source description, a record the print target fills and a
// recorder of message boxes; printed lines are checked by their x, y and text.
class SourcePrintTest : public ::testing::Test {
protected:
    SourcePrintTest()
    {
        // The stamp stub puts "<now>" before the text it is given, so the header line is the same
        // on every run.
        source.dateTimeStamp = [](const QString& text) { return u"<now>"_s + text; };
        source.fileOnly = u"a.txt"_s;
        source.fileRelative = u"SRC/a.txt"_s;
        source.fileCopy = u"/work/SRC/a.txt"_s;
        source.pollMs = 0;
    }
    SourcePrintSource source;
    PrintRecord record;
    MessageRecorder boxes;
};

TEST_F(SourcePrintTest, LinesArePrintedTrimmedWithTabsExpanded)
{
    // Tabs stop at column 7 here: "MAIN" is four characters and its tab adds three spaces, and a
    // leading tab gives seven; the blanks and the tab after "GR1,0" are trimmed away.
    source.lines = {u"MAIN\tSTART"_s, u"\tLAD GR1,0  \t"_s, u"   "_s, u"; note"_s};
    RecordingPrintTarget target(record, 12);
    EXPECT_EQ(PrintSrcCode(target, source), PrintOutcome::Printed);
    EXPECT_EQ(record.title, u"a.txt：ソースコードの印刷"_s);
    ASSERT_EQ(record.pages.size(), 1u);
    // With a line height of 12 the header sits at 200, the file name two steps below at 224, and
    // the source two steps further at 248, then one step a line.
    const std::vector<PrintedLine> expected = {
        {500, 200, QString(40, u' ') + u"<now>印刷  fontsize=10"_s},
        {500, 224, u"ファイル名：SRC/a.txt"_s},
        {500, 248, u"MAIN   START"_s},
        {500, 260, u"       LAD GR1,0"_s},
        // A line of blanks prints empty and still takes its place.
        {500, 272, QString()},
        {500, 284, u"; note"_s},
    };
    EXPECT_EQ(record.pages[0], expected);
    EXPECT_TRUE(record.ended);
}

TEST_F(SourcePrintTest, EmptyEditorPrintsHeaderAndFileLinesOnly)
{
    // With no relative name the file line shows fileOnly, and the next line, one step of 10 below,
    // gives the full path from fileCopy.
    source.fileRelative.clear();
    RecordingPrintTarget target(record, 10);
    PrintSrcCode(target, source);
    ASSERT_EQ(record.pages.size(), 1u);
    ASSERT_EQ(record.pages[0].size(), 3u);
    EXPECT_EQ(record.pages[0][1], (PrintedLine{500, 220, u"ファイル名：a.txt"_s}));
    EXPECT_EQ(record.pages[0][2], (PrintedLine{500, 230, u"/work/SRC/a.txt"_s}));
}

TEST_F(SourcePrintTest, LongSourceBreaksPagesAndEveryLaterPageStartsWithALine)
{
    for (int i = 0; i < 100; ++i)
        source.lines.append(u"L"_s + QString::number(i));
    // Each page here runs from y 200 to 600 in steps of 10; L36 is the 37th source line, at 240 +
    // 36 × 10 = 600.
    RecordingPrintTarget target(record, 10, 1000);
    PrintSrcCode(target, source);
    // Lines 4 to 40 fit the first page: L0 to L36; then 41 lines a page.
    ASSERT_EQ(record.pages.size(), 3u);
    EXPECT_EQ(record.pages[0].back(), (PrintedLine{500, 600, u"L36"_s}));
    EXPECT_EQ(record.pages[1].front(), (PrintedLine{500, 200, u"L37"_s}));
    EXPECT_EQ(record.pages[1].back(), (PrintedLine{500, 600, u"L77"_s}));
    EXPECT_EQ(record.pages[2].front(), (PrintedLine{500, 200, u"L78"_s}));
    EXPECT_EQ(record.pages[2].back().text, u"L99"_s);
}

TEST_F(SourcePrintTest, EscStopsThePrintBetweenLines)
{
    for (int i = 0; i < 30; ++i)
        source.lines.append(u"L"_s + QString::number(i));
    QLineEdit window;
    // The callback gets the count of lines printed so far; Esc comes after the fifth, and a count
    // of 5 shows the print looks for it before it prints the next line.
    record.afterLine = [&window](int lines) {
        if (lines == 5)
            QTest::keyClick(&window, Qt::Key_Escape);
    };
    RecordingPrintTarget target(record, 10);
    EXPECT_EQ(PrintSrcCode(target, source), PrintOutcome::Cancelled);
    EXPECT_EQ(record.lineCount(), 5);
    // The stop is told in one box, saying the print is being stopped safely.
    EXPECT_EQ(boxes.texts, QStringList{u"安全に印刷を中止します｡"_s});
}

} // namespace
