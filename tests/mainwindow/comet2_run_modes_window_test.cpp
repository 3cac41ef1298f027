// Tests that the fast runs leave the machine as the step run does, apart from chosen differences.
#include "foundation/time_vcl.h"
#include "support/window_machine_fixture.h"

#include <QToolButton>
#include <array>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// One program, loaded at given addresses, with the registers a user might set by hand
// before the run.
struct ModeProgram {
    std::string name;
    // Each pair is a start address and the words written there one after another.
    std::vector<std::pair<int, std::vector<int>>> blocks;
    int start = 0;
    // Pairs of register number and value, set with SetRegWord before the run.
    std::vector<std::pair<int, int>> regs = {};
    // The starting SP. Some cases go above 0xFFFF (0x10000, 0x10001) to test the edge of the stack
    // area.
    int sp = 0xFFFF;
    // Whether the machine stops the run (a guard or an unregistered code) rather than the
    // program ending it.
    bool stops = false;
};

// Everything a student can see of the machine after a run.
struct MachineState {
    // Registers are masked to 16 bits, so values compare by their word.
    std::array<int, 8> gr{};
    int pr = 0;
    int sp = 0;
    int os = 0;
    int fr = 0;
    int of = 0;
    int sf = 0;
    int zf = 0;
    // memory and counts cover addresses 0 to kMaxMemory inclusive, and stack covers slots 0 to
    // kMaxStackArea.
    std::vector<int> memory;
    std::vector<int> stack;
    std::vector<int64_t> counts;
    QStringList outTexts;
    // True when the machine stopped the run rather than the program ending it.
    bool stopped = false;
};

// The order matters: DeliberateDifferencesBetweenTheModes indexes its arrays by the cast value,
// with Step 0, Fast 1 and Risky 2.
enum class RunMode { Step, Fast, Risky };

const char* modeName(RunMode mode)
{
    // The fast names match the methods called, so a failure message names the code path.
    return mode == RunMode::Step ? "step" : mode == RunMode::Fast ? "RunJf" : "RunRiskyFast";
}

// Words of one instruction.
constexpr int op(int code, int r, int x)
{
    // The code goes in the high byte, the register in bits 4-7 and the index in bits 0-3, so
    // op(0x12, 1, 0) = 0x1210.
    return code << 8 | r << 4 | x;
}

constexpr int kRet = 0x8100;

class RunModesTest : public WindowMachineFixture {
protected:
    RunModesTest()
    {
        // The button is named before BindFormControls, so the binding finds it.
        auto* hault = new QToolButton(&form);
        hault->setObjectName(u"HaultToolButton"_s);
        controller->BindFormControls(&form);
        // pTimeVcl is pointed at this fixture's meter only when nothing else has set it. The
        // destructor clears it only if it still points here.
        if (!pTimeVcl)
            pTimeVcl = &meter;
        // Out-window texts are collected, so the step and fast runs can compare what SVC OUT
        // printed.
        controller->onShowOutWindow = [this](const QString& text) { outTexts.append(text); };
    }
    ~RunModesTest() override
    {
        // The machine is deleted while pTimeVcl still points to a live meter, before the pointer
        // is cleared and the meter member is destroyed.
        machine.reset();
        if (pTimeVcl == &meter)
            pTimeVcl = nullptr;
    }

    MachineState run(const ModeProgram& p, RunMode mode)
    {
        // Both lists are cleared because the same fixture runs a program once for each mode.
        boxes.texts.clear();
        outTexts.clear();
        comet2& m = newMachine();
        // Every word up to the end of memory belongs to the program, so only the guards at
        // the end of memory decide about a store.
        m.set_max_memory(comet2::kMaxMemory, QString());
        // Memory, registers and SP are set after newMachine, so every mode starts from the same
        // state.
        for (const auto& [address, words] : p.blocks)
            for (size_t i = 0; i < words.size(); ++i)
                m.SetMryVal(address + static_cast<int>(i), words[i]);
        for (const auto& [n, value] : p.regs)
            m.SetRegWord(n, value);
        m.SetSP(p.sp);
        MachineState s;
        if (mode == RunMode::Step) {
            startAt(p.start);
            int result = 0;
            // At most 5000 steps are taken. Any non-zero result ends the run, and -99 marks a stop
            // by the machine.
            for (int i = 0; i < 5000 && result == 0; ++i)
                result = step();
            EXPECT_NE(result, 0) << p.name << ": the step run did not end";
            s.stopped = result == -99;
        } else {
            m.SetPR(p.start);
            const int result = mode == RunMode::Fast ? m.RunJf() : m.RunRiskyFast();
            // A fast run counts as stopped when it returns 1 or has shown any box.
            s.stopped = result == 1 || !boxes.texts.isEmpty();
        }
        for (int n = 0; n < 8; ++n)
            s.gr[n] = m.GetRegVal(n) & 0xFFFF;
        s.pr = m.GetPR();
        s.sp = m.GetSP();
        s.os = m.GetOS(QString());
        s.fr = m.GetFlags();
        s.of = m.GetOVFlag();
        s.sf = m.GetSFlag();
        s.zf = m.GetZFlag();
        // Every address up to kMaxMemory inclusive is read, so the words past the program's last
        // are compared too.
        for (int a = 0; a <= comet2::kMaxMemory; ++a) {
            s.memory.push_back(m.GetMryVal(a) & 0xFFFF);
            s.counts.push_back(m.GetExecCount(a));
        }
        for (int k = 0; k <= comet2::kMaxStackArea; ++k)
            s.stack.push_back(m.GetStackSlot(k));
        s.outTexts = outTexts;
        return s;
    }

    // The fast runs against the step run, field by field, so a failure names what differs.
    void expectSameAsStep(const ModeProgram& p)
    {
        // The step run is the reference. Its stop flag must match what the program expects before
        // the fast modes are compared with it.
        const MachineState step = run(p, RunMode::Step);
        EXPECT_EQ(step.stopped, p.stops) << p.name;
        for (RunMode mode : {RunMode::Fast, RunMode::Risky}) {
            const MachineState fast = run(p, mode);
            const std::string where = p.name + " (" + modeName(mode) + ")";
            EXPECT_EQ(fast.stopped, step.stopped) << where;
            EXPECT_EQ(fast.gr, step.gr) << where;
            EXPECT_EQ(fast.pr, step.pr) << where;
            EXPECT_EQ(fast.sp, step.sp) << where;
            EXPECT_EQ(fast.os, step.os) << where;
            EXPECT_EQ(fast.fr, step.fr) << where;
            EXPECT_EQ(fast.of, step.of) << where;
            EXPECT_EQ(fast.sf, step.sf) << where;
            EXPECT_EQ(fast.zf, step.zf) << where;
            EXPECT_EQ(fast.outTexts, step.outTexts) << where;
            // ASSERT leaves this function at the first differing word, so one wrong program gives
            // one message rather than thousands, and the remaining modes are skipped.
            for (int a = 0; a <= comet2::kMaxMemory; ++a) {
                ASSERT_EQ(fast.memory[a], step.memory[a]) << where << " memory " << a;
                ASSERT_EQ(fast.counts[a], step.counts[a]) << where << " count " << a;
            }
            for (int k = 0; k <= comet2::kMaxStackArea; ++k)
                ASSERT_EQ(fast.stack[k], step.stack[k]) << where << " stack slot " << k;
        }
    }

    CTimeVcl meter;
    QStringList outTexts;
};

// A shift of one value by one count, with its result stored, then RET.
ModeProgram shiftProgram(int code, int value, int n)
{
    // LAD GR1,value; the shift of GR1 by n; ST GR1,100; RET. For example, shiftProgram(0x50,
    // 0x8000, 1) is named "shift #80 of 32768 by 1".
    return {"shift #" + std::to_string(code) + " of " + std::to_string(value) + " by " +
                std::to_string(n),
            {{0, {op(0x12, 1, 0), value, op(code, 1, 0), n, op(0x11, 1, 0), 100, kRet}}}};
}

// A compare or arithmetic instruction, then each conditional jump, which adds its own bit
// to GR7 when it is not taken.
ModeProgram jumpProgram(const std::string& name, std::vector<int> words, int a, int b)
{
    // bit doubles with each jump: 1, 2, 4, 8, 16.
    int bit = 1;
    for (int code : {0x61, 0x62, 0x63, 0x65, 0x66}) {
        // next is the address just past this jump and the LAD after it, because the block starts
        // at 0. With a one-word prefix, the first jump sits at 1 and targets 5.
        const int next = static_cast<int>(words.size()) + 4;
        // A taken jump skips LAD GR7,bit,GR7, which adds bit to GR7, so GR7 ends as the sum of the
        // bits of the jumps not taken.
        words.insert(words.end(), {op(code, 0, 0), next, op(0x12, 7, 7), bit});
        bit <<= 1;
    }
    words.push_back(kRet);
    // GR1 = a and GR2 = b serve the register forms, and address 100 holds b for the memory form of
    // CPL.
    return {name, {{0, words}, {100, {b}}}, 0, {{1, a}, {2, b}}};
}

std::vector<ModeProgram> programs()
{
    // Edge cases the fast runs must match: read and store limits from 6795 to 6800, SP above
    // 0xFFFF and at the overflow, register and index fields above GR7, and index sums that wrap
    // past 0xFFFF (GR1 0xFFFF + 10 gives 9).
    std::vector<ModeProgram> list = {
        {"arithmetic and logical overflow",
         {{0,
           {op(0x12, 1, 0),
            0x7FFF,
            op(0x12, 2, 0),
            1,
            op(0x24, 1, 2),
            op(0x11, 1, 0),
            100,
            op(0x66, 0, 0),
            11,
            0,
            0,
            op(0x22, 1, 0),
            101,
            op(0x23, 2, 0),
            102,
            op(0x21, 3, 0),
            103,
            op(0x11, 2, 0),
            104,
            op(0x26, 4, 1),
            op(0x27, 5, 2),
            op(0x25, 6, 1),
            kRet}},
          {100, {0, 0xFFFF, 5, 0x8000}}}},
        {"logic and compare",
         {{0,
           {op(0x12, 1, 0), 0x8000, op(0x34, 2, 1), op(0x31, 1, 0), 100, op(0x30, 1, 0), 101,
            op(0x32, 1, 0), 102, op(0x35, 3, 1), op(0x36, 3, 2), op(0x14, 4, 3), op(0x40, 1, 0),
            100, op(0x41, 1, 0), 100, op(0x44, 3, 4), op(0x45, 1, 3), kRet}},
          {100, {0x00FF, 0x0F0F, 0xFFFF}}},
         0,
         {{2, 0x1234}}},
        jumpProgram("jumps after CPA less", {op(0x44, 1, 2)}, 1, 2),
        jumpProgram("jumps after CPA greater", {op(0x44, 1, 2)}, 2, 1),
        jumpProgram("jumps after CPA equal", {op(0x44, 1, 2)}, 5, 5),
        jumpProgram("jumps after CPL of #8000", {op(0x41, 1, 0), 100}, 0x8000, 1),
        jumpProgram("jumps after ADDA overflow", {op(0x24, 1, 2)}, 0x7FFF, 1),
        jumpProgram("jumps after SUBL below 0", {op(0x27, 1, 2)}, 3, 5),
        {"nested CALL with PUSH and POP",
         {{0, {op(0x12, 1, 0), 3, op(0x80, 0, 0), 10, kRet}},
          {10,
           {op(0x70, 0, 1), 0, op(0x12, 1, 1), 0xFFFF, op(0x14, 1, 1), op(0x63, 0, 0), 19,
            op(0x80, 0, 0), 10, op(0x71, 2, 0), op(0x24, 3, 2), kRet}}}},
        {"SVC OUT",
         {{0, {op(0x12, 1, 0), 100, op(0x12, 2, 0), 110, op(0xF0, 0, 0), 2, kRet}},
          {100, {'H', 'i', '!'}},
          {110, {3}}}},
        {"index field above GR7 where only R1 counts",
         {{0, {op(0x00, 9, 9), op(0x64, 9, 0), 4, 0, kRet}}}},
        {"register field above GR7", {{0, {op(0x14, 8, 0), kRet}}}, 0, {}, 0xFFFF, true},
        {"unregistered code", {{0, {0x0000, 0x0900, kRet}}}, 0, {}, 0xFFFF, true},
        {"pushes up to the overflow",
         {{0, {op(0x70, 0, 0), 7, op(0x64, 0, 0), 0}}},
         0,
         {},
         0xFFFF,
         true},
        {"one push left above the overflow", {{0, {op(0x70, 0, 0), 5, kRet}}}, 0, {}, 0xFE3E, true},
        {"push from SP #10000 fills slot 0", {{0, {op(0x70, 0, 0), 9, kRet}}}, 0, {}, 0x10000},
        {"POP at SP #10000", {{0, {op(0x71, 1, 0), kRet}}}, 0, {}, 0x10000, true},
        {"POP below the stack area", {{0, {op(0x71, 1, 0), kRet}}}, 0, {}, 0xFE0A, true},
        {"RET after popping slot 0",
         {{0, {op(0x80, 0, 0), 4, kRet, 0, op(0x71, 1, 0), op(0x71, 2, 0), kRet}}},
         0,
         {},
         0xFFFF,
         true},
        {"CALL with SP above the area",
         {{0, {op(0x80, 0, 0), 4, kRet, 0, kRet}}},
         0,
         {},
         0x10001,
         true},
        {"LD at the read limit", {{0, {op(0x10, 1, 0), 6795, kRet}}, {6795, {0x4321}}}},
        {"LD past the read limit through the index",
         {{0, {op(0x12, 1, 0), 6790, op(0x10, 2, 1), 6, kRet}}},
         0,
         {},
         0xFFFF,
         true},
        {"CPL past the read limit", {{0, {op(0x41, 1, 0), 6796, kRet}}}, 0, {}, 0xFFFF, true},
        {"ST to the last word", {{0, {op(0x12, 1, 0), 77, op(0x11, 1, 0), 6799, kRet}}}},
        {"ST to the spare slot", {{0, {op(0x11, 1, 0), 6800, kRet}}}, 0, {}, 0xFFFF, true},
        {"run through the spare slot",
         {{6799, {0x0000}}, {6800, {0x0000}}},
         6799,
         {},
         0xFFFF,
         true},
        {"RET in the spare slot", {{0, {op(0x64, 0, 0), 6800}}, {6800, {kRet}}}},
        {"jump to #FFFF through the index",
         {{0, {op(0x64, 0, 1), 10}}},
         0,
         {{1, 0xFFF5}},
         0xFFFF,
         true},
        {"JMI wraps to 9 through the index",
         {{0, {op(0x12, 2, 0), 0x8000, op(0x14, 2, 2), op(0x61, 0, 1), 10}}, {9, {kRet}}},
         0,
         {{1, 0xFFFF}}},
    };
    // 4 shift codes, 4 values and 6 counts add 96 programs; the counts 16, 17 and 20 reach or pass
    // the 16-bit word width.
    for (int code : {0x50, 0x51, 0x52, 0x53})
        for (int value : {0x0001, 0x4000, 0x8000, 0xC001})
            for (int n : {0, 1, 15, 16, 17, 20})
                list.push_back(shiftProgram(code, value, n));
    return list;
}

TEST_F(RunModesTest, FastRunsLeaveTheMachineAsTheStepRunDoes)
{
    for (const ModeProgram& p : programs())
        expectSameAsStep(p);
}

// Where the run modes differ on purpose: the step run's ADDA and SUBA read up to the spare
// slot, the risky run's XOR reads two words further, and only the step run checks the stack
// minimum before a PUSH, so a hand-set SP at the overflow stops it before the push.
TEST_F(RunModesTest, DeliberateDifferencesBetweenTheModes)
{
    // stops and sp hold the expected result for each mode, in RunMode order.
    struct Case {
        ModeProgram program;
        std::array<bool, 3> stops; // step, RunJf, RunRiskyFast
        std::array<int, 3> sp;
    };
    // ADDA at 6800 goes on only in the step run. XOR at 6797 stops every mode but the risky one.
    // From SP 0xFE3D the step run stops before pushing, while both fast runs push once to 0xFE3C.
    const std::vector<Case> cases = {
        {{"ADDA at 6800", {{0, {op(0x20, 1, 0), 6800, kRet}}}},
         {false, true, true},
         {0xFFFF, 0xFFFF, 0xFFFF}},
        {{"XOR at 6797", {{0, {op(0x32, 1, 0), 6797, kRet}}}},
         {true, true, false},
         {0xFFFF, 0xFFFF, 0xFFFF}},
        {{"PUSH at the overflow", {{0, {op(0x70, 0, 0), 1, kRet}}}, 0, {}, 0xFE3D},
         {true, true, true},
         {0xFE3D, 0xFE3C, 0xFE3C}},
    };
    for (const Case& c : cases) {
        for (RunMode mode : {RunMode::Step, RunMode::Fast, RunMode::Risky}) {
            const MachineState s = run(c.program, mode);
            // RunMode's value is the index into stops and sp.
            const size_t i = static_cast<size_t>(mode);
            EXPECT_EQ(s.stopped, c.stops[i]) << c.program.name << " " << modeName(mode);
            EXPECT_EQ(s.sp, c.sp[i]) << c.program.name << " " << modeName(mode);
        }
    }
}

} // namespace
