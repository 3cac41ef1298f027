// The check and encoding of a DS operand: a decimal word count and nothing after it.
#include "assembler/checks/finding.h"
#include "assembler/encoders/dc_ds_text.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"

using namespace Qt::StringLiterals;

namespace {

using dcds::at;
using dcds::isEnd;

// The first character of the operand that is not a digit, by its kind.
void reportNonDigit(CorrectScode& cs, QChar c, const QString& row, int line)
{
    const bool english = cs.GetEnglishFlag();
    // The English head puts ColonBlank between the head and the row, and the Japanese head joins
    // the row directly.
    const QString head = finding::Head(cs, english, finding::Kind::Error, line) +
                         (english ? cs.ColonBlank : QString()) + row;
    QStringList lines;
    // The explanation is chosen by the first non-digit: #, a plus sign, a minus sign, or any other
    // character.
    if (c == u'#') {
        lines = english ? QStringList{u"The operand of DS instruction must be specified in "
                                      u"decimal."_s,
                                      u"It cannot be specified in hexadecimal."_s}
                        : QStringList{u"DS 命令は 10 進数で指定する。 16 進数は使えない。"_s};
    } else if (c == u'+') {
        lines = english ? QStringList{u"A sign character of '+' cannot be used as a part of the "
                                      u"operand."_s,
                                      u"An operand of the DS instruction is specified in a decimal "
                                      u"number."_s,
                                      u"When it is zero, the assembler does not reserve any memory "
                                      u"domain."_s,
                                      u"Nevertheless, a label of the DS is effective. (Spec.2 "
                                      u"2.3(3)))"_s}
                        : QStringList{u"＋の符号 は使えない。"_s,
                                      u"DS 命令は 語数を ０以上の 10 進定数で指定する。"_s,
                                      u"語数が ０ のとき  領域は確保しないが、ラベルは有効。"_s};
    } else if (c == u'-') {
        lines = english
                    ? QStringList{u"A minus sign cannot be used."_s,
                                  u"An operand of DS instruction is specified in decimal number."_s}
                    : QStringList{u"負の符号 は使えない。"_s,
                                  u"DS 命令は 語数を ０ 以上の 10 進定数で指定する。"_s};
    } else {
        lines =
            english
                ? QStringList{u"A non-numeric character is found in an operand of DS "
                              u"assembler instruction."_s,
                              QString(),
                              u"The DS instruction allocates an area of the specified word "
                              u"length."_s,
                              u"The word length is specified by a decimal constant (>= 0). *"_s,
                              u"If \"0\" is specified for the word length of an area, "_s,
                              u"the area is not allocated, but the label is valid. "_s,
                              u"(Spec. of CASL2,  2.3 Assembler Instructions (3))"_s}
                : QStringList{u"DS 命令のオペランドに数字以外の文字がある。 "_s,
                              QString(),
                              u"DS 命令は、指定した語数の領域を確保する。"_s,
                              u"語数は、１０進定数(>= 0)\u3000で指定する。 *"_s,
                              u"語数をゼロとした場合、領域は確保しないが、ラベルは有効である。"_s,
                              u"（CASL2の仕様： 2.3 アセンブラ命令 (3)）"_s};
    }
    finding::Append(cs, head, lines);
    // Each call counts one error, and CkDS calls it at most once per operand.
    ++cs.ErrorKazu;
}

void reportComma(CorrectScode& cs, const QString& row, int line)
{
    const bool english = cs.GetEnglishFlag();
    // Quotes the row as it stands after CkDS has truncated it.
    const QString head = finding::Head(cs, english, finding::Kind::Note, line) +
                         (english ? cs.ColonBlank : QString()) + row;
    finding::Append(cs, head,
                    english ? QStringList{u"A comma is of no use at the right side of the operand "
                                          u"of DS instruction."_s,
                                          u"It could be deleted. "_s}
                            : QStringList{u"DS 命令の場合数字の右にコンマ ',' は不要！"_s,
                                          u"空白のままでよい。"_s});
    // Worded as a note, counted as a warning.
    finding::Count(cs, finding::Kind::Warning);
}

void reportTextAfterOperand(CorrectScode& cs, int line)
{
    const bool english = cs.GetEnglishFlag();
    // Only a memo: the text after the blank has already been cut from the row.
    finding::Append(
        cs, finding::Head(cs, english, finding::Kind::Memo, line),
        english ? QStringList{u"If a space appears after the operand of a DS instruction,"_s,
                              u"the remainder of the line is treated as a comment."_s}
                : QStringList{u"DS 命令のオペランド（数字）の右に空白があればそれ以降はコメン"
                              u"トとみなされる。 "_s});
    finding::Count(cs, finding::Kind::Memo);
}

} // namespace

// Rewrites the row in place and records the DS operand. It closes up one blank after a leading #,
// + or -, cuts the row at the next blank as a comment, reports only the first non-digit, and gives
// each comma its own note. For "12, abc" the row becomes "12,", and the comma is reported both as
// a non-digit and as a comma, with DsOprnd set to 12. Every path returns 0.
int CorrectScode::CkDS(int line, int col, TBasicData* bd)
{
    QString* rowp = bd && IsLineIndex(line) ? bd->GetPSc4(line) : nullptr;
    if (!rowp || col < 0)
        return 0;
    QString& row = *rowp;

    // A sign or "#" is closed up to what follows, so the findings quote it whole.
    const QChar first = at(row, col);
    // Only one blank is removed, so "+ 5" becomes "+5" and the finding quotes the sign and number
    // together.
    if ((first == u'#' || first == u'+' || first == u'-') && at(row, col + 1) == u' ')
        row.remove(col + 1, 1);
    qsizetype blank = col;
    while (!isEnd(row, blank) && row.at(blank) != u' ')
        ++blank;
    // A blank remains only when the operand is followed by more text, so the truncation drops that
    // comment from the row itself.
    if (!isEnd(row, blank)) {
        row.truncate(blank);
        reportTextAfterOperand(*this, line);
    }

    // Once the first non-digit is reported, the loop goes on only to report commas.
    bool digitsOnly = true;
    for (qsizetype i = col; !isEnd(row, i); ++i) {
        const QChar c = row.at(i);
        if (digitsOnly) {
            if (dcds::isDigit(c))
                continue;
            digitsOnly = false;
            reportNonDigit(*this, c, row, line);
            // The character-kind, lower-case and letter-O checks run only when the first non-digit
            // is not a sign or #.
            if (c != u'#' && c != u'+' && c != u'-') {
                DetZenKakuMojiShurui(row, line, 0, u"7C4D1122 else"_s);
                CkLowerCase(row, line);
                CkLetterOhInDec(row, line);
            }
        }
        if (c == u',')
            reportComma(*this, row, line);
    }

    qsizetype end = col;
    // The operand ends at a comma as well as a blank. It can still hold non-digits, such as "12a",
    // of which dsWords later reads only the leading digits.
    while (!isEnd(row, end) && row.at(end) != u' ' && row.at(end) != u',')
        ++end;
    DsOprnd[line] = row.mid(col, end - col);
    return 0;
}
