/*
 * Builds the heads of address-constant findings, counts findings by kind, and finds the line that
 * defines a label inside a program. While a LabelIndex exists, it registers itself in a
 * thread-local slot and For returns it, but only for the CorrectScode it was built from. The index
 * holds every non-empty label, sorted by length and then by code unit, and answers lookups with
 * equal_range. FindLabelLine uses the index when one applies and otherwise scans the program's
 * lines. WordsBetween sums the word counts over a clamped line range.
 */
#include "assembler/operands/address_refs.h"

#include "assembler/checks/same_text.h"
#include "assembler/pipeline/correct_scode.h"

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace adrref {

QString HeadLine(const Tool& tool, bool english, finding::Kind kind, int line,
                 const QString& subject)
{
    // English heads put ColonBlank between the head and the subject, and Japanese heads join them
    // directly.
    return finding::Head(tool, english, kind, line) + (english ? tool.ColonBlank : QString()) +
           subject;
}

QString UndefinedHead(const Tool& tool, bool english, int line, const QString& op,
                      const QString& japaneseTail)
{
    return HeadLine(tool, english, finding::Kind::Error, line,
                    english ? op + tool.Indent + u"Undefined address constant:"_s
                            : op + tool.Indent + u"アドレス定数 "_s + op + japaneseTail);
}

QStringList OwnProgramOnlyLines(bool english)
{
    if (english)
        return {u"Labels outside the program can not be used as an address constant."_s,
                u"Program names outside the program can not be used as an address constant."_s};
    return {u"アドレス定数として使えるのは、同じプログラムの中のラベルに限る。"_s,
            u"外部のプログラム名はアドレス定数として使えない。"_s};
}

void Count(Tool& tool, finding::Kind kind)
{
    switch (kind) {
    case finding::Kind::Error:
        ++tool.ErrorKazu;
        break;
    case finding::Kind::Warning:
        ++tool.WarningKazu;
        break;
    case finding::Kind::Note:
        ++tool.NoteKazu;
        break;
    }
}

Lines LabelLines(const CorrectScode& cs, int p)
{
    // The range is half-open, with its start raised to 0 and its end lowered to kLineSlots.
    return {std::max(0, cs.GetStartLine(p)), std::min(cs.GetEndLine(p), CorrectScode::kLineSlots)};
}

int FindLabelLine(const CorrectScode& cs, int p, const QString& op)
{
    int line = -1;
    // The line scan runs only when no index serves cs or p is outside the indexed programs. An
    // index miss returns -1 at once.
    if (const LabelIndex* index = LabelIndex::For(cs); index && index->FirstInProgram(p, op, line))
        return line;
    const Lines r = LabelLines(cs, p);
    for (int m = r.first; m < r.end; ++m)
        if (sameText(cs.Label[m], op))
            return m;
    return -1;
}

namespace {

// The index in force; an inner one (there is none today) would hide the outer.
thread_local const LabelIndex* active = nullptr;

// Any strict order in which equal texts are exactly the same texts: length first.
bool textBefore(QStringView a, QStringView b)
{
    // Shorter texts come first, so "AB" sorts before "ABC", and "AB" before "AC" by code unit.
    if (a.size() != b.size())
        return a.size() < b.size();
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return a[i].unicode() < b[i].unicode();
    return false;
}

} // namespace

LabelIndex::LabelIndex(const CorrectScode& cs) : owner(&cs), outer(active)
{
    // A program count past the tables is left to the walks, which report it as they meet it.
    prgKazu = cs.GetPrgKazuInFile();
    // The index is not registered in this case: For never finds it, and the destructor leaves
    // active alone.
    if (prgKazu < 0 || prgKazu > CorrectScode::kPrgSlots) {
        owner = nullptr;
        return;
    }
    for (int q = 0; q < prgKazu; ++q) {
        const Lines r = LabelLines(cs, q);
        for (int m = r.first; m < r.end; ++m)
            if (!cs.Label[m].isEmpty())
                entries.push_back({cs.Label[m], q, m});
    }
    // Stable, so equal texts keep the order of the searches.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return textBefore(a.text, b.text); });
    // The index is registered only after the sort, because matches depends on sorted entries.
    active = this;
}

LabelIndex::~LabelIndex()
{
    // Restoring the outer index only when this one was registered keeps an unregistered index from
    // clearing the slot.
    if (owner)
        active = outer;
}

const LabelIndex* LabelIndex::For(const CorrectScode& cs)
{
    return active && active->owner == &cs ? active : nullptr;
}

std::pair<const LabelIndex::Entry*, const LabelIndex::Entry*>
LabelIndex::matches(QStringView op) const
{
    const Entry* first = entries.data();
    const Entry* last = first + entries.size();
    // The comparator must be the same one the constructor sorted with, or equal_range gives wrong
    // bounds.
    const auto range =
        std::equal_range(first, last, Entry{op, 0, 0},
                         [](const Entry& a, const Entry& b) { return textBefore(a.text, b.text); });
    return {range.first, range.second};
}

int LabelIndex::FirstInFile(QStringView op) const
{
    const auto [first, last] = matches(op);
    // The stable sort keeps entries in program order and then line order, so this is the lowest
    // program's earliest line.
    return first != last ? first->line : -1;
}

bool LabelIndex::FirstInProgram(int p, QStringView op, int& line) const
{
    if (p < 0 || p >= prgKazu)
        return false;
    line = -1;
    const auto [first, last] = matches(op);
    for (const Entry* e = first; e != last; ++e) {
        if (e->prg == p) {
            line = e->line;
            break;
        }
    }
    // The result is true even without a match, with line -1, so the caller does not scan again.
    return true;
}

void AddLabelRef(CorrectScode& cs, int line)
{
    // Lines outside the table are ignored and counted nowhere.
    if (CorrectScode::IsLineIndex(line))
        ++cs.RefKazu[line];
}

int WordsBetween(const CorrectScode& cs, int first, int end)
{
    // One bound for the whole run, so the sum runs over a plain range.
    const int from = std::max(0, first);
    // For example, first -3 and end 5 sum slots 0 to 4, and an empty or inverted range gives 0.
    const int to = std::min(end, CorrectScode::kLineSlots);
    if (from >= to)
        return 0;
    return std::accumulate(cs.word_kazu.begin() + from, cs.word_kazu.begin() + to, 0);
}

} // namespace adrref
