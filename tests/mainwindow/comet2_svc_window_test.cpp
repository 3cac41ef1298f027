// The window side of the machine tests: what a run shows in the window around it.
#include "foundation/run_state.h"
#include "support/window_machine_fixture.h"

#include "machine/word_text.h"

#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Records what the controller reports through its callbacks: each OUT text, each default offered
// to the IN prompt and each count passed to onDspINMoved. The IN prompt answers with whatever
// typed holds.
class SvcTest : public WindowMachineFixture {
protected:
    SvcTest()
    {
        controller->onShowOutWindow = [this](const QString& text) { outTexts.append(text); };
        controller->onAskInText = [this](const QString& defaultText) {
            inDefaults.append(defaultText);
            return typed;
        };
        controller->onDspINMoved = [this](int n) { moved.push_back(n); };
        inTimer = new QTimer(&form);
        controller->uIN_Timer = inTimer;
    }

    QStringList outTexts;
    QStringList inDefaults;
    QString typed;
    std::vector<int> moved;
    QTimer* inTimer = nullptr;
};

TEST_F(SvcTest, AutomaticRunMovesTheInTextOnTheInTimer)
{
    comet2& m = newMachine();
    typed = u"hi"_s;
    // GR1 holds the buffer address 100, and GR2 holds the address 90 that receives the length, as
    // the checks below show.
    m.SetRegWord(1, 100);
    m.SetRegWord(2, 90);
    currentRunState().place(Work::AutoStepRun);
    timer->start();
    EXPECT_EQ(m.svc5f0Step(0xBB01), 0);
    EXPECT_EQ(currentRunState().RunKind(), StepKind::InTextOnTimer);
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(inTimer->isActive());
    // The first tick writes only the length, 2 for "hi", at 90. The buffer at 100 is still 0 after
    // it.
    m.svc5f0InTransfer();
    EXPECT_EQ(m.GetMryVal(90), 2);
    EXPECT_EQ(m.GetMryVal(100), 0);
    m.svc5f0InTransfer();
    m.svc5f0InTransfer();
    EXPECT_EQ(m.GetMryVal(100), 'h');
    EXPECT_EQ(m.GetMryVal(101), 'i');
    EXPECT_EQ(moved, (std::vector<int>{1, 2}));
    EXPECT_FALSE(timer->isActive());
    // Both characters have moved, so this tick ends the transfer and swaps the two timers back.
    m.svc5f0InTransfer();
    EXPECT_EQ(currentRunState().RunKind(), StepKind::OneInstruction);
    EXPECT_FALSE(inTimer->isActive());
    EXPECT_TRUE(timer->isActive()) << "the fourth tick hands the run back";
}

} // namespace
