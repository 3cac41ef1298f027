// The one reading of a file's bytes as text: the choice between UTF-8 and Shift_JIS, the text
// and every place of bytes not read, with its reason, all from one walk.
#pragma once

#include "platform/text_codec.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <vector>

// Reads the bytes of a text without its byte-order mark, given in pieces cut anywhere.
//
// UTF-16 is read unit by unit; a surrogate without its pair is kept as it stands.
// UTF-8 and Shift_JIS are read line by line (LF ends a line in both, and no character of
// either holds its byte), each line in both encodings at once. A byte that an encoding does not
// read stands as one U+FFFD, and its reading goes on at the next byte; the start of a character
// that the end of the bytes cuts off stands as one U+FFFD. Each such place gets its reason from
// the other reading of the same line: bytes the other encoding reads are "not in its encoding";
// bytes neither reads are "in no encoding". The same two readings vote between UTF-8 and
// Shift_JIS (vote()), so the choice, the text and the places cannot disagree.
class TextReader {
public:
    // Which texts a reader makes: of its encoding (and for bytes without a mark, of both UTF-8
    // and Shift_JIS), of UTF-8 alone, or none, for the vote alone.
    enum class Texts { All, Utf8, None };

    // Reads bytes of the encoding, or without a mark (TextEncoding::Utf8) of both UTF-8 and
    // Shift_JIS, until the vote tells which. firstByte is where the bytes begin in the file (the
    // size of its mark), for the places' offsets.
    explicit TextReader(TextEncoding encoding, qsizetype firstByte = 0, Texts texts = Texts::All);

    // More bytes. A line is read once its LF has come; the rest waits for more, or the end.
    void add(QByteArrayView bytes);
    // The bytes end here: what waits is read, and what the end cuts off is a cut.
    void finish();
    // Makes no more text, for a reader that has had enough of it but still votes.
    void stopText() { texts_ = Texts::None; }

    // Of the lines read: Shift_JIS when more of them speak for it than for UTF-8, so that a
    // UTF-8 file with a stray byte or a pasted line of Shift_JIS stays UTF-8. A line speaks for Shift_JIS when it holds bytes that are no UTF-8 (but 0xFD to 0xFF,
    // which Shift_JIS does not read either); for UTF-8 when it holds characters of several
    // bytes in UTF-8 and nothing else outside ASCII, and either a character of three bytes or
    // four (which hardly ever reads as Shift_JIS by chance) or bytes Shift_JIS does not read.
    // A line that both read whole with characters of two bytes only in UTF-8 (as half-width
    // kana pairs in Shift_JIS often make) speaks for neither. What the end of the bytes cuts
    // off is a cut in either reading, and no vote.
    TextEncoding vote() const;

    // The text read so far in the encoding (the reader's own, or for an unmarked reader Utf8
    // or ShiftJis), taken out: the next call gives what follows.
    QString takeText(TextEncoding encoding);
    // The places of bytes not read, in order, with their index in the whole text read.
    const QList<UnreadPlace>& places(TextEncoding encoding) const;

    // Whether the bytes of a line hold characters of several bytes in UTF-8 and no byte that
    // tells against UTF-8, as a line that speaks for UTF-8 does (vote()) whether Shift_JIS
    // reads it or not.
    static bool holdsUtf8(QByteArrayView line);

private:
    enum ByteRead : unsigned char { Read, Lost, Cut };
    // One reading of a line: its text, its places (index in the line's text, offset in the
    // line) and what it made of each byte.
    struct LineReading {
        QString text;
        QList<UnreadPlace> places;
        std::vector<ByteRead> bytes;
        // Characters of several bytes (UTF-8), of three or four, and lost bytes that tell.
        bool multi = false;
        bool wide = false;
        bool lost = false;
        bool telling = false;
    };
    struct Output {
        QString text;
        QList<UnreadPlace> places;
        qsizetype taken = 0;
    };

    void readLine(QByteArrayView line, bool atEnd);
    void readUtf16(bool atEnd);
    void readUtf8(QByteArrayView line, bool atEnd, bool withText);
    void readShiftJis(QByteArrayView line, bool atEnd, bool withText);
    void keep(const LineReading& reading, const LineReading& other, Output& out) const;
    Output& output(TextEncoding encoding);
    const Output& output(TextEncoding encoding) const;

    TextEncoding encoding_;
    qsizetype lineStart_;
    Texts texts_;
    QByteArray waiting_;
    LineReading utf8_;
    LineReading shiftJis_;
    Output utf8Out_;
    Output shiftJisOut_;
    qsizetype utf8Lines_ = 0;
    qsizetype shiftJisLines_ = 0;
};
