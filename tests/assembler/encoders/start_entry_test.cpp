// Tests of the START entry: its word, the jump to an entry label and findings on that label.
#include "assembler/checks/line_checks_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// One program PROG on lines 0 to 9 loaded at `load`; a second program SUB on
// lines 10 to 12 whose label OTHER lies outside PROG.
class StartEntryTest : public LineChecksTest {
protected:
    // The compiler-side and binary-side tables both point at program 0, and PROG is loaded at
    // `load`; the entry jump's address is this load address plus the label's offset.
    void setUpPrograms(int load)
    {
        setPrograms({{0, 9}, {10, 12}});
        cs().SetPrgNrAtPresent(0);
        bd().SetPrgNrAtPresent(0);
        bd().AbAdrAtStart[0] = load;
        bd().PrgName[0] = u"PROG"_s;
        bd().PrgName[1] = u"SUB"_s;
        setLabel(0, u"PROG"_s);
        setLabel(10, u"SUB"_s);
        setLabel(11, u"OTHER"_s);
    }

    // START on line 0 with its operand as the field split leaves it.
    static void setStart(const QString& operand)
    {
        setLine(0, u"START"_s, {operand});
        // START counts its words from the split operand before CkStartAdr runs, as it would during
        // a real assembly.
        cs().SetStartWordKazu(0);
    }
};

TEST_F(StartEntryTest, SetStartWordKazuCountsTheEntryWordAndClearsTheWords)
{
    setLine(0, u"START"_s, {u"BEGIN"_s, u"X"_s, u"Y"_s});
    cs().BinCode1[0] = 0x1234;
    cs().BinCode2[0] = 77;
    cs().SetStartWordKazu(0);
    // With an operand START takes two words, and without one it takes one; the old words are
    // cleared, slot 1 is kept and slots 2 and 3 are emptied.
    EXPECT_EQ(cs().word_kazu[0], 2);
    EXPECT_EQ(cs().BinCode1[0], 0);
    EXPECT_EQ(cs().BinCode2[0], 0);
    EXPECT_EQ(cs().Oprnd[0][1], u"BEGIN"_s);
    EXPECT_TRUE(cs().Oprnd[0][2].isEmpty());
    EXPECT_TRUE(cs().Oprnd[0][3].isEmpty());

    setLine(1, u"START"_s, {});
    cs().SetStartWordKazu(1);
    EXPECT_EQ(cs().word_kazu[1], 1);
    // A negative index and one far past the tables are only called, so the test passes as long as
    // these calls return.
    cs().SetStartWordKazu(-1);
    cs().SetStartWordKazu(100000);
}

TEST_F(StartEntryTest, WithoutOperandStartIsOneNopWord)
{
    setUpPrograms(0);
    setStart(QString());
    EXPECT_EQ(cs().CkStartAdr(0, 1, &bd()), 0);
    EXPECT_EQ(cs().BinCode1[0], 0x0000);
    EXPECT_EQ(cs().word_kazu[0], 1);
    EXPECT_TRUE(cs().mslMsg.isEmpty());
}

struct EntryCase {
    const char* name;
    int load;
    int labelLine;
    std::vector<int> wordsBefore; // word counts of lines 1 .. labelLine-1
    int address;
};

TEST_F(StartEntryTest, EntryLabelBecomesAJumpToItsAddress)
{
    const EntryCase cases[] = {
        {"label right after START", 0, 1, {}, 2},
        {"DS line after three one-word and one two-word line", 0, 5, {1, 1, 1, 2}, 7},
        {"the load address is added", 300, 5, {1, 1, 1, 2}, 307},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetTables();
        setUpPrograms(c.load);
        setStart(u"BEGIN"_s);
        for (size_t i = 0; i < c.wordsBefore.size(); ++i)
            cs().word_kazu[1 + i] = c.wordsBefore[i];
        setLabel(c.labelLine, u"BEGIN"_s);
        EXPECT_EQ(cs().CkStartAdr(0, 1, &bd()), 0);
        // Every accepted entry becomes the same first word, 0x6400, with the label's absolute
        // address as the second word.
        EXPECT_EQ(cs().BinCode1[0], 0x6400);
        EXPECT_EQ(cs().BinCode2[0], c.address);
        EXPECT_EQ(cs().word_kazu[0], 2);
        EXPECT_EQ(cs().GetLabelAbAdr(c.labelLine), c.address);
        // Naming the label as the entry counts as one reference to it.
        EXPECT_EQ(cs().GetRefKazu(c.labelLine), 1);
        EXPECT_TRUE(cs().mslMsg.isEmpty());
    }
}

// The English explanation of START; the finding cases append it after the first-letter rules,
// starting with a blank row.
const QStringList kExplainE = {
    QString(),
    u"START [LABEL]  ; The LABEL defines an entry point to start COMET2 in memory."_s,
    u"START instruction defines the top line of the program."_s,
    u"An entry point of the program is specified by a label at the right side of START "
    u"statement."_s,
    u"When the label is specified, the program starts from an address of the label."_s,
    u"When the label is unspecified, the program starts from next instruction."_s,
    u"A label at the left side of START statement is called Program Name."_s,
    u"The program name can be called by the other programes."_s};

const QStringList kExplainJ = {
    QString(),
    u" START [実行開始番地を指定するラベル]"_s,
    u"START 命令は、プログラムの先頭を定義する。 "_s,
    u"* 実行開始番地は、そのプログラム内で定義されたラベルで指定する。"_s,
    u"指定がある場合はその番地から、省略した場合は START 命令の次の命令から、"_s,
    u"実行を開始する。 また、この命令につけられたラベルは、他のプログラムから"_s,
    u"入り口名として参照できる。（仕様 2・3（１））"_s};

// The finding on an entry label that is a program name; %1 is the name.
const QStringList kProgramNameE = {
    u"Error: line=1: %1"_s,
    u"    START instruction defines the top line of the programme."_s,
    u"    An entry point to start in memory is specified by a label defined in the programme."_s,
    u"    (Spec. CASL2: 2.3 (1))"_s,
    u"    The entry point to start cannot be specified by any label in another programme."_s,
    u"    The address constant at the right side of START is correct?"_s};
const QStringList kProgramNameJ = {
    u"エラー： 1 行目： %1"_s,
    u"    START 命令は、プログラムの先頭を定義する。 "_s,
    u"    * 実行開始番地は、そのプログラム内で定義されたラベルで指定する。"_s,
    u"    （仕様 2・3（１））"_s,
    u"    * 実行開始番地として他のプログラムのラベルを指定することはできない。"_s,
    u"    START 命令の右にあるアドレス定数を修正する必要がある。"_s};

// Only the head row holds %1, so only that row gets the label name.
QStringList named(QStringList lines, const QString& name)
{
    lines[0] = lines[0].arg(name);
    return lines;
}

struct FindingCase {
    const char* name;
    QString operand;
    QStringList english;
    QStringList japanese;
    // The same Counters layout as the messages test: the first value counts errors, and the third
    // counts notes.
    Counters counted;
};

TEST_F(StartEntryTest, FindingsOnTheEntryLabel)
{
    // "BEG-1" fails two checks in turn, first its characters and then the label lookup, so it
    // counts two errors; a program name is refused whether it names PROG or SUB; OTHER exists, but
    // only in SUB, so PROG's lookup fails.
    const FindingCase cases[] = {
        {"a digit first",
         u"1A"_s,
         QStringList{u"Error: line=1: 1A"_s,
                     u"    The 1st letter of a label must be a uppercase alphabetical letter."_s,
                     u"    A numeral cannot be used as the 1st letter of a label."_s} +
             kExplainE,
         QStringList{u"エラー： 1 行目： 1A"_s, u"    ラベルの先頭文字は英大文字であること。"_s,
                     u"    ラベルの先頭文字に数字は使えない。"_s} +
             kExplainJ,
         {1, 0, 0, 0}},
        {"a small letter first",
         u"a1"_s,
         QStringList{u"Error: line=1: a1"_s,
                     u"    The 1st letter of a label must be a uppercase alphabetical letter."_s} +
             kExplainE,
         QStringList{u"エラー： 1 行目： a1"_s, u"    ラベルの先頭文字は英大文字であること。"_s} +
             kExplainJ,
         {1, 0, 0, 0}},
        {"a hyphen, then no such label",
         u"BEG-1"_s,
         {u"Error: line=1: BEG-1"_s,
          u"    A non-alphanumeric letter is found in the address constant."_s,
          u"    An address constant should be written in capital letter."_s,
          u"Error: line=1: 'BEG-1'"_s, u"    'BEG-1' does not matche any label in the program."_s,
          u"    So 'BEG-1' is not an address constant."_s,
          u"    An entry point to start COMET2 is specified by a label at the right side of START "
          u"directive."_s},
         {u"エラー： 1 行目： BEG-1"_s, u"    アドレス定数に英大文字と数字以外の文字がある。"_s,
          u"エラー： 1 行目： アドレス定数 BEG-1"_s, u"    BEG-1 と一致するラベルが存在しない。"_s,
          u"    * 実行開始番地は、そのプログラム内で定義されたラベルで指定する。"_s},
         {2, 0, 0, 0}},
        {"nine characters",
         u"ABCDEFGHI"_s,
         {u"Error: line=1: ABCDEFGHI"_s,
          u"    The length of an address constant should be not more than 8 letters."_s,
          u"    There are 9 characters in it."_s},
         {u"エラー： 1 行目： ABCDEFGHI"_s, u"    アドレス定数は８文字以内。"_s,
          u"    9 文字ある。 (mAdrCkSTART, 56)"_s},
         {1, 0, 0, 0}},
        {"the program's own name",
         u"PROG"_s,
         named(kProgramNameE, u"PROG"_s),
         named(kProgramNameJ, u"PROG"_s),
         {1, 0, 0, 0}},
        {"another program's name",
         u"SUB"_s,
         named(kProgramNameE, u"SUB"_s),
         named(kProgramNameJ, u"SUB"_s),
         {1, 0, 0, 0}},
        {"a label of another program",
         u"OTHER"_s,
         {u"Error: line=1: 'OTHER'"_s, u"    'OTHER' does not matche any label in the program."_s,
          u"    So 'OTHER' is not an address constant."_s,
          u"    An entry point to start COMET2 is specified by a label at the right side of START "
          u"directive."_s},
         {u"エラー： 1 行目： アドレス定数 OTHER"_s, u"    OTHER と一致するラベルが存在しない。"_s,
          u"    * 実行開始番地は、そのプログラム内で定義されたラベルで指定する。"_s},
         {1, 0, 0, 0}},
    };
    checkInBothLanguages(cases, [this](const FindingCase& c) {
        // Each case rebuilds the tables, so one case's messages and reference counts cannot reach
        // the next.
        resetTables();
        setUpPrograms(0);
        setStart(c.operand);
        // Every refused entry returns 1 and zeroes both words, but word_kazu stays 2, so the
        // addresses of the lines after START do not shift.
        EXPECT_EQ(cs().CkStartAdr(0, 1, &bd()), 1);
        EXPECT_EQ(cs().BinCode1[0], 0);
        EXPECT_EQ(cs().BinCode2[0], 0);
        EXPECT_EQ(cs().word_kazu[0], 2);
        EXPECT_EQ(cs().GetRefKazu(11), 0);
    });
}

TEST_F(StartEntryTest, AFullWidthEntryLabelGetsItsNoteAfterTheFinding)
{
    setUpPrograms(0);
    setStart(u"ＡＢ"_s);
    EXPECT_EQ(cs().CkStartAdr(0, 1, &bd()), 1);
    const QStringList messages = takeMessages();
    ASSERT_GT(messages.size(), kExplainE.size() + 2);
    EXPECT_EQ(messages[0], u"Error: line=1: ＡＢ"_s);
    // The note follows the error head, one rule row and the whole English explanation; with eight
    // explanation rows, that puts it at index 10.
    EXPECT_EQ(messages[kExplainE.size() + 2], u"NOTE: line=1:  'ＡＢ' "_s);
    // The full-width label counts one error and one note.
    EXPECT_EQ(counters(), (Counters{1, 0, 1, 0}));
}

} // namespace
