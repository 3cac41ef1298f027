// The checks of a literal operand: decimal, hexadecimal and character literals and their tail.
#include "assembler/checks/finding.h"
#include "assembler/pipeline/text_rules.h"
#include "assembler/encoders/dc_ds_text.h"
#include "assembler/encoders/finding_lines.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using finding_lines::errorHead;

namespace {

// The literal must stand before this many commas, blanks and TABs of its row.
constexpr int kMaxSeparators = 6;

// A separator is a comma, a blank or a TAB.
bool isSeparator(QChar c)
{
    return c == u',' || Tool::IsTabOrBlank(c);
}

// A row ends at its last character or at a NUL.
QStringView rowView(const QString& row)
{
    // A NUL inside the row ends it, leaving out the text after it. Without a NUL, the whole row is
    // used.
    const qsizetype end = row.indexOf(QChar());
    return end < 0 ? QStringView(row) : QStringView(row).left(end);
}

QString rowText(const QString& row)
{
    const qsizetype end = row.indexOf(QChar());
    return end < 0 ? row : row.left(end);
}

// The row of a line read in place, or an empty view for a line outside the rows.
QStringView rowViewOf(TBasicData* bd, int line)
{
    // A null bd or a row index out of range gives an empty view, which the callers read as an
    // immediate end.
    if (!bd || !TBasicData::IsRowIndex(line))
        return {};
    return rowView(bd->SrcRow[line]);
}

// The row of a line, or an empty text for a line outside the rows.
QString rowOf(TBasicData* bd, int line)
{
    if (!bd || !TBasicData::IsRowIndex(line))
        return QString();
    return rowText(bd->SrcRow[line]);
}

} // namespace

// Scans program p's rows from its START line up to its definition line. On each row it finds the
// first "=" that follows a separator and hands the literal to the check its next character
// selects. It returns 1 at the first literal that fits no form, which also ends the scan of the
// remaining rows; otherwise it returns 0.
int CorrectScode::CkLiteral(int p, TBasicData* bd)
{
    if (!bd)
        return 0;
    const bool english = GetEnglishFlag();
    // Capped at the row slots so the loop never indexes past SrcRow.
    const int def = std::min(GetDefLine(p), static_cast<int>(TBasicData::kRowSlots));
    for (int l = std::max(0, GetStartLine(p)); l < def; ++l) {
        // Read in place: the scan stops at a NUL, where the row ends, and
        // mostly after a few separators, long before the row's end.
        const QString& row = bd->SrcRow[l];
        int separators = 0;
        for (qsizetype i = 0; i < row.size() && !row.at(i).isNull(); ++i) {
            const QChar c = row.at(i);
            if (isSeparator(c)) {
                // Every blank, TAB and comma counts, not runs of them. At the sixth the row is
                // given up, so a row starting with six blanks is passed over entirely.
                if (++separators >= kMaxSeparators)
                    break;
                continue;
            }
            // An "=" at the row start or after a non-separator, as in "A=B", is not taken as a
            // literal.
            if (c != u'=' || i == 0 || !isSeparator(row.at(i - 1)))
                continue;
            const QChar d = charAt(row, i + 1);
            // A sign counts only with a digit after it, so "=+" alone falls into the error branch.
            const bool signedDigit = (d == u'+' || d == u'-') && isDigit(charAt(row, i + 2));
            // The checks receive the first digit, the digit after the sign, the "=" itself for a
            // character literal, and the character after "#" for hexadecimal.
            if (isDigit(d)) {
                CkLiteralDec(l, static_cast<int>(i + 1), bd);
            } else if (signedDigit) {
                CkLiteralDec(l, static_cast<int>(i + 2), bd);
            } else if (d == u'\'') {
                CkLiteralMoziConst(l, static_cast<int>(i), bd);
            } else if (d == u'#') {
                CkLiteralHex(l, static_cast<int>(i + 2), bd);
            } else {
                const QString text = rowOf(bd, l);
                // The error quotes the whole row, plus the text after "=". For example, "LD
                // GR1,=X" gives "X".
                const QString rest = text.mid(i + 1);
                mslMsg.append(errorHead(*this, l, text));
                if (english)
                    finding::Explain(
                        *this, {u"The = and the following letters "_s + rest +
                                    u" are not recognized as a literal constant or a label.  "_s,
                                u"This assembler does not support any literal address constant "
                                u"at present."_s});
                else
                    finding::Explain(*this,
                                     {u"= と その直後の文字 "_s + rest,
                                      u" の組み合わせは、リテラルにもラベルにも読み取れない。"_s});
                ++ErrorKazu;
                DetZenKakuMojiShurui(text, l);
                // A double quote gets an extra hint to use apostrophes instead.
                if (d == u'"') {
                    if (english)
                        mslMsg.append({u"Both ends of a literal character string constant "
                                       u"should be enclosed"_s,
                                       u"not by a quatation mark (\") but by a apostrophe (')."_s,
                                       u"Example:  LD GR7,='Blue Sky'"_s});
                    else
                        mslMsg.append({u"リテラル文字定数ならば \" ではなくアポストロフィ ' "
                                       u"で文字定数を囲む。"_s,
                                       u"例：  LD GR7,='Blue Sky'"_s});
                }
                return 1;
            }
            // Only the first literal of a line is looked at.
            break;
        }
    }
    return 0;
}

// i is the first digit. The scan ends at a comma, at a NUL, or after a digit followed by a blank
// or TAB, and the tail is then tidied from j. For "=123 ;c", j ends on the blank after 3. The
// value's range is left to DecLitToMry.
void CorrectScode::CkLiteralDec(int line, int i, TBasicData* bd)
{
    const QStringView row = rowViewOf(bd, line);
    int j = i;
    for (;;) {
        const QChar c = charAt(row, j);
        if (c.isNull() || c == u',')
            break;
        if (!isDigit(c)) {
            mslMsg.append(errorHead(*this, line));
            finding::Explain(*this,
                             {GetEnglishFlag()
                                  ? u"A non-numeric character is found in the literal decimal "
                                    u"constant."_s
                                  : u"リテラル10進定数に 数字以外の文字がある。"_s});
            ++ErrorKazu;
            DetZenKakuMojiShurui(row.toString(), line);
            // A non-digit reports one error and returns without tidying. The letter check gets the
            // text from the first digit on.
            CkLetterOhInDec(row.mid(i).toString(), line);
            return;
        }
        ++j;
        if (IsTabOrBlank(charAt(row, j)))
            break;
    }
    TidyLiteralTail(line, j, bd);
}

void CorrectScode::CkLiteralHex(int line, int i, TBasicData* bd)
{
    const QString row = rowOf(bd, line);
    const bool english = GetEnglishFlag();
    int count = 0;
    int j = i;
    // A blank or TAB right after "#" leaves count at 0, so it is reported as not four digits.
    if (!IsTabOrBlank(charAt(row, i))) {
        for (;;) {
            const QChar c = charAt(row, j);
            if (c.isNull() || c == u',')
                break;
            if (!isHexDigit(c)) {
                mslMsg.append(errorHead(*this, line));
                finding::Explain(
                    *this,
                    {english ? u"A literal hexadecimal number should be written in 0-9 and A-F."_s
                             : u"+リテラル16進定数は 0 - 9 の数字 と  A - F の英大文字を使う。"_s});
                ++ErrorKazu;
                DetZenKakuMojiShurui(row, line);
                CkLetterOhInHex(row.mid(i), line);
                return;
            }
            ++count;
            ++j;
            if (IsTabOrBlank(charAt(row, j)))
                break;
        }
    }
    // "=#00FF" gives count 4 and is tidied from after the F. "=#FF" gives 2 and is reported
    // without tidying.
    if (count != 4) {
        mslMsg.append(errorHead(*this, line));
        if (english)
            finding::Explain(*this, {u"A hexadecimal number must be written in 4 digits. "_s,
                                     u"(CASL2 Spec: 2.3 (4))"_s});
        else
            finding::Explain(
                *this, {u"リテラル16進定数は 4 桁で記述する。"_s, u"(CASL2 の仕様 2.3 (4))"_s});
        ++ErrorKazu;
        return;
    }
    TidyLiteralTail(line, j, bd);
}

void CorrectScode::CkLiteralMoziConst(int line, int i, TBasicData* bd)
{
    const QString row = rowOf(bd, line);
    const bool english = GetEnglishFlag();
    qsizetype eq = i;
    // Finds the "='" that starts the text, which is i itself when the literal was found by
    // CkLiteral.
    while (eq < row.size() && !(row.at(eq) == u'=' && charAt(row, eq + 1) == u'\''))
        ++eq;

    int count = 0;
    qsizetype close = -1;
    // Counts text characters up to the closing apostrophe. "='It''s'" counts I, t, the doubled
    // apostrophe as one, and s, for 4, which is the length of "It's".
    for (qsizetype q = eq + 2; q < row.size();) {
        if (row.at(q) == u'\'') {
            if (charAt(row, q + 1) != u'\'') {
                close = q;
                break;
            }
            q += 2; // two apostrophes are one character of the text
        } else {
            ++q;
        }
        ++count;
    }

    const QChar after = close >= 0 ? charAt(row, close + 1) : QChar();
    // The closing apostrophe must be followed by the end, a blank, a TAB, a comma or ";". So
    // "='AB'C" is reported as not closed.
    const bool endsWell = after.isNull() || isSeparator(after) || after == u';';
    if (close < 0 || !endsWell) {
        mslMsg.append(errorHead(*this, line));
        if (english)
            finding::Explain(
                *this,
                {u"A literal character string constant is not correctly closed."_s,
                 u"If you want an apostrophe to appear within a character string constant,"_s,
                 u"you must type two apostrophes('') in a row."_s,
                 u"Example: LD GR1, ='My mother''s picture'"_s,
                 u"Spec. 2.3 (4) String Constant"_s});
        else
            finding::Explain(*this,
                             {u"リテラル文字定数が正しく閉じていない。アポストロフィに着目。"_s,
                              u"文字定数の中にアポストロフィを入れるには、"_s,
                              u"アポストロフィ(')を２個連続('')して記述する。"_s,
                              u"仕様 2.3 (4) 文字定数"_s});
        ++ErrorKazu;
        DetZenKakuMojiShurui(row, line);
    }
    // "=''" closes at once with count 0. This error and the closing error can both appear for one
    // line.
    if (count == 0) {
        mslMsg.append(errorHead(*this, line));
        if (english)
            finding::Explain(*this, {u"The length of a literal character string constant must be "
                                     u"more than zero."_s,
                                     u"It is not allowed the length of a literal character string "
                                     u"constant is zero."_s});
        else
            finding::Explain(*this, {u"リテラルの文字数は１個以上必要。０個は不可。"_s});
        ++ErrorKazu;
    }
    // The tail is tidied whenever a closing apostrophe was found, even if what followed it was
    // reported.
    if (close >= 0)
        TidyLiteralTail(line, static_cast<int>(close + 1), bd);
}

// Rewrites the row in SrcRow: it is cut at a NUL, then at the first ";" from i on, and then each
// run of blanks and TABs from i on becomes one blank. The text before i stays as it is.
void CorrectScode::TidyLiteralTail(int line, int i, TBasicData* bd)
{
    if (!bd || !TBasicData::IsRowIndex(line))
        return;
    QString& row = bd->SrcRow[line];
    const qsizetype nul = row.indexOf(QChar());
    if (nul >= 0)
        row.truncate(nul);
    // An i beyond the shortened row leaves the row with only the NUL cut.
    if (i < 0 || i > row.size())
        return;
    // The search starts at i, so a ";" inside a character literal, before i, is kept.
    const qsizetype semicolon = row.indexOf(u';', i);
    if (semicolon >= 0)
        row.truncate(semicolon);
    // Copied only from the first blank run that changes, as most tails are tidy already.
    dcds::RowCopy tidy(row);
    tidy.keep(0, i);
    bool inRun = false;
    // With "=5  \t ;x" and i just after 5, ";x" is gone and "  \t " becomes one blank, giving "=5
    // ".
    for (qsizetype q = i; q < row.size(); ++q) {
        if (IsTabOrBlank(row.at(q))) {
            if (!inRun)
                tidy.put(u' ');
            inRun = true;
        } else {
            tidy.keep(q, q + 1);
            inRun = false;
        }
    }
    tidy.writeTo(row);
}
