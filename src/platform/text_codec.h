// Text file encodings: telling them apart, decoding and encoding with the byte-order mark.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

// How a text file is stored. A file is written back the way it was read.
enum class TextEncoding {
    Utf8, // no byte-order mark; also what a new file gets
    Utf8Bom,
    Utf16LE, // always with its byte-order mark
    Utf16BE,
    ShiftJis, // Windows' Japanese code page
};

struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
    // Some bytes read as nothing in the encoding and stand as U+FFFD in the text.
    bool lossy = false;
};

// The encoding whose byte-order mark starts bytes, with the mark's size in *markSize;
// Utf8 and 0 when no mark does.
TextEncoding markedEncoding(QByteArrayView bytes, qsizetype* markSize);

// A byte-order mark decides UTF-8 or UTF-16; without one, valid UTF-8 is
// UTF-8 and anything else is Shift_JIS. The mark is not part of the text.
DecodedText decodeText(const QByteArray& bytes);

// Whether a decoded file reads as text: no NUL, and at most half of its characters
// unreadable (bytes the encoding does not read, control codes other than the
// layout ones). Images and other binary files fail this.
bool looksLikeText(const DecodedText& decoded);

// The bytes of text in the encoding, with the mark the encoding carries.
// Characters that Shift_JIS lacks come out as substitutes: ask
// canEncode() first where that would lose data.
QByteArray encodeText(const QString& text, TextEncoding encoding);

// A stateless decoder of text without its byte-order mark: a leading U+FEFF is text, and a
// character cut off at the end decodes as an error.
QStringDecoder bodyDecoder(TextEncoding encoding);

// Whether the text comes back unchanged after encodeText and decodeText.
bool canEncode(const QString& text, TextEncoding encoding);

// Reads and decodes a whole file. False, with a reason in *error when given,
// when the file cannot be opened or read.
bool readTextFile(const QString& path, DecodedText* out, QString* error);

// Writes through a temporary file that replaces the old one only when all was
// written: a failed write keeps the old file and returns false with a reason.
bool writeFileSafely(const QString& path, const QByteArray& bytes, QString* error);

enum class LineEnding { LF, CRLF };

// The style of the first line break; ifNone when the text has none.
LineEnding detectLineEnding(const QString& text, LineEnding ifNone = LineEnding::LF);

// Every line break (CRLF or LF) in the given style; a lone CR is left as it is.
QString convertLineEndings(const QString& text, LineEnding ending);
