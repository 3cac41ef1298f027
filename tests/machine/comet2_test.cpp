// Tests of the machine's basics: memory, flags, registers, decoding, effective addresses, labels.
#include "machine/assembly_listing.h"
#include "machine/machine_fixture.h"
#include "machine/rb_recording.h"
#include "machine/word_text.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Comet2Test = MachineFixture;

// Any address past 6800, including unsigned -1, reads slot 6800. SetMry takes the value first: for
// 7000 it returns -1 yet still stores into slot 6800, while 6800 and 6799 return 0.
TEST_F(Comet2Test, MemoryAccessorsClampToTheSpareSlot)
{
    comet2& m = newMachine();
    m.SetMryVal(6800, 77);
    EXPECT_EQ(m.GetMry(7000), 77);
    EXPECT_EQ(m.GetMry(static_cast<unsigned>(-1)), 77);
    EXPECT_EQ(m.SetMry(5, 7000), -1);
    EXPECT_EQ(m.GetMryVal(6800), 5);
    EXPECT_EQ(m.SetMry(6, 6800), 0);
    EXPECT_EQ(m.SetMry(9, 6799), 0);
    EXPECT_EQ(m.GetMry(6799), 9);
    // The loader's unchecked accessors stay inside the slots too.
    m.SetMryVal(100000, 3);
    EXPECT_EQ(m.GetMryVal(6800), 3);
    EXPECT_EQ(m.GetMryVal(-4), 3);
}

// The low three bits split as OF=4, SF=2, ZF=1: for example, 5 (101) sets OF and ZF. Codes outside
// 0..7 are masked and return false with one warning: 9 keeps 1, and -1 keeps 7.
TEST_F(Comet2Test, SetFlagsSplitsTheCodeAndWarnsOutsideSeven)
{
    struct Case {
        int code, fr, of, sf, zf;
        bool ok;
    };
    const Case cases[] = {
        {5, 5, 1, 0, 1, true},
        {2, 2, 0, 1, 0, true},
        {9, 1, 0, 0, 1, false},
        {-1, 7, 1, 1, 1, false},
    };
    comet2& m = newMachine();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Cleared on each pass, so each case counts only its own warning.
        boxes.texts.clear();
        EXPECT_EQ(m.SetFlags(c.code), c.ok);
        EXPECT_EQ(m.GetFlags(), c.fr);
        EXPECT_EQ(m.GetOVFlag(), c.of);
        EXPECT_EQ(m.GetSFlag(), c.sf);
        EXPECT_EQ(m.GetZFlag(), c.zf);
        EXPECT_EQ(boxes.texts.size(), c.ok ? 0 : 1);
    }
    // value(0) is the warning from the last case, -1, because the list is cleared each pass.
    EXPECT_EQ(boxes.texts.value(0), u"Warning!\n(flags & ~0x7) should have been zero.\n"
                                    u"comet2::SetFlags(int);  mGetSetReg, 0239821"_s);
}

// The new machine starts with flag code 1. The single setters change what their getters read but
// leave GetFlags at 1. Values above 1 return false, warn once, and keep only their low bit: 2
// reads 0 and 3 reads 1.
TEST_F(Comet2Test, SingleFlagSettersLeaveTheFlagCode)
{
    comet2& m = newMachine();
    ASSERT_EQ(m.GetFlags(), 1);
    EXPECT_TRUE(m.SetSFlag(1));
    EXPECT_EQ(m.GetSFlag(), 1);
    EXPECT_EQ(m.GetFlags(), 1);
    EXPECT_FALSE(m.SetZFlag(2));
    EXPECT_EQ(m.GetZFlag(), 0);
    EXPECT_FALSE(m.SetOVFlag(3));
    EXPECT_EQ(m.GetOVFlag(), 1);
    EXPECT_EQ(m.GetFlags(), 1);
    EXPECT_EQ(boxes.texts, (QStringList{
                               u"Warning!\n(zflag & ~1) should have benn zero!\n"
                               u"SetZFlag(int);  mGetSetReg, 0573804"_s,
                               u"Warning!\n(ovflag & ~1) should have been zero.\n"
                               u"SetOVFlag(int); mGetSetReg, 299004"_s,
                           }));
}

// 70000 is cut to 65535 with a Japanese warning box, and the register grid shows the cut value.
// -40000 is raised to -32768. Register 8 returns -1 with an error box, and reading it gives 0.
// -32768 is taken as it is.
TEST_F(Comet2Test, SetRegValCorrectsValuesOutsideSixteenBits)
{
    comet2& m = newMachine();
    EXPECT_EQ(m.SetRegVal(3, 70000), 0);
    EXPECT_EQ(m.GetRegVal(3), 65535);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].caption, u"警告"_s);
    EXPECT_EQ(boxes.requests[0].icon, MsgIcon::Warning);
    EXPECT_EQ(boxes.requests[0].text, u"入力値が 65535 を超えているので 65535 に修正した。\n\n"
                                      u"注意： COMET2 は１６ビットのコンピュータなので\n"
                                      u"変更する値は -32768 から 65535 でなければならない。\n\n"
                                      u"comet2::SetRegVal(int, int);\nmGetSetReg, 020840"_s);
    EXPECT_EQ(reg()->cell(reggrid::kValueCol, reggrid::kGR0Row + 3),
              wordtext::wordColumnText(65535));

    EXPECT_EQ(m.SetRegVal(4, -40000), 0);
    EXPECT_EQ(m.GetRegVal(4), -32768);
    EXPECT_TRUE(
        boxes.texts.last().startsWith(u"入力値が -32768 より小さいので -32768 に修正した。"_s));

    EXPECT_EQ(m.SetRegVal(8, 1), -1);
    EXPECT_EQ(boxes.texts.last(), u"Error: regNr < 0 || 7 < regNr\n\nThe arg of regNr=8\n\n"
                                  u"comet2::SetRegVal(int, int);\nmGetSetReg, 043982"_s);
    EXPECT_EQ(m.GetRegVal(8), 0);
    EXPECT_EQ(m.SetRegVal(2, -32768), 0);
    EXPECT_EQ(m.GetRegVal(2), -32768);
}

// A negative value returns false and sets OS to 0; the tag passed in (T1) ends the error text.
TEST_F(Comet2Test, OSIsNeverSetNegative)
{
    comet2& m = newMachine();
    EXPECT_TRUE(m.SetOS(3, u"tag"_s));
    EXPECT_FALSE(m.SetOS(-2, u"T1"_s));
    EXPECT_EQ(m.GetOS(u"T2"_s), 0);
    EXPECT_EQ(
        boxes.texts,
        QStringList{u"Error: OS is negative.\nThe OS is corrected to be zero.\nT1 SetOS(int)"_s});
}

// Decoding 0x1234 from slot 6800 gives opcode 0x1200 (high byte), r1 3 and r2 4 (the low nibbles).
// Decode(6801) returns -1, keeps the last decode's fields and shows one box with PR and MaxMemory.
TEST_F(Comet2Test, DecodeTakesTheSpareSlotButNothingBeyond)
{
    comet2& m = newMachine();
    m.SetMryVal(6800, 0x1234);
    EXPECT_EQ(m.Decode(6800), 0x1200);
    EXPECT_EQ(m.GetR1(), 3);
    EXPECT_EQ(m.GetR2(), 4);
    EXPECT_EQ(m.Decode(6801), -1);
    EXPECT_EQ(m.GetOpcode(), 0x1200);
    EXPECT_EQ(m.GetR1(), 3);
    EXPECT_EQ(boxes.texts,
              QStringList{u"Error: MaxMemory < PrgReg\nPR=6801\nMaxMemory=6800\n"
                          u"It is out of range in memory[PrgReg].\nmDecorder  6E148341"_s});
    EXPECT_EQ(m.Decode(-1), -1);
}

// Each word is stored at 40 and its length read from there. -4096 is the 16-bit pattern 0xF000, so
// it gives the same length as 0xF000.
TEST_F(Comet2Test, InstructionLengthFollowsTheOperationCode)
{
    const std::pair<int, int> cases[] = {
        {0x6000, 2}, {0x8100, 1}, {0x1400, 1}, {0x1000, 2}, {0x1200, 2}, {0x2300, 2}, {0x2400, 1},
        {0x3200, 2}, {0x3400, 1}, {0x4100, 2}, {0x4400, 1}, {0x5300, 2}, {0x6600, 2}, {0x6700, 1},
        {0x7000, 2}, {0x7100, 1}, {0x8000, 2}, {0x8800, 1}, {0xF000, 2}, {0x0000, 1}, {-4096, 2},
    };
    comet2& m = newMachine();
    for (const auto& [word, length] : cases) {
        m.SetMryVal(40, word);
        EXPECT_EQ(m.GetInstructionLength(40), length) << std::hex << word;
    }
}

// GR1 holds 0xFFFF and the address word is 10. FetchAdrEf(1) adds GR1: 10+65535=65545 wraps to 9,
// and PR moves from 20 to 21. CalcAdrEf(0) gives 10 and leaves PR at 20.
TEST_F(Comet2Test, EffectiveAddressWrapsAtSixteenBits)
{
    comet2& m = newMachine();
    m.SetRegWord(1, 0xFFFF);
    load(20, {0x1001, 10});
    m.SetPR(20);
    m.FetchAdrEf(1);
    EXPECT_EQ(m.GetAdrEf(), 9);
    EXPECT_EQ(m.GetPR(), 21);
    m.SetPR(20);
    m.CalcAdrEf(0);
    EXPECT_EQ(m.GetAdrEf(), 10);
    EXPECT_EQ(m.GetPR(), 20);
}

// The three callbacks record the address shown, the word shown and each clearing of the window.
TEST_F(Comet2Test, EffectiveAddressWindowGetsAddressWordOrClearing)
{
    std::vector<int> shown;
    std::vector<int> words;
    int cleared = 0;
    view.onDspEffAdr = [&](int a) { shown.push_back(a); };
    view.onDspEffAdrCnt = [&](int w) { words.push_back(w); };
    view.onClearEffAdrDsp = [&] { ++cleared; };
    comet2& m = newMachine();
    // Reset after construction so that only the CalcEffAdr calls are counted.
    cleared = 0;
    m.SetRegWord(2, 3);
    m.SetMryVal(6800, 0x4444);
    load(0, {0x1012, 7, 0x8100, 0x1000, 9000});
    m.SetMryVal(10, 0x5555);
    // 0x1012 at 0 indexes by GR2 (3): 7+3=10 and its word 0x5555 is shown. The one-word 0x8100 at
    // 2 returns -55 and clears the window once. 9000 at 4 is shown with the spare slot's word
    // 0x4444.
    EXPECT_EQ(m.CalcEffAdr(0, 2), 10);
    EXPECT_EQ(m.CalcEffAdr(2, 0), -55);
    EXPECT_EQ(m.CalcEffAdr(3, 0), 9000);
    EXPECT_EQ(shown, (std::vector<int>{10, 9000}));
    EXPECT_EQ(words, (std::vector<int>{0x5555, 0x4444}));
    EXPECT_EQ(cleared, 1);
}

// Index fields 9 and 15 leave the address word 100 unchanged, and field 12 reads as "+ 0".
TEST_F(Comet2Test, IndexFieldsAboveSevenAddNothing)
{
    comet2& m = newMachine();
    load(0, {0x1019, 100});
    EXPECT_EQ(m.CalcEffAdr(0, 9), 100);
    EXPECT_EQ(m.CalcEffAdr(0, 15), 100);
    EXPECT_EQ(m.GetIndexRegValText(0, 12), u"+ 0"_s);
}

// GR3 at -1 is shown as 65535. Index 0 and the one-word 0x1430 at address 2 give an empty text.
TEST_F(Comet2Test, IndexTextShowsTheUnsignedIndexRegister)
{
    comet2& m = newMachine();
    m.SetRegWord(3, -1);
    load(0, {0x1013, 100, 0x1430});
    EXPECT_EQ(m.GetIndexRegValText(0, 3), u"+ 65535"_s);
    EXPECT_EQ(m.GetIndexRegValText(0, 0), QString());
    EXPECT_EQ(m.GetIndexRegValText(2, 3), QString());
}

// A character is shown only for 0x20 to 0x7E. The unsigned text is five wide; the signed text is
// six wide, with a sign except for 0. -5 reads 65531, and 0x8000 and -32768 both read -32768.
TEST_F(Comet2Test, WordTexts)
{
    struct Case {
        int word;
        const char16_t* mozi;
        const char16_t* uns;
        const char16_t* sig;
    };
    const Case cases[] = {
        {0x41, u" 'A':", u"   65", u"   +65"},   {0x27, u" ''':", u"   39", u"   +39"},
        {0x20, u" ' ':", u"   32", u"   +32"},   {0x7F, u"    :", u"  127", u"  +127"},
        {0, u"    :", u"    0", u"     0"},      {5, u"    :", u"    5", u"    +5"},
        {-5, u"    :", u"65531", u"    -5"},     {0x8000, u"    :", u"32768", u"-32768"},
        {-32768, u"    :", u"32768", u"-32768"}, {0x7FFF, u"    :", u"32767", u"+32767"},
        {65535, u"    :", u"65535", u"    -1"},  {-1, u"    :", u"65535", u"    -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(comet2::WordToMoziStr(c.word), QString::fromUtf16(c.mozi));
        EXPECT_EQ(comet2::WordToUnsignedStr(c.word), QString::fromUtf16(c.uns));
        EXPECT_EQ(comet2::WordToSignedStr(c.word), QString::fromUtf16(c.sig));
    }
}

// Two labels share address 30, and the first appended one is the one returned. The one-word 0x8100
// at 2 gives no name, and neither does the operand 31 at 4, which has no label.
TEST_F(Comet2Test, LabelNameIsTheFirstLabelOfTheOperand)
{
    comet2& m = newMachine();
    ASSERT_TRUE(m.AppendLabel(u"FIRST"_s, 30));
    ASSERT_TRUE(m.AppendLabel(u"SECOND"_s, 30));
    load(0, {0x1010, 30, 0x8100, 0x6400, 31});
    EXPECT_EQ(m.GetLabelNameAt(0), u"FIRST"_s);
    EXPECT_EQ(m.GetLabelNameAt(2), QString());
    EXPECT_EQ(m.GetLabelNameAt(3), QString());
    m.FreeLabelTable();
    EXPECT_EQ(m.GetLabelCount(), 0);
    EXPECT_EQ(m.GetLabelNameAt(0), QString());
}

// Once the table is full, a further append fails and the count stays at the capacity.
TEST_F(Comet2Test, LabelTableTakesAtMostItsCapacity)
{
    comet2& m = newMachine();
    for (int i = 0; i < comet2::kLabelCapacity; ++i)
        ASSERT_TRUE(m.AppendLabel(u"L"_s + QString::number(i), i));
    EXPECT_FALSE(m.AppendLabel(u"MORE"_s, 5));
    EXPECT_EQ(m.GetLabelCount(), comet2::kLabelCapacity);
}

// Unlike memory, the counts do not clamp: 7000 and -1 count nowhere. ClearExecCounts(6800) clears
// address 3 but keeps 6800's count, and ClearExecCounts(100000) clears that one too.
TEST_F(Comet2Test, ExecutionCountsStayInsideTheirTable)
{
    comet2& m = newMachine();
    m.IncExecCount(6800);
    m.IncExecCount(7000);
    m.IncExecCount(-1);
    EXPECT_EQ(m.GetExecCount(6800), 1);
    EXPECT_EQ(m.GetExecCount(7000), 0);
    m.IncExecCount(3);
    m.ClearExecCounts(6800);
    EXPECT_EQ(m.GetExecCount(3), 0);
    EXPECT_EQ(m.GetExecCount(6800), 1);
    m.ClearExecCounts(100000);
    EXPECT_EQ(m.GetExecCount(6800), 0);
}

TEST_F(Comet2Test, ConstructionTakesOffsetsAndResetsTheController)
{
    // A record left by an earlier machine.
    CoreRbDeque().push_back(RbRecord());
    view.binCodeOffset = 5;
    view.stackAreaOffset = 0xFFF0;
    AssemblyListing& listing = writableAssemblyListing();
    listing.SetLineOfAdr(10, 3);
    listing.SetLineOfAdr(6800, 4);
    listing.SetLineAdrOfLine(2, 10, 2);
    view.minStackPointer = 65100;
    stack()->setTag(1);
    view.lang = 1;
    comet2& m = newMachine();
    EXPECT_EQ(m.GetPR(), 5);
    EXPECT_EQ(m.GetSP(), 0xFFF0);
    EXPECT_EQ(m.isEnglish(), 1);
    EXPECT_EQ(m.GetRunState(), 'g');
    EXPECT_EQ(m.GetFlags(), 1);
    EXPECT_EQ(m.GetZFlag(), 1);
    EXPECT_EQ(view.GetMinStackPointer(), 0xFFF0);
    EXPECT_EQ(listing.LineOfAdr(10), -1);
    EXPECT_EQ(listing.LineOfAdr(6800), 4);
    EXPECT_EQ(listing.LineAdrOfLine(2), 6800);
    EXPECT_EQ(listing.WordKazuOfLine(2), 1);
    EXPECT_FALSE(m.RecordsStopped());
    EXPECT_EQ(stack()->tag(), 0);
    EXPECT_TRUE(CoreRbDeque().empty());
    // The PR row shows 0 until the first step, whatever the start offset.
    EXPECT_EQ(reg()->cell(reggrid::kValueCol, reggrid::kPRRow), prValueText(0));
    EXPECT_EQ(reg()->cell(reggrid::kValueCol, reggrid::kSPRow), spValueText(0xFFF0));
    EXPECT_EQ(reg()->cell(reggrid::kValueCol, reggrid::kFlagsRow), u"UnderF:  +  :  Zero:"_s);
    EXPECT_TRUE(boxes.texts.isEmpty());
}

// With no view registered, a machine starts at PR 0 and SP 0xFFFF. It can decode and run 0x1210
// with the word 0x41 into GR1. An IN then stores length 0 at 90.
TEST_F(Comet2Test, MachineWorksWithoutAController)
{
    // The inner block destroys the machine while no view is registered, before the scope restores
    // the view.
    ScopedMainWindowView none(nullptr);
    {
        comet2 m;
        EXPECT_EQ(m.GetPR(), 0);
        EXPECT_EQ(m.GetSP(), 0xFFFF);
        m.SetMryVal(0, 0x1210);
        m.SetMryVal(1, 0x41);
        m.Decode(0);
        EXPECT_EQ(m.RunTimer(nullptr), StepOutcome::GoOn);
        EXPECT_EQ(m.GetRegVal(1), 0x41);
        // An IN with no view reads an empty text.
        m.SetRegWord(1, 100);
        m.SetRegWord(2, 90);
        m.SetMryVal(90, 7);
        m.svc5f0(0xBB01);
        EXPECT_EQ(m.GetMryVal(90), 0);
    }
}

} // namespace
