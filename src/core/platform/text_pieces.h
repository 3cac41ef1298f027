// Reading a text file in pieces, decoded exactly as a whole-file read decodes it.
#pragma once

#include "platform/file_read.h"
#include "platform/reason.h"
#include "platform/text_codec.h"

#include <QString>
#include <QStringView>
#include <functional>

// The piece size of readTextPieces(): large enough to read quickly, small enough that the
// memory a read needs stays flat whatever the file's size.
inline constexpr qsizetype kTextPieceBytes = qsizetype(1) << 20;

// What readTextPieces() hands the decoded text to.
struct TextPieceSink {
    // The decoding starts, or starts over, in this encoding: text given before is void.
    std::function<void(TextEncoding)> begin;
    // The next decoded text, never cut inside a character; false when enough has been read.
    std::function<bool(QStringView)> take;
};

// Reads the file at path in pieces of at most pieceBytes bytes and decodes them exactly as
// decodeText() decodes the whole file: the texts given to take() after the last begin() join
// into decodeText()'s text, and that begin() names its encoding. A file whose first bytes
// show no encoding (leadingEncoding()) is given as UTF-8 first; when the whole file shows it
// is Shift_JIS (unmarkedEncoding()), the reading starts over as Shift_JIS, so that check reads
// on to the end even after take() has had enough. False, with a reason in *error when given, when
// the file cannot be opened or read, or is no regular file (openRegularFile()), or holds more
// than maxBytes bytes, whatever size it tells (BoundedReader, fileTooLargeReason()).
bool readTextPieces(const QString& path, const TextPieceSink& sink, Reason* error,
                    qsizetype pieceBytes = kTextPieceBytes, qint64 maxBytes = kMaxSourceFileBytes);
