// The encoders of the machine instructions, register-first and address-first alike.
#include "assembler/checks/finding.h"
#include "assembler/pipeline/correct_scode.h"
#include "machine/instruction_table.h"

using namespace Qt::StringLiterals;

namespace {

// How a register-first instruction reports an empty second operand.
struct MissingSecond {
    bool headNamesOp;   // the English head line ends with ": " and the mnemonic
    QStringView enLine; // the whole English explanation line, its indent included
    // jpBefore, the mnemonic when jpNamesOp holds, and jpAfter are joined into the single Japanese
    // explanation line.
    QStringView jpBefore;
    bool jpNamesOp; // the mnemonic stands between jpBefore and jpAfter
    QStringView jpAfter;
    bool goesOn; // the address step then reports the empty operand once more
};

struct RegFirst {
    QStringView op;
    // The op code of the r,adr[,x] form, ORed into the first word at bit 8.
    int adrCode;
    int rrCode; // 0: the r1,r2 form is refused
    MissingSecond missing;
};

// The codes of both forms as the machine's instruction table has them.
consteval RegFirst regFirst(std::u16string_view op, MissingSecond missing)
{
    // findCode gives a negative value when the table has no r1,r2 form for the mnemonic, and that
    // value becomes the 0 of rrCode.
    const int rrCode = instr::findCode(op, instr::Form::RegReg);
    return {QStringView(op.data(), qsizetype(op.size())), instr::code(op, instr::Form::RegAdr),
            rrCode < 0 ? 0 : rrCode, missing};
}

// The English explanation line shared by most entries.
constexpr QStringView kEnExpected = u"    The 2nd operand is expected.";

// The MissingSecond fields run in order: English head flag, English line, Japanese before-text,
// Japanese mnemonic flag, Japanese after-text, go-on flag.
constexpr RegFirst kLD =
    regFirst(u"LD", {true, u"    The 2nd operand is expected,",
                     u"ロード LD の第２オペランドが必要です。", false, u"", true});
constexpr RegFirst kADDA =
    regFirst(u"ADDA", {false, u" : The 2nd operand is expected.", u"算術加算 ", true,
                       u" の第２オペランドの記述がない。", true});
constexpr RegFirst kSUBA = regFirst(u"SUBA", {false, kEnExpected, u"算術減算 ", true,
                                              u" の第２オペランド         "
                                              u"（レジスター名又はアドレス名（ラベル））が必要",
                                              false});
constexpr RegFirst kADDL = regFirst(
    u"ADDL", {false, kEnExpected, u"論理加算 ", true, u" の第２オペランドが必要です。", false});
constexpr RegFirst kSUBL = regFirst(
    u"SUBL", {false, kEnExpected, u"論理減算 ", true,
              u" の第２オペランド（レジスター名又はアドレス名（ラベル））が必要。", false});
constexpr RegFirst kAND = regFirst(
    u"AND", {true, kEnExpected, u"論理積 ", true, u" の第２オペランドの記述が必要です。", false});
constexpr RegFirst kOR =
    regFirst(u"OR", {true, kEnExpected, u"論理和 ", true, u" の第２オペランドが必要です。", true});
constexpr RegFirst kXOR = regFirst(
    u"XOR", {true, kEnExpected, u"排他的論理和 ", true, u" は第２オペランドを必要とする。", false});
constexpr RegFirst kCPA = regFirst(
    u"CPA", {true, kEnExpected, u"算術比較 ", true, u" の第２オペランドが必要です。", true});
constexpr RegFirst kCPL = regFirst(
    u"CPL", {true, kEnExpected, u"論理比較 ", true, u" の第２オペランドが必要です。", true});
// ST to SRL are used only by encodeWithoutRegForm, which never reads goesOn.
constexpr RegFirst kST = regFirst(
    u"ST", {false, kEnExpected, u"ストア ST 先（第２オペランド）の記述が必要。", false, u"", true});
constexpr RegFirst kLAD = regFirst(
    u"LAD", {false, kEnExpected, u"LAD の第２オペランドの記述が必要です。", false, u"", true});
constexpr RegFirst kSLA =
    regFirst(u"SLA", {false, kEnExpected,
                      u"算術左シフト SLA する第２オペランド（ビット数を示す）の記述が必要です。",
                      false, u"", true});
constexpr RegFirst kSRA = regFirst(
    u"SRA", {false, kEnExpected, u"算術右シフト SRA するビット数を示すオペランドの記述が必要",
             false, u"", true});
constexpr RegFirst kSLL =
    regFirst(u"SLL", {false, kEnExpected, u"論理左シフト ", true,
                      u" する第２オペランド（ビット数を示す）の記述が必要です。", true});
constexpr RegFirst kSRL =
    regFirst(u"SRL", {false, kEnExpected, u"論理右シフト ", true,
                      u" する第２オペランド（ビット数を示す）の記述が必要です。", true});

// What an address-first encoder appends when its address operand was refused
// (the address step has already said why).
enum class Notice { Plain, Counted, UnindentedCounted, JumpWarning };

struct AdrFirst {
    QStringView op;
    QStringView jn; // the Japanese name the first-operand check shows
    // The op code, ORed into the first word at bit 8 before the address step.
    int code;
    QStringView noticeTag;
    Notice notice;
};

consteval AdrFirst adrFirst(std::u16string_view op, QStringView jn, QStringView noticeTag,
                            Notice notice)
{
    return {QStringView(op.data(), qsizetype(op.size())), jn, instr::code(op, instr::Form::Adr),
            noticeTag, notice};
}

// noticeTag and notice only shape the text added when the address step leaves word_kazu other than
// 2.
constexpr AdrFirst kJMI = adrFirst(u"JMI", u"負分岐命令", u"963F9CDA", Notice::Plain);
constexpr AdrFirst kJNZ = adrFirst(u"JNZ", u"非ゼロ分岐命令", u"!", Notice::Counted);
constexpr AdrFirst kJZE =
    adrFirst(u"JZE", u"ゼロ分岐命令", u"in jze1(i).", Notice::UnindentedCounted);
constexpr AdrFirst kJUMP =
    adrFirst(u"JUMP", u"無条件分岐命令", u"jump1(i), mJUMP2.", Notice::JumpWarning);
constexpr AdrFirst kJPL = adrFirst(u"JPL", u"正分岐命令", u"!", Notice::Counted);
constexpr AdrFirst kJOV =
    adrFirst(u"JOV", u"オーバフロー分岐命令", u"in jov1(i).", Notice::Counted);
constexpr AdrFirst kPUSH = adrFirst(u"PUSH", u"プッシュ", u"!", Notice::Counted);
constexpr AdrFirst kCALL = adrFirst(u"CALL", u"コール", u"!", Notice::Plain);
constexpr AdrFirst kSVC = adrFirst(u"SVC", u"スーパバイザコール命令", u"!", Notice::Plain);

// The whole first word of POP; pop1 reads its op code back as the upper byte with >> 8.
constexpr int kPopWord = instr::firstWord(u"POP", instr::Form::Reg);

// A mnemonic or name of the tables above as a QString that shares the static
// text instead of copying it: the encoders pass one on every line.
QString tableText(QStringView text)
{
    // The views all point at string literals, so the shared text lives as long as the program.
    return QString::fromRawData(text.data(), text.size());
}

// Register r of operand 1 into bits 4 to 7; the operand keeps only GRn.
void takeRegister(CorrectScode& cs, int line)
{
    QString& o1 = cs.Oprnd[line][1];
    // The digit of "GRn" goes into bits 4 to 7, so "GR5" gives 5 << 4 = 0x50. Operand 1 must have
    // at least three characters.
    cs.BinCode1[line] |= (o1.at(2).unicode() - u'0') << 4;
    o1.truncate(3);
}

void reportMissingSecond(CorrectScode& cs, int line, const RegFirst& m)
{
    const bool english = cs.GetEnglishFlag();
    const QString op = tableText(m.op);
    const QString head = finding::Head(cs, english, finding::Kind::Error, line);
    // In English there is a head line, which names the mnemonic only if headNamesOp, followed by
    // the indented explanation. In Japanese there is a head plus one explanation line built from
    // the three parts.
    if (english) {
        cs.mslMsg.append(m.missing.headNamesOp ? head + cs.ColonBlank + op : head);
        cs.mslMsg.append(m.missing.enLine.toString());
    } else {
        finding::Append(cs, head,
                        {m.missing.jpBefore.toString() + (m.missing.jpNamesOp ? op : QString()) +
                         m.missing.jpAfter.toString()});
    }
    cs.ErrorKazu += 1;
}

// LD, ADDA ... CPL: r,adr[,x] or r1,r2.
int encodeWithRegForm(CorrectScode& cs, int line, const RegFirst& m)
{
    if (!CorrectScode::IsLineIndex(line))
        return 0;
    const QString op = tableText(m.op);
    // The register and code bits are ORed in below, so the word is cleared first to keep nothing
    // of an earlier value.
    cs.BinCode1[line] = 0;
    const int rc = cs.CkOpTypeOprndOne(line, op);
    // A positive code from the first-operand check is returned unchanged, and nothing more is
    // encoded.
    if (rc > 0)
        return rc;
    takeRegister(cs, line);
    const QString& o2 = cs.Oprnd[line][2];
    if (o2.isEmpty()) {
        reportMissingSecond(cs, line, m);
        // Entries whose goesOn is false stop here. The others go on and let the address step meet
        // the empty operand.
        if (!m.missing.goesOn)
            return 1;
    }
    // r1,r2 form, e.g. LD GR1,GR2: takeRegister gave 0x10, r2 adds 2 in bits 0 to 3, and rrCode
    // goes in at bit 8, giving (rrCode << 8) | 0x12.
    if (CorrectScode::BeginsWithRegName(o2) && cs.IsBareGRxOprnd(line, 2)) {
        cs.BinCode1[line] |= o2[2].unicode() - u'0';
        cs.r2(line);
        // The word count comes from the instruction table entry of the r1,r2 code rather than
        // being fixed.
        cs.word_kazu[line] = instr::of(m.rrCode).words;
        if (m.op == u"LD")
            cs.OprndKazu[line] = 2;
        cs.BinCode1[line] |= m.rrCode << 8;
        cs.MakeLineText(line, op);
        return 0;
    }
    // r,adr[,x] form: the address step sets word_kazu. The op code is ORed in only when that count
    // is 2.
    cs.adr_oprnd1(line, 2);
    if (cs.word_kazu[line] == 2)
        cs.BinCode1[line] |= m.adrCode << 8;
    // The result comes from the index step alone. The address step's outcome shows only in
    // word_kazu and its own findings.
    return cs.xreg(line, 3) != 0 ? 1 : 0;
}

// ST, LAD and the shifts: r,adr[,x] only.
int encodeWithoutRegForm(CorrectScode& cs, int line, const RegFirst& m)
{
    if (!CorrectScode::IsLineIndex(line))
        return 0;
    const QString op = tableText(m.op);
    cs.BinCode1[line] = 0;
    const int rc = cs.CkOpTypeOprndOne(line, op);
    if (rc > 0)
        return rc;
    takeRegister(cs, line);
    const QString& o2 = cs.Oprnd[line][2];
    // Unlike the register-form encoder, an empty second operand is reported and encoding always
    // goes on.
    if (o2.isEmpty())
        reportMissingSecond(cs, line, m);
    if (m.op == u"LAD")
        cs.CkGR89(line, cs.mslMsg, u"Warning"_s);
    // GRn followed by a comma passes this test and is taken as an address.
    if (CorrectScode::BeginsWithRegName(o2) && (o2.size() == 3 || o2[3] == u' ')) {
        // A lone register would be the r1,r2 form these instructions lack, so it is reported
        // through DspShiftFormatMsg and counted as one error.
        cs.DspShiftFormatMsg(line, op);
        cs.ErrorKazu += 1;
        return 1;
    }
    // Here the op code is ORed in before the address step, whatever word_kazu that step then
    // leaves.
    cs.BinCode1[line] |= m.adrCode << 8;
    cs.adr_oprnd1(line, 2);
    return cs.xreg(line, 3) != 0 ? 1 : 0;
}

void addWordKazuNotice(CorrectScode& cs, int line, const AdrFirst& m)
{
    // For the "!" tag, the text reads "some error about word_kazu[i]; !".
    const QString text = u"some error about word_kazu[i]; "_s + m.noticeTag.toString();
    // The four kinds differ in indent, in whether ErrorKazu grows, and in JUMP's use of a warning
    // head.
    switch (m.notice) {
    case Notice::Plain:
        cs.mslMsg.append(cs.Indent + text);
        break;
    case Notice::Counted:
        cs.mslMsg.append(cs.Indent + text);
        cs.ErrorKazu += 1;
        break;
    case Notice::UnindentedCounted:
        cs.mslMsg.append(text);
        cs.ErrorKazu += 1;
        break;
    case Notice::JumpWarning:
        // The same Japanese head in both languages.
        finding::Append(
            cs, finding::Head(cs, false, finding::Kind::Warning, line) + u"2 != word_kazu[i]"_s,
            {text});
        break;
    }
}

void addSvcWarning(CorrectScode& cs, int line)
{
    const bool english = cs.GetEnglishFlag();
    // The advice is the same Japanese line in both languages. The English branch puts it after the
    // English head and then adds English lines.
    const QString advice =
        u"特別な意図がある場合を除きソースコードに直接 SVC 命令を記述しないでください。（推奨）"_s;
    if (english) {
        cs.mslMsg.append(finding::Head(cs, true, finding::Kind::Warning, line) + cs.ColonBlank +
                         advice);
        cs.mslMsg.append(
            {u"Warning: Don't write SVC instruction in the source code,"_s,
             u"or the comet 2 may run out of control."_s,
             u"There is not any exact definition about SVC instruction in CASL2 specifications."_s,
             u"Macro IN instruction is expanded to a group of machine instructions"_s,
             u"defined by Specifications of CASL2 Vorkenta."_s,
             u"Macro OUT instruction is expanded to a group of machine instructions"_s,
             u"defined by Specifications of CASL2 Vorkenta."_s,
             u"All of the SVC op code except for both \"SVC #BB01\" and \"SVC #0002\""_s,
             u"works as NOP opcode does. (Spec. of Vorkenta)"_s});
    } else {
        cs.mslMsg.append(finding::Head(cs, false, finding::Kind::Warning, line) + advice);
        cs.mslMsg.append(
            {u"COMET2 の仕様（試験センター）に SVC 命令の具体的な記述がなく動作は定まっていません。"_s,
             u"マクロ命令 IN, OUT の中でそれぞれ SVC #BB01, SVC #0002 を使います。"_s,
             u"（CASL2 の仕様にある例を参考にして採用した CASL2 Vorkenta の仕様）"_s,
             u"SVC #BB01 と SVC #0002 以外の SVC 命令はすべて NOP 命令と同じ動作をします。（CASL2 Vorkenta の仕様）"_s,
             u"警告：単独で SVC #BB01 と記述すると、COMET2 は暴走の可能性が高くなります。 COMET2 が"_s,
             u"自分で自分の機械語命令を書き換える可能性があるからです。  この場合でも、"_s,
             u"CASL2 Vorkenta の仕様に問題はありません。"_s});
    }
    // The whole block counts as one warning.
    finding::Count(cs, finding::Kind::Warning);
}

// The jumps, PUSH, CALL and SVC: adr[,x].
int encodeAdrFirst(CorrectScode& cs, int line, const AdrFirst& m)
{
    if (!CorrectScode::IsLineIndex(line))
        return 0;
    cs.BinCode1[line] = 0;
    // A positive code from the first-operand check is returned as is.
    const int rc = cs.CkAdrOprndOne(line, tableText(m.op), tableText(m.jn));
    if (rc > 0)
        return rc;
    // JUMP keeps them, so an operand after its index register draws the
    // comma-before-index error of the index step.
    if (m.op != u"JUMP") {
        cs.Oprnd[line][3].clear();
        cs.Oprnd[line][4].clear();
    }
    // ORed in before the address step, so the op code stays in the word even when that step leaves
    // word_kazu other than 2.
    cs.BinCode1[line] |= m.code << 8;
    cs.adr_oprnd1(line, 1);
    if (cs.word_kazu[line] != 2) {
        addWordKazuNotice(cs, line, m);
        // A count other than 2 also triggers a character-kind check of operand 1.
        cs.DetZenKakuMojiShurui(cs.Oprnd[line][1], line);
    }
    // Every SVC line gets the warning, whether or not its address was taken.
    if (m.op == u"SVC")
        addSvcWarning(cs, line);
    // The index register is taken from slot 2, since the address is operand 1.
    return cs.xreg(line, 2) != 0 ? 1 : 0;
}

} // namespace

// Each of these members only picks its table entry. The result is the shared encoder's: 0 for
// success or a line out of range, otherwise the first-operand check's positive code or 1.
int CorrectScode::ld1(int i)
{
    return encodeWithRegForm(*this, i, kLD);
}
int CorrectScode::adda1(int i)
{
    return encodeWithRegForm(*this, i, kADDA);
}
int CorrectScode::suba1(int i)
{
    return encodeWithRegForm(*this, i, kSUBA);
}
int CorrectScode::addl1(int i)
{
    return encodeWithRegForm(*this, i, kADDL);
}
int CorrectScode::subl1(int i)
{
    return encodeWithRegForm(*this, i, kSUBL);
}
int CorrectScode::and1(int i)
{
    return encodeWithRegForm(*this, i, kAND);
}
int CorrectScode::or1(int i)
{
    return encodeWithRegForm(*this, i, kOR);
}
int CorrectScode::xor1(int i)
{
    return encodeWithRegForm(*this, i, kXOR);
}
int CorrectScode::cpa1(int i)
{
    return encodeWithRegForm(*this, i, kCPA);
}
int CorrectScode::cpl1(int i)
{
    return encodeWithRegForm(*this, i, kCPL);
}

int CorrectScode::st1(int i)
{
    return encodeWithoutRegForm(*this, i, kST);
}
int CorrectScode::lad1(int i)
{
    return encodeWithoutRegForm(*this, i, kLAD);
}
int CorrectScode::sla1(int i)
{
    return encodeWithoutRegForm(*this, i, kSLA);
}
int CorrectScode::sra1(int i)
{
    return encodeWithoutRegForm(*this, i, kSRA);
}
int CorrectScode::sll1(int i)
{
    return encodeWithoutRegForm(*this, i, kSLL);
}
int CorrectScode::srl1(int i)
{
    return encodeWithoutRegForm(*this, i, kSRL);
}

int CorrectScode::jmi1(int i)
{
    return encodeAdrFirst(*this, i, kJMI);
}
int CorrectScode::jnz1(int i)
{
    return encodeAdrFirst(*this, i, kJNZ);
}
int CorrectScode::jze1(int i)
{
    return encodeAdrFirst(*this, i, kJZE);
}
int CorrectScode::jump1(int i)
{
    return encodeAdrFirst(*this, i, kJUMP);
}
int CorrectScode::jpl1(int i)
{
    return encodeAdrFirst(*this, i, kJPL);
}
int CorrectScode::jov1(int i)
{
    return encodeAdrFirst(*this, i, kJOV);
}
int CorrectScode::push1(int i)
{
    return encodeAdrFirst(*this, i, kPUSH);
}
int CorrectScode::call1(int i)
{
    return encodeAdrFirst(*this, i, kCALL);
}
int CorrectScode::svc1(int i)
{
    return encodeAdrFirst(*this, i, kSVC);
}

// POP GRn: one word, the register alone.
int CorrectScode::pop1(int i)
{
    if (!IsLineIndex(i))
        return 0;
    // The word is set before the register check, so the POP op code stands even when that check
    // fails.
    BinCode1[i] = kPopWord;
    const int rc = CkPopGRx(i, u"POP"_s);
    if (rc > 0)
        return rc;
    takeRegister(*this, i);
    BinCode2[i] = 0;
    OprndKazu[i] = 1;
    // The word count comes from the table entry of POP's op code, the upper byte of kPopWord.
    word_kazu[i] = instr::of(kPopWord >> 8).words;
    // Slots 2 and 3 are cleared so only the register remains as POP's operand.
    Oprnd[i][2].clear();
    Oprnd[i][3].clear();
    return 0;
}
