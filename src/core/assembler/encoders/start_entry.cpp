// The words of START and the check of its entry label.
#include "assembler/checks/finding.h"
#include "assembler/encoders/finding_lines.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"
#include "machine/instruction_table.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using finding_lines::errorHead;

namespace {

// The first word of JUMP adr, which CkStartAdr writes as the first of START's two words when it
// finds an entry label.
constexpr int kJumpWord = instr::firstWord(u"JUMP", instr::Form::Adr);

// Compares x with the program names of the file and reads at most kPrgSlots names, even when
// PrgKazuInFile is larger.
bool isProgramName(const TBasicData& bd, const QString& x)
{
    const int n = std::min(bd.PrgKazuInFile, TBasicData::kPrgSlots);
    for (int p = 0; p < n; ++p)
        if (bd.PrgName[p] == x)
            return true;
    return false;
}

// How START and its entry label work, after an entry label that is none.
QStringList startExplainLines(bool english, const QString& op)
{
    if (english)
        return {QString(),
                u"START [LABEL]  ; The LABEL defines an entry point to start COMET2 in memory."_s,
                op + u" instruction defines the top line of the program."_s,
                u"An entry point of the program is specified by a label at the right side of "
                u"START statement."_s,
                u"When the label is specified, the program starts from an address of the label."_s,
                u"When the label is unspecified, the program starts from next instruction."_s,
                u"A label at the left side of START statement is called Program Name."_s,
                u"The program name can be called by the other programes."_s};
    return {QString(),
            u" START [実行開始番地を指定するラベル]"_s,
            op + u" 命令は、プログラムの先頭を定義する。 "_s,
            u"* 実行開始番地は、そのプログラム内で定義されたラベルで指定する。"_s,
            u"指定がある場合はその番地から、省略した場合は START 命令の次の命令から、"_s,
            u"実行を開始する。 また、この命令につけられたラベルは、他のプログラムから"_s,
            u"入り口名として参照できる。（仕様 2・3（１））"_s};
}

} // namespace

// START takes 1 word when its operand field is empty and 2 otherwise. This matches CkStartAdr,
// which leaves BinCode1 at 0 when there is no entry and writes a JUMP word and an address for a
// found label. Slots 2 and 3 are emptied, so START keeps no second or third operand.
void CorrectScode::SetStartWordKazu(int line)
{
    if (!IsLineIndex(line))
        return;
    BinCode1[line] = 0;
    BinCode2[line] = 0;
    word_kazu[line] = Oprnd[line][0].isEmpty() ? 1 : 2;
    Oprnd[line][2].clear();
    Oprnd[line][3].clear();
}

// Checks operand k of START as its entry label and encodes it. Returns 0 when there is no operand
// or when it names a label of this program, and 1 after an error. The tests run in this order:
// first character, other characters, length, program name, label lookup.
int CorrectScode::CkStartAdr(int line, int k, TBasicData* bd)
{
    if (!IsLineIndex(line))
        return 1;
    // A null bd falls back to pBasicData, which is used for the program-name test and the label
    // address.
    if (!bd)
        bd = pBasicData;
    const QString x = GetOprnd(line, k);
    const QString& op = GetOpcode(line);
    const bool english = GetEnglishFlag();

    // No operand means no entry label: BinCode1 is 0, the same value SetStartWordKazu gives.
    if (x.isEmpty()) {
        BinCode1[line] = 0x0000;
        return 0;
    }
    const QChar c = x.at(0);
    // Only 'A' to 'Z' may come first. A digit in first place adds a second line, and the general
    // explanation of START follows in either case; "1ST" gets both lines and "st" only the first.
    if (c < u'A' || c > u'Z') {
        mslMsg.append(errorHead(*this, line, x));
        finding::Explain(*this, {english ? u"The 1st letter of a label must be a uppercase "
                                           u"alphabetical letter."_s
                                         : u"ラベルの先頭文字は英大文字であること。"_s});
        if (c >= u'0' && c <= u'9')
            finding::Explain(*this,
                             {english ? u"A numeral cannot be used as the 1st letter of a label."_s
                                      : u"ラベルの先頭文字に数字は使えない。"_s});
        mslMsg.append(startExplainLines(english, op));
        ++ErrorKazu;
        DetZenKakuMojiShurui(x, line);
        return 1;
    }
    // The error is counted but this is not a return, so the length and the later tests still run.
    if (HasNonUpperAlnum(x)) {
        mslMsg.append(errorHead(*this, line, x));
        if (english)
            finding::Explain(*this,
                             {u"A non-alphanumeric letter is found in the address constant."_s,
                              u"An address constant should be written in capital letter."_s});
        else
            finding::Explain(*this, {u"アドレス定数に英大文字と数字以外の文字がある。"_s});
        ++ErrorKazu;
        DetZenKakuMojiShurui(x, line);
    }
    // Nine or more characters are an error, which makes 8 the longest entry label.
    if (x.size() >= 9) {
        const QString n = QString::number(x.size());
        mslMsg.append(errorHead(*this, line, x));
        if (english)
            finding::Explain(*this, {u"The length of an address constant should be not more than 8 "
                                     u"letters."_s,
                                     u"There are "_s + n + u" characters in it."_s});
        else
            finding::Explain(
                *this, {u"アドレス定数は８文字以内。"_s, n + u" 文字ある。 (mAdrCkSTART, 56)"_s});
        ++ErrorKazu;
        return 1;
    }
    // A program name of the file is refused before the label lookup, so it never reaches the JUMP
    // encoding below.
    if (bd && isProgramName(*bd, x)) {
        mslMsg.append(errorHead(*this, line, x));
        if (english)
            finding::Explain(
                *this, {op + u" instruction defines the top line of the programme."_s,
                        u"An entry point to start in memory is specified by a label "
                        u"defined in the programme."_s,
                        u"(Spec. CASL2: 2.3 (1))"_s,
                        u"The entry point to start cannot be specified by any label in "
                        u"another programme."_s,
                        u"The address constant at the right side of "_s + op + u" is correct?"_s});
        else
            finding::Explain(
                *this, {op + u" 命令は、プログラムの先頭を定義する。 "_s,
                        u"* 実行開始番地は、そのプログラム内で定義されたラベルで指定する。"_s,
                        u"（仕様 2・3（１））"_s,
                        u"* 実行開始番地として他のプログラムのラベルを指定することはできない。"_s,
                        op + u" 命令の右にあるアドレス定数を修正する必要がある。"_s});
        ++ErrorKazu;
        return 1;
    }
    // Only a label of this program is an entry point.
    const int m = findLabelLineInPrg(x);
    // When the label is found, START becomes JUMP adr, with BinCode1 and BinCode2 as its two
    // words; this fits the count of 2 from SetStartWordKazu.
    if (m >= 0) {
        BinCode1[line] = kJumpWord;
        const int address = labelAdrInPrg(m, bd);
        BinCode2[line] = address;
        markLabelRef(m, address);
        return 0;
    }
    // The text is not a label of this program, so it is reported as an address constant that
    // matches no label.
    if (english) {
        mslMsg.append(errorHead(*this, line, u"'"_s + x + u"'"_s));
        finding::Explain(*this, {u"'"_s + x + u"' does not matche any label in the program."_s,
                                 u"So '"_s + x + u"' is not an address constant."_s,
                                 u"An entry point to start COMET2 is specified by a label at the "
                                 u"right side of START directive."_s});
    } else {
        mslMsg.append(errorHead(*this, line, u"アドレス定数 "_s + x));
        finding::Explain(*this,
                         {x + u" と一致するラベルが存在しない。"_s,
                          u"* 実行開始番地は、そのプログラム内で定義されたラベルで指定する。"_s});
    }
    ++ErrorKazu;
    DetZenKakuMojiShurui(x, line);
    return 1;
}
