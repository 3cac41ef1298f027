// The pairs of neighbours the searches judge by their kinds are judged as ICU's break iterator
// judges them, for every code point in front of the plain characters and the marks, whatever
// stands in front of that; and every place of a text, judged in any order or as the text grows,
// is judged as the iterator judges it.
#include "dialogs/character_bounds.h"

#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <unicode/ubrk.h>

#include <algorithm>
#include <ios>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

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

// The iterator's bounds of a text: for each index, whether one lies there, and the base of the
// character that ends there.
class IteratorBounds {
public:
    IteratorBounds()
    {
        UErrorCode status = U_ZERO_ERROR;
        it_.reset(ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status));
        EXPECT_FALSE(U_FAILURE(status));
    }

    void setText(const QString& text)
    {
        bound_.assign(size_t(text.size() + 1), false);
        base_.assign(size_t(text.size() + 1), 0);
        UErrorCode status = U_ZERO_ERROR;
        ubrk_setText(it_.get(), QStringView(text).utf16(), int32_t(text.size()), &status);
        ASSERT_FALSE(U_FAILURE(status));
        const CharacterBounds points(text);
        int32_t start = ubrk_first(it_.get());
        bound_[size_t(start)] = true;
        for (int32_t end = ubrk_next(it_.get()); end != UBRK_DONE; end = ubrk_next(it_.get())) {
            bound_[size_t(end)] = true;
            base_[size_t(end)] = points.codePointAt(start);
            start = end;
        }
    }
    bool isBound(qsizetype index) const { return bound_[size_t(index)]; }
    char32_t baseBefore(qsizetype index) const { return base_[size_t(index)]; }

private:
    std::unique_ptr<UBreakIterator, CloseIterator> it_;
    std::vector<bool> bound_;
    std::vector<char32_t> base_;
};

// Judges the places of text in the order given, each against the iterator, with the base in
// front of each bound.
void expectIteratorBounds(IteratorBounds& expected, const QString& text,
                          const std::vector<qsizetype>& order)
{
    expected.setText(text);
    CharacterBounds bounds(text);
    for (const qsizetype index : order) {
        ASSERT_EQ(bounds.isBound(index), expected.isBound(index))
            << "at " << index << " of " << text.toStdString();
        if (index > 0 && expected.isBound(index)) {
            ASSERT_EQ(bounds.baseBefore(index), expected.baseBefore(index))
                << "in front of " << index << " of " << text.toStdString();
        }
    }
}

std::vector<qsizetype> ascending(const QString& text)
{
    std::vector<qsizetype> order(size_t(text.size() + 1));
    std::iota(order.begin(), order.end(), 0);
    return order;
}

// One code point of each kind the rules tell apart: plain, CR, LF, a control, marks with and
// without a combining class, a virama of a conjunct script and one of another, the joiner, a
// flag's half, a prepended mark, a spacing mark, the five kinds of Hangul, emoji outside and
// inside the first plane, consonants of a conjunct script and of another, Thai, and the two
// halves of a surrogate pair standing alone.
const char32_t kKinds[] = {U'a',      U'\r',     U'\n',     U'\t',     U'\u0301', U'\u200C',
                           U'\u094D', U'\u0BCD', U'\u200D', U'\U0001F1EF', U'\u0600', U'\u0E33',
                           U'\u1100', U'\u1161', U'\u11A8', U'\uAC00', U'\uAC01', U'\U0001F600',
                           U'\u00A9', U'\u0915', U'\u0B95', U'\u0E01', 0xD83D,    0xDE00};

// Every text of up to four code points of those kinds: each rule, and each pair of rules that
// meet, is met.
TEST(CharacterBounds, EveryShortMixOfKindsAgreesWithTheBreakIterator)
{
    constexpr size_t kinds = std::size(kKinds);
    IteratorBounds expected;
    std::vector<size_t> mix;
    int texts = 0;
    while (mix.size() <= 4) {
        QString text;
        for (const size_t kind : mix)
            append(text, kKinds[kind]);
        expectIteratorBounds(expected, text, ascending(text));
        if (::testing::Test::HasFatalFailure())
            return;
        ++texts;
        // The next mix, counting in base kinds.
        size_t digit = 0;
        while (digit < mix.size() && ++mix[digit] == kinds)
            mix[digit++] = 0;
        if (digit == mix.size())
            mix.push_back(0);
    }
    EXPECT_EQ(texts,
              1 + kinds + kinds * kinds + kinds * kinds * kinds + kinds * kinds * kinds * kinds);
}

// Every code point in the places where the run in front decides: behind a virama, between a
// consonant and a virama, in front of a virama, between an emoji's joiner and an emoji, between
// an emoji and its joiner, and between flags' halves. The kinds the runs are read by are the
// iterator's own.
TEST(CharacterBounds, EveryCodePointInARunAgreesWithTheBreakIterator)
{
    const QString places[][2] = {{u"\u0915\u094D"_s, u"\u0915"_s}, {u"\u0915"_s, u"\u0915"_s},
                                 {QString(), u"\u094D\u0915"_s},   {u"😀\u200D"_s, u"\u200D😀"_s},
                                 {u"😀"_s, u"\u200D😀"_s},          {u"🇯"_s, u"🇵"_s}};
    IteratorBounds expected;
    QString text;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // As in the pairs above: the same kinds stand beyond the first two planes.
        if ((c >= 0xD800 && c < 0xE000) || (c >= 0x20000 && c < 0xE0000) || c >= 0xE1000)
            continue;
        for (const auto& [front, behind] : places) {
            text += front;
            append(text, c);
            text += behind;
            text += u'\n';
        }
        // Many code points a text, as the iterator is slow to set on one.
        if (text.size() > 10'000 || c == 0xE0FFF) {
            expectIteratorBounds(expected, text, ascending(text));
            if (::testing::Test::HasFatalFailure())
                return;
            text.clear();
        }
    }
}

// Pieces of the scripts whose characters join what stands in front of them, some long.
QStringList joiningPieces()
{
    return {u"a"_s, u" "_s, u"\r\n"_s,
            // Marks, emoji, joiners and sequences of them.
            u"\u0301"_s, QString(30, QChar(0x301)), u"\u200D"_s, u"😀"_s, u"👨\u200D👩\u200D👧"_s,
            u"\u00A9"_s, u"\uFE0F"_s,
            // Flags' halves and a long odd run of them.
            u"🇯"_s, u"🇵"_s, u"🇯🇵🇯🇵🇯🇵🇯🇵🇯🇵🇯🇵🇯"_s,
            // Hangul jamo and syllables.
            u"\u1100"_s, u"\u1161"_s, u"\u11A8"_s, u"\uAC00"_s, u"\uAC01"_s,
            // Thai, Devanagari with its virama and nukta, a prepended mark, Tamil.
            u"ก"_s, u"\u0E33"_s, u"\u0E31"_s, u"\u0915"_s, u"\u094D"_s, u"\u093C"_s, u"\u0937"_s,
            u"\u0600"_s, u"\u0BCD"_s, u"\u0B95"_s};
}

QString joiningLine(QRandomGenerator& random, const QStringList& pieces, int most)
{
    QString line;
    for (int n = int(random.bounded(1, most + 1)); n > 0; --n)
        line += pieces[int(random.bounded(qsizetype(pieces.size())))];
    return line;
}

// Random lines of joining characters, their places judged upwards, downwards and in no order,
// as the searches judge them, each against the iterator.
TEST(CharacterBounds, RandomJoiningLinesAgreeWithTheBreakIteratorInEveryOrder)
{
    const QStringList pieces = joiningPieces();
    QRandomGenerator random(103);
    IteratorBounds expected;
    for (int round = 0; round < 1000; ++round) {
        const QString line = joiningLine(random, pieces, 40);
        std::vector<qsizetype> order = ascending(line);
        expectIteratorBounds(expected, line, order);
        std::reverse(order.begin(), order.end());
        expectIteratorBounds(expected, line, order);
        std::shuffle(order.begin(), order.end(), random);
        expectIteratorBounds(expected, line, order);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

// A text that grows at its end and is cut back, as Replace All builds the line it judges: it
// appends a piece and judges it, and tries a match and takes it away again. What is kept of the
// text before holds for the text after, and nothing else does.
TEST(CharacterBounds, AGrowingTextKeepsOnlyWhatStillHolds)
{
    // Code points that join by the run in front of them, and the kinds of such runs.
    const QStringList pieces = {u"\u0915"_s, u"\u094D"_s, u"\u093C"_s, u"\u093C"_s, u"\u200D"_s,
                                u"😀"_s,      u"\u0301"_s, u"🇯"_s,     u"🇯"_s,      u"a"_s,
                                u"\u00A9"_s, u"\uAC00"_s, u"\u11A8"_s};
    QRandomGenerator random(1030);
    IteratorBounds expected;
    const auto expectFrom = [&](CharacterBounds& bounds, const QString& text, qsizetype from) {
        expected.setText(text);
        for (qsizetype index = text.size(); index >= std::max<qsizetype>(from, 0); --index)
            ASSERT_EQ(bounds.isBound(index), expected.isBound(index))
                << "at " << index << " of " << text.toStdString();
    };
    for (int round = 0; round < 2000; ++round) {
        QString text;
        CharacterBounds bounds(text);
        for (int step = 0; step < 30; ++step) {
            qsizetype same = text.size();
            if (random.bounded(4) == 0) {
                same = random.bounded(text.size() + 1);
                text.truncate(same);
            }
            const QString piece = joiningLine(random, pieces, 3);
            text += piece;
            bounds.setText(text, same, 0);
            expectFrom(bounds, text, same - 2);
            if (random.bounded(2) == 0) {
                // A match tried behind the text and refused.
                const qsizetype tried = text.size();
                text += joiningLine(random, pieces, 3);
                bounds.setText(text, tried, 0);
                expectFrom(bounds, text, tried - 2);
                text.truncate(tried);
                bounds.setText(text, tried, 0);
            }
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
}

} // namespace
