// The per-program pre-pass: the START and END labels, then the source rows of
// one program normalised in place before its fields are split.

#include "assembler/intake/source_rows.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

bool isBlank(const QString& row, qsizetype i)
{
    return i >= 0 && i < row.size() && Tool::IsTabOrBlank(row[i]);
}

qsizetype skipBlanks(const QString& row, qsizetype i)
{
    while (isBlank(row, i))
        ++i;
    return i;
}

// Each run of blanks and TABs in text becomes one ASCII blank.
QString collapseBlankRuns(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (Tool::IsTabOrBlank(text[i])) {
            out.append(u' ');
            i = skipBlanks(text, i);
        } else {
            out.append(text[i++]);
        }
    }
    return out;
}

// One ASCII blank right after each of the marks is dropped; only single blanks
// go, since the runs were made one blank before and a TAB is kept.
QString dropBlankAfter(const QString& text, const QString& marks)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        out.append(text[i]);
        if (marks.contains(text[i]) && i + 1 < text.size() && text[i + 1] == u' ')
            ++i;
    }
    return out;
}

// Rows past the table are never visited, whatever a line table holds.
int rowLimit(int line)
{
    return std::min(line, TBasicData::kRowSlots);
}

} // namespace

CorrectScode::PrgLines CorrectScode::linesOf(int p) const
{
    if (!IsPrgIndex(p))
        return {};
    return {StartLine[p], DefLine[p], EndLine[p]};
}

int CorrectScode::StartEnd(int p, TBasicData* bd)
{
    const int s = bd ? bd->GetStartLine(p) : 0;
    const int e = bd ? bd->GetEndLine(p) : 0;
    const QString start = intake::RowAt(bd, s);
    if (isBlank(start, 0)) {
        if (GetEnglishFlag())
            mslMsg.append(
                ErrorHeadE + LineWordE + QString::number(s + 1) + ColonBlank +
                u"A label is needed at the left side of the START assembler instruction. "_s);
        else
            mslMsg.append(ErrorHeadJ + QString::number(s + 1) + LineWordJ +
                          u" START アセンブラ命令の左にラベルが必要である。"_s);
        ErrorKazu += 1;
        return 1;
    }
    // Only an ASCII blank is accepted before END; the intake leaves one there.
    const QString end = intake::RowAt(bd, e);
    if (!end.isEmpty() && end[0] == u' ')
        return 0;
    const QString n = QString::number(e + 1);
    if (GetEnglishFlag()) {
        mslMsg.append(ErrorHeadE + LineWordE + n);
        mslMsg.append(Indent +
                      u"A label is found at the left side of the END assembler instruction. "_s);
        mslMsg.append(Indent + u"A label is not needed at the left side of END instruction. "_s);
        mslMsg.append(Indent + u"Spec. of CASL2:\u30002.2 Instruction Types"_s);
    } else {
        mslMsg.append(ErrorHeadJ + n + LineWordJ);
        mslMsg.append(Indent + u"END アセンブラ命令の左にラベルがある。"_s);
        mslMsg.append(Indent + u"END アセンブラ命令はその左にラベルをとらない。"_s);
        mslMsg.append(Indent + u"CASL2 の仕様：\u30002.2 命令の種類"_s);
    }
    ErrorKazu += 1;
    DetZenKakuMojiShurui(end, e, 2);
    return 1;
}

void CorrectScode::EditLiteralBlanks(int p, TBasicData* bd)
{
    const PrgLines lines = linesOf(p);
    const int first = std::max(lines.start, 0);
    const int codeEnd = rowLimit(lines.def);

    // Blanks after the first "=", as in "=  5".
    for (int i = first; i < codeEnd; ++i) {
        QString row = intake::RowAt(bd, i);
        const qsizetype eq = row.indexOf(u'=');
        if (eq < 0)
            continue;
        row.remove(eq + 1, skipBlanks(row, eq + 1) - (eq + 1));
        intake::SetRowAt(bd, i, row);
    }

    // Blanks after the sign of the first signed literal, as in "=- 12".
    for (int i = first; i < codeEnd; ++i) {
        QString row = intake::RowAt(bd, i);
        for (qsizetype eq = row.indexOf(u'='); eq >= 0; eq = row.indexOf(u'=', eq + 1)) {
            if (eq + 1 < row.size() && (row[eq + 1] == u'+' || row[eq + 1] == u'-')) {
                row.remove(eq + 2, skipBlanks(row, eq + 2) - (eq + 2));
                intake::SetRowAt(bd, i, row);
                break;
            }
        }
    }

    // A blank between "#" and the digits is the user's to mend: the row stays.
    for (int i = first; i < codeEnd; ++i) {
        const QString row = intake::RowAt(bd, i);
        const qsizetype eq = row.indexOf(u'=');
        if (eq < 0 || eq + 1 >= row.size() || row[eq + 1] != u'#' || !isBlank(row, eq + 2))
            continue;
        const QString n = QString::number(i + 1);
        if (GetEnglishFlag()) {
            mslMsg.append(ErrorHeadE + LineWordE + n + ColonBlank + row);
            mslMsg.append(
                Indent +
                u"A space is found just after #. The # is a prefix of hexadecimal number."_s);
            mslMsg.append(Indent + u"Remove off a space between # and the hexadecimal number."_s);
        } else {
            mslMsg.append(ErrorHeadJ + n + LineWordJ + ColonBlanks + row);
            mslMsg.append(Indent + u"１６進数を表す記号 # の直後に空白がある。"_s);
            mslMsg.append(Indent + u"# と１６進数数字の間にある空白を取り除くこと。"_s);
        }
        ErrorKazu += 1;
    }

    // Blank runs before the first "="; a literal's text is left as typed.
    for (int i = first; i < codeEnd; ++i) {
        const QString row = intake::RowAt(bd, i);
        const qsizetype eq = row.indexOf(u'=');
        const qsizetype split = eq < 0 ? row.size() : eq;
        intake::SetRowAt(bd, i, collapseBlankRuns(row.left(split)) + row.mid(split));
    }
}

void CorrectScode::CutComment(int p, TBasicData* bd)
{
    const PrgLines lines = linesOf(p);
    const int codeEnd = rowLimit(lines.def);
    for (int i = std::max(lines.start, 0); i < codeEnd; ++i) {
        const QString row = intake::RowAt(bd, i);
        const qsizetype semi = row.indexOf(u';');
        if (semi >= 0)
            intake::SetRowAt(bd, i, row.left(semi));
    }
    // In the DC/DS rows a ';' after an apostrophe may belong to a constant;
    // the DC checks find the comment there.
    const int dataEnd = std::min(lines.end, TBasicData::kRowSlots - 1);
    for (int i = std::max(lines.def, 0); i <= dataEnd; ++i) {
        const QString row = intake::RowAt(bd, i);
        for (qsizetype k = 0; k < row.size(); ++k) {
            if (row[k] == u'\'')
                break;
            if (row[k] == u';') {
                intake::SetRowAt(bd, i, row.left(k));
                break;
            }
        }
    }
}

void CorrectScode::EditLiteralStr(int p, TBasicData* bd)
{
    const PrgLines lines = linesOf(p);
    const int first = std::max(lines.start, 0);
    const int codeEnd = rowLimit(lines.def);

    for (int i = first; i < codeEnd; ++i) {
        const QString row = intake::RowAt(bd, i);
        const qsizetype eq = row.indexOf(u"='"_s);
        if (eq >= 0)
            intake::SetRowAt(bd, i, CkLiteralStrClosed(row, eq + 1, i));
    }

    for (int i = first; i < codeEnd; ++i) {
        const QString row = intake::RowAt(bd, i);
        const qsizetype eq = row.indexOf(u'=');
        const qsizetype split = eq < 0 ? row.size() : eq;
        intake::SetRowAt(bd, i, dropBlankAfter(row.left(split), u"+,-"_s) + row.mid(split));
    }
}

QString CorrectScode::CkLiteralStrClosed(const QString& row, qsizetype quote, int line)
{
    // Two apostrophes in a row stand for one and do not close the literal.
    qsizetype j = quote + 1;
    while (j < row.size()) {
        if (row[j] == u'\'') {
            if (j + 1 < row.size() && row[j + 1] == u'\'') {
                j += 2;
                continue;
            }
            break;
        }
        ++j;
    }
    if (j < row.size()) {
        // A blank before a comma stays; one blank after every comma goes.
        return row.left(j + 1) + dropBlankAfter(row.mid(j + 1), u","_s);
    }

    // The literal checks count this finding; here it is only explained.
    const QString n = QString::number(line + 1);
    if (GetEnglishFlag()) {
        mslMsg.append(ErrorHeadE + LineWordE + n);
        mslMsg.append(Indent +
                      u"The literal character string constant is not correctly closed. "_s);
        mslMsg.append(
            Indent +
            u"The both ends of a character string constant should be enclosed by an apostrophe. "_s);
        mslMsg.append(Indent + u"For example, ='ABC'"_s);
    } else {
        mslMsg.append(ErrorHeadJ + n + LineWordJ);
        mslMsg.append(Indent + u"リテラル文字定数が正しく閉じていない。"_s);
        mslMsg.append(Indent + u"文字定数は文字列の両側をアポストロフィで囲む。"_s);
        mslMsg.append(Indent + u"たとえば、 ='ABC'"_s);
    }
    return row;
}
