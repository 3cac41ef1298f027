// The constants of one DC entry, each checked by the kind its first character
// gives: #hex, decimal, address (label) and character string.

#include "assembler/checks/finding.h"
#include "assembler/encoders/dc_ds_text.h"
#include "assembler/pipeline/correct_scode.h"

using namespace Qt::StringLiterals;

namespace {

using dcds::at;

// The head of a finding on constant k of entry e up to the constant number:
// "Error: line=L: nd Constant: N" or "エラー： L 行目： N 番目の定数： ".
QString constantHead(const CorrectScode& cs, bool english, int e, int k)
{
    // GetDcEntryLineNr(e) minus one is the line index that Head takes; the same shift is made
    // wherever an entry's line is named below.
    const QString head =
        finding::Head(cs, english, finding::Kind::Error, cs.GetDcEntryLineNr(e) - 1);
    // k counts from 0, so the first constant is named 1. English puts the word before the number,
    // and Japanese puts the number before the word.
    const QString n = QString::number(k + 1);
    return english ? head + cs.ColonBlank + cs.ConstWordE + n : head + n + cs.ConstWordJ;
}

// Hexadecimal constants and decimal ones with a stray character share this head.
QString spacedConstantHead(const CorrectScode& cs, bool english, int e, int k, const QString& t)
{
    // Only the English head gets SpacedColon before the quoted constant.
    return constantHead(cs, english, e, k) + (english ? cs.SpacedColon : QString()) +
           cs.QuoteText(t);
}

// Called when the first character of constant t opens none of the four kinds. t is never empty
// here, because CkDcOprnd stops at an empty slot.
void reportBadFirstChar(CorrectScode& cs, int e, const QString& t)
{
    const bool english = cs.GetEnglishFlag();
    const int line = cs.GetDcEntryLineNr(e) - 1;
    const QString c(t.at(0));
    // The head quotes only that first character; the full constant appears in the explanation
    // lines.
    const QString head = finding::Head(cs, english, finding::Kind::Error, line) +
                         (english ? cs.ColonBlank : QString()) + cs.QuoteText(c);
    finding::Append(
        cs, head,
        english ? QStringList{u"The '"_s + c + u"' character is not allowed as an operand "_s +
                                  u"for DC assembler instruction."_s,
                              u"The character '"_s + c + u"' is found in '"_s + t + u"'."_s}
                : QStringList{u"DC アセンブラ命令のオペランドとして使用できない文字が"
                              u"\u3000'"_s +
                              t + u"'\u3000の中にある。"_s});
    ++cs.ErrorKazu;
    // The full-width check gets the whole constant, not just its first character.
    cs.DetZenKakuMojiKind(t, line);
    QStringList hint;
    // A double quote gets the hint that constants use apostrophes; any other character gets a
    // generic line and a line naming the character.
    if (c == u"\""_s) {
        hint = english ? QStringList{u"A string constan should be enclosed with a pair of "
                                     u"apostrophes(')."_s,
                                     u"A literal constant should be enclosed with a pair of "
                                     u"apostrophes(')"_s}
                       : QStringList{u"文字定数またはリテラルはアポストロフィ ' で囲む。"_s};
    } else {
        hint = {u"An unexpected error has happened about operand_dc[i][h][0],"_s,
                english ? u"This character "_s + c +
                              u" is not allowed to be used as an operand of DC assembler "
                              u"instruction in CASL2."_s
                        : c + u" が使用できない文字である。"_s};
    }
    // The hints go straight onto mslMsg with Indent, continuing the finding appended above rather
    // than starting a new one.
    for (const QString& text : hint)
        cs.mslMsg.append(cs.Indent + text);
}

// The labels of lines first..end-1 of one program: the first line whose label is t, or -1.
int findLabelLine(const CorrectScode& cs, int first, int end, const QString& t)
{
    // A negative first starts at 0, and the walk also stops at the first index IsLineIndex
    // rejects. Labels must match exactly, and the earliest match wins.
    for (int i = std::max(first, 0); i < end && CorrectScode::IsLineIndex(i); ++i)
        if (cs.Label[i] == t)
            return i;
    return -1;
}

} // namespace

// Constants are read from slot 0 until the first empty slot or kDcConstSlots. Hex, decimal and
// address findings let the walk go on. An unclosed string or a bad first character returns 1 at
// once and leaves later constants unchecked. A bad entry index returns 0.
int CorrectScode::CkDcOprnd(int prg, int e)
{
    if (!IsDcEntryIndex(e))
        return 0;
    for (int k = 0; k < kDcConstSlots && !operand_dc[e][k].isEmpty(); ++k) {
        const QString& t = operand_dc[e][k];
        const QChar c = t.at(0);
        if (c == u'#') {
            CkDcHex(prg, e, k);
        } else if (dcds::isDigit(c) || c == u'+' || c == u'-') {
            CkDcDec(e, k);
        } else if (dcds::isCapital(c)) {
            adrs(prg, e, k);
        } else if (c == u'\'') {
            if (CkDcMoziConst(e, k) > 0)
                return 1;
        } else {
            reportBadFirstChar(*this, e, t);
            return 1;
        }
    }
    return 0;
}

// n is the number of characters after '#'. CkHexDigitMsg looks at the characters themselves first,
// and this method judges only the length. Every path returns 0.
int CorrectScode::CkDcHex(int prg, int e, int k)
{
    const QString t = GetDcConstant(e, k);
    CkHexDigitMsg(t, prg, e, k);
    const int n = static_cast<int>(t.size()) - 1;
    // "#00FF" has size 5, so n is 4 and nothing is reported.
    if (n == 4)
        return 0;
    const bool english = GetEnglishFlag();
    const QString count = QString::number(n);
    const int line = GetDcEntryLineNr(e) - 1;
    // Too long, e.g. "#12345" with n 5; only this path goes on to the period and full-width
    // checks.
    if (n >= 5) {
        finding::Append(
            *this, spacedConstantHead(*this, english, e, k, t),
            english ? QStringList{u"A hexadecimal number must be written in 4 digits."_s,
                                  u"(Spec. of CASL2: 2.3 (4))"_s,
                                  u"There are "_s + count + u" characters in it."_s}
                    : QStringList{u"16進数は4文字で記述する。"_s, count + u" 文字ある。"_s});
        ++ErrorKazu;
        DetPeriod(t.mid(1), line);
        DetZenKakuMojiKind(t, line);
        DetZenKakuSpace(t.mid(1));
        return 0;
    }
    // Too short, with n from 0 for a bare "#" up to 3; English picks the singular wording only
    // when n is 1.
    QStringList lines;
    if (english) {
        lines = {u"A hexadecimal number must be written in 4 digits in CASL2."_s,
                 u"(Spec. of CASL2: 2.3 Assembler Instructions (4))"_s};
        if (n == 1)
            lines << u"It consits of only "_s + u"1"_s + u" digit."_s
                  << u"There is only one character in it."_s;
        else
            lines << u"It consits of only "_s + count + u" digits."_s
                  << u"There are "_s + count + u" characters in it."_s;
    } else {
        lines = {u"16進数は4文字で記述する。"_s, count + u" 文字しかない。"_s,
                 u"(CASL2 の仕様： 2.3 アセンブラ命令 (4))"_s};
    }
    finding::Append(*this, spacedConstantHead(*this, english, e, k, t), lines);
    ++ErrorKazu;
    return 0;
}

// The sign is skipped, then each character is counted as a digit or an other; the verdict depends
// only on the two counts. Every path returns 0.
int CorrectScode::CkDcDec(int e, int k)
{
    const QString t = GetDcConstant(e, k);
    const bool english = GetEnglishFlag();
    const int line = GetDcEntryLineNr(e) - 1;
    const qsizetype first = t.startsWith(u'+') || t.startsWith(u'-') ? 1 : 0;
    int digits = 0;
    int others = 0;
    for (qsizetype i = first; i < t.size(); ++i)
        (dcds::isDigit(t.at(i)) ? digits : others) += 1;
    // A sign with no number after it is no number either.
    const bool loneSign = first == 1 && t.size() == 1;
    // "-12" counts 2 digits and no others, so it passes.
    if (others == 0 && !loneSign)
        return 0;
    // More digits than others, such as "12A" (2 to 1), or a bare sign means a stray character in a
    // number. The period and letter-O checks run only on this path.
    if (digits > others || loneSign) {
        finding::Append(*this, spacedConstantHead(*this, english, e, k, t),
                        {english ? u"A non-numeric character is found in the decimal number."_s
                                 : u"10進定数の中に数字以外の文字がある。"_s});
        ++ErrorKazu;
        DetPeriod(t, line);
        CkLetterOhInDec(t, line);
        return 0;
    }
    // Otherwise, as with "1AB" (1 to 2) or a tie like "1A", the constant may be a label that
    // starts with a digit, so both readings are offered. This English head puts the number before
    // ConstWordE, unlike constantHead.
    const QString head = finding::Head(*this, english, finding::Kind::Error, line);
    const QString n = QString::number(k + 1);
    if (english)
        finding::Append(*this, head + ColonBlank + n + ConstWordE + QuoteText(t),
                        {u"The 1st letter of an address constant must be a capital character."_s,
                         u"Because the 1st letter of a label must be an uppercase character."_s,
                         u"Or a non-numeric character is found in the decimal number."_s});
    else
        finding::Append(*this, head + n + ConstWordJ + QuoteText(t),
                        {u"ラベル（アドレス定数）の先頭文字に数字は使えない。"_s,
                         u"あるいは、10進定数の中に数字以外の文字がある。  "_s});
    ++ErrorKazu;
    DetZenKakuMojiKind(t, line);
    return 0;
}

// Three checks run in turn: characters other than capitals and digits, length over
// GetMaxAdrConstLen, and a label match among the lines from GetStartLine(prg) to GetEndLine(prg).
// The first two only add findings; the lookup decides the rest. Every path returns 0.
int CorrectScode::adrs(int prg, int e, int k)
{
    const QString t = GetDcConstant(e, k);
    const bool english = GetEnglishFlag();
    const int line = GetDcEntryLineNr(e) - 1;
    const auto head = [&] { return constantHead(*this, english, e, k); };
    if (HasNonUpperAlnum(t)) {
        finding::Append(*this, head() + (english ? ColonBlank : QString()) + QuoteText(t),
                        english
                            ? QStringList{u"A non-alphanumeric character is found in the "
                                          u"address constant."_s,
                                          u"The address constant should be written in "
                                          u"alphanumeric letters."_s,
                                          u"And it must be written in uppercase."_s,
                                          u"(1. adrs(); DF73FBAB)"_s}
                            : QStringList{u"アドレス定数の中に英大文字と数字以外の文字がある。"_s,
                                          u"アドレス定数に使えるのは英大文字と数字のみである。"_s,
                                          u"(1. adrs(); DF73FBAB)"_s});
        ++ErrorKazu;
        DetZenKakuMojiKind(t, line);
    }
    if (t.size() > GetMaxAdrConstLen()) {
        // count is the full length of t, including any character the first check objected to.
        const QString count = QString::number(t.size());
        finding::Append(
            *this, head() + QuoteText(t),
            english ? QStringList{u"An Address constant is written in not more than eight "
                                  u"letters."_s,
                                  u"There are "_s + count + u" characters in it."_s,
                                  u"(2. adrs();   62196AC4)"_s}
                    : QStringList{u"アドレス定数は８文字までに制限されている。 "_s,
                                  count + u" 文字ある。 +"_s, u"(2. adrs();   62196AC4)"_s});
        ++ErrorKazu;
    }
    const int own = findLabelLine(*this, GetStartLine(prg), GetEndLine(prg), t);
    // A match in the program's own lines counts as a reference to that label's line and ends the
    // check, even after the findings above. The last full-width check is then skipped.
    if (own >= 0) {
        ++RefKazu[own];
        return 0;
    }
    if (english)
        finding::Append(*this, head() + u", "_s + QuoteText(t) + u"  Undefined address constant "_s,
                        {u"No label or program name matches '"_s + t + u"'."_s,
                         u"The address constant must be either a label or a program name."_s,
                         u"(A program name is a label before START statement.)"_s, SrcPosText()});
    else
        finding::Append(*this, head() + u"アドレス定数 "_s + QuoteText(t),
                        {u" と一致するラベル又はプログラム名が存在しない。"_s,
                         u"（プログラム名とは START アセンブラ命令の左にあるラベルである）"_s,
                         u"＊アドレス定数として同じプログラム内のラベルのみが使える。"_s,
                         SrcPosText()});
    // No label in the program's own lines gives an undefined-constant error, then a search of each
    // other program in the file for the same label.
    ++ErrorKazu;
    for (int q = 0; q < GetPrgKazuInFile() && IsPrgIndex(q); ++q) {
        if (q == prg)
            continue;
        // Other programs are searched through the StartLine and EndLine arrays directly, not
        // through the getters used for prg.
        const int other = findLabelLine(*this, StartLine[q], EndLine[q], t);
        if (other < 0)
            continue;
        // A match elsewhere adds a second error for the same constant.
        ++ErrorKazu;
        // The Japanese text names the program by GetPrgNrAtPresent and its START line label, while
        // the lookup above used prg.
        const int present = GetPrgNrAtPresent();
        if (english)
            finding::Append(*this, head() + u"Address Constant: "_s + t,
                            {u"There are "_s + QString::number(GetPrgKazuInFile()) +
                                 u" in your CASL2 programme."_s,
                             u"There exists the same label as your address contant."_s,
                             u"But the label belogs to another programme."_s,
                             u"An address constant should be a label in the same programme."_s,
                             SrcPosText()});
        else
            finding::Append(
                *this, head() + u"アドレス定数 "_s + t,
                {u"あなたのCASL2のプルグラムは "_s + QString::number(GetPrgKazuInFile()) +
                     u" 個のプログラムの構成である。"_s,
                 u"エラーとなったアドレス定数は、 "_s + QString::number(present + 1) +
                     u" 番目のプログラム "_s + GetLabelAtLine(GetStartLine(present)) +
                     u" に属する。"_s,
                 u"アドレス定数と同じラベルは "_s + QString::number(other + 1) +
                     u" 行目に存在するが "_s,
                 QString::number(q + 1) + u" 番目の 異なるプログラム "_s +
                     GetLabelAtLine(StartLine[q]) + u" に属する。"_s,
                 u"アドレス定数としては使えない。"_s,
                 u"アドレス定数としては同じプログラム内のラベルのみが使える。"_s, SrcPosText()});
        // Only the first other program that holds the label is reported.
        break;
    }
    DetZenKakuMojiKind(t, line);
    return 0;
}

int CorrectScode::CkDcMoziConst(int e, int k)
{
    const QString t = GetDcConstant(e, k);
    // The scan starts at 1, past the opening apostrophe; a null character from at is taken as the
    // end of the text.
    qsizetype i = 1;
    bool closed = false;
    while (true) {
        const QChar c = at(t, i);
        if (c == u'\'') {
            // A doubled apostrophe is one apostrophe inside the string: "'A''B'" skips from 2 to 4
            // and closes at 5.
            if (at(t, i + 1) == u'\'') {
                i += 2;
                continue;
            }
            // A single apostrophe closes the string only if the text ends right after it: "'AB'"
            // closes, but "'AB'C" does not.
            closed = at(t, i + 1).isNull();
            break;
        }
        if (c.isNull()) {
            // A lone opening apostrophe, or one right before the end, counts as closed.
            closed = at(t, i - 1) == u'\'';
            break;
        }
        ++i;
    }
    if (closed)
        return 0;
    const bool english = GetEnglishFlag();
    const QString& in = Indent;
    // The head and the lines go straight onto mslMsg; only the Note line has no indent.
    mslMsg.append(constantHead(*this, english, e, k));
    mslMsg.append(
        english
            ? QStringList{in + u"A character string constant is not correctly closed."_s,
                          in + u"A character is found just after the string constant."_s,
                          in + u"They should be separated by a comma or a semicolon or blanks."_s,
                          u"Note: Apostrophe(') in a character string constant."_s,
                          in + u"If you want an apostrophe to appear within a string constant,"_s,
                          in + u"you must type two apostrophes ('') in a row."_s,
                          in + u"Example: DC 'My mother''s picture'"_s,
                          in + u"(Spec. of CASL2: 2.3.(4) Literal Constant)"_s}
            : QStringList{in + u"文字定数が閉じた直後にさらに文字がある。"_s,
                          in + u"区切りとしてコンマ又はセミコロン又は空白が必要。"_s,
                          in + u"あるいは、文字定数が正しく閉じていない。アポストロフィに着目。"_s,
                          u"参考：文字定数の中にアポストロフィを入れるには、"_s,
                          in + u"アポストロフィ(')を２個連続('')して記述する。"_s,
                          in + u"(CASL2 の仕様 2.3 (4) 文字定数)"_s});
    ++ErrorKazu;
    const int line = GetDcEntryLineNr(e) - 1;
    DetZenKakuMojiKind(t, line);
    DetZenKakuSpace(t);
    // 1 tells CkDcOprnd to stop the entry's walk.
    return 1;
}
