// A program with IN and OUT runs in the core alone, with no window: with no view registered the
// IN reads an empty line and the machine keeps the OUT text; with a view the IN reads the view's
// text and the view shows the OUT text. With no view at all the core assembles it too.
#include "assembler/pipeline/game.h"
#include "foundation/asm_setting.h"
#include "foundation/run_state.h"
#include "machine/assembly_listing.h"
#include "machine/comet2.h"
#include "machine/rb_recording.h"
#include "machine/rb_undo.h"
#include "support/fake_main_window_view.h"
#include "support/message_recorder.h"
#include "support/run_end_states.h"
#include "support/source_lines.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The program's lines of BUF and LEN (from 0).
constexpr int kBufLine = 4;
constexpr int kLenLine = 5;

class CoreRunTest : public ::testing::Test {
protected:
    CoreRunTest() : savedSetting(*pAsmSetting)
    {
        pAsmSetting->SetEnglish(1);
        pAsmSetting->SetCompactAssembleFlag(0);
    }
    ~CoreRunTest() override { *pAsmSetting = savedSetting; }

    // The source assembled on a view that then goes, so the machine runs with no view at all;
    // null when it does not assemble.
    std::unique_ptr<comet2> assembledWithNoView(const QString& source)
    {
        std::unique_ptr<comet2> machine;
        {
            FakeMainWindowView view;
            QStringList lines = source.split(u'\n');
            lines.removeLast();
            view.setSource(lines);
            Game game(view.source);
            if (game.FightAutoStep() != Game::kAssembled) {
                QStringList findings;
                for (int row = 0; row < view.msgErrorGrid.rowCount(); ++row)
                    findings << view.msgErrorGrid.cell(1, row);
                ADD_FAILURE() << qPrintable(findings.join(u'\n'));
                return nullptr;
            }
            machine = std::move(view.machine);
        }
        if (mainWindowView() != nullptr)
            return nullptr;
        return machine;
    }

    MessageRecorder boxes;
    AsmSetting savedSetting;
};

TEST_F(CoreRunTest, AProgramWithInAndOutRunsToItsEndWithAndWithoutAView)
{
    struct Case {
        const char* name;
        // The text the view's IN window gives; no view at all without one.
        std::optional<QString> typed;
    };
    const Case cases[] = {{"no view", std::nullopt}, {"a view typing abc", u"abc"_s}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.texts.clear();
        std::unique_ptr<comet2> machine;
        int bufAdr = 0;
        int lenAdr = 0;
        QStringList shown;
        auto view = std::make_unique<FakeMainWindowView>();
        view->setSource(
            fileLines(QStringLiteral(VORKENTA_TEST_DATA_DIR "/programs/echo_in_out.txt")));
        // Each case follows the last one's end: the assembly's events ready the state for the
        // next run, as the Assemble command does in the window.
        currentRunState().beginAssembly();
        {
            Game game(view->source);
            ASSERT_EQ(game.FightAutoStep(), Game::kAssembled)
                << qPrintable(boxes.texts.join(u'\n'));
        }
        currentRunState().endAssembly();
        bufAdr = assemblyListing().LineAdrOfLine(kBufLine);
        lenAdr = assemblyListing().LineAdrOfLine(kLenLine);
        if (c.typed) {
            view->onAskInText = [&c](const QString&) { return *c.typed; };
            view->onShowOutWindow = [&shown](const QString& text) { shown.append(text); };
        } else {
            machine = std::move(view->machine);
            view.reset();
            ASSERT_EQ(mainWindowView(), nullptr);
        }
        comet2& m = machine ? *machine : *view->machine;

        EXPECT_EQ(m.RunSteps(1000), StepOutcome::Ended) << qPrintable(boxes.texts.join(u'\n'));

        const QString expected = c.typed.value_or(QString());
        EXPECT_EQ(c.typed ? shown : m.OutTexts(), QStringList{expected});
        EXPECT_EQ(m.GetMryVal(lenAdr), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            EXPECT_EQ(m.GetMryVal(bufAdr + i), expected.at(i).unicode()) << "BUF+" << i;
        EXPECT_TRUE(boxes.texts.isEmpty()) << qPrintable(boxes.texts.join(u'\n'));
        // The run has ended as the window's automatic-step run ends: AtWork keeps the run's
        // value until the next assembly.
        const RunState& state = currentRunState();
        EXPECT_EQ(state.AtWork(), Work::AutoStepRun);
        EXPECT_EQ(state.RunKind(), StepKind::OneInstruction);
        EXPECT_EQ(state.BusyState(), Busy::Ready);
        EXPECT_EQ(state.RunMode(), RunPhase::Ended);
    }
}

// The core's own run, with no view registered, ends each program as the window's automatic-step
// run ends it: the whole state of the table, not one word alone.
TEST_F(CoreRunTest, EveryEndOfTheCoresOwnRunLeavesTheWholeStateTheWindowsRunLeaves)
{
    using namespace runends;
    const struct {
        const char* how;
        const QString& source;
        StepOutcome outcome;
        const RunState::Values& expected;
    } cases[] = {
        {"to RET", kEndsAtRet, StepOutcome::Ended, kAutoStepRunEnded},
        {"stopped by the read guard's box", kStopsAtTheReadGuard, StepOutcome::Stopped,
         kAutoStepRunEnded},
        {"stopped when PR leaves the memory", kLeavesTheMemory, StepOutcome::Stopped,
         kAutoStepRunStoppedByAnError},
        {"to EXIT", kEndsAtExit, StepOutcome::Ended, kAutoStepRunEnded},
        {"stopped by an unregistered code", kReachesAnUnregisteredCode, StepOutcome::Stopped,
         kAutoStepRunStoppedByAnError},
        {"stopped by a register field above GR7", kNamesGr9, StepOutcome::Stopped,
         kAutoStepRunStoppedByAnError},
        {"stopped by the store guard", kStoresBeyondTheMemory, StepOutcome::Stopped,
         kAutoStepRunStoppedByTheStoreGuard},
        {"stopped by a stack overflow", kOverflowsTheStack, StepOutcome::Stopped,
         kAutoStepRunEnded},
        {"paused by its step limit", kEndless, StepOutcome::GoOn, kCoreRunPausedAtItsLimit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        boxes.texts.clear();
        std::unique_ptr<comet2> machine = assembledWithNoView(c.source);
        ASSERT_TRUE(machine);
        currentRunState().place(kAssembled);
        EXPECT_EQ(machine->RunSteps(1000), c.outcome) << qPrintable(boxes.texts.join(u'\n'));
        EXPECT_EQ(currentRunState().values(), c.expected);
    }
}

// The machine decides the stack overflow stop itself: with no window the run stops at the same
// depth as in the window, with the same box, and the machine's deletion tells it once more.
TEST_F(CoreRunTest, WithNoViewAStackOverflowStopsTheRunAtTheThresholdWithTheWindowsBox)
{
    const QString head = u"実行を途中中止！\n\nこのシュミレータで用意しているスタックエリアは\n"
                         u"#FFFF=65535 番地 から #FE3D=65085 番地 までの 450 個です。\n"
                         u"この範囲を超えてアクセスしようとしたので実行を中止しました。\n"
                         u"PUSH 命令の数を減らすなどの工夫修正を加えると改善します。\n\n"
                         u"\n0EA4203F "_s;
    std::unique_ptr<comet2> machine = assembledWithNoView(runends::kOverflowsTheStack);
    ASSERT_TRUE(machine);
    currentRunState().place(runends::kAssembled);
    boxes.requests.clear();
    boxes.texts.clear();

    EXPECT_EQ(machine->RunSteps(1000), StepOutcome::Stopped);
    EXPECT_EQ(machine->GetSP(), comet2::kOverflowSP);
    EXPECT_EQ(machine->LowestSP(), comet2::kOverflowSP);
    EXPECT_EQ(currentRunState().values(), runends::kAutoStepRunEnded);
    machine.reset();

    ASSERT_EQ(boxes.requests.size(), 2) << qPrintable(boxes.texts.join(u'\n'));
    EXPECT_EQ(boxes.texts[0], head + u"SetMinStackPointerAndPanel(), GetSetMain"_s);
    EXPECT_EQ(boxes.texts[1],
              head + u"SetMinStackPointer(), GetSetMain,\n\n93484868 in ~comet2(), mComet3"_s);
    for (const MessageRequest& box : boxes.requests) {
        EXPECT_EQ(box.caption, u"OS: COMET2 実行時エラー"_s);
        EXPECT_EQ(box.icon, MsgIcon::Warning);
    }
}

// The step limit pauses the run and the next call goes on where it stopped; only the program,
// a stop or a pause of the program's own ends a call before its limit.
TEST_F(CoreRunTest, TheNextCallGoesOnWhereTheStepLimitPausedTheRun)
{
    std::unique_ptr<comet2> machine = assembledWithNoView(runends::kEndless);
    ASSERT_TRUE(machine);
    currentRunState().place(runends::kAssembled);
    // The steps taken so far: every step counts its address once.
    const auto steps = [&machine] {
        int64_t n = 0;
        for (int address = 0; address < comet2::kMaxMemory; ++address)
            n += machine->GetExecCount(address);
        return n;
    };
    EXPECT_EQ(machine->RunSteps(10), StepOutcome::GoOn);
    EXPECT_EQ(currentRunState().values(), runends::kCoreRunPausedAtItsLimit);
    EXPECT_EQ(steps(), 10);
    const int pr = machine->GetPR();
    EXPECT_EQ(machine->RunSteps(10), StepOutcome::GoOn);
    EXPECT_EQ(steps(), 20);
    EXPECT_EQ(machine->GetPR(), pr) << "the loop is one JUMP to itself";
    EXPECT_EQ(currentRunState().values(), runends::kCoreRunPausedAtItsLimit);
    EXPECT_TRUE(boxes.texts.isEmpty()) << qPrintable(boxes.texts.join(u'\n'));

    // A program that ends after its limit ends the run on the call that reaches its end.
    machine = assembledWithNoView(runends::kEndsAtRet);
    ASSERT_TRUE(machine);
    currentRunState().place(runends::kAssembled);
    EXPECT_EQ(machine->RunSteps(2), StepOutcome::GoOn);
    EXPECT_EQ(machine->RunSteps(10), StepOutcome::Ended);
    EXPECT_EQ(currentRunState().values(), runends::kResumedRunEnded);
}

// A view with the time machine powered, so the core's run records its steps.
class PoweredView : public FakeMainWindowView {
public:
    uint8_t GetRBonFlag() const override { return 1; }
};

// A character of an IN taken back after its transfer has ended leaves the transfer pending
// again; the core's own run moves it before it steps on, and the OUT shows the whole line.
TEST_F(CoreRunTest, TheCoresRunMovesACharacterTakenBackBeforeItStepsOn)
{
    PoweredView view;
    view.setSource(fileLines(QStringLiteral(VORKENTA_TEST_DATA_DIR "/programs/echo_in_out.txt")));
    currentRunState().beginAssembly();
    {
        Game game(view.source);
        ASSERT_EQ(game.FightAutoStep(), Game::kAssembled) << qPrintable(boxes.texts.join(u'\n'));
    }
    currentRunState().endAssembly();
    ClearRbDeque();
    view.onAskInText = [](const QString&) { return u"abc"_s; };
    QStringList shown;
    view.onShowOutWindow = [&shown](const QString& text) { shown.append(text); };
    comet2& m = *view.machine;
    // Up to the IN call, whose text the run moves at once.
    for (int i = 0; i < 10 && m.GetINMoved() < 3; ++i)
        EXPECT_EQ(m.RunSteps(1), StepOutcome::GoOn);
    ASSERT_EQ(m.GetINMoved(), 3);
    ASSERT_EQ(currentRunState().RunKind(), StepKind::OneInstruction);
    ASSERT_EQ(UndoNewestRecord(nullptr), RbUndo::Undone);
    EXPECT_EQ(m.GetINMoved(), 2);
    EXPECT_EQ(currentRunState().RunKind(), StepKind::InTextPerStep);

    EXPECT_EQ(m.RunSteps(1000), StepOutcome::Ended) << qPrintable(boxes.texts.join(u'\n'));
    EXPECT_EQ(shown, QStringList{u"abc"_s});
    EXPECT_EQ(currentRunState().RunKind(), StepKind::OneInstruction);
    EXPECT_TRUE(boxes.texts.isEmpty()) << qPrintable(boxes.texts.join(u'\n'));
    ClearRbDeque();
}

TEST_F(CoreRunTest, WithNoViewAtAllTheCoreAssemblesAndRunsAProgram)
{
    ASSERT_EQ(mainWindowView(), nullptr);
    const QStringList lines =
        fileLines(QStringLiteral(VORKENTA_TEST_DATA_DIR "/programs/echo_in_out.txt"));
    {
        Game game(PreparedSource{lines, lines, {}});
        ASSERT_EQ(game.FightAutoStep(), Game::kAssembled) << qPrintable(boxes.texts.join(u'\n'));
    }
    comet2* m = currentView().CurrentMachine();
    ASSERT_NE(m, nullptr);
    ASSERT_GT(m->get_max_memory(), 0);
    EXPECT_EQ(m->RunSteps(1000), StepOutcome::Ended) << qPrintable(boxes.texts.join(u'\n'));
    EXPECT_EQ(m->OutTexts(), QStringList{QString()});
    EXPECT_TRUE(boxes.texts.isEmpty()) << qPrintable(boxes.texts.join(u'\n'));
    // Ended as the run with a view ends.
    EXPECT_EQ(currentRunState().values(), runends::kAutoStepRunEnded);
}

} // namespace
