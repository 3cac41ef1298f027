// The per-program pre-pass: the START and END labels, then the source rows of
// one program normalised in place before its fields are split.

#include "assembler/intake/source_rows.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"

#include <algorithm>
#include <vector>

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

// Each run of blanks and TABs before index end becomes one ASCII blank; the
// text from end on is kept as it is. Written into one buffer of the row's size.
QString collapseBlankRuns(QStringView text, qsizetype end)
{
    end = std::min(end, text.size());
    QString out(text.size(), Qt::Uninitialized);
    QChar* o = out.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < end;) {
        if (Tool::IsTabOrBlank(text[i])) {
            o[n++] = u' ';
            while (i < end && Tool::IsTabOrBlank(text[i]))
                ++i;
        } else {
            o[n++] = text[i++];
        }
    }
    std::copy(text.begin() + end, text.end(), o + n);
    out.truncate(n + (text.size() - end));
    return out;
}

// Whether a run of blanks and TABs before index end is anything but one ASCII
// blank, so that collapsing the runs changes the text.
bool hasBlankRunToCollapse(QStringView text, qsizetype end)
{
    end = std::min(end, text.size());
    for (qsizetype i = 0; i < end; ++i) {
        if (text[i] == u'\t' || (text[i] == u' ' && i + 1 < end && Tool::IsTabOrBlank(text[i + 1])))
            return true;
    }
    return false;
}

// Blanks and TABs at index from are removed.
void removeBlanksAt(QString& row, qsizetype from)
{
    const qsizetype blanks = skipBlanks(row, from) - from;
    if (blanks > 0)
        row.remove(from, blanks);
}

bool isOneOf(QChar c, QStringView marks)
{
    return std::find(marks.begin(), marks.end(), c) != marks.end();
}

// Whether one of the marks in text[from, end) has an ASCII blank right after
// it, so that dropBlankAfter changes the text.
bool hasBlankAfter(QStringView text, qsizetype from, qsizetype end, QStringView marks)
{
    end = std::min(end, text.size());
    for (qsizetype i = std::max<qsizetype>(from, 0); i + 1 < end; ++i) {
        if (text[i + 1] == u' ' && isOneOf(text[i], marks))
            return true;
    }
    return false;
}

// One ASCII blank right after each of the marks in text[from, end) is
// dropped; only single blanks go, since the runs were made one blank before and
// a TAB is kept. The rest of the text is kept as it is, and the whole is
// written into one buffer of the row's size.
QString dropBlankAfter(QStringView text, qsizetype from, qsizetype end, QStringView marks)
{
    end = std::min(end, text.size());
    from = std::clamp<qsizetype>(from, 0, end);
    QString out(text.size(), Qt::Uninitialized);
    QChar* o = out.data();
    std::copy(text.begin(), text.begin() + from, o);
    qsizetype n = from;
    for (qsizetype i = from; i < end; ++i) {
        o[n++] = text[i];
        if (isOneOf(text[i], marks) && i + 1 < end && text[i + 1] == u' ')
            ++i;
    }
    std::copy(text.begin() + end, text.end(), o + n);
    out.truncate(n + (text.size() - end));
    return out;
}

// The index of the first "='" in row, or -1.
qsizetype stringLiteralAt(QStringView row)
{
    for (qsizetype eq = intake::IndexOf(row, u'='); eq >= 0;
         eq = intake::IndexOf(row, u'=', eq + 1)) {
        if (eq + 1 < row.size() && row[eq + 1] == u'\'')
            return eq;
    }
    return -1;
}

// A row whose opcode field (after the label and one blank) is DC or DS.
bool isDataRow(QStringView row)
{
    const qsizetype blank = intake::IndexOf(row, u' ');
    if (blank < 0)
        return false;
    const QStringView rest = row.sliced(blank + 1);
    const qsizetype end = intake::IndexOf(rest, u' ');
    const QStringView opcode = end < 0 ? rest : rest.first(end);
    return opcode == QStringView(u"DC") || opcode == QStringView(u"DS");
}

// A blank between "#" and the hexadecimal digits of a literal in row line.
void blankAfterHexMark(CorrectScode& cs, const QString& row, int line)
{
    const QString n = QString::number(line + 1);
    if (cs.GetEnglishFlag()) {
        cs.mslMsg.append(cs.ErrorHeadE + cs.LineWordE + n + cs.ColonBlank + row);
        cs.mslMsg.append(
            cs.Indent +
            u"A space is found just after #. The # is a prefix of hexadecimal number."_s);
        cs.mslMsg.append(cs.Indent + u"Remove off a space between # and the hexadecimal number."_s);
    } else {
        cs.mslMsg.append(cs.ErrorHeadJ + n + cs.LineWordJ + cs.ColonBlanks + row);
        cs.mslMsg.append(cs.Indent + u"１６進数を表す記号 # の直後に空白がある。"_s);
        cs.mslMsg.append(cs.Indent + u"# と１６進数数字の間にある空白を取り除くこと。"_s);
    }
    cs.ErrorKazu += 1;
}

// Rows past the table are never visited, whatever a line table holds.
int rowLimit(int line)
{
    return std::min(line, TBasicData::kRowSlots);
}

// The instruction rows of a program: those before its def line, and those after
// it up to END that are no DC or DS rows. The def line is found in the raw rows,
// where a comment such as "; DS area" already counts, so an instruction row can
// lie after it and still needs the edits of an instruction row.
std::vector<int> codeRowsOf(const TBasicData* bd, int start, int def, int end)
{
    std::vector<int> rows;
    rows.reserve(std::max(rowLimit(end) - std::max(start, 0), 0));
    for (int i = std::max(start, 0); i < rowLimit(end); ++i)
        if (i < def || !isDataRow(intake::RowView(bd, i)))
            rows.push_back(i);
    return rows;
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
    // Each row is edited on its own, so one visit per row does all the edits.
    for (int i : codeRowsOf(bd, lines.start, lines.def, lines.end)) {
        // A row without "=", NUL or a blank run to collapse stays as it is and
        // is not rewritten.
        const QStringView view = intake::RowView(bd, i);
        if (bd && view.size() == bd->SrcRow[i].size() && intake::IndexOf(view, u'=') < 0 &&
            !hasBlankRunToCollapse(view, view.size()))
            continue;
        QString row = intake::RowAt(bd, i);
        const qsizetype eq = intake::IndexOf(row, u'=');
        if (eq >= 0) {
            // Blanks after the first "=", as in "=  5".
            removeBlanksAt(row, eq + 1);
            // Blanks after the sign of the first signed literal, as in "=- 12".
            for (qsizetype at = eq; at >= 0; at = intake::IndexOf(row, u'=', at + 1)) {
                if (at + 1 < row.size() && (row.at(at + 1) == u'+' || row.at(at + 1) == u'-')) {
                    removeBlanksAt(row, at + 2);
                    break;
                }
            }
            // A blank between "#" and the digits is the user's to mend: the row stays.
            if (eq + 1 < row.size() && row.at(eq + 1) == u'#' && isBlank(row, eq + 2))
                blankAfterHexMark(*this, row, i);
        }
        // Blank runs before the first "="; a literal's text is left as typed.
        const qsizetype split = eq < 0 ? row.size() : eq;
        if (hasBlankRunToCollapse(row, split))
            row = collapseBlankRuns(row, split);
        intake::SetRowAt(bd, i, row);
    }
}

void CorrectScode::CutComment(int p, TBasicData* bd)
{
    const PrgLines lines = linesOf(p);
    const std::vector<int> codeRows = codeRowsOf(bd, lines.start, lines.def, lines.end);
    // A ';' inside quotes belongs to a literal (=';'), as in the DC rows; a
    // row without any ';' is left as it is.
    for (int i : codeRows) {
        const QStringView row = intake::StoredRow(bd, i);
        if (!row.contains(u';'))
            continue;
        QString cut = row.toString();
        CutCommentOutsideQuotes(cut, 0);
        if (cut.size() != row.size())
            intake::SetRowAt(bd, i, cut);
    }
    // In the DC/DS rows a ';' after an apostrophe may belong to a constant;
    // the DC checks find the comment there.
    const int dataEnd = std::min(lines.end, TBasicData::kRowSlots - 1);
    for (int i = std::max(lines.def, 0); i <= dataEnd; ++i) {
        // The code rows are in ascending order.
        if (std::binary_search(codeRows.begin(), codeRows.end(), i))
            continue;
        const QStringView row = intake::StoredRow(bd, i);
        for (qsizetype k = 0; k < row.size(); ++k) {
            if (row[k] == u'\'' || row[k].unicode() == 0)
                break;
            if (row[k] == u';') {
                intake::SetRowAt(bd, i, row.first(k).toString());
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

    // Each row is edited on its own, so one visit per row does both edits.
    for (int i = first; i < codeEnd; ++i) {
        // A row without a string literal, NUL or a blank to drop stays as it
        // is and is not rewritten.
        const QStringView view = intake::RowView(bd, i);
        if (bd && view.size() == bd->SrcRow[i].size() && stringLiteralAt(view) < 0) {
            const qsizetype eq = intake::IndexOf(view, u'=');
            if (!hasBlankAfter(view, 0, eq < 0 ? view.size() : eq, u"+,-"))
                continue;
        }
        QString row = intake::RowAt(bd, i);
        const qsizetype quote = stringLiteralAt(row);
        if (quote >= 0)
            row = CkLiteralStrClosed(row, quote + 1, i);
        const qsizetype eq = intake::IndexOf(row, u'=');
        const qsizetype split = eq < 0 ? row.size() : eq;
        if (hasBlankAfter(row, 0, split, u"+,-"))
            row = dropBlankAfter(row, 0, split, u"+,-");
        intake::SetRowAt(bd, i, row);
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
        if (!hasBlankAfter(row, j + 1, row.size(), u","))
            return row;
        return dropBlankAfter(row, j + 1, row.size(), u",");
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
