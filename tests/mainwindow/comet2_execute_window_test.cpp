// The window side of the machine tests: what a run shows in the window around it.
#include "machine/word_text.h"
#include "support/window_machine_fixture.h"

#include <QCoreApplication>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

using ExecuteTest = WindowMachineFixture;

constexpr int kAny = 0x7FFFFFFF; // a register or flag the case does not check

// One instruction at address 0 on hand-placed words: the registers, memory
// and flags before it, and what it leaves.
struct OpCase {
    const char* name;
    std::vector<int> words;
    std::vector<std::pair<int, int>> regs; // GRn := value before
    std::vector<std::pair<int, int>> mem;  // address := word before
    int flagsBefore;                       // FR code before
    int reg, regValue;                     // register checked after, kAny for none
    int of, sf, zf, fr;
    int pr;
};

const OpCase kOps[] = {
    {"NOP moves on by one", {0x0000}, {}, {}, 1, kAny, 0, 0, 0, 1, 1, 1},
    {"LD sign-extends the word and compares",
     {0x1010, 16},
     {},
     {{16, 0x8000}},
     1,
     1,
     -32768,
     0,
     1,
     0,
     2,
     2},
    {"LD indexes with GR2", {0x1012, 16}, {{2, 2}}, {{18, 0}}, 2, 1, 0, 0, 0, 1, 1, 2},
    {"LAD keeps the address zero-extended and no flags",
     {0x1210, 0x8000},
     {},
     {},
     1,
     1,
     0x8000,
     0,
     0,
     1,
     1,
     2},
    {"LAD wraps the index sum", {0x1212, 10}, {{2, 0xFFFF}}, {}, 1, 1, 9, 0, 0, 1, 1, 2},
    {"LD r1,r2 sign-extends", {0x1412}, {{2, 0xFFFF}}, {}, 1, 1, -1, 0, 1, 0, 2, 1},
    {"ADDA overflows to -32768 and keeps FR",
     {0x2010, 16},
     {{1, 0x7FFF}},
     {{16, 1}},
     1,
     1,
     -32768,
     1,
     1,
     0,
     1,
     2},
    {"SUBA below -32768 wraps positive",
     {0x2110, 16},
     {{1, -32768}},
     {{16, 1}},
     1,
     1,
     32767,
     1,
     0,
     0,
     1,
     2},
    {"ADDL carries out to zero", {0x2210, 16}, {{1, 0xFFFF}}, {{16, 1}}, 0, 1, 0, 1, 0, 1, 0, 2},
    {"SUBL borrows", {0x2310, 16}, {{1, 3}}, {{16, 5}}, 1, 1, 0xFFFE, 1, 1, 0, 1, 2},
    {"ADDA r1,r2 overflows", {0x2412}, {{1, 0x7FFF}, {2, 1}}, {}, 1, 1, -32768, 1, 1, 0, 1, 1},
    {"SUBA r1,r2 goes negative", {0x2512}, {{1, 0}, {2, 1}}, {}, 1, 1, -1, 0, 1, 0, 1, 1},
    {"ADDL r1,r2 carries", {0x2612}, {{1, 0xFFFF}, {2, 1}}, {}, 1, 1, 0, 1, 0, 1, 1, 1},
    {"SUBL r1,r2 borrows", {0x2712}, {{1, 3}, {2, 5}}, {}, 1, 1, 0xFFFE, 1, 1, 0, 1, 1},
    {"AND with memory", {0x3010, 16}, {{1, 0xFF0F}}, {{16, 0x0FF0}}, 1, 1, 0x0F00, 0, 0, 0, 0, 2},
    {"OR with memory sign-extends",
     {0x3110, 16},
     {{1, 0x8000}},
     {{16, 1}},
     1,
     1,
     -32767,
     0,
     1,
     0,
     2,
     2},
    {"XOR with memory to zero",
     {0x3210, 16},
     {{1, 0x1234}},
     {{16, 0x1234}},
     0,
     1,
     0,
     0,
     0,
     1,
     1,
     2},
    {"AND r1,r2", {0x3412}, {{1, 0x00FF}, {2, 0x0F0F}}, {}, 1, 1, 0x000F, 0, 0, 0, 0, 1},
    {"OR r1,r2 of #8000 and 0 is negative",
     {0x3510},
     {{1, 0x8000}},
     {},
     1,
     1,
     -32768,
     0,
     1,
     0,
     2,
     1},
    {"XOR r1,r2 of equal words is zero", {0x3612}, {{1, 5}, {2, 5}}, {}, 0, 1, 0, 0, 0, 1, 1, 1},
    {"CPA takes #8000 as less than 1",
     {0x4010, 16},
     {{1, 0x8000}},
     {{16, 1}},
     1,
     kAny,
     0,
     0,
     1,
     0,
     2,
     2},
    {"CPL takes #8000 as greater than 1",
     {0x4110, 16},
     {{1, 0x8000}},
     {{16, 1}},
     1,
     kAny,
     0,
     0,
     0,
     0,
     0,
     2},
    {"CPA r1,r2 equal", {0x4412}, {{1, -1}, {2, 0xFFFF}}, {}, 2, kAny, 0, 0, 0, 1, 1, 1},
    {"CPA r1,r2 greater", {0x4412}, {{1, 3}, {2, -3}}, {}, 1, kAny, 0, 0, 0, 0, 0, 1},
    {"CPL r1,r2 less", {0x4512}, {{1, 3}, {2, 0xFFFD}}, {}, 1, kAny, 0, 0, 1, 0, 2, 1},
    {"SLA of #4000 by 1 loses the bit into OF",
     {0x5010, 1},
     {{1, 0x4000}},
     {},
     1,
     1,
     0,
     1,
     0,
     1,
     1,
     2},
    {"SLA keeps the sign", {0x5010, 1}, {{1, 0xC001}}, {}, 1, 1, -32766, 1, 1, 0, 1, 2},
    {"SLA by 16 keeps only the sign", {0x5010, 16}, {{1, 0xFFFF}}, {}, 1, 1, -32768, 0, 1, 0, 1, 2},
    {"SLA count from the index register",
     {0x5012, 1},
     {{1, 1}, {2, 2}},
     {},
     1,
     1,
     8,
     0,
     0,
     0,
     1,
     2},
    {"SRA of #8000 by 20 fills with the sign",
     {0x5110, 20},
     {{1, 0x8000}},
     {},
     1,
     1,
     -1,
     1,
     1,
     0,
     1,
     2},
    {"SRA by 0 leaves OF clear", {0x5110, 0}, {{1, 3}}, {}, 1, 1, 3, 0, 0, 0, 1, 2},
    {"SRA by 1 puts bit 0 into OF", {0x5110, 1}, {{1, 3}}, {}, 1, 1, 1, 1, 0, 0, 1, 2},
    {"SLL of 1 by 16 is zero with OF", {0x5210, 16}, {{1, 1}}, {}, 1, 1, 0, 1, 0, 1, 1, 2},
    {"SLL zero-extends", {0x5210, 1}, {{1, 0x4000}}, {}, 1, 1, 0x8000, 0, 1, 0, 1, 2},
    {"SLL by 17 clears", {0x5210, 17}, {{1, 0xFFFF}}, {}, 1, 1, 0, 0, 0, 1, 1, 2},
    {"SRL of #8000 by 15", {0x5310, 15}, {{1, 0x8000}}, {}, 1, 1, 1, 0, 0, 0, 1, 2},
    {"SRL of #8000 by 16", {0x5310, 16}, {{1, 0x8000}}, {}, 1, 1, 0, 1, 0, 1, 1, 2},
    {"SRL of #8000 by 17", {0x5310, 17}, {{1, 0x8000}}, {}, 1, 1, 0, 0, 0, 1, 1, 2},
    {"SRL by 0 sign-extends", {0x5310, 0}, {{1, 0x8000}}, {}, 1, 1, -32768, 0, 1, 0, 1, 2},
    {"JMI taken wraps the index", {0x6101, 10}, {{1, 0xFFFF}}, {}, 2, kAny, 0, 0, 1, 0, 2, 9},
    {"JMI not taken", {0x6100, 10}, {}, {}, 0, kAny, 0, 0, 0, 0, 0, 2},
    {"JNZ taken", {0x6200, 10}, {}, {}, 0, kAny, 0, 0, 0, 0, 0, 10},
    {"JNZ not taken", {0x6200, 10}, {}, {}, 1, kAny, 0, 0, 0, 1, 1, 2},
    {"JZE taken", {0x6300, 10}, {}, {}, 1, kAny, 0, 0, 0, 1, 1, 10},
    {"JZE not taken", {0x6300, 10}, {}, {}, 0, kAny, 0, 0, 0, 0, 0, 2},
    {"JUMP wraps the index", {0x6401, 10}, {{1, 0xFFFF}}, {}, 1, kAny, 0, 0, 0, 1, 1, 9},
    {"JPL taken", {0x6500, 10}, {}, {}, 0, kAny, 0, 0, 0, 0, 0, 10},
    {"JPL not taken on zero", {0x6500, 10}, {}, {}, 1, kAny, 0, 0, 0, 1, 1, 2},
    {"JPL not taken on minus", {0x6500, 10}, {}, {}, 2, kAny, 0, 0, 1, 0, 2, 2},
    {"JOV taken", {0x6600, 10}, {}, {}, 4, kAny, 0, 1, 0, 0, 4, 10},
    {"JOV not taken", {0x6600, 10}, {}, {}, 0, kAny, 0, 0, 0, 0, 0, 2},
};

TEST_F(ExecuteTest, StoreAtTheMemoryEndStopsWithTwoBoxes)
{
    comet2& m = newMachine();
    controller->AtWork = 12;
    timer->start();
    load(0, {0x1110, 6800});
    startAt(0);
    EXPECT_EQ(step(), -99);
    EXPECT_EQ(m.GetRunState(), 's');
    EXPECT_EQ(controller->AtWork, 1);
    EXPECT_FALSE(timer->isActive());
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_EQ(boxes.requests[0].caption, u"実行時 エラー"_s);
    EXPECT_TRUE(boxes.texts[0].endsWith(u"MsgST511, EFC74CE7, st511(), mST512"_s));
    EXPECT_EQ(boxes.texts[1], u"An Error has occurred.\n(MaxMemory <= AdrEf)\n\n"
                              u"It got mTimer disabled.\nMsgComet21   EED12035"_s);
    EXPECT_EQ(m.GetMryVal(6800), 0);
}

TEST_F(ExecuteTest, UnregisteredCodeStopsTheRun)
{
    controller->Language = 1;
    comet2& m = newMachine();
    load(0, {0x0000, 0x6000, 10});
    startAt(0);
    ASSERT_EQ(step(), 0);
    timer->start();
    EXPECT_EQ(step(), -99);
    EXPECT_EQ(m.GetRunState(), 's');
    EXPECT_FALSE(timer->isActive());
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts[0], m.UnregisteredCodeMsg() + u"\nC4122C0B"_s);
    EXPECT_TRUE(boxes.texts[0].startsWith(
        u"An unregistered machine code of\n#6000\nis going to be executed\n"
        u"at PR(Program Register or Program Counter)\n=#0001=dec1.\n\n"
        u"The comet2 is goint to be out of control.\n"_s));
    EXPECT_TRUE(boxes.texts[0].contains(u"926BD12A <----------- AE7E1FC74575"_s));
    EXPECT_TRUE(windowTitle().contains(u"The comet2 is terminated."_s));
    EXPECT_EQ(m.GetPR(), 1);
}

TEST_F(ExecuteTest, RetAtDepthZeroEndsTheProgram)
{
    std::vector<QString> order;
    QString endText;
    QString endCaption;
    int endMs = 0;
    int runState = -1;
    controller->onHideTMCtrlBox = [&] { order.push_back(u"hide"_s); };
    controller->onShowAutoCloseMsg = [&](const QString& text, const QString& caption, int ms) {
        order.push_back(u"box"_s);
        endText = text;
        endCaption = caption;
        endMs = ms;
    };
    controller->onKeepCurrentFileAsRecent = [&] { order.push_back(u"recent"_s); };
    controller->onSetIRunState = [&](int state) {
        order.push_back(u"state"_s);
        runState = state;
    };
    controller->Language = 1;
    newMachine();
    load(0, {0x0000, 0x8100});
    startAt(0);
    timer->start();
    ASSERT_EQ(step(), 0);
    EXPECT_EQ(step(), -1);
    EXPECT_EQ(controller->GetClockCount(), 2);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(order, (std::vector<QString>{u"hide"_s, u"box"_s, u"recent"_s, u"state"_s}));
    EXPECT_TRUE(endText.startsWith(u"The program has come to an end\nin "_s));
    EXPECT_TRUE(endText.endsWith(u"."_s));
    EXPECT_EQ(endCaption, u"End of the program"_s);
    EXPECT_EQ(endMs, 5000);
    EXPECT_EQ(runState, 0);
    EXPECT_TRUE(windowTitle().contains(u"End of the programme."_s));
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(ExecuteTest, ExitEndsWithItsOwnBox)
{
    newMachine();
    load(0, {0x8800});
    startAt(0);
    EXPECT_EQ(step(), -1);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].caption, u"実行 終了"_s);
    EXPECT_EQ(boxes.requests[0].icon, MsgIcon::Information);
    EXPECT_EQ(boxes.texts[0],
              u"プログラムは終端に達しました。\nただし、EXIT は過去のCASLの命令です。\n"
              u"現在のCASL2では、RET　命令を使います。\nmT357788Z"_s);
    EXPECT_TRUE(windowTitle().contains(u"EXIT による 実行終了 "_s));
}

TEST_F(ExecuteTest, SvcHandsTheCodeToItsHandlerAndMovesOn)
{
    std::vector<int> codes;
    int prDuringCall = -1;
    comet2& m = newMachine();
    controller->onShowOutWindow = [&](const QString&) { codes.push_back(2); };
    controller->onAskInText = [&](const QString&) {
        codes.push_back(0xBB01);
        prDuringCall = m.GetPR();
        return QString();
    };
    m.SetRegWord(1, 1);
    load(0, {0xF001, 0x0001, 0xF000, 0xBB01});
    controller->AtWork = 12;
    timer->start();
    startAt(0);
    EXPECT_EQ(step(), 0);
    EXPECT_TRUE(timer->isActive()) << "an automatic run goes on after the call";
    controller->AtWork = 13;
    EXPECT_EQ(step(), 0);
    EXPECT_FALSE(timer->isActive()) << "a paused run keeps the timer off";
    EXPECT_EQ(codes, (std::vector<int>{2, 0xBB01}));
    EXPECT_EQ(prDuringCall, 2);
    EXPECT_EQ(m.GetPR(), 4);
}

TEST_F(ExecuteTest, BreakPointPausesBeforeItsInstruction)
{
    std::vector<QObject*> pauses;
    controller->onRunOneStepExe = [&](QObject* sender) { pauses.push_back(sender); };
    comet2& m = newMachine();
    load(0, {0x6400, 10});
    load(10, {0x1210, 5, 0x0000});
    controller->BreakPointRow = 10;
    controller->AtWork = 12;
    m.SetPR(0);
    m.Decode(0);
    QObject sender;
    EXPECT_EQ(m.RunTimer(&sender), 0);
    EXPECT_EQ(m.GetPR(), 10);
    EXPECT_EQ(m.GetRegVal(1), 0);
    EXPECT_EQ(controller->AtWork, 13);
    EXPECT_EQ(controller->RunMode, 8);
    EXPECT_EQ(pauses, std::vector<QObject*>{&sender});
    EXPECT_TRUE(windowTitle().contains(u"ブレイクポイント"_s));
    // Stepping on from the break point does not pause again.
    EXPECT_EQ(m.RunTimer(&sender), 0);
    EXPECT_EQ(m.GetRegVal(1), 5);
    EXPECT_EQ(pauses.size(), 1);
}

TEST_F(ExecuteTest, BreakPointWithoutStepCommandStillStopsTheTimer)
{
    comet2& m = newMachine();
    load(0, {0x0000, 0x0000});
    controller->BreakPointRow = 1;
    controller->AtWork = 12;
    timer->start();
    startAt(0);
    EXPECT_EQ(step(), 0);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(m.GetPR(), 1);
}

TEST_F(ExecuteTest, TraceBoxesScrollTheGrids)
{
    newMachine();
    mryView->resize(400, 230);
    stackView->resize(400, 230);
    form.show();
    QCoreApplication::processEvents();
    controller->MryCheckBox->setChecked(true);
    controller->StackCheckBox->setChecked(true);
    load(0, {0x6400, 3000});
    load(3000, {0x7000, 1});
    startAt(0);
    ASSERT_EQ(step(), 0);
    EXPECT_EQ(mry()->topRow(), 3000);
    ASSERT_EQ(step(), 0);
    // One row above the stack pointer stays in view.
    EXPECT_EQ(stack()->topRow(), 0xFFFE - 65036 - 1);
}

TEST_F(ExecuteTest, ClockLabelShowsTheCountAndRate)
{
    newMachine();
    controller->SetClockCount(99);
    EXPECT_EQ(controller->DspClockCount(0), -1);
    EXPECT_EQ(controller->DspClockCount(50), 0);
    EXPECT_EQ(controller->jKazuLabel->text(),
              u"99 clocks in 50 ミリ秒\n1980.0 Hz : Clock Frequency"_s);
}

TEST_F(ExecuteTest, AfterStepSelectsRowsAndRegisters)
{
    comet2& m = newMachine();
    load(0, {0x0000, 0x1230, 7, 0x6400, 0});
    startAt(0);
    ASSERT_EQ(step(), 0);
    // The next instruction, LAD GR3, is two rows long and names GR3.
    EXPECT_EQ(mry()->selection(), (GridRect{1, 1, 7, 2}));
    EXPECT_EQ(reg()->selection(), (GridRect{2, 4, 7, 4}));
    EXPECT_EQ(bits()->selection(), (GridRect{0, 15, 0, 15}));
    EXPECT_EQ(stack()->selection(), (GridRect{1, 499, 7, 499}));
    ASSERT_EQ(step(), 0);
    // JUMP names no register.
    EXPECT_EQ(reg()->selection(), (GridRect{0, 0, 0, 0}));
    EXPECT_EQ(mry()->selection(), (GridRect{1, 3, 7, 4}));
    EXPECT_EQ(m.GetPR(), 3);
}
} // namespace
