// The address constant of a general instruction and of CALL: one ladder by
// the constant's first character (label or program name, "#" hexadecimal,
// decimal, signed decimal, literal, anything else), resolved into the line's
// second word. CALL runs the same ladder with its own wordings, its own rule
// for labels of other programs, and without counting program references,
// which the references between programs keep for it.

#include "assembler/checks/same_text.h"
#include "assembler/operands/address_refs.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"
#include "assembler/pipeline/prg_table.h"
#include "assembler/pipeline/text_rules.h"
#include "platform/number_reader.h"

#include <cstdint>

using namespace Qt::StringLiterals;
using finding::Kind;

namespace {

// General is used for ordinary instruction operands and Call for CALL. The choice selects the
// wording, the label rule for other programs and whether program references are counted.
enum class Ladder { General, Call };

// Also true when first is at or past the end, so "5" passes with first = 1 and "+5" passes with
// first = 2.
bool allDigitsFrom(const QString& text, qsizetype first)
{
    for (qsizetype i = first; i < text.size(); ++i)
        if (!isDigit(text[i]))
            return false;
    return true;
}

// The findings of one ladder run on one line, in the language of the checker.
class Findings {
public:
    // The language is read once here, so every finding of one ladder run shares it.
    Findings(CorrectScode& cs, Ladder ladder, int line, const QString& op)
        : cs(cs), english(cs.GetEnglishFlag()), call(ladder == Ladder::Call), line(line), op(op)
    {
    }

    void badChars()
    {
        if (english)
            add(Kind::Error, cs.QuoteText(op),
                {u"The address constant contains characters other than uppercase alphanumeric "
                 u"characters."_s,
                 call ? u"They are not allowed to be used in CASl2."_s
                      : u"They are not allowed to be used in CASL2."_s});
        else
            add(Kind::Error, cs.QuoteText(op),
                {u"アドレス定数に英大文字と数字以外の文字がある。"_s});
    }

    void lowercase()
    {
        if (english)
            add(Kind::Error, op,
                {call ? u"A small letter is found in the address constant."_s
                      : u"A lowercase letter is found in the address constant."_s,
                 u"A lowercase letter cannot be used in CASL2."_s});
        else
            add(Kind::Error, op,
                {u"アドレス定数に小文字がある。"_s, u"CASL2 では小文字は使えない。"_s});
    }

    void tooLong()
    {
        const QString max = QString::number(cs.GetMaxAdrConstLen());
        const QString len = QString::number(op.size());
        if (english)
            add(Kind::Error, op,
                {u"The address constant is a label."_s,
                 u"A label must be 1 to "_s + max + u" characters in length."_s,
                 cs.SpecRef(u"2.1 (4) Label"_s),
                 call ? u"There are "_s + len + u" characters in it."_s
                      : u"It has "_s + len + u" characters."_s});
        else
            add(Kind::Error, op,
                {u"アドレス定数は "_s + max + u" 文字以内の制限がある。"_s,
                 u"（CASL2 の仕様２．１の（４）のラベル）"_s, len + u" 文字ある。"_s});
    }

    // The head comes from UndefinedHead rather than HeadLine, and the English note goes to the
    // unindented lines.
    void undefined()
    {
        const QString head = adrref::UndefinedHead(
            cs, english, line, op, u" と一致するラベル又はプログラム名が存在しない。"_s);
        if (english)
            add(head,
                QStringList{u"The address constant '"_s + op +
                            u"' does not match any label inside the program."_s} +
                    adrref::OwnProgramOnlyLines(true),
                {u"Note: Eacn of the CALL and LAD instructions can specify as an address constant "
                 u"any program name outside the program."_s});
        else
            add(head,
                adrref::OwnProgramOnlyLines(false) +
                    QStringList{u"ただし、CALL 命令 とLAD 命令は、外部のプログラム名をアドレス定数"
                                u"として指定できる。"_s},
                {});
        // The head overload of add does not count, so this error is counted here once.
        finding::Count(cs, Kind::Error);
    }

    // Only a note, added after the undefined-label error when the constant begins with 'O'.
    void letterOh()
    {
        if (english && call)
            add(Kind::Note, u"O"_s,
                {u"The character 'O' is not a figure zero but a uppercase alphabetical letter 'O' "
                 u"for Orange."_s,
                 u"You might have written the uppercase letter 'O' (for \"Orange\") instead of "
                 u"the numeral zero."_s});
        else if (english)
            add(Kind::Note, u"O"_s,
                {u"The character 'O' is not a figure zero, but an uppercase alphabetical letter "
                 u"'O' for Orange."_s,
                 u"It looks like you might have typed the uppercase letter 'O' (as in Orange) "
                 u"instead of the number zero."_s});
        else
            add(Kind::Note, u"O"_s,
                {u"記述の文字は英大文字のOrange のO です。数字のゼロ 0 ではない。"_s,
                 u"数字のゼロのつもりで英大文字のOrange の O を記述していませんか？"_s});
    }

    void nonHexDigit()
    {
        if (english)
            add(Kind::Error, cs.QuoteText(op),
                {u"A non-hexadecimal character is found in it."_s,
                 u"Hexadecimal notation uses 0 through 9 and A through F."_s});
        else
            add(Kind::Error, cs.QuoteText(op),
                {u"16進数字の中に 0-9 と A-F 以外の文字がある。 "_s});
    }

    // No digit after "#" (d = 0), or five or more.
    void hexNotFourDigits(int d)
    {
        const QString digits = QString::number(d);
        if (english)
            add(Kind::Error, op,
                {hexFourDigitsE() + u" "_s, u"(Spec. of CASL2: 2.3 (4))"_s,
                 d == 0 ? u"Missing a hex value after #."_s
                        : u"It is written in "_s + digits + u" digit(s)."_s});
        else
            add(Kind::Error, op,
                {kHexFourDigitsJ, call ? u"(CASL2 の仕様2･3 (4))"_s : u"(CASL2 の仕様　2.3 (4))"_s,
                 d == 0 ? (call ? u"# の右に数値の記述がない。"_s : u"# の右に記述がない。"_s)
                        : digits + u" 桁ある。"_s});
    }

    // Reached for one to three digits; the constant is still converted after the error.
    void hexTooFewDigits(int d)
    {
        const QString digits = QString::number(d);
        if (english)
            add(Kind::Error, op,
                {hexFourDigitsE(),
                 call ? u"(Spec. of CASL2: 2.3 (4))"_s : u"(Spec. of CASl2: 2.3 (4))"_s,
                 call ? u"There are only "_s + digits + u" digits in it."_s
                      : u"It has only "_s + digits + u" digits."_s});
        else
            add(Kind::Error, op,
                {kHexFourDigitsJ, call ? u"(仕様2･3 (4)) "_s : u"(CASL2 の仕様2･3 (4))"_s,
                 digits + u" 桁しかない。"_s});
    }

    void nonDigit()
    {
        if (english)
            add(Kind::Error, cs.QuoteText(op),
                {u"A non-numerical character is found in the decimal number."_s,
                 u"Or the 1st character of a label must be an alphabetical letter. "_s});
        else
            add(Kind::Error, cs.QuoteText(op),
                {u"１０進数の中に数字以外の文字がある。 "_s,
                 u"ラベルであるならば、ラベルの先頭文字は英大文字であること。"_s});
    }

    // The message goes into the unindented list, so it stands without indented detail lines.
    void signedNonDigit()
    {
        add(Kind::Error, cs.QuoteText(op), {},
            {english ? u"A non-numerical character is found in the decimal number."_s
                     : u"１０進数の中に数字以外の文字がある。 "_s});
    }

    // The sign flag chooses only the wording; both cases are warnings, and the lower 16 bits are
    // still stored by the caller.
    void outOfRange(bool sign)
    {
        if (english) {
            const QString rule =
                call ? (sign ? u"A decimal number in casl2 must be between -32768 and 32767."_s
                             : u"A signed decimal number should be between -32768 and 32767."_s)
                     : (sign ? u"A decimal number must be between -32768 and 32767."_s
                             : u"A signed decimal number should be -32768 to 32767."_s);
            add(Kind::Warning, op,
                {u"The decimal number is out of range."_s, rule,
                 u"When the decimal number exceeds the range,"_s,
                 call && sign ? u"the lower 16 bits are loaded in a memory. "_s
                              : u"the lower 16 bits are loaded in memory. "_s,
                 call && !sign ? u"(CASl2 Spec: 2.3 (4))"_s : u"(CASL2 Spec: 2.3 (4))"_s});
            return;
        }
        const QString range = u"10 進数の記述が -32768 から 32767 までの範囲外にある。"_s;
        if (call)
            add(Kind::Warning, op,
                {range, u"その下位 16 ビットが格納される。(仕様 １・２、 注の２)  "_s});
        else
            add(Kind::Warning, op,
                {range, u"その下位 16 ビットが格納される。"_s,
                 sign ? u"(CASL2 の仕様： １．２ 注の２)"_s : u"(CASL2 の仕様 １・２ 注の２)  "_s});
    }

    void neither()
    {
        if (english)
            add(Kind::Error, cs.QuoteText(op), {op + u" is neither a literal nor a label."_s});
        else
            add(Kind::Error, cs.QuoteText(op),
                {u"これらの文字 の組み合わせ "_s + op + u"  は、"_s,
                 u"リテラルにもラベルにも読み取れない。"_s, u"書式に合致していますか？"_s});
    }

private:
    inline static const QString kHexFourDigitsJ = u"１６ 進数は ４ 桁で記述する。"_s;

    QString hexFourDigitsE() const
    {
        return call ? u"A hexadecimal number is written in 4 digits."_s
                    : u"A hexadecimal number must be written in 4 digits."_s;
    }

    // Each finding built through this overload gets a HeadLine for its kind and line and is
    // counted once under that kind.
    void add(Kind kind, const QString& subject, const QStringList& lines,
             const QStringList& unindented = {})
    {
        add(adrref::HeadLine(cs, english, kind, line, subject), lines, unindented);
        finding::Count(cs, kind);
    }

    // Appends the head and indented lines through finding::Append, then the unindented lines
    // straight onto mslMsg, without counting.
    void add(const QString& head, const QStringList& lines, const QStringList& unindented)
    {
        finding::Append(cs, head, lines);
        cs.mslMsg.append(unindented);
    }

    CorrectScode& cs;
    const bool english;
    const bool call;
    const int line;
    // A copy of the operand text taken at construction, used as the subject of every finding.
    const QString op;
};

// The value of a decimal constant as a second word: within -32768 to 65535
// as it is, else its lower 16 bits after the warning.
void decimalToWord(CorrectScode& cs, Findings& f, int line, const QString& op, bool sign)
{
    const int32_t v = strToLong32(op, 10);
    // The range -32768 to 65535 is written unchanged, so 65535 and -1 both pass without a warning.
    if (v >= -32768 && v <= 65535) {
        cs.SetBinCode2(line, v);
        return;
    }
    f.outOfRange(sign);
    // Example: 70000 warns and stores 70000 & 0xFFFF = 4464; -40000 warns and stores 25536.
    cs.SetBinCode2(line, static_cast<int>(static_cast<uint32_t>(v) & 0xFFFFu));
}

} // namespace

// Writes a label's address into the line's second word. The address is the current program's load
// address at START plus the words WordsBetween counts from the START line to the label line. A
// label on or before the START line gets the load address alone. Always returns 0.
int CorrectScode::CalcLabelAdr(int line, int labelLine, TBasicData* bd)
{
    if (!bd)
        bd = pBasicData;
    const int p = bd->GetPrgNrAtPresent();
    const int s = GetStartLine(p);
    int a = bd->GetAbAdrAtStart(p);
    if (s < labelLine)
        a += adrref::WordsBetween(*this, s, labelLine);
    SetBinCode2(line, a);
    return 0;
}

int CorrectScode::HexAdrConstToMry(int line, int k)
{
    // The text is as long as the constant, so no digit is ever cut.
    const QString text = u"0x"_s + GetOprnd(line, k).mid(1);
    // Base 0 makes the "0x" prefix select hexadecimal, so "#00FF" becomes "0x00FF" and stores 255.
    SetBinCode2(line, static_cast<int>(strToULong32(text, 0)));
    return 0;
}

namespace {

// The label search of the ladder; true when op was resolved. A general
// instruction takes the first label of the file that matches (the same-program
// rule then judges it); CALL takes a program's name, or a label of its own
// program, and passes over the other labels of other programs.
bool resolveByLabel(CorrectScode& cs, Ladder ladder, int p, int line, const QString& op,
                    TBasicData* bd, const adrref::LabelIndex* labels)
{
    if (ladder == Ladder::General) {
        // When the index knows the label, its answer decides the matter and the scan below is
        // skipped. A negative line then leaves the constant to the program-name search.
        if (int m = -1; labels && labels->FirstInFile(op, m)) {
            if (m < 0)
                return false;
            cs.CalcLabelAdr(line, m, bd);
            adrref::AddLabelRef(cs, m);
            return true;
        }
    }
    // The scan walks every program's label lines in program order and stops at the first match the
    // ladder accepts.
    for (int q = 0; q < cs.GetPrgKazuInFile(); ++q) {
        const adrref::Lines r = adrref::LabelLines(cs, q);
        for (int m = r.first; m < r.end; ++m) {
            if (!sameText(cs.Label[m], op))
                continue;
            // For CALL, a match on the first label line of another program gives that program's
            // load address. Other labels of other programs are skipped so the search goes on.
            if (ladder == Ladder::Call && m == r.first && q != p)
                cs.SetBinCode2(line, bd->GetAbAdrAtStart(q));
            else if (ladder == Ladder::General || q == p)
                cs.CalcLabelAdr(line, m, bd);
            else
                continue;
            // Any accepted match, label or program name, is recorded as a reference to line m.
            adrref::AddLabelRef(cs, m);
            return true;
        }
    }
    return false;
}

// The program-name search: a name of the file gives its load address.
bool resolveByPrgName(CorrectScode& cs, Ladder ladder, int line, const QString& op, TBasicData* bd)
{
    // The loop stops at the file's program count or at the first index IsPrgIndex rejects,
    // whichever comes first.
    for (int i = 0; i < bd->GetPrgKazuInFile() && TBasicData::IsPrgIndex(i); ++i) {
        if (!sameText(bd->PrgName[i], op))
            continue;
        cs.SetBinCode2(line, bd->GetAbAdrAtStart(i));
        adrref::AddLabelRef(cs, bd->GetPrgNameLine(i));
        // Only the general ladder counts the program's use here.
        if (ladder == Ladder::General) {
            pPrgTable->Record(i).InUse += 1;
            bd->AddPrgRefKazu(i, 1);
        }
        return true;
    }
    return false;
}

// Resolves operand k of the line and returns 0 when a value was written, 1 otherwise. The first
// character picks the branch. Several findings do not stop the branch: bad characters or lowercase
// letters still lead to a label search, and a hex constant of the wrong length is still converted.
int runLadder(CorrectScode& cs, Ladder ladder, int p, int line, int k, TBasicData* bd,
              const adrref::LabelIndex* labels = nullptr)
{
    if (!bd)
        bd = pBasicData;
    cs.CkGR89(line, cs.mslMsg, u"Warning"_s);
    const QString op = cs.GetOprnd(line, k);
    Findings f(cs, ladder, line, op);
    // An empty operand yields null characters, which match no branch and end in neither().
    const QChar c = op.isEmpty() ? QChar() : op.at(0);
    const QChar c2 = op.size() > 1 ? op.at(1) : QChar();

    if (beginsWithCapital(op)) {
        if (CorrectScode::HasNonUpperAlnum(op)) {
            f.badChars();
            cs.DetPeriod(op, line);
            cs.DetZenKakuMojiShurui(op, line);
        }
        if (cs.CkLowerCase(op, line) > 0)
            f.lowercase();
        // An overlong name is rejected before any search, so it is never resolved.
        if (op.size() > cs.GetMaxAdrConstLen()) {
            f.tooLong();
            return 1;
        }
        // Labels are searched before program names, so a label spelled like a program name wins.
        if (resolveByLabel(cs, ladder, p, line, op, bd, labels) ||
            resolveByPrgName(cs, ladder, line, op, bd))
            return 0;
        f.undefined();
        cs.CkLetterOhInGR(op, line);
        cs.DetZenKakuMojiShurui(op, line);
        if (c == u'O')
            f.letterOh();
        return 1;
    }

    if (c == u'#') {
        if (CorrectScode::HasNonHexDigit(op))
            f.nonHexDigit();
        // d is the number of characters after '#'. Example: "#1" gives d = 1, a too-few-digits
        // error, and still stores 1.
        const int d = static_cast<int>(op.size()) - 1;
        // A bare "#" is the only hex form that writes no value.
        if (d == 0) {
            f.hexNotFourDigits(d);
            return 1;
        }
        if (d >= 5)
            f.hexNotFourDigits(d);
        else if (d < 4)
            f.hexTooFewDigits(d);
        cs.HexAdrConstToMry(line, k);
        return 0;
    }

    if (isDigit(c)) {
        // Example: "12A" fails here and writes nothing.
        if (!allDigitsFrom(op, 1)) {
            f.nonDigit();
            cs.DetPeriod(op, line);
            cs.DetZenKakuMojiShurui(op, line);
            return 1;
        }
        decimalToWord(cs, f, line, op, false);
        return 0;
    }

    // The sign needs a digit right after it; "+" alone or "-A" falls through to neither().
    if ((c == u'+' || c == u'-') && isDigit(c2)) {
        if (!allDigitsFrom(op, 2)) {
            f.signedNonDigit();
            cs.DetPeriod(op, line);
            return 1;
        }
        decimalToWord(cs, f, line, op, true);
        return 0;
    }

    // "=#..." is a hex literal, "=5" or "=-5" a decimal literal and "='..." a string literal. Any
    // other "=" form falls through to neither().
    if (c == u'=') {
        const QChar c3 = op.size() > 2 ? op.at(2) : QChar();
        if (c2 == u'#') {
            cs.HexLitToMry(line, k, bd);
            return 0;
        }
        if (isDigit(c2) || ((c2 == u'+' || c2 == u'-') && isDigit(c3))) {
            cs.DecLitToMry(line, k, bd);
            return 0;
        }
        if (c2 == u'\'') {
            cs.StrLitToMry(line, k, bd);
            return 0;
        }
    }

    f.neither();
    cs.DetZenKakuMojiShurui(op, line);
    cs.CkLowerCase(op, line);
    return 1;
}

} // namespace

// The program is the current one in the per-file data, and the label index, when given, lets the
// general ladder skip the full scan.
int CorrectScode::AdrCkGeneOp(int line, int k, TBasicData* bd, const adrref::LabelIndex* labels)
{
    if (!bd)
        bd = pBasicData;
    return runLadder(*this, Ladder::General, bd->GetPrgNrAtPresent(), line, k, bd, labels);
}

// The caller names the program, and no label index is passed, so CALL always scans the labels
// program by program.
int CorrectScode::AdrCkCALL(int p, int line, int k, TBasicData* bd)
{
    return runLadder(*this, Ladder::Call, p, line, k, bd);
}
