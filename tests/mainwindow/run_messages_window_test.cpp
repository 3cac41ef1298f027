// The window side of the machine tests: what a run shows in the window around it.
#include "foundation/run_state.h"
#include "support/run_messages_fixture.h"
#include "support/window_machine_fixture.h"

using namespace Qt::StringLiterals;

namespace {

using RunMessagesTest = RunMessagesFixture<WindowMachineFixture>;

// A memory-access stop in Japanese: the message stops the step timer, passes the counter reading
// on as RunTime and shows one box whose text names both words of the failing instruction.
TEST_F(RunMessagesTest, MemoryAccessInJapaneseWithTheReferenceLine)
{
    // The instruction word 0x1010 is at address 10 and its address word 6795 is at 11, so the box
    // lists PR=10 and PR=11, with 6795 shown as #1A8B.
    comet2& m = machineAfterFetch(10, 0x1010, 6795);
    m.SetMryVal(6795, 0x41);
    // The counter reading, 250, comes back unchanged as the controller's RunTime.
    counter = 250;
    timer->start();
    EXPECT_EQ(m.MemoryAccessMsg(), -99);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(controller->RunTime, 250);
    // In Japanese the title reads from the stop back to the run, with the arrow pointing left.
    EXPECT_TRUE(windowTitle().contains(u"中止 <- 演算実行  "_s));
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].caption, u"OS: COMET2の実行中止"_s);
    EXPECT_EQ(boxes.requests[0].icon, MsgIcon::Warning);
    const QString head =
        u"OS: 実行途中ですが comet2 を安全に終了させました。\n6797 番地を超えてアクセスしようとした"
        u"ので実行を中止しました。 ソースコードを見直してください。\n"
        u"PR=10 番地の memory[10]=#1010=4112(十進数)\n"
        u"PR=11 番地の memory[11]=#1A8B=6795(十進数) \n"
        u"を実行した時に発生。 この付近を調べてください｡\n"_s;
    // The reference line shows the word at the operand's address, set just above: 0x41 appears as
    // #0041=65.
    const QString reference = u"参考：memory[6795]=#0041=65(十進数)\n"_s;
    EXPECT_TRUE(boxes.texts[0].startsWith(head + reference + u"本来の COMET2 では #0000"_s));
    EXPECT_TRUE(boxes.texts[0].endsWith(u"MsgComet21  07AA19B1"_s));
}

// With Language 1 the caption and most of the box turn English, while the recommendation heading
// and the title's run words stay Japanese.
TEST_F(RunMessagesTest, MemoryAccessInEnglishKeepsJapaneseLines)
{
    controller->Language = 1;
    comet2& m = machineAfterFetch(0, 0x1010, 6796);
    // A counter reading of 0 makes the title end with the Japanese text for 1 msec or less, as
    // RunTimeText gives for 0.
    counter = 0;
    EXPECT_EQ(m.MemoryAccessMsg(), -99);
    // Within the first millisecond the title says so.
    EXPECT_TRUE(windowTitle().contains(u"演算実行 -> 中止  "_s));
    EXPECT_TRUE(windowTitle().endsWith(u"１ミリ秒以下"_s));
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].caption, u"OS: Termination of the comet2."_s);
    EXPECT_EQ(boxes.texts[0],
              u"OS: The comet2 has been terminated.\nThis is why the comet2 was going to access a "
              u"non-existing address of 6800 in memory.\nThis simulator of the comet2 has only "
              u"6801 words in memory.\nSo the comet2 cannot access any address beyond 6800.\nIt "
              u"was occured when the comet2 was executing the following machine code:\n"
              u"Address=0   memory[0]=#1010=4112 (Decimal)\n"
              u"Address=1   memory[1]=#1A8C=6796 (Decimal)\n\n"
              u"特別の場合を除き、次のようにプログラムを作ることを推奨します。\n"
              u"1. Your reserved memory should be limited to 6797 words.\n2. The comet2 should "
              u"read and write a memory value in your reserved memory area.\n3. You should specify "
              u"an address constant with a label, not with an absolute value.  The calculation of "
              u"an absolute address should be left to an assembler of the casl2 Vorkenta.\n"
              u"MsgComet21  04A9EFB1"_s);
}

// A program register past memory during a fast run: an error box whose text ends with the tag
// passed in.
TEST_F(RunMessagesTest, ProgramRegisterBeyondMemory)
{
    controller->Language = 1;
    comet2& m = newMachine();
    // 0x12345 is 74565 in decimal; the box shows it as #2345 = 74565, so the hex part keeps only
    // four digits.
    m.SetPR(0x12345);
    counter = 40;
    // The counter reading of 40 shows in the title as 40 msec.
    m.DealMaxMemoryMsg(RunStyle::FastRun, u"TAG"_s);
    EXPECT_TRUE(windowTitle().contains(u"40 msec"_s));
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].caption, u"Runtime Error"_s);
    EXPECT_EQ(boxes.requests[0].icon, MsgIcon::Error);
    EXPECT_EQ(boxes.texts[0],
              u"OS: The comet2 has been terminated.\n\nBecause the OS detected the comet2 was "
              u"trying\nto access a non-existing address in memory.\nThis simulator of comet2 has "
              u"only 6795 words \nin memory for the sake of simplicity.\n\nAddress: #2345 = 74565 "
              u"(Decimal Nr)\n\n0F2ADCBA224C  TAG"_s);
}

// The fast-run store guard with a reserved area up to 100: the first store outside warns and
// pauses, later stores outside pass silently, and a store past memory stops the run with a second
// box.
TEST_F(RunMessagesTest, FastGuardWarnsOnceOutsideTheReservedArea)
{
    comet2& m = newMachine();
    m.set_max_memory(100, QString());
    // ST at 40 with the operand 150; the box names the instruction at #0029 = 41, one past the
    // load address.
    load(40, {0x1110, 150});
    m.SetPR(40);
    m.FetchAdrEf(0);
    EXPECT_EQ(m.st511Jf(150), comet2::StoreGuard::WarnedFastRun);
    EXPECT_EQ(m.GetRunState(), 's');
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].caption, u"実行時 警告"_s);
    EXPECT_TRUE(boxes.texts[0].startsWith(
        u"OS: COMET2の一時停止\nあなたが作成したプログラムが確保したメモリ領域は 100（10進数）番地"
        u"までです。  確保したメモリ領域の外側の 150（10進数）番地にデータを格納（ST）しようとして"
        u"います。 これはあなたが意図したものですか。\n#0029 = 41（10進数）番地の機械語命令 #1110 "
        u"の実行時に発生しました。"_s));
    EXPECT_TRUE(boxes.texts[0].endsWith(u"MsgST511  st511Jf(), mST512JF"_s));
    EXPECT_TRUE(windowTitle().contains(u"実行再開"_s));
    // After the one warning, 160, which is also outside, is allowed and no new box is shown.
    EXPECT_EQ(m.st511Jf(160), comet2::StoreGuard::Allowed);
    EXPECT_EQ(boxes.requests.size(), 1);
    // 6800 is stopped, not allowed, and the title changes to the warn-and-stop text.
    EXPECT_EQ(m.st511Jf(6800), comet2::StoreGuard::Stopped);
    EXPECT_EQ(boxes.requests.size(), 2);
    EXPECT_TRUE(windowTitle().contains(u"警告と中止"_s));
}

// The English warning is shorter and omits the instruction's address; the caption is checked as it
// is spelled.
TEST_F(RunMessagesTest, FastGuardWarningInEnglish)
{
    controller->Language = 1;
    comet2& m = machineAfterFetch(0, 0x1110, 150);
    m.set_max_memory(100, QString());
    EXPECT_EQ(m.st511Jf(150), comet2::StoreGuard::WarnedFastRun);
    EXPECT_EQ(boxes.requests.value(0).caption, u"Runtime Warnig!"_s);
    EXPECT_EQ(boxes.texts.value(0), u"OS: Temporary Stop of comet2\n\nYour program is going to "
                                    u"save a datum\nat an address of 150 (dec) beyond your\n"
                                    u"reserved area in memory.\nIs this your intention?\n"
                                    u"MsgST511   st511Jf(), mST512JF"_s);
    EXPECT_TRUE(windowTitle().contains(u"Run"_s));
}

// The step-run guard warns without stopping the timer; only the stop past memory ends the run and
// returns the state to Ready.
TEST_F(RunMessagesTest, StepGuardWarnsAtTheFirstStoreOutsideOnly)
{
    comet2& m = newMachine();
    m.set_max_memory(100, QString());
    timer->start();
    EXPECT_EQ(m.st511(200), comet2::StoreGuard::WarnedStepRun);
    EXPECT_TRUE(timer->isActive()) << "the run goes on after the warning";
    EXPECT_EQ(m.st511(300), comet2::StoreGuard::Allowed);
    EXPECT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(m.st511(6798), comet2::StoreGuard::Stopped);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(currentRunState().AtWork(), Work::Ready);
}

// StopMsg returns 99 and shows a box without an icon, with the reason placed on its own line.
TEST_F(RunMessagesTest, StopMessageIsPlainAndTitled)
{
    comet2& m = newMachine();
    EXPECT_EQ(m.StopMsg(u"why"_s), 99);
    EXPECT_EQ(boxes.requests.value(0).icon, MsgIcon::None);
    EXPECT_EQ(boxes.texts.value(0),
              u"An Error has occurred.\nwhy\n\nIt got mTimer disabled.\nMsgComet21   EED12035"_s);
    EXPECT_TRUE(windowTitle().contains(u"Termination of comet2"_s));
}

TEST_F(RunMessagesTest, RunTimeTexts)
{
    struct Case {
        int ms;
        const char16_t* english;
        const char16_t* japanese;
    };
    // Negative and zero times both read as 1 msec or less; 1000 gives a singular English second,
    // while 1001 rounds to the same 1.0 but is plural; Japanese has one form for both.
    const Case cases[] = {
        {-5, u"1 msec or less", u"１ミリ秒以下"}, {0, u"1 msec or less", u"１ミリ秒以下"},
        {999, u"999 msec", u"999 ミリ秒"},        {1000, u"1.0 second", u"1.0 秒"},
        {1001, u"1.0 seconds", u"1.0 秒"},        {61234, u"61.2 seconds", u"61.2 秒"},
    };
    for (const Case& c : cases) {
        controller->Language = 1;
        EXPECT_EQ(controller->RunTimeText(c.ms), QString::fromUtf16(c.english));
        controller->Language = 0;
        EXPECT_EQ(controller->RunTimeText(c.ms), QString::fromUtf16(c.japanese));
    }
}

// Titles keep only the part after the last backslash as the file name, so a path ending in a
// backslash leaves an empty name.
TEST_F(RunMessagesTest, TitlesKeepTheirFileNamePart)
{
    controller->DspTitleComet2(u"head"_s, u"C:\\SRC\\a.txt"_s);
    EXPECT_EQ(windowTitle(), u"COMET2 Vorkenta   a.txt   head   "_s);
    EXPECT_EQ(controller->GetCurFileName(), u"a.txt"_s);
    // The CASL2 title shows the tail both in the file-name slot and at the end.
    controller->DspTitleCasl2Comet2(u"head"_s, u"tail"_s);
    EXPECT_EQ(windowTitle(), u"CASL2/COMET2 Vorkenta   tail   head   tail"_s);
    controller->DspTitleComet2(u"h"_s, u"dir\\"_s);
    EXPECT_EQ(controller->GetCurFileName(), QString());
}

} // namespace
