// Tests of the register operand checks: refused registers, GR8 and GR9, and commas.
#include "line_checks_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// Adds nothing to LineChecksTest; the cases run through its setLine and checkInBothLanguages
// helpers.
class RegisterOperandsTest : public LineChecksTest {};

// One text in an operand slot and what a check writes and counts for it.
struct SlotCase {
    const char* name;
    QString text;
    QStringList english;
    QStringList japanese;
    // Expected counts in the order errors, warnings, notes, then a fourth counter that none of
    // these cases touch.
    Counters counted;
};

// Written for GR8 and GR9 without any count, as the first two CkReg cases expect {}; line=3 is
// slot row 2 counted from 1.
const QStringList kR1En = {u"Error: line=3"_s,
                           u"    There are eight gerenal registers GR0-GR7 in comet2."_s,
                           u"    Neither GR8 nor GR9 is a general register of comet2."_s};
const QStringList kR1Ja = {u"エラー： 3 行目：  レジスタは GR0-GR7 の8個だけである。"_s,
                           u"     GR8-GR9 は無いので使えない。 "_s};
// Each case puts its own head line before these two lines.
const QStringList kR2En = {
    u"    A numerical letter cannnot be used as the 1st letter of a label."_s,
    u"    The 1st letter of a label must be a capital alphabetical letter."_s};
const QString kR2Ja = u"    ラベルの先頭文字に数字は使えない。"_s;
const QStringList kR3En = {u"    A small letter is found in it."_s,
                           u"    A lowercase letter cannot be used in CASL2. "_s};
const QString kLowerJa = u"    小文字がある。 小文字は CASL2 では使えない。"_s;

// CkReg writes a finding per rule broken, each with its own head, so "1ab" gets two heads and two
// errors.
TEST_F(RegisterOperandsTest, CkRegExplainsARefusedFirstOperand)
{
    // "GRO" gives only a note, and a short, empty or full-width-digit text gives nothing at all.
    const SlotCase cases[] = {
        {"GR8 with its comma is written but not counted", u"GR8,"_s, kR1En, kR1Ja, {}},
        {"GR9 followed by anything", u"GR9X"_s, kR1En, kR1Ja, {}},
        {"digit first",
         u"1AB,"_s,
         QStringList{u"Error: line=3: 1AB,"_s} + kR2En,
         {u"エラー： 3 行目： 1AB,"_s, kR2Ja},
         {1, 0, 0, 0}},
        {"lowercase",
         u"gr1,"_s,
         QStringList{u"Error: line=3: gr1,"_s} + kR3En,
         {u"エラー： 3 行目： gr1,"_s, kLowerJa},
         {1, 0, 0, 0}},
        {"digit first and lowercase",
         u"1ab"_s,
         QStringList{u"Error: line=3: 1ab"_s} + kR2En + QStringList{u"Error: line=3: 1ab"_s} +
             kR3En,
         {u"エラー： 3 行目： 1ab"_s, kR2Ja, u"エラー： 3 行目： 1ab"_s, kLowerJa},
         {2, 0, 0, 0}},
        {"letter O gives only its note",
         u"GRO,"_s,
         {u"NOTE: line=3: GRO,"_s,
          u"    The O in the GRO is not for a numeral zero, but for Orange."_s},
         {u"注意： 3 行目： GRO,"_s,
          u"    GRO の O が数字ではなくて英大文字の Orange の O とタイプしてある。"_s},
         {0, 0, 1, 0}},
        {"a short text", u"GR"_s, {}, {}, {}},
        {"an empty slot", QString(), {}, {}, {}},
        {"a full-width digit is none of these", u"GR１,"_s, {}, {}, {}},
    };
    // The case text is operand 1 and "DATA" operand 2; the second argument of CkReg counts
    // operands from 1.
    checkInBothLanguages(cases, [&](const SlotCase& c) {
        setLine(2, u"LD"_s, {c.text, u"DATA"_s});
        cs().CkReg(2, 1);
    });
}

// CkIndexReg checks the third operand; GR9 is refused only as the bare three characters, so "GR9,"
// and "GR8X" give nothing.
TEST_F(RegisterOperandsTest, CkIndexRegExplainsARefusedIndexRegister)
{
    const QStringList x3En = {u"Error: line=3    gr1"_s, u"    A small letter is found in it."_s,
                              u"    A lowercase letter can not be used in CASL2."_s};
    const SlotCase cases[] = {
        {"GR9",
         u"GR9"_s,
         {u"Error: line=3: An exact description of the index register(GR1-GR7) is expected."_s,
          u"    The comet2 has neither GR8 nor GR9 as a general register."_s},
         {u"エラー： 3 行目：  指標レジスタに使えるのは GR1-GR7 の７個だけである。"_s,
          u"     GR8-GR9 はCASL2のレジスタとして存在しないので使えない。 "_s},
         {1, 0, 0, 0}},
        {"lowercase", u"gr1"_s, x3En, {u"エラー： 3 行目： gr1"_s, kLowerJa}, {1, 0, 0, 0}},
        {"digit first",
         u"9X"_s,
         {u"Error: line=3    9X"_s,
          u"    A numeral cannot be used as the 1st letter of a register name."_s,
          u"    A numeral cannot be used as the 1st letter of a label."_s},
         {u"エラー： 3 行目： 9X"_s, u"    レジスタ名（やラベル）の先頭文字に数字は使えない。"_s},
         {1, 0, 0, 0}},
        {"GR9 with a comma needs the bare three characters", u"GR9,"_s, {}, {}, {}},
        {"GR8X", u"GR8X"_s, {}, {}, {}},
        {"an empty slot", QString(), {}, {}, {}},
    };
    // The index register is the third operand, after "GR1," and "DATA,".
    checkInBothLanguages(cases, [&](const SlotCase& c) {
        setLine(2, u"LD"_s, {u"GR1,"_s, u"DATA,"_s, c.text});
        cs().CkIndexReg(2, 3);
    });
    // "9x" breaks two rules, so it is checked apart from the table, in English only.
    setEnglish(true);
    cs().ClearMsg();
    setLine(2, u"LD"_s, {u"GR1,"_s, u"DATA,"_s, u"9x"_s});
    cs().CkIndexReg(2, 3);
    // Six lines: three for the digit first and three for the lowercase letter, with two errors.
    EXPECT_EQ(cs().mslMsg.size(), 6) << "digit first and lowercase";
    EXPECT_EQ(counters(), (Counters{2, 0, 0, 0}));
}

// CkGR89 returns 0 even when it warns, and writes into whichever list it is handed.
TEST_F(RegisterOperandsTest, CkGR89WarnsIntoTheGivenListAboutABareGR8OrGR9)
{
    const QStringList english = {
        u"Warning: line=3: GR8"_s,
        u"    A description of GR8 or GR9 is regarded as a label."_s,
        u"    Because the comet2 has only eight general registers of GR0-GR7,"_s,
        u"    Neither GR8 nor GR9 is a general register of comet2."_s,
        u"    GR0-GR7 are reserved words of CASL2, but GR8-GR9 are not reserved ones."_s,
        u"    It is not recommended that GR8-GR9 might be used as a label."_s,
        u"      "_s};
    const QStringList japanese = {
        u"警告： 3 行目： GR9"_s,
        u"    GR8-GR9 の記述はラベルとみなされる。 なぜならば、"_s,
        u"    レジスタは GR0-GR7 の８個である。  CASL2 には GR8-GR9 のレジスタは無い。"_s,
        u"    GR0-GR7 は予約語だが、GR8-GR9 は予約語ではないからである。"_s,
        u"    混乱をさけるため GR8-GR9 をラベルとして使わないほうがよい。（推奨）"_s,
        u"      "_s};
    // The caller's own list: the warning goes there and not into mslMsg, yet the warning counter
    // still goes up.
    QStringList list;
    setSource(2, u" LD GR1,GR8"_s);
    EXPECT_EQ(cs().CkGR89(2, list, u"Warning"_s), 0);
    EXPECT_EQ(list, english);
    EXPECT_TRUE(cs().mslMsg.isEmpty());
    EXPECT_EQ(counters(), (Counters{0, 1, 0, 0}));

    setEnglish(false);
    setSource(2, u" LD GR1,GR9"_s);
    // Passing mslMsg as the list makes the Japanese text readable through takeMessages.
    EXPECT_EQ(cs().CkGR89(2, cs().mslMsg, u"Warning"_s), 0);
    EXPECT_EQ(takeMessages(), japanese);

    cs().ClearMsg();
    // Each source misses one condition: a third operand, text after GR8, a real register, or no
    // second operand; none of them warns.
    for (const QString& source :
         {u" LD GR1,GR8,GR2"_s, u" LD GR1,GR8X"_s, u" LD GR1,GR7"_s, u" LD GR1"_s}) {
        setSource(2, source);
        cs().CkGR89(2, cs().mslMsg, u"Warning"_s);
    }
    setSource(2, u" LD GR1,GR8"_s);
    // With the head "Error" a bare GR8 writes nothing and counts nothing.
    cs().CkGR89(2, cs().mslMsg, u"Error"_s);
    EXPECT_TRUE(cs().mslMsg.isEmpty());
    EXPECT_EQ(counters(), Counters{});
}

struct CommaCase {
    const char* name;
    QString op;
    QString t1;
    // True when operand 1 is a register name with at most one comma after it; a missing or
    // unneeded comma is still true, only reported.
    bool result;
    QStringList english;
    QStringList japanese;
    Counters counted;
};

// POP gets a warning for a comma; JUMP gets an error without one; GR1X, GR8, "GR1,," and an empty
// operand return false silently.
TEST_F(RegisterOperandsTest, CkGRxCommaWarnsAboutPopsCommaAndRequiresOneElsewhere)
{
    const CommaCase cases[] = {
        {"JUMP: register and comma", u"JUMP"_s, u"GR1,"_s, true, {}, {}, {}},
        {"JUMP: register without comma",
         u"JUMP"_s,
         u"GR1"_s,
         true,
         {u"Error: line=3"_s, u"    A comma is expected at the right side of GR1."_s},
         {u"エラー： 3 行目： "_s, u"    GR1 の右にコンマが必要！ "_s},
         {1, 0, 0, 0}},
        {"JUMP: GR1X is no register", u"JUMP"_s, u"GR1X"_s, false, {}, {}, {}},
        {"JUMP: GR8 is no register", u"JUMP"_s, u"GR8"_s, false, {}, {}, {}},
        {"JUMP: only one comma is removed", u"JUMP"_s, u"GR1,,"_s, false, {}, {}, {}},
        {"JUMP: empty operand", u"JUMP"_s, QString(), false, {}, {}, {}},
        {"POP: register and comma",
         u"POP"_s,
         u"GR1,"_s,
         true,
         {u"Warning: line=3: A comma is of no use at the right side of GR1."_s,
          u"    POP takes a format of \" POP GRn \"."_s},
         {u"警告： 3 行目： GR1 の右にコンマは不要！"_s,
          u"    POP 命令は POP GRn 形式だけなのでコンマは不要 "_s},
         {0, 1, 0, 0}},
        {"POP: register alone", u"POP"_s, u"GR1"_s, true, {}, {}, {}},
    };
    checkInBothLanguages(cases, [&](const CommaCase& c) {
        setLine(2, c.op, {c.t1});
        EXPECT_EQ(cs().CkGRxComma(2, 1, c.op), c.result);
    });
}

// CkGRxCommaR gives the same result for LD: "GR12," and "G" are no register and return false
// without a message.
TEST_F(RegisterOperandsTest, CkGRxCommaRRequiresACommaAfterTheFirstRegister)
{
    const CommaCase cases[] = {
        {"register and comma", u"LD"_s, u"GR1,"_s, true, {}, {}, {}},
        {"register without comma",
         u"LD"_s,
         u"GR1"_s,
         true,
         {u"Error: line=3: GR1"_s, u"    A comma is expected at the right side of GR1."_s},
         {u"エラー： 3 行目： GR1"_s, u"    GR1 の右にコンマが必要！ "_s},
         {1, 0, 0, 0}},
        {"GR12 is no register", u"LD"_s, u"GR12,"_s, false, {}, {}, {}},
        {"a short text", u"LD"_s, u"G"_s, false, {}, {}, {}},
    };
    checkInBothLanguages(cases, [&](const CommaCase& c) {
        setLine(2, c.op, {c.t1});
        EXPECT_EQ(cs().CkGRxCommaR(2, 1), c.result);
    });
}

TEST_F(RegisterOperandsTest, CkGRxCommaRLooksForFullWidthCharactersInTheWholeField)
{
    setLine(2, u"LD"_s, {u"GR1"_s});
    // Replaces the whole field after setLine, so the full-width space sits inside operand 1
    // itself.
    cs().Oprnd[2][0] = u"GR1　DATA"_s;
    // Still true, as the field begins with GR1; the full-width space is at column 4, counted from
    // 1, and adds a note.
    EXPECT_TRUE(cs().CkGRxCommaR(2, 1));
    EXPECT_EQ(takeMessages(),
              (QStringList{u"Error: line=3: GR1"_s,
                           u"    A comma is expected at the right side of GR1."_s,
                           u"NOTE: line=3:  'GR1　DATA' "_s,
                           u"    A full-width space is found at column of 4."_s,
                           u"    A full-width space cannot be used in CASL2."_s,
                           u"    A full-width space should be deleted or replaced with a "_s
                           u"half-width space."_s}));
    // One error for the missing comma and one note for the full-width space.
    EXPECT_EQ(counters(), (Counters{1, 0, 1, 0}));
}

TEST_F(RegisterOperandsTest, RegisterNamesAndTheBareSecondRegister)
{
    // True for GR0 to GR7 followed by anything, e.g. "GR7X".
    for (const QString& t : {u"GR0"_s, u"GR7"_s, u"GR7X"_s, u"GR1,"_s})
        EXPECT_TRUE(CorrectScode::BeginsWithRegName(t)) << t.toStdString();
    // GR8, a short or empty text, lowercase letters, a blank inside, or a full-width digit do not
    // begin with a register name.
    for (const QString& t : {u"GR8"_s, u"GR"_s, QString(), u"gr1"_s, u"G R1"_s, u"GR１"_s})
        EXPECT_FALSE(CorrectScode::BeginsWithRegName(t)) << t.toStdString();

    setSource(0, u" LD GR1,GR2"_s);
    // True only when the second operand is the bare register: a comma after it, or no second
    // operand at all, gives false.
    EXPECT_TRUE(cs().IsBareGRxOprnd(0, 2));
    setSource(0, u" LD GR1,GR2,"_s);
    EXPECT_FALSE(cs().IsBareGRxOprnd(0, 2));
    setSource(0, u" LD GR1"_s);
    EXPECT_FALSE(cs().IsBareGRxOprnd(0, 2));
}

} // namespace
