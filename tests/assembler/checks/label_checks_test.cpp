// Tests of the label checks: each rule's finding, line order, END labels and duplicates.
#include "assembler/line_fields_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// Adds nothing to LineFieldsTest. Each test loads rows with source, giving each program's first
// and last row, and runs CkLabel for one program index.
class LabelChecksTest : public LineFieldsTest {};

// A label placed before NOP on row 1 of a four-row program, with the lines it must write in each
// language and the four counters it must raise.
struct LabelCase {
    const char* name;
    QString label;
    QStringList english;
    QStringList japanese;
    Counters counters;
};

// Lowercase lines that the "loop" case expects twice, once after each of its two errors.
const QString kLowerEn2 = u"    A lowercase character cannot be used in CASL2.  "_s;
const QString kLowerEn3 = u"    (Spec. of CASL2:  2.1 (Note))"_s;

// Rows are reported one-based, so row 1 is line=2. GR8 passes because only GR0 to GR7 are refused.
// "loop" writes four Error heads but counts two errors, since the lowercase lines follow the
// invalid-character and first-letter findings. "LOOP１" gives one error and one note, and the note
// counts the digit as the fifth character.
const LabelCase kLabelCases[] = {
    {"capitals and digits pass", u"LOOP1"_s, {}, {}, {}},
    {"eight capitals pass", u"ABCDEFGH"_s, {}, {}, {}},
    {"GR8 is no register name", u"GR8"_s, {}, {}, {}},
    {"an underscore",
     u"LOOP_1"_s,
     {u"Error: line=2:  'LOOP_1'     An invalid character is detedced in the label."_s,
      u"    A label must be written in uppercase alphanumeric characters."_s},
     {u"エラー： 2 行目： ラベル  'LOOP_1'  に"_s,
      u"    英大文字、 数字 以外の文字が使われている。 "_s},
     {1, 0, 0, 0}},
    {"a digit first",
     u"1LOOP"_s,
     {u"Error: line=2:  '1LOOP' "_s,
      u"    The first letter of a label must be an uppercase alphabetical character, "_s,
      u"    therefore, a numeral cannnot be used as the first character."_s,
      u"    (CASL2 Spec: 2.1 Note Label)"_s,
      u"    The first letter of a label must be an uppercase alphabetical character; "_s,
      u"    therefore, a numeral cannnot be used as the first character."_s,
      u"    CASL2 Spec: 2.1 Note Label"_s},
     {u"エラー： 2 行目：  '1LOOP' "_s, u"    ラベルの先頭文字は英大文字であること。"_s,
      u"    CASL2 仕様 2.1 の注 ラベル"_s, u"    ラベルの先頭文字に数字は使えない。"_s,
      u"    CASL2 仕様 2.1 の注 ラベル"_s},
     {1, 0, 0, 0}},
    {"lowercase: invalid and first letter, each with the lowercase lines",
     u"loop"_s,
     {u"Error: line=2:  'loop'     An invalid character is detedced in the label."_s,
      u"    A label must be written in uppercase alphanumeric characters."_s,
      u"Error: line=2: loop"_s, u"    A lowercase letter is found in 'loop'."_s, kLowerEn2,
      kLowerEn3, u"Error: line=2:  'loop' "_s,
      u"    The first letter of a label must be an uppercase alphabetical character, "_s,
      u"    therefore, a numeral cannnot be used as the first character."_s,
      u"    (CASL2 Spec: 2.1 Note Label)"_s, u"Error: line=2: loop"_s,
      u"    A lowercase letter is found in 'loop'."_s, kLowerEn2, kLowerEn3},
     {u"エラー： 2 行目： ラベル  'loop'  に"_s,
      u"    英大文字、 数字 以外の文字が使われている。 "_s,
      u"エラー： 2 行目： loop の中に小文字がある。"_s, u"    小文字 l は使えない。  "_s,
      u"    (CASL2 の仕様: 2.1 言語の仕様, 2.2 命令の種類)"_s, u"エラー： 2 行目：  'loop' "_s,
      u"    ラベルの先頭文字は英大文字であること。"_s, u"    CASL2 仕様 2.1 の注 ラベル"_s,
      u"エラー： 2 行目： loop の中に小文字がある。"_s, u"    小文字 l は使えない。  "_s,
      u"    (CASL2 の仕様: 2.1 言語の仕様, 2.2 命令の種類)"_s},
     {2, 0, 0, 0}},
    {"nine capitals",
     u"ABCDEFGHI"_s,
     {u"Error: line=2: ABCDEFGHI"_s,
      u"    The length of a label must be not more than 8 letters."_s,
      u"    There are 9 characters in it.  "_s,
      u"    A label must be 1 to 8 characters in length.  (Spec. 2.1 of CASL2)"_s},
     {u"エラー： 2 行目： ABCDEFGHI"_s,
      u"    ラベルの長さは 8 文字までに制限されている。 CASL2の仕様 2.1"_s, u"    9 文字ある。 "_s},
     {1, 0, 0, 0}},
    {"a register name",
     u"GR7"_s,
     {u"Error: line=2: GR7"_s,
      u"    Reserved words, GR0 through GR7, are not available for labels. "_s,
      u"    (CASL2 Spec: 2.1)"_s},
     {u"エラー： 2 行目： GR7"_s,
      u"    ラベルに予約語(GR0 - GR7) は使えない。 （CASL2の仕様２．１）"_s},
     {1, 0, 0, 0}},
    {"a full-width digit: invalid, then a note",
     u"LOOP１"_s,
     {u"Error: line=2:  'LOOP１'     An invalid character is detedced in the label."_s,
      u"    A label must be written in uppercase alphanumeric characters."_s,
      u"NOTE: line=2:  'LOOP１' "_s, u"    A full-width numeral of '１' is found in the line."_s,
      u"    A full-width numeral cannot be used in CASL2 (except for comments)."_s,
      u"    It should be deleted or replaced with a half-width numeral."_s},
     {u"エラー： 2 行目： ラベル  'LOOP１'  に"_s,
      u"    英大文字、 数字 以外の文字が使われている。 "_s,
      u"注意： 2 行目：  'LOOP１'  の中の １"_s, u"    5 文字目に全角の数字がある。　"_s,
      u"    CASL2 では全角数字は使えない（コメントを除く）。　"_s,
      u"    ソースコードはすべて半角数字で記述すること。"_s,
      u"    削除するあるいは半角の数字に書き換える必要がある。"_s},
     {1, 0, 1, 0}},
};

TEST_F(LabelChecksTest, EachLabelRuleHasItsFindingAndCount)
{
    for (const LabelCase& c : kLabelCases) {
        for (bool english : {true, false}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(english ? "English" : "Japanese");
            // Tables are reset for each language, so the counters and the message list start
            // empty.
            resetTables();
            setEnglish(english);
            source({u"P START"_s, c.label + u" NOP"_s, u" RET"_s, u" END"_s}, {{0, 3}});
            // CkLabel returns 0 here even when errors are found. Only a duplicate makes it return
            // -1, as ALabelThreeTimesIsOneDuplicateOfItsFirstTwoLines shows.
            EXPECT_EQ(cs().CkLabel(0), 0);
            EXPECT_EQ(cs().Label[1], c.label);
            EXPECT_EQ(takeMessages(), english ? c.english : c.japanese);
            EXPECT_EQ(counters(), c.counters);
        }
    }
}

TEST_F(LabelChecksTest, LabelsAreTakenFromEveryRowOfTheProgram)
{
    source({u"P START"_s, u" LD GR1,A"_s, u"\tRET"_s, QString(), u" "_s, u"\t"_s, u"A DC 1"_s,
            u" END"_s},
           {{0, 7}});
    // Rows 3, 4 and 5 hold an empty string, a blank and a tab. Their preset counts must be cleared
    // to 0, while row 1, which also has no label, keeps its 9.
    for (int l : {3, 4, 5})
        cs().word_kazu[l] = 9;
    cs().word_kazu[1] = 9;
    EXPECT_EQ(cs().CkLabel(0), 0);
    EXPECT_EQ(cs().Label[0], u"P"_s);
    // Rows that start with a blank or a tab have no label.
    EXPECT_EQ(cs().Label[1], QString());
    EXPECT_EQ(cs().Label[2], QString());
    EXPECT_EQ(cs().Label[6], u"A"_s);
    for (int l : {3, 4, 5})
        EXPECT_EQ(cs().word_kazu[l], 0) << "line " << l;
    EXPECT_EQ(cs().word_kazu[1], 9) << "a line with text keeps its count";
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(LabelChecksTest, FindingsComeStepByStepInLineOrder)
{
    // "A-B" and "B_C" break the character rule, "9X" the first-letter rule and "ABCDEFGHIJ" the
    // length rule.
    source({u"P START"_s, u"A-B NOP"_s, u"9X NOP"_s, u"B_C NOP"_s, u"ABCDEFGHIJ NOP"_s, u" END"_s},
           {{0, 5}});
    cs().CkLabel(0);
    QStringList heads;
    for (const QString& m : takeMessages())
        if (m.startsWith(u"Error"_s))
            heads.append(m.left(15));
    EXPECT_EQ(heads, (QStringList{u"Error: line=2: "_s, u"Error: line=4: "_s, u"Error: line=3: "_s,
                                  u"Error: line=5: "_s}));
}

TEST_F(LabelChecksTest, TheEndLabelIsCheckedButNotForItsFirstLetterOrTwice)
{
    // The lowercase "x" on the END row gets the invalid-character error. Unlike "loop" on a NOP
    // row, it gets no first-letter finding, and the count stays at one error.
    source({u"P START"_s, u"X NOP"_s, u" RET"_s, u"x END"_s}, {{0, 3}});
    EXPECT_EQ(cs().CkLabel(0), 0);
    const QStringList m = takeMessages();
    ASSERT_FALSE(m.isEmpty());
    EXPECT_EQ(m[0], u"Error: line=4:  'x'     An invalid character is detedced in the label."_s);
    EXPECT_FALSE(m.join(u'\n').contains(u"first letter"_s));
    EXPECT_EQ(counters(), (Counters{1, 0, 0, 0}));

    resetTables();
    // X labels both a NOP row and the END row.
    source({u"P START"_s, u"X NOP"_s, u" RET"_s, u"X END"_s}, {{0, 3}});
    EXPECT_EQ(cs().CkLabel(0), 0) << "the END line takes no part in the duplicate check";
}

TEST_F(LabelChecksTest, ALabelThreeTimesIsOneDuplicateOfItsFirstTwoLines)
{
    const QStringList src = {u"P START"_s, u" NOP"_s, u"X NOP"_s, u" NOP"_s, u" NOP"_s, u" NOP"_s,
                             u"X NOP"_s,   u" NOP"_s, u"X NOP"_s, u" RET"_s, u" END"_s};
    for (bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Japanese");
        resetTables();
        setEnglish(english);
        source(src, {{0, 10}});
        EXPECT_EQ(cs().CkLabel(0), -1);
        const QStringList expected =
            english
                ? QStringList{u"Error: line=3: X   Duplication of label."_s,
                              u"Error: line=7: X has been already defined."_s,
                              u"    There are two same labels of X in a program."_s,
                              u"    A label must be unique in a program."_s,
                              u"    The same label must not be defined twice within a program."_s}
                : QStringList{
                      u"エラー： 3 行目： X   ラベルの重複"_s,
                      u"エラー： 7 行目： X   二つめの同じラベルがある。"_s,
                      u"エラー： 3 行目 と 7 行目に、同じラベル X がある。 ラベルの重複"_s,
                      u"    ラベルは同一プログラムの中で一つだけ(unique)でなければならない。"_s,
                      u"    ラベルを同一プログラムの中で二重に定義してはならない。"_s};
        EXPECT_EQ(takeMessages(), expected);
        EXPECT_EQ(counters(), (Counters{1, 0, 0, 0}));
        // CkLabelDouble run again writes the same five lines and returns the same result.
        EXPECT_EQ(cs().CkLabelDouble(0), -1) << "a second call finds the same";
        EXPECT_EQ(takeMessages().size(), 5);
    }
}

TEST_F(LabelChecksTest, TheSameLabelInTwoProgramsIsNoDuplicate)
{
    // X on rows 1 and 4 falls in two different programs, and each program is checked only against
    // its own rows.
    source({u"P START"_s, u"X NOP"_s, u" END"_s, u"Q START"_s, u"X NOP"_s, u" END"_s},
           {{0, 2}, {3, 5}});
    EXPECT_EQ(cs().CkLabel(0), 0);
    EXPECT_EQ(cs().CkLabel(1), 0);
    EXPECT_EQ(counters(), Counters{});
}

} // namespace
