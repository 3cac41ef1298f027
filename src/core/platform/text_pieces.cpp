// How the piecewise read hands on text as its reader reads it and starts over as Shift_JIS.
#include "platform/text_pieces.h"

#include "platform/file_read.h"
#include "platform/text_reader.h"

#include <QFile>
#include <algorithm>
#include <cerrno>

namespace {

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

// Decodes the rest of the file after what buffer holds already, piece by piece, with one
// TextReader, which also tells whether the file is UTF-8 or Shift_JIS.
PassEnd decodePass(PieceReader& reader, QByteArray& buffer, TextEncoding encoding,
                   const TextPieceSink& sink)
{
    if (sink.begin)
        sink.begin(encoding);
    // Without a mark the whole file tells UTF-8 from Shift_JIS; the pass shows UTF-8 text.
    const bool checkUtf8 = encoding == TextEncoding::Utf8;
    TextReader text(encoding, 0, TextReader::Keeps::Text);
    bool wanted = true;
    for (;;) {
        const qsizetype got = reader.readMore(buffer);
        if (got < 0)
            return PassEnd::Failed;
        if (reader.pastBound())
            return PassEnd::TooLarge;
        const bool atEnd = got == 0;
        text.add(buffer);
        buffer.clear();
        if (atEnd)
            text.finish();
        if (wanted) {
            const QString piece = text.takeText();
            if (!piece.isEmpty())
                wanted = sink.take(piece);
            if (!wanted)
                text.stopText();
        }
        if (atEnd)
            return checkUtf8 && text.vote() != TextEncoding::Utf8 ? PassEnd::NotUtf8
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
