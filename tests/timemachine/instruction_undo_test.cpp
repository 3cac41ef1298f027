// Recording then winding back one step of every opcode byte, as the instruction table
// describes it, restores the machine exactly; a code without an instruction is not recorded.
#include "machine/instruction_table.h"
#include "support/opcode_stage.h"
#include "timemachine/step_back.h"
#include "timemachine/time_machine_fixture.h"

#include <string>

namespace {

using InstructionUndoTest = TimeMachineFixture;

TEST_F(InstructionUndoTest, EveryInstructionsStepWindsBackToTheMachineBeforeIt)
{
    int undone = 0;
    for (int op = 0; op < 256; ++op) {
        if (!OpcodeStage::runs(op))
            continue;
        SCOPED_TRACE("opcode #" + std::to_string(op));
        comet2& m = freshMachine();
        OpcodeStage::place(m, op);
        const MachineSnapshot before = MachineSnapshot::of(m);
        ASSERT_EQ(step(), 0) << boxes.texts.join(u'\n').toStdString();
        ASSERT_EQ(queue().size(), 1u);
        EXPECT_EQ(OneStepBack(nullptr, nullptr), 0);
        const MachineSnapshot now = MachineSnapshot::of(m);
        EXPECT_TRUE(now == before) << now.diff(before);
        ++undone;
    }
    EXPECT_EQ(undone, 38);
}

TEST_F(InstructionUndoTest, ACodeWithoutAnInstructionStopsTheRecordsAndKeepsNone)
{
    for (int op = 0; op < 256; ++op) {
        if (OpcodeStage::runs(op))
            continue;
        SCOPED_TRACE("opcode #" + std::to_string(op));
        comet2& m = freshMachine();
        OpcodeStage::place(m, op);
        EXPECT_EQ(RbStep(m, OpcodeStage::kStart), -1);
        EXPECT_TRUE(queue().empty());
    }
}

} // namespace
