// Tests of the first operand checks: register and comma, addresses and the POP register.
#include "line_checks_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// Adds nothing to LineChecksTest. Each test either builds an editor line with setSource or fills
// the slots with setLine, calls one check on index 2, then reads the result, the message list and
// the four counters.
class FirstOperandTest : public LineChecksTest {};

// The lines each finding writes on line 3, in both languages.
struct Texts {
    // Expected message lines in the order the checker writes them. The two lists may differ in
    // length: f2 writes three English lines but two Japanese ones.
    QStringList english;
    QStringList japanese;
};

// Joins two findings list by list, so a case lists its findings in the order they are written. For
// example, missingComma(u": GR1") + f3(u"LD") gives four English and four Japanese lines.
Texts operator+(const Texts& a, const Texts& b)
{
    return {a.english + b.english, a.japanese + b.japanese};
}

// The finding for an empty operand field: two lines in each language naming op. For a bare LD it
// is followed by f2 with an empty quote.
Texts f1(const QString& op)
{
    return {{u"Error: line=3"_s,
             u"    A general register GRx is expected at the right side of "_s + op + u"."_s},
            {u"エラー： 3 行目： "_s, u"    "_s + op + u" の右にレジスター名がない。"_s}};
}

// The finding for a first operand that is not a plain register. t1 is quoted as setSource left it,
// trailing comma included, so " LD GR8,DATA" quotes 'GR8,'. An empty t1 gives an empty pair of
// quotes.
Texts f2(const QString& op, const QString& t1)
{
    return {{u"Error: line=3:  '"_s + t1 + u"' "_s,
             u"    A general register is expected at the right side of "_s + op + u"."_s,
             u"    An exact description of the general register(GRx) is expected at the right "_s
             u"side of "_s +
                 op + u"."_s},
            {u"エラー： 3 行目：  '"_s + t1 + u"' "_s,
             u"    "_s + op + u" の右に正しいレジスター名が必要"_s}};
}

// The finding for a missing second operand. Only the Japanese text names op; the English one is
// the same for every opcode.
Texts f3(const QString& op)
{
    return {{u"Error: line=3"_s, u"    The 2nd operand is expected."_s},
            {u"エラー： 3 行目： "_s, u"    "_s + op + u" 元を示す第２オペランドが必要です。"_s}};
}

// The finding for a register with no comma after it; its text always names GR1. head is appended
// to the English first line, while the Japanese head drops its first two characters, so ": GR1"
// becomes "GR1" and an empty head stays empty.
Texts missingComma(const QString& head)
{
    return {{u"Error: line=3"_s + head, u"    A comma is expected at the right side of GR1."_s},
            {u"エラー： 3 行目： "_s + head.mid(2), u"    GR1 の右にコンマが必要！ "_s}};
}

// The finding for a register number past GR7. In the GR8 and GR9 cases it follows f2, and the
// error counter still rises by one only.
const Texts kR1 = {{u"Error: line=3"_s,
                    u"    There are eight gerenal registers GR0-GR7 in comet2."_s,
                    u"    Neither GR8 nor GR9 is a general register of comet2."_s},
                   {u"エラー： 3 行目：  レジスタは GR0-GR7 の8個だけである。"_s,
                    u"     GR8-GR9 は無いので使えない。 "_s}};

// One case for checkInBothLanguages. name goes into SCOPED_TRACE, source is parsed by setSource,
// texts is read through the expectedLines overload for a member texts, and counted is compared
// with all four counters.
struct LineCase {
    const char* name;
    QString source;
    Texts texts;
    Counters counted;
};

TEST_F(FirstOperandTest, CkOpTypeOprndOneWantsARegisterAndACommaFirst)
{
    // Index 2 is reported as line=3. A bare LD raises two errors, f1 then f2 with an empty quote,
    // while GRO, a full-width digit or a period each add a note to the one f2 error. The
    // full-width note counts the digit as the third character of 'GR１'. The period note counts the
    // period as the eighth character of the whole editor line " LD GR1.GR2", leading blank
    // included.
    const LineCase cases[] = {
        {"register to register", u" LD GR1,GR2"_s, {}, {}},
        {"register and address", u" LD GR1,DATA"_s, {}, {}},
        {"one operand: the comma and the second operand are missing",
         u" LD GR1"_s,
         missingComma(u": GR1"_s) + f3(u"LD"_s),
         {2, 0, 0, 0}},
        {"no operand", u" LD"_s, f1(u"LD"_s) + f2(u"LD"_s, QString()), {2, 0, 0, 0}},
        {"GR8 costs one error", u" LD GR8,DATA"_s, f2(u"LD"_s, u"GR8,"_s) + kR1, {1, 0, 0, 0}},
        {"digit first",
         u" LD 1GR,DATA"_s,
         f2(u"LD"_s, u"1GR,"_s) +
             Texts{{u"Error: line=3: 1GR,"_s,
                    u"    A numerical letter cannnot be used as the 1st letter of a label."_s,
                    u"    The 1st letter of a label must be a capital alphabetical letter."_s},
                   {u"エラー： 3 行目： 1GR,"_s, u"    ラベルの先頭文字に数字は使えない。"_s}},
         {2, 0, 0, 0}},
        {"lowercase",
         u" LD gr1,DATA"_s,
         f2(u"LD"_s, u"gr1,"_s) +
             Texts{{u"Error: line=3: gr1,"_s, u"    A small letter is found in it."_s,
                    u"    A lowercase letter cannot be used in CASL2. "_s},
                   {u"エラー： 3 行目： gr1,"_s,
                    u"    小文字がある。 小文字は CASL2 では使えない。"_s}},
         {2, 0, 0, 0}},
        {"letter O",
         u" LD GRO,DATA"_s,
         f2(u"LD"_s, u"GRO,"_s) +
             Texts{{u"NOTE: line=3: GRO,"_s,
                    u"    The O in the GRO is not for a numeral zero, but for Orange."_s},
                   {u"注意： 3 行目： GRO,"_s,
                    u"    GRO の O が数字ではなくて英大文字の Orange の O とタイプしてある。"_s}},
         {1, 0, 1, 0}},
        {"a letter after the register", u" LD GR1X,DATA"_s, f2(u"LD"_s, u"GR1X,"_s), {1, 0, 0, 0}},
        {"two digits", u" LD GR12,DATA"_s, f2(u"LD"_s, u"GR12,"_s), {1, 0, 0, 0}},
        {"full-width digit",
         u" LD GR１,DATA"_s,
         f2(u"LD"_s, u"GR１,"_s) +
             Texts{{u"NOTE: line=3:  'GR１,' "_s,
                    u"    A full-width numeral of '１' is found in the line."_s,
                    u"    A full-width numeral cannot be used in CASL2 (except for comments)."_s,
                    u"    It should be deleted or replaced with a half-width numeral."_s},
                   {u"注意： 3 行目：  'GR１,'  の中の １"_s,
                    u"    3 文字目に全角の数字がある。　"_s,
                    u"    CASL2 では全角数字は使えない（コメントを除く）。　"_s,
                    u"    ソースコードはすべて半角数字で記述すること。"_s,
                    u"    削除するあるいは半角の数字に書き換える必要がある。"_s}},
         {1, 0, 1, 0}},
        {"a period for the comma",
         u" LD GR1.GR2"_s,
         f2(u"LD"_s, u"GR1.GR2"_s) +
             Texts{{u"NOTE: line=3:  'GR1.GR2' "_s, u"    A period(.) is found in the GR1.GR2."_s,
                    u"    The period(.) should be replaced with a comma(,)."_s,
                    u"    Two operands are separated by a comma(,). (Spec. of CASL2)"_s},
                   {u"注意： 3 行目： GR1.GR2"_s, u"    8 文字目にペリオド(.)がある。　"_s,
                    u"    コンマ(,)の代わりにペリオド(.)が使われている。"_s,
                    u"    オペランドの区切りはコンマ(,)を使う。（CASL2の仕様）"_s}},
         {1, 0, 1, 0}},
    };
    // The result is the error count of the whole assembly, so it equals counted.errors only when
    // each case starts from zero errors.
    checkInBothLanguages(cases, [&](const LineCase& c) {
        setSource(2, c.source);
        EXPECT_EQ(cs().CkOpTypeOprndOne(2, u"LD"_s), c.counted.errors);
    });
}

TEST_F(FirstOperandTest, CkOpTypeOprndOneLooksForFullWidthCharactersInTheFieldAfterF3)
{
    setLine(2, u"ST"_s, {u"GR1"_s});
    cs().Oprnd[2][0] = u"GR1　X"_s;
    EXPECT_EQ(cs().CkOpTypeOprndOne(2, u"ST"_s), 2);
    // The comma check and F3 each look at the whole field.
    const QStringList m = takeMessages();
    // The twelve lines are the comma error (2) and its note (4), then the F3 error (2) and its
    // note (4). Indices 2, 6 and 8 are the heads of the first note, the second error and the
    // second note.
    EXPECT_EQ(m.size(), 2 + 4 + 2 + 4);
    EXPECT_EQ(m.value(2), u"NOTE: line=3:  'GR1　X' "_s);
    EXPECT_EQ(m.value(6), u"Error: line=3"_s);
    EXPECT_EQ(m.value(8), u"NOTE: line=3:  'GR1　X' "_s);
    EXPECT_EQ(counters(), (Counters{2, 0, 2, 0}));
}

TEST_F(FirstOperandTest, TheResultIsTheErrorCountOfTheWholeAssembly)
{
    // Three errors are preset. Each check returns ErrorKazu rather than a count for its own line,
    // so on valid lines all three checks return 3 and write nothing.
    cs().ErrorKazu = 3;
    setSource(2, u" LD GR1,GR2"_s);
    EXPECT_EQ(cs().CkOpTypeOprndOne(2, u"LD"_s), 3);
    setSource(2, u" JUMP DATA"_s);
    EXPECT_EQ(cs().CkAdrOprndOne(2, u"JUMP"_s, u"無条件分岐命令"_s), 3);
    setSource(2, u" POP GR1"_s);
    EXPECT_EQ(cs().CkPopGRx(2, u"POP"_s), 3);
    EXPECT_TRUE(cs().mslMsg.isEmpty());
}

// The finding for a general register as the first operand of an address-taking opcode: three lines
// in each language, with op in the head and the text.
Texts a1(const QString& op)
{
    return {{u"Error: line=3: "_s + op,
             u"    The 1st operand of "_s + op + u" must be an address constant."_s,
             u"    "_s + op + u" does not take a general register GRx as the 1st operand."_s},
            {u"エラー： 3 行目： "_s + op,
             u"    "_s + op + u" は、一つ目のオペランドとしてレジスター GR0-GR7 をとらない。"_s,
             u"    分岐命令は、すべて、（分岐命令） adr, GRx の形式をとる。"_s}};
}

// Like LineCase, with op passed as the opcode and jn as the third argument of CkAdrOprndOne. jn
// shows up only in the Japanese heads of the empty-operand cases.
struct AdrCase {
    const char* name;
    QString op;
    QString jn;
    QString source;
    Texts texts;
    Counters counted;
};

TEST_F(FirstOperandTest, CkAdrOprndOneRefusesARegisterAndAMissingAddress)
{
    // Written at the end of both the English and the Japanese texts for a CALL without operand.
    const QString other =
        u"    ただし、他のプログラム名は指定できるが、他のプログラム内のラベルは指定できない。"_s;
    // " JUMP GR1" raises two errors, the missing comma with an empty head and then a1; " JUMP
    // GR1,DATA" raises only a1. GR1X draws no finding here. Each opcode with an empty field has
    // its own text and one error.
    const AdrCase cases[] = {
        {"register and comma",
         u"JUMP"_s,
         u"無条件分岐命令"_s,
         u" JUMP GR1,DATA"_s,
         a1(u"JUMP"_s),
         {1, 0, 0, 0}},
        {"register alone",
         u"JUMP"_s,
         u"無条件分岐命令"_s,
         u" JUMP GR1"_s,
         missingComma(QString()) + a1(u"JUMP"_s),
         {2, 0, 0, 0}},
        {"GR1X is left to the address pass",
         u"JUMP"_s,
         u"無条件分岐命令"_s,
         u" JUMP GR1X"_s,
         {},
         {}},
        {"an address", u"CALL"_s, u"コール"_s, u" CALL SUB"_s, {}, {}},
        {"jump without operand",
         u"JZE"_s,
         u"ゼロ分岐命令"_s,
         u" JZE"_s,
         {{u"Error: line=3"_s, u"    The 1st operand is expected at the right of JZE."_s,
           u"    The 1st operand should be an address constant(or a label)"_s,
           u"    which shows a destination address of the JZE opcode. "_s},
          {u"エラー： 3 行目： ゼロ分岐命令 "_s,
           u"    JZE は分岐先を示すアドレス名（ラベル）が必要"_s}},
         {1, 0, 0, 0}},
        {"CALL without operand",
         u"CALL"_s,
         u"コール"_s,
         u" CALL"_s,
         {{u"Error: line=3"_s,
           u"    An operand is expected at the right side of CALL instruction."_s,
           u"    The operand specifies a target address which the instruction calls."_s, other},
          {u"エラー： 3 行目： コール "_s, u"    CALL 命令は呼び出し先を示すオペランドが必要。"_s,
           other}},
         {1, 0, 0, 0}},
        {"PUSH without operand",
         u"PUSH"_s,
         u"プッシュ"_s,
         u" PUSH"_s,
         {{u"Error: line=3"_s, u"    An operand is expected at the right side of the PUSH."_s,
           u"    PUSH does not take any general register GRx as the 1st operand."_s,
           u"    PUSH takes a label as the 1st operand."_s},
          {u"エラー： 3 行目： プッシュ "_s,
           u"    PUSH 命令は、スタック内容が格納してあるアドレスを示すオペランドが必要"_s}},
         {1, 0, 0, 0}},
        {"SVC without operand",
         u"SVC"_s,
         u"スーパバイザコール命令"_s,
         u" SVC"_s,
         {{u"Error: line=3"_s, u"    SVC"_s,
           u"An operand is expected at the right side of the SVC instruction."_s},
          {u"エラー： 3 行目： スーパバイザコール命令 "_s, u"    命令 SVC はオペランドが必要"_s}},
         {1, 0, 0, 0}},
    };
    checkInBothLanguages(cases, [&](const AdrCase& c) {
        setSource(2, c.source);
        EXPECT_EQ(cs().CkAdrOprndOne(2, c.op, c.jn), c.counted.errors);
    });
}

// The finding for a POP operand that is not a bare register. t1 appears without quote marks and is
// empty when the field is.
Texts p2(const QString& t1)
{
    return {{u"Error: line=3: "_s + t1,
             u"    An exact description of the general register(GR0-GR7) is expected at the "_s
             u"right side of POP."_s},
            {u"エラー： 3 行目： "_s + t1, u"    POP の右に正しいレジスター名が必要。"_s}};
}

TEST_F(FirstOperandTest, CkPopGRxWantsARegisterAlone)
{
    // Unlike the address check, POP reports GR1X with one error. A trailing comma only raises the
    // warning counter, and a bare POP gives two errors: its own empty-field text followed by p2
    // with an empty t1.
    const LineCase cases[] = {
        {"register", u" POP GR1"_s, {}, {}},
        {"a trailing comma is only warned about",
         u" POP GR1,"_s,
         {{u"Warning: line=3: A comma is of no use at the right side of GR1."_s,
           u"    POP takes a format of \" POP GRn \"."_s},
          {u"警告： 3 行目： GR1 の右にコンマは不要！"_s,
           u"    POP 命令は POP GRn 形式だけなのでコンマは不要 "_s}},
         {0, 1, 0, 0}},
        {"no operand",
         u" POP"_s,
         Texts{{u"Error: line=3"_s,
                u"    A general register GR0-GR7 is expected at the right side of POP."_s},
               {u"エラー： 3 行目： "_s, u"    POP の右にレジスター名がない。"_s}} +
             p2(QString()),
         {2, 0, 0, 0}},
        {"GR9", u" POP GR9"_s, p2(u"GR9"_s) + kR1, {1, 0, 0, 0}},
        {"a letter after the register", u" POP GR1X"_s, p2(u"GR1X"_s), {1, 0, 0, 0}},
    };
    checkInBothLanguages(cases, [&](const LineCase& c) {
        setSource(2, c.source);
        EXPECT_EQ(cs().CkPopGRx(2, u"POP"_s), c.counted.errors);
    });
}

} // namespace
