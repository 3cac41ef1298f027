// The one reading of a file's bytes as text: the choice between UTF-8 and Shift_JIS, the text
// and every place of bytes not read, with its reason, from one walk over each line.
#pragma once

#include "platform/text_encoding.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <vector>

// The one walk of Shift_JIS, as the reader reads it: the character at bytes[i] (ASCII, a
// half-width katakana or a pair of the code page) and its size in bytes; size 0 for a byte
// that makes none.
struct ShiftJisChar {
    char16_t unit;
    qsizetype size;
};
ShiftJisChar shiftJisCharAt(QByteArrayView bytes, qsizetype i);
// Whether the pair is a character that the code page holds in several codes (the NEC-selected
// rows ED and EE, the IBM rows FA to FC, NEC row 13), in another than the one its converter
// writes; and whether any pair of the lead byte is one.
bool shiftJisOtherCode(uchar lead, uchar trail);
// Whether the pair is a character that the code page holds in several codes, in any of them.
bool shiftJisSharedCode(uchar lead, uchar trail);
bool shiftJisLeadsOtherCodes(uchar lead);

// Reads the bytes of a text without its byte-order mark, given in pieces cut anywhere.
//
// UTF-16 is read unit by unit; a surrogate without its pair is kept as it stands.
// UTF-8 and Shift_JIS are read line by line, each line in both encodings at once. A line ends
// where the editor ends it, at LF, CR LF and a lone CR: no character of either encoding holds a
// CR or LF byte, so the bytes split there in both. A byte that an encoding does not
// read stands as one U+FFFD, and its reading goes on at the next byte, as a decoder that skips
// one byte at a failure reads; the start of a character that the end of the bytes cuts off
// stands as one U+FFFD. Each such place gets its reason from the other reading of the same line:
// bytes the other encoding reads there are "not in its encoding", bytes neither reads "in no
// encoding". The same two readings vote between UTF-8 and Shift_JIS (vote()), so the choice,
// the text and the places cannot disagree. The reader keeps the text of its own encoding, and
// for bytes without a mark UTF-8's. The bytes of a file without a mark are walked again, by
// the same reader, for one of two reasons (decodeText()): the vote tells Shift_JIS, whose text
// the first walk did not keep; or UTF-8 lost bytes, whose places the first walk, which keeps
// none as most files have none, did not keep.
class TextReader {
public:
    // What a reader keeps besides the vote: the text and the places of bytes not read, the
    // text alone, or nothing.
    enum class Keeps { TextAndPlaces, Text, Nothing };

    // Reads bytes of the encoding, or without a mark (TextEncoding::Utf8) bytes of UTF-8 that
    // may vote for Shift_JIS. firstByte is where the bytes begin in the file (the size of its
    // mark), for the places' offsets.
    explicit TextReader(TextEncoding encoding, qsizetype firstByte = 0,
                        Keeps keeps = Keeps::TextAndPlaces);

    // More bytes. A line is read once its break has come; the rest waits for more, or the end.
    void add(QByteArrayView bytes);
    // The bytes end here: what waits is read, and what the end cuts off is a cut.
    void finish();
    // Keeps no more text, for a reader that has had enough of it but still votes.
    void stopText() { keeps_ = Keeps::Nothing; }

    // Of the lines read: Shift_JIS when more of them speak for it than for UTF-8, so that a
    // UTF-8 file with a stray byte or a pasted line of Shift_JIS stays UTF-8. A line speaks for
    // Shift_JIS when it holds bytes that are no UTF-8 (but 0xFD to 0xFF, which Shift_JIS does
    // not read either); for UTF-8 when it holds characters of several bytes in UTF-8 and
    // nothing else outside ASCII, and either a character of three bytes or four (which hardly
    // ever reads as Shift_JIS by chance) or bytes Shift_JIS does not read. A line that both
    // read whole with characters of two bytes only in UTF-8 (as half-width kana pairs in
    // Shift_JIS often make) speaks for neither. Stray bytes are weak evidence: a line of ASCII
    // whose bytes outside ASCII each stand alone, and which Shift_JIS reads no pair of, speaks
    // for Shift_JIS only in a file where no line speaks for UTF-8. What the end of the bytes
    // cuts off is a cut in either reading, and no vote.
    TextEncoding vote() const;

    // The text read so far, taken out: the next call gives what follows.
    QString takeText();
    // The places of bytes not read, in order, with their index in the whole text read.
    const QList<UnreadPlace>& places() const { return out_.places; }
    // Whether the reader's encoding left bytes unread, whether it keeps their places or not.
    bool lossy() const { return lossy_; }

    // Of a Shift_JIS reading, the lines (numbered from 1 as the editor numbers them) that hold
    // characters of several bytes in UTF-8 and no byte that tells against UTF-8, as a line that
    // speaks for UTF-8 does (vote()) whether Shift_JIS reads it or not: UTF-8 text that
    // Shift_JIS may read as other characters.
    const QList<int>& linesHoldingUtf8() const { return linesHoldingUtf8_; }

private:
    enum ByteRead : unsigned char { Read, Lost, Cut };
    // What one reading of a line made of each byte, and what it found there: characters of
    // several bytes (a pair in Shift_JIS), of three or four, bytes lost or cut off, lost bytes,
    // and lost bytes that tell.
    struct LineReading {
        std::vector<ByteRead> bytes;
        bool multi = false;
        bool wide = false;
        bool missed = false;
        bool lost = false;
        bool telling = false;
    };
    // Where a reading writes a line's text: room for a character per byte, the next to write,
    // and the index in the whole text of the first; no room when the line's text is not kept.
    struct LineText {
        char16_t* begin = nullptr;
        char16_t* next = nullptr;
        qsizetype base = 0;
        bool places = false;
    };
    LineText startLine(LineReading& r, qsizetype n, bool keep);
    // Bytes the reading could not read, or the start of a character the end cut off: one
    // U+FFFD and, when places are kept, one place.
    void markUnread(LineReading& r, LineText& t, qsizetype i, qsizetype count, bool cut);
    void endLine(const LineText& t, qsizetype n);
    // A line and the CR or LF that ends it; 0 for the last, which the end of the bytes ends.
    void readLine(QByteArrayView line, char lineBreak);
    void readUtf16(bool atEnd);
    // Each reading keeps its text and places when it is the reader's and keeps says so, the
    // places' reasons not yet told.
    void readUtf8(QByteArrayView line, bool atEnd, bool keep);
    void readShiftJis(QByteArrayView line, bool atEnd, bool keep);
    // Tells the reasons of the places from the first one on, by the other reading.
    void tellReasons(qsizetype first, const LineReading& other);

    TextEncoding encoding_;
    qsizetype lineStart_;
    Keeps keeps_;
    QByteArray waiting_;
    LineReading utf8_;
    LineReading shiftJis_;
    // The text kept and the places, and the size of the text taken before it.
    struct {
        QString text;
        QList<UnreadPlace> places;
        qsizetype taken = 0;
    } out_;
    qsizetype utf8Lines_ = 0;
    qsizetype shiftJisLines_ = 0;
    qsizetype strayLines_ = 0;
    bool lossy_ = false;
    int lineNumber_ = 1;
    char lastBreak_ = 0;
    QList<int> linesHoldingUtf8_;
};
