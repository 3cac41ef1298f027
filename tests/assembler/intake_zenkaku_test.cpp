// Tests of the note on the first full-width character of a line.
#include "intake_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// Selects the detector under test: Field calls DetZenKakuMojiShurui, Constant calls
// DetZenKakuMojiKind and String calls DetZenKakuSpace. Only the first two take a line number.
enum class Detector { Field, Constant, String };

// One detector case. The line is 0-based and the note prints it plus one, so 4 appears as
// "line=5". The result is the 1-based column of the first flagged character, or 0 when nothing is
// flagged. For example, "GR１" gives 3 and "LAD" followed by a full-width space gives 4.
struct ZenkakuCase {
    const char* name;
    Detector detector;
    QString text;
    int line;
    int result;
    QStringList english;
    QStringList japanese;
};

// Japanese lines shared by several expected messages. Each variant matches the kind of character
// found: any character, a space or a digit.
const QString kJpNo = u"    CASL2 では全角文字は使えない（コメントを除く）。　"_s;
const QString kJpNoSpace = u"    CASL2 では全角の空白文字は使えない（コメントを除く）。　"_s;
const QString kJpNoDigit = u"    CASL2 では全角数字は使えない（コメントを除く）。　"_s;
const QString kJpHalf = u"    ソースコードはすべて半角文字で記述すること。"_s;
const QString kJpHalfDigit = u"    ソースコードはすべて半角数字で記述すること。"_s;

// Full-width punctuation is not flagged by the field detector. The string detector flags only
// full-width spaces, so "ＡＢ" passes it with result 0. Only the field and string detectors print a
// line header, and the string detector never names a line.
const ZenkakuCase kIntakeZenkakuCases[] = {
    {"field: empty text", Detector::Field, QString(), 0, 0, {}, {}},
    {"field: full-width punctuation passes", Detector::Field, u"A，B"_s, 0, 0, {}, {}},
    {"field: two capitals give one note",
     Detector::Field,
     u"ＬＤ"_s,
     4,
     1,
     {u"NOTE: line=5:  'ＬＤ' "_s, u"    A full-width uppercase letter is found in  'ＬＤ' ."_s,
      u"    It is Ｌ.  It is the 1st character in  'ＬＤ' ."_s,
      u"    A full-width uppercase alphabetical character cannot be used in CASL2."_s,
      u"    It should be deleted or  replaced with a half-width uppercase letter."_s},
     {u"注意： 5 行目：  'ＬＤ'  の中の Ｌ"_s, u"    1 文字目に全角英大文字がある。　"_s, kJpNo,
      kJpHalf, u"    削除するあるいは半角の英大文字に書き換える必要がある。"_s}},
    {"field: digit",
     Detector::Field,
     u"GR１"_s,
     0,
     3,
     {u"NOTE: line=1:  'GR１' "_s, u"    A full-width numeral of '１' is found in the line."_s,
      u"    A full-width numeral cannot be used in CASL2 (except for comments)."_s,
      u"    It should be deleted or replaced with a half-width numeral."_s},
     {u"注意： 1 行目：  'GR１'  の中の １"_s, u"    3 文字目に全角の数字がある。　"_s, kJpNoDigit,
      kJpHalfDigit, u"    削除するあるいは半角の数字に書き換える必要がある。"_s}},
    {"field: space",
     Detector::Field,
     u"LAD\u3000"_s,
     0,
     4,
     {u"NOTE: line=1:  'LAD\u3000' "_s, u"    A full-width space is found at column of 4."_s,
      u"    A full-width space cannot be used in CASL2."_s,
      u"    A full-width space should be deleted or replaced with a half-width space."_s},
     {u"注意： 1 行目：  'LAD\u3000' "_s, u"    4 文字目に全角の空白文字がある。　"_s, kJpNoSpace,
      kJpHalf, u"    削除するあるいは半角の空白文字に書き換える必要がある。"_s}},
    {"field: small letter",
     Detector::Field,
     u"ｌd"_s,
     0,
     1,
     {u"NOTE: line=1:  'ｌd' "_s, u"    A 2-byte small character is found in  'ｌd' ."_s,
      u"    A 2-byte character cannnot be used in CASL2."_s,
      u"    It should be deleted, or it should be replaced with a 1-byte character in lower case."_s},
     {u"注意： 1 行目：  'ｌd'  の中の ｌ"_s, u"    1 文字目に全角の英小文字がある。　"_s, kJpNo,
      kJpHalf, u"    削除するあるいは半角英大文字に書き換える必要がある。"_s}},
    {"constant: empty text", Detector::Constant, QString(), 0, 0, {}, {}},
    {"constant: digits",
     Detector::Constant,
     u"１２"_s,
     0,
     1,
     {u"    A 2-byte numerical charcter is found."_s,
      u"    A 2-byte numeral of '１' is found in  '１２' ."_s, u"    It is １."_s,
      u"    A 2-byte numeral cannot be used in CASL2."_s,
      u"    All source code must be written in half-width characters."_s,
      u"    It should be deleted, or it should be replaced with a 1-byte numeral."_s},
     {u"     '１２'  の中の １ は、全角の数字 である。　"_s, kJpNoDigit, kJpHalfDigit,
      u"    削除するあるいは半角の数字に書き換える必要がある。"_s}},
    {"constant: space",
     Detector::Constant,
     u"A\u3000B"_s,
     0,
     2,
     {u"    A full-width space is found in  'A\u3000B' ."_s,
      u"    A full-width space cannot be used in CASl2."_s,
      u"    The full-width space should be deleted or replaced with a half-width space."_s},
     {u"     'A\u3000B' の中に全角の空白文字がある。　"_s, kJpNoSpace, kJpHalf,
      u"    削除するあるいは半角の空白文字に書き換える必要がある。"_s}},
    {"constant: capital",
     Detector::Constant,
     u"Ｘ"_s,
     0,
     1,
     {u"    A full-width uppercase letter in the  'Ｘ' ."_s, u"    It is Ｘ."_s,
      u"    A full-width alphanumeric character cannot be used in CASL2."_s,
      u"    It should be deleted or replaced with a half-width uppercase letter."_s,
      u"    All source code must be written in half-width characters."_s},
     {u"     'Ｘ'  の中の Ｘ は、全角英大文字 である。　"_s, kJpNo, kJpHalf,
      u"    削除するあるいは半角の英大文字に書き換える必要がある。"_s}},
    {"constant: small letter",
     Detector::Constant,
     u"ｘ"_s,
     0,
     1,
     {u"    A 2-byte lowercase character is found in  'ｘ' ."_s,
      u"    A 2-byte character cannnot be used in CASL2."_s,
      u"    All source code must be written in half-width characters."_s,
      u"    It should be deleted or replaced with a 1-byte character."_s},
     {u"     'ｘ'  の中の ｘ は、全角の英小文字 である。　"_s, kJpNo, kJpHalf,
      u"    削除するあるいは半角英大文字に書き換える必要がある。"_s}},
    {"string: space names no line",
     Detector::String,
     u"AB\u3000C"_s,
     0,
     3,
     {u"NOTE:  'AB\u3000C' "_s, u"    A full-width space is found in the string."_s,
      u"    A full-width space cannot be used in CASL2."_s},
     {u"注意：  'AB\u3000C' "_s, u"    文字列の中に全角の空白文字がある。　"_s,
      u"    CASL2 では全角空白文字は使えない（コメントを除く）。　"_s}},
    {"string: a capital is not a space", Detector::String, u"ＡＢ"_s, 0, 0, {}, {}},
};

} // namespace

// Reuses the IntakeTest fixture under its own name.
class IntakeZenkaku : public IntakeTest {};

// Runs every case in both languages against the same result.
TEST_F(IntakeZenkaku, NotesTheFirstFullWidthCharacterInBothLanguages)
{
    for (const ZenkakuCase& c : kIntakeZenkakuCases) {
        for (bool english : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (english ? " (English)" : " (Japanese)"));
            setEnglish(english);
            // The message list is seeded with a caller line. This checks that each detector
            // appends its note after existing messages instead of replacing them.
            cs().mslMsg = QStringList{u"caller"_s};
            const int result =
                c.detector == Detector::Field      ? cs().DetZenKakuMojiShurui(c.text, c.line)
                : c.detector == Detector::Constant ? cs().DetZenKakuMojiKind(c.text, c.line)
                                                   : cs().DetZenKakuSpace(c.text);
            EXPECT_EQ(result, c.result);
            // A nonzero result always comes with exactly one note, however many full-width
            // characters the text holds.
            EXPECT_EQ(cs().NoteKazu, c.result == 0 ? 0 : 1);
            // The detectors only ever add notes, never errors or warnings.
            EXPECT_EQ(cs().ErrorKazu + cs().WarningKazu, 0);
            // The caller's own line stays first.
            EXPECT_EQ(cs().mslMsg, QStringList{u"caller"_s} + (english ? c.english : c.japanese));
        }
    }
}

// Two calls append one five-line note each, giving ten messages. Index 2 is the third line of the
// first note and index 7 the third line of the second. The ordinal follows the column: Ｂ at column
// 2 reads "2nd" and Ｌ at column 12 reads "12th".
TEST_F(IntakeZenkaku, TheOrdinalFollowsTheColumn)
{
    cs().DetZenKakuMojiShurui(u"AＢ"_s, 0);
    cs().DetZenKakuMojiShurui(u"ABCDEFGHIJKＬ"_s, 0);
    ASSERT_EQ(cs().mslMsg.size(), 10);
    EXPECT_EQ(cs().mslMsg[2], u"    It is Ｂ.  It is the 2nd character in  'AＢ' ."_s);
    EXPECT_EQ(cs().mslMsg[7], u"    It is Ｌ.  It is the 12th character in  'ABCDEFGHIJKＬ' ."_s);
}
