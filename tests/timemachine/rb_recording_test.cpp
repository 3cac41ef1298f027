// Tests of recording the machine's steps for winding back: the queue, recorders and undo.
#include "foundation/run_state.h"
#include "timemachine/step_back.h"
#include "timemachine/time_machine_fixture.h"

using namespace Qt::StringLiterals;

namespace {

using RecordingTest = TimeMachineFixture;

// Each case sets the bound, fills 30 words with NOP, and steps 25 times, so the queue keeps
// min(bound, 25) records, and a zero or negative bound keeps none. With bound 10, the records kept
// are those of PR 15 to 24: the back is 24 and the front is 25 - 10 = 15. With bound 100, all 25
// are kept and the front is PR 0.
TEST_F(RecordingTest, TheQueueKeepsTheLastMaxRBKazuRecords)
{
    struct Case {
        int bound;
        size_t kept;
    };
    // A Case is copied by value, which is cheap for two numbers.
    for (const Case c : {Case{10, 10}, Case{0, 0}, Case{-5, 0}, Case{100, 25}}) {
        freshMachine();
        controller->SetMaxRBKazu(c.bound);
        for (int a = 0; a < 30; ++a)
            load(a, {0x0000});
        startAt(0);
        for (int i = 0; i < 25; ++i)
            ASSERT_EQ(step(), 0);
        ASSERT_EQ(queue().size(), c.kept) << "bound " << c.bound;
        if (c.kept > 0) {
            EXPECT_EQ(queue().back().pr, 24);
            EXPECT_EQ(queue().front().pr, static_cast<int>(25 - c.kept));
        }
    }
}

// freshMachine makes a new machine and hands it to the controller; the record taken for the old
// machine must not survive that.
TEST_F(RecordingTest, ANewMachineEmptiesTheQueue)
{
    freshMachine();
    load(0, {0x0000});
    startAt(0);
    step();
    ASSERT_EQ(queue().size(), 1u);
    freshMachine();
    EXPECT_TRUE(queue().empty());
}

// The second word is 0x3300, a code MakeRbRecord reports as unknown (see the loop at the end of
// RecordersKeepWhatTheirKindNeeds). Stepping onto it drops the record the first NOP made, marks
// the machine as stopped for records, and shows a box in language 1 whose text carries the mark
// checked below.
TEST_F(RecordingTest, AnUnrecordableCodeStopsRecordingForThisMachine)
{
    controller->setLanguage(1);
    comet2& m = freshMachine();
    load(0, {0x0000, 0x3300, 0x0000});
    startAt(0);
    step();
    ASSERT_EQ(queue().size(), 1u);
    step();
    EXPECT_TRUE(queue().empty());
    EXPECT_TRUE(m.RecordsStopped());
    ASSERT_FALSE(boxes.texts.isEmpty());
    EXPECT_TRUE(boxes.texts.first().contains(u"E3E28B8D"_s));
}

// With the power flag at 0, the NOP, the OUT (SVC 2) and the IN (SVC #BB01) leave the queue empty,
// and so do the three IN transfers. The 'Q' at address 100, named by GR1, shows the IN really ran.
TEST_F(RecordingTest, WithThePowerOffNothingIsRecordedNotEvenInAndOut)
{
    comet2& m = freshMachine();
    controller->SetRBonFlag(0);
    currentRunState().place(Work::Paused);
    typed = u"Q"_s;
    load(0, {0x0000, 0xF000, 2, 0xF000, 0xBB01});
    m.SetRegWord(1, 100);
    m.SetRegWord(2, 200);
    startAt(0);
    for (int i = 0; i < 3; ++i)
        step();
    for (int i = 0; i < 3; ++i)
        m.svc5f0InTransfer();
    EXPECT_TRUE(queue().empty());
    EXPECT_EQ(m.GetMryVal(100), 'Q');
}

// The OUT record comes second. It holds the SVC number 2 as word2, the call's own PR, and the text
// read from GR1 = 100 with its length at GR2 = 200.
TEST_F(RecordingTest, AnOutCallAddsItsStepRecordAndTheOutRecordWithTheText)
{
    pausedAtAnOutCall(0);
    step();
    ASSERT_EQ(queue().size(), 2u);
    EXPECT_EQ(queue()[0].kind, RbKindPrOnly);
    EXPECT_EQ(queue()[0].opcode, 0xF000);
    EXPECT_EQ(queue()[1].svcMark, RbRecord::kOutMark);
    EXPECT_EQ(queue()[1].word2, 2);
    EXPECT_EQ(queue()[1].pr, 0);
    EXPECT_EQ(queue()[1].outText, u"OK"_s);
}

// For each case, the words are written at address 0 and decoded, and the record's kind is
// compared. The opcode kept is the first word's upper byte, so 0x1030 gives 0x1000.
TEST_F(RecordingTest, RecordersKeepWhatTheirKindNeeds)
{
    comet2& m = freshMachine();
    m.SetRegWord(3, 0x1234);
    m.SetSP(0xFFFF);
    struct Case {
        std::vector<int> words;
        int kind;
    };
    const Case cases[] = {
        {{0x1030, 5}, RbKindRegOp},  {{0x1130, 5}, RbKindST},      {{0x1230, 5}, RbKindLAD},
        {{0x8100}, RbKindRET},       {{0x4030, 5}, RbKindCompare}, {{0x6400, 5}, RbKindPrOnly},
        {{0x7000, 5}, RbKindPush},   {{0x7130}, RbKindPOP},        {{0x8000, 5}, RbKindPush},
        {{0xF000, 3}, RbKindPrOnly},
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < c.words.size(); ++i)
            m.SetMryVal(static_cast<int>(i), c.words[i]);
        m.Decode(0);
        bool known = false;
        const RbRecord r = MakeRbRecord(m, 0, &known);
        EXPECT_TRUE(known);
        EXPECT_EQ(r.kind, c.kind) << std::hex << c.words[0];
        EXPECT_EQ(r.opcode, c.words[0] & 0xFF00);
    }
    // The register record keeps GR3's value from before the step (0x1234, set above) and the zero
    // flag, so an undo can restore both.
    m.SetMryVal(0, 0x1030);
    m.Decode(0);
    const RbRecord reg = MakeRbRecord(m, 0, nullptr);
    EXPECT_EQ(reg.regNr, 3);
    EXPECT_EQ(reg.oldRegVal, 0x1234);
    EXPECT_EQ(reg.zf, m.GetZFlag());
    // This record is made without a fresh Decode. The SP of 0xFFFF set above lies within the stack
    // area, so valid is 1.
    m.SetMryVal(0, 0x7000);
    const RbRecord push = MakeRbRecord(m, 0, nullptr);
    EXPECT_EQ(push.valid, 1);
    EXPECT_EQ(push.sp, 0xFFFF);
    // known starts true so that each of these codes must clear it.
    for (int code : {0x8800, 0x3300, 0x1300, 0x4200}) {
        m.SetMryVal(0, code);
        bool known = true;
        MakeRbRecord(m, 0, &known);
        EXPECT_FALSE(known) << std::hex << code;
    }
}

// Each undo on an empty queue returns 0 and shows one box. The first is made with language 1 and
// the second with language 0, so the expected list is English, then Japanese.
TEST_F(RecordingTest, UndoWithAnEmptyQueueSaysSoInTheBoxLanguage)
{
    freshMachine();
    controller->setLanguage(1);
    EXPECT_EQ(OneStepBack(nullptr, nullptr), 0);
    controller->setLanguage(0);
    EXPECT_EQ(OneStepBack(nullptr, nullptr), 0);
    EXPECT_EQ(boxes.texts,
              (QStringList{u"You cannot go back to the past any more.\nBut you can make clock "
                           u"advance from the past\nto the present again.\n\n"
                           u"OneStepBackTMCtrlBox  5EA9EBF6838C"_s,
                           u"もうこれ以上時間を過去に戻すことはできません。\n"
                           u"過去から現在に向けて時間を進めることはできます。\n\n"
                           u"OneStepBackTMCtrlBox  B906FF8791D4"_s}));
}

} // namespace
