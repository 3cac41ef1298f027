// The checks and expansion of the IN and OUT macros and their label operands.
#include "assembler/checks/finding.h"
#include "assembler/encoders/finding_lines.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"
#include "assembler/pipeline/text_rules.h"
#include "machine/instruction_table.h"

using namespace Qt::StringLiterals;
using finding_lines::errorHead;
using finding_lines::warningHead;

namespace {

// The first words the IN and OUT expansions are made of.
constexpr int kInOutPush = instr::firstWord(u"PUSH", instr::Form::Adr);
// POP is taken in its one-register form; InOut1 puts GR2 and then GR1 into it, the reverse of the
// order of the pushes.
constexpr int kInOutLad = instr::firstWord(u"LAD", instr::Form::RegAdr);
constexpr int kInOutSvc = instr::firstWord(u"SVC", instr::Form::Adr);
constexpr int kInOutPop = instr::firstWord(u"POP", instr::Form::Reg);

// G, R and a digit, ending there or at a blank or a comma.
bool isRegisterForm(const QString& x)
{
    // A null character at index 3 counts as the end of x. For example, "GR3" and "GR3," match,
    // "GR12" fails because its fourth character is '2', and "GR9" matches because any digit
    // passes.
    const QChar after = charAt(x, 3);
    return charAt(x, 0) == u'G' && charAt(x, 1) == u'R' && isDigit(charAt(x, 2)) &&
           (after.isNull() || after == u' ' || after == u',');
}

// True for a '+' or '-' at i that is followed directly by a digit: "-5" at 0 is true, while "-"
// alone and "+A" are false.
bool isSignedDigit(const QString& x, qsizetype i)
{
    const QChar c = charAt(x, i);
    return (c == u'+' || c == u'-') && isDigit(charAt(x, i + 1));
}

// A number or a literal, where IN and OUT want labels.
bool isNumberOrLiteral(const QString& x)
{
    // "#00FF", "12" and "-3" return true at the first test, and "=#FF", "=12", "='AB'" and "=-1"
    // at the last one; "=X" and "BUF" give false.
    const QChar c = charAt(x, 0);
    if (c == u'#' || isDigit(c) || isSignedDigit(x, 0))
        return true;
    if (c != u'=')
        return false;
    const QChar d = charAt(x, 1);
    return d == u'#' || isDigit(d) || d == u'\'' || isSignedDigit(x, 1);
}

} // namespace

// Prepares an IN or OUT line before its words are made: it fixes the word count and strips the
// commas that separate the two operands. A missing first comma is reported as an error and an
// extra second one as a warning. Always returns 0, so errors show only in ErrorKazu and the
// messages.
int CorrectScode::CkMacroInOut(int line)
{
    if (!IsLineIndex(line))
        return 0;
    // The word count is set before any check, so a line with bad operands still takes the same
    // room and the addresses of the lines after it do not move.
    word_kazu[line] = kInOutWords;
    const bool english = GetEnglishFlag();

    // A reference into the operand table, so the chops below change what the later checks and
    // InOut1 read.
    QString& first = Oprnd[line][1];
    // " ," is tested before ',' so that a blank left before the comma goes as well: "BUF ," and
    // "BUF," both become "BUF".
    if (first.endsWith(u" ,"_s)) {
        first.chop(2);
    } else if (first.endsWith(u',')) {
        first.chop(1);
    } else {
        mslMsg.append(errorHead(*this, line));
        finding::Explain(*this,
                         {english ? u"A comma is expected at the right side of the 1st operand."_s
                                  : u"マクロ命令の１番目のオペランドの右にコンマが必要です。"_s});
        ++ErrorKazu;
    }

    QString& second = Oprnd[line][2];
    if (second.endsWith(u',')) {
        second.chop(1);
        mslMsg.append(warningHead(*this, line));
        if (english)
            finding::Explain(*this, {u"A comma at the right of the 2nd operand is of no use."_s,
                                     u"It should be deleted."_s});
        else
            finding::Explain(*this, {u"二つ目のオペランドの右のコンマは不要。空白が適当。 "_s});
        // Counted as a warning through finding::Count and not in ErrorKazu, so this case alone
        // does not fail the checks that test ErrorKazu.
        finding::Count(*this, finding::Kind::Warning);
    }
    // A trailing blank ends the second operand, and slot 3 is cleared with it, so no third operand
    // is kept.
    if (second.endsWith(u' ')) {
        second.chop(1);
        Oprnd[line][3].clear();
    }
    return 0;
}

// Checks operand k of an IN or OUT line as an address constant and returns 1 for an error that
// ends the check. A text with bad characters but a fitting length and no register form returns 0
// with its error counted. For example, "BUF1" passes, "GR2" fails as a reserved word, and
// "ABCDEFGHI" fails with its 9 characters.
int CorrectScode::CkInOutAdrConst(int line, int k)
{
    const QString x = GetOprnd(line, k);
    const bool english = GetEnglishFlag();
    const QChar c = charAt(x, 0);

    if (isCapital(c)) {
        // This is not a return: the length and register tests below still run, so one operand can
        // raise two errors.
        if (HasNonUpperAlnum(x)) {
            mslMsg.append(errorHead(*this, line, x + u":"_s));
            if (english)
                finding::Explain(*this, {u"The address constant contains characters other than "
                                         u"uppercase alphanumeric characters. ＊2"_s,
                                         u"They are not allowed to be used in CASL2."_s});
            else
                finding::Explain(*this, {u"アドレス定数に英大文字と数字以外の文字がある。＊1"_s});
            ++ErrorKazu;
            DetZenKakuMojiShurui(x, line);
        }
        // Nine or more characters fail, so 8 is the longest label allowed.
        if (x.size() >= 9) {
            const QString n = QString::number(x.size());
            mslMsg.append(errorHead(*this, line));
            if (english)
                finding::Explain(
                    *this, {u"The length of an address constant must be not more than eight."_s,
                            u"It has "_s + n + u" characters."_s});
            else
                finding::Explain(*this, {u"アドレス定数は８文字以内。"_s, n + u" 文字ある。"_s});
            ++ErrorKazu;
            return 1;
        }
        if (isRegisterForm(x)) {
            mslMsg.append(errorHead(*this, line, x));
            if (english)
                finding::Explain(*this, {u"Reserved words(GR0 - GR7) cannot be used as operands."_s,
                                         u"The operands of IN and OUT must be labels. "_s,
                                         u"(Spec. of CASL2: 2-4)"_s});
            else
                finding::Explain(*this,
                                 {u" マクロ命令のオペランドに予約語( GR0 - GR7 )は使えない。"_s,
                                  u"オペランドはラベル で指定する。"_s, u"(CASL2 の仕様: 2-4)"_s});
            ++ErrorKazu;
            return 1;
        }
        return 0;
    }
    // Numbers and literals get the shared label-only message, which counts its own error.
    if (isNumberOrLiteral(x)) {
        DspErrorMsgInOutLabel(line, k);
        return 1;
    }
    if (x.isEmpty()) {
        // A line missing both operands is reported once.
        if (ErrorKazu > 0)
            return 1;
        const QString& op = GetOpcode(line);
        mslMsg.append(errorHead(*this, line));
        finding::Explain(*this,
                         {english ? u"Two operands are expected at the right side of the "_s + op +
                                        u" macro instruction."_s
                                  : u"マクロ命令 "_s + op + u" の右に二つのオペランドが必要。"_s});
        ++ErrorKazu;
        return 1;
    }
    // Anything else, a small letter first for one, is left to the expansion.
    return 0;
}

// Reports operand k as not a label and counts the error itself, unlike DspShiftFormatMsg, whose
// caller does the counting.
void CorrectScode::DspErrorMsgInOutLabel(int line, int k)
{
    const QString& x = GetOprnd(line, k);
    mslMsg.append(errorHead(*this, line, x));
    if (GetEnglishFlag())
        finding::Explain(
            *this, {u"The operands of IN and OUT must be labels. "_s, u"(Spec. of CASL2: 2-4)"_s});
    else
        finding::Explain(*this, {u"IN と OUT のオペランドはラベルで指定する。"_s,
                                 u"(CASL2 の仕様：　２・４)"_s});
    ++ErrorKazu;
}

// Expands an IN or OUT line into its machine words and resolves both operands as labels of this
// program. Each word goes to the macro memory through appendMacroWord and is also kept in
// InOutMryVal[line]. GetPrgMacroMryVal later copies those kept words for lines whose word count is
// kInOutWords. Returns 0 after all twelve puts, or 1 at the first operand that is no label; the
// words already put stay appended.
int CorrectScode::InOut1(int line, TBasicData* bd)
{
    if (!IsLineIndex(line))
        return 1;
    // A null bd falls back to the object's own pBasicData, which labelAdrInPrg then reads.
    if (!bd)
        bd = pBasicData;
    const bool english = GetEnglishFlag();
    const QString& op = GetOpcode(line);
    std::array<int, kInOutWords>& kept = InOutMryVal[line];
    // Cleared on every call so that a rerun keeps no words of an earlier expansion; slots that put
    // does not reach stay 0.
    kept.fill(0);
    int n = 0;
    auto put = [&](int value) {
        appendMacroWord(value);
        // n stops at kInOutWords, so extra puts still reach the macro memory but never write past
        // kept.
        if (n < kInOutWords)
            kept[n++] = value;
    };

    // PUSH 0,GR1; PUSH 0,GR2; LAD GR1,buffer.
    for (int w : {instr::withFields(kInOutPush, 0, 1), 0, instr::withFields(kInOutPush, 0, 2), 0,
                  instr::withFields(kInOutLad, 1, 0)})
        put(w);
    const QString x1 = Oprnd[line][1];
    // A negative result means no label of this program has the text x1; the branches below only
    // choose the message.
    const int m1 = findLabelLineInPrg(x1);
    if (m1 < 0) {
        const QChar c = charAt(x1, 0);
        // A register name as the first operand is reported under the opcode, not under the operand
        // text.
        if (isRegisterForm(x1)) {
            mslMsg.append(errorHead(*this, line, op));
            if (english)
                finding::Explain(*this,
                                 {u"Reserved words(GR0-GR7) cannot be used as operands of "_s + op +
                                      u" macro instruction."_s,
                                  u"The operands of IN and OUT should be labels. (Spec. 2-4)"_s});
            else
                finding::Explain(*this, {u"マクロ命令 "_s + op +
                                             u" のオペランドに予約語( GR0 - GR7 )は使えない。"_s,
                                         u"オペランド は ラベル で指定する。（仕様2-4）"_s});
            ++ErrorKazu;
        } else if (isCapital(c)) {
            if (english) {
                mslMsg.append(errorHead(*this, line, u"Address Constant: "_s + x1));
                mslMsg.append(u"No label matches the address constant of '"_s + x1 + u"'."_s);
            } else {
                mslMsg.append(errorHead(*this, line, u"アドレス定数 "_s + x1));
                finding::Explain(*this, {u" と一致するラベルが存在しない。"_s});
            }
            ++ErrorKazu;
            DetZenKakuMojiShurui(x1, line);
        } else if (x1.isEmpty()) {
            // Any error counted before, on this line or an earlier one, silences the
            // missing-operands message here.
            if (ErrorKazu > 0)
                return 1;
            mslMsg.append(errorHead(*this, line));
            if (english)
                mslMsg.append(u"Two operands are expected at the right side of the "_s + op +
                              u" macro instruction."_s);
            else
                finding::Explain(*this,
                                 {u"マクロ命令 "_s + op + u" の右に二つのオペランドが必要。 "_s});
            ++ErrorKazu;
        } else {
            mslMsg.append(errorHead(*this, line, x1));
            if (english)
                mslMsg.append(x1 + u" is not an address constant."_s);
            else
                finding::Explain(*this, {x1 + u" はアドレス定数ではない。 "_s});
            ++ErrorKazu;
            DetZenKakuMojiShurui(x1, line);
        }
        return 1;
    }
    // The label's address becomes the word after LAD GR1, and markLabelRef records the use of the
    // label.
    const int a1 = labelAdrInPrg(m1, bd);
    markLabelRef(m1, a1);
    put(a1);
    put(instr::withFields(kInOutLad, 2, 0));

    const QString x2 = Oprnd[line][2];
    const int m2 = findLabelLineInPrg(x2);
    // Every failing branch for the second operand counts one error: the last branch counts it
    // itself before its early return, and the others reach the shared increment below.
    if (m2 < 0) {
        const QChar c = charAt(x2, 0);
        if (isRegisterForm(x2)) {
            mslMsg.append(errorHead(*this, line, op));
            if (english) {
                mslMsg.append(u"Reserved words(GR0-GR7) cannot be used as operands of "_s + op +
                              u" macro instruction."_s);
                mslMsg.append(u"Operands of "_s + op +
                              u" should be labels. (Spec. of CASl2: 2-4)"_s);
            } else {
                finding::Explain(
                    *this, {u" マクロ命令のオペランドに予約語( GR0 - GR7 )は使えない。"_s,
                            u"オペランド は ラベル で指定する。"_s, u"(CASL2 の仕様: 2-4)"_s});
            }
        } else if (isCapital(c)) {
            if (english) {
                mslMsg.append(errorHead(*this, line, u"Address Constant: "_s + x2));
                mslMsg.append(u"No label matches the address const '"_s + x2 + u"'."_s);
            } else {
                mslMsg.append(errorHead(*this, line, u"アドレス定数 "_s + x2));
                finding::Explain(*this, {u" と一致するラベルが存在しない。"_s});
            }
        } else if (x2.isEmpty()) {
            mslMsg.append(errorHead(*this, line));
            if (english) {
                mslMsg.append(u"The second operand is expected."_s);
                mslMsg.append(u"The 2nd operand of the "_s + op +
                              u" macro instruction is expected."_s);
            } else {
                finding::Explain(*this, {op + u" マクロ命令には、二つ目のオペランドが必要。"_s});
            }
        } else {
            mslMsg.append(errorHead(*this, line));
            finding::Explain(*this, {english ? x2 + u" cannot be regarded as an address contant."_s
                                             : x2 + u" はアドレス定数ではない。"_s});
            ++ErrorKazu;
            DetZenKakuMojiShurui(x2, line);
            return 1;
        }
        ++ErrorKazu;
        return 1;
    }
    const int a2 = labelAdrInPrg(m2, bd);
    markLabelRef(m2, a2);
    put(a2);
    put(kInOutSvc);
    // The comparison is exact, so any opcode text other than "IN" gets the OUT service code.
    put(op == u"IN"_s ? instr::kSvcIn : instr::kSvcOut);
    // GR2 is popped before GR1, the reverse of the pushes, so both registers get back their values
    // from before the macro.
    put(instr::withFields(kInOutPop, 2, 0));
    put(instr::withFields(kInOutPop, 1, 0));
    return 0;
}
