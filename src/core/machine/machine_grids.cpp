// The machine's grids as cell stores: the memory grid's fill, the word and bit texts of every
// word grid, and the register rows' texts.
#include "machine/machine_grids.h"

#include "machine/comet2.h"
#include "machine/main_window_view.h"
#include "machine/word_text.h"
#include "platform/message_box.h"
#include "platform/string_grid.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int kLabelWidth = 13;

// A row without a label shows its address: five places, a colon and seven blanks.
// Kept per address: every fill writes them again.
const QString& addressLabelText(int address)
{
    static std::vector<QString> table;
    static QString scratch;
    return wordtext::keptText(table, memgrid::kRows, address, scratch,
                              [](int a) { return wordtext::unsignedText(a, 5) + u":       "_s; });
}

// The bit column's text, bits and a colon, kept per style and value like the word texts.
const QString& binCellText(int value, int style)
{
    static std::vector<QString> tables[3];
    static QString scratch;
    const auto build = [style](int v) { return wordToBinText(v, style) + u": "_s; };
    if (style < 0 || style > 2) {
        scratch = build(value);
        return scratch;
    }
    return wordtext::keptText(tables[style], 0x10000, value, scratch, build);
}

// Columns 4 and 5 of a row: the word's texts and its bits in the given style.
void putWord(StringGrid& grid, int row, int value, int style)
{
    grid.setCell(memgrid::kWordCol, row, wordtext::wordColumnTextRef(value));
    grid.setCell(memgrid::kBinCol, row, binCellText(value, style));
}

// What the last fill of a grid wrote into the rows past the programs, which show
// only their address and word: while the grid's stamp says that no cell changed
// since, a row whose word is the same needs no writing at all.
struct TailRows {
    const StringGrid* grid = nullptr;
    quint64 stamp = 0;
    int style = -1;
    std::vector<int> value; // kNoTail where the last fill wrote a program row
    static constexpr int kNoTail = -1;
};

TailRows& tailRows()
{
    static TailRows tail;
    return tail;
}

int displayStyle()
{
    return currentView().GetBinDspStyle();
}

// The execution-count column, nine places; a count of 0 is by far the most frequent.
QString countText(int64_t count)
{
    if (count == 0) {
        static const QString zero = QString::number(0).rightJustified(9);
        return zero;
    }
    return QString::number(count).rightJustified(9);
}

void appendFlagBit(QString& text, int bit)
{
    if (bit >= 0 && bit <= 9)
        text += QChar(static_cast<char16_t>(u'0' + bit));
    else
        text += QString::number(bit);
}

} // namespace

QString wordToBinText(int value, int style)
{
    char16_t one = u'1';
    char16_t zero = u'0';
    if (style == 1) {
        one = u'●';
        zero = u'○';
    } else if (style == 2) {
        one = u'■';
        zero = u'□';
    }
    // Filled in place and copied once: a step writes several of these.
    char16_t bits[20];
    int n = 0;
    for (int bit = 15; bit >= 0; --bit) {
        if (bit % 4 == 3)
            bits[n++] = u' ';
        bits[n++] = (value >> bit) & 1 ? one : zero;
    }
    QString out;
    // Room for the ": " the register grid puts after it.
    out.reserve(22);
    out.append(reinterpret_cast<const QChar*>(bits), n);
    return out;
}

QString ToBinaryGroups(int value)
{
    return wordToBinText(value, 0);
}

void DspWordInGrid(const comet2*, int value, int row, StringGrid& grid)
{
    putWord(grid, row, value, displayStyle());
}

void FillMemoryGrid(StringGrid& grid, const comet2& machine,
                    const std::vector<MemoryGridLabel>& labels, const std::vector<int>& lineOfAdr,
                    const QStringList& dspLines)
{
    const int max = machine.get_max_memory();
    if (max >= comet2::kMaxMemory + 1)
        MessageBoxW(u"MaxMemory < (max_memory_inFile + iYoYu)\n\n=("_s +
                        QString::number(comet2::kMaxMemory) + u" < ("_s + QString::number(max) +
                        u" + "_s + u"5"_s +
                        u")\n\nCASL2 Vorkenta の用意したメモリの限界に接近しています。\n\n"
                        u"プログラムを修正してメモリ使用数を減らす必要があります！\n\n"
                        u"DspMryStrGridMF530"_s,
                    u"警告"_s, MsgIcon::Warning);
    int n = static_cast<int>(labels.size());
    // Told once per fill: the count is the same at every address.
    if (n > comet2::kLabelCapacity) {
        ShowMessage(u"Warning!\niMaxLabelKazu < iLabelKazuTemp\nDspMryStrGrid530"_s);
        n = comet2::kLabelCapacity;
    }
    const int end = std::clamp(max, 0, comet2::kMaxMemory);
    const int lineCount = static_cast<int>(dspLines.size());
    const int mapSize = static_cast<int>(lineOfAdr.size());
    int k = 0;
    int lastLine = -1;
    const QString empty;
    const int style = displayStyle();
    // Taken before this fill writes: only a change by someone else counts.
    TailRows& tail = tailRows();
    const bool unchanged =
        tail.grid == &grid && tail.stamp == grid.changeStamp() && tail.style == style;
    for (int j = 0; j < end; ++j) {
        QString labelText;
        if (k < n && labels[k].address == j) {
            while (k < n && labels[k].address == j && !labels[k].name.isEmpty()) {
                labelText += u' ' + labels[k].name;
                ++k;
            }
            if (!labelText.isEmpty()) {
                labelText += u':';
                labelText = labelText.size() > kLabelWidth ? labelText.left(kLabelWidth)
                                                           : labelText.rightJustified(kLabelWidth);
            }
        } else if (k < n && labels[k].address < j) {
            ++k;
        }
        grid.setCell(2, j, labelText.isEmpty() ? addressLabelText(j) : labelText);
        putWord(grid, j, machine.GetMryVal(j), style);
        grid.setCell(6, j, empty);
        const int line = j < mapSize ? lineOfAdr[j] : -1;
        if (line >= 0 && line < lineCount && line != lastLine && !dspLines[line].isEmpty()) {
            const QString& source = dspLines[line];
            lastLine = line;
            if (!source.startsWith(u' ')) {
                grid.setCell(memgrid::kSourceCol, j, source);
            } else {
                // An indented line gets one more blank; a cell that already shows
                // it is left without building the text again.
                const QString shown = grid.cell(memgrid::kSourceCol, j);
                if (shown.size() != source.size() + 1 || !shown.startsWith(u' ') ||
                    QStringView(shown).sliced(1) != source)
                    grid.setCell(memgrid::kSourceCol, j, u' ' + source);
            }
        } else {
            grid.setCell(memgrid::kSourceCol, j, empty);
        }
        grid.setCell(memgrid::kCountCol, j, countText(machine.GetExecCount(j)));
    }
    tail.value.resize(comet2::kMaxMemory, TailRows::kNoTail);
    for (int j = 0; j < end; ++j)
        tail.value[j] = TailRows::kNoTail;
    for (int j = end; j < comet2::kMaxMemory; ++j) {
        const int value = machine.GetMryVal(j);
        if (unchanged && tail.value[j] == value && value != TailRows::kNoTail)
            continue;
        grid.setCell(2, j, addressLabelText(j));
        putWord(grid, j, value, style);
        grid.setCell(6, j, empty);
        grid.setCell(memgrid::kSourceCol, j, empty);
        grid.setCell(memgrid::kCountCol, j, empty);
        tail.value[j] = value;
    }
    tail.grid = &grid;
    tail.stamp = grid.changeStamp();
    tail.style = style;
}

QString prValueText(int value)
{
    // Built in one text: a step writes it every time.
    QString text;
    text.reserve(28);
    text += u"    : #"_s;
    wordtext::appendHex16(text, value);
    text += u": "_s;
    wordtext::appendUnsignedText(text, value, 5);
    text += u": "_s;
    wordtext::appendSignedText(text, value, 6);
    text += u": "_s;
    return text;
}

QString grCompactValueText(int value)
{
    return comet2::WordToMoziStr(value) + u" #"_s + wordtext::hex16(value) + u":"_s +
           wordtext::unsignedText(value, 4) + u":"_s + wordtext::signedText(value, 5) + u":"_s;
}

QString spValueText(int value)
{
    QString text;
    text.reserve(28);
    wordtext::appendMoziText(text, value);
    text += u" #"_s;
    wordtext::appendHex16(text, value);
    text += u": "_s;
    wordtext::appendUnsignedText(text, value, 5);
    text += u": "_s;
    wordtext::appendSignedText(text, value, 6);
    text += u':';
    return text;
}

QString flagTitlesText(bool english, int of, int sf, int zf)
{
    QString text;
    text.reserve(24);
    if (english) {
        text += of ? u"OverFl:"_s : u"UnderF:"_s;
        text += sf ? u"  -  :"_s : u"  +  :"_s;
        text += zf ? u"  Zero:"_s : u"  NonZ:"_s;
    } else {
        text += of ? u"   ☆ :"_s : u"   ○ :"_s;
        text += sf ? u"   負:"_s : u"   正:"_s;
        text += zf ? u"  ゼロ:"_s : u"  NonZ:"_s;
    }
    return text;
}

QString flagBitsText(int of, int sf, int zf)
{
    // Built in one text: a step writes it every time.
    QString text;
    text.reserve(28);
    text += u" OVF "_s;
    appendFlagBit(text, of);
    text += u": SF "_s;
    appendFlagBit(text, sf);
    text += u":  ZF "_s;
    appendFlagBit(text, zf);
    text += u':';
    return text;
}

void selectRegRow(StringGrid& grid, int n)
{
    const int row = reggrid::kGR0Row + n;
    grid.setSelection(GridRect{reggrid::kTitleCol, row, reggrid::kNoteCol, row});
}

void clearRegSelection(StringGrid& grid)
{
    grid.setSelection(GridRect{0, 0, 0, 0});
}
