// Texts of a machine word, shared by every grid and box that shows one.
#pragma once

#include <QString>

#include <vector>

// Texts of a machine word, shared by every grid and box that shows one. Each
// looks at the word's low 16 bits only, except the character text, which
// takes the int as held (a sign-extended word shows no character).
namespace wordtext {

// A text kept per index of table (of size entries, made on first use) and built by
// build(index) the first time it is asked for: grids write the same few texts for
// thousands of rows. An index outside gets a text built into scratch, which the
// next such call replaces.
template <class Build>
const QString& keptText(std::vector<QString>& table, int size, int index, QString& scratch,
                        Build build)
{
    if (index < 0 || index >= size) {
        scratch = build(index);
        return scratch;
    }
    if (table.empty())
        table.resize(static_cast<size_t>(size));
    QString& text = table[static_cast<size_t>(index)];
    if (text.isNull())
        text = build(index);
    return text;
}

// At least four upper-case hexadecimal digits of the value as given.
QString hex4(int value);
// The four hexadecimal digits of the low 16 bits.
QString hex16(int word);
// Right-aligned unsigned and signed decimal texts in the widths given.
QString unsignedText(int word, int width);
QString signedText(int word, int width);
// The same three texts appended to out, for texts built of several parts.
void appendHex16(QString& out, int word);
void appendUnsignedText(QString& out, int word, int width);
void appendSignedText(QString& out, int word, int width);
// The character text of comet2::WordToMoziStr, appended to out.
void appendMoziText(QString& out, int word);
// The memory-grid text of a word: character, hexadecimal, unsigned and signed.
// Words of 0..65535 come from a table filled on first use, so refilling a grid
// shares one text per value instead of building thousands of equal ones.
QString wordColumnText(int word);
// The same text without a copy, for grids that write it for thousands of rows. A
// word outside 0..65535 gets a scratch text that the next such call replaces.
const QString& wordColumnTextRef(int word);

} // namespace wordtext
