// The window side of the machine tests: what a run shows in the window around it.
#include "machine/word_text.h"
#include "support/window_machine_fixture.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Comet2Test = WindowMachineFixture;

TEST_F(Comet2Test, ConstructionSetsRegistersByTheirInitialKind)
{
    // The register setting is chosen before the machine exists because construction reads it. With
    // 2, all eight registers start at 0xAFFF and the grid shows that value.
    controller->RegSetRadioGroup = 2;
    comet2& m = newMachine();
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(m.GetRegVal(n), 0xAFFF);
    EXPECT_EQ(reg()->cell(reggrid::kValueCol, reggrid::kGR0Row + 7),
              wordtext::wordColumnText(0xAFFF));
}

TEST_F(Comet2Test, DestructionShowsAllRegistersAndKeepsTheEndOfPrograms)
{
    comet2& m = newMachine();
    m.set_max_memory(120, u"tag"_s);
    m.SetRegWord(1, 0x41);
    m.SetPR(12);
    // Resetting the pointer destroys the machine, so the checks below read only what it left in
    // the controller and the grid. GR1's 0x41 shows as character, hex, decimal and signed.
    machine.reset();
    EXPECT_EQ(controller->GetMaxDefinedMemory(), 120);
    EXPECT_EQ(reg()->cell(reggrid::kValueCol, reggrid::kGR0Row + 1), u" 'A': #0041:  65:  +65:"_s);
    EXPECT_EQ(reg()->cell(reggrid::kValueCol, reggrid::kPRRow), prValueText(12));
}

} // namespace
