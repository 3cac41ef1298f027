// Tests of the memory grid's contents: word cells, display styles, layout, labels and limits.
#include "machine/assembly_listing.h"
#include "machine/word_text.h"
#include "platform/app_paths.h"
#include "support/window_machine_fixture.h"

#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// The display style is written to the settings file, so the test has one of its own.
class MemoryGridTest : public WindowMachineFixture {
protected:
    MemoryGridTest() { setProgramIniPath(dir.filePath(u"vorkenta.ini"_s)); }
    ~MemoryGridTest() override { setProgramIniPath(QString()); }

    // Fills the grid from a machine whose programs end at maxMemory.
    void fill(int maxMemory, std::vector<MemoryGridLabel> labels = {})
    {
        machine->set_max_memory(maxMemory, QString());
        controller->memoryGridLabels = labels;
        machine->DspMryStrGrid();
    }

    QTemporaryDir dir;
};

TEST_F(MemoryGridTest, WordCellsOfOneValue)
{
    DspWordInGrid(nullptr, 0x41, 3, *mry());
    EXPECT_EQ(mry()->cell(4, 3), u" 'A': #0041:    65:    +65: "_s);
    EXPECT_EQ(mry()->cell(5, 3), u" 0000 0000 0100 0001: "_s);
    // The stored forms of one word give the same texts.
    DspWordInGrid(nullptr, -1, 4, *mry());
    DspWordInGrid(nullptr, 65535, 5, *mry());
    EXPECT_EQ(mry()->cell(4, 4), u"    : #FFFF: 65535:     -1: "_s);
    EXPECT_EQ(mry()->cell(4, 5), mry()->cell(4, 4));
    EXPECT_EQ(mry()->cell(5, 5), mry()->cell(5, 4));
}

TEST_F(MemoryGridTest, BinaryTextByDisplayStyle)
{
    EXPECT_EQ(wordToBinText(0xA005, 0), u" 1010 0000 0000 0101"_s);
    EXPECT_EQ(wordToBinText(0xA005, 1), u" ●○●○ ○○○○ ○○○○ ○●○●"_s);
    EXPECT_EQ(wordToBinText(0xA005, 2), u" ■□■□ □□□□ □□□□ □■□■"_s);
    EXPECT_EQ(wordToBinText(0xA005, 9), ToBinaryGroups(0xA005));
    EXPECT_EQ(ToBinaryGroups(-1), u" 1111 1111 1111 1111"_s);
}

TEST_F(MemoryGridTest, CirclesWidenTheBitColumnOfAllThreeGrids)
{
    controller->MryDspStyle = 1;
    DspWordInGrid(nullptr, 3, 0, *mry());
    EXPECT_EQ(mry()->cell(5, 0), u" ○○○○ ○○○○ ○○○○ ○○●●: "_s);
    for (StringGridView* view : {mryView, regView, stackView})
        EXPECT_EQ(view->colWidth(5), 275);
    controller->SetMryDspStyle(0);
    for (StringGridView* view : {mryView, regView, stackView})
        EXPECT_EQ(view->colWidth(5), 155);
}

TEST_F(MemoryGridTest, LayoutWritesAddressesAndWidths)
{
    EXPECT_EQ(mry()->cell(1, 0), u"#0000"_s);
    EXPECT_EQ(mry()->cell(2, 0), u"0: "_s);
    EXPECT_EQ(mry()->cell(1, 6999), u"#1B57"_s);
    EXPECT_EQ(mry()->cell(2, 6999), u"6999: "_s);
    EXPECT_EQ(stack()->cell(1, 0), u"#FE0C"_s);
    EXPECT_EQ(stack()->cell(2, 0), u"65036: "_s);
    EXPECT_EQ(stack()->cell(1, 499), u"#FFFF"_s);
    EXPECT_EQ(stack()->cell(2, 499), u"65535: "_s);
    const int widths[] = {25, 50, 100, 1, 200, 155, 1, 200, 75, 30};
    for (int col = 0; col < 10; ++col) {
        EXPECT_EQ(mryView->colWidth(col), widths[col]);
        EXPECT_EQ(stackView->colWidth(col), widths[col]);
    }
    EXPECT_EQ(mryView->colWidth(20), 20);
    EXPECT_EQ(stackView->colWidth(15), 3);
    EXPECT_EQ(mry()->fixedRows(), 0);
    EXPECT_EQ(mry()->fixedCols(), 0);
}

TEST_F(MemoryGridTest, UnknownLayoutTypeIsToldAndLaidOutAsZero)
{
    mry()->setFixedRows(1);
    mry()->setCell(1, 5, QString());
    SetLayoutOfMryStrGridAllType(-1, mry(), mryView, stack(), stackView);
    EXPECT_EQ(mry()->cell(1, 5), QString());
    SetLayoutOfMryStrGridAllType(10, mry(), mryView, stack(), stackView);
    EXPECT_EQ(mry()->fixedRows(), 0);
    EXPECT_EQ(mry()->cell(1, 5), QString());
    SetLayoutOfMryStrGridAllType(7, mry(), mryView, stack(), stackView);
    EXPECT_EQ(mry()->cell(1, 5), u"#0005"_s);
    EXPECT_EQ(boxes.texts,
              QStringList{u"Prg Error of else: \n7==iType\nIt is corrected to be zero.\n"
                          u"SetLayoutOfMryStrGridAllType(int)\n"_s});
}

TEST_F(MemoryGridTest, FillShowsLabelsWordsSourceAndCounts)
{
    comet2& m = newMachine();
    load(0, {0x1010, 5, 0x8100, 0, 0, 0x41});
    writableAssemblyListing().SetSourceViews(
        QStringList{u"PRG START"_s, u" LD GR1,A"_s, u" RET"_s, u""_s, u"A DC 'A'"_s}, {});
    writableAssemblyListing().SetLineOfAdr(0, 1);
    writableAssemblyListing().SetLineOfAdr(1, 1);
    writableAssemblyListing().SetLineOfAdr(2, 2);
    writableAssemblyListing().SetLineOfAdr(3, 3);
    writableAssemblyListing().SetLineOfAdr(5, 4);
    m.IncExecCount(2);
    fill(6, {{u"PRG"_s, 0}, {u"B"_s, 0}, {u"A"_s, 5}});
    EXPECT_EQ(mry()->cell(2, 0), u"       PRG B:"_s);
    EXPECT_EQ(mry()->cell(2, 1), u"    1:       "_s);
    EXPECT_EQ(mry()->cell(2, 5), u"           A:"_s);
    EXPECT_EQ(mry()->cell(4, 5), wordtext::wordColumnText(0x41));
    // A line of two words shows its text in its first row only.
    EXPECT_EQ(mry()->cell(7, 0), u"  LD GR1,A"_s);
    EXPECT_EQ(mry()->cell(7, 1), QString());
    EXPECT_EQ(mry()->cell(7, 2), u"  RET"_s);
    EXPECT_EQ(mry()->cell(7, 3), QString());
    EXPECT_EQ(mry()->cell(7, 5), u"A DC 'A'"_s);
    EXPECT_EQ(mry()->cell(8, 2), u"        1"_s);
    EXPECT_EQ(mry()->cell(8, 0), u"        0"_s);
    // Above the programs: address and word only.
    EXPECT_EQ(mry()->cell(2, 6), u"    6:       "_s);
    EXPECT_EQ(mry()->cell(2, 6799), u" 6799:       "_s);
    EXPECT_EQ(mry()->cell(7, 6), QString());
    EXPECT_EQ(mry()->cell(8, 6), QString());
    EXPECT_EQ(mry()->cell(4, 6799), wordtext::wordColumnText(0));
    // Rows beyond memory keep what the layout wrote.
    EXPECT_EQ(mry()->cell(2, 6800), u"6800: "_s);
    EXPECT_TRUE(boxes.texts.isEmpty());
}

// A refill leaves rows past the programs alone only while nothing else changed the
// grid: whatever was written since, the refill shows the machine's words again.
TEST_F(MemoryGridTest, RefillsShowTheWordsWhateverChangedTheGridBetween)
{
    comet2& m = newMachine();
    auto expectRow = [this](int row, int word) {
        EXPECT_EQ(mry()->cell(2, row), wordtext::unsignedText(row, 5) + u":       "_s) << row;
        EXPECT_EQ(mry()->cell(4, row), wordtext::wordColumnText(word)) << row;
        EXPECT_EQ(mry()->cell(5, row), wordToBinText(word, controller->GetMryDspStyle()) + u": "_s)
            << row;
        EXPECT_EQ(mry()->cell(7, row), QString()) << row;
        EXPECT_EQ(mry()->cell(8, row), QString()) << row;
    };
    fill(2);
    expectRow(100, 0);
    // Cells written by hand: the next fill writes the rows again.
    mry()->setCell(4, 100, u"stale"_s);
    mry()->setCell(8, 101, u"7"_s);
    fill(2);
    expectRow(100, 0);
    expectRow(101, 0);
    // A word changed behind the grid's back.
    m.SetMryVal(200, 0x1234);
    mry()->setCell(4, 200, wordtext::wordColumnText(0));
    fill(2);
    expectRow(200, 0x1234);
    // Another display style writes every bit text again.
    controller->SetMryDspStyle(2);
    fill(2);
    expectRow(200, 0x1234);
    expectRow(300, 0);
    controller->SetMryDspStyle(0);
    // Rows that held a program hold address and word once the programs end lower.
    load(0, {0x1010, 5, 0x8100});
    writableAssemblyListing().SetSourceViews(QStringList{u" LD GR1,A"_s}, {});
    writableAssemblyListing().SetLineOfAdr(0, 0);
    fill(3);
    EXPECT_EQ(mry()->cell(7, 0), u"  LD GR1,A"_s);
    fill(1);
    expectRow(1, 5);
    expectRow(2, 0x8100);
    // The same machine shown in a grid that was emptied.
    mry()->clearCells();
    fill(1);
    expectRow(6000, 0);
}

TEST_F(MemoryGridTest, LabelTextsAreCutOrPassedOver)
{
    newMachine();
    fill(10, {{u"LONGNAME1"_s, 1},
              {u"LONGNAME2"_s, 1},
              {u"EARLY"_s, 0}, // below the entry before it: passed over
              {u""_s, 3},      // an empty name shows nothing
              {u"C"_s, 4}});
    EXPECT_EQ(mry()->cell(2, 0), u"    0:       "_s);
    EXPECT_EQ(mry()->cell(2, 1), u" LONGNAME1 LO"_s);
    EXPECT_EQ(mry()->cell(2, 3), u"    3:       "_s);
    EXPECT_EQ(mry()->cell(2, 4), u"    4:       "_s);
    EXPECT_EQ(mry()->cell(2, 5), u"    5:       "_s);
}

TEST_F(MemoryGridTest, FillWarnsNearTheMemoryLimitAndGoesOn)
{
    comet2& m = newMachine();
    m.SetMryVal(6799, 7);
    fill(6801);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].caption, u"警告"_s);
    EXPECT_EQ(boxes.texts[0], u"MaxMemory < (max_memory_inFile + iYoYu)\n\n=(6800 < (6801 + 5)\n\n"
                              u"CASL2 Vorkenta の用意したメモリの限界に接近しています。\n\n"
                              u"プログラムを修正してメモリ使用数を減らす必要があります！\n\n"
                              u"DspMryStrGridMF530"_s);
    EXPECT_EQ(mry()->cell(4, 6799), wordtext::wordColumnText(7));
    EXPECT_EQ(mry()->cell(8, 6799), u"        0"_s);
}

TEST_F(MemoryGridTest, MoreLabelsThanTheCapacityAreToldOnce)
{
    newMachine();
    std::vector<MemoryGridLabel> labels;
    for (int i = 0; i < 360; ++i)
        labels.push_back({u"L"_s + QString::number(i), i});
    fill(400, labels);
    EXPECT_EQ(boxes.texts,
              QStringList{u"Warning!\niMaxLabelKazu < iLabelKazuTemp\nDspMryStrGrid530"_s});
    EXPECT_EQ(mry()->cell(2, 349), u"        L349:"_s);
    EXPECT_EQ(mry()->cell(2, 350), u"  350:       "_s);
}

} // namespace
