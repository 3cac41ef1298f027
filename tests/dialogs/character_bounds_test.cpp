// The pairs of neighbours the searches judge without ICU's break iterator are judged as it judges
// them, for every code point in front of the plain characters and the marks, whatever stands in
// front of that.
#include "dialogs/character_bounds.h"

#include <QList>
#include <QString>
#include <gtest/gtest.h>

#include <unicode/ubrk.h>

#include <ios>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

struct CloseIterator {
    void operator()(UBreakIterator* it) const { ubrk_close(it); }
};

// Appends c as it is, U+FEFF included.
void append(QString& text, char32_t c)
{
    if (QChar::requiresSurrogates(c)) {
        text += QChar(QChar::highSurrogate(c));
        text += QChar(QChar::lowSurrogate(c));
    } else {
        text += QChar(char16_t(c));
    }
}

// What the iterator says of the place between before and after, behind front.
bool iteratorParts(UBreakIterator* it, const QString& front, char32_t before, char32_t after)
{
    QString text = front;
    append(text, before);
    const qsizetype between = text.size();
    append(text, after);
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setText(it, QStringView(text).utf16(), int32_t(text.size()), &status);
    EXPECT_FALSE(U_FAILURE(status));
    return ubrk_isBoundary(it, int32_t(between));
}

TEST(CharacterBounds, PairsJudgedByTheirKindsAgreeWithTheBreakIterator)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UBreakIterator, CloseIterator> it(
        ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status));
    ASSERT_FALSE(U_FAILURE(status));
    // ASCII, kana, kanji, the emoji below U+0300, a mark, the joiner, a spacing mark (Thai SARA
    // AM), LF.
    const char32_t afters[] = {U'-', U'A', U'\u3042', U'\u6F22', U'\u00A9', U'\u0301',
                               U'\u200D', U'\u0E33', U'\n'};
    // Emoji and a joiner, a flag's half, a Hindi consonant and virama, a prepended mark.
    const QString fronts[] = {QString(), u"👨"_s, u"👨\u200D"_s, u"🇯"_s, u"\u0915\u094D"_s,
                              u"\u0600"_s};
    int judged = 0;
    for (char32_t before = 0; before <= 0x10FFFF; ++before) {
        // Surrogates are no code points; beyond the first two planes but for the tags and
        // variation selectors, characters are kanji or private, of the same kind as ones seen.
        if ((before >= 0xD800 && before < 0xE000) || (before >= 0x20000 && before < 0xE0000) ||
            before >= 0xE1000)
            continue;
        for (const char32_t after : afters) {
            const std::optional<bool> parts = partsBetween(before, after);
            if (!parts)
                continue;
            ++judged;
            // The place's own kinds, then the fronts for the code points with a kind of their
            // own (every one below U+0300 is plain, as are the kanji).
            const bool plain = (before >= 0x20 && before < 0x300) || (before >= 0x4E00 && before < 0xA000);
            for (const QString& front : fronts) {
                if (plain && !front.isEmpty())
                    break;
                ASSERT_EQ(*parts, iteratorParts(it.get(), front, before, after))
                    << std::hex << "U+" << quint32(before) << " U+" << quint32(after)
                    << " behind " << front.toStdString();
            }
        }
    }
    // Most pairs are judged without the iterator.
    EXPECT_GT(judged, 1'000'000);
}

// A character's bounds on a line of several scripts: never inside a surrogate pair, whole
// flags, skin tones, emoji sequences and keycaps.
TEST(CharacterBounds, BoundsOfALineOfSeveralScripts)
{
    const QString line = u"; ก 👍🇯🇵👍🏽1\uFE0F\u20E3"_s;
    CharacterBounds bounds(line);
    QList<qsizetype> found;
    for (qsizetype i = 0; i <= line.size(); ++i)
        if (bounds.isBound(i))
            found.append(i);
    EXPECT_EQ(found, (QList<qsizetype>{0, 1, 2, 3, 4, 6, 10, 14, 17}));
    EXPECT_EQ(bounds.baseBefore(17), U'1');
    EXPECT_EQ(bounds.baseBefore(14), U'\U0001F44D');
}

} // namespace
