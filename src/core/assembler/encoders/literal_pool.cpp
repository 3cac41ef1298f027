// Turning hexadecimal, decimal and character literals into the words stored for the loader.
#include "assembler/checks/finding.h"
#include "assembler/encoders/finding_lines.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"
#include "foundation/limits.h"
#include "machine/assembly_listing.h"
#include "platform/number_reader.h"

#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

// The line and address maps take lines up to the scanned ones and addresses up to the spare slot.
constexpr int kMaxMappedLine = kScannedLines;
constexpr int kMaxMappedAdr = kMemoryWords;

// The text from `from` on, sharing text's characters instead of copying them:
// the number readers only read it, while text stands unchanged.
QString tailOf(const QString& text, qsizetype from)
{
    if (from >= text.size())
        return QString();
    return QString::fromRawData(text.constData() + from, text.size() - from);
}

} // namespace

void CorrectScode::storeLiteWord(int line, int value, bool first, TBasicData* bd)
{
    if (!bd)
        bd = pBasicData;
    const int address = (bd ? bd->GetAbAdrAtStart(bd->GetPrgNrAtPresent()) : 0) + CodeWordKazu +
                        DcWordKazu + LiteMryIndex;
    SetLiteMryVal(LiteMryIndex, value);
    if (first)
        SetBinCode2(line, address);
    // The editor's line count as read before the assembly stands for the editor.
    if (line >= 0 && line <= kMaxMappedLine && address >= 0 && address <= kMaxMappedAdr &&
        SrcLineKazu >= line)
        writableAssemblyListing().SetLineOfAdr(address, line);
    ++LiteMryIndex;
    LiteWordKazu = LiteMryIndex;
}

int CorrectScode::HexLitToMry(int line, int k, TBasicData* bd)
{
    // The form check let only four hexadecimal digits through.
    const uint32_t value = strToULong32(tailOf(GetOprnd(line, k), 2), 16);
    storeLiteWord(line, static_cast<int>(value & 0xFFFF), true, bd);
    return 0;
}

int CorrectScode::DecLitToMry(int line, int k, TBasicData* bd)
{
    const int32_t value = strToLong32(tailOf(GetOprnd(line, k), 1), 10);
    const bool inWord = value >= -32768 && value <= 32767;
    if (!inWord) {
        const QString v = QString::number(value);
        if (GetEnglishFlag()) {
            mslMsg.append(finding_lines::noteHead(
                *this, line, v + u" : The literal constant is out of range."_s));
            finding::Explain(
                *this,
                {u"It should be between -32768 and 32767."_s,
                 u"So the lower 16 bits are loaded in memory.  (CASL2 Spec:  2.3 Table (4))"_s});
        } else {
            mslMsg.append(
                finding_lines::noteHead(*this, line, u" "_s + v + u" : リテラル定数が範囲外"_s));
            finding::Explain(
                *this,
                {u"リテラル 十進定数 "_s + v + u" が -32768 から 32767 までの範囲にないので、"_s,
                 u"その下位１６ビットを格納する。 (CASL2 の仕様  表 2.3 (4)) "_s});
        }
        finding::Count(*this, finding::Kind::Note);
    }
    const int word = inWord ? value : static_cast<int>(static_cast<uint32_t>(value) & 0xFFFF);
    storeLiteWord(line, word, true, bd);
    return 0;
}

int CorrectScode::StrLitToMry(int line, int k, TBasicData* bd)
{
    const QString x = GetOprnd(line, k);
    bool first = true;
    for (qsizetype i = 2; i < x.size() && !x.at(i).isNull(); ++i) {
        const QChar c = x.at(i);
        if (c == u'\'') {
            if (i + 1 < x.size() && x.at(i + 1) == u'\'') {
                ++i; // a doubled apostrophe is one apostrophe of the text
            } else if (i + 1 >= x.size() || x.at(i + 1).isNull()) {
                break; // the closing apostrophe
            }
        }
        storeLiteWord(line, c.unicode(), first, bd);
        first = false;
    }
    return 0;
}
