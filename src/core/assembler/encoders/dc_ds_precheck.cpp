// The sweeps over DC and DS lines before their operands are read: blanks, comments and quotes.
#include "assembler/checks/finding.h"
#include "assembler/encoders/dc_ds_text.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"

using namespace Qt::StringLiterals;

namespace {

using dcds::at;
using dcds::isEnd;

// The three sweeps that copy a line outside its quoted constants, each with
// its own blank rule; all three check the quoted constants as they go.
enum class Sweep { BlankRuns = 1, BlankBeforeComma = 2, BlankAfterComma = 3 };

// Each sweep words the empty constant its own way.
QStringList emptyStringLines(Sweep sweep, bool english)
{
    // The first two sweeps share the Japanese wording; in English, each sweep has its own.
    if (!english) {
        if (sweep == Sweep::BlankAfterComma)
            return {u"文字定数の文字数は１個以上必要です。０個は不可。"_s};
        return {u"文字定数の文字数は１個以上必要です。"_s, u"０個は不可。 仕様 2.3 (4) 文字定数"_s};
    }
    switch (sweep) {
    case Sweep::BlankRuns:
        return {u"The length of a character constant must be more than zero. Zero is not "
                u"allowed."_s,
                u"Specification of CASL2 2.3.(4) String Constant"_s};
    case Sweep::BlankBeforeComma:
        return {u"The length of a character string constant must be more than zero.  Zero is not "
                u"allowed."_s,
                u"Spec. of CASL2 2.3 (4) String Constant"_s};
    case Sweep::BlankAfterComma:
        break;
    }
    return {u"The length of a character string constant must be more than zero."_s,
            u"Zero is not allowed."_s,
            u"The assembler cannot allocate a character string constant "_s + u"of size zero."_s};
}

void reportEmptyString(CorrectScode& cs, Sweep sweep, int line)
{
    const bool english = cs.GetEnglishFlag();
    finding::Append(cs, finding::Head(cs, english, finding::Kind::Error, line),
                    emptyStringLines(sweep, english));
    ++cs.ErrorKazu;
}

void reportUnclosedString(CorrectScode& cs, int line)
{
    // One line of each language stands without the indent.
    const bool english = cs.GetEnglishFlag();
    const QString& in = cs.Indent;
    const QStringList lines =
        english
            ? QStringList{in + u"The character string constant is not correctly closed."_s,
                          u"Note: Apostrophe"_s,
                          in + u"A character string constant is enclosed with an apostrophe at "
                               u"the both ends."_s,
                          in + u"If you want an apostrophe character to insert into a literal "
                               u"character string constant,"_s,
                          in + u"you must type two apostrophes ('') in a row for one apostrophe."_s,
                          in + u"Example: ='My mother''s picture'"_s,
                          in + u"Specification of CASL2: 2.3.(4) String Constant"_s}
            : QStringList{in + u"文字定数が正しく閉じていない。アポストロフィに着目。"_s,
                          u"参考：文字定数は両端をアポストロフィで囲む。"_s,
                          in + u"文字定数の中にアポストロフィを記述するには、"_s,
                          in + u"アポストロフィ(')を連続して２個('')記述する。"_s,
                          in + u"仕様 2.3 (4) 文字定数 // mDCDS10_40"_s};
    // The head and the lines go straight onto mslMsg rather than through finding::Append.
    cs.mslMsg.append(finding::Head(cs, english, finding::Kind::Error, line));
    cs.mslMsg.append(lines);
    ++cs.ErrorKazu;
}

enum class SweepEnd { LineDone, Unclosed };

// One sweep over one row. The string count runs over the whole line: an empty
// constant is reported only while no quoted character has been met before it.
SweepEnd sweepRow(CorrectScode& cs, Sweep sweep, QString& row, int line)
{
    // out gathers kept stretches of row and the characters put into it. It replaces row only when
    // writeTo is called, so each return below first writes what it has.
    dcds::RowCopy out(row);
    int stringCount = 0;
    qsizetype i = 0;
    while (!isEnd(row, i)) {
        const QChar c = row.at(i);
        if (c == u'\'') {
            const dcds::Quoted q = dcds::scanQuoted(row, i);
            out.keep(i, q.end);
            // stringCount adds the characters quotedChars finds in each quoted stretch, which is
            // kept whole in out.
            stringCount += static_cast<int>(dcds::quotedChars(row.mid(i, q.end - i)).size());
            i = q.end;
            // An unclosed quote drops the rest of the line. If no quoted character has been met so
            // far it passes silently; otherwise it is reported and the whole run of sweeps stops.
            if (!q.closed) {
                out.writeTo(row);
                if (stringCount == 0)
                    return SweepEnd::LineDone;
                reportUnclosedString(cs, line);
                return SweepEnd::Unclosed;
            }
            if (stringCount == 0) {
                // The rest of the line goes, so the next sweeps meet the same constant.
                reportEmptyString(cs, sweep, line);
                out.writeTo(row);
                return SweepEnd::LineDone;
            }
            continue;
        }
        // BlankRuns turns each run of tabs and blanks into one blank, and drops a final blank at
        // the end of the line.
        if (sweep == Sweep::BlankRuns && Tool::IsTabOrBlank(c)) {
            while (Tool::IsTabOrBlank(at(row, i)))
                ++i;
            out.put(u' ');
            continue;
        }
        // BlankBeforeComma turns "A , B" into "A,B": the blank and the comma become a comma, and
        // one blank after the comma is skipped too.
        if (sweep == Sweep::BlankBeforeComma && Tool::IsTabOrBlank(c) && at(row, i + 1) == u',') {
            out.put(u',');
            i += 2;
            if (Tool::IsTabOrBlank(at(row, i)))
                ++i;
            continue;
        }
        // BlankAfterComma drops one blank after each comma, so ", B" becomes ",B".
        if (sweep == Sweep::BlankAfterComma && c == u',') {
            out.put(u',');
            ++i;
            if (Tool::IsTabOrBlank(at(row, i)))
                ++i;
            continue;
        }
        out.keep(i, i + 1);
        ++i;
    }
    if (sweep == Sweep::BlankRuns && out.endsWith(u' '))
        out.chop();
    out.writeTo(row);
    return SweepEnd::LineDone;
}

} // namespace

// Characters before start are kept as they are. From start on, quoted stretches are kept whole and
// each run of tabs and blanks becomes one blank, with no trailing blank removed. out may be text
// itself, as CkStrConst passes it, because the result is built apart and written at the end.
void CorrectScode::CompressBlanks(const QString& text, int start, QString& out)
{
    // A start outside the text leaves nothing to compress: the text stays whole.
    if (start < 0 || start >= text.size()) {
        // Copying only when out is another string avoids assigning text to itself.
        if (&out != &text)
            out = text;
        return;
    }
    dcds::RowCopy result(text);
    result.keep(0, start);
    qsizetype i = start;
    while (!isEnd(text, i)) {
        const QChar c = text.at(i);
        if (c == u'\'') {
            const qsizetype end = dcds::scanQuoted(text, i).end;
            result.keep(i, end);
            i = end;
        } else if (Tool::IsTabOrBlank(c)) {
            while (Tool::IsTabOrBlank(at(text, i)))
                ++i;
            result.put(u' ');
        } else {
            result.keep(i, i + 1);
            ++i;
        }
    }
    result.writeTo(out);
}

// The line is cut at the first ';' outside quotes: "DC 'A;B' ;X" becomes "DC 'A;B' ". An unclosed
// quote ends the search with nothing cut.
void CorrectScode::CutCommentOutsideQuotes(QString& text, int start)
{
    qsizetype i = start;
    while (!isEnd(text, i)) {
        if (text.at(i) == u'\'') {
            const dcds::Quoted q = dcds::scanQuoted(text, i);
            if (!q.closed)
                return;
            i = q.end;
        } else if (text.at(i) == u';') {
            text.truncate(i);
            return;
        } else {
            ++i;
        }
    }
}

// Rows from the def line to the end are tidied, swept three times, then tidied again. The first
// unclosed string returns 1 at once, leaving later rows, later sweeps and the second tidy undone.
int CorrectScode::CkStrConst(int prg, TBasicData* bd)
{
    if (!bd)
        return 0;
    const int first = GetDefLine(prg);
    const int end = GetEndLine(prg);
    const auto tidy = [&] {
        for (int line = first; line < end; ++line) {
            if (QString* row = bd->GetPSc4(line)) {
                CompressBlanks(*row, 0, *row);
                CutCommentOutsideQuotes(*row, 0);
            }
        }
    };
    tidy();
    // The order matters: after BlankRuns every blank run is a single blank, so the later sweeps,
    // each dropping one blank, clear all blanks around commas.
    for (Sweep sweep : {Sweep::BlankRuns, Sweep::BlankBeforeComma, Sweep::BlankAfterComma}) {
        for (int line = first; line < end; ++line) {
            QString* row = bd->GetPSc4(line);
            if (row && sweepRow(*this, sweep, *row, line) == SweepEnd::Unclosed)
                return 1;
        }
    }
    tidy();
    return 0;
}
