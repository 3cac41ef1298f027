// Tests of LAD operands that name labels and programs, and the memory words they write.
#include "assembler/operands/address_fixture.h"

#include "foundation/limits.h"
#include "machine/comet2.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// MAIN at 0 (lines 0-6, nine words) with DATA in its DC area on line 5; SUB
// at 9 (lines 7-11) with INNER on line 8 and a LAD on line 9.
class LadProgramNamesTest : public AddressTest {
protected:
    // The view holds the machine the checks write to.
    LadProgramNamesTest()
    {
        view.RenewMachine();
        machine = view.CurrentMachine();
    }

    void setUpFile(const QString& mainLad, const QString& subLad)
    {
        resetTables();
        layOut({{{{u"MAIN START"_s, 1},
                  {u" LAD GR1,DATA"_s, 2},
                  {mainLad, 2},
                  {u" LAD GR3,#0005"_s, 2},
                  {u" RET"_s, 1},
                  {u"DATA DC 3"_s, 1},
                  {u" END"_s, 0}},
                 0},
                {{{u"SUB START"_s, 1},
                  {u"INNER NOP"_s, 1},
                  {subLad, 2},
                  {u" RET"_s, 1},
                  {u" END"_s, 0}},
                 9}});
        examine(1);
        for (const int l : {1, 2, 3, 9})
            cs().BinCode2[l] = -7;
    }

    comet2* machine = nullptr;
};

TEST_F(LadProgramNamesTest, OwnLabelsAndProgramNamesAreSettled)
{
    setUpFile(u" LAD GR2,SUB"_s, u" LAD GR1,MAIN"_s);
    EXPECT_EQ(cs().CkUndefAdrConstOfLAD(QString()), 0);
    // DATA: 0 + START, three LADs and RET.
    EXPECT_EQ(cs().BinCode2[1], 8);
    EXPECT_EQ(cs().RefKazu[5], 1);
    // SUB named from MAIN: its load address, in the word and in memory after the LAD.
    EXPECT_EQ(cs().BinCode2[2], 9);
    EXPECT_EQ(machine->GetMryVal(4), 9);
    EXPECT_EQ(cs().RefKazu[7], 1);
    EXPECT_EQ(pt().Record(1).InUse, 1);
    EXPECT_EQ(bd().GetPrgRefKazu(1), 1);
    // MAIN named from SUB.
    EXPECT_EQ(cs().BinCode2[9], 0);
    EXPECT_EQ(machine->GetMryVal(12), 0);
    EXPECT_EQ(cs().RefKazu[0], 1);
    EXPECT_EQ(bd().GetPrgRefKazu(0), 1);
    // Numbers are left as they were.
    EXPECT_EQ(cs().BinCode2[3], -7);
    EXPECT_EQ(counters(), Counters{});
    EXPECT_TRUE(cs().mslMsg.isEmpty());
}

TEST_F(LadProgramNamesTest, OwnProgramNameIsItsStartLabel)
{
    setUpFile(u" LAD GR2,INNER"_s, u" LAD GR1,SUB"_s);
    cs().Oprnd[2][2] = u"MAIN"_s;
    EXPECT_EQ(cs().CkUndefAdrConstOfLAD(QString()), 0);
    EXPECT_EQ(cs().BinCode2[2], 0);
    EXPECT_EQ(cs().BinCode2[9], 9);
    EXPECT_EQ(cs().RefKazu[0], 1);
    EXPECT_EQ(cs().RefKazu[7], 1);
    // Found as an own label, so no program reference is counted.
    EXPECT_EQ(bd().GetPrgRefKazu(1), 0);
}

TEST_F(LadProgramNamesTest, LabelOfAnotherProgramIsReportedAndStopsTheCheck)
{
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Japanese");
        setEnglish(english);
        // MAIN's own LAD on line 1 is settled; line 2 fails; SUB's LAD is not looked at.
        setUpFile(u" LAD GR2,INNER"_s, u" LAD GR1,MAIN"_s);
        EXPECT_EQ(cs().CkUndefAdrConstOfLAD(QString()), -1);
        const QStringList expected =
            english ? QStringList{u"Error: line=3: INNER    Undefined address constant:"_s,
                                  u"    The address constant INNER does not match any label "
                                  u"inside the program Nr. 1."_s,
                                  u"    The address constant INNER does not match any program "
                                  u"name in the file."_s}
                    : QStringList{u"エラー： 3 行目： INNER    アドレス定数 INNER と一致する"
                                  u"ラベルが存在しない。"_s,
                                  u"外部のプログラムの名前とも一致しない。"_s};
        EXPECT_EQ(takeMessages(), expected);
        EXPECT_EQ(counters(), (Counters{1, 0, 0, 0}));
        EXPECT_EQ(cs().BinCode2[1], 8);
        EXPECT_EQ(cs().BinCode2[2], -7);
        EXPECT_EQ(cs().BinCode2[9], -7);
    }
}

TEST_F(LadProgramNamesTest, ReportNamesTheProgramThatHoldsTheLine)
{
    setUpFile(u" LAD GR2,SUB"_s, u" LAD GR1,DATA"_s);
    EXPECT_EQ(cs().CkUndefAdrConstOfLAD(QString()), -1);
    ASSERT_GE(cs().mslMsg.size(), 2);
    EXPECT_EQ(
        cs().mslMsg[1],
        u"    The address constant DATA does not match any label inside the program Nr. 2."_s);
}

TEST_F(LadProgramNamesTest, NonLabelConstantsAndOtherLinesAreLeftAlone)
{
    for (const QString& op : {u"#0010"_s, u"12"_s, u"=5"_s, u"-3"_s}) {
        SCOPED_TRACE(op.toStdString());
        setUpFile(u" LAD GR2,"_s + op, u" LAD GR1,"_s + op);
        cs().Oprnd[1][2] = op;
        EXPECT_EQ(cs().CkUndefAdrConstOfLAD(QString()), 0);
        for (const int l : {1, 2, 9})
            EXPECT_EQ(cs().BinCode2[l], -7) << l;
        EXPECT_TRUE(cs().mslMsg.isEmpty());
    }
    // A file without LAD lines, and a one-word LAD, are not looked at.
    setUpFile(u" LD GR2,INNER"_s, u" JUMP NOWHERE"_s);
    cs().Oprnd[1][2] = u"NOWHERE"_s;
    cs().word_kazu[1] = 1;
    EXPECT_EQ(cs().CkUndefAdrConstOfLAD(QString()), 0);
    EXPECT_TRUE(cs().mslMsg.isEmpty());
}

TEST_F(LadProgramNamesTest, MemoryIsWrittenOnlyForALoadedLineInsideTheMachine)
{
    setUpFile(u" LAD GR2,SUB"_s, u" LAD GR1,MAIN"_s);
    // No machine: the word alone.
    std::unique_ptr<comet2> held = std::move(view.machine);
    EXPECT_EQ(cs().CkUndefAdrConstOfLAD(QString()), 0);
    EXPECT_EQ(cs().BinCode2[2], 9);
    view.machine = std::move(held);

    // A line placed at the last word: its second word would lie past the memory.
    setUpFile(u" LAD GR2,SUB"_s, u" LAD GR1,MAIN"_s);
    pt().SetLineAbAdr(kMemoryWords - 1, 2);
    machine->SetMryVal(kMemoryWords, 55);
    cs().CkUndefAdrConstOfLAD(QString());
    EXPECT_EQ(cs().BinCode2[2], 9);
    EXPECT_EQ(machine->GetMryVal(kMemoryWords), 55);

    // SUB left out by compact assembly: its LAD gets the word, memory stays.
    setUpFile(u" LAD GR2,#0001"_s, u" LAD GR1,MAIN"_s);
    pAsmSetting->SetCompactAssembleFlag(1);
    machine->SetMryVal(12, 77);
    cs().CkUndefAdrConstOfLAD(QString());
    EXPECT_EQ(cs().BinCode2[9], 0);
    EXPECT_EQ(machine->GetMryVal(12), 77);
}

} // namespace
