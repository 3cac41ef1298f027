// The check of an address operand and what may follow it, before the address pass resolves it.
#include "assembler/checks/finding.h"
#include "assembler/checks/same_text.h"
#include "assembler/pipeline/correct_scode.h"

using namespace Qt::StringLiterals;

namespace {

// Only 1, 2 and 3 get an ordinal; any other k gets the wording without one.
QString ordinalOperand(int k)
{
    switch (k) {
    case 1:
        return u"The 1st operand is expected."_s;
    case 2:
        return u"The 2nd operand is expected."_s;
    case 3:
        return u"The 3rd operand is expected."_s;
    default:
        return u"The operand is expected."_s;
    }
}

// The address is accepted: the address pass resolves the text left in its
// slot into the second word later.
void acceptAddress(CorrectScode& cs, int line, int oprndKazu)
{
    // The count is 2 when nothing follows the address and 3 when an index operand follows, as the
    // callers below pass it.
    cs.OprndKazu[line] = oprndKazu;
    // An address instruction takes two words, and the second starts at 0.
    cs.word_kazu[line] = 2;
    cs.BinCode2[line] = 0;
}

} // namespace

// The flag is 1 only when operand k ends in a comma; an empty operand gives 0. adr_oprnd1 sets it
// just before it tests IsCommaEnd().
void CorrectScode::SetCommaEndFlag(int line, int k)
{
    const QString& t = GetOprnd(line, k);
    CommaEndFlag = !t.isEmpty() && t.back() == u',' ? 1 : 0;
}

// Returns 0 for a bad line or k, for an error that stops the check, and when an index register
// follows the address. Returns 9 when the address stands alone, and 1 when the next operand
// follows without a comma. Only the index and stand-alone paths store operand and word counts.
int CorrectScode::adr_oprnd1(int line, int k)
{
    // k stops at 3 because the next operand, k + 1, is read as well.
    if (!IsLineIndex(line) || k < 1 || k > 3)
        return 0;
    const bool english = GetEnglishFlag();
    // a is a reference, so the truncations below change the stored operand itself.
    QString& a = Oprnd[line][k];
    const QString& b = Oprnd[line][k + 1];
    const auto head = [&] { return finding::Head(*this, english, finding::Kind::Error, line); };

    if (a.isEmpty()) {
        finding::Append(*this, head(),
                        {english ? ordinalOperand(k)
                                 : QString::number(k) + u" つ目のオペランドが必要です。"_s});
        ErrorKazu += 1;
        return 0;
    }
    // An operand that is only a comma means two commas in a row, or nothing before the comma.
    if (sameText(a, u",") || sameText(a, u" ,")) {
        finding::Append(
            *this, head(),
            english
                ? QStringList{u"Duplication of comma!  Or there is no description of an operand "_s,
                              u"at the left side of the comma."_s}
                : QStringList{u"コンマの重複あるいはコンマの前にオペランドの記述がない。"_s});
        ErrorKazu += 1;
        return 0;
    }

    SetCommaEndFlag(line, k);
    if (!IsCommaEnd() && IsOprndPresent(line, k + 1)) {
        // Whatever follows the address without a comma between is taken for a
        // comment written without its semicolon.
        if (english) {
            finding::Append(*this, head() + ColonBlank + b,
                            {u"A comma is expected at the right side of the "_s +
                                 (k == 2 ? u"2nd"_s : u"1st"_s) + u" operand "_s + a + u"."_s,
                             u"Or a semicolon is expected before a comment."_s, QString(),
                             u"A semicolon is always required before a comment."_s,
                             u"This is not Spec. of CASL2, but Spec. of CASL2 Vorkenta."_s});
        } else {
            finding::Append(
                *this, head() + b,
                {u"第 "_s + QString::number(k) + u" オペランド "_s + a +
                     u" の右にコンマが無いのに"_s,
                 u"第 "_s + QString::number(k + 1) + u" オペランド（指標レジスタ）"_s + b +
                     u" の記述がある。"_s,
                 u"コンマが必要あるいはセミコロン;でコメントであることを明示すること。"_s});
        }
        ErrorKazu += 1;
        // A second error, counted on its own, is added when the address is also no label that
        // IsLabelOfPrgAtPresent accepts.
        if (!IsLabelOfPrgAtPresent(line, a)) {
            const QString quoted = QuoteText(a);
            finding::Append(
                *this, head() + quoted,
                english ? QStringList{u"No label matches the "_s + quoted + u"."_s,
                                      quoted + u" is not defined as an address constant."_s}
                        : QStringList{quoted + u" と一致するラベルが存在しない。"_s,
                                      quoted + u" は、アドレス定数として定義されていない。"_s});
            ErrorKazu += 1;
        }
        // For an address-first instruction b is operand 2 as well, so it is examined twice.
        DetZenKakuMojiShurui(Oprnd[line][k + 1], line);
        DetZenKakuMojiShurui(Oprnd[line][2], line);
        DetZenKakuMojiShurui(Oprnd[line][0], line);
        // This path stores no operand count or word count.
        return 1;
    }

    // Only the end of the address matters: a final comma, perhaps after a blank.
    const qsizetype last = a.size() - 1;
    // For example "LAB ," (size 5, last 4) becomes "LAB". With an index operand after it the count
    // is 3 and the result 0; otherwise the count is 2 and the result 9.
    if (last >= 1 && a.at(last - 1) == u' ' && a.at(last) == u',') {
        // The blank before a final comma ends the address silently.
        a.truncate(last - 1);
        const bool indexFollows = IsOprndPresent(line, k + 1);
        acceptAddress(*this, line, indexFollows ? 3 : 2);
        return indexFollows ? 0 : 9;
    }
    // "LAB," becomes "LAB" either way. Without an index operand the dangling comma is an error,
    // yet the address is still accepted with count 2.
    if (a.at(last) == u',') {
        if (IsOprndPresent(line, k + 1)) {
            a.truncate(last);
            acceptAddress(*this, line, 3);
            return 0;
        }
        if (english) {
            finding::Append(
                *this, head() + ColonBlank + a,
                {u"An index register is expected at the right side of the last comma."_s,
                 u"Or the comma is of use when an index register is not needed."_s});
        } else {
            finding::Append(
                *this, head() + a,
                {u"指標レジスターの記述がないのだから "_s,
                 QString::number(k) + u" つ目のオペランドの右のコンマは不要。 あるいは、"_s,
                 u"このコンマに続く指標レジスターの記述が必要です。"_s});
        }
        ErrorKazu += 1;
        a.truncate(last);
        acceptAddress(*this, line, 2);
        return 9;
    }
    // No final comma: the address stands alone.
    acceptAddress(*this, line, 2);
    return 9;
}
