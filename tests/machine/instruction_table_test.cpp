// The instruction table against the machine itself: one step of every opcode byte writes
// exactly what the table's row says and moves PR past the row's words or to its target.
#include "machine/instruction_table.h"
#include "machine/machine_fixture.h"
#include "support/machine_snapshot.h"
#include "support/opcode_stage.h"

#include <set>
#include <string>

namespace {

using InstructionTableTest = MachineFixture;

// The parts of the table's writes that differ between two states; PR aside.
unsigned changedParts(const MachineSnapshot& a, const MachineSnapshot& b)
{
    unsigned parts = 0;
    if (a.gr != b.gr)
        parts |= instr::kGR;
    if (a.fr != b.fr || a.ofFlag != b.ofFlag || a.sf != b.sf || a.zf != b.zf)
        parts |= instr::kFlags;
    if (a.memory != b.memory)
        parts |= instr::kMemory;
    if (a.sp != b.sp)
        parts |= instr::kSP;
    if (a.stack != b.stack)
        parts |= instr::kStackWord;
    if (a.os != b.os)
        parts |= instr::kOS;
    return parts;
}

std::set<size_t> differingIndexes(const std::vector<int>& a, const std::vector<int>& b)
{
    std::set<size_t> out;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            out.insert(i);
    return out;
}

TEST_F(InstructionTableTest, EveryOpcodeWritesWhatItsRowSaysAndMovesPrByItsLength)
{
    int rows = 0;
    for (int op = 0; op < 256; ++op) {
        const instr::Instruction& row = instr::of(op);
        SCOPED_TRACE("opcode #" + std::to_string(op) + " " +
                     QString::fromUtf16(row.mnemonic.data(), row.mnemonic.size()).toStdString());
        comet2& m = newMachine();
        OpcodeStage::place(m, op);
        const MachineSnapshot before = MachineSnapshot::of(m);
        const int result = step();
        const MachineSnapshot after = MachineSnapshot::of(m);
        if (!OpcodeStage::runs(op)) {
            // The run ends at the code and nothing of the machine changes.
            EXPECT_NE(result, 0);
            EXPECT_TRUE(after == before) << after.diff(before);
            continue;
        }
        ++rows;
        ASSERT_EQ(result, 0) << boxes.texts.join(u'\n').toStdString();
        EXPECT_EQ(changedParts(before, after), row.writes & ~(instr::kJump | instr::kSvc))
            << after.diff(before);
        // The register an instruction writes is the one its register field names.
        if (row.writes & instr::kGR) {
            EXPECT_EQ(differingIndexes(before.gr, after.gr), std::set<size_t>{1});
        }
        if (row.writes & instr::kMemory) {
            EXPECT_EQ(differingIndexes(before.memory, after.memory),
                      std::set<size_t>{OpcodeStage::kTarget});
        }
        const int next = OpcodeStage::kStart + row.words;
        if (row.writes & instr::kJump) {
            const int target =
                row.form == instr::Form::NoOperand ? OpcodeStage::kReturn : OpcodeStage::kTarget;
            EXPECT_TRUE(after.pr == next || after.pr == target) << "PR " << after.pr;
        } else {
            EXPECT_EQ(after.pr, next);
        }
    }
    EXPECT_EQ(rows, 38) << "the instructions a step runs";
}

// The register grids select GR r when a step stops before an instruction that loads, changes or
// stores it, as the table says; a compare, a jump, the stack and SVC instructions select none.
// For every instruction that exists, those are the codes #01 to #3F, #50 to #5F and #71; a code
// no instruction has selects GR r in the same ranges, where the step before its stop shows it.
TEST_F(InstructionTableTest, TheRegisterGridsSelectGrRBeforeTheInstructionsThatWorkOnIt)
{
    const GridRect gr3{0, 3 * 3 + 6, 0, 3 * 3 + 6};
    for (int op = 0; op < 256; ++op) {
        SCOPED_TRACE("opcode #" + std::to_string(op));
        const instr::Instruction& row = instr::of(op);
        const bool inRanges =
            (op >= 0x01 && op <= 0x3F) || (op >= 0x50 && op <= 0x5F) || op == 0x71;
        if (row.exists()) {
            EXPECT_EQ(row.worksOnR(), inRanges);
        }
        EXPECT_EQ(row.selectsR, inRanges);
        newMachine();
        // A NOP, then the instruction with r = 3.
        load(0, {0x0000, (op << 8) | 0x30, 0});
        view.bitGrid.setSelection(GridRect{1, 0, 1, 0});
        startAt(0);
        ASSERT_EQ(step(), 0);
        EXPECT_EQ(view.bitGrid.selection() == gr3, inRanges);
    }
}

} // namespace
