// Text file encodings: telling them apart, decoding and encoding with the byte-order mark.
// Whether decoded bytes are text at all (looksLikeText, and the stray control codes it counts)
// stands here too: it judges what a decode gave, and the marking of stray codes keeps every text
// the editor saves one that a decode takes for text again.
#pragma once

#include "platform/text_encoding.h"
#include "platform/text_utf16.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
    // Every place of bytes that read as nothing in the encoding, in order (TextReader): a byte
    // that is no character of the encoding stands as a U+FFFD of its own, a character the end
    // cuts off as one.
    QList<UnreadPlace> unread;

    // Some bytes read as nothing and stand as U+FFFD in the text.
    bool lossy() const { return !unread.isEmpty(); }
};

// The encoding the first bytes of a file show (the first kEncodingProbeBytes of them are
// looked at; give at least those, or the whole file): a byte-order mark, with its size in
// *markSize, or UTF-16 without one (unmarkedUtf16()). Utf8 and 0 when they show neither: then
// unmarkedEncoding() tells UTF-8 from Shift_JIS.
TextEncoding leadingEncoding(QByteArrayView head, qsizetype* markSize);

// UTF-8 or Shift_JIS for bytes without a mark, as TextReader::vote() tells it.
TextEncoding unmarkedEncoding(QByteArrayView bytes);

// The encoding of the whole bytes: a byte-order mark, or the NUL bytes of UTF-16 without one,
// decide UTF-8 or UTF-16 (leadingEncoding(), the mark's size in *markSize); otherwise
// unmarkedEncoding() decides between UTF-8 and Shift_JIS.
TextEncoding wholeTextEncoding(QByteArrayView bytes, qsizetype* markSize);

// The bytes decoded in their wholeTextEncoding() by TextReader, with every place of bytes not
// read; bytes without a mark are read as UTF-8, and again as Shift_JIS when their vote tells
// it. The mark is not part of the text.
DecodedText decodeText(QByteArrayView bytes);

// Text decoded whole, and the lines of it (numbered from 1 as CR, LF and CR LF end them) whose
// bytes it does not stand for: bytes that are no character of the encoding, which stand as
// replacement characters, a surrogate without its pair, and in Shift_JIS a line that holds
// characters of several bytes in UTF-8 and no byte UTF-8 does not read: UTF-8 text that
// Shift_JIS reads as other characters.
struct DecodedLines {
    QString text;
    QList<int> undecodable;
};

// The bytes of a text without its byte-order mark, in an encoding other than UTF-8, decoded by
// one walk of a TextReader, which also tells the lines that hold UTF-8.
DecodedLines decodeLines(QByteArrayView body, TextEncoding encoding);

// Whether a decoded file reads as text: no NUL, and at most half of its characters
// unreadable (bytes the encoding does not read, stray control codes). Images and other binary
// files fail this.
bool looksLikeText(const DecodedText& decoded);

// Whether the character is a control code that counts against a text's being text: NUL and
// every other one but the layout codes TAB, LF, VT, FF and CR.
bool isStrayControl(QChar c);
// The text with each stray control code as U+FFFD, where bytes that no encoding reads stand
// too: it keeps its place and shows, and a file saved from the text never fails looksLikeText
// for it.
QString withStrayControlsMarked(QString text);

// Of the characters that the code page holds in several codes (NEC-selected, IBM, NEC row
// 13), those that bytes of Shift_JIS hold in another code than the one its converter writes,
// each with that code: where they hold a character in more than one such code, a NEC-selected
// one (lead byte ED or EE), else the first. everyShared takes such characters in the
// converter's code too, so that the bytes' own code stands over another's.
using ShiftJisCodes = QHash<char16_t, QByteArray>;
ShiftJisCodes shiftJisCodesOf(QByteArrayView bytes, bool everyShared = false);

// The bytes of text in the encoding, with the mark the encoding carries. Every character
// below U+0080 is its own byte in Shift_JIS too. Characters that Shift_JIS lacks come out as
// substitutes: ask canEncode() first where that would lose data. In Shift_JIS, a character that
// readFrom (the bytes the text was read from) holds in another code than the code page's
// converter writes (shiftJisCodesOf()) is written in that code again; every other character
// gets the code page's usual code, as other programs write it.
QByteArray encodeText(const QString& text, TextEncoding encoding, QByteArrayView readFrom = {});
// The same without the mark, the characters of codes written in their codes.
QByteArray encodeBody(const QString& text, TextEncoding encoding, const ShiftJisCodes& codes = {});

// The bytes of text without its byte-order mark decoded in the encoding by a TextReader;
// *hadError, when given, tells whether some bytes are no character of it. A leading U+FEFF is
// text.
QString decodeBody(QByteArrayView body, TextEncoding encoding, bool* hadError = nullptr);

// Whether the text comes back unchanged after encodeText and decodeText.
bool canEncode(const QString& text, TextEncoding encoding);
