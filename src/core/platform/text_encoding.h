// What the reading of a file's bytes names: the encoding a text file is stored in, and the
// places of bytes its text does not stand for.
#pragma once

#include <QtGlobal>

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
// The next encoding to write a text in where its bytes in this one would not read back as it:
// Shift_JIS, which has no mark and lacks many characters, gives way to UTF-8; an encoding
// without a mark takes its mark; a marked one gives way to UTF-8 with its mark, which holds
// any text and reads as nothing else.
TextEncoding fallbackEncoding(TextEncoding encoding);
// The encoding whose byte-order mark tells a text's bytes: fallbackEncoding() until it carries
// a mark. UTF-8 and UTF-16 without one gain theirs, and Shift_JIS gives way to UTF-8 with one;
// a marked one stays.
TextEncoding markedEncoding(TextEncoding encoding);

// Why bytes of a file stand as U+FFFD in its text.
enum class UnreadableKind {
    // Bytes that neither UTF-8 nor Shift_JIS reads.
    InNoEncoding,
    // Bytes that the file's encoding does not read, though the other of UTF-8 and Shift_JIS
    // reads them where they stand (bytes of Shift_JIS in a file of UTF-8).
    NotInItsEncoding,
    // The start of a character that the end of the file cuts off.
    CutOffAtEnd,
};

// Bytes of a file that its text does not stand for: one U+FFFD at textIndex stands for
// byteCount bytes from byteOffset, counted in the whole file, its mark included.
struct UnreadPlace {
    qsizetype textIndex;
    qsizetype byteOffset;
    qsizetype byteCount;
    UnreadableKind kind;
    bool operator==(const UnreadPlace&) const = default;
};
