// The notes on typing slips: a period for a comma, and the letter O for the digit 0.
#include "assembler/checks/finding.h"
#include "assembler/pipeline/correct_scode.h"

using namespace Qt::StringLiterals;

namespace {

// The letter O scans stop after this many characters, whatever the text's length.
constexpr qsizetype kLetterOhScan = 11;

// Position of the first capital O among kLetterOhScan characters from first;
// -1 when the text ends before one, -2 when the scan reached its limit.
qsizetype scanForLetterOh(const QString& text, qsizetype first)
{
    for (qsizetype i = first; i < first + kLetterOhScan; ++i) {
        if (i >= text.size())
            return -1;
        if (text[i] == u'O')
            return i;
    }
    return -2;
}

struct LetterOhTexts {
    QString foundE;
    QString foundJ;
    QString limitE;
    QString limitJ;
};

// The note on a letter O in a number, or the one-line note that the scan reached its limit.
int letterOhInNumber(CorrectScode& cs, const QString& text, int line, qsizetype first,
                     const LetterOhTexts& texts)
{
    const qsizetype at = scanForLetterOh(text, first);
    if (at == -1)
        return 0;
    const bool english = cs.GetEnglishFlag();
    if (at == -2) {
        // One line under the warning head, yet counted as a note.
        cs.mslMsg.append(english ? cs.WarningHeadE + texts.limitE : cs.WarningHeadJ + texts.limitJ);
        finding::Count(cs, finding::Kind::Note);
        return -99;
    }
    const QString head = finding::Head(cs, english, finding::Kind::Note, line);
    if (english)
        finding::Append(cs, head + cs.ColonBlank + text,
                        {texts.foundE, u"The 'O' is for Orange."_s});
    else
        finding::Append(cs, head + text, {texts.foundJ});
    finding::Count(cs, finding::Kind::Note);
    return -11;
}

} // namespace

int CorrectScode::DetPeriod(const QString& text, int line)
{
    if (!text.contains(u'.'))
        return 0;
    // The column counts the whole editor line, label and opcode included.
    const int col = static_cast<int>(EditorLines.value(line).indexOf(u'.')) + 1;
    using finding::Kind;
    if (GetEnglishFlag()) {
        finding::Append(*this,
                        finding::Head(*this, true, Kind::Note, line) + ColonBlank + QuoteText(text),
                        {u"A period(.) is found in the "_s + text + u"."_s,
                         u"The period(.) should be replaced with a comma(,)."_s,
                         u"Two operands are separated by a comma(,). (Spec. of CASL2)"_s});
    } else {
        finding::Append(*this, finding::Head(*this, false, Kind::Note, line) + text,
                        {QString::number(col) + u" 文字目にペリオド(.)がある。　"_s,
                         u"コンマ(,)の代わりにペリオド(.)が使われている。"_s,
                         u"オペランドの区切りはコンマ(,)を使う。（CASL2の仕様）"_s});
    }
    finding::Count(*this, Kind::Note);
    return col;
}

int CorrectScode::CkLetterOhInGR(const QString& text, int line)
{
    if (!text.startsWith(u"GRO"_s))
        return 0;
    const bool english = GetEnglishFlag();
    finding::Append(
        *this,
        finding::Head(*this, english, finding::Kind::Note, line) +
            (english ? ColonBlank : QString()) + text,
        {english ? u"The O in the GRO is not for a numeral zero, but for Orange."_s
                 : u"GRO の O が数字ではなくて英大文字の Orange の O とタイプしてある。"_s});
    finding::Count(*this, finding::Kind::Note);
    return -11;
}

// The first character is skipped: it is the "#" of a constant, or a literal's first digit.
int CorrectScode::CkLetterOhInHex(const QString& text, int line)
{
    return letterOhInNumber(
        *this, text, line, 1,
        {u"A uppercase alphabetical letter 'O' is found in a hexadecimal number."_s,
         u"16進数の英数字の中に英大文字の 'O' が混じっている。"_s,
         u"There is not Yzero in 16進数 #ABCD などの文字列の中に"_s,
         u"16進数 #ABCD などの文字列の中に Yzero がない！"_s});
}

int CorrectScode::CkLetterOhInDec(const QString& text, int line)
{
    return letterOhInNumber(
        *this, text, line, 0,
        {u"A uppercase alphabetical letter O(Oh) is found in the decimal number."_s,
         u"十進数の英数字の中に英大文字の O(Oh) が混じっている。"_s,
         u"There is not zero in 十進数 5599 などの文字列."_s,
         u"十進数 5599 などの文字列の中に zero がない！"_s});
}
