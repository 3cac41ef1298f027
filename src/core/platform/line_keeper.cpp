// The lines of a text matched against the lines of the file it was read from, and written
// back with the bytes of those it holds as they were read.
#include "platform/line_keeper.h"

#include "platform/line_alignment.h"
#include "platform/line_ends.h"
#include "platform/text_codec.h"
#include "platform/text_reader.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <variant>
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
        : bytes_(bytes), encoding_(encoding)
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
    // The bytes of a line's text, up to its break.
    QByteArrayView bytesOf(const ReadLine& line) const
    {
        return bytes_.sliced(line.byteStart, line.byteEnd - line.byteStart);
    }
    // The bytes that the characters from..to of a line's text (counted in the line) were read
    // from.
    QByteArrayView bytesOf(const ReadLine& line, qsizetype from, qsizetype to) const
    {
        qsizetype place = placeFrom(line.start);
        const qsizetype first =
            line.byteStart + bytesBetween(line.start, line.start + from, &place);
        const qsizetype last = first + bytesBetween(line.start + from, line.start + to, &place);
        return bytes_.sliced(first, last - first);
    }
    // The bytes of the first unread place of the line; empty when it has none.
    QByteArrayView unreadIn(const ReadLine& line) const
    {
        const qsizetype p = placeFrom(line.start);
        if (p >= places_.size() || places_[p].textIndex >= line.end)
            return {};
        return bytes_.sliced(places_[p].byteOffset, places_[p].byteCount);
    }
    // The bytes of the first unread place of the file; empty when it has none.
    QByteArrayView firstUnread() const
    {
        return places_.isEmpty()
                   ? QByteArrayView()
                   : bytes_.sliced(places_.front().byteOffset, places_.front().byteCount);
    }
    // The bytes the line ends in, or none where it ends in a lone CR, which the box at opening
    // names, or at the end of the file.
    QByteArrayView endOf(const ReadLine& line) const
    {
        const qsizetype end = line.end;
        const bool loneCr = end < text_.size() && text_[end] == u'\r' &&
                            (end + 1 == text_.size() || text_[end + 1] != u'\n');
        if (loneCr)
            return {};
        return bytes_.sliced(line.byteEnd, line.byteNext - line.byteEnd);
    }

    // Calls take(column, bytes, unread) for each character of the line, with the bytes it was
    // read from and whether they read as no character; a pair of surrogates is one call.
    template <typename Take> void eachCharacter(const ReadLine& line, Take take) const
    {
        qsizetype place = placeFrom(line.start);
        qsizetype byte = line.byteStart;
        for (qsizetype i = line.start; i < line.end; ++i) {
            while (place < places_.size() && places_[place].textIndex < i)
                ++place;
            const bool unread = place < places_.size() && places_[place].textIndex == i;
            const char16_t u = text_[i].unicode();
            const bool pair = !unread && QChar::isHighSurrogate(u) && i + 1 < line.end &&
                              QChar::isLowSurrogate(text_[i + 1].unicode());
            const qsizetype count =
                unread ? places_[place].byteCount
                       : ::bytesOf(u, encoding_) +
                             (pair ? ::bytesOf(text_[i + 1].unicode(), encoding_) : 0);
            take(i - line.start, bytes_.sliced(byte, count), unread);
            byte += count;
            if (pair)
                ++i;
        }
    }

private:
    // The bytes that the characters from..to of the text were read from.
    qsizetype bytesBetween(qsizetype from, qsizetype to, qsizetype* place) const
    {
        qsizetype count = 0;
        for (qsizetype i = from; i < to; ++i) {
            while (*place < places_.size() && places_[*place].textIndex < i)
                ++*place;
            if (*place < places_.size() && places_[*place].textIndex == i)
                count += places_[*place].byteCount;
            else
                count += ::bytesOf(text_[i].unicode(), encoding_);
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

    QByteArrayView bytes_;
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

// How far from an edited line the lines of the file that nothing took are looked at for what
// the line took of them.
constexpr qsizetype kNearLines = 16;

// The lines of the file an edited line may hold parts of: its own, the two beside it and four
// that no line took.
using Sources = std::array<qsizetype, 7>;

// What an edited line keeps of the bytes of lines of the file: of its own line's start and end,
// of the lines beside it too, or nothing.
enum class Pieces { Own, Near, None };

// The lines of the text matched with the lines of the file, and the bytes written for them.
class Keeper {
public:
    Keeper(const QString& text, QByteArrayView read, qsizetype markSize, TextEncoding encoding,
           const QString& lineBreak)
        : file_(read, markSize, encoding), read_(read), markSize_(markSize), encoding_(encoding),
          newBreak_(encodeBody(lineBreak, encoding))
    {
        forEachLine(QStringView(text), [&](qsizetype start, qsizetype end, qsizetype) {
            now_.push_back(QStringView(text).sliced(start, end - start));
        });
    }

    // Which line of the file each line of the text is, or stands for.
    void match(std::span<const qsizetype> origins)
    {
        const std::vector<ReadLine>& was = file_.lines();
        std::vector<QStringView> wasText;
        wasText.reserve(was.size());
        for (const ReadLine& line : was)
            wasText.push_back(file_.textOf(line));
        QHash<QStringView, int> numbers;
        numbers.reserve(qsizetype(was.size() + now_.size()));
        std::tie(wasNumber_, nowNumber_) = lineNumbers(wasText, now_, numbers);
        lines_ = matchLines(wasNumber_, nowNumber_, int(numbers.size()), origins);
        afresh.assign(now_.size(), false);
        matchedBefore_.assign(now_.size(), -1);
        for (std::size_t j = 1; j < now_.size(); ++j)
            matchedBefore_[j] =
                lines_.match[j - 1] >= 0 ? lines_.match[j - 1] : matchedBefore_[j - 1];
    }

    // Lines written afresh, from their text alone, each with the codes of its line.
    std::vector<bool> afresh;

    // The bytes, or none where an edited line holds a character its encoding cannot write.
    // From the lines next to an edited one it takes what the line took of them, and a
    // U+FFFD typed into Shift_JIS takes the bytes of one read.
    std::optional<QByteArray> write(bool fromNeighbours) const
    {
        const std::vector<ReadLine>& was = file_.lines();
        QByteArray out;
        out.reserve(read_.size() + 64);
        out.append(read_.first(markSize_));
        std::optional<ShiftJisCodes> fileCodes;
        for (std::size_t j = 0; j < now_.size(); ++j) {
            const qsizetype from = lines_.match[j];
            QByteArrayView ending = newBreak_;
            if (afresh[j]) {
                if (!writeEdited(j, Pieces::None, &fileCodes, &out))
                    return std::nullopt;
            } else if (from >= 0 && wasNumber_[std::size_t(from)] == nowNumber_[j]) {
                out.append(file_.bytesOf(was[std::size_t(from)]));
            } else if (from < 0 && lines_.copy[j] >= 0) {
                out.append(file_.bytesOf(was[std::size_t(lines_.copy[j])]));
            } else if (!writeEdited(j, fromNeighbours ? Pieces::Near : Pieces::Own, &fileCodes,
                                    &out)) {
                return std::nullopt;
            }
            if (j + 1 == now_.size())
                break;
            if (from >= 0) {
                const QByteArrayView own = file_.endOf(was[std::size_t(from)]);
                if (!own.isEmpty())
                    ending = own;
            }
            out.append(ending);
        }
        return out;
    }

private:
    // Writes an edited line: of each line it took from, the bytes of what it holds of that
    // line's start and end, and what is left encoded.
    bool writeEdited(std::size_t j, Pieces taken, std::optional<ShiftJisCodes>* fileCodes,
                     QByteArray* out) const
    {
        const bool fromNeighbours = taken == Pieces::Near;
        const std::vector<ReadLine>& was = file_.lines();
        Sources sources{};
        std::size_t count = 0;
        const auto add = [&](qsizetype i) {
            if (i >= 0 && count < sources.size() &&
                std::find(sources.begin(), sources.begin() + count, i) == sources.begin() + count)
                sources[count++] = i;
        };
        add(lines_.match[j]);
        if (fromNeighbours)
            nearLines(j, add);
        QStringView rest = now_[j];
        std::array<QByteArrayView, sources.size()> heads;
        std::array<QByteArrayView, sources.size()> tails;
        std::size_t pieces = 0;
        for (std::size_t s = 0; s < count && !rest.isEmpty() && taken != Pieces::None; ++s) {
            // What the line did not keep of its own line, it may have taken of the lines
            // beside it; only bytes that read as no character need them, as every other
            // character is written again as it was read.
            if ((s > 0 || lines_.match[j] < 0) && !rest.contains(QChar::ReplacementCharacter))
                break;
            const ReadLine& line = was[std::size_t(sources[s])];
            const QStringView lineText = file_.textOf(line);
            const auto [head, tail] = commonEnds(lineText, rest);
            if (head == 0 && tail == 0)
                continue;
            heads[pieces] = file_.bytesOf(line, 0, head);
            tails[pieces] = file_.bytesOf(line, lineText.size() - tail, lineText.size());
            ++pieces;
            rest = rest.sliced(head, rest.size() - head - tail);
        }
        for (std::size_t p = 0; p < pieces; ++p)
            out->append(heads[p]);
        if (encoding_ != TextEncoding::ShiftJis) {
            out->append(encodeBody(rest.toString(), encoding_));
        } else {
            if (!*fileCodes)
                *fileCodes = shiftJisCodesOf(read_);
            // The codes of the line itself first, then of the lines it may have taken parts
            // of, then of the file.
            ShiftJisCodes codes;
            for (std::size_t s = 0; s < count; ++s) {
                const ShiftJisCodes held =
                    shiftJisCodesOf(file_.bytesOf(was[std::size_t(sources[s])]), true);
                for (auto c = held.cbegin(); c != held.cend(); ++c)
                    codes.insert(c.key(), codes.value(c.key(), c.value()));
            }
            // Most lines hold no such character: the file's codes are shared, not copied.
            if (codes.isEmpty())
                codes = **fileCodes;
            else
                for (auto c = (*fileCodes)->cbegin(); c != (*fileCodes)->cend(); ++c)
                    codes.insert(c.key(), codes.value(c.key(), c.value()));
            const QByteArrayView unread =
                fromNeighbours ? unreadNear(sources, count) : QByteArrayView();
            if (!writeShiftJis(rest, codes, unread, out))
                return false;
        }
        for (std::size_t p = pieces; p-- > 0;)
            out->append(tails[p]);
        return true;
    }

    // Writes Shift_JIS for typed text; a U+FFFD, which no code stands for, takes the bytes
    // given, the bytes of one that was read.
    static bool writeShiftJis(QStringView typed, const ShiftJisCodes& codes, QByteArrayView unread,
                              QByteArray* out)
    {
        qsizetype from = 0;
        for (;;) {
            const qsizetype at =
                unread.isEmpty() ? -1 : typed.indexOf(QChar::ReplacementCharacter, from);
            const QString part = typed.sliced(from, (at < 0 ? typed.size() : at) - from).toString();
            if (!canEncode(part, TextEncoding::ShiftJis))
                return false;
            out->append(encodeBody(part, TextEncoding::ShiftJis, codes));
            if (at < 0)
                return true;
            out->append(unread);
            from = at + 1;
        }
    }

    // Gives add the lines an edited line may have taken a part of: the lines the lines beside
    // it stand for (a line broken in two), then the nearest lines of the file that no line
    // took (a line joined to it).
    template <typename Add> void nearLines(std::size_t j, Add add) const
    {
        if (j > 0)
            add(lines_.match[j - 1]);
        if (j + 1 < now_.size())
            add(lines_.match[j + 1]);
        const qsizetype after = matchedBefore_[j];
        const qsizetype wasCount = qsizetype(file_.lines().size());
        for (qsizetype i = after + 1; i < std::min(wasCount, after + 1 + kNearLines); ++i)
            if (!lines_.taken[std::size_t(i)])
                add(i);
    }

    // The bytes of an unread place in one of the lines, or in the file.
    QByteArrayView unreadNear(const Sources& sources, std::size_t count) const
    {
        for (std::size_t s = 0; s < count; ++s)
            if (const QByteArrayView u = file_.unreadIn(file_.lines()[std::size_t(sources[s])]);
                !u.isEmpty())
                return u;
        return file_.firstUnread();
    }

    ReadFile file_;
    QByteArrayView read_;
    qsizetype markSize_;
    TextEncoding encoding_;
    QByteArray newBreak_;
    std::vector<QStringView> now_;
    std::vector<int> wasNumber_;
    std::vector<int> nowNumber_;
    LineMatch lines_;
    // Of each line of the text, the line of the file the nearest line before it is or stands
    // for; -1 for none.
    std::vector<qsizetype> matchedBefore_;
};

// The lines of the text that the bytes read back otherwise, counted from 0; none when they read
// back as the text. All of them when the bytes break the text into other lines.
std::vector<std::size_t> linesReadOtherwise(const QString& reread, const QString& text)
{
    return linesOtherwise(withLfBreaks(reread), text);
}

// The bytes as they read back as the text: as they are, or with the mark of their encoding;
// else the lines they read back otherwise, the fewer of the two readings.
std::variant<KeptBytes, std::vector<std::size_t>>
readingBack(QByteArray bytes, const QString& text, TextEncoding encoding, qsizetype markSize)
{
    // Bytes that read as the same text in another encoding (none at all, say) stay as they
    // are, and the file keeps its encoding for the next save.
    DecodedText reread = decodeText(bytes);
    std::vector<std::size_t> other = linesReadOtherwise(reread.text, text);
    if (other.empty())
        return KeptBytes{std::move(bytes), encoding, std::move(reread)};
    const TextEncoding marked = markedEncoding(encoding);
    if (markSize > 0 || encoding == TextEncoding::ShiftJis || marked == encoding)
        return other;
    QByteArray withMark = encodeText(QString(), marked) + bytes;
    DecodedText rereadMarked = decodeText(withMark);
    std::vector<std::size_t> otherMarked = linesReadOtherwise(rereadMarked.text, text);
    if (otherMarked.empty() && rereadMarked.encoding == marked)
        return KeptBytes{std::move(withMark), marked, std::move(rereadMarked)};
    return otherMarked.size() < other.size() ? otherMarked : other;
}

} // namespace

std::optional<KeptBytes> bytesKeepingLines(const QString& text, QByteArrayView read,
                                           TextEncoding encoding, const QString& lineBreak,
                                           std::span<const qsizetype> origins)
{
    const QByteArray mark = encodeText(QString(), encoding);
    if (!read.startsWith(mark))
        return std::nullopt;
    Keeper keeper(text, read, mark.size(), encoding, lineBreak);
    keeper.match(origins);
    // Bytes kept can read otherwise where they stand now: a character the end of the file cut
    // off, moved up, or pieces of lines that meet. Such lines are written afresh, a few rounds
    // at most; lines that other lines' bytes would misread are found in the next.
    bool fromNeighbours = true;
    for (int round = 0; round < 4; ++round) {
        std::optional<QByteArray> bytes = keeper.write(fromNeighbours);
        if (!bytes) {
            if (!fromNeighbours)
                return std::nullopt;
            fromNeighbours = false;
            continue;
        }
        auto kept = readingBack(std::move(*bytes), text, encoding, mark.size());
        if (auto* done = std::get_if<KeptBytes>(&kept))
            return std::move(*done);
        for (std::size_t j : std::get<std::vector<std::size_t>>(kept))
            keeper.afresh[j] = true;
    }
    return std::nullopt;
}

QByteArray keepingLineEnds(QByteArrayView lfText, QByteArrayView read, QByteArrayView lineBreak)
{
    // Each line's text and what ends it.
    using Lines = std::pair<std::vector<QByteArrayView>, std::vector<QByteArrayView>>;
    const auto linesOf = [](QByteArrayView bytes) {
        Lines lines;
        forEachLine(bytes, [&](qsizetype start, qsizetype end, qsizetype next) {
            lines.first.push_back(bytes.sliced(start, end - start));
            lines.second.push_back(bytes.sliced(end, next - end));
        });
        return lines;
    };
    const auto [wasText, wasEnd] = linesOf(read);
    const auto [nowText, nowEnd] = linesOf(lfText);
    QHash<QByteArrayView, int> numbers;
    const auto [wasNumber, nowNumber] = lineNumbers(wasText, nowText, numbers);
    // With no origins, a line is matched only with a line of its own text.
    const std::vector<qsizetype> match =
        matchLines(wasNumber, nowNumber, int(numbers.size()), {}).match;
    QByteArray out;
    out.reserve(lfText.size() + lfText.size() / 16 + 16);
    for (std::size_t j = 0; j < nowText.size(); ++j) {
        out.append(nowText[j]);
        if (nowEnd[j].isEmpty())
            break;
        const qsizetype i = match[j];
        out.append(i >= 0 && !wasEnd[std::size_t(i)].isEmpty() ? wasEnd[std::size_t(i)]
                                                               : lineBreak);
    }
    return out;
}

HeldBytes heldBytesOf(QByteArrayView read, TextEncoding encoding, const QString& lineBreak)
{
    HeldBytes held;
    const qsizetype markSize = encodeText(QString(), encoding).size();
    if (!read.startsWith(encodeText(QString(), encoding)))
        return held;
    const ReadFile file(read, markSize, encoding);
    const QByteArray usualEnd = encodeBody(lineBreak, encoding);
    const std::vector<ReadLine>& lines = file.lines();
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const ReadLine& line = lines[n];
        const QStringView text = file.textOf(line);
        file.eachCharacter(line, [&](qsizetype column, QByteArrayView bytes, bool unread) {
            const char16_t u = text[column].unicode();
            bool other = unread;
            if (!other && encoding == TextEncoding::ShiftJis && bytes.size() == 2)
                other = shiftJisSharedCode(uchar(bytes[0]), uchar(bytes[1]));
            // A surrogate without its pair, which no encoder writes back.
            if (!other && QChar::isSurrogate(u)) {
                const bool paired =
                    QChar::isHighSurrogate(u)
                        ? column + 1 < text.size() &&
                              QChar::isLowSurrogate(text[column + 1].unicode())
                        : column > 0 && QChar::isHighSurrogate(text[column - 1].unicode());
                other = !paired;
            }
            if (other)
                held.characters.push_back({qsizetype(n), column, u, bytes.toByteArray()});
        });
        const QByteArrayView end = file.endOf(line);
        if (n + 1 < lines.size() && !end.isEmpty() && end != usualEnd)
            held.ends.emplace_back(qsizetype(n), end.toByteArray());
    }
    return held;
}

std::vector<std::size_t> linesOtherwise(const QString& lines, const QString& text)
{
    if (lines == text)
        return {};
    const QList<QStringView> got = QStringView(lines).split(u'\n');
    const QList<QStringView> want = QStringView(text).split(u'\n');
    std::vector<std::size_t> other;
    for (qsizetype j = 0; j < want.size(); ++j)
        if (got.size() != want.size() || got[j] != want[j])
            other.push_back(std::size_t(j));
    return other;
}
