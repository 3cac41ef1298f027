// Tests of the DC/DS prechecks: canonical rows, quoted text and compressed blanks.
#include "assembler/encoders/dc_ds_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// Adds nothing to the fixture; it names the precheck tests.
class DcDsPrecheckTest : public DcDsTest {};

// The three English reports one empty string draws, one from each sweep over the area, in sweep
// order.
const QStringList kEmptyEn = {
    u"Error: line=3"_s,
    u"    The length of a character constant must be more than zero. Zero is not allowed."_s,
    u"    Specification of CASL2 2.3.(4) String Constant"_s,
    u"Error: line=3"_s,
    u"    The length of a character string constant must be more than zero.  Zero is not "
    u"allowed."_s,
    u"    Spec. of CASL2 2.3 (4) String Constant"_s,
    u"Error: line=3"_s,
    u"    The length of a character string constant must be more than zero."_s,
    u"    Zero is not allowed."_s,
    u"    The assembler cannot allocate a character string constant of size zero."_s};

// The Japanese wording of the same three reports, in the same order.
const QStringList kEmptyJp = {u"エラー： 3 行目： "_s,
                              u"    文字定数の文字数は１個以上必要です。"_s,
                              u"    ０個は不可。 仕様 2.3 (4) 文字定数"_s,
                              u"エラー： 3 行目： "_s,
                              u"    文字定数の文字数は１個以上必要です。"_s,
                              u"    ０個は不可。 仕様 2.3 (4) 文字定数"_s,
                              u"エラー： 3 行目： "_s,
                              u"    文字定数の文字数は１個以上必要です。０個は不可。"_s};

// An unclosed string draws one report, followed by note lines on how to write an apostrophe inside
// a string.
const QStringList kUnclosedEn = {
    u"Error: line=3"_s,
    u"    The character string constant is not correctly closed."_s,
    u"Note: Apostrophe"_s,
    u"    A character string constant is enclosed with an apostrophe at the both ends."_s,
    u"    If you want an apostrophe character to insert into a literal character string "
    u"constant,"_s,
    u"    you must type two apostrophes ('') in a row for one apostrophe."_s,
    u"    Example: ='My mother''s picture'"_s,
    u"    Specification of CASL2: 2.3.(4) String Constant"_s};

const QStringList kUnclosedJp = {u"エラー： 3 行目： "_s,
                                 u"    文字定数が正しく閉じていない。アポストロフィに着目。"_s,
                                 u"参考：文字定数は両端をアポストロフィで囲む。"_s,
                                 u"    文字定数の中にアポストロフィを記述するには、"_s,
                                 u"    アポストロフィ(')を連続して２個('')記述する。"_s,
                                 u"    仕様 2.3 (4) 文字定数 // mDCDS10_40"_s};

struct PrecheckCase {
    const char* name;
    QStringList rows; // from line 1 on; the area starts at line 2
    QStringList after;
    int result;
    int errors;
    QStringList english;
    QStringList japanese;
};

// For example, "LBL  DC   'A  B' , 5 ; the comment" becomes "LBL DC 'A  B',5". Runs of blanks and
// TABs outside quotes fold to one blank, and the blanks beside a comma go. The comment is cut from
// ';', and the blank before the comment goes too. Text in quotes stays as written. Whether a lone
// apostrophe counts as unclosed depends on whether a string character came before it: "5,'"
// passes, while "'A','" fails.
const PrecheckCase kDcDsPrecheckCases[] = {
    {"blanks folded, comment cut, quoted blanks kept",
     {u" NOP"_s, u"LBL  DC   'A  B' , 5 ; the comment"_s},
     {u" NOP"_s, u"LBL DC 'A  B',5"_s},
     0,
     0,
     {},
     {}},
    {"TABs become blanks outside quotes only",
     {u" NOP"_s, u"L\tDC\t'A\t\tB'\t,\t5\t"_s},
     {u" NOP"_s, u"L DC 'A\t\tB',5"_s},
     0,
     0,
     {},
     {}},
    {"a DS line is tidied like a DC line",
     {u" NOP"_s, u"L  DS   10  ; the area"_s},
     {u" NOP"_s, u"L DS 10"_s},
     0,
     0,
     {},
     {}},
    {"blank before and after each comma",
     {u" NOP"_s, u"L DC 1 , 2, 3 ,4"_s},
     {u" NOP"_s, u"L DC 1,2,3,4"_s},
     0,
     0,
     {},
     {}},
    {"an empty string is reported by each of the three sweeps",
     {u" NOP"_s, u"L DC '' , 5"_s},
     {u" NOP"_s, u"L DC ''"_s},
     0,
     3,
     kEmptyEn,
     kEmptyJp},
    {"four apostrophes hold one apostrophe",
     {u" NOP"_s, u"L DC ''''"_s},
     {u" NOP"_s, u"L DC ''''"_s},
     0,
     0,
     {},
     {}},
    {"an empty string after a string with characters passes here",
     {u" NOP"_s, u"L DC 'A',''"_s},
     {u" NOP"_s, u"L DC 'A',''"_s},
     0,
     0,
     {},
     {}},
    {"an unclosed string stops at once; later lines keep the first tidy only",
     {u" NOP"_s, u"L DC 'AB"_s, u"M  DC  5  , 6 ;x"_s},
     {u" NOP"_s, u"L DC 'AB"_s, u"M DC 5 , 6 "_s},
     1,
     1,
     kUnclosedEn,
     kUnclosedJp},
    {"a lone apostrophe with no string character before it passes",
     {u" NOP"_s, u"L DC 5,'"_s},
     {u" NOP"_s, u"L DC 5,'"_s},
     0,
     0,
     {},
     {}},
    {"a lone apostrophe after a string character is unclosed",
     {u" NOP"_s, u"L DC 'A','"_s},
     {u" NOP"_s, u"L DC 'A','"_s},
     1,
     1,
     kUnclosedEn,
     kUnclosedJp},
    {"a semicolon right after a closing apostrophe starts a comment",
     {u" NOP"_s, u"L DC 'A;B';C"_s},
     {u" NOP"_s, u"L DC 'A;B'"_s},
     0,
     0,
     {},
     {}},
};

TEST_F(DcDsPrecheckTest, SweepsBringTheAreaIntoCanonicalFormAndCheckStrings)
{
    for (const PrecheckCase& c : kDcDsPrecheckCases) {
        inBothLanguages(c.name, [&](bool english) {
            setProgram(c.rows, 2);
            // The call returns 1 only when a string is unclosed. An empty string still yields 0,
            // but its errors are counted.
            EXPECT_EQ(cs().CkStrConst(0, &bd()), c.result);
            EXPECT_EQ(cs().ErrorKazu, c.errors);
            // Every row is compared, including the code row before the area, so a sweep that
            // strays outside the area is caught.
            for (int i = 0; i < c.after.size(); ++i)
                EXPECT_EQ(row(i + 1), c.after[i]) << i;
            EXPECT_EQ(messages(), english ? c.english : c.japanese);
        });
    }
}

TEST_F(DcDsPrecheckTest, CodeLinesAndTheEndLineAreLeftAlone)
{
    setProgram({u" LD  GR1 , A ; x"_s, u"A DC  1 ; y"_s}, 2);
    // The END row is given extra blanks and a comment, to show that rows after the area are not
    // tidied.
    bd().SrcRow[3] = u" END  ; z"_s;
    EXPECT_EQ(cs().CkStrConst(0, &bd()), 0);
    EXPECT_EQ(row(1), u" LD  GR1 , A ; x"_s);
    // Only the DC row inside the area loses its doubled blank and its comment.
    EXPECT_EQ(row(2), u"A DC 1"_s);
    EXPECT_EQ(row(3), u" END  ; z"_s);

    // Without DC or DS lines the def line is the END line: nothing is touched.
    resetTables();
    setProgram({u" NOP  ; a"_s}, 2);
    EXPECT_EQ(cs().CkStrConst(0, &bd()), 0);
    EXPECT_EQ(row(1), u" NOP  ; a"_s);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(DcDsPrecheckTest, CompressAndCutKeepQuotedText)
{
    // The compression starts at index 2, the first blank, and leaves the run inside the quotes
    // alone.
    QString text = u"AB  'x  ;  y'   ;  z"_s;
    CorrectScode::CompressBlanks(text, 2, text);
    EXPECT_EQ(text, u"AB 'x  ;  y' ; z"_s);
    // The cut keeps the blank before ';', which is why the result ends in one blank.
    CorrectScode::CutCommentOutsideQuotes(text, 0);
    EXPECT_EQ(text, u"AB 'x  ;  y' "_s);

    QString open = u"A 'B;C"_s;
    // The ';' lies inside a string that never closes, so nothing is cut.
    CorrectScode::CutCommentOutsideQuotes(open, 0);
    EXPECT_EQ(open, u"A 'B;C"_s);

    // The doubled apostrophe after "It" keeps the string open, so the first ';' is still quoted.
    // Only the ';' after the closing quote starts the comment.
    QString doubled = u"'It''s;'   ;c"_s;
    CorrectScode::CompressBlanks(doubled, 0, doubled);
    CorrectScode::CutCommentOutsideQuotes(doubled, 0);
    EXPECT_EQ(doubled, u"'It''s;' "_s);
}

// The compression copies a row only where it changes, so rows that already
// are compact, rows changed at their very start and rows cut at a NUL must all
// come out as a full rebuild would make them.
TEST_F(DcDsPrecheckTest, CompressBlanksMatchesEveryKindOfRow)
{
    // A row with a NUL after "A B"; everything from the NUL on must be dropped.
    const QString nul = u"A B"_s + QChar() + u"  C"_s;
    struct Case {
        QString text;
        int start;
        QString expected;
    };
    // A start before 0 or at or past the end leaves the text unchanged. A start of 1 still folds
    // the run at index 2. An empty string stays empty.
    const Case cases[] = {
        {u"DC 'A  B',3"_s, 0, u"DC 'A  B',3"_s},
        {u"  DC 1"_s, 0, u" DC 1"_s},
        {u"DC\t1"_s, 0, u"DC 1"_s},
        {u"DC 1  "_s, 0, u"DC 1 "_s},
        {u"DC  'A' ,  'B  '"_s, 0, u"DC 'A' , 'B  '"_s},
        {u"DC 'A"_s, 0, u"DC 'A"_s},
        {nul, 0, u"A B"_s},
        {u"AB  C"_s, 1, u"AB C"_s},
        {u"AB  C"_s, 5, u"AB  C"_s},
        {u"AB  C"_s, 9, u"AB  C"_s},
        {u"AB  C"_s, -1, u"AB  C"_s},
        {QString(), 0, QString()},
    };
    for (const Case& c : cases) {
        // The in-place call passes the same string as both source and target.
        QString inPlace = c.text;
        CorrectScode::CompressBlanks(inPlace, c.start, inPlace);
        EXPECT_EQ(inPlace, c.expected) << c.text.toStdString() << " from " << c.start;
        // The target starts as "old", so the check shows it is fully overwritten rather than
        // appended to.
        QString other = u"old"_s;
        CorrectScode::CompressBlanks(c.text, c.start, other);
        EXPECT_EQ(other, c.expected) << c.text.toStdString() << " from " << c.start;
    }
}

} // namespace
