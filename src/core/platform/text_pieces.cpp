// How the piecewise read cuts between characters and starts over as Shift_JIS.
#include "platform/text_pieces.h"

#include "platform/file_read.h"

#include <QFile>
#include <algorithm>
#include <cerrno>

namespace {

// How many leading bytes decode on their own exactly as they do within the whole file; the
// rest (a character cut off, a few bytes at most) waits for the next piece. The bytes begin
// between two characters.
qsizetype completePrefix(QByteArrayView bytes, TextEncoding encoding)
{
    const qsizetype n = bytes.size();
    switch (encoding) {
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
    case TextEncoding::Utf16LEUnmarked:
    case TextEncoding::Utf16BEUnmarked:
        // The decoder takes code units one by one, a lone surrogate included. The last unit
        // waits too: a byte left over at the file's end decodes to a substitute only after
        // a unit, and to nothing alone.
        return std::max<qsizetype>(n % 2 == 0 ? n - 2 : n - 3, 0);
    case TextEncoding::ShiftJis:
        return n - cutOffBytesAtEnd(bytes, encoding);
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        break;
    }
    // A sequence has at most four bytes and begins with a byte that is not 10xxxxxx: the last
    // such byte among the last four may begin one that is cut off.
    for (qsizetype i = n - 1; i >= 0 && i >= n - 4; --i) {
        const uchar b = uchar(bytes[i]);
        if ((b & 0xC0) != 0x80)
            return b < 0x80 ? n : i;
    }
    return n;
}

class PieceReader {
public:
    PieceReader(QFile& file, qsizetype pieceBytes, qint64 maxBytes)
        : bounded_(file.handle(), maxBytes), pieceBytes_(pieceBytes)
    {
    }

    // Appends up to one piece to buffer; the bytes read, 0 at the end or past the bound, -1
    // on a failure.
    qsizetype readMore(QByteArray& buffer) { return bounded_.readMore(buffer, pieceBytes_); }
    bool pastBound() const { return bounded_.pastBound(); }
    bool rewind() { return bounded_.rewind(); }

private:
    BoundedReader bounded_;
    qsizetype pieceBytes_;
};

enum class PassEnd { Done, NotUtf8, Failed, TooLarge };

// Decodes the rest of the file after what buffer holds already, piece by piece.
PassEnd decodePass(PieceReader& reader, QByteArray& buffer, TextEncoding encoding,
                   const TextPieceSink& sink)
{
    if (sink.begin)
        sink.begin(encoding);
    // Without a mark the whole file tells UTF-8 from Shift_JIS.
    const bool checkUtf8 = encoding == TextEncoding::Utf8;
    Utf8Tally tally;
    bool wanted = true;
    for (;;) {
        const qsizetype got = reader.readMore(buffer);
        if (got < 0)
            return PassEnd::Failed;
        if (reader.pastBound())
            return PassEnd::TooLarge;
        const bool atEnd = got == 0;
        const qsizetype cut = atEnd ? buffer.size() : completePrefix(buffer, encoding);
        if (cut > 0) {
            // Each piece decoded on its own, as a whole read decodes all the bytes at once; a
            // character cut off at a piece's end would decode as an error, so pieces are cut
            // only between characters (completePrefix).
            const QByteArrayView piece = QByteArrayView(buffer).first(cut);
            if (checkUtf8)
                tally.add(piece);
            if (wanted) {
                const QString text = decodeBody(piece, encoding);
                if (!text.isEmpty())
                    wanted = sink.take(text);
            }
            buffer.remove(0, cut);
        }
        if (atEnd)
            return checkUtf8 && tally.encoding() != TextEncoding::Utf8 ? PassEnd::NotUtf8
                                                                       : PassEnd::Done;
        if (!wanted && !checkUtf8)
            return PassEnd::Done;
    }
}

} // namespace

bool readTextPieces(const QString& path, const TextPieceSink& sink, Reason* error,
                    qsizetype pieceBytes, qint64 maxBytes)
{
    QFile file;
    if (!openRegularFile(path, file, error))
        return false;
    const auto fail = [&](const Reason& reason) {
        if (error)
            *error = reason;
        return false;
    };
    const auto failWithErrno = [&] { return fail(Reason::fromErrno(errno)); };
    if (file.size() > maxBytes)
        return fail(fileTooLargeReason(file.size(), maxBytes));
    PieceReader reader(file, std::max<qsizetype>(pieceBytes, 1), maxBytes);
    QByteArray buffer;
    // The first bytes decide the encoding as they do for the whole file.
    while (buffer.size() < kEncodingProbeBytes) {
        const qsizetype got = reader.readMore(buffer);
        if (got < 0)
            return failWithErrno();
        if (got == 0)
            break;
    }
    if (reader.pastBound())
        return fail(fileTooLargeReason(-1, maxBytes));
    qsizetype markSize = 0;
    const TextEncoding encoding = leadingEncoding(buffer, &markSize);
    buffer.remove(0, markSize);
    PassEnd end = decodePass(reader, buffer, encoding, sink);
    if (end == PassEnd::NotUtf8) {
        buffer.clear();
        if (!reader.rewind())
            return failWithErrno();
        end = decodePass(reader, buffer, TextEncoding::ShiftJis, sink);
    }
    switch (end) {
    case PassEnd::Done:
        return true;
    case PassEnd::TooLarge:
        return fail(fileTooLargeReason(-1, maxBytes));
    case PassEnd::NotUtf8:
    case PassEnd::Failed:
        break;
    }
    return failWithErrno();
}
