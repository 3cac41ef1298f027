// The label field of every line of a program: taken from the source rows and
// checked against the label rules, then for labels that stand twice.

#include "assembler/checks/finding.h"
#include "assembler/pipeline/text_rules.h"
#include "assembler/intake/source_rows.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using finding::Kind;

// English puts the complaint on the head line itself, after Indent, with one rule line under it;
// Japanese splits head and complaint over two lines.
void appendInvalidChar(CorrectScode& cs, int line, const QString& label)
{
    const bool en = cs.GetEnglishFlag();
    if (en)
        finding::Append(cs,
                        finding::Head(cs, en, Kind::Error, line) + cs.ColonBlank +
                            cs.QuoteText(label) + cs.Indent +
                            u"An invalid character is detedced in the label."_s,
                        {u"A label must be written in uppercase alphanumeric characters."_s});
    else
        finding::Append(cs,
                        finding::Head(cs, en, Kind::Error, line) + u"ラベル "_s +
                            cs.QuoteText(label) + u" に"_s,
                        {u"英大文字、 数字 以外の文字が使われている。 "_s});
}

void appendFirstLetter(CorrectScode& cs, int line, const QString& label)
{
    // Only the English head gets ColonBlank before the quoted label.
    const bool en = cs.GetEnglishFlag();
    const QString head = finding::Head(cs, en, Kind::Error, line) +
                         (en ? cs.ColonBlank : QString()) + cs.QuoteText(label);
    if (en)
        finding::Append(
            cs, head,
            {u"The first letter of a label must be an uppercase alphabetical character, "_s,
             u"therefore, a numeral cannnot be used as the first character."_s,
             u"(CASL2 Spec: 2.1 Note Label)"_s});
    else
        finding::Append(
            cs, head,
            {u"ラベルの先頭文字は英大文字であること。"_s, u"CASL2 仕様 2.1 の注 ラベル"_s});
}

// Closes the first-letter finding of a label that begins with a digit.
void appendDigitLines(CorrectScode& cs)
{
    // These lines come after whatever CkLowerCase and DetZenKakuMojiShurui appended for the same
    // label, so they are indented one by one here instead of going through finding::Append.
    const QStringList lines =
        cs.GetEnglishFlag()
            ? QStringList{u"The first letter of a label must be an uppercase alphabetical character; "_s,
                          u"therefore, a numeral cannnot be used as the first character."_s,
                          u"CASL2 Spec: 2.1 Note Label"_s}
            : QStringList{u"ラベルの先頭文字に数字は使えない。"_s, u"CASL2 仕様 2.1 の注 ラベル"_s};
    for (const QString& l : lines)
        cs.mslMsg.append(cs.Indent + l);
}

void appendLength(CorrectScode& cs, int line, const QString& label)
{
    const bool en = cs.GetEnglishFlag();
    // Example: a ten-letter label when GetMaxLabelLen() is 8 gives max "8" and len "10".
    const QString max = QString::number(cs.GetMaxLabelLen());
    const QString len = QString::number(label.size());
    const QString head =
        finding::Head(cs, en, Kind::Error, line) + (en ? cs.ColonBlank : QString()) + label;
    if (en)
        finding::Append(cs, head,
                        {u"The length of a label must be not more than "_s + max + u" letters."_s,
                         u"There are "_s + len + u" characters in it.  "_s,
                         u"A label must be 1 to 8 characters in length.  (Spec. 2.1 of CASL2)"_s});
    else
        finding::Append(
            cs, head,
            {u"ラベルの長さは "_s + max + u" 文字までに制限されている。 CASL2の仕様 2.1"_s,
             len + u" 文字ある。 "_s});
}

void appendRegName(CorrectScode& cs, int line, const QString& label)
{
    const bool en = cs.GetEnglishFlag();
    const QString head =
        finding::Head(cs, en, Kind::Error, line) + (en ? cs.ColonBlank : QString()) + label;
    if (en)
        finding::Append(
            cs, head,
            {u"Reserved words, GR0 through GR7, are not available "_s + u"for labels. "_s,
             u"(CASL2 Spec: 2.1)"_s});
    else
        finding::Append(cs, head,
                        {u"ラベルに予約語(GR0 - GR7) は使えない。 （CASL2の仕様２．１）"_s});
}

// i is the earlier line and k the later one; both are shown 1-based in heads written out in the
// layout of finding::Head's error head without calling it, and Japanese adds a third head line
// naming both lines.
void appendDuplicate(CorrectScode& cs, int i, int k, const QString& label)
{
    const QString ni = QString::number(i + 1);
    const QString nk = QString::number(k + 1);
    if (cs.GetEnglishFlag()) {
        cs.mslMsg.append(cs.ErrorHeadE + cs.LineWordE + ni + cs.ColonBlank + label +
                         u"   Duplication of label."_s);
        cs.mslMsg.append(cs.ErrorHeadE + cs.LineWordE + nk + cs.ColonBlank + label +
                         u" has been already defined."_s);
        cs.mslMsg.append(cs.Indent + u"There are two same labels of "_s + label +
                         u" in a program."_s);
        cs.mslMsg.append(cs.Indent + u"A label must be unique in a program."_s);
        cs.mslMsg.append(cs.Indent +
                         u"The same label must not be defined twice within a program."_s);
    } else {
        cs.mslMsg.append(cs.ErrorHeadJ + ni + cs.LineWordJ + label + u"   ラベルの重複"_s);
        cs.mslMsg.append(cs.ErrorHeadJ + nk + cs.LineWordJ + label +
                         u"   二つめの同じラベルがある。"_s);
        cs.mslMsg.append(cs.ErrorHeadJ + ni + u" 行目 と "_s + nk + u" 行目に、"_s +
                         u"同じラベル "_s + label + u" がある。 ラベルの重複"_s);
        cs.mslMsg.append(cs.Indent +
                         u"ラベルは同一プログラムの中で一つだけ(unique)でなければならない。"_s);
        cs.mslMsg.append(cs.Indent + u"ラベルを同一プログラムの中で二重に定義してはならない。"_s);
    }
}

} // namespace

// RegName is scanned in order and its first empty entry ends the scan, so names after it never
// match, and empty text never matches at all.
bool CorrectScode::IsRegName(const QString& text) const
{
    for (const QString& name : RegName) {
        if (name.isEmpty())
            return false;
        if (name == text)
            return true;
    }
    return false;
}

// Fills Label from the rows of program p and runs five loops over them; the returned value is
// CkLabelDouble's alone, as the earlier passes only add to ErrorKazu.
int CorrectScode::CkLabel(int p, const QString&)
{
    const int s = GetStartLine(p);
    const int e = GetEndLine(p);
    // Each step is one pass, so its findings come in line order and before the next step's.
    const int first = std::max(s, 0);
    // Clamping keeps a negative start or an end beyond the last slot inside the slot range.
    const int last = std::min(e, kLineSlots - 1);
    if (s <= e) {
        for (int l = first; l <= last; ++l) {
            // Read in place; the label slot is written only when its text changes,
            // as the checks run again on the same rows.
            const QStringView row = intake::RowView(pBasicData, l);
            // A row that is empty or a single blank or tab has no words; it still goes through the
            // cut below and leaves an empty label.
            if (row.isEmpty() || (row.size() == 1 && IsTabOrBlank(row[0])))
                word_kazu[l] = 0;
            // The label is the row up to its first space or tab: "LOOP LD GR1,A" gives "LOOP", and
            // a row that starts with a blank gives an empty label.
            qsizetype end = 0;
            while (end < row.size() && row[end] != u' ' && row[end] != u'\t')
                ++end;
            intake::SetIfChanged(Label[l], row.first(end));
        }
        for (int l = first; l <= last; ++l) {
            // HasNonUpperAlnum decides the finding; CkLowerCase and DetZenKakuMojiShurui then add
            // their own notes for the same label after it.
            if (Label[l].isEmpty() || !HasNonUpperAlnum(Label[l]))
                continue;
            appendInvalidChar(*this, l, Label[l]);
            ErrorKazu += 1;
            CkLowerCase(Label[l], l);
            DetZenKakuMojiShurui(Label[l], l);
        }
        // The END line's label is reported by the START/END check already.
        for (int l = first; l < std::min(e, kLineSlots); ++l) {
            // Label[l][0] is read only after the empty test, and a label such as abc that failed
            // the pass above is reported again here.
            if (Label[l].isEmpty() || isCapital(Label[l][0]))
                continue;
            appendFirstLetter(*this, l, Label[l]);
            ErrorKazu += 1;
            CkLowerCase(Label[l], l);
            DetZenKakuMojiShurui(Label[l], l);
            // Only ASCII digits add the digit lines; any other leading character gets the
            // first-letter finding alone.
            if (Label[l][0] >= u'0' && Label[l][0] <= u'9')
                appendDigitLines(*this);
        }
        for (int l = first; l <= last; ++l) {
            // Compares the QString length, in UTF-16 units, with GetMaxLabelLen().
            if (Label[l].size() <= GetMaxLabelLen())
                continue;
            appendLength(*this, l, Label[l]);
            ErrorKazu += 1;
        }
        for (int l = first; l <= last; ++l) {
            if (Label[l].isEmpty() || !IsRegName(Label[l]))
                continue;
            appendRegName(*this, l, Label[l]);
            ErrorKazu += 1;
        }
    }
    // Runs even when s > e; CkLabelDouble's range is then empty and it returns 0.
    return CkLabelDouble(p);
}

// Compares each non-empty label with every later one, up to but not including the END line; the
// first pair found is reported and ends the check with -1, so a program shows at most one
// duplicate per call.
int CorrectScode::CkLabelDouble(int p, const QString&)
{
    const int s = std::max(GetStartLine(p), 0);
    const int e = std::min(GetEndLine(p), kLineSlots);
    for (int i = s; i < e; ++i) {
        if (Label[i].isEmpty())
            continue;
        for (int k = i + 1; k < e; ++k) {
            if (Label[k] != Label[i])
                continue;
            appendDuplicate(*this, i, k, Label[i]);
            ErrorKazu += 1;
            return -1;
        }
    }
    return 0;
}
