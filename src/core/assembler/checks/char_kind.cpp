// The character checks of a field: letters other than capitals and digits, and hexadecimal digits.
#include "assembler/checks/finding.h"
#include "assembler/pipeline/text_rules.h"
#include "assembler/pipeline/correct_scode.h"

using namespace Qt::StringLiterals;

namespace {

// Index of the first character after the leading one that is not 0-9 or A-F; -1 for none.
qsizetype firstNonHexAfterLead(const QString& text)
{
    for (qsizetype i = 1; i < text.size(); ++i)
        if (!isHexDigit(text[i]))
            return i;
    return -1;
}

} // namespace

int CorrectScode::HasNonUpperAlnum(const QString& text)
{
    for (QChar c : text)
        if (!isCapital(c) && !isDigit(c))
            return 1;
    return 0;
}

int CorrectScode::HasNonHexDigit(const QString& text)
{
    return firstNonHexAfterLead(text) >= 0 ? 1 : 0;
}

// The finding is only written: callers that count it raise the error counter themselves.
int CorrectScode::CkLowerCase(const QString& text, int line)
{
    qsizetype i = 0;
    while (i < text.size() && !(text[i] >= u'a' && text[i] <= u'z'))
        ++i;
    if (i == text.size())
        return 0;
    using finding::Kind;
    if (GetEnglishFlag()) {
        finding::Append(*this, finding::Head(*this, true, Kind::Error, line) + ColonBlank + text,
                        {u"A lowercase letter is found in '"_s + text + u"'."_s,
                         u"A lowercase character cannot be used in CASL2.  "_s,
                         u"(Spec. of CASL2:  2.1 (Note))"_s});
    } else {
        finding::Append(*this,
                        finding::Head(*this, false, Kind::Error, line) + text +
                            u" の中に小文字がある。"_s,
                        {u"小文字 "_s + text[i] + u" は使えない。  "_s,
                         u"(CASL2 の仕様: 2.1 言語の仕様, 2.2 命令の種類)"_s});
    }
    return 1;
}

int CorrectScode::CkHexDigitMsg(const QString& text, int, int e, int k)
{
    const qsizetype bad = firstNonHexAfterLead(text);
    if (bad < 0)
        return 0;
    // The entry's own line: the table is filled per program, so the program adds nothing.
    const int line = GetDcEntryLineNr(e) - 1;
    const QString c = QString::number(k + 1);
    if (GetEnglishFlag()) {
        finding::Append(*this,
                        finding::Head(*this, true, finding::Kind::Error, line) + ColonBlank +
                            ConstWordE + c + ColonBlank + text,
                        {u"A hexadecimal number is written in 0 to 9 and A to F."_s,
                         u"Hexadecimal notation uses 0 thruough 9 "_s + u"and A through F."_s});
    } else {
        finding::Append(
            *this, finding::Head(*this, false, finding::Kind::Error, line) + c + ConstWordJ + text,
            {u"16進数は 0-9 の数字と A-F の英大文字で記述する。"_s});
    }
    ErrorKazu += 1;
    const QString rest = text.mid(bad);
    DetPeriod(rest, line);
    DetZenKakuSpace(rest);
    CkLetterOhInHex(text, line);
    return 1;
}
