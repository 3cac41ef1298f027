// Tests of the run-time messages: memory access, invalid registers, store guards and run times.
#include "machine/machine_fixture.h"
#include "support/run_messages_fixture.h"

using namespace Qt::StringLiterals;

namespace {

using RunMessagesTest = RunMessagesFixture<MachineFixture>;

// Traces a wrapped effective address: GR2 holds 65535 - 7000 + 10 = 58545, and 7000 + 58545 =
// 65545, which is 9 after the 16-bit wrap. The box must then leave out its "参考：" part, since the
// address field 7000 lies beyond the 6795 words the store message below gives.
TEST_F(RunMessagesTest, ReferenceLineNeverReadsOutsideMemory)
{
    comet2& m = newMachine();
    // The address field names 7000; the index brings the effective address back to 9.
    m.SetRegWord(2, 0xFFFF - 7000 + 10);
    // The word #1012 puts 1 in the register field and 2 in the index field, so FetchAdrEf(2) reads
    // the address word 7000 at address 1.
    load(0, {0x1012, 7000});
    m.SetPR(0);
    m.FetchAdrEf(2);
    ASSERT_EQ(m.GetAdrEf(), 9);
    m.MemoryAccessMsg();
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_FALSE(boxes.texts[0].contains(u"参考："_s));
}

// The word #1090 has 9 in its register field, one of the GR8-GR9 the message names, and PR 7
// appears in it as #0007.
TEST_F(RunMessagesTest, InvalidRegisterInEnglish)
{
    view.lang = 1;
    comet2& m = newMachine();
    load(7, {0x1090});
    m.SetPR(7);
    m.InvalidRegMsg(u"X"_s);
    // Raising the message alone moves the run state to 's'; no step is run.
    EXPECT_EQ(m.GetRunState(), 's');
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].caption, u"Runtime Error!"_s);
    EXPECT_EQ(
        boxes.texts[0],
        u"Runtime Error: The comet2 has been terminated.\nAn invalid machine code is executed "
        u"\nwith GR8-GR9, which are non-existing general register.\nOr, The machine code "
        u"might be rewritten during the execution. Machine Code:\n#1090\nHow to find the "
        u"cause of this problem?\n1. To review your source code.\n2. To look up all the "
        u"machine code in memory.\n3. To detect a change of the memory value  while "
        u"step-by-step execution.\n4. To know when and where the change happens.\nProgram "
        u"Register(PR)=#0007= 7 (Decimal Nr.) Address Nr.\nX, comet2::Run();  84BB6D4D"_s);
}

TEST_F(RunMessagesTest, StoreBeyondMemoryInEnglish)
{
    view.lang = 1;
    // machineAfterFetch leaves PR one past the code word at 20, which is why the message reports
    // the code at #0015 = 21.
    comet2& m = machineAfterFetch(20, 0x1110, 7000);
    m.STBeyondMemoryMsg(u"T"_s);
    EXPECT_EQ(boxes.texts.value(0),
              u"OS: The comet2 is terminated!\nThe comet2 was trying to save a datum at "
              u"non-existing address. So the OS has made comet2 terminated to avoid running out of "
              u"control. A come2 should have 65536 words in memory. But this simulator has only "
              u"6795 words for the sake of simplicity.\nIt has occured when the comet2 was "
              u"executing a machine code at an address of #0015 = 21 (Dec),\nThe comet2 was going "
              u"to save a datum at an address of 7000 in decimal.  This is non-existing address "
              u"of this simulator.\nPlease review your source code.\nMsgST511  EFC74CE8, T"_s);
}

// With the program's end set to 100, a store at 50 lies inside it, so the guard allows it without
// a box and leaves the run state at 'g'.
TEST_F(RunMessagesTest, FastGuardLetsStoresInsideTheProgramsPass)
{
    comet2& m = newMachine();
    m.set_max_memory(100, QString());
    EXPECT_EQ(m.st511Jf(50), comet2::StoreGuard::Allowed);
    EXPECT_EQ(m.GetRunState(), 'g');
    EXPECT_TRUE(boxes.texts.isEmpty());
}

} // namespace
