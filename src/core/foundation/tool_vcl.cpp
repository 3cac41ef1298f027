// The shared grid and text operations: grid scrolling, row selection, number texts, spaces.
#include "foundation/tool_vcl.h"
#include "foundation/singleton.h"

#include "platform/string_grid.h"

#include <vector>

using namespace Qt::StringLiterals;

// Grid helpers scroll a row into view and select a row. A filter turns every character of a number
// text that is not a hexadecimal digit or x into a blank. Two source-line rewrites blank
// full-width characters outside quoted constants and comments, and put a tab in front of lines
// that begin with a mnemonic. One static instance hands itself to registerInstance together with
// pToolVcl when statics are built.
CToolVcl* pToolVcl = nullptr;

namespace {
CToolVcl ToolVcl;
} // namespace

CToolVcl::CToolVcl()
{
    registerInstance(pToolVcl, this);
}

int CToolVcl::ScrollGridToRow(StringGrid& grid, int row) const
{
    if (row < 0)
        return -1;
    const int top = grid.topRow();
    // The row must lie strictly below the top row and inside the visible count. With top 5 and 20
    // visible rows, row 10 stays put, while row 5 or row 30 becomes the new top.
    if (row <= top || row >= top + grid.visibleRowCount())
        grid.setTopRow(row);
    return 0;
}

void CToolVcl::SelectGridRow(StringGrid& grid, int row) const
{
    grid.setSelection(GridRect{1, row, 6, row});
}

QString CToolVcl::NormalizeNumText(const QString& text)
{
    QString out = text;
    // Only the first '#' is rewritten, and the text before it is dropped: "X#1F" becomes "0x1F".
    const qsizetype hash = out.indexOf(u'#');
    if (hash >= 0)
        out = u"0x"_s + out.mid(hash + 1);
    // Each other character becomes a blank, which keeps the length. A sign or an 'H' suffix turns
    // into a blank, so "-12H" gives " 12 ".
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        const bool keep = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') ||
                          (u >= u'a' && u <= u'f') || u == u'X' || u == u'x';
        if (!keep)
            c = u' ';
    }
    return out;
}

QString ZenToHanSpaceAtSrc(const QString& line)
{
    qsizetype first = 0;
    while (first < line.size() && line[first] == u' ')
        ++first;
    // Lines that are empty, all blanks, or only a comment come back unchanged.
    if (first == line.size() || line[first] == u';')
        return line;

    std::vector<bool> keep(line.size(), false);
    bool inConst = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (inConst) {
            if (c == u'\'') {
                // Two quotes in a row inside a constant stand for one quote, and both stay in the
                // constant. A single quote ends the constant.
                if (i + 1 < line.size() && line[i + 1] == u'\'') {
                    keep[i] = keep[i + 1] = true;
                    ++i;
                    continue;
                }
                inConst = false;
                continue;
            }
            keep[i] = true;
        } else if (c == u'\'') {
            inConst = true;
            keep[i] = true;
        } else if (c == u';') {
            for (qsizetype k = i; k < line.size(); ++k)
                keep[k] = true;
            break;
        }
    }
    QString out = line;
    for (qsizetype i = 0; i < out.size(); ++i)
        if (!keep[i] && out[i].unicode() > 0x2FFF)
            out[i] = u' ';
    return out;
}

QString IndentOpcodeLine(const QString& line)
{
    static const char16_t* const kMnemonics[] = {
        u"LAD", u"LD",   u"ST",  u"ADDA", u"ADDL", u"SUBA", u"SUBL",  u"AND",  u"OR",
        u"XOR", u"CPA",  u"CPL", u"SLA",  u"SLL",  u"SRA",  u"SRL",   u"JMI",  u"JNZ",
        u"JZE", u"JUMP", u"JPL", u"JOV",  u"PUSH", u"POP",  u"RPUSH", u"RPOP", u"CALL",
        u"SVC", u"RET",  u"NOP", u"DC",   u"DS",   u"END",  u"IN",    u"OUT",
    };
    for (const char16_t* m : kMnemonics) {
        const QString name = QString::fromUtf16(m);
        // The mnemonic must be followed by a blank or tab. So "LDX GR1" does not match "LD", and
        // the order of the table does not matter.
        if (line.size() > name.size() && line.startsWith(name) &&
            (line[name.size()] == u' ' || line[name.size()] == u'\t'))
            return u'\t' + line;
    }
    // Mnemonics without operands match only when they are the whole line.
    if (line == u"NOP" || line == u"RPUSH" || line == u"RPOP" || line == u"RET" || line == u"END")
        return u'\t' + line;
    return line;
}
