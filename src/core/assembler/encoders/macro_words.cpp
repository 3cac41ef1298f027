// The words of the RPUSH and RPOP macros and their check.
#include "assembler/checks/same_text.h"
#include "assembler/pipeline/correct_scode.h"
#include "machine/instruction_table.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRpushWord = instr::firstWord(u"PUSH", instr::Form::Adr);
constexpr int kRpopWord = instr::firstWord(u"POP", instr::Form::Reg);

// PUSH 0,GR1 up to PUSH 0,GR7.
std::array<int, CorrectScode::kRpushWords> rpushWords()
{
    std::array<int, CorrectScode::kRpushWords> words{};
    for (int n = 1; n <= 7; ++n) {
        words[2 * (n - 1)] = instr::withFields(kRpushWord, 0, n);
        words[2 * (n - 1) + 1] = 0;
    }
    return words;
}

// POP GR7 down to POP GR1, so RPOP undoes RPUSH.
std::array<int, CorrectScode::kRpopWords> rpopWords()
{
    std::array<int, CorrectScode::kRpopWords> words{};
    for (int n = 7; n >= 1; --n)
        words[7 - n] = instr::withFields(kRpopWord, n, 0);
    return words;
}

} // namespace

void CorrectScode::appendMacroWord(int value)
{
    SetMacroMryVal(MacroMryIndex, value);
    ++MacroMryIndex;
}

int CorrectScode::CkMacroR(int line)
{
    if (!IsLineIndex(line))
        return 0;
    if (CkOpNoOperand(line, Oprnd[line][1]) == 0) {
        for (int k = 1; k <= 3; ++k)
            Oprnd[line][k].clear();
        OprndKazu[line] = 0;
    }
    // An operand error keeps the word count, so the lines after it keep their addresses.
    word_kazu[line] = sameText(Opcode[line], u"RPUSH") ? kRpushWords : kRpopWords;
    return 0;
}

int CorrectScode::RpushToMry()
{
    for (int w : rpushWords())
        appendMacroWord(w);
    return 0;
}

int CorrectScode::RpopToMry()
{
    for (int w : rpopWords())
        appendMacroWord(w);
    return 0;
}

std::vector<int> CorrectScode::GetPrgMacroMryVal(int p) const
{
    std::vector<int> words;
    if (!IsPrgIndex(p))
        return words;
    // The same pairs of opcode and word count as the address pass expands.
    const int end = std::min(EndLine[p], kLineSlots);
    for (int l = std::max(0, StartLine[p]); l < end; ++l) {
        const QString& op = Opcode[l];
        if ((sameText(op, u"IN") || sameText(op, u"OUT")) && word_kazu[l] == kInOutWords) {
            words.insert(words.end(), InOutMryVal[l].begin(), InOutMryVal[l].end());
        } else if (sameText(op, u"RPUSH") && word_kazu[l] == kRpushWords) {
            const auto w = rpushWords();
            words.insert(words.end(), w.begin(), w.end());
        } else if (sameText(op, u"RPOP") && word_kazu[l] == kRpopWords) {
            const auto w = rpopWords();
            words.insert(words.end(), w.begin(), w.end());
        }
    }
    return words;
}
