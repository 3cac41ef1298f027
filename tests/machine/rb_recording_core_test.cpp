// The time machine's records live in the core: with no view registered a step is recorded onto
// the core's own queue, which keeps the default bound of records and empties on request.
#include "machine/comet2.h"
#include "machine/instruction_table.h"
#include "machine/main_window_view.h"
#include "machine/rb_recording.h"
#include "support/opcode_stage.h"

#include <gtest/gtest.h>

namespace {

class RbRecordingCoreTest : public ::testing::Test {
protected:
    RbRecordingCoreTest() { ClearRbDeque(); }
    ~RbRecordingCoreTest() override { ClearRbDeque(); }
};

TEST_F(RbRecordingCoreTest, AStepIsRecordedOntoTheCoresQueueWithNoView)
{
    ASSERT_EQ(mainWindowView(), nullptr);
    comet2 m;
    constexpr int lad = instr::firstWord(u"LAD", instr::Form::RegAdr) >> 8;
    OpcodeStage::place(m, lad);
    ASSERT_EQ(RbStep(m, OpcodeStage::kStart), 0);
    ASSERT_EQ(CoreRbDeque().size(), 1u);
    const RbRecord& r = CoreRbDeque().back();
    EXPECT_EQ(r.kind, RbKindLAD);
    EXPECT_EQ(r.pr, OpcodeStage::kStart);
    EXPECT_EQ(r.regNr, 1);
    EXPECT_EQ(r.oldRegVal, 0x1234);
    ClearRbDeque();
    EXPECT_TRUE(CoreRbDeque().empty());
}

TEST_F(RbRecordingCoreTest, WithNoViewTheQueueKeepsTheNewestHundredRecords)
{
    ASSERT_EQ(mainWindowView(), nullptr);
    comet2 m;
    constexpr int lad = instr::firstWord(u"LAD", instr::Form::RegAdr) >> 8;
    OpcodeStage::place(m, lad);
    for (int i = 0; i < 101; ++i) {
        m.SetRegWord(1, i);
        ASSERT_EQ(RbStep(m, OpcodeStage::kStart), 0);
    }
    ASSERT_EQ(CoreRbDeque().size(), 100u);
    // The first record went; the oldest kept is the second.
    EXPECT_EQ(CoreRbDeque().front().oldRegVal, 1);
    EXPECT_EQ(CoreRbDeque().back().oldRegVal, 100);
}

} // namespace
