// Where the characters of a text begin and end, as a reader sees them, for the searches.
#pragma once

#include <QStringView>

#include <optional>

// The characters of a text as a reader sees them (grapheme clusters): a base with its combining
// marks, a surrogate pair, a flag, an emoji sequence, a keycap and an Indic conjunct are one
// character each, as ICU's character break iterator tells them. A place is judged by the kinds
// of the code points beside it (ICU's properties), and where their kinds leave it open, by the
// run in front that joins them: the halves of flags, the marks between an emoji and a joiner, or
// the marks and virama behind an Indic consonant. The runs read are kept, so the places of a
// text judged one after another, either way, read each run once, and a text that grows at its
// end keeps them: the cost grows with the text, however long one character is. The text must
// outlive the object and stay as it is but through setText().
class CharacterBounds {
public:
    // settled: no character begins strictly between the text's start and settled, which spares
    // a look back for where the first one ends (0 when nothing is known).
    explicit CharacterBounds(QStringView text, qsizetype settled = 0);

    // The text now reads text, the same as before in its first same code units, and settled is
    // as in the constructor. What is known of those units is kept; of the rest, forgotten.
    void setText(QStringView text, qsizetype same, qsizetype settled);

    // Whether index lies between two characters, or at the text's start or end; never inside a
    // surrogate pair.
    bool isBound(qsizetype index);
    // The base (the first code point) of the character that ends at index, a bound; 0 for none.
    char32_t baseBefore(qsizetype index);
    // The code point that begins at index, a pair whole; 0 at the end.
    char32_t codePointAt(qsizetype index) const;

private:
    // A run of code points of one kind, from start, behind one of another kind or the text's
    // start, to end; marked is where the first one of a narrower kind in it stands (-1: none).
    struct Run {
        qsizetype start = -1; // -1: no run known
        qsizetype end = -1;
        qsizetype marked = -1;
    };

    // The run of code points of the kind member that ends at end, known or read back to its
    // start, and kept in known.
    template <typename Member, typename Marked>
    const Run& runBefore(Run& known, qsizetype end, Member member, Marked marked);
    // Whether the run in front joins before, which ends at index, to after.
    bool joinedByFront(qsizetype index, char32_t before, char32_t after);
    // Where the code point that ends at index begins.
    qsizetype codePointStartBefore(qsizetype index) const;
    // The code point that ends at start, in front of a run; 0 at the text's start.
    char32_t codePointBefore(qsizetype start) const;

    QStringView text_;
    qsizetype settled_;
    Run flagHalves_;    // regional indicators
    Run emojiMarks_;    // marks between an emoji and a joiner
    Run conjunctMarks_; // marks with a combining class and joiners, marked at a virama
};

// Whether a character always ends between the code points before and after, whatever stands in
// front of before: true or false where their kinds tell it, nothing where only the text in front
// can (a flag's half after a half, an emoji after a joiner, an Indic consonant after a virama or
// a mark or joiner that may follow one).
std::optional<bool> partsBetween(char32_t before, char32_t after);
