// The head lines, counts and label lookups of the address constant checks.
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

Lines LabelLines(const CorrectScode& cs, int p)
{
    return {std::max(0, cs.GetStartLine(p)), std::min(cs.GetEndLine(p), CorrectScode::kLineSlots)};
}

int FindLabelLine(const CorrectScode& cs, int p, const QString& op, const LabelIndex* labels)
{
    int line = -1;
    if (labels && labels->FirstInProgram(p, op, line))
        return line;
    const Lines r = LabelLines(cs, p);
    for (int m = r.first; m < r.end; ++m)
        if (sameText(cs.Label[m], op))
            return m;
    return -1;
}

namespace {

// The length and first three characters of a text in one number, so most
// comparisons of the lookup are one comparison of numbers.
quint64 refKeyOf(QStringView text)
{
    const auto c = [&text](qsizetype i) -> quint64 {
        return i < text.size() ? text[i].unicode() : 0;
    };
    const quint64 size = static_cast<quint64>(std::min<qsizetype>(text.size(), 0xFFFF));
    return size << 48 | c(0) << 32 | c(1) << 16 | c(2);
}

// Any strict order in which equal entries have exactly the same texts: the key
// first, then the length, then the characters.
template <typename Entry> bool entryBefore(const Entry& a, const Entry& b)
{
    if (a.key != b.key)
        return a.key < b.key;
    if (a.text.size() != b.text.size())
        return a.text.size() < b.text.size();
    for (qsizetype i = 0; i < a.text.size(); ++i)
        if (a.text[i] != b.text[i])
            return a.text[i].unicode() < b.text[i].unicode();
    return false;
}

} // namespace

LabelIndex::LabelIndex(const CorrectScode& cs)
{
    // A program count past the tables is left to the walks, which report it as they meet it.
    prgKazu = cs.GetPrgKazuInFile();
    if (prgKazu < 0 || prgKazu > CorrectScode::kPrgSlots) {
        prgKazu = 0;
        return;
    }
    for (int q = 0; q < prgKazu; ++q) {
        const Lines r = LabelLines(cs, q);
        for (int m = r.first; m < r.end; ++m)
            if (!cs.Label[m].isEmpty())
                entries.push_back({refKeyOf(cs.Label[m]), cs.Label[m], q, m});
    }
    // Stable, so equal texts keep the order of the searches.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return entryBefore(a, b); });
    indexed = true;
}

std::pair<const LabelIndex::Entry*, const LabelIndex::Entry*>
LabelIndex::matches(const QString& op) const
{
    const Entry* first = entries.data();
    const Entry* last = first + entries.size();
    const Entry wanted{refKeyOf(op), op, 0, 0};
    const auto before = [](const Entry& a, const Entry& b) { return entryBefore(a, b); };
    first = std::lower_bound(first, last, wanted, before);
    // A label is mostly defined once: the equal run is walked rather than searched.
    const Entry* end = first;
    while (end != last && !before(wanted, *end))
        ++end;
    return {first, end};
}

bool LabelIndex::FirstInFile(const QString& op, int& line) const
{
    if (!indexed)
        return false;
    const auto [first, last] = matches(op);
    line = first != last ? first->line : -1;
    return true;
}

bool LabelIndex::FirstInProgram(int p, const QString& op, int& line) const
{
    if (!indexed || p < 0 || p >= prgKazu)
        return false;
    line = -1;
    const auto [first, last] = matches(op);
    for (const Entry* e = first; e != last; ++e) {
        if (e->prg == p) {
            line = e->line;
            break;
        }
    }
    return true;
}

void AddLabelRef(CorrectScode& cs, int line)
{
    if (CorrectScode::IsLineIndex(line))
        ++cs.RefKazu[line];
}

int WordsBetween(const CorrectScode& cs, int first, int end)
{
    // One bound for the whole run, so the sum runs over a plain range.
    const int from = std::max(0, first);
    const int to = std::min(end, CorrectScode::kLineSlots);
    if (from >= to)
        return 0;
    return std::accumulate(cs.word_kazu.begin() + from, cs.word_kazu.begin() + to, 0);
}

} // namespace adrref
