// Tests of the basic assembly data: programs in use, placement, name checks and copied records.
#include "asm_tables_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// Adds two helpers to the shared tables fixture: one sets the memory size of each program by its
// index, and one gives the error text the table writes when it is asked for the program count
// while that count is below 1.
class BasicDataTest : public AsmTablesTest {
protected:
    void setSizes(const std::vector<int>& sizes)
    {
        for (int p = 0; p < static_cast<int>(sizes.size()); ++p)
            bd().SetPrgMrySize(sizes[p], p);
    }
    static QString prgKazuError()
    {
        return u"Prg Error:  (PrgKazuInFile < 1) TBasicData::GetPrgKazuInFile()."_s;
    }
};

// One case of the in-use check: the compact option, the references added to program n, and whether
// program n is expected to be placed.
struct InUseCase {
    const char* name;
    int compact;
    int refKazu;
    int n;
    bool inUse;
};

TEST_F(BasicDataTest, IsPrgInUseFollowsTheCompactOptionAndTheReferences)
{
    // Program 0 counts as in use even with the option on and no reference. A number past the three
    // programs laid out, such as 40, is never placed, even when it is referenced.
    const InUseCase cases[] = {
        {"without the option every program", 0, 0, 2, true},
        {"program 0 even unreferenced", 1, 0, 0, true},
        {"an unreferenced program is left out", 1, 0, 2, false},
        {"a referenced program is placed", 1, 1, 2, true},
        {"a number outside the table is not placed", 1, 1, 40, false},
    };
    setPrograms({{0, 2}, {3, 5}, {6, 8}});
    for (const InUseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from cleared tables and lays out the same three programs again, so a
        // reference added by one case does not carry into the next.
        resetTables();
        setPrograms({{0, 2}, {3, 5}, {6, 8}});
        pAsmSetting->SetCompactAssembleFlag(c.compact);
        bd().AddPrgRefKazu(c.n, c.refKazu);
        EXPECT_EQ(pBasicData->IsPrgInUse(c.n), c.inUse);
    }
}

TEST_F(BasicDataTest, GetPrgNrAtLineLeavesEndLinesAndGapsToNoProgram)
{
    setPrograms({{0, 5}, {6, 9}, {12, 20}});
    const std::pair<int, int> cases[] = {{0, 0},   {4, 0},  {5, -1},  {6, 1},
                                         {10, -1}, {19, 2}, {20, -1}, {-1, -1}};
    for (const auto& [line, prg] : cases)
        EXPECT_EQ(pBasicData->GetPrgNrAtLine(line), prg) << line;
}

TEST_F(BasicDataTest, SetAbAdrAtStartPlacesProgramsOneAfterAnother)
{
    // The load offset from the view is where program 0 begins.
    view.binCodeOffset = 10;
    setPrograms({{0, 5}, {6, 9}, {10, 14}});
    // Each program starts where the one before it ends, and ends its size later. With sizes 100,
    // 20 and 30 from offset 10, the starts are 10, 110 and 130 and the ends are 110, 130 and 160.
    // The program table's AbAdr takes the same start.
    setSizes({100, 20, 30});
    EXPECT_EQ(bd().SetAbAdrAtStart(), 0);
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(bd().GetAbAdrAtStart(p), (std::array{10, 110, 130})[p]);
        EXPECT_EQ(bd().GetAbAdrAtEnd(p), (std::array{110, 130, 160})[p]);
        EXPECT_EQ(pt().Record(p).AbAdr, (std::array{10, 110, 130})[p]);
    }
}

TEST_F(BasicDataTest, SetAbAdrAtStartSkipsAnUnreferencedProgramWithTheCompactOption)
{
    // Program 1 has no reference, so it is given 0 for both its start and end. Program 2 then
    // follows program 0 directly: it starts at 100, where program 0's 100 words end, and ends at
    // 130.
    pAsmSetting->SetCompactAssembleFlag(1);
    setPrograms({{0, 5}, {6, 9}, {10, 14}});
    bd().AddPrgRefKazu(2, 1);
    setSizes({100, 20, 30});
    EXPECT_EQ(bd().SetAbAdrAtStart(), 0);
    EXPECT_EQ(bd().GetAbAdrAtStart(1), 0);
    EXPECT_EQ(bd().GetAbAdrAtEnd(1), 0);
    EXPECT_EQ(bd().GetAbAdrAtStart(2), 100);
    EXPECT_EQ(bd().GetAbAdrAtEnd(2), 130);
}

struct OverflowCase {
    const char* name;
    bool english;
    QStringList lines;
};

TEST_F(BasicDataTest, SetAbAdrAtStartAcceptsExactly6800WordsAndReportsMore)
{
    // 6000 + 800 words is exactly 6800. This is accepted with no message; one word more, 6000 +
    // 801 = 6801, returns 1, writes the report and counts one error.
    setPrograms({{0, 5}, {6, 9}});
    setSizes({6000, 800});
    EXPECT_EQ(bd().SetAbAdrAtStart(), 0);
    EXPECT_TRUE(bd().mslMsg.isEmpty());

    const OverflowCase cases[] = {
        {"English",
         true,
         {u"Error: Your reserved memories by your programme are 6801 words in size."_s,
          u"    This simulator provides you with only 6800 words for the sake of simplicity."_s,
          u"    Decrease your reserved memories in your programme."_s,
          u"    Example:   DATA DS 3900 --> DATA DS 500"_s,
          u"               LIM  DC 3900 --> LIME DC 500"_s, u"AbAdrAtStart23N  0A6D4A2C"_s}},
        {"Japanese",
         false,
         {u"エラー： 必要な全メモリ数は 6801 個です。 "_s,
          u"しかし、このシミレータで用意されている全メモリ数は 6800 個（パソコンのメモリの節約のため ）なので制限をこえています。"_s,
          u"プログラムで確保するメモリの数を削減してください。"_s,
          u"たとえば、 DATA DS 3900 を DATA DS 500 に、"_s,
          u"LIM DC 3900 を LIM DC 500 に書き直すなどです。"_s, u"AbAdrAtStart23N  0A6D4A2C"_s}},
    };
    for (const OverflowCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetTables();
        setEnglish(c.english);
        setPrograms({{0, 5}, {6, 9}});
        setSizes({6000, 801});
        EXPECT_EQ(bd().SetAbAdrAtStart(), 1);
        EXPECT_EQ(bd().mslMsg, c.lines);
        EXPECT_EQ(bd().ErrorKazu, 1);
    }
}

TEST_F(BasicDataTest, SetAbAdrAtStartWithoutProgramsReportsTheCountTwice)
{
    // With no program laid out, the placement still returns 0. It writes the program-count error
    // twice but counts no error.
    EXPECT_EQ(bd().SetAbAdrAtStart(), 0);
    EXPECT_EQ(bd().mslMsg, QStringList({prgKazuError(), prgKazuError()}));
    EXPECT_EQ(bd().ErrorKazu, 0);
}

struct DoubleNameCase {
    const char* name;
    bool english;
    QStringList lines;
};

TEST_F(BasicDataTest, CkPrgNameDoubleReportsTheFirstPairOnce)
{
    const DoubleNameCase cases[] = {
        {"English",
         true,
         {u"Error: line=1: Program Nr.1: MAIN"_s, u"Error: line=11: Program Nr.3: MAIN"_s,
          u"    Dupulication of program name! "_s,
          u"    Each of them must be unique in a file."_s}},
        {"Japanese",
         false,
         {u"エラー： 1 行目： 1 番目のプログラム名： MAIN"_s,
          u"エラー： 11 行目： 3 番目のプログラム名： MAIN"_s, u"    プログラム名の重複  "_s}},
    };
    for (const DoubleNameCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetTables();
        setEnglish(c.english);
        setPrograms({{0, 5}, {6, 9}, {10, 14}, {15, 18}});
        bd().PrgName = {u"MAIN"_s, u"SUB"_s, u"MAIN"_s, u"SUB"_s};
        EXPECT_EQ(bd().CkPrgNameDouble_newBD(), 1);
        EXPECT_EQ(bd().mslMsg, c.lines);
        EXPECT_EQ(bd().ErrorKazu, 1);
    }
}

TEST_F(BasicDataTest, CkPrgNameDoubleNeverReportsEmptyNames)
{
    // The two empty names are not taken as a duplicate pair.
    setPrograms({{0, 5}, {6, 9}, {10, 14}});
    bd().PrgName = {QString(), u"SUB"_s, QString()};
    EXPECT_EQ(bd().CkPrgNameDouble_newBD(), 0);
    EXPECT_EQ(bd().ErrorKazu, 0);
}

TEST_F(BasicDataTest, SetBinCodeOffsetPointStoresEvenAfterTheBox)
{
    // 6800 is accepted silently. 6801 raises a box, yet the getter still returns 6801 afterwards.
    bd().SetBinCodeOffsetPoint(6800);
    EXPECT_TRUE(boxes.texts.isEmpty());
    bd().SetBinCodeOffsetPoint(6801);
    EXPECT_EQ(boxes.texts,
              QStringList{u"Serious Error!\n\niMaxMemory < BinCodeOffsetPoint\n\n"
                          u"BinCodeOffsetPoint=6801\n\nSetBinCodeOffsetPoint(); GetSetBD!"_s});
    EXPECT_EQ(bd().GetBinCodeOffsetPoint(), 6801);
}

TEST_F(BasicDataTest, GetPSc4YieldsRowsUpTo350AndNullOutside)
{
    // Rows 0 to 350 give a pointer into SrcRow. Any index outside that range, above or below,
    // gives null and raises one box each.
    EXPECT_EQ(bd().GetPSc4(350), &bd().SrcRow[350]);
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_EQ(bd().GetPSc4(351), nullptr);
    EXPECT_EQ(bd().GetPSc4(-1), nullptr);
    EXPECT_EQ(boxes.texts, (QStringList{u"Prg Error: GetPSc4(351)\nMaxLine < k\nGetSetBD"_s,
                                        u"Prg Error: GetPSc4(-1)\nMaxLine < k\nGetSetBD"_s}));
}

TEST_F(BasicDataTest, MoreStartLinesThanTheTableHoldsAreDropped)
{
    // The start and end tables hold 11 programs, indices 0 to 10. Program 10's start of 20 is
    // kept, but the writes for 11 to 14 are dropped, so their reads give 0. A negative index in
    // the reference count also reads 0.
    for (int p = 0; p < 15; ++p) {
        bd().SetStartLine(p, 2 * p);
        bd().SetEndLine(p, 2 * p + 1);
    }
    EXPECT_EQ(bd().GetStartLine(10), 20);
    EXPECT_EQ(bd().GetStartLine(11), 0);
    EXPECT_EQ(bd().GetEndLine(14), 0);
    EXPECT_EQ(bd().GetPrgRefKazu(-1), 0);
}

TEST_F(BasicDataTest, CopySrcRowsOfPrgCopiesOnlyWithTheSemicolonOption)
{
    setPrograms({{1, 3}});
    for (int l = 0; l < 4; ++l)
        bd().SrcRow[l] = u"row"_s + QString::number(l);
    // Without the semicolon option the copy leaves SrcRowCopy empty.
    bd().CopySrcRowsOfPrg(0);
    EXPECT_TRUE(bd().SrcRowCopy[1].isEmpty());
    pAsmSetting->SetRetSemiColonErrorFlag(1);
    bd().CopySrcRowsOfPrg(0);
    EXPECT_TRUE(bd().SrcRowCopy[0].isEmpty());
    EXPECT_EQ(bd().SrcRowCopy[2], u"row2"_s);
    EXPECT_TRUE(bd().SrcRowCopy[3].isEmpty());
}

TEST_F(BasicDataTest, CopyLabelsToBDCopiesTheLabelsOfPlacedProgramsOnly)
{
    pAsmSetting->SetCompactAssembleFlag(1);
    setPrograms({{0, 4}, {5, 9}});
    setLabel(0, u"MAIN"_s);
    setLabel(2, u"LOOP"_s);
    setLabel(3, u"1BAD"_s);
    setLabel(5, u"SUB"_s);
    cs().LabelAbAdr[2] = 14;
    bd().LabelName[6] = u"KEPT"_s;
    cs().CopyLabelsToBD(&bd());
    EXPECT_EQ(bd().GetLabelName(2), u"LOOP"_s);
    EXPECT_EQ(bd().GetLabelAbAdr(2), 14);
    EXPECT_TRUE(bd().GetLabelName(3).isEmpty());
    EXPECT_TRUE(bd().GetLabelName(5).isEmpty());
    EXPECT_EQ(bd().GetLabelName(6), u"KEPT"_s);
    EXPECT_EQ(bd().GetZenLabelKazu(), 2);
    EXPECT_EQ(cs().GetLabelKazu(), 2);
}

TEST_F(BasicDataTest, CopyPrgNamesFillsTheProgramRecords)
{
    setPrograms({{0, 4}, {5, 9}});
    setLabel(0, u"MAIN"_s);
    setLabel(5, u"SUB"_s);
    EXPECT_EQ(bd().CopyLabels(), 2);
    cs().Label[5].clear();
    EXPECT_EQ(bd().CopyPrgNames(), 2);
    EXPECT_EQ(cs().GetLabelAtLine(5), u"SUB"_s);
    EXPECT_EQ(pt().Record(1).PrgNameH, u"SUB"_s);
    EXPECT_EQ(pt().Record(1).PrgNameW, u"SUB"_s);
    EXPECT_EQ(pt().Record(1).Line, 5);
    EXPECT_EQ(pt().Record(1).tPrgNr, 1);
}

TEST_F(BasicDataTest, AProgramNameLongerThanTwentyCharactersIsKeptWhole)
{
    // Reported later by the name check, it must not spill into other names.
    const QString longName = u"MAINPROGRAMWITHALONGNAME"_s;
    setPrograms({{0, 4}, {5, 9}});
    setLabel(0, longName);
    setLabel(5, u"SUB"_s);
    bd().CopyLabels();
    bd().SetAllPrgNames();
    // The 24-character name is stored whole, and it does not spill into program 1's record.
    EXPECT_EQ(bd().PrgName[0], longName);
    EXPECT_EQ(pt().Record(0).PrgNameH, longName);
    EXPECT_EQ(pt().Record(1).PrgNameH, u"SUB"_s);
}

} // namespace
