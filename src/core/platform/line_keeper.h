// Writing back a text read from a file so that what the user did not edit keeps its bytes.
#pragma once

#include "platform/line_alignment.h"
#include "platform/text_codec.h"
#include "platform/text_encoding.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <span>
#include <utility>
#include <vector>

// Bytes for a text, the encoding they are saved in, and how they read back, as the next
// opening reads them.
struct KeptBytes {
    QByteArray bytes;
    TextEncoding encoding;
    DecodedText reread;
};

// The bytes of text (its lines ended by LF, as the editor holds them) for the file whose bytes
// were read, with their mark, in the encoding.
//
// Which line of the file each line of the text stands for: origins, when given, holds for each
// line of the text the number of the file's line it came from (kNoOrigin for one made since),
// as the editor kept it through the edits. A line whose text is its origin's is that line. The
// lines nothing tells (none given, a line pasted back, a deletion undone) are matched by their
// text (matchLines()).
//
// A line of the text that a line of the file holds as it was read is written back as the bytes
// of that line, its line end included, bytes not read and codes of several for one character
// alike; a lone CR, which the box at opening names, turns into lineBreak, as does a line end
// the file did not have. An edited line keeps, of the line of the file it stands for, the bytes
// of what the edit left at its start and its end, and of the lines next to it what it took of
// them (a line joined to it, the half of a line broken); what the user changed takes the codes
// its characters were read in, in that line first, then elsewhere in the file.
//
// The bytes always read back as the text: in the encoding, or, where they would read as
// another, with the mark of the encoding (UTF-8 and UTF-16 without one). None when the text
// holds a character that Shift_JIS lacks where the user changed it, or the bytes do not begin
// with the encoding's mark. Linear in the sizes of the text and the file but for a sort of the
// lines that the editor cannot place.
std::optional<KeptBytes> bytesKeepingLines(const QString& text, QByteArrayView read,
                                           TextEncoding encoding, const QString& lineBreak,
                                           std::span<const qsizetype> origins = {});

// The bytes of an LF-ended text written over a file of the same encoding, with no decoding:
// each line of the text that a line of the file holds byte for byte keeps that line's own
// line end; the others end in lineBreak. For the settings file in UTF-8, whose stray bytes
// pass through as they are.
QByteArray keepingLineEnds(QByteArrayView lfText, QByteArrayView read, QByteArrayView lineBreak);

// The lines of text (from 0) that lines holds otherwise, both ended by LF; none when they are
// the same, and every line when the two break into other lines.
std::vector<std::size_t> linesOtherwise(const QString& lines, const QString& text);

// What writing a text's characters and the file's usual line end again would not give back of
// the bytes it was read from (read, with its mark, in the encoding): the bytes of each
// character that may be read otherwise (bytes that no character stands for, a character of
// several codes in any of them, as a character typed takes the file's, a surrogate without its
// pair) and each line end other than lineBreak, where a lone CR counts as lineBreak. Places are
// counted by the file's lines (from 0), which CR, LF and CR LF end, and the characters of a line
// (from 0).
struct HeldBytes {
    struct Character {
        qsizetype line;
        qsizetype column;
        char16_t unit; // the character, as the text holds it
        QByteArray bytes;
    };
    std::vector<Character> characters;
    std::vector<std::pair<qsizetype, QByteArray>> ends;
};
HeldBytes heldBytesOf(QByteArrayView read, TextEncoding encoding, const QString& lineBreak);
