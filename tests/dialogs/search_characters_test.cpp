// The editor's searches take a character whole, through the find and replace dialogs: a match
// begins and ends between characters as a reader sees them (a surrogate pair, a base with its
// combining marks, a flag, an emoji sequence), and a whole word is judged by the character on
// each side, by its base.
#include "dialogs/editor_search.h"
#include "dialogs/find_replace_dialog.h"
#include "platform_ui/editor_text.h"
#include "support/kept_tool_language.h"
#include "support/quiet_form.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString kIssueLine = u"\tLD\tGR1,A\t; 吉LD 𠮷LD LD𠮷 LD　X"_s;
const QString kVoicedKa = u"か\u3099 か が"_s; // a decomposed が, a lone か and a composed が

struct CharacterSearch {
    const char* name;
    QString text;
    QString find;
    bool matchCase;
    bool wholeWord;
    std::vector<int> starts; // where the matches begin, in code units of the text
};

const CharacterSearch kCharacterSearches[] = {
    {"LettersOutsideTheBasicPlaneJoinAWord", kIssueLine, u"LD"_s, false, true, {1, 26}},
    {"EveryPartOfAWordWithoutWholeWord", kIssueLine, u"LD"_s, false, false, {1, 13, 18, 21, 26}},
    {"EmojiIsNoLetterBesideAWord", u"😀LD LD😀 LD"_s, u"LD"_s, false, true, {2, 5, 10}},
    {"DecomposedCharacterHoldsNoMatchOfItsBase", kVoicedKa, u"か"_s, true, false, {3}},
    {"DecomposedCharacterIsFoundWhole", kVoicedKa, u"か\u3099"_s, true, false, {0}},
    {"AccentedLetterHoldsNoMatchOfItsBase", u"e\u0301 e \u00E9"_s, u"e"_s, false, false, {3}},
    {"LetterWithAMarkInFrontJoinsAWord", u"e\u0301LD LD"_s, u"LD"_s, false, true, {5}},
    {"LetterWithAMarkBehindJoinsAWord", u"LDe\u0301 LD"_s, u"LD"_s, false, true, {5}},
    {"WordEndingInAMarkEndsWithItsCharacter",
     u"e\u0301 xe\u0301 e\u0301\u0301"_s,
     u"e\u0301"_s,
     false,
     true,
     {0}},
    {"MarkIsACharacterOfItsOwnOnlyAfterAControl",
     u"\t\u0301 e\u0301"_s,
     u"\u0301"_s,
     true,
     false,
     {1}},
    {"HalfWidthVoicedMarkJoinsItsKana", u"ｶﾞ ｶ"_s, u"ｶ"_s, true, false, {3}},
    {"HalfOfAPairIsNeverFound", u"𠮷 吉"_s, QString(QChar(0xD842)), true, false, {}},
    {"CaseOutsideTheBasicPlane", u"𐐀 𐐨"_s, u"𐐨"_s, false, false, {0, 3}},
    {"SameCaseOutsideTheBasicPlane", u"𐐀 𐐨"_s, u"𐐨"_s, true, false, {3}},
    {"FlagsArePairs", u"🇯🇵🇯🇵"_s, u"🇵🇯"_s, true, false, {}},
    {"EachFlagIsFound", u"🇯🇵🇯🇵"_s, u"🇯🇵"_s, true, false, {0, 4}},
    {"EmojiSequenceHoldsNoMatchOfItsFirst", u"👨\u200D👩 👨"_s, u"👨"_s, true, false, {6}},
    // Characters the Unicode rules join however the text around them reads.
    {"FlagAfterAnEmojiIsWhole", u"; 👍🇯🇵"_s, u"🇯"_s, true, false, {}},
    {"FlagAfterAnEmojiIsFound", u"; 👍🇯🇵"_s, u"🇯🇵"_s, true, false, {4}},
    {"SkinToneOnALineWithThai", u"; ก 👍🏽"_s, u"👍"_s, true, false, {}},
    {"FamilyOnALineWithThai", u"; สวัสดี 👨\u200D👩\u200D👧"_s, u"👨"_s, true, false, {}},
    {"KeycapOnALineWithThai", u"; ก 1\uFE0F\u20E3"_s, u"1"_s, true, false, {}},
    {"KeycapCountsByItsDigit", u"; 1\uFE0F\u20E3LD"_s, u"LD"_s, false, true, {}},
    {"KeycapCountsByItsDigitOnALineWithThai", u"; ก 1\uFE0F\u20E3LD"_s, u"LD"_s, false, true, {}},
    {"HalfOfAPairOnALineWithBengali", u"; ক 𠮷"_s, QString(QChar(0xD842)), true, false, {}},
    {"OtherHalfOfAPairOnALineWithTamil", u"; க 𠮷"_s, QString(QChar(0xDFB7)), true, false, {}},
    {"PairOnALineWithKhmer", u"; ក 𠮷"_s, u"𠮷"_s, true, false, {4}},
    {"ConjunctIsOneCharacter", u"क्ष क्"_s, u"क्"_s, true, false, {4}},
    {"SecondHalvesInARunOfFlagsAreNeverFound", u"🇯🇵🇯🇵🇯🇵"_s, u"🇵"_s, true, false, {}},
    {"HalfAloneAtTheEndOfARunOfFlags", u"🇯🇵🇯🇵🇯"_s, u"🇯"_s, true, false, {8}},
    // A word refused for the letter in front of it leaves the character behind it free.
    {"PunctuationAfterARefusedOne", u"; です。。"_s, u"。"_s, false, true, {5}},
    {"DashAfterARefusedOne", u"LD GR1,A ; X--"_s, u"-"_s, false, true, {13}},
    {"IdeographicSpaceAfterARefusedOne", u"a\u3000\u3000"_s, u"\u3000"_s, false, true, {2}},
};

// Parameters are named by their cases' names in a failure.
void PrintTo(const CharacterSearch& c, std::ostream* os)
{
    *os << c.name;
}

class SearchCharacters : public ::testing::Test, private KeptToolLanguage, protected QuietForm {
protected:
    SearchCharacters() { form.SetLangFlag(1); }

    // Opens a search action's dialog the way its menu item does.
    FindReplaceDialog* open(QAction* menuItem, QAction* action)
    {
        menuItem->trigger();
        return form.findChild<FindReplaceDialog*>(action->objectName() + u"Dialog"_s);
    }
    void setOptions(FindReplaceDialog* dialog, const QString& find, bool matchCase, bool wholeWord)
    {
        dialog->FindTextEdit->setText(find);
        dialog->MatchCaseCheckBox->setChecked(matchCase);
        dialog->WholeWordCheckBox->setChecked(wholeWord);
    }
    void placeCaret(int position)
    {
        QTextCursor caret(form.Memo->document());
        caret.setPosition(position);
        form.Memo->setTextCursor(caret);
    }
    // Where Find Next stops, one press after another until it finds nothing more.
    std::vector<int> findNextStops(FindReplaceDialog* dialog)
    {
        std::vector<int> stops;
        boxes.texts.clear();
        for (int press = 0; press < 20 && boxes.texts.isEmpty(); ++press) {
            dialog->FindNextButton->click();
            if (boxes.texts.isEmpty())
                stops.push_back(form.Memo->textCursor().selectionStart());
        }
        return stops;
    }
    // Replace pressed again and again from the top, each press replacing the match that Find
    // Next selected; the number replaced.
    int replaceOneByOne(FindReplaceDialog* dialog)
    {
        placeCaret(0);
        boxes.texts.clear();
        dialog->FindNextButton->click();
        int count = 0;
        while (boxes.texts.isEmpty() && count < 20) {
            dialog->ReplaceButton->click();
            ++count;
        }
        return count;
    }
    // Replace All, and Replace pressed match by match, on the text: both make expected of it
    // with count replacements.
    void expectReplaced(FindReplaceDialog* dialog, const QString& text, const QString& expected,
                        int count)
    {
        form.Memo->setPlainText(text);
        EXPECT_EQ(dialog->ReplaceAll(), count);
        EXPECT_EQ(editorText(form.Memo), expected);

        form.Memo->setPlainText(text);
        EXPECT_EQ(replaceOneByOne(dialog), count);
        EXPECT_EQ(editorText(form.Memo), expected);
    }
};

class SearchCharactersTable : public SearchCharacters,
                              public ::testing::WithParamInterface<CharacterSearch> {};

// Find Next stops at the same places downwards from the top and upwards from the end.
TEST_P(SearchCharactersTable, FindNextStopsOnlyAtWholeCharactersBothWays)
{
    const CharacterSearch& c = GetParam();
    FindReplaceDialog* dialog = open(form.FindMenuItem, form.SearchFind1);
    ASSERT_NE(dialog, nullptr);
    form.Memo->setPlainText(c.text);
    setOptions(dialog, c.find, c.matchCase, c.wholeWord);
    ASSERT_EQ(dialog->FindTextEdit->text(), c.find);

    dialog->DownRadioButton->setChecked(true);
    placeCaret(0);
    EXPECT_EQ(findNextStops(dialog), c.starts);
    EXPECT_EQ(boxes.texts, QStringList{u"Cannot find \"%1\"."_s.arg(c.find)});

    dialog->UpRadioButton->setChecked(true);
    placeCaret(int(c.text.size()));
    EXPECT_EQ(findNextStops(dialog), std::vector<int>(c.starts.rbegin(), c.starts.rend()));
}

// Replace All replaces those matches and no more, as Replace pressed match by match does.
TEST_P(SearchCharactersTable, ReplaceAllReplacesOnlyWholeCharacters)
{
    const CharacterSearch& c = GetParam();
    FindReplaceDialog* dialog = open(form.ReplaceMenuItem, form.SearchReplace1);
    ASSERT_NE(dialog, nullptr);
    setOptions(dialog, c.find, c.matchCase, c.wholeWord);
    dialog->ReplaceTextEdit->setText(u"X"_s);
    QString expected = c.text;
    for (auto start = c.starts.rbegin(); start != c.starts.rend(); ++start)
        expected.replace(*start, c.find.size(), u"X"_s);
    expectReplaced(dialog, c.text, expected, int(c.starts.size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, SearchCharactersTable, ::testing::ValuesIn(kCharacterSearches),
                         [](const auto& info) { return std::string(info.param.name); });

// The line of a source with 吉 and 𠮷 beside LD: Replace All of LD as a whole word says so.
TEST_F(SearchCharacters, ReplaceAllOfAWholeWordCountsOnlyTheWordsThatStandAlone)
{
    FindReplaceDialog* dialog = open(form.ReplaceMenuItem, form.SearchReplace1);
    ASSERT_NE(dialog, nullptr);
    form.Memo->setPlainText(kIssueLine);
    setOptions(dialog, u"LD"_s, false, true);
    dialog->ReplaceTextEdit->setText(u"X"_s);
    dialog->ReplaceAllButton->click();
    EXPECT_EQ(dialog->StatusBar1->currentMessage(), u"2 replaced."_s);
    EXPECT_EQ(editorText(form.Memo), u"\tX\tGR1,A\t; 吉LD 𠮷LD LD𠮷 X　X"_s);
}

struct ReplacedFront {
    const char* name;
    QString text;
    QString find;
    QString replacement;
    bool wholeWord;
    QString expected;
    int count = 1;
};

QString repeatedText(const QString& part, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

// A replacement changes the characters in front of the next match: a mark that stood alone
// behind a tab joins the letter written in its place, and a replaced letter with a mark in front
// of a whole word makes it part of a word.
const ReplacedFront kReplacedFronts[] = {
    {"MarkJoinsTheReplacementInFront", u"\u0301\t\u0301\t"_s, u"\u0301\t"_s, u"e"_s, false,
     u"e\u0301\t"_s},
    {"MarkedLetterInFrontJoinsAWord", u" --"_s, u"-"_s, u"e\u0301"_s, true, u" e\u0301-"_s},
    // However many marks or flags' halves the replacement ends in.
    {"LetterWithManyMarksInFrontJoinsAWord", u"--"_s, u"-"_s,
     u"a"_s + repeatedText(u"\u0301"_s, 70), true, u"a"_s + repeatedText(u"\u0301"_s, 70) + u"-"_s},
    {"LetterWithThousandsOfMarksInFrontJoinsAWord", u"--"_s, u"-"_s,
     u"a"_s + repeatedText(u"\u0301"_s, 5000), true,
     u"a"_s + repeatedText(u"\u0301"_s, 5000) + u"-"_s},
    {"OddRunOfFlagHalvesTakesTheNextHalf", u"🇵🇵🇵🇵"_s, u"🇵🇵"_s, repeatedText(u"🇶"_s, 33),
     false, repeatedText(u"🇶"_s, 33) + u"🇵🇵"_s},
    {"LongOddRunOfFlagHalvesTakesTheNextHalf", u"🇵🇵🇵🇵"_s, u"🇵🇵"_s,
     repeatedText(u"🇶"_s, 2001), false, repeatedText(u"🇶"_s, 2001) + u"🇵🇵"_s},
    {"EvenRunOfFlagHalvesLeavesTheNextFlag", u"🇵🇵🇵🇵"_s, u"🇵🇵"_s, repeatedText(u"🇶"_s, 34),
     false, repeatedText(u"🇶"_s, 68), 2},
    // Marks written in the place of one match after another join the character in front.
    {"MarksWrittenOneAfterAnotherJoinOneCharacter", u".---"_s, u"-"_s, u"\u0301"_s, true,
     u"."_s + repeatedText(u"\u0301"_s, 3), 3},
    {"ThaiLettersBecomeMarksOfOneLetter", u"a"_s + repeatedText(u"ก"_s, 6), u"ก"_s, u"\u0301"_s,
     false, u"a"_s + repeatedText(u"\u0301"_s, 6), 6},
    // Joiners written between emoji make one emoji sequence of the whole line.
    {"JoinersMakeOneEmojiSequence", repeatedText(u"😀 "_s, 6), u" "_s, u"\u200D"_s, false,
     repeatedText(u"😀\u200D"_s, 6), 6},
    {"JoinersMakeOneEmojiSequenceOfWholeWords", repeatedText(u"😀 "_s, 6), u" "_s,
     u"\u200D"_s, true, repeatedText(u"😀\u200D"_s, 6), 6},
    {"HalvesWrittenBetweenHalvesMakeFlags", repeatedText(u"🇯x"_s, 6), u"x"_s, u"🇵"_s, false,
     repeatedText(u"🇯🇵"_s, 6), 6},
    // Marks written behind a conjunct's virama part it from the consonant behind them.
    {"MarksBehindAViramaPartTheConsonantsBehind", u"क्"_s + repeatedText(u"क"_s, 6), u"क"_s,
     u"\u093C"_s, false, u"क्क"_s + repeatedText(u"\u093C"_s, 5), 5},
};

void PrintTo(const ReplacedFront& c, std::ostream* os)
{
    *os << c.name;
}

class ReplacedFrontTable : public SearchCharacters,
                           public ::testing::WithParamInterface<ReplacedFront> {};

TEST_P(ReplacedFrontTable, ReplaceAllJudgesTheTextAsItsReplacementsLeaveIt)
{
    const ReplacedFront& c = GetParam();
    FindReplaceDialog* dialog = open(form.ReplaceMenuItem, form.SearchReplace1);
    ASSERT_NE(dialog, nullptr);
    setOptions(dialog, c.find, true, c.wholeWord);
    dialog->ReplaceTextEdit->setText(c.replacement);
    expectReplaced(dialog, c.text, c.expected, c.count);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplacedFrontTable, ::testing::ValuesIn(kReplacedFronts),
                         [](const auto& info) { return std::string(info.param.name); });

// Replace All against Replace pressed match by match (each press replacing the match Find Next
// selected, the next search starting behind it), on rounds of random texts of pieces of pool.
void expectReplaceAllAgrees(const QStringList& pool, quint32 seed)
{
    QRandomGenerator random(seed);
    const auto make = [&](int most) {
        QString text;
        for (int n = int(random.bounded(1, most + 1)); n > 0; --n)
            text += pool[int(random.bounded(qsizetype(pool.size())))];
        return text;
    };
    QPlainTextEdit all;
    QTextDocument byOne;
    for (int round = 0; round < 1500; ++round) {
        const QString text = make(10);
        const QString find = make(2);
        const QString replacement = make(3);
        const FindOptions options{true, round % 2 == 0, true};
        SCOPED_TRACE(::testing::Message()
                     << "text " << text.toStdString() << ", find " << find.toStdString()
                     << ", replacement " << replacement.toStdString() << ", whole word "
                     << options.wholeWord);
        all.setPlainText(text);
        const int count = replaceAllInEditor(&all, find, replacement, options);
        byOne.setPlainText(text);
        int pressed = 0;
        for (QTextCursor found = findInDocument(&byOne, find, 0, options); !found.isNull();
             found = findInDocument(&byOne, find, found.position(), options)) {
            found.insertText(replacement);
            ++pressed;
        }
        ASSERT_EQ(count, pressed);
        ASSERT_EQ(editorText(&all), byOne.toRawText());
    }
}

// On texts of characters that join what stands in front of them: marks, flags' halves, joiners,
// Thai vowels and the ideographic space, and long runs of them.
TEST(ReplaceAllAgrees, WithReplacePressedMatchByMatchOnJoiningCharacters)
{
    expectReplaceAllAgrees({u"a"_s, u"-"_s, u"\u0301"_s, u"🇵"_s, u"🇶"_s, u"\u200D"_s, u"👨"_s,
                            u"ก"_s, u"\u0E33"_s, u" "_s, u"\u3000"_s, u"。"_s, u"1"_s,
                            u"\uFE0F"_s, u"\u20E3"_s,
                            // Longer than any window of context a judgement might keep.
                            QString(40, QChar(0x301)), repeatedText(u"🇶"_s, 17)},
                           97);
}

// On texts of conjuncts, Hangul, emoji sequences and prepended marks, which join by what stands
// further in front.
TEST(ReplaceAllAgrees, WithReplacePressedMatchByMatchOnConjunctsHangulAndEmojiSequences)
{
    expectReplaceAllAgrees({u"a"_s, u" "_s, u"\u0915"_s, u"\u094D"_s, u"\u093C"_s, u"\u200D"_s,
                            u"😀"_s, u"\u00A9"_s, u"\u0301"_s, u"\u1100"_s, u"\u1161"_s,
                            u"\u11A8"_s, u"\uAC00"_s, u"\u0600"_s, u"🇯"_s,
                            QString(20, QChar(0x93C)), repeatedText(u"😀\u200D"_s, 9)},
                           103);
}

struct LineMatch {
    const char* name;
    QString line;
    QString text;
    qsizetype offset;
    bool down;
    qsizetype expected;
};

// The search of one line alone, case-sensitive and not by whole words, as a search of files
// calls it: the offset is where a match may begin at the earliest (down) or the latest (up).
const LineMatch kLineMatches[] = {
    {"SkipsADecomposedCharacter", kVoicedKa, u"か"_s, 0, true, 3},
    {"FromTheLastPlace", u"LD LD"_s, u"LD"_s, 3, true, 3},
    {"NothingFromBehindTheLast", u"LD LD"_s, u"LD"_s, 4, true, -1},
    {"FromInsideAPair", u"𠮷𠮷"_s, u"𠮷"_s, 1, true, 2},
    {"UpwardsFromTheEnd", kVoicedKa, u"か"_s, 6, false, 3},
    {"UpwardsPastADecomposedCharacter", kVoicedKa, u"か"_s, 2, false, -1},
    {"UpwardsFromInsideAPair", u"𠮷𠮷"_s, u"𠮷"_s, 3, false, 2},
    {"NoCaseFolding", u"ld LD"_s, u"LD"_s, 0, true, 3},
    {"EmptyTextIsNeverFound", u"LD"_s, QString(), 0, true, -1},
    {"UpwardsFromTheEndTakesTheLastMatch", u"LD LD"_s, u"LD"_s, 5, false, 3},
    // Nothing stands behind the line's end, not even what ends its string.
    {"NothingUpwardsBehindTheEnd", u"ab"_s, QString(QChar(0)), 2, false, -1},
    {"NothingDownwardsBehindTheEnd", u"ab"_s, QString(QChar(0)), 2, true, -1},
    {"UpwardsATextLongerThanTheLine", u"a"_s, u"ab"_s, 1, false, -1},
};

void PrintTo(const LineMatch& c, std::ostream* os)
{
    *os << c.name;
}

class LineMatchTable : public ::testing::TestWithParam<LineMatch> {};

TEST_P(LineMatchTable, FindsTheMatchOfWholeCharacters)
{
    const LineMatch& c = GetParam();
    EXPECT_EQ(matchInLine(c.line, c.text, c.offset, FindOptions{true, false, c.down}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineMatchTable, ::testing::ValuesIn(kLineMatches),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
