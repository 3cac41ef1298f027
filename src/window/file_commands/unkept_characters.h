// The report of a loaded text's characters that a save would change.
#pragma once

#include "platform/text_codec.h"

#include <QString>

// Names, in a box, the characters of a loaded text that a save would change: bytes no encoding
// read (decoded.unread, for the reason the reading found) and characters the editor does not
// keep as they are. Each is named at its line and column as the editor shows them: a line ends
// at LF, CR LF and a lone CR, and after U+2029, U+FDD0 and U+FDD1, which the editor shows as
// breaks. No box when there is none. langFlag 0: Japanese.
void reportUnkeptCharacters(int langFlag, const DecodedText& decoded, const QString& path);
