// Tests of the program name checks on the START line.
#include "assembler/line_fields_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// Adds nothing to LineFieldsTest.
class StartPrgNameTest : public LineFieldsTest {};

struct NameCase {
    const char* name;
    QString startRow;
    // 0 when the name is kept, even after a first-letter error; -2 for a missing name or a bad
    // character, -3 for too long, -4 for a register name.
    int result;
    QStringList english;
    QStringList japanese;
    Counters counters;
};

// Shared lines that follow every English or Japanese finding of an invalid character.
const QString kInvalidEn2 = u"    A program name is a type of label."_s;
const QString kInvalidEn3 =
    u"    A label must be written in uppercase alphanumeric  characters in CASl2."_s;
const QString kInvalidJa2 = u"    英大文字、 数字 以外の文字が使われている。 "_s;

// A name can break more than one rule: " START" counts two errors, and "prg" counts a first-letter
// error plus an invalid-character error.
const NameCase kNameCases[] = {
    {"a valid name", u"PRG1 START"_s, 0, {}, {}, {}},
    {"eight capitals", u"ABCDEFGH START"_s, 0, {}, {}, {}},
    {"GR8 is no register name", u"GR8 START"_s, 0, {}, {}, {}},
    {"no name: expected, then invalid",
     u" START"_s,
     -2,
     {u"Error: line=2: A program name is expected at the left side of the START assembler instruction."_s,
      u"    A program name is a label."_s,
      u"    No space is needed at the left side of the program name."_s,
      u"Error: line=2:      An invalid character is found in the program name."_s, kInvalidEn2,
      kInvalidEn3},
     {u"エラー： 2 行目：  START アセンブラ命令の左にプログラム名（ラベル）が必要"_s,
      u"    プログラム名（ラベル）は、その左に空白を置かずに記述する。"_s,
      u"エラー： 2 行目： プログラム名（ラベル）   に"_s, kInvalidJa2},
     {2, 0, 0, 0}},
    {"a digit first quotes the whole line",
     u"1PRG START"_s,
     0,
     {u"Error: line=2: 1PRG START"_s,
      u"    The 1st letter of a programme name or a label must be"_s,
      u"    a capital alphabetical character."_s,
      u"    A numeral cannot be used as the 1st letter of a programme name or a label."_s},
     {u"エラー： 2 行目： 1PRG START"_s,
      u"    プログラム名（ラベル）の先頭文字は英大文字であること。"_s,
      u"    先頭文字に数字は使えない。 "_s},
     {1, 0, 0, 0}},
    {"lowercase: first letter, then invalid with the lowercase lines",
     u"prg START"_s,
     -2,
     {u"Error: line=2: prg START"_s, u"    The 1st letter of a programme name or a label must be"_s,
      u"    a capital alphabetical character."_s,
      u"    A numeral cannot be used as the 1st letter of a programme name or a label."_s,
      u"Error: line=2: prg    An invalid character is found in the program name."_s, kInvalidEn2,
      kInvalidEn3, u"Error: line=2: prg"_s, u"    A lowercase letter is found in 'prg'."_s,
      u"    A lowercase character cannot be used in CASL2.  "_s,
      u"    (Spec. of CASL2:  2.1 (Note))"_s},
     {u"エラー： 2 行目： prg START"_s,
      u"    プログラム名（ラベル）の先頭文字は英大文字であること。"_s,
      u"    先頭文字に数字は使えない。 "_s, u"エラー： 2 行目： プログラム名（ラベル） prg に"_s,
      kInvalidJa2, u"エラー： 2 行目： prg の中に小文字がある。"_s,
      u"    小文字 p は使えない。  "_s, u"    (CASL2 の仕様: 2.1 言語の仕様, 2.2 命令の種類)"_s},
     {2, 0, 0, 0}},
    {"a full-width capital is named in a note",
     u"PＲG START"_s,
     -2,
     {u"Error: line=2: PＲG    An invalid character is found in the program name."_s, kInvalidEn2,
      kInvalidEn3, u"NOTE: line=2:  'PＲG' "_s,
      u"    A full-width uppercase letter is found in  'PＲG' ."_s,
      u"    It is Ｒ.  It is the 2nd character in  'PＲG' ."_s,
      u"    A full-width uppercase alphabetical character cannot be used in CASL2."_s,
      u"    It should be deleted or  replaced with a half-width uppercase letter."_s},
     {u"エラー： 2 行目： プログラム名（ラベル） PＲG に"_s, kInvalidJa2,
      u"注意： 2 行目：  'PＲG'  の中の Ｒ"_s, u"    2 文字目に全角英大文字がある。　"_s,
      u"    CASL2 では全角文字は使えない（コメントを除く）。　"_s,
      u"    ソースコードはすべて半角文字で記述すること。"_s,
      u"    削除するあるいは半角の英大文字に書き換える必要がある。"_s},
     {1, 0, 1, 0}},
    {"nine capitals",
     u"ABCDEFGHI START"_s,
     -3,
     {u"Error: line=2: ABCDEFGHI"_s, u"    A program name must be 1 to 8 characters in length."_s,
      u"    9 characters are found in it.  A program name is a label, too."_s},
     {u"エラー： 2 行目： ABCDEFGHI"_s, u"    プログラム名もラベルなので長さは 8 文字まで。"_s,
      u"    9 文字ある。 "_s},
     {1, 0, 0, 0}},
    {"a register name",
     u"GR3 START"_s,
     -4,
     {u"Error: line=2: GR3"_s, u"    GR0-GR7 are reserved words of CASL2."_s,
      u"    These reserved words cannot be used as a programme name."_s,
      u"    These ones cannot be used as a label."_s},
     {u"エラー： 2 行目： GR3"_s, u"    プログラム名に予約語(GR0 - GR7) は使えない。 "_s},
     {1, 0, 0, 0}},
};

TEST_F(StartPrgNameTest, EachNameRuleHasItsFindingResultAndCount)
{
    for (const NameCase& c : kNameCases) {
        for (bool english : {true, false}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(english ? "English" : "Japanese");
            resetTables();
            setEnglish(english);
            // Row 0 is a comment, so START is row 1, reported as line=2, and the program spans
            // rows 1 to 3.
            source({u";"_s, c.startRow, u" RET"_s, u" END"_s}, {{1, 3}});
            EXPECT_EQ(cs().CkStartPrgName(0), c.result);
            EXPECT_EQ(takeMessages(), english ? c.english : c.japanese);
            EXPECT_EQ(counters(), c.counters);
            EXPECT_EQ(cs().GetRefKazu(1), 1) << "program 0's name always counts as referenced";
        }
    }
}

TEST_F(StartPrgNameTest, TheNameIsRecordedBeforeItIsChecked)
{
    // 100 characters, far past the eight a name may have.
    const QString longName(100, u'N');
    // Two programs; program 1 starts at row 3 with the long name.
    source({u"A START"_s, u" RET"_s, u" END"_s, longName + u" START"_s, u" RET"_s, u" END"_s},
           {{0, 2}, {3, 5}});
    // -3 for the length, yet the name and its row are already stored, as the next checks show.
    EXPECT_EQ(cs().CkStartPrgName(1), -3);
    EXPECT_EQ(bd().PrgName[1], longName) << "a name as long as a line is kept whole";
    EXPECT_EQ(bd().GetPrgNameLine(1), 3);
    EXPECT_EQ(pt().Record(1).Line, 3);
    EXPECT_EQ(pt().Record(1).PrgNameH, longName);
    EXPECT_EQ(cs().GetRefKazu(3), 0) << "only program 0's START label is marked";
    // The third line names the length it found: 100.
    EXPECT_EQ(takeMessages().value(2),
              u"    100 characters are found in it.  A program name is a label, too."_s);
}

TEST_F(StartPrgNameTest, AMissingNameStoresNothing)
{
    source({u" START"_s, u" RET"_s, u" END"_s}, {{0, 2}});
    // Preset so the test can show that the -2 result leaves the stored name and row untouched.
    bd().PrgName[0] = u"OLD"_s;
    bd().SetPrgNameLine(0, 7);
    EXPECT_EQ(cs().CkStartPrgName(0), -2);
    EXPECT_EQ(bd().PrgName[0], u"OLD"_s);
    EXPECT_EQ(bd().GetPrgNameLine(0), 7);
}

} // namespace
