// Filling registers, memory and DS areas with zeros, random values, a pattern or a value.
#include "settings/initial_values.h"

#include "machine/comet2.h"
#include "platform/message_box.h"
#include "platform/random.h"

#include <algorithm>
#include <ctime>

using namespace Qt::StringLiterals;

namespace {

// The fixed values written for kind 2, one for each area: memory, DS words and registers.
constexpr int kMryPattern = 0xBFFF;
constexpr int kDSPattern = 0xABCD;
constexpr int kRegPattern = 0xAFFF;
// Slot 500, the address #FE0B, is never filled.
constexpr int kFilledStackSlots = 500;

// Every fill of random values starts its sequence afresh from the current second.
void seedFromClock()
{
    seedRandom(static_cast<unsigned>(std::time(nullptr)));
}

// Calls put(kind of area, index) for the three areas in their fixed order.
template <class Put> void forEachFilledWord(comet2* machine, int offset, Put put)
{
    // Three ranges, in this order. The first is the addresses below offset, capped at kMaxMemory:
    // an offset of 100 covers 0 to 99, and a negative offset covers none. The second is stack
    // slots 0 to 499. The third runs from get_max_memory(), raised to 0, up to kMaxMemory - 1.
    for (int address = 0; address < std::min(offset, comet2::kMaxMemory); ++address)
        put(false, address);
    for (int slot = 0; slot < kFilledStackSlots; ++slot)
        put(true, slot);
    for (int address = std::max(machine->get_max_memory(), 0); address < comet2::kMaxMemory;
         ++address)
        put(false, address);
}

void fillMry(comet2* machine, int value, int offset)
{
    // The two setters take their arguments in opposite orders: the stack setter takes the value
    // first, the memory setter the address first.
    forEachFilledWord(machine, offset, [machine, value](bool stack, int index) {
        if (stack)
            machine->SetStackAreaValAtAdrByForce(value, index);
        else
            machine->SetMryVal(index, value);
    });
}

} // namespace

void SetRegShokika(comet2* machine, int kind, int typedValue)
{
    if (!machine)
        return;
    int value = 0;
    // Kind 1 gives each of GR0 to GR7 its own random value and returns, and kind 4 returns with
    // the registers untouched. An unknown kind shows the box and then zeroes all eight, since
    // value stays 0.
    switch (kind) {
    case 0:
        break;
    case 1:
        seedFromClock();
        for (int n = 0; n < 8; ++n)
            machine->SetRegWord(n, randomInt());
        return;
    case 2:
        value = kRegPattern;
        break;
    case 3:
        value = typedValue;
        break;
    case 4:
        return;
    default:
        ShowMessage(u"Error of else!\nSetRegShokika(int index),\nRegShokika"_s);
        break;
    }
    for (int n = 0; n < 8; ++n)
        machine->SetRegWord(n, value);
}

void FillMryRandom(comet2* machine, int codeOffset)
{
    if (!machine)
        return;
    seedFromClock();
    // The sequence is seeded once per call, then each word takes a fresh randomInt() in the order
    // of the three ranges.
    forEachFilledWord(machine, codeOffset, [machine](bool stack, int index) {
        if (stack)
            machine->SetStackAreaValAtAdrByForce(randomInt(), index);
        else
            machine->SetMryVal(index, randomInt());
    });
}

void SetMryShokika(comet2* machine, int kind, int typedValue, int codeOffset)
{
    if (!machine)
        return;
    // Kind 3 shows its box before filling with the typed value. An unknown kind zeroes the areas
    // first and then shows the box.
    switch (kind) {
    case 0:
        fillMry(machine, 0, codeOffset);
        break;
    case 1:
        FillMryRandom(machine, codeOffset);
        break;
    case 2:
        fillMry(machine, kMryPattern, codeOffset);
        break;
    case 3:
        ShowMessage(u"MryValEdit has been chosen!\nSetMryShokika(int index), ShokikaMry\nmLink"_s);
        fillMry(machine, typedValue, codeOffset);
        break;
    case 4:
        break;
    default:
        fillMry(machine, 0, codeOffset);
        ShowMessage(u"Error of else!\nSetMryShokika(int index), ShokikaMry\nmLink"_s);
        break;
    }
}

int SetDS_Shokika(int* buffer, int bufferSize, int& writeIndex, int count, int kind, int typedValue)
{
    // A count of 0 or less returns before writeIndex is touched.
    if (count <= 0)
        return 0;
    // With bufferSize 10, writeIndex 8 and count 5, start is 8, room 2 and n 2. Words 8 and 9 are
    // written, writeIndex becomes 10 and 2 is returned. A negative index starts at 0.
    const int start = std::clamp(writeIndex, 0, std::max(bufferSize, 0));
    const int room = std::max(bufferSize, 0) - start;
    const int n = std::min(count, room);
    if (kind == 1)
        seedFromClock();
    // With a null buffer nothing is written, yet writeIndex still moves by n and n is returned.
    // Kind 4 likewise leaves each word as it is but counts it.
    for (int i = 0; i < n && buffer; ++i) {
        int& slot = buffer[start + i];
        switch (kind) {
        case 1:
            slot = randomInt();
            break;
        case 2:
            slot = kDSPattern;
            break;
        case 3:
            slot = typedValue;
            break;
        case 4:
            break;
        default:
            slot = 0;
            break;
        }
    }
    writeIndex = start + n;
    if (kind < 0 || kind > 4)
        ShowMessage(u"Error of else:\n\nindex="_s + QString::number(kind) +
                    u".\n\nAll the DS's have been set zero!\n\nSetDS_Shokika(), ShokikaDS"_s);
    return n;
}
