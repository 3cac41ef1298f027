// Tests of the pre-pass over source rows: START and END, literal blanks and comment cutting.
#include "line_fields_fixture.h"

#include <random>

using namespace Qt::StringLiterals;

namespace {

class PrePassTest : public LineFieldsTest {};

// One case gives the rows of program 0, the result StartEnd must return, the messages in each
// language and the expected counts.
struct StartEndCase {
    const char* name;
    QStringList rows;
    int result;
    QStringList english;
    QStringList japanese;
    Counters counters;
};

// The END error of line 3, in each language.
const QStringList kEndLabelEn = {
    u"Error: line=3"_s,
    u"    A label is found at the left side of the END assembler instruction. "_s,
    u"    A label is not needed at the left side of END instruction. "_s,
    u"    Spec. of CASL2:\u30002.2 Instruction Types"_s};
const QStringList kEndLabelJa = {u"エラー： 3 行目： "_s,
                                 u"    END アセンブラ命令の左にラベルがある。"_s,
                                 u"    END アセンブラ命令はその左にラベルをとらない。"_s,
                                 u"    CASL2 の仕様：\u30002.2 命令の種類"_s};

// In the second case the check stops at the START error, so the labelled END row draws no message.
const StartEndCase kStartEndCases[] = {
    {"a labelled START and a blank before END pass",
     {u"PROG START"_s, u" RET"_s, u" END"_s},
     0,
     {},
     {},
     {}},
    {"START without label; the END row is not looked at",
     {u" START"_s, u" RET"_s, u"X END"_s},
     1,
     {u"Error: line=1: A label is needed at the left side of the START assembler instruction. "_s},
     {u"エラー： 1 行目：  START アセンブラ命令の左にラベルが必要である。"_s},
     {1, 0, 0, 0}},
    {"a label before END",
     {u"PROG START"_s, u" RET"_s, u"X END"_s},
     1,
     kEndLabelEn,
     kEndLabelJa,
     {1, 0, 0, 0}},
    {"a TAB before END counts as a label",
     {u"PROG START"_s, u" RET"_s, u"\tEND"_s},
     1,
     kEndLabelEn,
     kEndLabelJa,
     {1, 0, 0, 0}},
};

TEST_F(PrePassTest, StartEndWantsAStartLabelAndNoEndLabel)
{
    for (const StartEndCase& c : kStartEndCases) {
        for (bool english : {true, false}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(english ? "English" : "Japanese");
            resetTables();
            setEnglish(english);
            // source loads the rows and defines program 0 on rows 0 to 2.
            source(c.rows, {{0, 2}});
            EXPECT_EQ(cs().StartEnd(0, &bd()), c.result);
            EXPECT_EQ(takeMessages(), english ? c.english : c.japanese);
            EXPECT_EQ(counters(), c.counters);
        }
    }
}

TEST_F(PrePassTest, AFullWidthBlankBeforeEndIsNamedInANote)
{
    // A U+3000 before END draws the END label error and also a note that quotes the row, one count
    // each.
    source({u"PROG START"_s, u" RET"_s, u"\u3000END"_s}, {{0, 2}});
    EXPECT_EQ(cs().StartEnd(0, &bd()), 1);
    const QStringList m = takeMessages();
    ASSERT_EQ(m.size(), 8);
    EXPECT_EQ(m[4], u"NOTE: line=3:  '\u3000END' "_s);
    EXPECT_EQ(counters(), (Counters{1, 0, 1, 0}));
}

struct RowCase {
    const char* name;
    QString row;
    QString edited;
};

// Before the first '=' runs of blanks and TABs shrink to one blank; blanks right after '=' or
// after a sign following it are dropped; other runs after '=' are left as they are.
TEST_F(PrePassTest, EditLiteralBlanksTightensLiteralsAndBlankRuns)
{
    const RowCase cases[] = {
        {"blanks after =", u" LD GR1,=  5"_s, u" LD GR1,=5"_s},
        {"blanks after the sign", u" LD GR1,=-  5"_s, u" LD GR1,=-5"_s},
        {"blanks after = and then after the sign", u" LD GR1,= -  5"_s, u" LD GR1,=-5"_s},
        {"a later = with a sign qualifies", u" LD GR1,A=1,=-  3"_s, u" LD GR1,A=1,=-3"_s},
        {"runs before = become one blank", u" LD   GR1,  =  5"_s, u" LD GR1, =5"_s},
        {"TABs before = become blanks", u" LD GR1,\t\t=\t5"_s, u" LD GR1, =5"_s},
        {"a run at the end becomes one blank", u" LD GR1,A  \t"_s, u" LD GR1,A "_s},
        {"after = the row is kept", u" LD GR1,='A  B'  ,X"_s, u" LD GR1,='A  B'  ,X"_s},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetTables();
        source({u"P START"_s, c.row, u" END"_s}, {{0, 2}});
        cs().EditLiteralBlanks(0, &bd());
        EXPECT_EQ(rows().value(1), c.edited);
        // None of these edits counts an error or a note.
        EXPECT_EQ(counters(), Counters{});
    }
}

TEST_F(PrePassTest, EditLiteralBlanksReportsEveryBlankAfterHashAndKeepsTheRow)
{
    const QStringList src = {u"P START"_s, u" LD GR1,=# 0010"_s, u" LD GR2,=#  10"_s, u"D DC   5"_s,
                             u" END"_s};
    for (bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Japanese");
        resetTables();
        setEnglish(english);
        // Each row with =# followed by blanks gets its own three-line error, yet no row is
        // changed.
        source(src, {{0, 4}}, {3});
        cs().EditLiteralBlanks(0, &bd());
        const QStringList expected =
            english
                ? QStringList{u"Error: line=2: "_s + src[1],
                              u"    A space is found just after #. The # is a prefix of hexadecimal number."_s,
                              u"    Remove off a space between # and the hexadecimal number."_s,
                              u"Error: line=3: "_s + src[2],
                              u"    A space is found just after #. The # is a prefix of hexadecimal number."_s,
                              u"    Remove off a space between # and the hexadecimal number."_s}
                : QStringList{u"エラー： 2 行目： :   LD GR1,=# 0010"_s,
                              u"    １６進数を表す記号 # の直後に空白がある。"_s,
                              u"    # と１６進数数字の間にある空白を取り除くこと。"_s,
                              u"エラー： 3 行目： :   LD GR2,=#  10"_s,
                              u"    １６進数を表す記号 # の直後に空白がある。"_s,
                              u"    # と１６進数数字の間にある空白を取り除くこと。"_s};
        EXPECT_EQ(takeMessages(), expected);
        EXPECT_EQ(counters(), (Counters{2, 0, 0, 0}));
        EXPECT_EQ(rows(), src) << "rows with =# and the DC row stay as typed";
    }
}

TEST_F(PrePassTest, CutCommentCutsCodeRowsAndDataRowsBeforeAnApostrophe)
{
    // A code row is cut at its ';' but keeps the blank before it; a DC row with a quoted string is
    // kept whole, while the DC 5 row and the END row are cut.
    source({u"P START"_s, u" LD GR1,A ;C"_s, u" RET;X"_s, u"S DC 'A;B' ;X"_s, u"N DC 5 ;X"_s,
            u" END ;done"_s},
           {{0, 5}}, {3});
    cs().CutComment(0, &bd());
    EXPECT_EQ(rows(), (QStringList{u"P START"_s, u" LD GR1,A "_s, u" RET"_s, u"S DC 'A;B' ;X"_s,
                                   u"N DC 5 "_s, u" END "_s}));
}

// In code rows too a ';' inside quotes belongs to a literal.
TEST_F(PrePassTest, CutCommentKeepsASemicolonInsideALiteralOfACodeRow)
{
    source({u"P START"_s, u" LD GR1,=';' ;C"_s, u" LD GR2,='A;B';X"_s, u" LD GR3,='X ;Y"_s,
            u" RET"_s, u" END"_s},
           {{0, 5}}, {5});
    cs().CutComment(0, &bd());
    // An unclosed literal keeps its row for the literal checks to report.
    EXPECT_EQ(rows().mid(1, 3),
              (QStringList{u" LD GR1,=';' "_s, u" LD GR2,='A;B'"_s, u" LD GR3,='X ;Y"_s}));
}

// A comment naming DS puts an instruction row into the raw area: it still gets
// the edits of an instruction row, so no run of blanks is left for the operand split.
TEST_F(PrePassTest, AnInstructionRowInsideTheRawAreaIsEditedAsACodeRow)
{
    source({u"P START"_s, u" LD GR2,LEN    ; into DST, from the end"_s,
            u" LD GR1,=  5   ; DS area"_s, u" LD GR1,='A'  ; DS"_s, u"S DC 'A;B' ;X"_s,
            u"N DS 1   ;X"_s, u" END ;done"_s},
           {{0, 6}}, {1});
    // EditLiteralBlanks runs first, so the run after "=5" is kept and CutComment then removes only
    // what follows the ';'.
    cs().EditLiteralBlanks(0, &bd());
    cs().CutComment(0, &bd());
    EXPECT_EQ(rows(),
              (QStringList{u"P START"_s, u" LD GR2,LEN "_s, u" LD GR1,=5   "_s, u" LD GR1,='A'  "_s,
                           u"S DC 'A;B' ;X"_s, u"N DS 1   "_s, u" END "_s}));
}

TEST_F(PrePassTest, EditLiteralStrDropsTheBlankAfterSignsAndCommas)
{
    // Outside a string literal one blank after a comma or a sign is dropped; a TAB stays; inside a
    // literal, where '' does not close it, nothing changes; after '=' with no apostrophe the rest
    // of the row stays as typed.
    const RowCase cases[] = {
        {"blank after a comma before =", u" LD GR1, ='ABC'"_s, u" LD GR1,='ABC'"_s},
        {"blank before a comma kept", u" LD GR1 , A"_s, u" LD GR1 ,A"_s},
        {"signs", u" LD GR1,A+ 1,B- 2"_s, u" LD GR1,A+1,B-2"_s},
        {"only one blank goes", u" LD GR1,  A"_s, u" LD GR1, A"_s},
        {"a TAB stays", u" LD GR1,\tA"_s, u" LD GR1,\tA"_s},
        {"after the literal", u" LD GR1,='A' , GR2,  X"_s, u" LD GR1,='A' ,GR2, X"_s},
        {"a doubled apostrophe does not close", u" LD GR1,='A'', B', C"_s,
         u" LD GR1,='A'', B',C"_s},
        {"literal kept whole", u" LD GR1,=', A'"_s, u" LD GR1,=', A'"_s},
        {"after a non-string = nothing changes", u" LD GR1,=5, X"_s, u" LD GR1,=5, X"_s},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetTables();
        source({u"P START"_s, c.row, u" END"_s}, {{0, 2}});
        cs().EditLiteralStr(0, &bd());
        EXPECT_EQ(rows().value(1), c.edited);
        EXPECT_TRUE(takeMessages().isEmpty());
    }
}

// The blank after the comma is still dropped, and the unclosed literal gets a four-line message
// that raises no count.
TEST_F(PrePassTest, AnUnclosedStringLiteralIsExplainedButNotCounted)
{
    for (bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Japanese");
        resetTables();
        setEnglish(english);
        source({u"P START"_s, u" LD GR1, ='ABC"_s, u" END"_s}, {{0, 2}});
        cs().EditLiteralStr(0, &bd());
        EXPECT_EQ(rows().value(1), u" LD GR1,='ABC"_s);
        const QStringList expected =
            english
                ? QStringList{u"Error: line=2"_s,
                              u"    The literal character string constant is not correctly closed. "_s,
                              u"    The both ends of a character string constant should be enclosed by an apostrophe. "_s,
                              u"    For example, ='ABC'"_s}
                : QStringList{u"エラー： 2 行目： "_s,
                              u"    リテラル文字定数が正しく閉じていない。"_s,
                              u"    文字定数は文字列の両側をアポストロフィで囲む。"_s,
                              u"    たとえば、 ='ABC'"_s};
        EXPECT_EQ(takeMessages(), expected);
        EXPECT_EQ(counters(), Counters{});
    }
}

TEST_F(PrePassTest, ThePrePassInItsOrderLeavesOneBlankPerField)
{
    // The edits are run in the order EditLiteralBlanks, CutComment, EditLiteralStr, and the result
    // shows that order.
    source({u"P START"_s, u" LD   GR1 ,  A ;C"_s, u" LD GR2,  =  'X' ,  B ; c"_s, u" END"_s},
           {{0, 3}});
    cs().EditLiteralBlanks(0, &bd());
    cs().CutComment(0, &bd());
    cs().EditLiteralStr(0, &bd());
    EXPECT_EQ(rows().value(1), u" LD GR1 ,A "_s);
    // Runs after "=" were kept, and only one blank after a comma goes.
    EXPECT_EQ(rows().value(2), u" LD GR2,='X' , B "_s);
}

// Rows made of the characters the edits treat specially: the edits only ever
// shorten a row, and the split keeps its counts within the slots.
TEST_F(PrePassTest, RandomRowsNeverGrowAndSplitWithinTheSlots)
{
    // Each piece is something one of the edits reacts to, doubled blanks and full-width characters
    // among them.
    static const QString pieces[] = {u"="_s,  u"'"_s,      u"''"_s, u","_s, u" "_s,  u"\t"_s,
                                     u";"_s,  u"#"_s,      u"+"_s,  u"-"_s, u"LD"_s, u"GR1"_s,
                                     u"DC"_s, u"\u3000"_s, u"１"_s, u"A"_s, u"  "_s};
    // A fixed seed makes every run, and any failure, repeat exactly.
    std::mt19937 rng(20261212u);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (int iteration = 0; iteration < 2000; ++iteration) {
        SCOPED_TRACE(iteration);
        QStringList src = {u"P START"_s};
        const int lines = 1 + pick(6);
        for (int l = 0; l < lines; ++l) {
            // Half the rows begin with a blank and half with a label L followed by the row number.
            QString row = pick(2) ? u" "_s : u"L"_s + QString::number(l) + u" "_s;
            for (int k = pick(12); k > 0; --k)
                row += pieces[pick(static_cast<int>(std::size(pieces)))];
            src.append(row);
        }
        src.append(u" END"_s);
        const int end = static_cast<int>(src.size()) - 1;
        resetTables();
        // The third argument to source is picked at random from 1 to end.
        source(src, {{0, end}}, {1 + pick(end)});

        QStringList before = rows();
        cs().EditLiteralBlanks(0, &bd());
        cs().CutComment(0, &bd());
        cs().EditLiteralStr(0, &bd());
        const QStringList after = rows();
        // The edits never add, remove or lengthen a row.
        ASSERT_EQ(after.size(), before.size());
        for (int l = 0; l < after.size(); ++l)
            ASSERT_LE(after[l].size(), before[l].size()) << before[l].toStdString();

        // The later checks stay in small ranges on any such row: CkLabel gives 0 or -1,
        // CkOpcodeField 0 or 1, each operand count 0 to 3, and CkMaxMemory 0 to 2.
        const int labels = cs().CkLabel(0);
        ASSERT_TRUE(labels == 0 || labels == -1);
        const int r = cs().CkOpcodeField(0, &bd());
        ASSERT_TRUE(r == 0 || r == 1);
        cs().SetOprndField(0, &bd());
        cs().SplitOprnds(0);
        for (int l = 0; l <= end; ++l)
            ASSERT_TRUE(cs().OprndKazu[l] >= 0 && cs().OprndKazu[l] <= 3);
        const int memory = cs().CkMaxMemory(0);
        ASSERT_TRUE(memory >= 0 && memory <= 2);
    }
}

} // namespace
