// Tests of the initial values given to registers, memory and DS areas by their kind.
#include "settings/initial_values.h"
#include "support/window_machine_fixture.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

using InitialValuesTest = WindowMachineFixture;

// Checks how the initial-value routines fill a machine's registers, its memory words and stack
// slots, and a buffer of DS words, according to a chosen kind. Each test first marks the words
// with kMark, so that words a fill leaves alone can be told apart from words it writes. It then
// calls either the controller, which passes on its own typed value and code offset, or the free
// functions, which take these as arguments. The fixture records message boxes, so each test also
// checks whether a box was shown.
constexpr int kMark = -12345; // a word no fill writes

TEST_F(InitialValuesTest, RegistersByKind)
{
    struct Case {
        int kind;
        int expected;
    };
    // Kind 0 clears, kind 2 writes the fixed pattern 0xAFFF, kind 3 writes the typed value set
    // just below, and kind 4 leaves the registers as they were.
    const Case cases[] = {{0, 0}, {2, 0xAFFF}, {3, 0xFFFF}, {4, kMark}};
    controller->RegValNumText.value = 0xFFFF;
    comet2& m = newMachine();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each case marks the registers again, so kind 4 is seen keeping kMark rather than the
        // value the case before left.
        for (int n = 0; n < 8; ++n)
            m.SetRegWord(n, kMark);
        // Through the controller, which hands over its typed value.
        controller->SetRegSetRadioGroup(c.kind);
        controller->SetRegShokika(&m);
        for (int n = 0; n < 8; ++n)
            EXPECT_EQ(m.GetRegVal(n), c.expected);
    }
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(InitialValuesTest, RandomRegistersAreFifteenBitValues)
{
    comet2& m = newMachine();
    // Kind 1 fills at random, so only the range 0 to 32767 can be checked.
    SetRegShokika(&m, 1, 0);
    for (int n = 0; n < 8; ++n) {
        EXPECT_GE(m.GetRegVal(n), 0);
        EXPECT_LE(m.GetRegVal(n), 32767);
    }
}

TEST_F(InitialValuesTest, UnknownRegisterKindClearsAndTells)
{
    comet2& m = newMachine();
    m.SetRegWord(5, 9);
    // Kind 7 is not one of the known kinds: register 5, set to 9 above, is cleared and one box
    // names the routine.
    SetRegShokika(&m, 7, 0);
    EXPECT_EQ(m.GetRegVal(5), 0);
    EXPECT_EQ(boxes.texts, QStringList{u"Error of else!\nSetRegShokika(int index),\nRegShokika"_s});
}

TEST_F(InitialValuesTest, MemoryFillCoversLowWordsStackAndHighWords)
{
    struct Case {
        const char* name;
        int offset, maxMemory, kind;
        int firstHigh; // first high word filled, 6800 for none
    };
    // firstHigh equals maxMemory in every case, since high words are filled from the program's
    // size up to 6799. For offset 10 and size 120, words 0 to 9 and 120 to 6799 take the value,
    // and words 10 to 119 keep kMark.
    const Case cases[] = {
        {"offset 0 fills no low word", 0, 120, 2, 120},
        {"offset 10 fills words 0 to 9", 10, 120, 2, 120},
        {"a program up to 6799 leaves no high word", 5, 6800, 2, 6800},
        {"zero kind", 10, 6000, 0, 6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->BinCodeOffsetPoint = c.offset;
        comet2& m = newMachine();
        // Word 6800 is marked too, so the check below can show that no fill reaches it.
        for (int a = 0; a <= 6800; ++a)
            m.SetMryVal(a, kMark);
        for (int k = 0; k <= 500; ++k)
            m.SetStackAreaValAtAdrByForce(kMark, k);
        m.set_max_memory(c.maxMemory, QString());
        // Through the controller, which hands over where the code is placed.
        controller->SetMrySetRadioGroup(c.kind);
        controller->SetMryShokika(&m);
        const int value = c.kind == 2 ? 0xBFFF : 0;
        for (int a = 0; a < 6800; ++a) {
            const bool filled = a < c.offset || a >= c.firstHigh;
            // ASSERT ends the test at the first wrong word instead of reporting thousands of them.
            ASSERT_EQ(m.GetMryVal(a), filled ? value : kMark) << a;
        }
        EXPECT_EQ(m.GetMryVal(6800), kMark);
        // Stack slots 0 to 499 take the same value as memory, and slot 500 is left alone.
        for (int k = 0; k < 500; ++k)
            ASSERT_EQ(m.GetStackSlot(k), value) << k;
        EXPECT_EQ(m.GetStackSlot(500), kMark) << "address #FE0B is never filled";
    }
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(InitialValuesTest, MemoryTypedValueIsAnnouncedFirst)
{
    controller->MryValNumText.value = 0xFFFF;
    comet2& m = newMachine();
    // With the size 6799, word 6799 is the only high word to fill.
    m.set_max_memory(6799, QString());
    controller->SetMrySetRadioGroup(3);
    controller->SetMryShokika(&m);
    // Kind 3 shows one box before it fills, then writes the typed value 0xFFFF to high words and
    // stack slots alike.
    EXPECT_EQ(
        boxes.texts,
        QStringList{u"MryValEdit has been chosen!\nSetMryShokika(int index), ShokikaMry\nmLink"_s});
    EXPECT_EQ(m.GetMryVal(6799), 0xFFFF);
    EXPECT_EQ(m.GetStackSlot(0), 0xFFFF);
}

TEST_F(InitialValuesTest, MemoryKindFourAndRandomFill)
{
    comet2& m = newMachine();
    m.set_max_memory(6790, QString());
    m.SetMryVal(6795, kMark);
    // Kind 4 leaves word 6795 marked; kind 1 then fills words 6790 to 6799 at random, within 0 to
    // 32767.
    SetMryShokika(&m, 4, 0, 0);
    EXPECT_EQ(m.GetMryVal(6795), kMark);
    SetMryShokika(&m, 1, 0, 0);
    for (int a = 6790; a < 6800; ++a) {
        EXPECT_GE(m.GetMryVal(a), 0);
        EXPECT_LE(m.GetMryVal(a), 32767);
    }
}

TEST_F(InitialValuesTest, DSAreasFillFromTheWriteIndex)
{
    struct Case {
        const char* name;
        int index, count, kind;
        int expectedIndex;
        std::vector<int> expected; // words 0 to 5 after the fill
    };
    // The fill writes count words from index on and moves index past them, but never beyond the
    // buffer. Index 4 with count 5 in a six-word buffer writes words 4 and 5 and ends at 6, not 9.
    // Kind 4 writes nothing yet still moves index by count.
    const Case cases[] = {
        {"zero words", 1, 3, 0, 4, {kMark, 0, 0, 0, kMark, kMark}},
        {"pattern", 0, 2, 2, 2, {0xABCD, 0xABCD, kMark, kMark, kMark, kMark}},
        {"typed value", 2, 1, 3, 3, {kMark, kMark, 77, kMark, kMark, kMark}},
        {"kind 4 leaves the words and moves on",
         1,
         3,
         4,
         4,
         {kMark, kMark, kMark, kMark, kMark, kMark}},
        {"count 0 writes nothing", 2, 0, 0, 2, {kMark, kMark, kMark, kMark, kMark, kMark}},
        {"the buffer's end stops the fill",
         4,
         5,
         2,
         6,
         {kMark, kMark, kMark, kMark, 0xABCD, 0xABCD}},
    };
    controller->DSmValNumText.value = 77;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> buffer(6, kMark);
        int index = c.index;
        // Through the controller, which hands over its typed value.
        controller->SetDSmSetRadioGroup(c.kind);
        // index is passed by reference and comes back moved.
        controller->SetDS_Shokika(buffer.data(), static_cast<int>(buffer.size()), index, c.count);
        EXPECT_EQ(index, c.expectedIndex);
        EXPECT_EQ(buffer, c.expected);
    }
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(InitialValuesTest, UnknownDSKindFillsZerosAndTells)
{
    std::vector<int> buffer(4, kMark);
    int index = 0;
    // Kind 9 is unknown: the two words from index 0 are zeroed, the rest keep kMark, and one box
    // reports it.
    SetDS_Shokika(buffer.data(), 4, index, 2, 9, 0);
    EXPECT_EQ(buffer, (std::vector<int>{0, 0, kMark, kMark}));
    EXPECT_EQ(boxes.texts, QStringList{u"Error of else:\n\nindex=9.\n\nAll the DS's have been set "
                                       u"zero!\n\nSetDS_Shokika(), ShokikaDS"_s});
}

} // namespace
