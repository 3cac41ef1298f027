// The lines of a text matched against the lines of the file it was read from, and written
// back with the bytes of those it holds as they were read.
#include "platform/line_keeper.h"

#include "platform/line_ends.h"
#include "platform/text_codec.h"
#include "platform/text_reader.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace {

// A line of the file: its text, from start to the start of its break, and its bytes, up to its
// break and up to the next line.
struct ReadLine {
    qsizetype start;
    qsizetype end;
    qsizetype byteStart;
    qsizetype byteEnd;
    qsizetype byteNext;
};

// The bytes a character of the text was read from, where it stands for no unread bytes; a pair
// of surrogates is counted at its high one.
qsizetype bytesOf(char16_t u, TextEncoding encoding)
{
    if (isUtf16(encoding))
        return 2;
    if (encoding == TextEncoding::ShiftJis)
        return u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F) ? 1 : 2;
    if (u < 0x80)
        return 1;
    if (u < 0x800)
        return 2;
    if (QChar::isLowSurrogate(u))
        return 0;
    return QChar::isHighSurrogate(u) ? 4 : 3;
}

// The file as read: its text, its unread places and its lines.
class ReadFile {
public:
    ReadFile(QByteArrayView bytes, qsizetype markSize, TextEncoding encoding)
        : encoding_(encoding)
    {
        TextReader reader(encoding, markSize);
        reader.add(bytes.sliced(markSize));
        reader.finish();
        text_ = reader.takeText();
        places_ = reader.places();
        qsizetype at = 0;
        qsizetype byte = markSize;
        qsizetype place = 0;
        forEachLine(QStringView(text_), [&](qsizetype start, qsizetype end, qsizetype next) {
            const qsizetype byteStart = byte;
            byte += bytesBetween(at, end, &place);
            const qsizetype byteEnd = byte;
            byte += (next - end) * (isUtf16(encoding) ? 2 : 1);
            lines_.push_back({start, end, byteStart, byteEnd, byte});
            at = next;
        });
    }

    const std::vector<ReadLine>& lines() const { return lines_; }
    QStringView textOf(const ReadLine& line) const
    {
        return QStringView(text_).sliced(line.start, line.end - line.start);
    }
    // The bytes that the characters from..to of a line's text were read from.
    qsizetype bytesBetween(qsizetype from, qsizetype to, qsizetype* place) const
    {
        qsizetype count = 0;
        for (qsizetype i = from; i < to; ++i) {
            while (*place < places_.size() && places_[*place].textIndex < i)
                ++*place;
            if (*place < places_.size() && places_[*place].textIndex == i)
                count += places_[*place].byteCount;
            else
                count += bytesOf(text_[i].unicode(), encoding_);
        }
        return count;
    }
    // The first unread place at or after the text index.
    qsizetype placeFrom(qsizetype index) const
    {
        return std::lower_bound(places_.begin(), places_.end(), index,
                                [](const UnreadPlace& p, qsizetype i) { return p.textIndex < i; }) -
               places_.begin();
    }
    // Whether the line ends in a lone CR.
    bool endsInLoneCr(const ReadLine& line) const
    {
        const qsizetype end = line.end;
        return end < text_.size() && text_[end] == u'\r' &&
               (end + 1 == text_.size() || text_[end + 1] != u'\n');
    }

private:
    TextEncoding encoding_;
    QString text_;
    QList<UnreadPlace> places_;
    std::vector<ReadLine> lines_;
};

// The size of what two texts have in common at their start, and then at their end, neither
// splitting a pair of surrogates.
std::pair<qsizetype, qsizetype> commonEnds(QStringView a, QStringView b)
{
    const qsizetype most = std::min(a.size(), b.size());
    qsizetype head = 0;
    while (head < most && a[head] == b[head])
        ++head;
    if (head > 0 && head < most && a[head - 1].isHighSurrogate())
        --head;
    qsizetype tail = 0;
    while (tail < most - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    if (tail > 0 && tail < most - head && a[a.size() - tail].isLowSurrogate())
        --tail;
    return {head, tail};
}

} // namespace

std::optional<QByteArray> bytesKeepingLines(const QString& text, QByteArrayView read,
                                            TextEncoding encoding, const QString& lineBreak)
{
    const QByteArray mark = encodeText(QString(), encoding);
    if (!read.startsWith(mark))
        return std::nullopt;
    const qsizetype markSize = mark.size();
    const ReadFile file(read, markSize, encoding);
    const std::vector<ReadLine>& was = file.lines();
    std::vector<std::pair<qsizetype, qsizetype>> now;
    forEachLine(QStringView(text),
                [&](qsizetype start, qsizetype end, qsizetype) { now.emplace_back(start, end); });
    const auto nowText = [&](std::size_t j) {
        return QStringView(text).sliced(now[j].first, now[j].second - now[j].first);
    };
    const std::size_t wasCount = was.size();
    const std::size_t nowCount = now.size();
    // The lines in common at the start and at the end, then the lines between matched by their
    // text in order.
    std::size_t head = 0;
    while (head < std::min(wasCount, nowCount) && file.textOf(was[head]) == nowText(head))
        ++head;
    std::size_t tail = 0;
    while (tail < std::min(wasCount, nowCount) - head &&
           file.textOf(was[wasCount - 1 - tail]) == nowText(nowCount - 1 - tail))
        ++tail;
    // Of each line of text now, the line of the file it is, or -1 for an edited one.
    std::vector<qsizetype> match(nowCount, -1);
    for (std::size_t j = 0; j < head; ++j)
        match[j] = qsizetype(j);
    for (std::size_t j = 0; j < tail; ++j)
        match[nowCount - 1 - j] = qsizetype(wasCount - 1 - j);
    if (head + tail < nowCount && head + tail < wasCount) {
        QHash<QStringView, qsizetype> firstOf;
        std::vector<qsizetype> nextSame(wasCount, -1);
        for (std::size_t i = wasCount - tail; i-- > head;) {
            auto held = firstOf.find(file.textOf(was[i]));
            if (held != firstOf.end()) {
                nextSame[i] = *held;
                *held = qsizetype(i);
            } else {
                firstOf.insert(file.textOf(was[i]), qsizetype(i));
            }
        }
        qsizetype last = qsizetype(head) - 1;
        for (std::size_t j = head; j < nowCount - tail; ++j) {
            auto held = firstOf.find(nowText(j));
            if (held == firstOf.end())
                continue;
            qsizetype i = *held;
            while (i >= 0 && i <= last)
                i = nextSame[std::size_t(i)];
            *held = i;
            if (i >= 0) {
                match[j] = i;
                last = i;
            }
        }
    }
    // Of each edited line, the line of the file it stands in for: the next one not taken before
    // the next line matched.
    std::vector<qsizetype> before(nowCount, qsizetype(wasCount));
    for (std::size_t j = nowCount, limit = wasCount; j-- > 0;) {
        if (match[j] >= 0)
            limit = std::size_t(match[j]);
        before[j] = qsizetype(limit);
    }
    const bool shiftJis = encoding == TextEncoding::ShiftJis;
    std::optional<ShiftJisCodes> fileCodes;
    const QByteArray newBreak = encodeBody(lineBreak, encoding);
    QByteArray out;
    out.reserve(read.size() + 64);
    out.append(mark);
    qsizetype nextWas = 0;
    for (std::size_t j = 0; j < nowCount; ++j) {
        qsizetype from = match[j];
        if (from >= 0) {
            nextWas = from + 1;
            const ReadLine& line = was[std::size_t(from)];
            out.append(read.sliced(line.byteStart, line.byteEnd - line.byteStart));
        } else {
            from = nextWas < before[j] ? nextWas++ : -1;
            const QStringView edited = nowText(j);
            QStringView changed = edited;
            // Of the line of the file it stands in for, what the edit left at its two ends.
            QByteArrayView keptStart;
            QByteArrayView keptEnd;
            ShiftJisCodes codes;
            if (from >= 0) {
                const ReadLine& line = was[std::size_t(from)];
                const auto [start, end] = commonEnds(file.textOf(line), edited);
                qsizetype place = file.placeFrom(line.start);
                const qsizetype changedFrom =
                    line.byteStart + file.bytesBetween(line.start, line.start + start, &place);
                const qsizetype endFrom =
                    changedFrom + file.bytesBetween(line.start + start, line.end - end, &place);
                keptStart = read.sliced(line.byteStart, changedFrom - line.byteStart);
                keptEnd = read.sliced(endFrom, line.byteEnd - endFrom);
                changed = edited.sliced(start, edited.size() - start - end);
                if (shiftJis)
                    codes = shiftJisCodesOf(
                        read.sliced(line.byteStart, line.byteEnd - line.byteStart), true);
            }
            const QString typed = changed.toString();
            if (shiftJis) {
                if (!canEncode(typed, encoding))
                    return std::nullopt;
                if (!fileCodes)
                    fileCodes = shiftJisCodesOf(read);
                // Most lines hold no such character: the file's codes are shared, not copied.
                if (codes.isEmpty())
                    codes = *fileCodes;
                else
                    for (auto c = fileCodes->cbegin(); c != fileCodes->cend(); ++c)
                        codes.insert(c.key(), codes.value(c.key(), c.value()));
            }
            out.append(keptStart);
            out.append(encodeBody(typed, encoding, codes));
            out.append(keptEnd);
        }
        if (j + 1 == nowCount)
            break;
        const ReadLine* line = from >= 0 ? &was[std::size_t(from)] : nullptr;
        if (line && line->byteNext > line->byteEnd && !file.endsInLoneCr(*line))
            out.append(read.sliced(line->byteEnd, line->byteNext - line->byteEnd));
        else
            out.append(newBreak);
    }
    return out;
}
