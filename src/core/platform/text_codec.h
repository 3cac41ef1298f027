// Text file encodings: telling them apart, decoding and encoding with the byte-order mark.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <optional>

// How a text file is stored. A file is written back the way it was read.
enum class TextEncoding {
    Utf8, // no byte-order mark; also what a new file gets
    Utf8Bom,
    Utf16LE, // with its byte-order mark
    Utf16BE,
    Utf16LEUnmarked, // without one, told by where its NUL bytes stand (leadingEncoding())
    Utf16BEUnmarked,
    ShiftJis, // Windows' Japanese code page
};

// Whether the encoding stores its text in two-byte units.
bool isUtf16(TextEncoding encoding);
// The encoding whose byte-order mark tells a text's bytes: UTF-8 and UTF-16 without one gain
// theirs, and Shift_JIS, which has none, gives way to UTF-8 with one; a marked one stays.
TextEncoding markedEncoding(TextEncoding encoding);

// How many leading bytes of a file decide its encoding when it carries no byte-order mark.
inline constexpr qsizetype kEncodingProbeBytes = 4096;

struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
    // Some bytes read as nothing in the encoding and stand as U+FFFD in the text.
    bool lossy = false;
};

// The encoding the first bytes of a file show (the first kEncodingProbeBytes of them are
// looked at; give at least those, or the whole file): a byte-order mark, with its size in
// *markSize, or UTF-16 without one. That is told by the share of NUL bytes
// (unmarkedUtf16ByNulShare()), or, for text that is mostly Japanese, by its structure: whole
// units only, each a character of a text (no U+0000, no stray control code, every surrogate in
// a pair), CR and LF bytes only in line breaks or in Japanese characters, NUL low bytes only
// in Japanese characters, and a NUL high byte in a line break, or in ASCII among nothing but
// Japanese characters. Bytes without any NUL are never UTF-16. Utf8 and 0 when they show
// neither: then unmarkedEncoding() tells UTF-8 from Shift_JIS.
TextEncoding leadingEncoding(QByteArrayView head, qsizetype* markSize);

// UTF-16 without a mark as the share of NUL bytes in the first kEncodingProbeBytes shows it:
// NULs in a third of the odd places at least (little-endian) or of the even places
// (big-endian), and hardly at the others, as in text that is mostly ASCII. A unit or two that
// is no character does not undo it. None when the share shows neither.
std::optional<TextEncoding> unmarkedUtf16ByNulShare(QByteArrayView head);

// Tells UTF-8 from Shift_JIS in bytes without a mark, line by line: a line that holds a
// character of several bytes in valid UTF-8 and nothing else outside ASCII speaks for UTF-8,
// a line with bytes that are no UTF-8 speaks for Shift_JIS (unless they are bytes Shift_JIS
// has no use for either, 0xFD to 0xFF). A line that both encodings read whole, whose UTF-8
// holds characters of two bytes only, speaks for neither: half-width kana in Shift_JIS often
// make such pairs, and text in UTF-8 with one such character of three bytes or four hardly
// ever reads as Shift_JIS by chance. The bytes are UTF-8 unless more lines speak for
// Shift_JIS than for UTF-8, so a UTF-8 file with a stray byte or a pasted line of Shift_JIS
// stays UTF-8. The bytes may come in pieces that are cut between characters of UTF-8.
class Utf8Tally {
public:
    void add(QByteArrayView bytes);
    // Utf8 or ShiftJis for all the bytes added.
    TextEncoding encoding() const;
    // Whether the bytes added since the last LF hold a character of several bytes in UTF-8 and
    // nothing else outside ASCII, whether Shift_JIS reads them or not.
    bool lineSpeaksForUtf8() const { return lineUtf8_ && !lineOther_; }

private:
    void addLinePart(QByteArrayView part);
    void endLine();
    // 1 for UTF-8, -1 for Shift_JIS, 0 for neither, of the bytes since the last LF.
    int lineVote() const;
    qsizetype utf8Lines_ = 0;
    qsizetype otherLines_ = 0;
    bool lineUtf8_ = false;
    bool lineOther_ = false;
    // The line holds a character of three or four bytes in UTF-8.
    bool lineWide_ = false;
    // The line holds bytes that Shift_JIS does not read; a lead byte waits for its second.
    bool lineNoShiftJis_ = false;
    bool shiftJisLead_ = false;
};

// Utf8Tally's judgement of the whole bytes.
TextEncoding unmarkedEncoding(QByteArrayView bytes);

// The encoding of the whole bytes: a byte-order mark, or the NUL bytes of UTF-16 without one,
// decide UTF-8 or UTF-16 (leadingEncoding(), the mark's size in *markSize); otherwise
// unmarkedEncoding() decides between UTF-8 and Shift_JIS.
TextEncoding wholeTextEncoding(QByteArrayView bytes, qsizetype* markSize);

// The bytes decoded in their wholeTextEncoding(). The mark is not part of the text. Bytes the
// encoding does not read stand as U+FFFD (lossy).
DecodedText decodeText(const QByteArray& bytes);

// Whether a line of the bytes (as CR, LF and CR LF end them) speaks for UTF-8 as Utf8Tally
// counts it. Text in Shift_JIS hardly ever does, so in a file of Shift_JIS such a line is
// UTF-8 text that Shift_JIS reads as other characters.
bool holdsUtf8Line(QByteArrayView bytes);

// Text decoded whole, and the lines of it (numbered from 1 as CR, LF and CR LF end them) whose
// bytes it does not stand for: bytes that are no character of the encoding, which stand as
// replacement characters, a surrogate without its pair, and in Shift_JIS a line that speaks
// for UTF-8 (holdsUtf8Line()).
struct DecodedLines {
    QString text;
    QList<int> undecodable;
};

// The bytes of a text without its byte-order mark, in an encoding other than UTF-8, decoded.
// None in the unforeseen case that the decoded text does not break into the lines the bytes
// do, so its lines cannot be told by their numbers.
std::optional<DecodedLines> decodeLines(QByteArrayView body, TextEncoding encoding);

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

// The bytes of text in the encoding, with the mark the encoding carries.
// Characters that Shift_JIS lacks come out as substitutes: ask
// canEncode() first where that would lose data.
QByteArray encodeText(const QString& text, TextEncoding encoding);

// A stateless decoder of text without its byte-order mark: a leading U+FEFF is text. A
// character cut off at the end of the bytes is not told alike: U+FFFD and an error in UTF-8,
// U+FFFD without an error in UTF-16, an error and no character in Shift_JIS. decodeBody()
// tells it alike in all of them.
QStringDecoder bodyDecoder(TextEncoding encoding);

// The bytes of text without its byte-order mark decoded in the encoding; *hadError, when
// given, tells whether some bytes are no character of it. A character cut off at the end of
// the bytes stands as one U+FFFD (UTF-8 as one for each of its bytes) and is an error.
QString decodeBody(QByteArrayView body, TextEncoding encoding, bool* hadError = nullptr);

// How many bytes at the end of the body are the start of a character that the end cuts off:
// an odd byte of UTF-16, a lead byte of Shift_JIS, or the first bytes of a sequence of UTF-8
// that would be valid. 0 when the body ends between characters.
qsizetype cutOffBytesAtEnd(QByteArrayView body, TextEncoding encoding);

// How many bytes from bytes[i] (not ASCII) make one character in valid UTF-8; 0 when they
// make none, with *bad set to how many bytes that are no character to pass over: the byte
// alone, or a leading byte and the continuation bytes that fit it before the sequence breaks.
qsizetype utf8SequenceAt(QByteArrayView bytes, qsizetype i, qsizetype* bad);

// The bytes of Shift_JIS as the code page takes them: a lead byte begins a character of two
// bytes whose second is a trail byte; a single byte is ASCII or half-width kana.
bool isShiftJisLead(uchar b);
bool isShiftJisTrail(uchar b);
bool isShiftJisSingle(uchar b);

// Whether the text comes back unchanged after encodeText and decodeText.
bool canEncode(const QString& text, TextEncoding encoding);

enum class LineEnding { LF, CRLF };

// The style of the first line break; ifNone when the text has none.
LineEnding detectLineEnding(const QString& text, LineEnding ifNone = LineEnding::LF);

// Every line break (CRLF or LF) in the given style; a lone CR is left as it is.
QString convertLineEndings(const QString& text, LineEnding ending);
