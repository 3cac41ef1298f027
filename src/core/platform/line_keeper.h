// Writing back a text read from a file so that what the user did not edit keeps its bytes.
#pragma once

#include "platform/text_encoding.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The bytes of text (its lines ended by LF, as the editor holds them) for the file whose bytes
// were read, with their mark, in the encoding. Each line of the text that a line of the file
// holds as it was read is written back as the bytes of that line, its line end included, bytes
// not read and codes of several for one character alike; a lone CR, which the box at opening
// names, turns into lineBreak, as does a line end the file did not have. An edited line keeps,
// of the line of the file it stands in for, the bytes of what the edit left at its start and
// its end; what the user changed takes the codes its characters were read in, in that line
// first, then elsewhere in the file. None when what the user changed holds a character that
// Shift_JIS lacks, or the bytes do not begin with the encoding's mark. The lines are told apart by their common start and end and by the text of
// each line between: linear in the sizes of the text and the file.
std::optional<QByteArray> bytesKeepingLines(const QString& text, QByteArrayView read,
                                            TextEncoding encoding, const QString& lineBreak);
