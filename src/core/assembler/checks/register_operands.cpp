// The checks of register operands: GR names, index registers, the refusal of GR8 and GR9, commas.
#include "assembler/checks/finding.h"
#include "assembler/pipeline/text_rules.h"
#include "assembler/pipeline/correct_scode.h"

using namespace Qt::StringLiterals;

namespace {

using finding::Kind;

// Only the ASCII letters a to z count, so a full-width lowercase letter returns false here and is
// left to the full-width notes.
bool hasLowercase(const QString& t)
{
    for (QChar c : t)
        if (c >= u'a' && c <= u'z')
            return true;
    return false;
}

// The character at i, or a NUL past the end: the checks read short texts safely.
bool isGR89(QChar c)
{
    // Only the digit is tested here. CkReg's prefix test then matches any text starting GR8 or
    // GR9, such as GR85, while CkIndexReg also requires exactly three characters.
    return c == u'8' || c == u'9';
}

// Only the first three characters are read, so GR3X and GR35 also begin with a register name,
// while GR8 and GR9 fail because the digit must lie in 0 to 7.
bool beginsWithRegName(QStringView t)
{
    return charAt(t, 0) == u'G' && charAt(t, 1) == u'R' && charAt(t, 2) >= u'0' &&
           charAt(t, 2) <= u'7';
}

// An operand less one trailing comma, and whether the comma was there; a view
// of the operand, which outlives it.
struct CommaSplit {
    QStringView w;
    // True when one comma was cut. For GR1,, the view keeps GR1, and comma is true, so the
    // exact-name test below fails on size 4.
    bool comma = false;
};

CommaSplit splitComma(const QString& t)
{
    // Only one trailing comma is removed. GR2, gives the view GR2 with comma true, and GR2 gives
    // the whole text with comma false.
    if (t.endsWith(u','))
        return {QStringView(t).first(t.size() - 1), true};
    return {t, false};
}

// Whether an operand, less one trailing comma, is exactly a register name.
bool isExactRegName(const CommaSplit& s)
{
    // For GR1, the view GR1 has size 3 and passes. GR12 and GR1X fail on size 4, and GR8 fails on
    // its digit.
    return s.w.size() == 3 && beginsWithRegName(s.w);
}

// The explanation of a register that a comma must follow.
QString commaExpectedText(bool english, const QString& reg)
{
    // CkGRxComma and CkGRxCommaR both use this line, so a missing comma is explained the same way
    // by both.
    return english ? u"A comma is expected at the right side of "_s + reg + u"."_s
                   : reg + u" の右にコンマが必要！ "_s;
}

} // namespace

bool CorrectScode::BeginsWithRegName(const QString& text)
{
    // The whole QString becomes a view, so members and callers share the same three-character
    // prefix test.
    return beginsWithRegName(text);
}

// R1 names no counter: the caller counts the one error of the operand.
void CorrectScode::CkReg(int line, int k)
{
    const QString& t = GetOprnd(line, k);
    const bool english = GetEnglishFlag();
    // This finding is written without changing ErrorKazu. Operands such as GR9 or GR85 both reach
    // it, because only the prefix and the third character are read.
    if (t.startsWith(u"GR"_s) && isGR89(charAt(t, 2))) {
        if (english)
            finding::Append(*this, finding::Head(*this, true, Kind::Error, line),
                            {u"There are eight gerenal registers GR0-GR7 in comet2."_s,
                             u"Neither GR8 nor GR9 is a general register of comet2."_s});
        else
            finding::Append(*this,
                            finding::Head(*this, false, Kind::Error, line) +
                                u" レジスタは GR0-GR7 の8個だけである。"_s,
                            {u" GR8-GR9 は無いので使えない。 "_s});
    }
    // A leading digit is reported as a badly written label and adds one to ErrorKazu.
    if (isDigit(charAt(t, 0))) {
        if (english)
            finding::Append(
                *this, finding::Head(*this, true, Kind::Error, line) + ColonBlank + t,
                {u"A numerical letter cannnot be used as the 1st letter of a label."_s,
                 u"The 1st letter of a label must be a capital alphabetical letter."_s});
        else
            finding::Append(*this, finding::Head(*this, false, Kind::Error, line) + t,
                            {u"ラベルの先頭文字に数字は使えない。"_s});
        ErrorKazu += 1;
    }
    // The letter O note, as for GRO, is written between the two counted checks and is counted as a
    // note, not as an error.
    CkLetterOhInGR(t, line);
    // Both counted checks can fire on one operand, so an operand such as 1gr adds two to
    // ErrorKazu.
    if (hasLowercase(t)) {
        if (english)
            finding::Append(*this, finding::Head(*this, true, Kind::Error, line) + ColonBlank + t,
                            {u"A small letter is found in it."_s,
                             u"A lowercase letter cannot be used in CASL2. "_s});
        else
            finding::Append(*this, finding::Head(*this, false, Kind::Error, line) + t,
                            {u"小文字がある。 小文字は CASL2 では使えない。"_s});
        ErrorKazu += 1;
    }
}

void CorrectScode::CkIndexReg(int line, int k)
{
    const QString& t = GetOprnd(line, k);
    const bool english = GetEnglishFlag();
    // Here the operand must be exactly three characters, so GR8 is refused while GR85 or GR8,
    // passes this test.
    if (t.size() == 3 && t.startsWith(u"GR"_s) && isGR89(t[2])) {
        if (english)
            finding::Append(
                *this,
                finding::Head(*this, true, Kind::Error, line) + ColonBlank +
                    u"An exact description of the index register(GR1-GR7) is expected."_s,
                {u"The comet2 has neither GR8 nor GR9 as a general register."_s});
        else
            finding::Append(*this,
                            finding::Head(*this, false, Kind::Error, line) +
                                u" 指標レジスタに使えるのは GR1-GR7 の７個だけである。"_s,
                            {u" GR8-GR9 はCASL2のレジスタとして存在しないので使えない。 "_s});
        ErrorKazu += 1;
    }
    // Each of the three checks adds one to ErrorKazu on its own, so 9gr counts two errors.
    if (isDigit(charAt(t, 0))) {
        if (english)
            finding::Append(*this, finding::Head(*this, true, Kind::Error, line) + Indent + t,
                            {u"A numeral cannot be used as the 1st letter of a register name."_s,
                             u"A numeral cannot be used as the 1st letter of a label."_s});
        else
            finding::Append(*this, finding::Head(*this, false, Kind::Error, line) + t,
                            {u"レジスタ名（やラベル）の先頭文字に数字は使えない。"_s});
        ErrorKazu += 1;
    }
    if (hasLowercase(t)) {
        if (english)
            finding::Append(*this, finding::Head(*this, true, Kind::Error, line) + Indent + t,
                            {u"A small letter is found in it."_s,
                             u"A lowercase letter can not be used in CASL2."_s});
        else
            finding::Append(*this, finding::Head(*this, false, Kind::Error, line) + t,
                            {u"小文字がある。 小文字は CASL2 では使えない。"_s});
        ErrorKazu += 1;
    }
}

int CorrectScode::CkGR89(int line, QStringList& list, const QString& mode)
{
    const QString& t2 = GetOprnd(line, 2);
    // Only operand 2 is read, and it must equal GR8 or GR9 exactly, so GR8, is not matched. The
    // mode must also be the text Warning, or the function returns 0 without writing anything.
    if ((t2 != u"GR8"_s && t2 != u"GR9"_s) || mode != u"Warning"_s)
        return 0;
    // The closing line is two blanks more than the indent.
    if (GetEnglishFlag())
        finding::AppendTo(
            list, *this, finding::Head(*this, true, Kind::Warning, line) + ColonBlank + t2,
            {u"A description of GR8 or GR9 is regarded as a label."_s,
             u"Because the comet2 has only eight general registers of GR0-GR7,"_s,
             u"Neither GR8 nor GR9 is a general register of comet2."_s,
             u"GR0-GR7 are reserved words of CASL2, but GR8-GR9 are not reserved ones."_s,
             u"It is not recommended that GR8-GR9 might be used as a label."_s, u"  "_s});
    else
        finding::AppendTo(
            list, *this, finding::Head(*this, false, Kind::Warning, line) + t2,
            {u"GR8-GR9 の記述はラベルとみなされる。 なぜならば、"_s,
             u"レジスタは GR0-GR7 の８個である。  CASL2 には GR8-GR9 のレジスタは無い。"_s,
             u"GR0-GR7 は予約語だが、GR8-GR9 は予約語ではないからである。"_s,
             u"混乱をさけるため GR8-GR9 をラベルとして使わないほうがよい。（推奨）"_s, u"  "_s});
    // The warning lines go into the caller's list, but the warning is still counted here on this
    // object.
    finding::Count(*this, Kind::Warning);
    return 0;
}

// POP takes its register alone, so a comma there is only warned about; any
// other opcode needs one after a register (which its caller refuses anyway).
bool CorrectScode::CkGRxComma(int line, int k, const QString& op)
{
    // False means the operand, less one comma, is not exactly a register name, and nothing was
    // written.
    const CommaSplit s = splitComma(GetOprnd(line, k));
    if (!isExactRegName(s))
        return false;
    const bool english = GetEnglishFlag();
    const bool pop = op == u"POP"_s;
    // There are four cases: POP with a comma warns, and any other opcode without a comma errs. POP
    // without a comma and other opcodes with one pass silently, and all four return true.
    if (pop && s.comma) {
        if (english)
            finding::Append(*this,
                            finding::Head(*this, true, Kind::Warning, line) + ColonBlank +
                                u"A comma is of no use at the right side of "_s + s.w.toString() +
                                u"."_s,
                            {u"POP takes a format of \" POP GRn \"."_s});
        else
            finding::Append(*this,
                            finding::Head(*this, false, Kind::Warning, line) + s.w.toString() +
                                u" の右にコンマは不要！"_s,
                            {u"POP 命令は POP GRn 形式だけなのでコンマは不要 "_s});
        finding::Count(*this, Kind::Warning);
    } else if (!pop && !s.comma) {
        // This head has no ColonBlank or register after it; the register appears only in the
        // explanation line.
        finding::Append(*this, finding::Head(*this, english, Kind::Error, line),
                        {commaExpectedText(english, s.w.toString())});
        ErrorKazu += 1;
    }
    return true;
}

bool CorrectScode::CkGRxCommaR(int line, int k)
{
    // This is the non-POP rule of CkGRxComma, with the register added after the head in both
    // languages.
    const CommaSplit s = splitComma(GetOprnd(line, k));
    if (!isExactRegName(s))
        return false;
    if (!s.comma) {
        const bool english = GetEnglishFlag();
        finding::Append(*this,
                        finding::Head(*this, english, Kind::Error, line) +
                            (english ? ColonBlank : QString()) + s.w.toString(),
                        {commaExpectedText(english, s.w.toString())});
        ErrorKazu += 1;
        // Operand 0 is scanned for a full-width character, not operand k. The note is written
        // under the same line after the error.
        DetZenKakuMojiShurui(GetOprnd(line, 0), line);
    }
    return true;
}

bool CorrectScode::IsBareGRxOprnd(int line, int k) const
{
    // Only the length is tested: GR1 and ABC both give true, and GR1, gives false.
    return GetOprnd(line, k).size() == 3;
}
