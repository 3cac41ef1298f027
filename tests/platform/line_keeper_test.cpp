// The save that keeps the bytes of the lines not edited: which line of the file each line of the
// text is, from the editor's origins or the alignment, and the bytes written for each.
#include "platform/line_alignment.h"
#include "platform/line_keeper.h"
#include "platform/text_codec.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype N = kNoOrigin;

struct KeepCase {
    const char* name;
    QByteArray file;
    TextEncoding encoding;
    QString text;
    std::vector<qsizetype> origins;
    QByteArray written;
    TextEncoding writtenIn;
};

// Each case's text reads back from the bytes written, which keep what the case says.
TEST(LineKeeper, WritesEachLineFromTheLineItIsOrStandsFor)
{
    const KeepCase cases[] = {
        // Nothing tells the lines: an empty line inserted near the top and an edit near the
        // end move no line between, its stray byte and CR LF included.
        {"aligned without origins",
         "A\n\tRET\nB \x80\r\n\tRET\nC\n",
         TextEncoding::Utf8,
         u"A\n\n\tRET\nB \uFFFD\n\tRET\nC X\n"_s,
         {},
         "A\n\n\tRET\nB \x80\r\n\tRET\nC X\n",
         TextEncoding::Utf8},
        // Lines that stand more than once between two placed lines keep their order: the
        // empty line after R is the one that ends in LF.
        {"lines told apart by their order",
         "A\n\r\nR\n\nR\n\r\nB\n",
         TextEncoding::Utf8,
         u"A\nn1\nR\n\nR\nn2\nB\n"_s,
         {0, N, N, N, N, N, 6, 7},
         "A\nn1\nR\n\nR\nn2\nB\n",
         TextEncoding::Utf8},
        // An edited line stands for its origin: the stray byte the edit left stays, and so
        // does its CR LF.
        {"an edited line keeps what the edit left",
         "A\n\xFF x\r\nB\n",
         TextEncoding::Utf8,
         u"A\n\uFFFD xy\nB\n"_s,
         {0, 1, 2, 3},
         "A\n\xFF xy\r\nB\n",
         TextEncoding::Utf8},
        // A line whose mark says it is its origin's, but whose text is another line's (the
        // mark kept by a line broken at its start), is placed by its text.
        {"a mark on another line's text",
         "A\nB \x80\r\nC\n",
         TextEncoding::Utf8,
         u"A\n\nB \uFFFD\nC\n"_s,
         {0, 1, N, 2, 3},
         "A\n\nB \x80\r\nC\n",
         TextEncoding::Utf8},
        // A line moved elsewhere keeps its bytes and its line end.
        {"a moved line",
         "A \x98\r\nB\nC\n",
         TextEncoding::Utf8,
         u"B\nC\nA \uFFFD\n"_s,
         {1, 2, N, 3},
         "B\nC\nA \x98\r\n",
         TextEncoding::Utf8},
        // A copy of a Shift_JIS line with a lost byte takes its bytes, and the file stays
        // Shift_JIS; it ends in the break of new lines.
        {"a copy of a line",
         "A \x80\r\nB\r\n",
         TextEncoding::ShiftJis,
         u"A \uFFFD\nA \uFFFD\nB\n"_s,
         {0, N, 1, 2},
         "A \x80\r\nA \x80\nB\r\n",
         TextEncoding::ShiftJis},
        // Two lines joined keep the stray bytes of both.
        {"a line joined to the one before",
         "A \xFF\nB \x98\nC\n",
         TextEncoding::Utf8,
         u"A \uFFFDB \uFFFD\nC\n"_s,
         {0, 2, 3},
         "A \xFF"
         "B \x98\nC\n",
         TextEncoding::Utf8},
        // A line broken in two keeps the stray bytes of both halves.
        {"a line broken in two",
         "A \xFF B \x98\nC\n",
         TextEncoding::Utf8,
         u"A \uFFFD\n B \uFFFD\nC\n"_s,
         {0, N, 1, 2},
         "A \xFF\n B \x98\nC\n",
         TextEncoding::Utf8},
        // The NEC-selected code of a line not edited stays; ⅰ typed takes the IBM code its
        // line holds it in.
        {"Shift_JIS codes",
         "\xee\xef\r\nX\xfa\x40\n",
         TextEncoding::ShiftJis,
         u"\n\u2170\nX\u2170\u2170\n"_s,
         {N, 0, 1, 2},
         "\n\xee\xef\r\nX\xfa\x40\xfa\x40\n",
         TextEncoding::ShiftJis},
        // The one line that told UTF-8 deleted, the bytes would read as Shift_JIS: they take
        // the mark of UTF-8.
        {"bytes that would read as another encoding",
         u"; 合計\n"_s.toUtf8() + "A \x82\xa0\n",
         TextEncoding::Utf8,
         u"A \uFFFD\uFFFD\n"_s,
         {1, 2},
         "\xEF\xBB\xBF"
         "A \x82\xa0\n",
         TextEncoding::Utf8Bom},
    };
    for (const KeepCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<KeptBytes> kept = bytesKeepingLines(
            c.text, c.file, c.encoding, u"\n"_s, std::span<const qsizetype>(c.origins));
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->bytes.toHex(' ').toStdString(), c.written.toHex(' ').toStdString());
        EXPECT_EQ(kept->encoding, c.writtenIn);
    }
}

// What cannot be written in the encoding gives nothing: a character Shift_JIS lacks, typed.
TEST(LineKeeper, NothingWhereTheEncodingLacksATypedCharacter)
{
    EXPECT_FALSE(bytesKeepingLines(u"A\nB 😀\n"_s, "A\r\nB\r\n", TextEncoding::ShiftJis, u"\r\n"_s));
    EXPECT_FALSE(bytesKeepingLines(u"A\n"_s, "A\n", TextEncoding::Utf8Bom, u"\n"_s));
}

// The settings file in UTF-8: each line the writer left keeps its end, lines of one text too
// (a value of the same text twice among lines written anew), and a line written anew ends in
// the break given.
TEST(LineKeeper, SettingsLinesKeepTheirEnds)
{
    const QByteArray read = "[A]\r\nTop=1\r\n;\r\n;\nLeft=1\n[B]\n";
    EXPECT_EQ(keepingLineEnds("[A]\nTop=2\n;\n;\nLeft=2\n[B]\n", read, "\n"),
              "[A]\r\nTop=2\n;\r\n;\nLeft=2\n[B]\n");
    EXPECT_EQ(keepingLineEnds("[B]\nNew=1\n", read, "\r\n"), "[B]\nNew=1\r\n");
}

// Numbers for lines given as letters, one line a letter.
std::vector<int> numbered(const char* lines)
{
    std::vector<int> out;
    for (const char* c = lines; *c; ++c)
        out.push_back(*c);
    return out;
}

// The lines matched, as pairs of a line of now and a line of was.
std::vector<std::pair<qsizetype, qsizetype>> aligned(const std::vector<int>& was,
                                                     const std::vector<int>& now)
{
    std::vector<qsizetype> match(now.size(), -1);
    alignLines(was, 0, qsizetype(was.size()), now, 0, qsizetype(now.size()), match);
    std::vector<std::pair<qsizetype, qsizetype>> pairs;
    for (std::size_t j = 0; j < now.size(); ++j)
        if (match[j] >= 0)
            pairs.emplace_back(qsizetype(j), match[j]);
    return pairs;
}

// The longest run in order of lines found once on each side, and of the common ends, is
// matched; a line's first equal further on is never taken on its own.
// What the bytes of a file hold that its characters written again would not give back: bytes
// that read as nothing, every code of a character that has several, a surrogate without its
// pair, and line ends other than the usual one; a lone CR and the usual end are not held.
TEST(LineKeeper, HeldBytesAreWhatTheTextDoesNotTell)
{
    using Held = std::vector<std::tuple<qsizetype, qsizetype, char16_t, QByteArray>>;
    struct Case {
        const char* name;
        QByteArray bytes;
        TextEncoding encoding;
        Held characters;
        std::vector<std::pair<qsizetype, QByteArray>> ends;
    };
    const Case cases[] = {
        {"stray bytes of UTF-8", "a\x80\nb\xC0\xAF\r\nc", TextEncoding::Utf8,
         {{0, 1, 0xFFFD, "\x80"}, {1, 1, 0xFFFD, "\xC0"}, {1, 2, 0xFFFD, "\xAF"}},
         {{1, "\r\n"}}},
        {"codes of Shift_JIS, either of two", "\x87\x54\xfa\x4a\x92\x6c\xff\r\r\n",
         TextEncoding::ShiftJis,
         {{0, 0, 0x2160, "\x87\x54"}, {0, 1, 0x2160, "\xfa\x4a"}, {0, 3, 0xFFFD, "\xff"}},
         {{1, "\r\n"}}},
        {"a surrogate without its pair in UTF-16", QByteArray("\xff\xfe" "a\0\x00\xd8\n\0", 8),
         TextEncoding::Utf16LE, {{0, 1, 0xD800, QByteArray("\x00\xd8", 2)}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HeldBytes held = heldBytesOf(c.bytes, c.encoding, u"\n"_s);
        Held characters;
        for (const HeldBytes::Character& h : held.characters)
            characters.emplace_back(h.line, h.column, h.unit, h.bytes);
        EXPECT_EQ(characters, c.characters);
        EXPECT_EQ(held.ends, c.ends);
    }
}

TEST(LineAlignment, KeepsTheLinesAPatienceDiffKeeps)
{
    using Pairs = std::vector<std::pair<qsizetype, qsizetype>>;
    // A new line among repeated ones moves none of them.
    EXPECT_EQ(aligned(numbered("AxRxRxB"), numbered("AxnRxRxB")),
              (Pairs{{0, 0}, {1, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 6}}));
    // A block moved: the longer run stays in order.
    EXPECT_EQ(aligned(numbered("abcdefg"), numbered("aefgbcd")),
              (Pairs{{0, 0}, {1, 4}, {2, 5}, {3, 6}}));
    // Lines found once, between lines found more often.
    EXPECT_EQ(aligned(numbered("xAxBx"), numbered("yxBxAy")), (Pairs{{1, 2}, {2, 3}, {3, 4}}));
    // Reversed: one line of them.
    EXPECT_EQ(aligned(numbered("abcd"), numbered("dcba")).size(), 1u);
}

// Over random lines of few kinds, the pairs are in order on both sides and of equal lines, and
// a line taken out or put in leaves every other line matched.
TEST(LineAlignment, RandomLinesMatchInOrderAndEqual)
{
    QRandomGenerator random(1217);
    for (int round = 0; round < 2000; ++round) {
        std::vector<int> was(std::size_t(random.bounded(40)));
        for (int& n : was)
            n = random.bounded(1 + round % 12);
        std::vector<int> now = was;
        const int edits = random.bounded(4);
        for (int e = 0; e < edits; ++e) {
            const auto at = now.begin() + random.bounded(int(now.size()) + 1);
            if (random.bounded(2) == 0 || at == now.end())
                now.insert(at, 100 + e);
            else
                now.erase(at);
        }
        SCOPED_TRACE(round);
        const auto pairs = aligned(was, now);
        for (std::size_t k = 0; k < pairs.size(); ++k) {
            EXPECT_EQ(now[std::size_t(pairs[k].first)], was[std::size_t(pairs[k].second)]);
            if (k > 0) {
                EXPECT_LT(pairs[k - 1].first, pairs[k].first);
                EXPECT_LT(pairs[k - 1].second, pairs[k].second);
            }
        }
        // One line put in: every line of was is matched.
        if (edits == 1 && now.size() > was.size()) {
            EXPECT_EQ(pairs.size(), was.size());
        }
        if (HasFailure())
            return;
    }
}

} // namespace
