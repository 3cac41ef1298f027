// The words of a program's DC/DS area: how many each line takes, the limits
// of DC lines and words per program, and the data words themselves.

#include "assembler/checks/finding.h"
#include "assembler/checks/same_text.h"
#include "assembler/encoders/dc_ds_text.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"
#include "foundation/limits.h"
#include "machine/main_window_view.h"
#include "platform/number_reader.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using dcds::at;

// The range of a signed 16-bit word; kWordRange wraps decimal constants outside it into their low
// 16 bits.
constexpr int kWordMin = -32768;
constexpr int kWordMax = 32767;
constexpr qint64 kWordRange = 65536;

// 'C' for a DC line, 'S' for a DS line, by the first two letters of the opcode.
QChar areaKind(const QString& opcode)
{
    // Only the first two letters are tested, so any opcode starting with DC or DS counts, and
    // anything else gives a null QChar.
    if (at(opcode, 0) == u'D' && (at(opcode, 1) == u'C' || at(opcode, 1) == u'S'))
        return opcode.at(1);
    return {};
}

bool rowIsEmpty(TBasicData* bd, int line)
{
    // With no basic data, every row reads as empty and is skipped.
    const QString* row = bd ? bd->GetPSc4(line) : nullptr;
    return !row || row->isEmpty();
}

// States the earlier checks do not let through: reported, never counted.
void reportInternal(CorrectScode& cs, int line, const QStringList& lines)
{
    // The header carries the 1-based line number.
    cs.mslMsg.append(cs.ErrorHeadJ + QString::number(line + 1) + cs.LineWordJ);
    cs.mslMsg.append(lines);
}

// The words a DS operand reserves: its leading digits, clamped to 32 bits.
int dsWords(const QString& operand)
{
    return strToLong32(operand, 10);
}

} // namespace

// Two passes over the program's lines. The first adds its DC lines to DcLineTotal and fails with
// -49 once the total reaches kDcEntryMax. The second fills word_kazu per line, and its sum goes
// into DcDsWordTotal, failing with -44 at kMemoryWords. Both totals carry over from earlier calls,
// so programs must be counted in order. An opcode that is neither DC nor DS returns 1.
int CorrectScode::DcdsWordKazu(int prg, TBasicData* bd)
{
    // The line range is clamped to the table, so out-of-range definition or end lines read no
    // slots.
    const int first = std::max(GetDefLine(prg), 0);
    const int end = std::min(GetEndLine(prg), kLineSlots);
    const QString p = QString::number(prg + 1);

    int dcLines = 0;
    for (int i = first; i < end; ++i) {
        if (rowIsEmpty(bd, i))
            continue;
        const QChar kind = areaKind(Opcode[i]);
        if (kind.isNull()) {
            reportInternal(*this, i,
                           {u"@@@ Either DC or DS shoule have been set between ret_line[1] and "
                            u"end_line[1] in dcds_memory_in( );."_s});
            return 1;
        }
        if (kind == u'C')
            ++dcLines;
    }
    // The total is raised before the check, so a failing program's DC lines stay counted.
    DcLineTotal += dcLines;
    if (DcLineTotal >= kDcEntryMax) {
        // The head line is Japanese in both languages.
        mslMsg.append(ErrorHeadJ + p + u"番目のプログラムまでに於いて"_s +
                      u"DC の合計行数の制限を超えています。"_s);
        mslMsg.append(
            Indent + u"(DC合計行数、最大制限DC行数）=（"_s + QString::number(DcLineTotal) +
            u", "_s + QString::number(kDcEntryMax) +
            (GetEnglishFlag() ? u") Spec. of CASL2 Vorkenta"_s : u") CASL2 Vorkenta の独自仕様"_s));
        ++ErrorKazu;
        return -49;
    }

    // dc_word_kazu adds onto word_kazu, so every slot of the range is zeroed before the counting
    // pass.
    for (int i = first; i < end; ++i)
        word_kazu[i] = 0;
    for (int i = first; i < end; ++i) {
        if (rowIsEmpty(bd, i))
            continue;
        const QChar kind = areaKind(Opcode[i]);
        if (kind == u'C') {
            dc_word_kazu(i);
        } else if (kind == u'S') {
            const int n = dsWords(DsOprnd[i]);
            // The check's result is not used here, and the count is stored as read.
            CkMaxMemoryMsg(n, i);
            word_kazu[i] = n;
        } else {
            reportInternal(*this, i,
                           {u"*** Either DC or DS shoule have been set between ret_line[1] and "
                            u"end_line[1] in dcds_memory_in( );."_s});
            return 1;
        }
    }
    // Summed in 64 bits, so many large DS counts cannot overflow an int before the limit test.
    qint64 words = 0;
    for (int i = first; i < end; ++i)
        words += word_kazu[i];
    DcDsWordTotal += words;
    // Reaching the limit exactly already fails.
    if (DcDsWordTotal >= kMemoryWords) {
        const QString total = QString::number(DcDsWordTotal);
        const QString limit = QString::number(kMemoryWords);
        if (GetEnglishFlag()) {
            mslMsg.append(ErrorHeadE + p + u" program(s) are found. "_s);
            mslMsg.append(Indent + u"The total memory size needed by DS instruction are beyond "
                                   u"the maximum memory size  provided by CASL2 Vorkenta."_s);
            mslMsg.append(Indent + u"(Your Reserved Memory Size, Maximum Memory Size)=("_s + total +
                          u", "_s + limit + u")  (Spec. of CASL2 Vorkenta)"_s);
        } else {
            mslMsg.append(ErrorHeadJ + p + u"番目のプログラムまでの"_s +
                          u"DCとDS使用の合計メモリ数が制限を超えています。"_s);
            mslMsg.append(Indent + u"(必要メモリ数、最大制限メモリ数）=（"_s + total + u", "_s +
                          limit + u") CASL2 Vorkenta の独自仕様"_s);
        }
        ++ErrorKazu;
        return -44;
    }
    return 0;
}

// A quoted constant takes one word per character it stands for, and every other constant takes one
// word. For DC 3,'ab',#1F that gives 1 + 2 + 1 = 4. Counting stops at the first empty slot, and
// the count is added onto word_kazu[line].
int CorrectScode::dc_word_kazu(int line)
{
    if (!IsLineIndex(line))
        return 0;
    const int e = GetDcLine(line);
    for (int k = 0; k < kDcConstSlots && !operand_dc[e][k].isEmpty(); ++k) {
        const QString& t = operand_dc[e][k];
        // The loop condition guarantees t is not empty, so at(0) is in range.
        const QChar c = t.at(0);
        if (c == u'#' || dcds::isDigit(c) || dcds::isCapital(c) ||
            ((c == u'+' || c == u'-') && dcds::isDigit(at(t, 1)))) {
            word_kazu[line] += 1;
        } else if (c == u'\'') {
            // An empty string '' adds no words.
            word_kazu[line] += static_cast<int>(dcds::quotedChars(t).size());
        } else {
            reportInternal(*this, line, {u"An unknown error in dc_word_kazu(i);."_s});
            return 1;
        }
    }
    return word_kazu[line];
}

void CorrectScode::ResetDcPerPrg()
{
    ClearOperandDc();
    DcKazu = 0;
    DcMryIndex = 0;
    DcWordKazu = 0;
}

void CorrectScode::ClearDcMryVal()
{
    DcMryIndex = 0;
    DcWordKazu = 0;
    // Words past the end read as 0 and a store grows the buffer, so emptying it
    // clears them all without writing a whole memory's worth for every program.
    DC_MryVal.clear();
}

void CorrectScode::ClearLiteMryVal()
{
    LiteMryIndex = 0;
    LiteWordKazu = 0;
    // Unlike the DC buffer, the literal buffer is refilled with kLiteMryWords zeros.
    lite_MryVal.assign(kLiteMryWords, 0);
}

// Lays the program's DC and DS lines into DC_MryVal in line order, from index 0. A DS line is
// handed to the view with the buffer's current contents. A DC line stores its constants one word
// at a time.
int CorrectScode::dcds_memory_in(int prg)
{
    DcMryIndex = 0;
    const int first = std::max(GetDefLine(prg), 0);
    const int end = std::min(GetEndLine(prg), kLineSlots);
    for (int i = first; i < end; ++i) {
        if (rowIsEmpty(pBasicData, i))
            continue;
        if (sameText(Opcode[i], u"DS")) {
            const int n = dsWords(DsOprnd[i]);
            word_kazu[i] = n;
            // Widened to 64 bits so the index plus a large count cannot overflow, and a positive
            // result stops the whole fill.
            const int r = CkMaxMemoryMsg(static_cast<qint64>(DcMryIndex) + n, i);
            if (r > 0)
                return r;
            // The check above keeps the area inside memory, so the buffer need grow no further.
            const size_t needed = static_cast<size_t>(std::max(DcMryIndex + std::max(n, 0), 0));
            if (DC_MryVal.size() < needed)
                DC_MryVal.resize(needed, 0);
            currentView().SetDS_Shokika(DC_MryVal.data(), static_cast<int>(DC_MryVal.size()),
                                        DcMryIndex, n);
            DcWordKazu = DcMryIndex;
        } else if (sameText(Opcode[i], u"DC")) {
            dc_memory_in(i, prg);
        } else {
            reportInternal(*this, i,
                           {Indent + u"Either DC or DS shoule have been set between ret_line[1] "
                                     u"and end_line[1] in dcds_memory_in( );."_s});
            return 1;
        }
    }
    return 0;
}

// Reads the entry's constants in slot order until the first empty one and records their count in
// OprndKazu. GetDcConstant yields an empty text past the last slot, which also ends the loop. Each
// constant is dispatched by its first character.
int CorrectScode::dc_memory_in(int line, int prg)
{
    if (!IsLineIndex(line))
        return 0;
    const int e = GetDcLine(line);
    for (int k = 0;; ++k) {
        const QString t = GetDcConstant(e, k);
        const QChar c = at(t, 0);
        if (c.isNull()) {
            OprndKazu[line] = k;
            return 0;
        }
        if (c == u'#') {
            hexdc_memory_in(e, k);
        } else if (c == u'\'') {
            strdc_memory_in(e, k);
        } else if (dcds::isDigit(c) || ((c == u'+' || c == u'-') && dcds::isDigit(at(t, 1)))) {
            decdc_memory_in(e, k);
        } else if (dcds::isCapital(c)) {
            // Only labels of the same program: the constant check refused any other.
            const int end = std::min(GetEndLine(prg), kLineSlots);
            // Labels are searched from the program's start line, and the first label equal to the
            // constant stores its absolute address and counts one more reference to it.
            for (int i = std::max(GetStartLine(prg), 0); i < end; ++i) {
                if (dcds::isCapital(at(Label[i], 0)) && Label[i] == t) {
                    // With no basic data, the label's address is taken as 0.
                    storeDcWord(pBasicData ? pBasicData->GetLabelAbAdr(i) : 0);
                    ++RefKazu[i];
                    break;
                }
            }
        } else {
            reportInternal(*this, line,
                           {Indent + u"An unknown error in dc_memory_in(i);."_s,
                            Indent + u" k="_s + QString::number(k)});
            return 1;
        }
    }
}

int CorrectScode::hexdc_memory_in(int e, int k)
{
    // The leading # is dropped, and the rest is read as hexadecimal, clamped to 32 bits.
    storeDcWord(strToLong32(GetDcConstant(e, k).mid(1), 16));
    return 0;
}

void CorrectScode::decdc_memory_in(int e, int k)
{
    const int value = strToLong32(GetDcConstant(e, k), 10);
    // Values in range, including negative ones such as -1, are stored as they are.
    if (value >= kWordMin && value <= kWordMax) {
        storeDcWord(value);
        return;
    }
    const bool english = GetEnglishFlag();
    const QString head =
        finding::Head(*this, english, finding::Kind::Note, GetDcEntryLineNr(e) - 1);
    const QString n = QString::number(k + 1);
    const QString v = QString::number(value);
    if (english)
        finding::Append(*this, head + ColonBlank + ConstWordE + n + ColonBlank + v,
                        {u"A signed decimal number should be between -32768 and +32767."_s,
                         u"If a decimal number exceeds the range, "_s +
                             u"the lower 16 bits are stored in memory.  "_s +
                             u"CASL2 Spec:  2.3 (4)"_s});
    else
        finding::Append(*this,
                        head + n + ConstWordJ + v + u" 十進定数 が "_s +
                            u"-32768 から 32767 までの範囲にないので、"_s,
                        {u"その下位１６ビットをメモリに配置する。（仕様2・3（４））  "_s});
    finding::Count(*this, finding::Kind::Note);
    // Out-of-range values wrap into 0 to 65535: 40000 stays 40000. For -40000, the remainder
    // -40000 plus 65536 gives 25536.
    storeDcWord(static_cast<int>(((value % kWordRange) + kWordRange) % kWordRange));
}

int CorrectScode::strdc_memory_in(int e, int k)
{
    // Each character is stored as its UTF-16 code unit.
    for (const QChar ch : dcds::quotedChars(GetDcConstant(e, k)))
        storeDcWord(ch.unicode());
    return 0;
}

const QString& CorrectScode::GetDcConstant(int e, int k) const
{
    // A static empty string keeps the returned reference valid for bad indices, and its emptiness
    // ends dc_memory_in's loop.
    static const QString none;
    return IsDcEntryIndex(e) && k >= 0 && k < kDcConstSlots ? operand_dc[e][k] : none;
}

void CorrectScode::storeDcWord(int value)
{
    // Writes at the current index and then advances it, so DcWordKazu always equals the words
    // stored so far.
    SetDcMryVal(DcMryIndex, value);
    ++DcMryIndex;
    DcWordKazu = DcMryIndex;
}
