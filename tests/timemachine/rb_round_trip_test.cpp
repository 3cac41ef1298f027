// Record-then-undo over a program that uses every kind of record, IN and OUT.
#include "foundation/run_state.h"
#include "machine/word_text.h"
#include "timemachine/step_back.h"
#include "timemachine/time_machine_fixture.h"

using namespace Qt::StringLiterals;

namespace {

class RoundTripTest : public TimeMachineFixture {
protected:
    // Every recordable instruction kind, then OUT and IN; words as assembled.
    void loadProgram()
    {
        load(0, {0x1210, 5,      0x1220, 0x20,               // LAD GR1,5; LAD GR2,#20
                 0x1030, 0x140,  0x1130, 0x141,              // LD GR3,#140; ST GR3,#141
                 0x2030, 0x140,  0x2130, 0x140,              // ADDA, SUBA
                 0x2230, 0x140,  0x2330, 0x140,              // ADDL, SUBL
                 0x3030, 0x140,  0x3130, 0x140,              // AND, OR
                 0x3230, 0x140,  0x4030, 0x140,              // XOR, CPA
                 0x4130, 0x140,  0x5030, 1,                  // CPL, SLA GR3,1
                 0x5130, 1,      0x5230, 2,      0x5330, 2,  // SRA, SLL, SRL
                 0x1443, 0x2441, 0x2541, 0x2641,             // LD, ADDA, SUBA, ADDL (registers)
                 0x2741, 0x3441, 0x3541, 0x3641,             // SUBL, AND, OR, XOR
                 0x4441, 0x4541, 0x0000,                     // CPA, CPL, NOP
                 0x6400, 47,     0x6500, 49,     0x6100, 51, // JUMP, JPL, JMI
                 0x6200, 53,     0x6300, 55,     0x6600, 57, // JNZ, JZE, JOV
                 0x7000, 0x1234, 0x7150,                     // PUSH #1234; POP GR5
                 0x8000, 96,                                 // CALL 96
                 0x1210, 0x150,  0x1220, 0x158,              // LAD GR1,#150; LAD GR2,#158
                 0xF000, 2,                                  // SVC 2 (OUT)
                 0x1210, 0x170,  0x1220, 0x17F,              // LAD GR1,#170; LAD GR2,#17F
                 0xF000, 0xBB01,                             // SVC #BB01 (IN)
                 0x0000});
        load(96, {0x1260, 9, 0x8100}); // LAD GR6,9; RET
        load(0x140, {0x8007});
        load(0x150, {'H', 'I'});
        load(0x158, {2});
        load(0x170, {0x1111, 0x2222});
        load(0x17F, {0x3333});
    }
};

TEST_F(RoundTripTest, EveryStepWindsBackToTheStateBeforeIt)
{
    comet2& m = freshMachine();
    m.set_max_memory(0x200, QString());
    loadProgram();
    currentRunState().place(Work::Paused);
    controller->SetMaxRBKazu(10000);
    typed = u"AB"_s;
    startAt(0);

    // Each action with the state before it and the records it added.
    struct Action {
        MachineSnapshot before;
        size_t records;
    };
    std::vector<Action> actions;
    auto act = [&](auto&& doIt) {
        const MachineSnapshot before = MachineSnapshot::of(m);
        const size_t n = queue().size();
        doIt();
        actions.push_back({before, queue().size() - n});
    };
    for (int guard = 0; m.GetPR() != 72; ++guard) {
        ASSERT_LT(guard, 60) << "PR " << m.GetPR() << boxes.texts.join(u'\n').toStdString();
        act([&] { ASSERT_EQ(step(), 0); });
    }
    act([&] { ASSERT_EQ(step(), 0); }); // the IN call: asks, records its length record
    EXPECT_EQ(currentRunState().RunKind(), StepKind::InTextPerStep);
    for (int i = 0; i < 2 + 2; ++i)
        act([&] { m.svc5f0InTransfer(); });
    EXPECT_EQ(currentRunState().RunKind(), StepKind::OneInstruction);
    EXPECT_EQ(m.GetMryVal(0x17F), 2);
    EXPECT_EQ(m.GetMryVal(0x170), 'A');
    EXPECT_EQ(m.GetMryVal(0x171), 'B');
    act([&] { ASSERT_EQ(step(), 0); }); // NOP after the call
    EXPECT_EQ(outTexts, QStringList{u"HI"_s});
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();

    // Wind back action by action, each to the state before it. A character record leaves the
    // call made and its transfer pending, one character less, PR after the SVC; the length
    // record, taken as the call is made, takes the machine back to the state before the SVC,
    // where only the address of the next IN character is left for the SVC to set again.
    size_t inCall = 0;
    while (inCall < actions.size() && actions[inCall].before.pr != 72)
        ++inCall;
    ASSERT_EQ(actions[inCall].records, 1u);
    ASSERT_EQ(actions[inCall + 1].records, 0u) << "the length word's step";
    for (size_t a = actions.size(); a-- > 0;) {
        const Action& action = actions[a];
        for (size_t r = 0; r < action.records; ++r)
            ASSERT_GE(OneStepBack(nullptr, nullptr), 0);
        if (action.records == 0)
            continue;
        MachineSnapshot expected = action.before;
        const MachineSnapshot now = MachineSnapshot::of(m);
        if (a <= inCall)
            expected.inNextAdr = now.inNextAdr;
        EXPECT_TRUE(now == expected) << "action " << a << ": " << now.diff(expected);
        if (a > inCall + 1 && a <= inCall + 3) {
            EXPECT_EQ(currentRunState().RunKind(), StepKind::InTextPerStep) << "action " << a;
        }
    }
    EXPECT_TRUE(queue().empty());
    EXPECT_EQ(m.GetPR(), 0);
    // The IN window came back once, read-only, with the text typed.
    EXPECT_EQ(inOkEnabled, (std::vector<bool>{true, false}));
    EXPECT_EQ(inDefaults.last(), u"AB"_s);
    // The OUT window was shown again while winding back.
    EXPECT_EQ(outTexts, (QStringList{u"HI"_s, u"HI"_s}));
    EXPECT_EQ(currentRunState().AtWork(), Work::Paused);
    EXPECT_EQ(currentRunState().RunKind(), StepKind::OneInstruction);
}

TEST_F(RoundTripTest, AnInOfNCharactersTakesNPlusTwoStepsAndNPlusOneUndos)
{
    comet2& m = freshMachine();
    loadProgram();
    currentRunState().place(Work::Paused);
    typed = u"VWXYZ"_s;
    startAt(72);
    m.SetRegWord(1, 0x170);
    m.SetRegWord(2, 0x17F);
    ASSERT_EQ(step(), 0);
    ASSERT_EQ(queue().size(), 1u) << "the call records its length record as it is made";
    EXPECT_EQ(queue().back().svcMark, RbRecord::kInLengthMark);
    int steps = 0;
    do {
        m.svc5f0InTransfer();
        ++steps;
    } while (currentRunState().RunKind() != StepKind::OneInstruction && steps < 20);
    EXPECT_EQ(steps, 5 + 2);
    ASSERT_EQ(queue().size(), 6u);
    for (const RbRecord& r : queue())
        EXPECT_EQ(r.pr, 72);
    int undos = 0;
    while (!queue().empty() && undos < 20) {
        OneStepBack(nullptr, nullptr);
        ++undos;
    }
    EXPECT_EQ(undos, 5 + 1);
    EXPECT_EQ(m.GetMryVal(0x17F), 0x3333);
    EXPECT_EQ(m.GetMryVal(0x170), 0x1111);
    EXPECT_EQ(m.GetMryVal(0x174), 0);
    EXPECT_EQ(m.GetPR(), 72);
    EXPECT_FALSE(m.GetINLengthWritten());
}

// An OUT call takes two undos: the first shows its text again and leaves the call made, PR
// after it, so a step forwards goes on after the call and prints nothing twice; the second
// takes the call back.
TEST_F(RoundTripTest, UndoingAnOutShowsItsTextThenTakesTheCallBack)
{
    comet2& m = pausedAtAnOutCall(0x0000);
    ASSERT_EQ(step(), 0);
    ASSERT_EQ(queue().size(), 2u);
    EXPECT_EQ(OneStepBack(nullptr, nullptr), 1);
    EXPECT_EQ(outTexts, (QStringList{u"OK"_s, u"OK"_s}));
    EXPECT_EQ(m.GetPR(), 2);
    EXPECT_EQ(OneStepBack(nullptr, nullptr), 0);
    EXPECT_EQ(m.GetPR(), 0);
    EXPECT_EQ(outTexts.size(), 2);
}

TEST_F(RoundTripTest, UndoingAnStAboveTheHighestDefinedWordRestoresTheTrueOldWord)
{
    comet2& m = freshMachine();
    m.set_max_memory(0x10, QString());
    load(0, {0x1130, 0x200});
    load(0x10, {0x0AAA});
    load(0x200, {0x0BBB});
    m.SetRegWord(3, 0x0CCC);
    startAt(0);
    ASSERT_EQ(step(), 0);
    ASSERT_EQ(queue().size(), 1u);
    EXPECT_EQ(queue().back().valid, 0);
    EXPECT_EQ(queue().back().oldMryWord, 0x0AAA) << "the word at the highest defined address";
    EXPECT_EQ(m.GetMryVal(0x200), 0x0CCC);
    EXPECT_EQ(OneStepBack(nullptr, nullptr), 0);
    EXPECT_EQ(m.GetMryVal(0x200), 0x0BBB);
    EXPECT_EQ(m.GetMryVal(0x10), 0x0AAA);
    EXPECT_EQ(m.GetPR(), 0);
}

TEST_F(RoundTripTest, UndoingAnStWithoutIndexIgnoresGr0)
{
    // ST GR3,#100 with GR0 = 5 and ST GR3,#100,GR2 with GR2 = 3: only a named index adds.
    const struct {
        const char* name;
        int word;
        int target;
    } cases[] = {{"no index", 0x1130, 0x100}, {"GR2 as index", 0x1132, 0x103}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        comet2& m = freshMachine();
        m.set_max_memory(0x200, QString());
        load(0, {c.word, 0x100});
        load(0x100, {0x0AAA, 0, 0, 0x0DDD, 0, 0x0BBB});
        m.SetRegWord(0, 5);
        m.SetRegWord(2, 3);
        m.SetRegWord(3, 0x0CCC);
        startAt(0);
        ASSERT_EQ(step(), 0);
        ASSERT_EQ(queue().size(), 1u);
        EXPECT_EQ(queue().back().adr, c.target);
        EXPECT_EQ(m.GetMryVal(c.target), 0x0CCC);
        EXPECT_EQ(OneStepBack(nullptr, nullptr), 0);
        EXPECT_EQ(m.GetMryVal(0x100), 0x0AAA);
        EXPECT_EQ(m.GetMryVal(0x103), 0x0DDD);
        EXPECT_EQ(m.GetMryVal(0x105), 0x0BBB);
        EXPECT_EQ(m.GetPR(), 0);
    }
}

TEST_F(RoundTripTest, UndoingAPushWithSpOutsideTheAreaRewritesOnlySlotOne)
{
    comet2& m = freshMachine();
    load(0, {0x0000});
    startAt(0);
    m.SetSP(0xFE0B);
    RbRecord r;
    bool known = false;
    load(0, {0x7000, 5});
    r = MakeRbRecord(m, 0, &known);
    ASSERT_TRUE(known);
    EXPECT_EQ(r.valid, 0);
    EXPECT_EQ(r.sp, 0xFFFF);
    EXPECT_EQ(r.outOfRangeSP, 0xFE0B);
    m.SetStackAreaValAtAdrByForce(77, 1);
    r.oldStackWord = 55;
    queue().push_back(r);
    EXPECT_EQ(OneStepBack(nullptr, nullptr), 0);
    EXPECT_EQ(m.GetSP(), 0xFFFF);
    EXPECT_EQ(m.GetStackSlot(1), 55);
    EXPECT_EQ(stack()->cell(memgrid::kWordCol, 0xFFFF - 0xFE0D), wordtext::wordColumnText(55));
}

} // namespace
