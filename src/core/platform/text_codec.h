// Text file encodings: telling them apart, decoding and encoding with the byte-order mark.
#pragma once

#include "platform/reason.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <optional>

class QFile;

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

// The largest file opened as a source. Sources of this program hold a few hundred short
// lines; a larger file is refused from its size and its first kTextProbeBytes bytes, and its
// bytes are never read whole.
inline constexpr qint64 kMaxSourceFileBytes = qint64(1) << 20;
inline constexpr qsizetype kTextProbeBytes = qsizetype(64) << 10;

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

// Why a path that names a folder, a FIFO or a device is neither read nor written.
Reason notRegularFileReason();

// Opens the file at path for reading when it is a regular file (or a link to one). Anything
// else is refused at once, never read: opening a FIFO would wait for a writer for good, and
// a device such as /dev/zero gives bytes without end. False, with a reason in *error when
// given, when the file is refused or cannot be opened.
bool openRegularFile(const QString& path, QFile& file, Reason* error);

// Reads an open file from where it stands and stops once it has read more than maxBytes
// bytes, whatever size the file tells: a file of the system's that tells none and never ends,
// one on a file system that tells a wrong one, or one that grows while it is read, is cut off
// there, so a read takes maxBytes and one piece at most.
class BoundedReader {
public:
    BoundedReader(int fd, qint64 maxBytes) : fd_(fd), maxBytes_(maxBytes) {}

    // Appends up to n more bytes to buffer: how many, 0 at the file's end or once past the
    // bound, -1 on a failure (errno tells why).
    qsizetype readMore(QByteArray& buffer, qsizetype n);
    // Whether the file holds more than maxBytes bytes: more were read.
    bool pastBound() const { return read_ > maxBytes_; }
    // Starts over at the file's start; false on a failure (errno tells why).
    bool rewind();

private:
    int fd_;
    qint64 maxBytes_;
    qint64 read_ = 0;
};

// Why a file of size bytes is not read, past a bound of maxBytes; a size of -1 for a file whose
// read found it past the bound, when the size it tells is within it or none.
Reason fileTooLargeReason(qint64 size, qint64 maxBytes);

// Reads the whole regular file at path, with BoundedReader. False, with a reason in *error
// when given, when it cannot be opened or read, is no regular file, or holds more than
// maxBytes bytes (fileTooLargeReason()).
bool readFileBytes(const QString& path, QByteArray* bytes, Reason* error,
                   qint64 maxBytes = kMaxSourceFileBytes);

// The first bytes of the regular file at path, at most maxBytes of them, whatever size it
// tells; empty when it cannot be read.
QByteArray readFileHead(const QString& path, qsizetype maxBytes);

// Reads and decodes a whole file as readFileBytes() reads it.
bool readTextFile(const QString& path, DecodedText* out, Reason* error,
                  qint64 maxBytes = kMaxSourceFileBytes);

// Writes through a temporary file with a name of its own in the same folder
// (temporarySavePath()), which replaces the old file only when all was written: a failed write
// keeps the old file and returns false with a reason. The new file keeps the old one's
// permissions. A chain of symbolic links is followed to its end, whose file is replaced and
// every link kept; a file with several hard links becomes a file of its own under the name
// written. After the write, what earlier writes of the same file left behind and that holds
// the bytes just written is removed (see leftoverSavesOf()); nothing else in the folder is
// touched. A file of the same size is read first and left alone when it holds the bytes
// already.
bool writeFileSafely(const QString& path, const QByteArray& bytes, Reason* error);
// Writes all the bytes to the file open as fd. False, with errno telling why, when the system
// takes fewer (a full disk may take some, then none without saying why: ENOSPC then).
bool writeAllBytes(int fd, QByteArrayView bytes);
// writeFileSafely() without reading the old file first, for a caller that knows it holds
// other bytes.
bool replaceFileSafely(const QString& path, const QByteArray& bytes, Reason* error);

// The name of the temporary file a write of the file at path (at the end of its chain of
// links) uses, with the random part given: ".vorkenta-", 16 hex digits that stand for the
// file's name, "-", 16 random hex digits and ".unsaved", in the file's folder. Nobody types
// such a name, and no text is saved under one, so a file of that form was made by a write of
// this program.
QString temporarySavePath(const QString& path, quint64 random);
// Whether the last part of path has the form of those names.
bool isTemporarySaveName(const QString& path);

// The temporary files that writes of the file at path (at the end of its chain of links) left
// behind when the program ended between their write and their rename: regular files of this
// user that no writer holds locked. Such a file may hold the only copy of a newer text, so it
// is kept and listed; only one unchanged for 10 minutes that holds what the file holds is
// removed instead.
QStringList leftoverSavesOf(const QString& path);
// A temporary file that a write cut short left in a folder, and the regular file of that
// folder it was written for; target is empty when the folder holds no file of the name the
// temporary name stands for (the file is gone, or the write was its first).
struct LeftoverSave {
    QString path;
    QString target;
};
// Every leftover of the writes in folder (regular files of this user with a temporary name,
// held locked by no writer) that leftoverSavesOf() of its file would keep, and every one of no
// file of the folder, in the order of their paths; the others are removed, as leftoverSavesOf()
// removes them. The folder is read once, whatever it holds.
QList<LeftoverSave> keptLeftoverSavesIn(const QString& folder);
// Removes the leftovers of the writes of the file at path that are unchanged for 10 minutes
// and held locked by no writer, whatever they hold: for a file the program writes anew from
// its own state, as the settings file.
void removeLeftoverSavesOf(const QString& path);

// Makes a write past the process's file-size limit (ulimit -f) fail as any failed write
// does, instead of the signal it raises ending the program with the text unsaved. The
// program calls it once at start.
void ignoreFileSizeLimitSignal();

enum class LineEnding { LF, CRLF };

// The style of the first line break; ifNone when the text has none.
LineEnding detectLineEnding(const QString& text, LineEnding ifNone = LineEnding::LF);

// Every line break (CRLF or LF) in the given style; a lone CR is left as it is.
QString convertLineEndings(const QString& text, LineEnding ending);
