// Tests of the DC constants: every kind with its findings, label references and notes.
#include "assembler/encoders/dc_ds_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// Two programs: PRG on lines 0 to 5 with its DC line 3, SUB on lines 6 to 10.
class DcConstantsTest : public DcDsTest {
protected:
    // Sets the programs and labels once at construction; the case loop below calls setUp again
    // inside each language run.
    DcConstantsTest() { setUp(); }

    void setUp()
    {
        setPrograms({{0, 5}, {6, 10}});
        setLabel(0, u"PRG"_s);
        setLabel(2, u"DATA"_s);
        setLabel(6, u"SUB"_s);
        setLabel(7, u"OTHER"_s);
    }

    // The constants as the operand splitter leaves them, as entry 0 of line 3.
    static int check(const QStringList& constants)
    {
        cs().DcLine[0] = 3;
        cs().DcLine[1] = -1;
        cs().DcEntryLine[0] = 3;
        cs().DcKazu = 1;
        // Constants fill operand_dc[0] in order from position 0; positions past the list are not
        // written here.
        for (int k = 0; k < constants.size(); ++k)
            cs().operand_dc[0][k] = constants[k];
        // Returns CkDcOprnd's result: 0 in the good cases and 1 where a constant stops the entry;
        // in those cases the following "#1" adds no too-few-digits error, so it is never checked.
        return cs().CkDcOprnd(0, 0);
    }
};

struct ConstantCase {
    const char* name;
    QStringList constants;
    int result;
    int errors;
    int notes;
    QStringList english;
    QStringList japanese;
};

// Builds the too-few-digits lines for constant t with n digits after #, where "#FFF" has 3 and "#"
// has 0; English adds a count line that is singular only for n = 1, and Japanese states the count
// once.
QStringList tooFew(const QString& t, int n, bool english)
{
    const QString c = QString::number(n);
    if (!english)
        return {u"エラー： 4 行目： 1 番目の定数：  '"_s + t + u"' "_s,
                u"    16進数は4文字で記述する。"_s, u"    "_s + c + u" 文字しかない。"_s,
                u"    (CASL2 の仕様： 2.3 アセンブラ命令 (4))"_s};
    QStringList lines = {u"Error: line=4: nd Constant: 1 :  '"_s + t + u"' "_s,
                         u"    A hexadecimal number must be written in 4 digits in CASL2."_s,
                         u"    (Spec. of CASL2: 2.3 Assembler Instructions (4))"_s};
    if (n == 1)
        lines << u"    It consits of only 1 digit."_s
              << u"    There is only one character in it."_s;
    else
        lines << u"    It consits of only "_s + c + u" digits."_s
              << u"    There are "_s + c + u" characters in it."_s;
    return lines;
}

// Lines for a decimal constant holding a non-numeric character, as expected for "12A" and for a
// lone "-".
QStringList nonNumeric(const QString& t, bool english)
{
    return english ? QStringList{u"Error: line=4: nd Constant: 1 :  '"_s + t + u"' "_s,
                                 u"    A non-numeric character is found in the decimal number."_s}
                   : QStringList{u"エラー： 4 行目： 1 番目の定数：  '"_s + t + u"' "_s,
                                 u"    10進定数の中に数字以外の文字がある。"_s};
}

// Lines that also name the label rule, expected when non-digits are as many as digits: "1A" has
// one of each, and so does "-1A", since the sign is not counted.
QStringList labelOrNumber(const QString& t, bool english)
{
    return english
               ? QStringList{u"Error: line=4: 1nd Constant:  '"_s + t + u"' "_s,
                             u"    The 1st letter of an address constant must be a capital "
                             u"character."_s,
                             u"    Because the 1st letter of a label must be an uppercase "
                             u"character."_s,
                             u"    Or a non-numeric character is found in the decimal number."_s}
               : QStringList{u"エラー： 4 行目： 1 番目の定数：  '"_s + t + u"' "_s,
                             u"    ラベル（アドレス定数）の先頭文字に数字は使えない。"_s,
                             u"    あるいは、10進定数の中に数字以外の文字がある。  "_s};
}

// Lines for an address constant that matches no label or program name; they follow the length or
// character lines and come before the other-program lines.
QStringList undefinedAdr(const QString& t, bool english)
{
    return english ? QStringList{u"Error: line=4: nd Constant: 1,  '"_s + t +
                                     u"'   Undefined address constant "_s,
                                 u"    No label or program name matches '"_s + t + u"'."_s,
                                 u"    The address constant must be either a label or a program "
                                 u"name."_s,
                                 u"    (A program name is a label before START statement.)"_s,
                                 u"    "_s}
                   : QStringList{
                         u"エラー： 4 行目： 1 番目の定数： アドレス定数  '"_s + t + u"' "_s,
                         u"     と一致するラベル又はプログラム名が存在しない。"_s,
                         u"    （プログラム名とは START アセンブラ命令の左にあるラベルである）"_s,
                         u"    ＊アドレス定数として同じプログラム内のラベルのみが使える。"_s,
                         u"    "_s};
}

// Lines for a string constant with characters after its closing apostrophe: nine in English and
// seven in Japanese, each closing with the advice on doubled apostrophes.
QStringList stringLines(bool english)
{
    return english
               ? QStringList{u"Error: line=4: nd Constant: 1"_s,
                             u"    A character string constant is not correctly closed."_s,
                             u"    A character is found just after the string constant."_s,
                             u"    They should be separated by a comma or a semicolon or blanks."_s,
                             u"Note: Apostrophe(') in a character string constant."_s,
                             u"    If you want an apostrophe to appear within a string constant,"_s,
                             u"    you must type two apostrophes ('') in a row."_s,
                             u"    Example: DC 'My mother''s picture'"_s,
                             u"    (Spec. of CASL2: 2.3.(4) Literal Constant)"_s}
               : QStringList{
                     u"エラー： 4 行目： 1 番目の定数： "_s,
                     u"    文字定数が閉じた直後にさらに文字がある。"_s,
                     u"    区切りとしてコンマ又はセミコロン又は空白が必要。"_s,
                     u"    あるいは、文字定数が正しく閉じていない。アポストロフィに着目。"_s,
                     u"参考：文字定数の中にアポストロフィを入れるには、"_s,
                     u"    アポストロフィ(')を２個連続('')して記述する。"_s,
                     u"    (CASL2 の仕様 2.3 (4) 文字定数)"_s};
}

const ConstantCase kDcConstantsCases[] = {
    {"good constants of every kind",
     {u"#00FF"_s, u"123"_s, u"-5"_s, u"+5"_s, u"DATA"_s, u"PRG"_s, u"'ABC'"_s, u"'AB''C'"_s,
      u"'"_s},
     0,
     0,
     0,
     {},
     {}},
    {"three hex digits",
     {u"#FFF"_s},
     0,
     1,
     0,
     tooFew(u"#FFF"_s, 3, true),
     tooFew(u"#FFF"_s, 3, false)},
    {"one hex digit", {u"#F"_s}, 0, 1, 0, tooFew(u"#F"_s, 1, true), tooFew(u"#F"_s, 1, false)},
    {"no hex digit", {u"#"_s}, 0, 1, 0, tooFew(u"#"_s, 0, true), tooFew(u"#"_s, 0, false)},
    {"five hex digits",
     {u"#12345"_s},
     0,
     1,
     0,
     {u"Error: line=4: nd Constant: 1 :  '#12345' "_s,
      u"    A hexadecimal number must be written in 4 digits."_s,
      u"    (Spec. of CASL2: 2.3 (4))"_s, u"    There are 5 characters in it."_s},
     {u"エラー： 4 行目： 1 番目の定数：  '#12345' "_s, u"    16進数は4文字で記述する。"_s,
      u"    5 文字ある。"_s}},
    {"digits and fewer others: non-numeric",
     {u"12A"_s},
     0,
     1,
     0,
     nonNumeric(u"12A"_s, true),
     nonNumeric(u"12A"_s, false)},
    {"a lone sign is no number",
     {u"-"_s},
     0,
     1,
     0,
     nonNumeric(u"-"_s, true),
     nonNumeric(u"-"_s, false)},
    {"as many others as digits: label wording",
     {u"1A"_s},
     0,
     1,
     0,
     labelOrNumber(u"1A"_s, true),
     labelOrNumber(u"1A"_s, false)},
    {"the sign is not counted",
     {u"-1A"_s},
     0,
     1,
     0,
     labelOrNumber(u"-1A"_s, true),
     labelOrNumber(u"-1A"_s, false)},
    {"nine characters: length and undefined",
     {u"ABCDEFGHI"_s},
     0,
     2,
     0,
     QStringList{u"Error: line=4: nd Constant: 1 'ABCDEFGHI' "_s,
                 u"    An Address constant is written in not more than eight letters."_s,
                 u"    There are 9 characters in it."_s, u"    (2. adrs();   62196AC4)"_s} +
         undefinedAdr(u"ABCDEFGHI"_s, true),
     QStringList{u"エラー： 4 行目： 1 番目の定数：  'ABCDEFGHI' "_s,
                 u"    アドレス定数は８文字までに制限されている。 "_s, u"    9 文字ある。 +"_s,
                 u"    (2. adrs();   62196AC4)"_s} +
         undefinedAdr(u"ABCDEFGHI"_s, false)},
    {"a hyphen: characters and undefined",
     {u"AB-C"_s},
     0,
     2,
     0,
     QStringList{u"Error: line=4: nd Constant: 1:  'AB-C' "_s,
                 u"    A non-alphanumeric character is found in the address constant."_s,
                 u"    The address constant should be written in alphanumeric letters."_s,
                 u"    And it must be written in uppercase."_s, u"    (1. adrs(); DF73FBAB)"_s} +
         undefinedAdr(u"AB-C"_s, true),
     QStringList{u"エラー： 4 行目： 1 番目の定数：  'AB-C' "_s,
                 u"    アドレス定数の中に英大文字と数字以外の文字がある。"_s,
                 u"    アドレス定数に使えるのは英大文字と数字のみである。"_s,
                 u"    (1. adrs(); DF73FBAB)"_s} +
         undefinedAdr(u"AB-C"_s, false)},
    {"a label of another program",
     {u"OTHER"_s},
     0,
     2,
     0,
     undefinedAdr(u"OTHER"_s, true) +
         QStringList{u"Error: line=4: nd Constant: 1Address Constant: OTHER"_s,
                     u"    There are 2 in your CASL2 programme."_s,
                     u"    There exists the same label as your address contant."_s,
                     u"    But the label belogs to another programme."_s,
                     u"    An address constant should be a label in the same programme."_s,
                     u"    "_s},
     undefinedAdr(u"OTHER"_s, false) +
         QStringList{u"エラー： 4 行目： 1 番目の定数： アドレス定数 OTHER"_s,
                     u"    あなたのCASL2のプルグラムは 2 個のプログラムの構成である。"_s,
                     u"    エラーとなったアドレス定数は、 1 番目のプログラム PRG に属する。"_s,
                     u"    アドレス定数と同じラベルは 8 行目に存在するが "_s,
                     u"    2 番目の 異なるプログラム SUB に属する。"_s,
                     u"    アドレス定数としては使えない。"_s,
                     u"    アドレス定数としては同じプログラム内のラベルのみが使える。"_s,
                     u"    "_s}},
    {"characters after the closing apostrophe stop the entry",
     {u"'ABC'D"_s, u"#1"_s},
     1,
     1,
     0,
     stringLines(true),
     stringLines(false)},
    {"a double quote stops the entry",
     {u"\"AB\""_s, u"#1"_s},
     1,
     1,
     0,
     {u"Error: line=4:  '\"' "_s,
      u"    The '\"' character is not allowed as an operand for DC assembler instruction."_s,
      u"    The character '\"' is found in '\"AB\"'."_s,
      u"    A string constan should be enclosed with a pair of apostrophes(')."_s,
      u"    A literal constant should be enclosed with a pair of apostrophes(')"_s},
     {u"エラー： 4 行目：  '\"' "_s,
      u"    DC アセンブラ命令のオペランドとして使用できない文字が\u3000'\"AB\"'\u3000の中にある。"_s,
      u"    文字定数またはリテラルはアポストロフィ ' で囲む。"_s}},
    {"another first character",
     {u"*"_s},
     1,
     1,
     0,
     {u"Error: line=4:  '*' "_s,
      u"    The '*' character is not allowed as an operand for DC assembler instruction."_s,
      u"    The character '*' is found in '*'."_s,
      u"    An unexpected error has happened about operand_dc[i][h][0],"_s,
      u"    This character * is not allowed to be used as an operand of DC assembler instruction "
      u"in CASL2."_s},
     {u"エラー： 4 行目：  '*' "_s,
      u"    DC アセンブラ命令のオペランドとして使用できない文字が\u3000'*'\u3000の中にある。"_s,
      u"    An unexpected error has happened about operand_dc[i][h][0],"_s,
      u"    * が使用できない文字である。"_s}},
};

TEST_F(DcConstantsTest, EveryKindOfConstantWithItsFindings)
{
    // Each case runs in English and Japanese; setUp rebuilds the programs and labels inside each
    // run.
    for (const ConstantCase& c : kDcConstantsCases) {
        inBothLanguages(c.name, [&](bool english) {
            setUp();
            // The result, the error and note counts, and the full message list must all match for
            // the language of the run.
            EXPECT_EQ(check(c.constants), c.result);
            EXPECT_EQ(cs().ErrorKazu, c.errors);
            EXPECT_EQ(cs().NoteKazu, c.notes);
            EXPECT_EQ(messages(), english ? c.english : c.japanese);
        });
    }
}

TEST_F(DcConstantsTest, LabelConstantsCountAsReferences)
{
    EXPECT_EQ(check({u"DATA"_s, u"PRG"_s, u"DATA"_s}), 0);
    EXPECT_EQ(cs().RefKazu[2], 2);
    EXPECT_EQ(cs().RefKazu[0], 1);
    EXPECT_EQ(cs().RefKazu[7], 0);
}

TEST_F(DcConstantsTest, FullWidthAndBadDigitsAddTheirNotes)
{
    // A full-width capital is no capital: the first character is refused and named.
    EXPECT_EQ(check({u"Ａ1"_s}), 1);
    // One error for the refused first character and one note naming the full-width letter, which
    // is the fourth message line.
    EXPECT_EQ(cs().ErrorKazu, 1);
    EXPECT_EQ(cs().NoteKazu, 1);
    EXPECT_EQ(messages().at(3), u"    A full-width uppercase letter in the  'Ａ1' ."_s);

    // Fresh tables and labels, so the counts below belong to the second check only.
    resetTables();
    setUp();
    // The lowercase f in #00fF still gives a result of 0 but counts one error, whose first line
    // quotes the constant.
    EXPECT_EQ(check({u"#00fF"_s}), 0);
    EXPECT_EQ(cs().ErrorKazu, 1);
    EXPECT_EQ(messages().first(), u"Error: line=4: nd Constant: 1: #00fF"_s);
}

} // namespace
