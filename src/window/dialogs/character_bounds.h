// Where the characters of a text begin and end, as a reader sees them, for the searches.
#pragma once

#include <QStringView>

#include <optional>

// The characters of a text as a reader sees them (grapheme clusters): a base with its combining
// marks, a surrogate pair, a flag, an emoji sequence, a keycap and an Indic conjunct are one
// character each, as ICU's character break iterator tells them. Most pairs of neighbours are
// judged by their own kinds, without the iterator; it is set on the text only when a pair needs
// the text in front of it. The text must outlive the object and stay as it is.
class CharacterBounds {
public:
    // settled: no character begins strictly between the text's start and settled, which spares
    // a look back for where the first one ends (0 when nothing is known).
    explicit CharacterBounds(QStringView text, qsizetype settled = 0);

    // Whether index lies between two characters, or at the text's start or end; never inside a
    // surrogate pair.
    bool isBound(qsizetype index);
    // The base (the first code point) of the character that ends at index, a bound; 0 for none.
    char32_t baseBefore(qsizetype index);
    // The code point that begins at index, a pair whole; 0 at the end.
    char32_t codePointAt(qsizetype index) const;

private:
    // Where the code point that ends at index begins.
    qsizetype codePointStartBefore(qsizetype index) const;

    QStringView text_;
    qsizetype settled_;
    // Tells the iterator's text apart from the one of another object, which may have set it.
    quint64 id_;
};

// Whether a character always ends between the code points before and after, whatever stands in
// front of before: true or false where their kinds tell it, nothing where only the text in front
// can (a flag's half, an emoji or a consonant joined to what is in front).
std::optional<bool> partsBetween(char32_t before, char32_t after);
