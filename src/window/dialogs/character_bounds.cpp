// Character bounds by the rules of ICU's character break iterator, from ICU's properties of the
// code points.
#include "dialogs/character_bounds.h"

#include <QChar>

#include <unicode/uchar.h>
#include <unicode/uscript.h>

namespace {

// Latin below the combining marks (U+0300), and Japanese punctuation, kana, kanji and full-width
// forms short of the voiced and semi-voiced marks that join the kana in front: no rule joins one
// to what follows it, nor, but for a prepended mark, a zero-width joiner or CR before LF, to what
// stands in front.
bool partsAlways(char32_t c)
{
    return c < 0x300 || (c >= 0x3000 && c < 0x302A) || (c >= 0x3040 && c < 0x3099) ||
           (c >= 0x309B && c < 0x3100) || (c >= 0x4E00 && c < 0xA000) ||
           (c >= 0xFF01 && c < 0xFF9E);
}

int breakKind(char32_t c)
{
    return u_getIntPropertyValue(UChar32(c), UCHAR_GRAPHEME_CLUSTER_BREAK);
}

bool isControl(int kind)
{
    return kind == U_GCB_CONTROL || kind == U_GCB_CR || kind == U_GCB_LF;
}

// The Hangul jamo and syllables that join into one syllable.
bool hangulJoins(int before, int after)
{
    switch (before) {
    case U_GCB_L:
        return after == U_GCB_L || after == U_GCB_V || after == U_GCB_LV || after == U_GCB_LVT;
    case U_GCB_LV:
    case U_GCB_V:
        return after == U_GCB_V || after == U_GCB_T;
    case U_GCB_LVT:
    case U_GCB_T:
        return after == U_GCB_T;
    default:
        return false;
    }
}

bool isFlagHalf(char32_t c)
{
    return breakKind(c) == U_GCB_REGIONAL_INDICATOR;
}

bool isPictographic(char32_t c)
{
    return u_hasBinaryProperty(UChar32(c), UCHAR_EXTENDED_PICTOGRAPHIC);
}

bool isMark(char32_t c)
{
    return breakKind(c) == U_GCB_EXTEND;
}

// The scripts whose conjuncts the iterator keeps whole: Devanagari, Bengali, Gujarati, Oriya,
// Telugu and Malayalam.
bool inConjunctScript(char32_t c)
{
    UErrorCode status = U_ZERO_ERROR;
    switch (uscript_getScript(UChar32(c), &status)) {
    case USCRIPT_DEVANAGARI:
    case USCRIPT_BENGALI:
    case USCRIPT_GUJARATI:
    case USCRIPT_ORIYA:
    case USCRIPT_TELUGU:
    case USCRIPT_MALAYALAM:
        return true;
    default:
        return false;
    }
}

bool isSyllabic(char32_t c, int category)
{
    return u_getIntPropertyValue(UChar32(c), UCHAR_INDIC_SYLLABIC_CATEGORY) == category &&
           inConjunctScript(c);
}

bool isConsonant(char32_t c)
{
    return isSyllabic(c, U_INSC_CONSONANT);
}

bool isVirama(char32_t c)
{
    return isSyllabic(c, U_INSC_VIRAMA);
}

// What may stand between a virama and the consonants on either side of it: marks with a
// combining class, the viramas among them, and joiners.
bool holdsConjunct(char32_t c)
{
    const int kind = breakKind(c);
    return kind == U_GCB_ZWJ || (kind == U_GCB_EXTEND && u_getCombiningClass(UChar32(c)) != 0);
}

bool unmarked(char32_t)
{
    return false;
}

} // namespace

std::optional<bool> partsBetween(char32_t before, char32_t after)
{
    if (before == u'\r' && after == u'\n')
        return false;
    if (partsAlways(before) && partsAlways(after))
        return true;
    const int beforeKind = breakKind(before);
    const int afterKind = breakKind(after);
    if (isControl(beforeKind) || isControl(afterKind))
        return true;
    // Marks and the joiner stay with whatever stands in front, a prepended mark with whatever
    // follows it.
    if (afterKind == U_GCB_EXTEND || afterKind == U_GCB_ZWJ || afterKind == U_GCB_SPACING_MARK ||
        beforeKind == U_GCB_PREPEND || hangulJoins(beforeKind, afterKind))
        return false;
    if (beforeKind == U_GCB_REGIONAL_INDICATOR && afterKind == U_GCB_REGIONAL_INDICATOR)
        return std::nullopt;
    if (beforeKind == U_GCB_ZWJ && isPictographic(after))
        return std::nullopt;
    if (holdsConjunct(before) && isConsonant(after))
        return std::nullopt;
    return true;
}

CharacterBounds::CharacterBounds(QStringView text, qsizetype settled)
    : text_(text), settled_(settled)
{
}

void CharacterBounds::setText(QStringView text, qsizetype same, qsizetype settled)
{
    text_ = text;
    settled_ = settled;
    // A last high surrogate may have found its low half.
    if (same > 0 && same <= text.size() && text[same - 1].isHighSurrogate())
        --same;
    for (Run* run : {&flagHalves_, &emojiMarks_, &conjunctMarks_}) {
        if (run->end <= same)
            continue;
        if (run->start >= same) {
            *run = Run{};
            continue;
        }
        run->end = same;
        if (run->marked >= same)
            run->marked = -1;
    }
}

bool CharacterBounds::isBound(qsizetype index)
{
    if (index <= 0 || index >= text_.size())
        return true;
    if (text_[index - 1].isHighSurrogate() && text_[index].isLowSurrogate())
        return false;
    const char32_t before = codePointAt(codePointStartBefore(index));
    const char32_t after = codePointAt(index);
    if (const std::optional<bool> parts = partsBetween(before, after))
        return *parts;
    return !joinedByFront(index, before, after);
}

bool CharacterBounds::joinedByFront(qsizetype index, char32_t before, char32_t after)
{
    // A flag pairs the halves of a run from its start: a half joins the one in front of it
    // when an odd number of halves stand there. Each half is a surrogate pair.
    if (isFlagHalf(before))
        return (index - runBefore(flagHalves_, index, isFlagHalf, unmarked).start) / 2 % 2 == 1;
    // An emoji, marks and a joiner join the emoji behind them.
    if (isPictographic(after)) {
        const Run& marks = runBefore(emojiMarks_, codePointStartBefore(index), isMark, unmarked);
        return isPictographic(codePointBefore(marks.start));
    }
    // A consonant, a virama among marks and joiners, and the consonant behind them are one.
    const Run& marks = runBefore(conjunctMarks_, index, holdsConjunct, isVirama);
    return marks.marked >= 0 && marks.marked < index && isConsonant(codePointBefore(marks.start));
}

template <typename Member, typename Marked>
const CharacterBounds::Run& CharacterBounds::runBefore(Run& known, qsizetype end, Member member,
                                                       Marked marked)
{
    if (known.start >= 0 && known.start <= end && end <= known.end)
        return known;
    qsizetype start = end;
    qsizetype firstMarked = -1;
    while (start > 0) {
        // The rest of the run is known.
        if (start == known.end && known.start >= 0) {
            if (known.marked >= 0)
                firstMarked = known.marked;
            start = known.start;
            break;
        }
        const qsizetype previous = codePointStartBefore(start);
        const char32_t c = codePointAt(previous);
        if (!member(c))
            break;
        if (marked(c))
            firstMarked = previous;
        start = previous;
    }
    known = Run{start, end, firstMarked};
    return known;
}

char32_t CharacterBounds::baseBefore(qsizetype index)
{
    if (index <= 0)
        return 0;
    qsizetype start = codePointStartBefore(index);
    while (!isBound(start)) {
        if (start <= settled_)
            return codePointAt(0);
        start = codePointStartBefore(start);
    }
    return codePointAt(start);
}

char32_t CharacterBounds::codePointAt(qsizetype index) const
{
    if (index >= text_.size())
        return 0;
    const QChar c = text_[index];
    if (c.isHighSurrogate() && index + 1 < text_.size() && text_[index + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text_[index + 1]);
    return c.unicode();
}

char32_t CharacterBounds::codePointBefore(qsizetype start) const
{
    return start > 0 ? codePointAt(codePointStartBefore(start)) : 0;
}

qsizetype CharacterBounds::codePointStartBefore(qsizetype index) const
{
    if (index >= 2 && text_[index - 1].isLowSurrogate() && text_[index - 2].isHighSurrogate())
        return index - 2;
    return index - 1;
}
