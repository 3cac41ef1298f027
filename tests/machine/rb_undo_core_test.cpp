// The time machine winds the machine back in the core alone: with no view registered, each
// recorded step of every instruction and of a whole assembled program is undone exactly, and an
// empty queue or a record without an undo is answered by name.
#include "assembler/pipeline/game.h"
#include "foundation/asm_setting.h"
#include "foundation/run_state.h"
#include "machine/comet2.h"
#include "machine/instruction_table.h"
#include "machine/main_window_view.h"
#include "machine/rb_recording.h"
#include "machine/rb_undo.h"
#include "support/machine_snapshot.h"
#include "support/message_recorder.h"
#include "support/opcode_stage.h"
#include "support/source_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class RbUndoCoreTest : public ::testing::Test {
protected:
    RbUndoCoreTest() : savedSetting(*pAsmSetting)
    {
        pAsmSetting->SetEnglish(1);
        pAsmSetting->SetCompactAssembleFlag(0);
        ClearRbDeque();
    }
    ~RbUndoCoreTest() override
    {
        ClearRbDeque();
        *pAsmSetting = savedSetting;
    }

    // A new machine of the core's own view, as an assembly leaves one.
    comet2& freshMachine()
    {
        currentView().RenewMachine();
        return *currentView().CurrentMachine();
    }

    MessageRecorder boxes;
    AsmSetting savedSetting;
};

TEST_F(RbUndoCoreTest, EveryInstructionsStepWindsBackWithNoView)
{
    ASSERT_EQ(mainWindowView(), nullptr);
    int undone = 0;
    for (int op = 0; op < 256; ++op) {
        if (!OpcodeStage::runs(op))
            continue;
        SCOPED_TRACE("opcode #" + std::to_string(op));
        comet2& m = freshMachine();
        OpcodeStage::place(m, op);
        // An OUT, not the stage's undefined call: the undefined calls' notes are counted for
        // the whole process, and one test alone meets them.
        if (instr::of(op).mnemonic == u"SVC")
            m.SetMryVal(OpcodeStage::kStart + 1, instr::kSvcOut);
        const MachineSnapshot before = MachineSnapshot::of(m);
        ASSERT_EQ(RbStep(m, OpcodeStage::kStart), 0);
        m.RunTimer(nullptr);
        ASSERT_EQ(CoreRbDeque().size(), 1u);
        EXPECT_EQ(UndoNewestRecord(nullptr), RbUndo::Undone);
        EXPECT_TRUE(CoreRbDeque().empty());
        const MachineSnapshot now = MachineSnapshot::of(m);
        EXPECT_TRUE(now == before) << now.diff(before);
        ++undone;
    }
    EXPECT_EQ(undone, 38);
}

// Assembled and run in the core with a record before each step, the program winds back through
// every state it passed, CALLs, PUSHes and stores included, to its start.
TEST_F(RbUndoCoreTest, AnAssembledProgramWindsBackToItsStartWithNoView)
{
    ASSERT_EQ(mainWindowView(), nullptr);
    const QStringList lines =
        fileLines(QStringLiteral(VORKENTA_TEST_DATA_DIR "/programs/three_programs_call.txt"));
    {
        Game game(PreparedSource{lines, lines, {}});
        ASSERT_EQ(game.FightAutoStep(), Game::kAssembled) << qPrintable(boxes.texts.join(u'\n'));
    }
    comet2* m = currentView().CurrentMachine();
    ASSERT_NE(m, nullptr);
    std::vector<MachineSnapshot> passed;
    StepOutcome outcome = StepOutcome::GoOn;
    while (outcome == StepOutcome::GoOn && passed.size() < 200) {
        passed.push_back(MachineSnapshot::of(*m));
        ASSERT_EQ(RbStep(*m, m->GetPR()), 0);
        outcome = m->RunTimer(nullptr);
    }
    ASSERT_EQ(outcome, StepOutcome::Ended) << qPrintable(boxes.texts.join(u'\n'));
    // Within the queue's bound, so every step is kept.
    ASSERT_LT(passed.size(), 100u);
    ASSERT_EQ(CoreRbDeque().size(), passed.size());
    while (!passed.empty()) {
        SCOPED_TRACE("back to step " + std::to_string(passed.size() - 1));
        ASSERT_EQ(UndoNewestRecord(nullptr), RbUndo::Undone);
        const MachineSnapshot now = MachineSnapshot::of(*m);
        ASSERT_TRUE(now == passed.back()) << now.diff(passed.back());
        passed.pop_back();
    }
    EXPECT_EQ(UndoNewestRecord(nullptr), RbUndo::NothingToUndo);
    EXPECT_TRUE(boxes.texts.isEmpty()) << qPrintable(boxes.texts.join(u'\n'));
}

TEST_F(RbUndoCoreTest, NothingToUndoAndARecordWithoutAnUndoAreSaidByName)
{
    ASSERT_EQ(mainWindowView(), nullptr);
    // No machine yet.
    ASSERT_EQ(currentView().CurrentMachine(), nullptr);
    CoreRbDeque().push_back(RbRecord{});
    EXPECT_EQ(UndoNewestRecord(nullptr), RbUndo::NothingToUndo);
    ClearRbDeque();

    comet2& m = freshMachine();
    EXPECT_EQ(UndoNewestRecord(nullptr), RbUndo::NothingToUndo);

    // A record of a code without an instruction is dropped and changes nothing.
    OpcodeStage::place(m, instr::firstWord(u"LAD", instr::Form::RegAdr) >> 8);
    const MachineSnapshot before = MachineSnapshot::of(m);
    RbRecord stray;
    stray.opcode = 0xFF00;
    stray.pr = 0;
    CoreRbDeque().push_back(stray);
    EXPECT_EQ(UndoNewestRecord(nullptr), RbUndo::NoUndo);
    EXPECT_TRUE(CoreRbDeque().empty());
    const MachineSnapshot now = MachineSnapshot::of(m);
    EXPECT_TRUE(now == before) << now.diff(before);
    EXPECT_TRUE(boxes.texts.isEmpty()) << qPrintable(boxes.texts.join(u'\n'));
}

} // namespace
