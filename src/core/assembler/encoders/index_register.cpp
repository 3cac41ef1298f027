// The check and encoding of an instruction's index register operand.
#include "assembler/checks/finding.h"
#include "assembler/pipeline/correct_scode.h"

using namespace Qt::StringLiterals;

// Checks operand k as the index register (k is 3 after r,adr and 2 after adr) and ORs its number
// into the low four bits of BinCode1. It returns 0 when there is no index register or a valid one,
// and 1 after a counted error. A line or k out of range also returns 0.
int CorrectScode::xreg(int line, int k)
{
    if (!IsLineIndex(line) || k < 2 || k > 3)
        return 0;
    const bool english = GetEnglishFlag();
    QString& x = Oprnd[line][k];
    const auto head = [&] {
        return finding::Head(*this, english, finding::Kind::Error, line) +
               (english ? ColonBlank : QString());
    };

    // The comma flag is the one the address operand step left, on whatever line
    // that was.
    if (IsCommaEnd() && x.isEmpty()) {
        finding::Append(
            *this, head() + Oprnd[line][k - 1],
            {english
                 ? u"Although there is a comma, there is not an operand at the right side of the comma."_s
                 : u"コンマの右にオペランドがない。"_s});
        ErrorKazu += 1;
        return 1;
    }
    // When the address operand ended without a comma, a filled slot k+1 is reported as an index
    // register that lacks its comma.
    if (!IsCommaEnd() && IsOprndPresent(line, k + 1)) {
        finding::Append(
            *this, head() + x,
            english
                ? QStringList{u"Although there is not a comma at the right side of the 2nd operand, "_s,
                              u"there is a description of an index register."_s,
                              u"A comma is expected at the left side of the index register."_s}
                : QStringList{u"二つめのオペランドの右にコンマが無いのに"_s,
                              u"指標レジスタの記述がある。"_s,
                              u"指標レジスタの左にコンマが必要"_s});
        ErrorKazu += 1;
        return 1;
    }
    // With no index register, the line stays at two words: the instruction word and the address.
    if (x.isEmpty()) {
        OprndKazu[line] = 2;
        word_kazu[line] = 2;
        return 0;
    }
    // The character after "GRn" must end the operand, so "GR35" or "GR3X" falls to the error at
    // the end. A trailing comma is accepted with a note.
    const QChar fourth = x.size() > 3 ? x.at(3) : QChar();
    const bool endsAfterDigit = fourth.isNull() || IsTabOrBlank(fourth) || fourth == u',';
    if (BeginsWithRegName(x) && endsAfterDigit) {
        // The digit after "GR" is the register number. For example, "GR4" gives 4, which is ORed
        // into bits 0 to 3 when the register is accepted.
        const int reg = x.at(2).unicode() - u'0';
        if (reg == 0) {
            finding::Append(*this, head() + x,
                            english ? QStringList{u"GR0 cannot be used as an index register. "_s,
                                                  u"(Spec. of comet2: Note 2)"_s}
                                    : QStringList{u"指標レジスターに GR0 は使えない。 "_s,
                                                  u"COMET2 の仕様の注の２番目"_s});
            ErrorKazu += 1;
            x.truncate(3);
            return 1;
        }
        if (fourth == u',') {
            finding::Append(
                *this,
                finding::Head(*this, english, finding::Kind::Note, line) +
                    (english ? ColonBlank : QString()) + x,
                {english ? u"A comma at the right side of the index register is of no use."_s
                         : u"指標レジスターの右のコンマは不要です。"_s});
            finding::Count(*this, finding::Kind::Note);
        }
        x.truncate(3);
        // Slot k+1 is cleared and the operand count ends at k, so nothing after the index register
        // stays on the line.
        Oprnd[line][k + 1].clear();
        OprndKazu[line] = k;
        BinCode1[line] |= reg;
        word_kazu[line] = 2;
        return 0;
    }
    // Any text that is not a register name ending after its digit ends here, counted as one error.
    finding::Append(
        *this, head() + x,
        {english ? u"**1 An exact description of the index register (GR1-GR7) is expected."_s
                 : u"** 指標レジスター GR1-GR7 が正しく記述されていない。"_s});
    ErrorKazu += 1;
    CkIndexReg(line, k);
    DetZenKakuMojiShurui(x, line);
    return 1;
}
