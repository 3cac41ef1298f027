// Tests of the character kind checks: capitals and digits, hex digits and lower-case letters.
#include "line_checks_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// Uses the line-checks fixture unchanged.
class CharKindTest : public LineChecksTest {};

struct KindCase {
    const char* name;
    QString text;
    int result;
};

// The check returns 1 when any character, the first included, falls outside A–Z and 0–9. The case
// with '[', the character just after 'Z', shows the upper bound is exact, and a full-width capital
// also counts as outside. Empty text gives 0.
TEST_F(CharKindTest, HasNonUpperAlnumAcceptsOnlyCapitalsAndDigits)
{
    const KindCase cases[] = {
        {"capitals and digits", u"AB12Z9"_s, 0},
        {"a digit first still counts as a digit", u"1AB"_s, 0},
        {"empty text", QString(), 0},
        {"hyphen", u"A-B"_s, 1},
        {"lowercase letter", u"ABc"_s, 1},
        {"blank", u"A B"_s, 1},
        {"full-width capital", u"ＡB"_s, 1},
        {"the first character counts too", u"#AB"_s, 1},
        {"letter after Z", u"[A"_s, 1},
    };
    for (const KindCase& c : cases)
        EXPECT_EQ(CorrectScode::HasNonUpperAlnum(c.text), c.result) << c.name;
}

// Index 0 is skipped, so it may be the hash or anything else, but a second hash is tested.
// Lowercase a–f and full-width digits count as non-hexadecimal, and empty text gives 0.
TEST_F(CharKindTest, HasNonHexDigitTestsEveryCharacterAfterTheFirst)
{
    const KindCase cases[] = {
        {"the hash alone", u"#"_s, 0},
        {"four digits", u"#0129"_s, 0},
        {"capitals A to F", u"#ABEF"_s, 0},
        {"lowercase a counts as non-hexadecimal", u"#0a00"_s, 1},
        {"lowercase f counts as non-hexadecimal", u"#000f"_s, 1},
        {"letter after F", u"#00G0"_s, 1},
        {"the first character is never tested", u"X123"_s, 0},
        {"a second hash is tested", u"##12"_s, 1},
        {"full-width digit", u"#1２"_s, 1},
        {"empty text", QString(), 0},
    };
    for (const KindCase& c : cases)
        EXPECT_EQ(CorrectScode::HasNonHexDigit(c.text), c.result) << c.name;
}

TEST_F(CharKindTest, CkLowerCaseWritesItsErrorWithoutCountingIt)
{
    // The line index 4 is shown as line=5. The error lines are written, but the fixture's counters
    // stay at their empty value in both languages.
    EXPECT_EQ(cs().CkLowerCase(u"Abc"_s, 4), 1);
    EXPECT_EQ(takeMessages(),
              (QStringList{u"Error: line=5: Abc"_s, u"    A lowercase letter is found in 'Abc'."_s,
                           u"    A lowercase character cannot be used in CASL2.  "_s,
                           u"    (Spec. of CASL2:  2.1 (Note))"_s}));
    EXPECT_EQ(counters(), Counters{});

    // The Japanese text names the offending letter, b, while the English one quotes the whole
    // text.
    setEnglish(false);
    EXPECT_EQ(cs().CkLowerCase(u"Abc"_s, 4), 1);
    EXPECT_EQ(takeMessages(),
              (QStringList{u"エラー： 5 行目： Abc の中に小文字がある。"_s,
                           u"    小文字 b は使えない。  "_s,
                           u"    (CASL2 の仕様: 2.1 言語の仕様, 2.2 命令の種類)"_s}));
    EXPECT_EQ(counters(), Counters{});
}

TEST_F(CharKindTest, CkLowerCaseIgnoresTextsWithoutLowercaseLetters)
{
    // '@', '[', '`' and '{' sit just outside A–Z and a–z. Full-width capitals and empty text find
    // no lowercase either, so no line is written.
    for (const QString& t : {u"ABC1"_s, QString(), u"ＡＢ"_s, u"@[`{"_s}) {
        EXPECT_EQ(cs().CkLowerCase(t, 0), 0) << t.toStdString();
        EXPECT_TRUE(cs().mslMsg.isEmpty()) << t.toStdString();
    }
}

// A hex-constant case: the text, the expected result, the lines expected in each language, and the
// counters the case should leave.
struct HexCase {
    const char* name;
    QString text;
    int result;
    QStringList english;
    QStringList japanese;
    Counters counted;
};

// The English error adds both of these lines after its heading, while the Japanese error adds the
// one line below.
const QString kHexEn1 = u"    A hexadecimal number is written in 0 to 9 and A to F."_s;
const QString kHexEn2 = u"    Hexadecimal notation uses 0 thruough 9 and A through F."_s;
const QString kHexJa = u"    16進数は 0-9 の数字と A-F の英大文字で記述する。"_s;

TEST_F(CharKindTest, CkHexDigitMsgNamesTheEntryLineAndConstantThenLooksAtTheRest)
{
    // A bad constant always counts once under the counters' first field. The period, full-width
    // space and letter O cases also add a note, which counts under the third field and is written
    // after the error's own lines.
    const HexCase cases[] = {
        {"good constant", u"#12AF"_s, 0, {}, {}, {}},
        {"the hash alone", u"#"_s, 0, {}, {}, {}},
        {"lowercase letter",
         u"#12g4"_s,
         1,
         {u"Error: line=21: nd Constant: 3: #12g4"_s, kHexEn1, kHexEn2},
         {u"エラー： 21 行目： 3 番目の定数： #12g4"_s, kHexJa},
         {1, 0, 0, 0}},
        {"the period note quotes the text from the offending character",
         u"#12.4"_s,
         1,
         {u"Error: line=21: nd Constant: 3: #12.4"_s, kHexEn1, kHexEn2, u"NOTE: line=21:  '.4' "_s,
          u"    A period(.) is found in the .4."_s,
          u"    The period(.) should be replaced with a comma(,)."_s,
          u"    Two operands are separated by a comma(,). (Spec. of CASL2)"_s},
         {u"エラー： 21 行目： 3 番目の定数： #12.4"_s, kHexJa, u"注意： 21 行目： .4"_s,
          u"    14 文字目にペリオド(.)がある。　"_s,
          u"    コンマ(,)の代わりにペリオド(.)が使われている。"_s,
          u"    オペランドの区切りはコンマ(,)を使う。（CASL2の仕様）"_s},
         {1, 0, 1, 0}},
        {"the full-width space note quotes the rest as well",
         u"#1　2"_s,
         1,
         {u"Error: line=21: nd Constant: 3: #1　2"_s, kHexEn1, kHexEn2, u"NOTE:  '　2' "_s,
          u"    A full-width space is found in the string."_s,
          u"    A full-width space cannot be used in CASL2."_s},
         {u"エラー： 21 行目： 3 番目の定数： #1　2"_s, kHexJa, u"注意：  '　2' "_s,
          u"    文字列の中に全角の空白文字がある。　"_s,
          u"    CASL2 では全角空白文字は使えない（コメントを除く）。　"_s},
         {1, 0, 1, 0}},
        {"the letter O note sees the whole constant",
         u"#1O00"_s,
         1,
         {u"Error: line=21: nd Constant: 3: #1O00"_s, kHexEn1, kHexEn2, u"NOTE: line=21: #1O00"_s,
          u"    A uppercase alphabetical letter 'O' is found in a hexadecimal number."_s,
          u"    The 'O' is for Orange."_s},
         {u"エラー： 21 行目： 3 番目の定数： #1O00"_s, kHexJa, u"注意： 21 行目： #1O00"_s,
          u"    16進数の英数字の中に英大文字の 'O' が混じっている。"_s},
         {1, 0, 1, 0}},
    };
    // The heading's line=21 comes from DcEntryLine[2] being 20.
    cs().DcEntryLine[2] = 20;
    cs().DcLine[2] = 20;
    editor = QStringList(21);
    editor[20] = u"NUMS DC 1,#12.4"_s;
    checkInBothLanguages(
        cases, [&](const HexCase& c) { EXPECT_EQ(cs().CkHexDigitMsg(c.text, 0, 2, 2), c.result); });
}

} // namespace
