#pragma once

#include <QString>

// Texts of a machine word, shared by every grid and box that shows one. Each
// looks at the word's low 16 bits only, except the character text, which
// takes the int as held (a sign-extended word shows no character).
namespace wordtext {

// At least four upper-case hexadecimal digits of the value as given.
QString hex4(int value);
// The four hexadecimal digits of the low 16 bits.
QString hex16(int word);
// Right-aligned unsigned and signed decimal texts in the widths given.
QString unsignedText(int word, int width);
QString signedText(int word, int width);
// The memory-grid text of a word: character, hexadecimal, unsigned and signed.
// Words of 0..65535 come from a table filled on first use, so refilling a grid
// shares one text per value instead of building thousands of equal ones.
QString wordColumnText(int word);
// The same text without a copy, for grids that write it for thousands of rows. A
// word outside 0..65535 gets a scratch text that the next such call replaces.
const QString& wordColumnTextRef(int word);

} // namespace wordtext
