// Telling where and why bytes of a file were not read, one character at a time.
#include "platform/unreadable_bytes.h"

#include <QStringDecoder>
#include <algorithm>

namespace {

bool isReplacement(QChar c)
{
    return c == QChar::ReplacementCharacter || c.unicode() == 0x1A;
}

// Whether Shift_JIS reads the bytes, taken alone, as characters it has.
bool shiftJisReads(QByteArrayView bytes)
{
    bool hadError = false;
    const QString text = decodeBody(bytes, TextEncoding::ShiftJis, &hadError);
    return !hadError && std::none_of(text.begin(), text.end(), isReplacement);
}

// Decodes one line of a body in UTF-8 or Shift_JIS again, a character at a time, and notes
// which characters stand for bytes that are not read.
class LineReader {
public:
    LineReader(TextEncoding encoding, qsizetype cutAtEnd)
        : decoder_(bodyDecoder(encoding)), utf8_(encoding != TextEncoding::ShiftJis),
          cutAtEnd_(cutAtEnd)
    {
    }

    // The line's text as a whole decode gives it, with its unread characters, their indexes
    // in the line.
    QString read(QByteArrayView line, bool last, QList<UnreadableSpot>* spots)
    {
        text_.clear();
        spots_ = spots;
        const qsizetype n = line.size();
        for (qsizetype i = 0; i < n;) {
            const uchar b = uchar(line[i]);
            if (b < 0x80) {
                text_.append(QChar(char16_t(b)));
                ++i;
                continue;
            }
            const bool cut = last && cutAtEnd_ > 0 && i + cutAtEnd_ == n;
            i += utf8_ ? utf8At(line, i, cut) : shiftJisAt(line, i, cut);
        }
        return text_;
    }

private:
    void add(const QString& part, UnreadableKind kind)
    {
        for (const QChar c : part) {
            if (isReplacement(c))
                spots_->append({text_.size(), kind});
            text_.append(c);
        }
    }

    qsizetype utf8At(QByteArrayView line, qsizetype i, bool cut)
    {
        qsizetype bad = 0;
        const qsizetype length = utf8SequenceAt(line, i, &bad);
        if (length > 0) {
            // A U+FFFD the file holds is text, not a lost byte.
            text_.append(QString::fromUtf8(line.sliced(i, length)));
            return length;
        }
        const QByteArrayView run = line.sliced(i, bad);
        add(decoder_.decode(run), cut                  ? UnreadableKind::CutOffAtEnd
                                  : shiftJisReads(run) ? UnreadableKind::NotInItsEncoding
                                                       : UnreadableKind::InNoEncoding);
        return bad;
    }

    qsizetype shiftJisAt(QByteArrayView line, qsizetype i, bool cut)
    {
        // No byte or pair that Shift_JIS does not read is UTF-8: its lead bytes begin no
        // sequence of UTF-8, or one longer than two bytes.
        const uchar b = uchar(line[i]);
        if (isShiftJisLead(b) && i + 1 < line.size() && isShiftJisTrail(uchar(line[i + 1]))) {
            add(decoder_.decode(line.sliced(i, 2)), UnreadableKind::InNoEncoding);
            return 2;
        }
        if (isShiftJisLead(b)) {
            // The decoder drops a lead byte at the end of what it is given; within the file
            // the byte after it makes it a substitute.
            add(QString(cut ? QChar(QChar::ReplacementCharacter) : QChar(char16_t(0x1A))),
                cut ? UnreadableKind::CutOffAtEnd : UnreadableKind::InNoEncoding);
            return 1;
        }
        add(decoder_.decode(line.sliced(i, 1)), UnreadableKind::InNoEncoding);
        return 1;
    }

    QStringDecoder decoder_;
    bool utf8_;
    qsizetype cutAtEnd_;
    QString text_;
    QList<UnreadableSpot>* spots_ = nullptr;
};

} // namespace

QList<UnreadableSpot> unreadableSpots(const QByteArray& bytes, const DecodedText& decoded,
                                      qsizetype maxSpots)
{
    QList<UnreadableSpot> spots;
    if (!decoded.lossy || maxSpots <= 0)
        return spots;
    const QString& text = decoded.text;
    const TextEncoding encoding = decoded.encoding;
    const QByteArrayView body =
        QByteArrayView(bytes).sliced(std::min(bytes.size(), encodeText({}, encoding).size()));
    const qsizetype cut = cutOffBytesAtEnd(body, encoding);
    if (isUtf16(encoding)) {
        // Its decoder reads every unit, a lone surrogate too: only a cut-off end is lost.
        if (cut > 0 && !text.isEmpty())
            spots.append({text.size() - 1, UnreadableKind::CutOffAtEnd});
        return spots;
    }
    // LF is a character of its own in both encodings: no lead byte takes it, and a lead byte
    // before it stands as a substitute. So the text's lines are the body's.
    LineReader reader(encoding, cut);
    qsizetype at = 0;
    qsizetype start = 0;
    while (spots.size() < maxSpots && at <= body.size()) {
        const qsizetype lf = body.indexOf('\n', at);
        const qsizetype end = lf < 0 ? body.size() : lf;
        const qsizetype textEnd = lf < 0 ? text.size() : text.indexOf(u'\n', start);
        if (textEnd < 0)
            break;
        const QStringView line = QStringView(text).sliced(start, textEnd - start);
        if (std::any_of(line.begin(), line.end(), isReplacement)) {
            QList<UnreadableSpot> inLine;
            if (reader.read(body.sliced(at, end - at), lf < 0, &inLine) != line) {
                // A line that reads otherwise alone than within the file is told in general.
                inLine.clear();
                for (qsizetype i = 0; i < line.size(); ++i)
                    if (isReplacement(line[i]))
                        inLine.append({i, UnreadableKind::NotInItsEncoding});
            }
            for (const UnreadableSpot& spot : inLine)
                if (spots.size() < maxSpots)
                    spots.append({start + spot.index, spot.kind});
        }
        if (lf < 0)
            break;
        at = lf + 1;
        start = textEnd + 1;
    }
    return spots;
}
