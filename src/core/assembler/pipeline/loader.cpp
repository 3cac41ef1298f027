// Memory layout, loading and the address maps: every selected program goes
// into the machine's memory as its code, then its DC/DS words, then its
// literal words, and the controller learns which source line made each word.
#include "assembler/checks/same_text.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"
#include "assembler/pipeline/game.h"
#include "assembler/pipeline/label_list.h"
#include "assembler/pipeline/prg_table.h"
#include "machine/assembly_listing.h"
#include "machine/comet2.h"
#include "machine/main_window_view.h"
#include "platform/message_box.h"

#include <QStringView>
#include <algorithm>
#include <climits>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The words of a macro line: its expansion is this long whatever its word count says.
int macroWords(const QString& opcode)
{
    // IN and OUT share one expansion length. Any opcode that is none of the three macros gives 0,
    // and callers read 0 as "not a macro line", so the word count decides instead.
    if (sameText(opcode, u"IN") || sameText(opcode, u"OUT"))
        return CorrectScode::kInOutWords;
    if (sameText(opcode, u"RPUSH"))
        return CorrectScode::kRpushWords;
    if (sameText(opcode, u"RPOP"))
        return CorrectScode::kRpopWords;
    return 0;
}

// The listing's maps, which keep every write inside their bounds.
void mapAddress(int address, int line)
{
    writableAssemblyListing().SetLineOfAdr(address, line);
}

// Gives a line its first address and the number of words it holds in the listing.
void mapLine(int line, int address, int words)
{
    writableAssemblyListing().SetLineAdrOfLine(line, address, words);
}

// Reads back the address that mapLine gave a line. SetDsZeroAdr uses it to point an empty DS line
// at the storage line after it.
int mappedLineAdr(int line)
{
    return assemblyListing().LineAdrOfLine(line);
}

} // namespace

// Counts the program's code words over the lines from its start line up to its DC/DS definition
// line. A macro line counts its expansion length, and any other line counts only a word count of 1
// or 2. The DC/DS and literal words are then added. For example, two one-word lines and one
// two-word line with 3 DC words and 1 literal word give 4 + 3 + 1 = 8.
int Game::GetMrySize(int n, comet2* machine)
{
    CorrectScode& cs = *pCorrectScode;
    cs.SetMacroMryIndex(0);
    int words = 0;
    const int def = CorrectScode::lineBound(cs.GetDefLine(n));
    for (int l = std::max(0, cs.GetStartLine(n)); l < def; ++l) {
        const int macro = macroWords(cs.GetOpcode(l));
        const int wc = cs.GetWordKazu(l);
        // A macro's expansion length wins over whatever word count the line carries.
        if (macro > 0)
            words += macro;
        else if (wc == 1 || wc == 2)
            words += wc;
    }
    const int dc = cs.GetDcWordKazu();
    const int lit = cs.GetLiteWordKazu();
    const int size = words + dc + lit;
    // Kept per program so that SetMemoryAbAdr can place the DC words and then the literal words
    // right after the code.
    cs.SetPrgDcWordKazu(n, dc);
    cs.SetPrgLiteWordKazu(n, lit);
    // Without a machine the size still reaches the basic data.
    if (machine)
        machine->SetPrgMrySize(size, n, u"GetMrySize"_s);
    pBasicData->SetPrgMrySize(size, n);
    return size;
}

// Lays out program n from its start address. First come the code lines, with each word mapped to
// its source line both ways. Then the DC/DS lines get addresses after the code. Last, the DC words
// and then the literal words are stored there. The maps are built even without a machine, and the
// result is always 0.
int Game::SetMemoryAbAdr(int n, comet2* machine)
{
    CorrectScode& cs = *pCorrectScode;
    TBasicData& bd = *pBasicData;
    PrgTable& table = *pPrgTable;
    // With no machine, only the stores are skipped; the address maps are still filled.
    auto store = [machine](int address, int value) {
        if (machine)
            machine->SetMryVal(address, value);
    };

    int adr = bd.GetAbAdrAtStart(n);
    int count = 0;
    // The program's own expansion words, in the order its macro lines made them.
    const std::vector<int> macro = cs.GetPrgMacroMryVal(n);
    // Walks the program's expansion words across all of its macro lines in order. Positions past
    // the end of the vector store 0.
    size_t next = 0;

    const int def = CorrectScode::lineBound(bd.GetDefLine(n));
    for (int l = std::max(0, cs.GetStartLine(n)); l < def; ++l) {
        const QString& op = cs.GetOpcode(l);
        const int wc = cs.GetWordKazu(l);
        if (const int words = macroWords(op); words > 0) {
            mapLine(l, adr, words);
            table.SetLineAbAdr(adr, l);
            for (int k = 0; k < words; ++k) {
                mapAddress(adr + k, l);
                store(adr + k, next < macro.size() ? macro[next] : 0);
                ++next;
            }
            adr += words;
            count += words;
        } else if ((sameText(op, u"LAD") && wc == 2) || sameText(op, u"CALL")) {
            mapLine(l, adr, 2);
            mapAddress(adr, l);
            table.SetLineAbAdr(adr, l);
            store(adr, cs.GetBinCode1(l));
            mapAddress(adr + 1, l);
            // An operand that names a program of the file takes that program's start.
            const int t =
                sameText(op, u"CALL") ? cs.GetCallTargetAdr(l) : cs.GetPrgEntryAdrOfOprnd(l, 2);
            // INT_MAX means the operand names no program of the file, so the line's own second
            // binary word is kept.
            store(adr + 1, t == INT_MAX ? cs.GetBinCode2(l) : t);
            adr += 2;
            count += 2;
        } else if (sameText(op, u"DC") || sameText(op, u"DS")) {
            // DC and DS lines take no code address here. Their words are placed after the code by
            // the loops below.
            continue;
        } else if (wc == 1 || wc == 2) {
            mapLine(l, adr, wc);
            mapAddress(adr, l);
            table.SetLineAbAdr(adr, l);
            store(adr, cs.GetBinCode1(l));
            if (wc == 2) {
                mapAddress(adr + 1, l);
                store(adr + 1, cs.GetBinCode2(l));
            }
            adr += wc;
            count += wc;
        } else if (wc == 0) {
            mapLine(l, kMemoryWords, 1);
        }
    }

    const int codeEnd = adr;
    const int end = CorrectScode::lineBound(cs.GetEndLine(n));
    int offset = 0;
    // Storage lines get consecutive addresses from codeEnd, in line order. For example, with
    // codeEnd 20 and lines of 3, 0 and 2 words, the addresses are 20–22, kMemoryWords, then 23–24.
    for (int l = std::max(0, def); l < end; ++l) {
        const int wc = cs.GetWordKazu(l);
        for (int k = 0; k < wc; ++k)
            mapAddress(codeEnd + offset + k, l);
        if (wc != 0)
            mapLine(l, codeEnd + offset, wc);
        else
            mapLine(l, kMemoryWords, 1);
        // A negative word count adds nothing, so offset never moves back.
        offset += std::max(wc, 0);
    }
    // Runs as a second pass because SetDsZeroAdr reads the address of a later line, which must
    // already be mapped.
    for (int l = std::max(0, def); l < end; ++l)
        SetDsZeroAdr(l);

    // DC words fill codeEnd onward and literal words follow at codeEnd + d. Both counts are added
    // to the program's size.
    const int d = cs.GetPrgDcWordKazu(n);
    for (int j = 0; j < d; ++j)
        store(codeEnd + j, table.GetDcMryVal(j, n));
    count += std::max(d, 0);
    const int q = cs.GetPrgLiteWordKazu(n);
    for (int j = 0; j < q; ++j)
        store(codeEnd + d + j, table.GetLiteMryVal(j, n));
    count += std::max(q, 0);

    if (machine) {
        machine->SetPrgMrySize(count, n, u"SetMemoryAbAdr"_s);
        // The highest used memory is one past the last literal word.
        machine->set_max_memory(codeEnd + d + q, u"SetMemoryAbAdr"_s);
    }
    return 0;
}

// Only a labelled DS line with zero words is remapped. It takes the address of the next DC line or
// the next DS line with words. For example, "X DS 0" followed by a DC mapped at 30 maps X to 30.
// If no such line follows, X maps to kMemoryWords.
void Game::SetDsZeroAdr(int line)
{
    CorrectScode& cs = *pCorrectScode;
    if (!cs.GetOpcode(line).startsWith(u"DS"_s) || cs.GetLabelChar(line, 0).isNull() ||
        cs.GetWordKazu(line) != 0)
        return;
    // The search runs to the end line of the last program of the file, so it can reach into later
    // programs.
    const int last = pBasicData->GetPrgKazuInFile() - 1;
    const int end = CorrectScode::lineBound(cs.GetEndLine(std::max(last, 0)));
    for (int m = line + 1; m < end; ++m) {
        const QString& op = cs.GetOpcode(m);
        if (op.startsWith(u"DC"_s) || (op.startsWith(u"DS"_s) && cs.GetWordKazu(m) != 0)) {
            mapLine(line, mappedLineAdr(m), 1);
            return;
        }
    }
    mapLine(line, kMemoryWords, 1);
}

// For each program in use with a non-empty line range, copies every line's label into the basic
// data and the label list when it begins with A to Z. Unlabelled lines get an empty name, a
// cleared label and a null first character. Both lists receive the count of labelled lines, which
// is also returned.
int Game::CopyLabelsToBDandLS(const QString&)
{
    CorrectScode& cs = *pCorrectScode;
    TBasicData& bd = *pBasicData;
    LabelList& ls = *pLabelList;
    int k = 0;
    // The loop also stops at the first program number outside the slots.
    for (int p = 0; p < cs.GetPrgKazuInFile() && CorrectScode::IsPrgIndex(p); ++p) {
        const int s = cs.GetStartLine(p);
        const int e = CorrectScode::lineBound(cs.GetEndLine(p));
        if (!bd.IsPrgInUse(p) || s >= e)
            continue;
        for (int l = std::max(0, s); l < e; ++l) {
            const QChar first = cs.GetLabelChar(l, 0);
            const bool labelled = first >= u'A' && first <= u'Z';
            const QString label = labelled ? cs.GetLabelAtLine(l) : QString();
            // Each table checks the line index against its own size before it is written.
            if (TBasicData::IsRowIndex(l))
                bd.LabelName[l] = label;
            if (labelled) {
                if (LabelList::IsRowIndex(l))
                    ls.LineLabel[l] = label;
                ++k;
            } else {
                if (CorrectScode::IsLineIndex(l))
                    cs.Label[l].clear();
                ls.SetLineLabelChar(l, 0, QChar());
            }
        }
    }
    ls.SetLabelKazu(k);
    cs.SetLabelKazu(k);
    return k;
}

void Game::ApplyMryShokika(comet2* machine)
{
    if (!machine)
        return;
    // Without a window the memory around the programs is left as it is.
    currentView().SetMryShokika(machine);
    machine->DspStackArea();
}

// Rebuilds the machine's label table from the basic data's names and absolute addresses. A total
// label count outside 1 to MaxLineKazu shows a message and returns that count, leaving the table
// as it was. Success and a null machine both return 0.
int Game::MakeLabelTable(comet2* machine)
{
    if (!machine)
        return 0;
    const TBasicData& bd = *pBasicData;
    const int n = bd.GetZenLabelKazu();
    if (n < 1 || n > CorrectScode::MaxLineKazu) {
        ShowMessage(
            u"Prg. Error!\n\n(GetZenLabelKazu() < 1) || (MaxLineKazu < GetZenLabelKazu())\n\n"_s +
            u"\nRef: DeleteHH_CM A0DAD848"_s);
        return n;
    }
    machine->FreeLabelTable();
    int entered = 0;
    // Rows are scanned in order, and scanning stops once n named rows have been entered. Empty
    // names are skipped.
    for (int l = 0; l < TBasicData::kRowSlots && entered < n; ++l) {
        const QString& name = bd.GetLabelName(l);
        if (name.isEmpty())
            continue;
        machine->AppendLabel(name, bd.GetLabelAbAdr(l));
        ++entered;
    }
    return 0;
}
