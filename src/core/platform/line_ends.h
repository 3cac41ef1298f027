// The one walk of a text's line ends, over its bytes or its characters: a line ends where the
// editor ends it, at LF, CR LF and a lone CR. Beside it, the line-end style a save writes.
#pragma once

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <type_traits>
#include <utility>

// The CR and LF of bytes or characters, each of the two looked for once over them.
template <typename View> class LineEnds {
public:
    explicit LineEnds(View units) : units_(units) {}

    // The first CR or LF from start on; the size of the units when there is none.
    qsizetype next(qsizetype start)
    {
        if (lf_ < start)
            lf_ = find('\n', start);
        if (cr_ < start)
            cr_ = find('\r', start);
        return std::min(lf_, cr_);
    }

    // Where the line after a break at end starts: past a CR LF, or past the one CR or LF.
    qsizetype after(qsizetype end) const
    {
        if (end >= units_.size())
            return end;
        return units_[end] == unit('\r') && end + 1 < units_.size() &&
                       units_[end + 1] == unit('\n')
                   ? end + 2
                   : end + 1;
    }

private:
    using Unit = std::decay_t<decltype(std::declval<View>()[0])>;
    static Unit unit(char c) { return Unit(char16_t(c)); }

    qsizetype find(char c, qsizetype start) const
    {
        const qsizetype at = units_.indexOf(unit(c), start);
        return at < 0 ? units_.size() : at;
    }

    View units_;
    qsizetype lf_ = -1;
    qsizetype cr_ = -1;
};

// Calls visit(start, end, next) for each line of the units: where it starts, where its break
// starts (the size for the last line, which the end ends) and where the next line starts. A
// text that ends in a break has an empty last line.
template <typename View, typename Visit> void forEachLine(View units, Visit visit)
{
    LineEnds<View> ends(units);
    for (qsizetype start = 0;;) {
        const qsizetype end = ends.next(start);
        const qsizetype next = ends.after(end);
        visit(start, end, next);
        if (end == units.size())
            return;
        start = next;
    }
}

// The line-end style a save writes a file's new breaks in.
enum class LineEnding { LF, CRLF };

// The style of the first line break; ifNone when the text has none.
LineEnding detectLineEnding(const QString& text, LineEnding ifNone = LineEnding::LF);

// The break of the style: "\n" or "\r\n".
QString lineBreakText(LineEnding ending);

// Every line break (CRLF or LF) in the given style; a lone CR is left as it is.
QString convertLineEndings(const QString& text, LineEnding ending);

// Every line break as LF, where the editor ends a line: at LF, CR LF and a lone CR. The editor
// would take a lone CR left before an LF for one break with it.
QString withLfBreaks(const QString& text);
