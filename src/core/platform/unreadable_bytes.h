// Where a decoded file's text stands for bytes its encoding does not read, and why.
#pragma once

#include "platform/text_codec.h"

#include <QByteArray>
#include <QList>

// Why a U+FFFD (or the U+001A the Shift_JIS decoder puts) stands in a decoded text.
enum class UnreadableKind {
    // Bytes that neither UTF-8 nor Shift_JIS reads.
    InNoEncoding,
    // Bytes that the file's encoding does not read, though another one does (bytes of
    // Shift_JIS in a file of UTF-8), or bytes whose place is not told exactly.
    NotInItsEncoding,
    // The start of a character that the end of the file cuts off (cutOffBytesAtEnd()).
    CutOffAtEnd,
};

struct UnreadableSpot {
    qsizetype index; // in DecodedText::text
    UnreadableKind kind;
};

// The characters of decodeText(bytes), given as decoded, that stand for bytes the encoding
// does not read, in order, the first maxSpots of them. A U+FFFD that the file holds as a
// character is none of them.
QList<UnreadableSpot> unreadableSpots(const QByteArray& bytes, const DecodedText& decoded,
                                      qsizetype maxSpots);
