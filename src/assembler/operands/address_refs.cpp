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
    return {std::max(0, cs.GetStartLine(p)), std::min(cs.GetEndLine(p), CorrectScode::kLineSlots)};
}

int FindLabelLine(const CorrectScode& cs, int p, const QString& op)
{
    const Lines r = LabelLines(cs, p);
    for (int m = r.first; m < r.end; ++m)
        if (sameText(cs.Label[m], op))
            return m;
    return -1;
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
