// The facts of every operation code, stated once: which instructions exist, their words,
// operand form and what each writes. The machine, the time machine and the assembler read them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// What an instruction does is written once in comet2_instructions.h; this table says, per
// opcode byte, what the other readers need to know about it without running it: the step
// check of its register fields, the length the displays select, the record the time machine
// keeps before it and the code the assembler writes. tests/machine checks every row against
// the machine itself, tests/timemachine that the record of every row winds its step back.
namespace instr {

// How the operands are written, and so what the word and the word after it hold.
enum class Form : uint8_t {
    Unassigned, // no instruction has the code
    NoOperand,  // NOP, RET
    RegAdr,     // r,adr[,x]: the address in a second word
    RegReg,     // r1,r2
    Adr,        // adr[,x]: the address in a second word
    Reg,        // POP r
    Retired,    // EXIT: the machine still ends a run at it; the assembler refuses it
};

// What an instruction may change besides moving PR past its words.
enum Writes : uint8_t {
    kGR = 1 << 0,        // GR r (POP: the register its word names)
    kFlags = 1 << 1,     // FR, OF, SF and ZF
    kMemory = 1 << 2,    // the word at the effective address
    kSP = 1 << 3,        // the stack pointer
    kStackWord = 1 << 4, // the stack slot a push fills
    kOS = 1 << 5,        // the CALL depth
    kJump = 1 << 6,      // PR to a target instead of past the instruction
    kSvc = 1 << 7,       // an SVC: IN and OUT change what their own records keep
};

// The register fields that must name GR0 to GR7 before the instruction runs.
enum Fields : uint8_t { kNoField = 0, kFieldR = 1, kFieldX = 2, kBothFields = 3 };

struct Instruction {
    std::u16string_view mnemonic; // empty: no instruction has the code
    uint8_t words = 1;
    Form form = Form::Unassigned;
    uint8_t writes = 0;
    // A code no instruction has is checked as if it named both.
    uint8_t fields = kBothFields;

    // The register grids select GR r when a step stops before the code (set by makeTable).
    bool selectsR = false;

    constexpr bool exists() const { return form != Form::Unassigned; }
    // GR r is a register the instruction loads, changes or stores, not one it only compares.
    constexpr bool worksOnR() const { return (fields & kFieldR) && (writes & (kGR | kMemory)); }
};

namespace detail {

struct Row {
    uint8_t code;
    std::u16string_view mnemonic;
    Form form;
    uint8_t writes;
};

constexpr Row kRows[] = {
    {0x00, u"NOP", Form::NoOperand, 0},
    {0x10, u"LD", Form::RegAdr, kGR | kFlags},
    {0x11, u"ST", Form::RegAdr, kMemory},
    {0x12, u"LAD", Form::RegAdr, kGR},
    {0x14, u"LD", Form::RegReg, kGR | kFlags},
    {0x20, u"ADDA", Form::RegAdr, kGR | kFlags},
    {0x21, u"SUBA", Form::RegAdr, kGR | kFlags},
    {0x22, u"ADDL", Form::RegAdr, kGR | kFlags},
    {0x23, u"SUBL", Form::RegAdr, kGR | kFlags},
    {0x24, u"ADDA", Form::RegReg, kGR | kFlags},
    {0x25, u"SUBA", Form::RegReg, kGR | kFlags},
    {0x26, u"ADDL", Form::RegReg, kGR | kFlags},
    {0x27, u"SUBL", Form::RegReg, kGR | kFlags},
    {0x30, u"AND", Form::RegAdr, kGR | kFlags},
    {0x31, u"OR", Form::RegAdr, kGR | kFlags},
    {0x32, u"XOR", Form::RegAdr, kGR | kFlags},
    {0x34, u"AND", Form::RegReg, kGR | kFlags},
    {0x35, u"OR", Form::RegReg, kGR | kFlags},
    {0x36, u"XOR", Form::RegReg, kGR | kFlags},
    {0x40, u"CPA", Form::RegAdr, kFlags},
    {0x41, u"CPL", Form::RegAdr, kFlags},
    {0x44, u"CPA", Form::RegReg, kFlags},
    {0x45, u"CPL", Form::RegReg, kFlags},
    {0x50, u"SLA", Form::RegAdr, kGR | kFlags},
    {0x51, u"SRA", Form::RegAdr, kGR | kFlags},
    {0x52, u"SLL", Form::RegAdr, kGR | kFlags},
    {0x53, u"SRL", Form::RegAdr, kGR | kFlags},
    {0x61, u"JMI", Form::Adr, kJump},
    {0x62, u"JNZ", Form::Adr, kJump},
    {0x63, u"JZE", Form::Adr, kJump},
    {0x64, u"JUMP", Form::Adr, kJump},
    {0x65, u"JPL", Form::Adr, kJump},
    {0x66, u"JOV", Form::Adr, kJump},
    {0x70, u"PUSH", Form::Adr, kSP | kStackWord},
    {0x71, u"POP", Form::Reg, kGR | kSP},
    {0x80, u"CALL", Form::Adr, kSP | kStackWord | kOS | kJump},
    {0x81, u"RET", Form::NoOperand, kSP | kOS | kJump},
    {0x88, u"EXIT", Form::Retired, 0},
    {0xF0, u"SVC", Form::Adr, kSvc},
};

constexpr uint8_t wordsOf(Form form)
{
    return form == Form::RegAdr || form == Form::Adr ? 2 : 1;
}

constexpr uint8_t fieldsOf(Form form)
{
    switch (form) {
    case Form::NoOperand:
        return kNoField;
    case Form::Adr:
        return kFieldX;
    case Form::Reg:
        return kFieldR;
    default:
        return kBothFields;
    }
}

constexpr std::array<Instruction, 256> makeTable()
{
    std::array<Instruction, 256> table{};
    for (const Row& row : kRows)
        table[row.code] = {row.mnemonic, wordsOf(row.form), row.form, row.writes,
                           fieldsOf(row.form)};
    // The displays take #60 for two words although no instruction has that code.
    table[0x60].words = 2;
    // An instruction shows the register it works on. A code no instruction has shows its GR r
    // where it lies among the loads, stores, arithmetic, logic and shifts (#01 to #3F, #50 to
    // #5F), as the step before its stop has always shown it.
    for (int code = 0; code < 256; ++code) {
        Instruction& entry = table[code];
        entry.selectsR = entry.exists()
                             ? entry.worksOnR()
                             : (code >= 0x01 && code <= 0x3F) || (code >= 0x50 && code <= 0x5F);
    }
    return table;
}

} // namespace detail

// Indexed by the opcode byte, the high byte of an instruction's first word.
inline constexpr std::array<Instruction, 256> kTable = detail::makeTable();

constexpr const Instruction& of(int opcodeByte)
{
    return kTable[static_cast<uint8_t>(opcodeByte)];
}

// The opcode byte of a mnemonic in a form, -1 when no instruction has that pair.
constexpr int findCode(std::u16string_view mnemonic, Form form)
{
    for (const detail::Row& row : detail::kRows)
        if (row.mnemonic == mnemonic && row.form == form)
            return row.code;
    return -1;
}

// The same where a constant is needed: a pair no instruction has does not compile.
consteval int code(std::u16string_view mnemonic, Form form)
{
    const int c = findCode(mnemonic, form);
    if (c < 0)
        throw "no instruction has this mnemonic and form";
    return c;
}

// The service codes of the SVC that the IN and OUT macros call.
inline constexpr int kSvcIn = 0xBB01;
inline constexpr int kSvcOut = 0x0002;

// The first word of the instruction with its register fields 0.
consteval int firstWord(std::u16string_view mnemonic, Form form)
{
    return code(mnemonic, form) << 8;
}

// A first word with its register fields: r in bits 4-7, x in bits 0-3.
constexpr int withFields(int firstWord, int r, int x)
{
    return firstWord | (r << 4) | x;
}

} // namespace instr
