// UTF-16 without a byte-order mark, told by its first bytes alone: by the share of NUL bytes of
// text that is mostly ASCII, or by the characters its units read as in one byte order.
#pragma once

#include "platform/text_encoding.h"

#include <QByteArrayView>
#include <optional>

// How many leading bytes of a file decide its encoding when it carries no byte-order mark.
inline constexpr qsizetype kEncodingProbeBytes = 4096;

// UTF-16 without a mark as the share of NUL bytes in the first kEncodingProbeBytes shows it:
// units of a NUL and an ASCII byte in a third of the units at least, read little-endian or
// big-endian, and NULs hardly at the other place of the units, as in text that is mostly ASCII.
// A unit or two that is no character does not undo it. None when the share shows neither.
std::optional<TextEncoding> unmarkedUtf16ByNulShare(QByteArrayView head);

// UTF-16 without a mark in the first kEncodingProbeBytes. Bytes without a NUL are never taken
// for it: no text in UTF-8 or Shift_JIS holds one. Bytes with one are told by their share of NUL
// bytes (unmarkedUtf16ByNulShare()), or else by the units read in one byte order: every one a
// character of a text (assigned, in a script of a living language or common to scripts,
// surrogates paired, no noncharacter, private use or control code but the layout ones), and
// what ASCII with a stray NUL does not make: two line breaks as units, or enough units with a
// byte outside ASCII or of hiragana beside the units of two ASCII bytes. Where both orders read
// so, the order whose units show more of a text is taken, and neither for a tie: its ASCII and
// line breaks, the units that share the most common high byte (one script's block), and those
// of surrogate pairs, which the other order does not pair. None when they show nothing.
std::optional<TextEncoding> unmarkedUtf16(QByteArrayView head);

// Whether bytes that are no text in UTF-8 or Shift_JIS may be UTF-16 without a mark even where
// unmarkedUtf16() cannot tell it: their first kEncodingProbeBytes read, in one byte order at
// least, as characters of a text. ASCII with stray NULs is not taken for it: bytes of printable
// ASCII, TABs and line breaks alone count only where that order shows a script, which ASCII with
// a stray NUL does not: most units letters of one block below U+1F00, four at least (Thai,
// Arabic, Devanagari, whose units hold a control code or TAB beside an ASCII byte), or two
// ideographs or more, none with a blank, TAB or line break for a byte, beside units of ASCII
// with a line break (Chinese whose bytes are all ASCII). Binary files do not read as text.
// Bytes with a NUL are no text in UTF-8 or Shift_JIS; those without one are asked only once they
// do not read as text there (looksLikeText()): text in Shift_JIS often reads so, its pairs as
// ideographs. Bytes whose NULs all stand past the first kEncodingProbeBytes are not taken.
bool mayBeUnmarkedUtf16(QByteArrayView head);
