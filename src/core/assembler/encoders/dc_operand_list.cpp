// The operand text of one DC line: tidied in its row, cut into the constants
// of a new DC entry, and handed to the constant checks.

#include "assembler/checks/finding.h"
#include "assembler/encoders/dc_ds_text.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"

using namespace Qt::StringLiterals;

namespace {

using dcds::at;
using dcds::isEnd;

enum class Flow { Go, End, Fail };

// Rewrites the operand from its start column on: a read position r in the
// original text and the rewritten text so far, never longer than what it
// replaces. Each rule returns whether the rewriting goes on, ends or fails.
class Rewriter {
public:
    Rewriter(CorrectScode& cs, int line, const QString& row, int col)
        : cs_(cs), line_(line), in_(row), col_(col), out_(row.left(col)), r_(col)
    {
    }

    Flow run()
    {
        Flow flow = Flow::Go;
        while (flow == Flow::Go)
            flow = top();
        return flow;
    }

    QString rewritten() const { return out_; }
    // The row as it stands mid-way: what is rewritten, then what is not yet read.
    QString current() const { return out_ + in_.mid(r_); }

private:
    QChar c(qsizetype ahead = 0) const { return at(in_, r_ + ahead); }

    Flow top()
    {
        if (c().isNull())
            return Flow::End;
        if (c() == u'\'') {
            const dcds::Quoted q = dcds::scanQuoted(in_, r_);
            out_ += in_.mid(r_, q.end - r_);
            r_ = q.end;
            return q.closed ? Flow::Go : Flow::End;
        }
        if (c() == u' ')
            return blank(true);
        return other(1);
    }

    // A blank met outside a fold; after a folded ", " only the last two rules apply.
    Flow blank(bool all)
    {
        if (all && c(1) == u',' && c(2) == u' ') {
            if (!separator())
                return Flow::Fail;
            r_ += 3;
            return c() == u' ' ? blank(false) : other(1);
        }
        if (c(1) == u',') {
            if (!separator())
                return Flow::Fail;
            r_ += 2;
            return other(1);
        }
        return gap();
    }

    // Any other character, from the rule numbered `from` on (1 to 7).
    Flow other(int from)
    {
        if (c().isNull())
            return Flow::End;
        if (c() == u',' && out_.size() == col_) {
            // An operand that begins with a comma has an empty first constant.
            reportDuplicateComma(false);
            return Flow::Fail;
        }
        if (from <= 3 && c() == u',') {
            if (c(1) == u' ' && c(2) == u',') {
                reportDuplicateComma(true);
                return Flow::Fail;
            }
            if (c(1) == u' ') {
                out_ += u',';
                r_ += 2;
                return other(4);
            }
            if (c(1) == u',') {
                reportDuplicateComma(false);
                return Flow::Fail;
            }
        }
        if (from <= 4 && c() == u'#' && c(1) == u' ')
            reportBlankAfterHash();
        if (from <= 5 && c() == u'+' && c(1) == u' ')
            return foldSign(6);
        if (from <= 6 && c() == u'-' && c(1) == u' ')
            return foldSign(7);
        if (from <= 7 && c() == u' ')
            return gap();
        if (c() == u',' && c(1).isNull()) {
            reportLastComma();
            ++r_;
            return Flow::End;
        }
        if (c() == u',' && !separator())
            return Flow::Fail;
        if (c() != u',')
            out_ += c();
        ++r_;
        return Flow::Go;
    }

    Flow foldSign(int next)
    {
        out_ += c();
        r_ += 2;
        return other(next);
    }

    // Writes a separating comma; one with no constant before it is refused.
    bool separator()
    {
        if (out_.size() == col_ || out_.endsWith(u',')) {
            reportDuplicateComma(false);
            return false;
        }
        out_ += u',';
        return true;
    }

    // A blank inside the operand with more after it: a constant without its
    // comma, or a comment without its semicolon.
    Flow gap()
    {
        ++r_;
        if (c().isNull())
            return Flow::End;
        reportGap(in_.mid(r_));
        cs_.DetZenKakuSpace(current());
        return Flow::Fail;
    }

    QString head(finding::Kind kind) const
    {
        return finding::Head(cs_, cs_.GetEnglishFlag(), kind, line_);
    }

    void reportDuplicateComma(bool blankBetween)
    {
        const bool english = cs_.GetEnglishFlag();
        const QString text =
            blankBetween ? (english ? u"** Duplication of comma! "_s : u"**コンマの連続 "_s)
                         : (english ? u"* Duplication of cmomma! "_s : u"*コンマの連続\u3000"_s);
        finding::Append(cs_, head(finding::Kind::Error), {text});
        ++cs_.ErrorKazu;
    }

    void reportBlankAfterHash()
    {
        const bool english = cs_.GetEnglishFlag();
        finding::Append(
            cs_,
            head(finding::Kind::Error) + (english ? cs_.ColonBlank : cs_.ColonBlanks) + current(),
            english ? QStringList{u"A hexadecimal number must be written in 4 digits in CASL2."_s,
                                  u"(Spec. of CASL2: 2.3 (4))"_s,
                                  u"A space is found just after #. The # is a prefix of "
                                  u"hexadecimal number in CASL2."_s,
                                  u"Remove off the space at the right side of the #."_s}
                    : QStringList{u"１６進数を表す記号 # の直後に空白がある。"_s,
                                  u"# と１６進数数字の間にある空白を取り除くこと。"_s});
        ++cs_.ErrorKazu;
    }

    void reportLastComma()
    {
        const bool english = cs_.GetEnglishFlag();
        finding::Append(
            cs_, head(finding::Kind::Note) + (english ? cs_.ColonBlank : QString()) + current(),
            english
                ? QStringList{u"The last comma is of no use because there is not any "
                              u"constant description "_s,
                              u"at the right side of the comma."_s}
                : QStringList{u"コンマは不要： コンマの右に 定数 がないのだからコンマは不要！ "_s});
        finding::Count(cs_, finding::Kind::Note);
    }

    void reportGap(const QString& rest)
    {
        const bool english = cs_.GetEnglishFlag();
        if (english)
            finding::Append(
                cs_, head(finding::Kind::Error) + cs_.ColonBlank + rest,
                {rest + cs_.ColonBlank + u"Is this a constant or a comment?"_s,
                 u"You should clarify your intention."_s,
                 u"If "_s + rest +
                     u" is a constant, a comma is needed at the left side of the constant."_s,
                 u"If this is a comment, a semicolon is needed before the comment."_s,
                 u"Each of the multiple operands of DC instruction should be separated by a "
                 u"comma."_s,
                 u"Example:  LABEL DC 22, 55, 'abc', 88 ; Comments 1A7EC03A"_s});
        else
            finding::Append(
                cs_, head(finding::Kind::Error) + cs_.ColonBlanks + rest + u" が定数ならば、"_s,
                {u"定数の前にコンマが必要です。 定数でないならばセミコロン；を記述して"_s,
                 u"明示的に注釈にすること。（推奨） "_s,
                 u"定数 DC 命令の複数のオペランドはコンマで区切る。"_s,
                 u"例： LABEL DC 22, 55, 'abc', 88 ; コメント 1A7EC04B"_s});
        ++cs_.ErrorKazu;
    }

    CorrectScode& cs_;
    const int line_;
    const QString in_;
    const qsizetype col_;
    QString out_;
    qsizetype r_;
};

void reportTooManyConstants(CorrectScode& cs, int line)
{
    const bool english = cs.GetEnglishFlag();
    const QString max = QString::number(CorrectScode::kDcConstMax);
    finding::Append(
        cs, finding::Head(cs, english, finding::Kind::Error, line),
        english
            ? QStringList{u"There are too many operands followed by the DC assembler "
                          u"instruction."_s,
                          u"The number of the operands of DC instruction is limited "_s,
                          u"to "_s + max + u" in this assembler."_s,
                          u"One character string constant is counted as one operand. (Spec. "
                          u"of CASL2 Vorkenta)"_s}
            : QStringList{u"DC アセンブラ命令のオペランドの個数が多すぎる。 このアセンブラでは "_s,
                          max + u" 個までに制限されている。 "_s,
                          u"ただし、ここでは、一つの文字列を 1 個と数える。（独自仕様） "_s});
    ++cs.ErrorKazu;
}

} // namespace

int CorrectScode::SetOperandDc(int prg, int line, int col, TBasicData* bd)
{
    QString* rowp = bd && IsLineIndex(line) ? bd->GetPSc4(line) : nullptr;
    if (!rowp || col < 0)
        return 0;
    QString& row = *rowp;

    Rewriter rewriter(*this, line, row, col);
    const Flow flow = rewriter.run();
    // A refused operand keeps its row as written.
    if (flow == Flow::Fail)
        return 1;
    row = rewriter.rewritten();

    // Lines past the table are not recorded; the DC line limit of the word counts reports them.
    const int e = DcKazu;
    if (e < 0 || e >= kDcEntryMax)
        return 0;
    const int previousMark = DcLine[e];
    DcLine[e] = line;
    DcEntryLine[e] = line;
    for (QString& slot : operand_dc[e])
        slot.clear();
    OperandDcRowUsed[e] = true;

    int k = 0;
    qsizetype i = col;
    while (!isEnd(row, i)) {
        if (k >= kDcConstMax) {
            reportTooManyConstants(*this, line);
            DcLine[e] = previousMark;
            return 1;
        }
        QString constant;
        if (row.at(i) == u'\'') {
            const qsizetype end = dcds::scanQuoted(row, i).end;
            constant = row.mid(i, end - i);
            i = end;
        }
        while (!isEnd(row, i) && row.at(i) != u',')
            constant += row.at(i++);
        operand_dc[e][k] = constant;
        if (isEnd(row, i))
            break;
        ++i;
        ++k;
    }

    ++DcKazu;
    DcLine[DcKazu] = -1;
    return CkDcOprnd(prg, e) > 0 ? 1 : 0;
}
