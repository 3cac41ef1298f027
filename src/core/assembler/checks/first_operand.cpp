// The checks of an instruction's first operand: a register or an address, and POP's register.
#include "assembler/checks/finding.h"
#include "assembler/pipeline/correct_scode.h"

using namespace Qt::StringLiterals;

namespace {

using finding::Kind;

// Exact, case-sensitive membership among the six branch mnemonics.
bool isJump(const QString& op)
{
    static const QStringList jumps = {u"JUMP"_s, u"JZE"_s, u"JNZ"_s, u"JOV"_s, u"JPL"_s, u"JMI"_s};
    return jumps.contains(op);
}

// Why an address-first instruction needs its operand, by instruction.
QStringList missingAddressLines(bool english, const QString& op)
{
    // The same Japanese sentence ends CALL's explanation in both languages.
    const QString otherPrograms =
        u"ただし、他のプログラム名は指定できるが、他のプログラム内のラベルは指定できない。"_s;
    if (isJump(op)) {
        if (english)
            return {u"The 1st operand is expected at the right of "_s + op + u"."_s,
                    u"The 1st operand should be an address constant(or a label)"_s,
                    u"which shows a destination address of the "_s + op + u" opcode. "_s};
        return {op + u" は分岐先を示すアドレス名（ラベル）が必要"_s};
    }
    if (op == u"CALL"_s) {
        if (english)
            return {u"An operand is expected at the right side of CALL instruction."_s,
                    u"The operand specifies a target address which the instruction calls."_s,
                    otherPrograms};
        return {op + u" 命令は呼び出し先を示すオペランドが必要。"_s, otherPrograms};
    }
    if (op == u"PUSH"_s) {
        if (english)
            return {u"An operand is expected at the right side of the "_s + op + u"."_s,
                    u"PUSH does not take any general register GRx as the 1st operand."_s,
                    u"PUSH takes a label as the 1st operand."_s};
        return {op + u" 命令は、スタック内容が格納してあるアドレスを示すオペランドが必要"_s};
    }
    // English SVC, and any opcode not named above, gets no lines; CkAdrOprndOne writes English
    // SVC's sentence itself.
    if (op == u"SVC"_s && !english)
        return {u"命令 "_s + op + u" はオペランドが必要"_s};
    return {};
}

} // namespace

// Checks a register-first operand; every error here is added to ErrorKazu directly rather than
// through finding::Count, and the return is the running total, not the errors of this call.
int CorrectScode::CkOpTypeOprndOne(int line, const QString& op)
{
    const QString& t1 = GetOprnd(line, 1);
    const bool english = GetEnglishFlag();
    const auto head = [&] { return finding::Head(*this, english, Kind::Error, line); };
    // An empty operand does not return here, so the register test below still runs on it.
    if (t1.isEmpty()) {
        finding::Append(
            *this, head(),
            {english ? u"A general register GRx is expected at the right side of "_s + op + u"."_s
                     : op + u" の右にレジスター名がない。"_s});
        ErrorKazu += 1;
    }
    // Either the operand does not start with a register name or CkGRxCommaR rejects it: the
    // finding is listed, CkReg, DetZenKakuMojiShurui and DetPeriod run on the same operand, and no
    // later test on this line runs.
    if (!BeginsWithRegName(t1) || !CkGRxCommaR(line, 1)) {
        if (english)
            finding::Append(
                *this, head() + ColonBlank + QuoteText(t1),
                {u"A general register is expected at the right side of "_s + op + u"."_s,
                 u"An exact description of the general register(GRx) is expected at "_s
                 u"the right side of "_s +
                     op + u"."_s});
        else
            finding::Append(*this, head() + QuoteText(t1),
                            {op + u" の右に正しいレジスター名が必要"_s});
        CkReg(line, 1);
        DetZenKakuMojiShurui(t1, line);
        ErrorKazu += 1;
        DetPeriod(t1, line);
        return ErrorKazu;
    }
    // A register with nothing after it: the comma check has just reported the missing comma.
    if (t1.size() == 3) {
        // Three characters make a bare register name: for LD GR1 the operand is GR1, size 3, so
        // the second operand is reported missing.
        finding::Append(*this, head(),
                        {english ? u"The 2nd operand is expected."_s
                                 : op + u" 元を示す第２オペランドが必要です。"_s});
        ErrorKazu += 1;
        // This further check reads operand 0, not the register operand.
        DetZenKakuMojiShurui(GetOprnd(line, 0), line);
    }
    return ErrorKazu;
}

// A first operand that merely looks like a register (GR1X) is left to the
// address pass, which reads it as a label.
int CorrectScode::CkAdrOprndOne(int line, const QString& op, const QString& jn)
{
    const QString& t1 = GetOprnd(line, 1);
    const bool english = GetEnglishFlag();
    const auto head = [&] { return finding::Head(*this, english, Kind::Error, line); };
    // Whether or not CkGRxComma accepts the register, the function returns here; only an accepted
    // register is an error.
    if (BeginsWithRegName(t1)) {
        if (CkGRxComma(line, 1, op)) {
            if (english)
                finding::Append(
                    *this, head() + ColonBlank + op,
                    {u"The 1st operand of "_s + op + u" must be an address constant."_s,
                     op + u" does not take a general register GRx as the 1st operand."_s});
            else
                finding::Append(
                    *this, head() + op,
                    {op + u" は、一つ目のオペランドとしてレジスター GR0-GR7 をとらない。"_s,
                     u"分岐命令は、すべて、（分岐命令） adr, GRx の形式をとる。"_s});
            ErrorKazu += 1;
        }
        return ErrorKazu;
    }
    // A non-empty operand that is not a register needs nothing from this check.
    if (!t1.isEmpty())
        return ErrorKazu;
    if (english && op == u"SVC"_s) {
        // SVC's sentence stands unindented after a line with the mnemonic alone.
        finding::Append(*this, head(), {op});
        mslMsg.append(u"An operand is expected at the right side of the "_s + op +
                      u" instruction."_s);
    } else {
        // The Japanese head carries jn and a space before the lines; an opcode missingAddressLines
        // does not know gets the head with no lines under it.
        finding::Append(*this, english ? head() : head() + jn + u" "_s,
                        missingAddressLines(english, op));
    }
    // One error, however many lines were listed.
    ErrorKazu += 1;
    return ErrorKazu;
}

// POP's operand must be a register that CkGRxComma accepts; as in CkOpTypeOprndOne, an empty
// operand is reported and then still meets the register test.
int CorrectScode::CkPopGRx(int line, const QString& op)
{
    const QString& t1 = GetOprnd(line, 1);
    const bool english = GetEnglishFlag();
    const auto head = [&] { return finding::Head(*this, english, Kind::Error, line); };
    if (t1.isEmpty()) {
        finding::Append(
            *this, head(),
            {english
                 ? u"A general register GR0-GR7 is expected at the right side of "_s + op + u"."_s
                 : op + u" の右にレジスター名がない。"_s});
        ErrorKazu += 1;
    }
    // A register accepted by CkGRxComma ends the check with no further finding.
    if (BeginsWithRegName(t1) && CkGRxComma(line, 1, op))
        return ErrorKazu;
    // The English head shows the operand after ColonBlank unquoted, unlike CkOpTypeOprndOne's
    // QuoteText.
    if (english)
        finding::Append(*this, head() + ColonBlank + t1,
                        {u"An exact description of the general register(GR0-GR7) is expected at "_s
                         u"the right side of "_s +
                         op + u"."_s});
    else
        finding::Append(*this, head() + t1, {op + u" の右に正しいレジスター名が必要。"_s});
    // CkReg runs after this finding's lines, so anything it appends follows them.
    CkReg(line, 1);
    ErrorKazu += 1;
    return ErrorKazu;
}
