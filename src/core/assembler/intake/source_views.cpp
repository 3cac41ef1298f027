// Building the display lines of the source and their spans in the editor's text.
#include "assembler/intake/source_views.h"

#include "foundation/lang_flag.h"
#include "foundation/limits.h"
#include "platform/text_trim.h"

#include <algorithm>

namespace {

// The merge reads at most the characters of an editor line the assembler reads, and one more
// of a display line.
constexpr int kEditorReach = kMaxLineChars;
constexpr int kDisplayReach = kMaxLineChars + 1;

QString withoutBlankBeforeComma(const QString& line)
{
    const auto* text = reinterpret_cast<const char16_t*>(line.constData());
    const int size = static_cast<int>(line.size());
    // The text before index copied is in out; a line without a blank to drop is
    // not copied at all.
    QString out;
    int copied = 0;
    int i = 0;
    while (i < size) {
        if (text[i] == u'\'') {
            // A constant keeps its blanks; an open one runs to the end of the line.
            i = std::min(StrConv::ScanQuotedConst(text, i), size);
        } else if (text[i] == u' ' && i + 1 < size && text[i + 1] == u',') {
            out += QStringView(text + copied, i - copied);
            // The comma goes with the next piece.
            copied = i + 1;
            i += 2;
        } else {
            ++i;
        }
    }
    if (copied == 0)
        return trimRightBlanks(line);
    out += QStringView(text + copied, size - copied);
    return trimRightBlanks(out);
}

// Trailing TABs, blanks and full-width blanks, then control characters.
QString trimSpanEnd(QString o)
{
    while (!o.isEmpty() && StrConv::IsBlank(o.back().unicode()))
        o.chop(1);
    return trimRightBlanks(o);
}

QString spanOf(const QString& e, const QString& d)
{
    if (d.isEmpty())
        return {};
    const int dn = static_cast<int>(d.size());
    const int en = static_cast<int>(e.size());
    // Each character written reads one more editor character, so the span is
    // never longer than the part of the editor line that is read.
    QString o(std::min(en, kEditorReach + 1), Qt::Uninitialized);
    QChar* out = o.data();
    // Read through plain pointers: the loop runs for every character of every line.
    const char16_t* ed = reinterpret_cast<const char16_t*>(e.constData());
    const char16_t* dd = reinterpret_cast<const char16_t*>(d.constData());
    qsizetype n = 0;
    int j = 0;
    int l = 0;
    while (j < dn && j < kDisplayReach && l <= kEditorReach) {
        if (l >= en)
            return trimSpanEnd(e);
        const char16_t ec = ed[l];
        const char16_t dc = dd[j];
        if (ec == dc) {
            out[n++] = QChar(ec);
            ++j;
            ++l;
        } else if (dc == u' ' && ec == u'\t') {
            out[n++] = u' ';
            ++j;
            ++l;
        } else if (dc == u'\r' || dc == u'\n') {
            ++j;
        } else {
            // An editor character the display line lacks, such as a second blank.
            out[n++] = QChar(ec);
            ++l;
        }
    }
    o.truncate(n);
    return trimSpanEnd(std::move(o));
}

} // namespace

int RemoveSpaceBeforeComma(const QStringList& input, QStringList& output)
{
    output.clear();
    output.reserve(input.size());
    for (const QString& line : input)
        output.append(withoutBlankBeforeComma(line));
    return 0;
}

int MergeMemoAndDspLines(const QStringList& editorLines, const QStringList& dspLines,
                         QStringList& spans)
{
    spans.clear();
    const qsizetype n = std::min(editorLines.size(), dspLines.size());
    spans.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        spans.append(spanOf(editorLines[i], dspLines[i]));
    return 0;
}
