// Tests of executing single instructions: every operation, memory guards, stops and end texts.
#include "foundation/run_state.h"
#include "machine/assembly_listing.h"
#include "machine/machine_fixture.h"
#include "machine/rb_recording.h"
#include "machine/word_text.h"

#include <QCoreApplication>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

using ExecuteTest = MachineFixture;

// Marks a register or flag the case does not check. 0x7FFFFFFF lies outside any 16-bit word and
// outside its sign-extended value, so no real register number can match it. When reg holds it,
// regValue is ignored.
constexpr int kAny = 0x7FFFFFFF; // a register or flag the case does not check

// One instruction at address 0 on hand-placed words: the registers, memory
// and flags before it, and what it leaves.
struct OpCase {
    const char* name;
    // Placed from address 0 upward: the instruction word, then the address word of the two-word
    // forms. That is why pr is 2 for those forms and 1 for the register forms.
    std::vector<int> words;
    std::vector<std::pair<int, int>> regs; // GRn := value before
    std::vector<std::pair<int, int>> mem;  // address := word before
    // Loaded with SetFlags, which also sets the three flags. The jump cases show that 1 gives ZF,
    // 2 gives SF and 4 gives OF: JZE is taken from 1, JMI from 2 and JOV from 4.
    int flagsBefore;                       // FR code before
    // Given in the form GetRegVal returns. After LD, OR and the signed results it is
    // sign-extended, but after LAD, ADDL, SUBL and SLL it is a plain 16-bit word: 0x8000 stays
    // 0x8000 after LAD but is -32768 after LD.
    int reg, regValue;                     // register checked after, kAny for none
    // In the cases, LD, AND, OR, XOR, CPA and CPL set fr to 0, 1 or 2 for a positive, zero or
    // negative result (greater, equal or less for compares). LAD, the additions, the subtractions,
    // the shifts and the jumps leave fr at flagsBefore even when OF, SF or ZF change.
    int of, sf, zf, fr;
    // A taken jump goes to the effective address, so JUMP 10 with GR1 at 0xFFFF wraps to 9.
    int pr;
};

// Fields are name, words, regs, mem, flagsBefore, reg, regValue, of, sf, zf, fr and pr, in that
// order. In "ADDA overflows", GR1 0x7FFF plus the word 1 at 16 gives 0x8000, read as -32768 with
// OF and SF set, while FR stays 1.
const OpCase kOps[] = {
    {"NOP moves on by one", {0x0000}, {}, {}, 1, kAny, 0, 0, 0, 1, 1, 1},
    {"LD sign-extends the word and compares",
     {0x1010, 16},
     {},
     {{16, 0x8000}},
     1,
     1,
     -32768,
     0,
     1,
     0,
     2,
     2},
    {"LD indexes with GR2", {0x1012, 16}, {{2, 2}}, {{18, 0}}, 2, 1, 0, 0, 0, 1, 1, 2},
    {"LAD keeps the address zero-extended and no flags",
     {0x1210, 0x8000},
     {},
     {},
     1,
     1,
     0x8000,
     0,
     0,
     1,
     1,
     2},
    {"LAD wraps the index sum", {0x1212, 10}, {{2, 0xFFFF}}, {}, 1, 1, 9, 0, 0, 1, 1, 2},
    {"LD r1,r2 sign-extends", {0x1412}, {{2, 0xFFFF}}, {}, 1, 1, -1, 0, 1, 0, 2, 1},
    {"ADDA overflows to -32768 and keeps FR",
     {0x2010, 16},
     {{1, 0x7FFF}},
     {{16, 1}},
     1,
     1,
     -32768,
     1,
     1,
     0,
     1,
     2},
    {"SUBA below -32768 wraps positive",
     {0x2110, 16},
     {{1, -32768}},
     {{16, 1}},
     1,
     1,
     32767,
     1,
     0,
     0,
     1,
     2},
    {"ADDL carries out to zero", {0x2210, 16}, {{1, 0xFFFF}}, {{16, 1}}, 0, 1, 0, 1, 0, 1, 0, 2},
    {"SUBL borrows", {0x2310, 16}, {{1, 3}}, {{16, 5}}, 1, 1, 0xFFFE, 1, 1, 0, 1, 2},
    {"ADDA r1,r2 overflows", {0x2412}, {{1, 0x7FFF}, {2, 1}}, {}, 1, 1, -32768, 1, 1, 0, 1, 1},
    {"SUBA r1,r2 goes negative", {0x2512}, {{1, 0}, {2, 1}}, {}, 1, 1, -1, 0, 1, 0, 1, 1},
    {"ADDL r1,r2 carries", {0x2612}, {{1, 0xFFFF}, {2, 1}}, {}, 1, 1, 0, 1, 0, 1, 1, 1},
    {"SUBL r1,r2 borrows", {0x2712}, {{1, 3}, {2, 5}}, {}, 1, 1, 0xFFFE, 1, 1, 0, 1, 1},
    {"AND with memory", {0x3010, 16}, {{1, 0xFF0F}}, {{16, 0x0FF0}}, 1, 1, 0x0F00, 0, 0, 0, 0, 2},
    {"OR with memory sign-extends",
     {0x3110, 16},
     {{1, 0x8000}},
     {{16, 1}},
     1,
     1,
     -32767,
     0,
     1,
     0,
     2,
     2},
    {"XOR with memory to zero",
     {0x3210, 16},
     {{1, 0x1234}},
     {{16, 0x1234}},
     0,
     1,
     0,
     0,
     0,
     1,
     1,
     2},
    {"AND r1,r2", {0x3412}, {{1, 0x00FF}, {2, 0x0F0F}}, {}, 1, 1, 0x000F, 0, 0, 0, 0, 1},
    {"OR r1,r2 of #8000 and 0 is negative",
     {0x3510},
     {{1, 0x8000}},
     {},
     1,
     1,
     -32768,
     0,
     1,
     0,
     2,
     1},
    {"XOR r1,r2 of equal words is zero", {0x3612}, {{1, 5}, {2, 5}}, {}, 0, 1, 0, 0, 0, 1, 1, 1},
    {"CPA takes #8000 as less than 1",
     {0x4010, 16},
     {{1, 0x8000}},
     {{16, 1}},
     1,
     kAny,
     0,
     0,
     1,
     0,
     2,
     2},
    {"CPL takes #8000 as greater than 1",
     {0x4110, 16},
     {{1, 0x8000}},
     {{16, 1}},
     1,
     kAny,
     0,
     0,
     0,
     0,
     0,
     2},
    {"CPA r1,r2 equal", {0x4412}, {{1, -1}, {2, 0xFFFF}}, {}, 2, kAny, 0, 0, 0, 1, 1, 1},
    {"CPA r1,r2 greater", {0x4412}, {{1, 3}, {2, -3}}, {}, 1, kAny, 0, 0, 0, 0, 0, 1},
    {"CPL r1,r2 less", {0x4512}, {{1, 3}, {2, 0xFFFD}}, {}, 1, kAny, 0, 0, 1, 0, 2, 1},
    {"SLA of #4000 by 1 loses the bit into OF",
     {0x5010, 1},
     {{1, 0x4000}},
     {},
     1,
     1,
     0,
     1,
     0,
     1,
     1,
     2},
    {"SLA keeps the sign", {0x5010, 1}, {{1, 0xC001}}, {}, 1, 1, -32766, 1, 1, 0, 1, 2},
    {"SLA by 16 keeps only the sign", {0x5010, 16}, {{1, 0xFFFF}}, {}, 1, 1, -32768, 0, 1, 0, 1, 2},
    {"SLA count from the index register",
     {0x5012, 1},
     {{1, 1}, {2, 2}},
     {},
     1,
     1,
     8,
     0,
     0,
     0,
     1,
     2},
    {"SRA of #8000 by 20 fills with the sign",
     {0x5110, 20},
     {{1, 0x8000}},
     {},
     1,
     1,
     -1,
     1,
     1,
     0,
     1,
     2},
    {"SRA by 0 leaves OF clear", {0x5110, 0}, {{1, 3}}, {}, 1, 1, 3, 0, 0, 0, 1, 2},
    {"SRA by 1 puts bit 0 into OF", {0x5110, 1}, {{1, 3}}, {}, 1, 1, 1, 1, 0, 0, 1, 2},
    {"SLL of 1 by 16 is zero with OF", {0x5210, 16}, {{1, 1}}, {}, 1, 1, 0, 1, 0, 1, 1, 2},
    {"SLL zero-extends", {0x5210, 1}, {{1, 0x4000}}, {}, 1, 1, 0x8000, 0, 1, 0, 1, 2},
    {"SLL by 17 clears", {0x5210, 17}, {{1, 0xFFFF}}, {}, 1, 1, 0, 0, 0, 1, 1, 2},
    {"SRL of #8000 by 15", {0x5310, 15}, {{1, 0x8000}}, {}, 1, 1, 1, 0, 0, 0, 1, 2},
    {"SRL of #8000 by 16", {0x5310, 16}, {{1, 0x8000}}, {}, 1, 1, 0, 1, 0, 1, 1, 2},
    {"SRL of #8000 by 17", {0x5310, 17}, {{1, 0x8000}}, {}, 1, 1, 0, 0, 0, 1, 1, 2},
    {"SRL by 0 sign-extends", {0x5310, 0}, {{1, 0x8000}}, {}, 1, 1, -32768, 0, 1, 0, 1, 2},
    {"JMI taken wraps the index", {0x6101, 10}, {{1, 0xFFFF}}, {}, 2, kAny, 0, 0, 1, 0, 2, 9},
    {"JMI not taken", {0x6100, 10}, {}, {}, 0, kAny, 0, 0, 0, 0, 0, 2},
    {"JNZ taken", {0x6200, 10}, {}, {}, 0, kAny, 0, 0, 0, 0, 0, 10},
    {"JNZ not taken", {0x6200, 10}, {}, {}, 1, kAny, 0, 0, 0, 1, 1, 2},
    {"JZE taken", {0x6300, 10}, {}, {}, 1, kAny, 0, 0, 0, 1, 1, 10},
    {"JZE not taken", {0x6300, 10}, {}, {}, 0, kAny, 0, 0, 0, 0, 0, 2},
    {"JUMP wraps the index", {0x6401, 10}, {{1, 0xFFFF}}, {}, 1, kAny, 0, 0, 0, 1, 1, 9},
    {"JPL taken", {0x6500, 10}, {}, {}, 0, kAny, 0, 0, 0, 0, 0, 10},
    {"JPL not taken on zero", {0x6500, 10}, {}, {}, 1, kAny, 0, 0, 0, 1, 1, 2},
    {"JPL not taken on minus", {0x6500, 10}, {}, {}, 2, kAny, 0, 0, 1, 0, 2, 2},
    {"JOV taken", {0x6600, 10}, {}, {}, 4, kAny, 0, 1, 0, 0, 4, 10},
    {"JOV not taken", {0x6600, 10}, {}, {}, 0, kAny, 0, 0, 0, 0, 0, 2},
};

// Runs each row of kOps as a one-step program, then checks the machine and the register and memory
// grids against it.
TEST_F(ExecuteTest, EveryOperationOnHandPlacedWords)
{
    for (const OpCase& c : kOps) {
        SCOPED_TRACE(c.name);
        // Each case starts from newMachine(), so no register, flag or count from the previous row
        // carries over.
        comet2& m = newMachine();
        for (size_t i = 0; i < c.words.size(); ++i)
            m.SetMryVal(static_cast<int>(i), c.words[i]);
        for (const auto& [n, v] : c.regs)
            m.SetRegWord(n, v);
        for (const auto& [a, v] : c.mem)
            m.SetMryVal(a, v);
        m.SetFlags(c.flagsBefore);
        // Zeroed so that the single step must leave the clock at exactly 1.
        view.SetClockCount(0);
        startAt(0);
        // step() returns 0 when the run goes on. A stop would make every later check meaningless,
        // hence ASSERT rather than EXPECT.
        ASSERT_EQ(step(), 0);
        if (c.reg != kAny) {
            EXPECT_EQ(m.GetRegVal(c.reg), c.regValue);
            // Row kGR0Row + n shows GRn, so after the step the grid must hold the same value in
            // word-column form.
            EXPECT_EQ(reg()->cell(reggrid::kValueCol, reggrid::kGR0Row + c.reg),
                      wordtext::wordColumnText(c.regValue));
        }
        EXPECT_EQ(m.GetOVFlag(), c.of);
        EXPECT_EQ(m.GetSFlag(), c.sf);
        EXPECT_EQ(m.GetZFlag(), c.zf);
        EXPECT_EQ(m.GetFlags(), c.fr);
        EXPECT_EQ(m.GetPR(), c.pr);
        // No refresh is called between the step and these checks, so the step itself must update
        // the PR and flags rows.
        EXPECT_EQ(reg()->cell(reggrid::kValueCol, reggrid::kPRRow), prValueText(c.pr));
        EXPECT_EQ(reg()->cell(reggrid::kValueCol, reggrid::kFlagsRow),
                  flagTitlesText(false, c.of, c.sf, c.zf));
        EXPECT_EQ(mry()->cell(memgrid::kCountCol, 0), u"1"_s);
        EXPECT_EQ(view.GetClockCount(), 1);
        // value(0) gives an empty QString when no box was shown, so the streamed text only adds
        // something when the check fails.
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.value(0).toStdString();
    }
}

// LAD GR1,#8000 stores the word unextended. The OR with GR0 at 0 (0x3510) then reads it as -32768
// and sets FR to 2 without OF.
TEST_F(ExecuteTest, LadThenOrGivesANegativeCompare)
{
    comet2& m = newMachine();
    load(0, {0x1210, 0x8000, 0x3510});
    startAt(0);
    ASSERT_EQ(step(), 0);
    ASSERT_EQ(step(), 0);
    EXPECT_EQ(m.GetRegVal(1), -32768);
    EXPECT_EQ(m.GetFlags(), 2);
    EXPECT_EQ(m.GetOVFlag(), 0);
}

TEST_F(ExecuteTest, StoreWritesTheWordAndItsRow)
{
    comet2& m = newMachine();
    m.SetRegWord(1, -2);
    load(0, {0x1110, 6799});
    startAt(0);
    ASSERT_EQ(step(), 0);
    EXPECT_EQ(m.GetMryVal(6799), -2);
    EXPECT_EQ(mry()->cell(memgrid::kWordCol, 6799), wordtext::wordColumnText(-2));
    // The binary column groups the 16 bits in fours, with a leading space and a trailing colon and
    // space.
    EXPECT_EQ(mry()->cell(memgrid::kBinCol, 6799), u" 1111 1111 1111 1110: "_s);
}

// The read limit depends on the operation. LD runs at 6795 but stops at 6796, as ADDL, SUBL, AND,
// OR, XOR and CPA do, and CPL stops at 7000. ADDA may still read 6800, and SUBA stops at 6801.
TEST_F(ExecuteTest, ReadGuardsStopBeforeTheMemoryEnd)
{
    struct Case {
        const char* name;
        int word, address;
        bool stops;
    };
    const Case cases[] = {
        {"LD just inside", 0x1010, 6795, false},
        {"LD at the guard", 0x1010, 6796, true},
        {"ADDL at the guard", 0x2210, 6796, true},
        {"SUBL at the guard", 0x2310, 6796, true},
        {"AND at the guard", 0x3010, 6796, true},
        {"OR at the guard", 0x3110, 6796, true},
        {"XOR at the guard", 0x3210, 6796, true},
        {"CPA at the guard", 0x4010, 6796, true},
        {"CPL at the guard", 0x4110, 7000, true},
        {"ADDA from the spare slot", 0x2010, 6800, false},
        {"SUBA past the spare slot", 0x2110, 6801, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        comet2& m = newMachine();
        boxes.requests.clear();
        // Gives the spare slot a known word, so the ADDA case reads something definite and must
        // not stop.
        m.SetMryVal(6800, 5);
        load(0, {c.word, c.address});
        startAt(0);
        EXPECT_EQ(step(), c.stops ? -99 : 0);
        EXPECT_EQ(boxes.requests.size(), c.stops ? 1 : 0);
        if (c.stops) {
            EXPECT_EQ(boxes.requests[0].caption, u"OS: COMET2の実行中止"_s);
        }
    }
    // machine points at the last machine made, the SUBA case, so only that stop is checked to
    // leave GR1 at 0.
    EXPECT_EQ(machine->GetRegVal(1), 0) << "the register is unchanged by a stopped read";
}

// 6800 is read like any other word: 1 + 5 leaves 6 in GR1.
TEST_F(ExecuteTest, AddaReadsTheSpareSlot)
{
    comet2& m = newMachine();
    m.SetMryVal(6800, 5);
    m.SetRegWord(1, 1);
    load(0, {0x2010, 6800});
    startAt(0);
    ASSERT_EQ(step(), 0);
    EXPECT_EQ(m.GetRegVal(1), 6);
}

// A register field of 8 to 15 stops the step only where the instruction uses that field. NOP
// ignores r, and JUMP ignores r but uses x; LD, POP and an unregistered code stop.
TEST_F(ExecuteTest, RegisterFieldsAboveSevenStopOnlyWhereTheyAreUsed)
{
    struct Case {
        const char* name;
        std::vector<int> words;
        int result;
    };
    const Case cases[] = {
        {"NOP with r 9", {0x0090}, 0},       {"JUMP with r 9 and x 1", {0x6491, 2}, 0},
        {"JUMP with x 9", {0x6409, 2}, -99}, {"LD with r 9", {0x1090, 2}, -99},
        {"POP with r 9", {0x7190}, -99},     {"unregistered code with r 9", {0x0F90}, -99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        comet2& m = newMachine();
        boxes.texts.clear();
        view.SetClockCount(0);
        for (size_t i = 0; i < c.words.size(); ++i)
            m.SetMryVal(static_cast<int>(i), c.words[i]);
        startAt(0);
        EXPECT_EQ(step(), c.result);
        // A refused word is not recorded for the time machine.
        const size_t recorded = CoreRbDeque().size();
        EXPECT_EQ(recorded, c.result == 0 ? 1u : 0u);
        // The clock counts the step even when the word is refused, unlike a PR beyond memory.
        EXPECT_EQ(view.GetClockCount(), 1);
        if (c.result != 0) {
            ASSERT_EQ(boxes.texts.size(), 1);
            // The box quotes the whole word as '#' and four hex digits, for example #1090 for "LD
            // with r 9".
            EXPECT_TRUE(boxes.texts[0].contains(u"#"_s + wordtext::hex16(c.words[0])));
            EXPECT_EQ(m.GetRunState(), 's');
        }
    }
}

// RET does not use its register field, so 0x8190 ends the program as a plain RET does: step
// returns -1 and the run state becomes 'g'.
TEST_F(ExecuteTest, RetWithRegisterNineEndsTheProgram)
{
    comet2& m = newMachine();
    load(0, {0x8190});
    startAt(0);
    EXPECT_EQ(step(), -1);
    EXPECT_EQ(m.GetRunState(), 'g');
}

// POP reads its register field from the word in memory when it runs. The 15 written after startAt
// is therefore refused with a runtime error, and SP stays at 0xFFFF with nothing popped.
TEST_F(ExecuteTest, PopTakesItsRegisterFromTheWordItself)
{
    comet2& m = newMachine();
    load(0, {0x7110});
    startAt(0);
    // Rewritten by hand after it was decoded: the stale fields look harmless.
    m.SetMryVal(0, 0x71F0);
    EXPECT_EQ(step(), -99);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].caption, u"実行時エラー"_s);
    EXPECT_TRUE(boxes.texts[0].contains(u"#71F0"_s));
    EXPECT_EQ(m.GetSP(), 0xFFFF);
}

TEST_F(ExecuteTest, UnregisteredCodeTextInJapanese)
{
    comet2& m = newMachine();
    load(0, {0x7200});
    startAt(0);
    // The text is built from the word at PR and from PR itself, given in hex and decimal; PR is 0
    // here.
    EXPECT_EQ(m.UnregisteredCodeMsg(),
              u"登録されていない命令コード\n#7200\nを実行しようとしたので安全に実行を\n"
              u"中止しました。\n\nProgram Register(PR)==#0000=0(Dec)\n\n"
              u"2322E620 <----------- B9895AC294CF"_s);
}

// An instruction at the spare slot 6800 still runs. The stop comes from the PR of 6801 it leaves
// behind, which the box names as #1A91.
TEST_F(ExecuteTest, ProgramRegisterAtTheSpareSlotRunsOnceMore)
{
    comet2& m = newMachine();
    load(6799, {0x0000, 0x0000});
    startAt(6799);
    EXPECT_EQ(step(), 0);
    EXPECT_EQ(m.GetPR(), 6800);
    // The NOP at 6800 is executed and PR becomes 6801; the same step then reports the stop with
    // -99.
    EXPECT_EQ(step(), -99);
    EXPECT_EQ(m.GetPR(), 6801);
    EXPECT_EQ(m.GetRunState(), 's');
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].caption, u"実行時エラー"_s);
    EXPECT_TRUE(boxes.texts[0].endsWith(u"DealMaxMemoryMsg(), 309469DE"_s));
    EXPECT_TRUE(boxes.texts[0].contains(u"#1A91 = 6801（十進数）番地"_s));

    // A further step with PR already past memory gives another box but leaves the clock unchanged.
    const int clocks = view.GetClockCount();
    EXPECT_EQ(step(), -99);
    EXPECT_EQ(view.GetClockCount(), clocks) << "a PR beyond memory is not counted";
    EXPECT_TRUE(boxes.texts.last().endsWith(u"(MaxMemory < PR)\n1D9A7C8B\n\n"_s));
}

// There is no startAt: SetPR(-3) alone puts PR below memory, and the first step stops with one
// box.
TEST_F(ExecuteTest, NegativeProgramRegisterIsOutsideMemory)
{
    comet2& m = newMachine();
    m.SetPR(-3);
    EXPECT_EQ(step(), -99);
    EXPECT_EQ(boxes.texts.size(), 1);
}

// The JUMP itself runs and PR takes 0x9000. The check of that PR stops the run within the same
// step.
TEST_F(ExecuteTest, JumpBeyondMemoryStops)
{
    comet2& m = newMachine();
    load(0, {0x6400, 0x9000});
    startAt(0);
    EXPECT_EQ(step(), -99);
    EXPECT_EQ(m.GetPR(), 0x9000);
    EXPECT_EQ(m.GetRunState(), 's');
}

TEST_F(ExecuteTest, EndTextInJapaneseFollowsTheRunState)
{
    QString endText;
    // Keeps only the latest text, so each check sees the text of the RET just executed.
    view.onShowAutoCloseMsg = [&](const QString& text, const QString&, int) { endText = text; };
    comet2& m = newMachine();
    load(0, {0x8100});
    startAt(0);
    EXPECT_EQ(step(), -1);
    EXPECT_TRUE(endText.startsWith(u"プログラムは終了しました。\n"_s));
    // A run that was stopped once (the ST warning of a fast run) ends with the other text.
    m.set_max_memory(10, QString());
    m.st511Jf(20);
    startAt(0);
    EXPECT_EQ(step(), -1);
    EXPECT_TRUE(endText.startsWith(u"実行終了しました。\n"_s));
}

TEST_F(ExecuteTest, AnUnrecordableCodeStopsTheTimeMachineAndEmptiesItsRecords)
{
    comet2& m = newMachine();
    // LAD GR1,7; a code no recorder knows; LAD GR2,8.
    load(0, {0x1210, 7, 0xFF00, 0x1220, 8});
    startAt(0);
    EXPECT_EQ(step(), 0);
    EXPECT_EQ(m.GetRegVal(1), 7);
    EXPECT_EQ(CoreRbDeque().size(), 1u);
    // The recorder refuses the word before the machine does: the time machine stops and its
    // records go, then the machine stops at the word.
    EXPECT_NE(step(), 0);
    EXPECT_TRUE(m.RecordsStopped());
    EXPECT_TRUE(CoreRbDeque().empty());
    EXPECT_EQ(boxes.texts.value(0), u"Error!\n定義にない機械語命令を検出したので\n"
                                    u"クロック（時計）を過去に戻す機能を停止します。\n"
                                    u"comet2 の実行は継続します。  E3E28B8D"_s);
    // Stopped for the rest of the machine: the next step records nothing.
    const qsizetype shown = boxes.texts.size();
    // Restarts after the refused word. The LAD at 3 runs but adds no record and no new box, so the
    // recorder stays stopped and its message shows only once.
    startAt(3);
    EXPECT_EQ(step(), 0);
    EXPECT_EQ(m.GetRegVal(2), 8);
    EXPECT_TRUE(CoreRbDeque().empty());
    EXPECT_EQ(boxes.texts.size(), shown);
    // A new machine records again.
    EXPECT_FALSE(newMachine().RecordsStopped());
}

// With rbOnFlag at 0 the second step adds no record, so the deque holds only the first step, begun
// at PR 0.
TEST_F(ExecuteTest, RecorderIsCalledOnlyWhenThePowerIsOn)
{
    newMachine();
    load(0, {0x0000, 0x0000});
    startAt(0);
    step();
    view.rbOnFlag = 0;
    step();
    std::vector<int> recorded;
    for (const RbRecord& r : CoreRbDeque())
        recorded.push_back(r.pr);
    EXPECT_EQ(recorded, std::vector<int>{0});
}

// The NOP at 0 and the JUMP 0 at 1 alternate. Five steps run addresses 0, 1, 0, 1, 0, so address 0
// counts 3 and address 1 counts 2, and the count column shows the same.
TEST_F(ExecuteTest, ExecutionCountsGoIntoTheirColumn)
{
    comet2& m = newMachine();
    load(0, {0x0000, 0x6400, 0});
    startAt(0);
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(step(), 0);
    EXPECT_EQ(m.GetExecCount(0), 3);
    EXPECT_EQ(m.GetExecCount(1), 2);
    EXPECT_EQ(mry()->cell(memgrid::kCountCol, 0), u"3"_s);
    EXPECT_EQ(mry()->cell(memgrid::kCountCol, 1), u"2"_s);
}

// After a step the editor is handed the line of the next instruction: the source trace has it
// selected, and without the trace it is selected only when the editor shows that line.
TEST_F(ExecuteTest, AStepSelectsTheLineOfTheNextInstructionWhenTracedOrOnScreen)
{
    struct Case {
        const char* name;
        bool hasMemo;
        bool trace;
        int firstLineOnScreen;
        std::vector<int> asked;
        std::vector<int> selected;
    };
    // LD GR1,GR2 at 0, 1 and 2, one word each, on lines 4, 5 and 6; the step goes from 0 to 1.
    const Case cases[] = {
        {"traced", true, true, 100, {}, {5}},
        {"the first line on screen", true, false, 5, {5}, {5}},
        {"the line above the screen", true, false, 6, {5}, {}},
        {"the line below the screen", true, false, 3, {5}, {}},
        {"no editor", false, true, 5, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newMachine();
        load(0, {0x1412, 0x1412, 0x1412});
        for (int address = 0; address < 3; ++address)
            writableAssemblyListing().SetLineOfAdr(address, 4 + address);
        view.hasMemo = c.hasMemo;
        view.scodeTrace = c.trace;
        view.firstLineOnScreen = c.firstLineOnScreen;
        view.screenRows = 2;
        view.linesAsked.clear();
        view.linesSelected.clear();
        startAt(0);
        ASSERT_EQ(step(), 0);
        ASSERT_EQ(machine->GetPR(), 1);
        EXPECT_EQ(view.linesAsked, c.asked);
        EXPECT_EQ(view.linesSelected, c.selected);
    }
    resetAssemblyListing();
}

// A break point hands the run to the view's step command; the timer stays off
// unless the command resumed the run (AtWork no longer 13).
TEST_F(ExecuteTest, BreakPointCallsTheStepCommandOfTheView)
{
    // Runs once with a step command that leaves the run paused and once with one that places
    // AutoStepRun again.
    for (const bool resumes : {false, true}) {
        SCOPED_TRACE(resumes ? "resumed" : "paused");
        std::vector<QObject*> pauses;
        view.onRunOneStepExe = [&](QObject* sender) {
            pauses.push_back(sender);
            if (resumes)
                currentRunState().place(Work::AutoStepRun);
        };
        comet2& m = newMachine();
        // JUMP 10 at 0, then LAD GR1,5 and NOP at 10, where the break point row is.
        load(0, {0x6400, 10});
        load(10, {0x1210, 5, 0x0000});
        view.breakPointRow = 10;
        // The run is put into AutoStepRun with the timer on before RunTimer, so the check
        // afterwards shows whether the break point turned the timer off.
        currentRunState().place(Work::AutoStepRun);
        view.timerOn = true;
        view.titles.clear();
        startAt(0);
        QObject sender;
        // RunTimer executes the JUMP and halts at address 10 before the LAD, so GR1 stays 0. The
        // run mode becomes PausedStep, and the view's step command is called once with the same
        // sender.
        EXPECT_EQ(m.RunTimer(&sender), StepOutcome::GoOn);
        EXPECT_EQ(m.GetPR(), 10);
        EXPECT_EQ(m.GetRegVal(1), 0);
        EXPECT_EQ(currentRunState().RunMode(), RunPhase::PausedStep);
        EXPECT_EQ(pauses, std::vector<QObject*>{&sender});
        // The timer ends up on only when the step command put the run back into AutoStepRun.
        EXPECT_EQ(view.timerOn, resumes);
        EXPECT_EQ(view.titles.last(), u"ブレイクポイント|"_s);
    }
}

// The step run's stack watch looks before and after every PUSH and CALL and stops the run, with
// the overflow box, once SP has reached the overflow threshold; the view is only told the
// lowest SP.
TEST_F(ExecuteTest, StackWatchStopsPushAndCallAtTheOverflowThreshold)
{
    struct Case {
        const char* name;
        std::vector<int> words;
        int startSP;
        int result;
        int sp;
    };
    constexpr int kStop = comet2::kOverflowSP;
    // From kStop + 2 a PUSH leaves kStop + 1 and goes on. From kStop + 1 it reaches kStop and the
    // watch after it stops the run. From kStop the watch before it stops the run and SP is kept.
    const Case cases[] = {
        {"PUSH goes on above the threshold", {0x7000, 5}, kStop + 2, 0, kStop + 1},
        {"PUSH stops before it pushes", {0x7000, 5}, kStop, -99, kStop},
        {"PUSH stops after it pushed", {0x7000, 5}, kStop + 1, -99, kStop},
        {"CALL stops after it pushed", {0x8000, 20}, kStop + 1, -99, kStop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        comet2& m = newMachine();
        for (size_t i = 0; i < c.words.size(); ++i)
            m.SetMryVal(static_cast<int>(i), c.words[i]);
        m.SetSP(c.startSP);
        startAt(0);
        // Cleared after startAt so that only boxes from the step are counted.
        boxes.texts.clear();
        EXPECT_EQ(step(), c.result);
        EXPECT_EQ(m.GetSP(), c.sp);
        // The machine's lowest SP and the one handed to the view both equal the SP the step
        // leaves, whether it stopped or not.
        EXPECT_EQ(m.LowestSP(), c.sp);
        EXPECT_EQ(view.GetMinStackPointer(), c.sp);
        if (c.result == 0) {
            EXPECT_TRUE(boxes.texts.isEmpty());
        } else {
            ASSERT_EQ(boxes.texts.size(), 1);
            EXPECT_TRUE(
                boxes.texts[0].endsWith(u"\n0EA4203F SetMinStackPointerAndPanel(), GetSetMain"_s));
        }
    }
}

} // namespace
