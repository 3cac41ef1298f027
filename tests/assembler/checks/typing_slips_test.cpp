// Tests of the notes on typing slips: stray periods and the letter O typed where a zero is meant.
#include "line_checks_fixture.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Adds nothing to LineChecksTest.
class TypingSlipsTest : public LineChecksTest {};

// Follow the head and the column line of every period note.
const QStringList kPeriodEn = {u"    The period(.) should be replaced with a comma(,)."_s,
                               u"    Two operands are separated by a comma(,). (Spec. of CASL2)"_s};
const QStringList kPeriodJa = {u"    コンマ(,)の代わりにペリオド(.)が使われている。"_s,
                               u"    オペランドの区切りはコンマ(,)を使う。（CASL2の仕様）"_s};

TEST_F(TypingSlipsTest, DetPeriodNamesTheColumnOfTheWholeEditorLine)
{
    // DetPeriod reads the editor line at the index it is given, here 3, quoted as line=4.
    editor = {u"MAIN START"_s, QString(), QString(), u" LD GR1.GR2"_s};
    // In " LD GR1.GR2" the period is the 8th character counting from 1, so 8 comes back.
    EXPECT_EQ(cs().DetPeriod(u"GR1.GR2"_s, 3), 8);
    const QStringList english =
        QStringList{u"NOTE: line=4:  'GR1.GR2' "_s, u"    A period(.) is found in the GR1.GR2."_s} +
        kPeriodEn;
    EXPECT_EQ(takeMessages(), english);
    EXPECT_EQ(counters(), (Counters{0, 0, 1, 0}));

    setEnglish(false);
    EXPECT_EQ(cs().DetPeriod(u"GR1.GR2"_s, 3), 8);
    const QStringList japanese =
        QStringList{u"注意： 4 行目： GR1.GR2"_s, u"    8 文字目にペリオド(.)がある。　"_s} +
        kPeriodJa;
    EXPECT_EQ(takeMessages(), japanese);
    // Counters are not cleared between the two calls, so the notes add up to 2.
    EXPECT_EQ(counters(), (Counters{0, 0, 2, 0}));
}

struct PeriodCase {
    const char* name;
    QString field;
    QString editorLine;
    int column;
    int notes;
};

// The column comes from the first period of the editor line, not of the field: "L.1 LD GR1.GR2"
// gives 2.
TEST_F(TypingSlipsTest, DetPeriodCountsTheFirstPeriodOfTheEditorLineAndOneNotePerField)
{
    const PeriodCase cases[] = {
        {"no period in the field, whatever the editor holds", u"GR1,GR2"_s, u"A.B LD GR1.GR2"_s, 0,
         0},
        {"empty field", QString(), u" LD ."_s, 0, 0},
        {"an earlier period of the editor line is the one named", u"GR1.GR2"_s, u"L.1 LD GR1.GR2"_s,
         2, 1},
        {"two periods in the field give one note", u"GR1.GR2.X"_s, u" LD GR1.GR2.X"_s, 8, 1},
        {"an editor line without a period names column 0", u"GR1.GR2"_s, u" LD GR1,GR2"_s, 0, 1},
    };
    setEnglish(false);
    for (const PeriodCase& c : cases) {
        SCOPED_TRACE(c.name);
        cs().ClearMsg();
        editor = {c.editorLine};
        EXPECT_EQ(cs().DetPeriod(c.field, 0), c.column);
        const QStringList m = takeMessages();
        // Four lines per note: the head, the column line and the two shared lines.
        EXPECT_EQ(m.size(), c.notes * 4);
        if (c.notes) {
            EXPECT_EQ(m.value(1),
                      u"    "_s + QString::number(c.column) + u" 文字目にペリオド(.)がある。　"_s);
        }
        EXPECT_EQ(counters(), (Counters{0, 0, c.notes, 0}));
    }
}

// The editor lines come from the source passed to TakeSource.
TEST_F(TypingSlipsTest, DetPeriodReadsTheEditorLinesOfTheSourceItIsHanded)
{
    cs().TakeSource(PrepareSrcForAssemble({u"X START"_s, u" LD GR1,=1."_s, QString()}, {}));
    setEnglish(false);
    // In " LD GR1,=1." the period is the 11th character, so 11 comes back.
    EXPECT_EQ(cs().DetPeriod(u"=1."_s, 1), 11);
    // A row past the editor gives column 0, yet the note is still written and counted.
    EXPECT_EQ(cs().DetPeriod(u"=1."_s, 7), 0) << "a line past the editor holds no period";
    cs().TakeSource(PrepareSrcForAssemble({}, {}));
    EXPECT_EQ(cs().DetPeriod(u"=1."_s, 1), 0) << "no editor holds no period";
    // Three notes: a field holding a period is noted even when no column is found.
    EXPECT_EQ(counters(), (Counters{0, 0, 3, 0}));
}

TEST_F(TypingSlipsTest, DetPeriodCountsTheColumnInTheEditorsWholeLine)
{
    // The prepared line is cut to 100 characters and loses its comment; the column is the
    // editor's.
    const QString longLine = QString(100, u' ') + u"LD GR1,=1."_s;
    cs().TakeSource(PrepareSrcForAssemble({u";x. y"_s, longLine}, {}));
    // 100 blanks plus "LD GR1,=1." puts the period at character 110 of the editor line.
    EXPECT_EQ(cs().DetPeriod(u"=1."_s, 1), 110);
    // ";x. y" has its period at character 3, although the line is a comment.
    EXPECT_EQ(cs().DetPeriod(u"=1."_s, 0), 3);
    EXPECT_EQ(counters(), (Counters{0, 0, 2, 0}));
}

// Indexes the checks array of the test below, so its order has to match that array.
enum class Oh { GR, Hex, Dec };

struct OhCase {
    const char* name;
    Oh check;
    QString text;
    // -11 when an O is found, -99 when the scan reaches its length limit, else 0.
    int result;
    QStringList english;
    QStringList japanese;
};

const QString kHexLimitEn = u"Warning: There is not Yzero in 16進数 #ABCD などの文字列の中に"_s;
const QString kHexLimitJa = u"警告： 16進数 #ABCD などの文字列の中に Yzero がない！"_s;
const QString kDecLimitEn = u"Warning: There is not zero in 十進数 5599 などの文字列."_s;
const QString kDecLimitJa = u"警告： 十進数 5599 などの文字列の中に zero がない！"_s;
const QString kHexOhEn =
    u"    A uppercase alphabetical letter 'O' is found in a hexadecimal number."_s;
const QString kDecOhEn =
    u"    A uppercase alphabetical letter O(Oh) is found in the decimal number."_s;
const QString kOrange = u"    The 'O' is for Orange."_s;
const QString kHexOhJa = u"    16進数の英数字の中に英大文字の 'O' が混じっている。"_s;
const QString kDecOhJa = u"    十進数の英数字の中に英大文字の O(Oh) が混じっている。"_s;

// GR checks only the first three characters; Hex skips the leading character and Dec does not;
// both stop after ten characters and return -99 on an eleventh.
const OhCase kOhCases[] = {
    {"GRO with its comma",
     Oh::GR,
     u"GRO,"_s,
     -11,
     {u"NOTE: line=7: GRO,"_s,
      u"    The O in the GRO is not for a numeral zero, but for Orange."_s},
     {u"注意： 7 行目： GRO,"_s,
      u"    GRO の O が数字ではなくて英大文字の Orange の O とタイプしてある。"_s}},
    {"GROUP: only three characters count",
     Oh::GR,
     u"GROUP"_s,
     -11,
     {u"NOTE: line=7: GROUP"_s,
      u"    The O in the GRO is not for a numeral zero, but for Orange."_s},
     {u"注意： 7 行目： GROUP"_s,
      u"    GRO の O が数字ではなくて英大文字の Orange の O とタイプしてある。"_s}},
    {"GR0 with a zero", Oh::GR, u"GR0,"_s, 0, {}, {}},
    {"lowercase gro", Oh::GR, u"gro"_s, 0, {}, {}},
    {"GR alone is short", Oh::GR, u"GR"_s, 0, {}, {}},
    {"empty register text", Oh::GR, QString(), 0, {}, {}},
    {"hexadecimal with O",
     Oh::Hex,
     u"#1O00"_s,
     -11,
     {u"NOTE: line=7: #1O00"_s, kHexOhEn, kOrange},
     {u"注意： 7 行目： #1O00"_s, kHexOhJa}},
    {"hexadecimal without O", Oh::Hex, u"#1000"_s, 0, {}, {}},
    {"hexadecimal: the first character is skipped", Oh::Hex, u"O123"_s, 0, {}, {}},
    {"hexadecimal: empty text", Oh::Hex, QString(), 0, {}, {}},
    {"hexadecimal: one character", Oh::Hex, u"#"_s, 0, {}, {}},
    {"hexadecimal: ten characters after # end the scan", Oh::Hex, u"#0123456789"_s, 0, {}, {}},
    {"hexadecimal: eleven characters after # reach the limit",
     Oh::Hex,
     u"#0123456789A"_s,
     -99,
     {kHexLimitEn},
     {kHexLimitJa}},
    {"hexadecimal: an O as twelfth character is not seen",
     Oh::Hex,
     u"#0123456789AO"_s,
     -99,
     {kHexLimitEn},
     {kHexLimitJa}},
    {"hexadecimal: an O as eleventh character is seen",
     Oh::Hex,
     u"#0123456789O"_s,
     -11,
     {u"NOTE: line=7: #0123456789O"_s, kHexOhEn, kOrange},
     {u"注意： 7 行目： #0123456789O"_s, kHexOhJa}},
    {"decimal with O",
     Oh::Dec,
     u"1O0"_s,
     -11,
     {u"NOTE: line=7: 1O0"_s, kDecOhEn, kOrange},
     {u"注意： 7 行目： 1O0"_s, kDecOhJa}},
    {"decimal: the first character is examined",
     Oh::Dec,
     u"O12"_s,
     -11,
     {u"NOTE: line=7: O12"_s, kDecOhEn, kOrange},
     {u"注意： 7 行目： O12"_s, kDecOhJa}},
    {"decimal without O", Oh::Dec, u"100"_s, 0, {}, {}},
    {"decimal: empty text", Oh::Dec, QString(), 0, {}, {}},
    {"decimal: ten characters end the scan", Oh::Dec, u"0123456789"_s, 0, {}, {}},
    {"decimal: eleven characters reach the limit",
     Oh::Dec,
     u"01234567890"_s,
     -99,
     {kDecLimitEn},
     {kDecLimitJa}},
    {"decimal: an O as twelfth character is not seen",
     Oh::Dec,
     u"01234567890O"_s,
     -99,
     {kDecLimitEn},
     {kDecLimitJa}},
};

TEST_F(TypingSlipsTest, LetterOhNotesCountAsNotesWhateverTheirHead)
{
    // One callable per Oh value, in enum order.
    const std::function<int(const QString&, int)> checks[] = {
        [](const QString& t, int l) { return cs().CkLetterOhInGR(t, l); },
        [](const QString& t, int l) { return cs().CkLetterOhInHex(t, l); },
        [](const QString& t, int l) { return cs().CkLetterOhInDec(t, l); },
    };
    for (const bool english : {true, false}) {
        setEnglish(english);
        for (const OhCase& c : kOhCases) {
            SCOPED_TRACE(c.name);
            cs().ClearMsg();
            // Row 6 is quoted as line=7.
            EXPECT_EQ(checks[static_cast<int>(c.check)](c.text, 6), c.result);
            EXPECT_EQ(takeMessages(), english ? c.english : c.japanese);
            // Any nonzero result counts one note, including -99, whose head reads Warning.
            EXPECT_EQ(counters(), (Counters{0, 0, c.result != 0 ? 1 : 0, 0}));
        }
    }
}

} // namespace
