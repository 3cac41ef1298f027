// The address pass of one program: every code line whose word count says it
// carries an address word, a macro expansion or a START entry is handed to
// the check that resolves it, in line order, so macro words and literal pool
// words are laid down in the order of their lines.

#include "assembler/checks/same_text.h"
#include "assembler/operands/address_refs.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"
#include "machine/instruction_table.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

enum class Action { RegAdr, Adr, Lad, Call, InOut, Rpush, Rpop, Start };

struct Row {
    QStringView opcode;
    int words;
    Action action;
};

// An instruction's row: the words of its address form, as the machine's instruction table has them.
consteval Row instructionRow(std::u16string_view op, Action action)
{
    const instr::Form form =
        action == Action::Adr || action == Action::Call ? instr::Form::Adr : instr::Form::RegAdr;
    return {QStringView(op.data(), qsizetype(op.size())), instr::of(instr::code(op, form)).words,
            action};
}

// Opcode and word count together select the action; any other pair with an
// opcode ends the pass.
constexpr Row kRows[] = {
    instructionRow(u"LD", Action::RegAdr),
    instructionRow(u"ST", Action::RegAdr),
    instructionRow(u"ADDA", Action::RegAdr),
    instructionRow(u"SUBA", Action::RegAdr),
    instructionRow(u"ADDL", Action::RegAdr),
    instructionRow(u"SUBL", Action::RegAdr),
    instructionRow(u"AND", Action::RegAdr),
    instructionRow(u"OR", Action::RegAdr),
    instructionRow(u"XOR", Action::RegAdr),
    instructionRow(u"CPA", Action::RegAdr),
    instructionRow(u"CPL", Action::RegAdr),
    instructionRow(u"SLA", Action::RegAdr),
    instructionRow(u"SRA", Action::RegAdr),
    instructionRow(u"SLL", Action::RegAdr),
    instructionRow(u"SRL", Action::RegAdr),
    instructionRow(u"JMI", Action::Adr),
    instructionRow(u"JNZ", Action::Adr),
    instructionRow(u"JZE", Action::Adr),
    instructionRow(u"JUMP", Action::Adr),
    instructionRow(u"JPL", Action::Adr),
    instructionRow(u"JOV", Action::Adr),
    instructionRow(u"PUSH", Action::Adr),
    instructionRow(u"SVC", Action::Adr),
    instructionRow(u"LAD", Action::Lad),
    instructionRow(u"CALL", Action::Call),
    {u"IN", 12, Action::InOut},
    {u"OUT", 12, Action::InOut},
    {u"RPUSH", 14, Action::Rpush},
    {u"RPOP", 7, Action::Rpop},
    {u"START", 2, Action::Start},
};

const Row* findRow(const QString& opcode, int words)
{
    for (const Row& row : kRows)
        if (row.words == words && sameText(row.opcode, opcode))
            return &row;
    return nullptr;
}

} // namespace

int CorrectScode::AdrCkByOpcode(int p, TBasicData* bd)
{
    if (!bd)
        bd = pBasicData;
    const int s = std::max(0, GetStartLine(p));
    const int d = std::min(GetDefLine(p), kLineSlots);
    CodeWordKazu = adrref::WordsBetween(*this, s, d);
    LiteMryIndex = 0;
    const adrref::LabelIndex labels(*this);

    for (int l = s; l < d; ++l) {
        if (word_kazu[l] == 1)
            continue;
        const Row* row = findRow(Opcode[l], word_kazu[l]);
        if (!row) {
            if (Opcode[l].isEmpty()) {
                word_kazu[l] = 0;
                continue;
            }
            const bool english = GetEnglishFlag();
            finding::Append(*this, finding::Head(*this, english, finding::Kind::Error, l),
                            {english ? Opcode[l] + u" is not an opcode of CASL2."_s
                                     : Opcode[l] + u" に該当する命令がない。 "_s});
            ++ErrorKazu;
            mslMsg.append(u"return 1 from AdrCkByOpcode."_s);
            return 1;
        }
        switch (row->action) {
        case Action::RegAdr:
            AdrCkGeneOp(l, 2, bd, &labels);
            CkAdrConstSamePrg(p, l, 2, bd, &labels);
            break;
        case Action::Adr:
            AdrCkGeneOp(l, 1, bd, &labels);
            CkAdrConstSamePrg(p, l, 1, bd, &labels);
            break;
        case Action::Lad:
            // Settled again once every program is known.
            AdrCkGeneOp(l, 2, bd, &labels);
            break;
        case Action::Call:
            AdrCkCALL(p, l, 1, bd);
            break;
        case Action::InOut:
            CkInOutAdrConst(l, 1);
            CkInOutAdrConst(l, 2);
            InOut1(l, bd);
            break;
        case Action::Rpush:
            RpushToMry();
            break;
        case Action::Rpop:
            RpopToMry();
            break;
        case Action::Start:
            CkStartAdr(l, 1, bd);
            break;
        }
    }
    return 0;
}
