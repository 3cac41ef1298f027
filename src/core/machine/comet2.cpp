// The machine's memory, register and flag access, instruction decoding, counts and labels.
#include "machine/comet2.h"

#include "machine/assembly_listing.h"
#include "machine/instruction_table.h"
#include "machine/main_window_view.h"
#include "machine/rb_recording.h"
#include "machine/word_text.h"
#include "platform/message_box.h"
#include "platform/string_grid.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Memory slot of an address through the clamp: anything above 6800, negative
// addresses included, is slot 6800.
unsigned clampedSlot(unsigned address)
{
    // A negative address, once cast to unsigned, is huge, so it also lands in slot kMaxMemory.
    return std::min(address, static_cast<unsigned>(comet2::kMaxMemory));
}

} // namespace

comet2::comet2()
{
    MainWindowView& form = currentView();
    // The language, PR and SP start offsets come from the current view before anything is
    // displayed.
    english = form.getLanguage() != 0 ? 1 : 0;
    OS = 0;
    PR = form.GetBinCodeOffsetPoint();
    SP = form.GetStackAreaOffsetPoint();
    lowestSP = SP;
    form.ShowMinStackPointer(SP);
    StackWatchStops(SP, u"D9CB9392  comet2(), mComet2"_s);
    form.GetStackStrGrid().setTag(0);
    stGuardCount = 0;
    max_memory = 0;
    // Without a window the registers keep their zeros.
    form.SetRegShokika(this);
    // These values follow SetFlags' layout: bit 2 is OF, bit 1 is SF and bit 0 is ZF. FR 1 is
    // therefore ZF alone.
    FR = 1;
    OF = 0;
    SF = 0;
    ZF = 1;
    writableAssemblyListing().ResetLineMaps();
    // A new machine shows PR 0 whatever its start offset; the first step shows the real one.
    DspPR(0);
    for (int n = 0; n < 8; ++n)
        DspGR(n, GR[n]);
    DspFlags();
    DspSP(SP);
    inLengthWritten = false;
    currentRunState().machineMade();
    ClearRbDeque();
}

char comet2::GetRunState() const
{
    return static_cast<char>(currentRunState().machineRun());
}

comet2::~comet2()
{
    // The registers are shown once more, and max_memory goes to the window before the label table
    // is freed.
    DspAllRegs();
    MainWindowView& form = currentView();
    form.SetMaxDefinedMemory(max_memory);
    StackWatchStops(SP, u"93484868 in ~comet2(), mComet3"_s);
    FreeLabelTable();
}

int comet2::word(int address) const
{
    const unsigned index = static_cast<unsigned>(address);
    // Any address at or beyond kMemorySlots, negatives included through the cast, reads slot
    // kMaxMemory.
    return memory[index < static_cast<unsigned>(kMemorySlots) ? index : kMaxMemory];
}

int comet2::indexValue(int x) const
{
    // Index fields reach 15; only GR1 to GR7 index, anything else adds nothing.
    return x >= 1 && x <= 7 ? GR[x] : 0;
}

int comet2::GetMry(unsigned address) const
{
    return memory[clampedSlot(address)];
}

int comet2::SetMry(int value, unsigned address)
{
    memory[clampedSlot(address)] = value;
    // The value is stored even when the address is clamped. The return tells which case held: 0 in
    // range, -1 clamped.
    return address <= static_cast<unsigned>(kMaxMemory) ? 0 : -1;
}

void comet2::SetMryVal(int address, int value)
{
    const unsigned index = static_cast<unsigned>(address);
    memory[index < static_cast<unsigned>(kMemorySlots) ? index : kMaxMemory] = value;
}

int comet2::GetMryVal(int address) const
{
    return word(address);
}

void comet2::set_max_memory(int value, const QString&)
{
    max_memory = value;
}

int comet2::SetPrgMrySize(int value, int prgNr, const QString&)
{
    // Programs numbered outside 0 to kMaxPrograms-1 are ignored. The return is 0 either way.
    if (prgNr >= 0 && prgNr < kMaxPrograms)
        prgMrySize[prgNr] = value;
    return 0;
}

bool comet2::SetPR(int value)
{
    PR = value;
    return true;
}

bool comet2::SetSP(int value)
{
    SP = value;
    return true;
}

int comet2::GetOS(const QString& tag)
{
    if (OS < 0)
        ShowMessage(u"Error: OS is negative.\n"_s + tag + u"  GetOS(char []"_s);
    return OS;
}

bool comet2::SetOS(int value, const QString& tag)
{
    if (value >= 0) {
        OS = value;
        return true;
    }
    OS = 0;
    ShowMessage(u"Error: OS is negative.\nThe OS is corrected to be zero.\n"_s + tag +
                u" SetOS(int)"_s);
    return false;
}

int comet2::GetRegVal(int n) const
{
    // A register number outside 0 to 7 reads 0.
    return n >= 0 && n <= 7 ? GR[n] : 0;
}

int comet2::SetRegVal(int n, int value)
{
    if (n < 0 || n > 7) {
        ShowMessage(u"Error: regNr < 0 || 7 < regNr\n\nThe arg of regNr="_s + QString::number(n) +
                    u"\n\ncomet2::SetRegVal(int, int);\nmGetSetReg, 043982"_s);
        return -1;
    }
    const QString note = u"注意： COMET2 は１６ビットのコンピュータなので\n"
                         u"変更する値は -32768 から 65535 でなければならない。\n\n"
                         u"comet2::SetRegVal(int, int);\nmGetSetReg, 020840"_s;
    // Values are clamped to -32768 to 65535 with a warning box, so 70000 is stored as 65535.
    // Values inside that range are stored as given, so -1 stays -1 and is not masked to 16 bits.
    if (value > 65535) {
        MessageBoxW(u"入力値が 65535 を超えているので 65535 に修正した。\n\n"_s + note, u"警告"_s,
                    MsgIcon::Warning);
        value = 65535;
    } else if (value < -32768) {
        MessageBoxW(u"入力値が -32768 より小さいので -32768 に修正した。\n\n"_s + note, u"警告"_s,
                    MsgIcon::Warning);
        value = -32768;
    }
    GR[n] = value;
    DspGR(n, value);
    return 0;
}

void comet2::SetRegWord(int n, int value)
{
    // Unlike SetRegVal, this stores any value and shows no box and no display update.
    if (n >= 0 && n <= 7)
        GR[n] = value;
}

bool comet2::SetFlags(int code)
{
    // Code 5 gives FR 5, OF 1, SF 0 and ZF 1. Bits above 2 are stored in none of the fields, and
    // they make the call warn and return false.
    FR = code & 7;
    OF = (code >> 2) & 1;
    SF = (code >> 1) & 1;
    ZF = code & 1;
    if (code & ~7) {
        ShowMessage(u"Warning!\n(flags & ~0x7) should have been zero.\n"
                    u"comet2::SetFlags(int);  mGetSetReg, 0239821"_s);
        return false;
    }
    return true;
}

bool comet2::SetOVFlag(int v)
{
    // Only bit 0 is kept. A value of 3 stores 1 and returns false.
    OF = v & 1;
    if (v & ~1) {
        ShowMessage(u"Warning!\n(ovflag & ~1) should have been zero.\n"
                    u"SetOVFlag(int); mGetSetReg, 299004"_s);
        return false;
    }
    return true;
}

bool comet2::SetSFlag(int v)
{
    SF = v & 1;
    if (v & ~1) {
        ShowMessage(u"Warning!\n(sflag & ~2) should have been zero.\n"
                    u"SetSFlag(int); mGetSetReg, 0484984"_s);
        return false;
    }
    return true;
}

bool comet2::SetZFlag(int v)
{
    ZF = v & 1;
    if (v & ~1) {
        ShowMessage(u"Warning!\n(zflag & ~1) should have benn zero!\n"
                    u"SetZFlag(int);  mGetSetReg, 0573804"_s);
        return false;
    }
    return true;
}

int comet2::GetStackSlot(int slot) const
{
    return slot >= 0 && slot <= kMaxStackArea ? stackArea[slot] : 0;
}

int comet2::Decode(int address)
{
    // The unsigned cast makes negative addresses fail this test as well.
    if (static_cast<unsigned>(address) > static_cast<unsigned>(kMaxMemory)) {
        ShowMessage(u"Error: MaxMemory < PrgReg\nPR="_s + QString::number(address) +
                    u"\nMaxMemory="_s + QString::number(kMaxMemory) +
                    u"\nIt is out of range in memory[PrgReg].\nmDecorder  6E148341"_s);
        return -1;
    }
    const int w = memory[address];
    // The opcode keeps the high byte in place, and the two nibbles below it are the register
    // fields. The word 0x1234 gives opcode 0x1200, R1 3 and R2 4.
    opcode = w & 0xFF00;
    R1 = (w >> 4) & 0xF;
    R2 = w & 0xF;
    return opcode;
}

void comet2::FetchAdrEf(int x)
{
    // PR is moved onto the address word before it is read. CalcAdrEf reads PR+1 and leaves PR
    // where it is.
    PR += 1;
    // The sum wraps at 16 bits: address word 0xFFFF with GR1 = 2 gives 1.
    adrEf = (word(PR) + indexValue(x)) & 0xFFFF;
}

void comet2::CalcAdrEf(int x)
{
    adrEf = (word(PR + 1) + indexValue(x)) & 0xFFFF;
}

int comet2::CalcEffAdr(int address, int x)
{
    MainWindowView& view = currentView();
    // Only two-word instructions have an effective address. For the others the display is cleared
    // and -55 is returned.
    if (GetInstructionLength(address) == 2) {
        const int e = (word(address + 1) + indexValue(x)) & 0xFFFF;
        view.DspEffAdr(e);
        view.DspEffAdrCnt(GetMry(static_cast<unsigned>(e)));
        return e;
    }
    view.ClearEffAdrDsp();
    return -55;
}

QString comet2::GetIndexRegValText(int address, int x) const
{
    // An x of 0 names no index register, so there is nothing to add to the text.
    if (GetInstructionLength(address) != 2 || x == 0)
        return QString();
    return u"+ "_s + QString::number(indexValue(x) & 0xFFFF);
}

int comet2::GetInstructionLength(int address) const
{
    // The length is looked up in the instruction table by the word's high byte.
    return instr::of(word(address) >> 8).words;
}

void comet2::SelectInstructionRows(int address)
{
    // The selection covers columns 1 to 7 and one row per word, so a two-word instruction at 100
    // selects rows 100 and 101.
    currentView().GetMryStrGrid().setSelection(
        GridRect{1, address, 7, address + GetInstructionLength(address) - 1});
}

void comet2::IncExecCount(int address)
{
    // Counts for addresses outside memory are ignored, and reads of them give 0.
    if (static_cast<unsigned>(address) < static_cast<unsigned>(kMemorySlots))
        execCount[address] += 1;
}

void comet2::SetExecCount(int address, int64_t count)
{
    if (static_cast<unsigned>(address) < static_cast<unsigned>(kMemorySlots))
        execCount[address] = count;
}

int64_t comet2::GetExecCount(int address) const
{
    return static_cast<unsigned>(address) < static_cast<unsigned>(kMemorySlots) ? execCount[address]
                                                                                : 0;
}

void comet2::ClearExecCounts(int n)
{
    // n is clamped to 0 through kMemorySlots, and only the first n counters are zeroed.
    std::fill(execCount, execCount + std::clamp(n, 0, kMemorySlots), int64_t{0});
}

bool comet2::AppendLabel(const QString& name, int address)
{
    // A full table refuses the label and returns false. Accepted names are cut to 14 characters.
    if (labelCount >= labelCapacity)
        return false;
    labelNames.push_back(name.left(14));
    labelAdrs.push_back(address);
    ++labelCount;
    return true;
}

QString comet2::GetLabelNameAt(int address) const
{
    if (GetInstructionLength(address) != 2)
        return QString();
    // The key is the address word of a two-word instruction. When several labels share an address,
    // the first one appended is returned.
    const int key = word(address + 1);
    for (int i = 0; i < labelCount; ++i)
        if (labelAdrs[i] == key)
            return labelNames[i];
    return QString();
}

void comet2::FreeLabelTable()
{
    labelNames.clear();
    labelAdrs.clear();
    labelCount = 0;
}
