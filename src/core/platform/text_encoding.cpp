/*
 * Classifies encodings and moves an unmarked encoding toward one that carries a byte-order mark;
 * markedEncoding repeats fallbackEncoding until it reaches such an encoding.
 */
#include "platform/text_encoding.h"

bool isUtf16(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE ||
           encoding == TextEncoding::Utf16LEUnmarked || encoding == TextEncoding::Utf16BEUnmarked;
}

TextEncoding fallbackEncoding(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::ShiftJis:
        return TextEncoding::Utf8;
    case TextEncoding::Utf16LEUnmarked:
        return TextEncoding::Utf16LE;
    case TextEncoding::Utf16BEUnmarked:
        return TextEncoding::Utf16BE;
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        break;
    }
    // Utf8 and every marked encoding land here, so Utf8Bom falls back to itself.
    return TextEncoding::Utf8Bom;
}

TextEncoding markedEncoding(TextEncoding encoding)
{
    const auto marked = [](TextEncoding e) {
        return e == TextEncoding::Utf8Bom || e == TextEncoding::Utf16LE ||
               e == TextEncoding::Utf16BE;
    };
    // Ends within two steps: ShiftJis gives Utf8, then Utf8Bom; Utf16LEUnmarked gives Utf16LE at
    // once.
    while (!marked(encoding))
        encoding = fallbackEncoding(encoding);
    return encoding;
}
