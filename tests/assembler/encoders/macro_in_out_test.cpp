// Tests of the IN and OUT macros: operand checks and their expansion into words.
#include "assembler/checks/line_checks_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// A plain fixture for the CkMacroInOut cases, with no program set up.
class MacroInOutTest : public LineChecksTest {};

// The three operand slots of an IN line as written, the same slots after CkMacroInOut, the
// expected messages in both languages, and the counters.
struct MacroCommaCase {
    const char* name;
    QString first;
    QString second;
    QString third;
    QString firstAfter;
    QString secondAfter;
    QString thirdAfter;
    QStringList english;
    QStringList japanese;
    Counters counted;
};

// CkMacroInOut strips one trailing comma from operand 1, along with a blank before that comma. A
// missing comma there is an error, but the operand stays. A comma after operand 2 is a warning and
// is removed. A blank after operand 2 empties slot 3. "BUF,," keeps one comma, and "LEN ," loses
// both the comma and the blank.
TEST_F(MacroInOutTest, CkMacroInOutTakesTheCommasAndCountsTwelveWords)
{
    const MacroCommaCase cases[] = {
        {"comma after operand 1",
         u"BUF,"_s,
         u"LEN"_s,
         QString(),
         u"BUF"_s,
         u"LEN"_s,
         QString(),
         {},
         {},
         {}},
        {"blank and comma after operand 1",
         u"BUF ,"_s,
         u"LEN"_s,
         QString(),
         u"BUF"_s,
         u"LEN"_s,
         QString(),
         {},
         {},
         {}},
        {"blank instead of the comma",
         u"BUF"_s,
         u"LEN"_s,
         QString(),
         u"BUF"_s,
         u"LEN"_s,
         QString(),
         {u"Error: line=4"_s, u"    A comma is expected at the right side of the 1st operand."_s},
         {u"エラー： 4 行目： "_s, u"    マクロ命令の１番目のオペランドの右にコンマが必要です。"_s},
         {1, 0, 0, 0}},
        {"nothing at all",
         QString(),
         QString(),
         QString(),
         QString(),
         QString(),
         QString(),
         {u"Error: line=4"_s, u"    A comma is expected at the right side of the 1st operand."_s},
         {u"エラー： 4 行目： "_s, u"    マクロ命令の１番目のオペランドの右にコンマが必要です。"_s},
         {1, 0, 0, 0}},
        {"comma after operand 2 is a warning",
         u"BUF,"_s,
         u"LEN,"_s,
         u"X"_s,
         u"BUF"_s,
         u"LEN"_s,
         u"X"_s,
         {u"Warning: line=4"_s, u"    A comma at the right of the 2nd operand is of no use."_s,
          u"    It should be deleted."_s},
         {u"警告： 4 行目： "_s, u"    二つ目のオペランドの右のコンマは不要。空白が適当。 "_s},
         {0, 1, 0, 0}},
        {"a blank after operand 2 empties slot 3",
         u"BUF,"_s,
         u"LEN "_s,
         u"REST"_s,
         u"BUF"_s,
         u"LEN"_s,
         QString(),
         {},
         {},
         {}},
        {"only one trailing character of each kind goes",
         u"BUF,,"_s,
         u"LEN ,"_s,
         u"REST"_s,
         u"BUF,"_s,
         u"LEN"_s,
         QString(),
         {u"Warning: line=4"_s, u"    A comma at the right of the 2nd operand is of no use."_s,
          u"    It should be deleted."_s},
         {u"警告： 4 行目： "_s, u"    二つ目のオペランドの右のコンマは不要。空白が適当。 "_s},
         {0, 1, 0, 0}},
    };
    checkInBothLanguages(cases, [this](const MacroCommaCase& c) {
        resetTables();
        setLine(3, u"IN"_s, {c.first, c.second, c.third});
        EXPECT_EQ(cs().CkMacroInOut(3), 0);
        EXPECT_EQ(cs().word_kazu[3], 12);
        EXPECT_EQ(cs().Oprnd[3][1], c.firstAfter);
        EXPECT_EQ(cs().Oprnd[3][2], c.secondAfter);
        EXPECT_EQ(cs().Oprnd[3][3], c.thirdAfter);
    });
}

} // namespace

namespace {

// PROG on lines 0 to 5: START, the macro line, BUF (DS 256), LEN (DS 1), a
// RET line, END; every line before END has a label. SUB on lines 6 to 9 has
// the label SUBBUF. Word counts make BUF lie 13 words in and LEN 269.
class InOutExpansionTest : public LineChecksTest {
protected:
    void setUpFile(int load)
    {
        setPrograms({{0, 5}, {6, 9}});
        cs().SetPrgNrAtPresent(0);
        bd().SetPrgNrAtPresent(0);
        bd().AbAdrAtStart[0] = load;
        const QString labels[] = {u"PROG"_s, u"MAIN"_s, u"BUF"_s, u"LEN"_s, u"FIN"_s};
        const int words[] = {1, 12, 256, 1, 1};
        for (int l = 0; l < 5; ++l) {
            setLabel(l, labels[l]);
            cs().word_kazu[l] = words[l];
        }
        setLabel(6, u"SUB"_s);
        setLabel(7, u"SUBBUF"_s);
    }

    // The macro line 1 after CkMacroInOut, then both form checks and the expansion.
    static int expand(const QString& opcode, const QString& first, const QString& second)
    {
        setLine(1, opcode, {first, second});
        cs().word_kazu[1] = 12;
        cs().CkInOutAdrConst(1, 1);
        cs().CkInOutAdrConst(1, 2);
        return cs().InOut1(1, &bd());
    }

    // Reads the current program's macro words up to the macro memory index.
    static std::vector<int> macroWords()
    {
        std::vector<int> words;
        for (int i = 0; i < cs().GetMacroMryIndex(); ++i)
            words.push_back(cs().GetMacroMryVal(i));
        return words;
    }
};

// The twelve words InOut1 is expected to write: operand 1's address goes into the sixth word,
// operand 2's into the eighth, and the tests give IN 0xBB01 and OUT 0x0002 in the tenth. The other
// words are the same for both.
std::vector<int> inOutWords(int a1, int a2, int svc)
{
    return {0x7001, 0, 0x7002, 0, 0x1210, a1, 0x1220, a2, 0xF000, svc, 0x7120, 0x7110};
}

// IN at load 0 takes addresses 13 and 269. Each label line's reference count rises by one.
TEST_F(InOutExpansionTest, InAndOutExpandIntoTwelveWordsWithTheLabelAddresses)
{
    setUpFile(0);
    // START 1 and the macro line 12 lie before BUF; 256 more before LEN.
    EXPECT_EQ(expand(u"IN"_s, u"BUF"_s, u"LEN"_s), 0);
    EXPECT_EQ(macroWords(), inOutWords(13, 269, 0xBB01));
    EXPECT_EQ(cs().GetRefKazu(2), 1);
    EXPECT_EQ(cs().GetRefKazu(3), 1);
    EXPECT_EQ(cs().GetLabelAbAdr(2), 13);
    EXPECT_EQ(cs().GetLabelAbAdr(3), 269);

    cs().SetMacroMryIndex(0);
    bd().AbAdrAtStart[0] = 100;
    EXPECT_EQ(expand(u"OUT"_s, u"BUF"_s, u"LEN"_s), 0);
    EXPECT_EQ(macroWords(), inOutWords(113, 369, 0x0002));
    EXPECT_EQ(cs().GetRefKazu(2), 2);
    EXPECT_TRUE(cs().mslMsg.isEmpty());
    EXPECT_EQ(counters(), Counters{});
}

struct MacroFormCase {
    const char* name;
    QString operand;
    int result;
    QStringList english;
    QStringList japanese;
    Counters counted;
};

// Small letters and a sign with no digit pass this check and are left to InOut1. A hyphen is
// reported yet still returns 0. More than eight characters returns 1, and GR9 is treated like GR1
// as a register name.
TEST_F(InOutExpansionTest, CkInOutAdrConstChecksTheWrittenFormOfAnOperand)
{
    const QStringList f5e = {u"Error: line=2: %1"_s,
                             u"    The operands of IN and OUT must be labels. "_s,
                             u"    (Spec. of CASL2: 2-4)"_s};
    const QStringList f5j = {u"エラー： 2 行目： %1"_s,
                             u"    IN と OUT のオペランドはラベルで指定する。"_s,
                             u"    (CASL2 の仕様：　２・４)"_s};
    const QStringList f3e = {
        u"Error: line=2: %1"_s, u"    Reserved words(GR0 - GR7) cannot be used as operands."_s,
        u"    The operands of IN and OUT must be labels. "_s, u"    (Spec. of CASL2: 2-4)"_s};
    const QStringList f3j = {u"エラー： 2 行目： %1"_s,
                             u"     マクロ命令のオペランドに予約語( GR0 - GR7 )は使えない。"_s,
                             u"    オペランドはラベル で指定する。"_s,
                             u"    (CASL2 の仕様: 2-4)"_s};
    // Puts the operand into the %1 of the header line of a shared message list.
    auto withX = [](const QStringList& lines, const QString& x) {
        QStringList out = lines;
        out[0] = out[0].arg(x);
        return out;
    };
    const MacroFormCase cases[] = {
        {"a label", u"BUF"_s, 0, {}, {}, {}},
        {"a small letter is left to the expansion", u"buf"_s, 0, {}, {}, {}},
        {"a sign without digit is left to the expansion", u"+X"_s, 0, {}, {}, {}},
        {"a hyphen",
         u"BU-F"_s,
         0,
         {u"Error: line=2: BU-F:"_s,
          u"    The address constant contains characters other than uppercase alphanumeric "
          u"characters. ＊2"_s,
          u"    They are not allowed to be used in CASL2."_s},
         {u"エラー： 2 行目： BU-F:"_s, u"    アドレス定数に英大文字と数字以外の文字がある。＊1"_s},
         {1, 0, 0, 0}},
        {"nine characters",
         u"ABCDEFGHI"_s,
         1,
         {u"Error: line=2"_s,
          u"    The length of an address constant must be not more than eight."_s,
          u"    It has 9 characters."_s},
         {u"エラー： 2 行目： "_s, u"    アドレス定数は８文字以内。"_s, u"    9 文字ある。"_s},
         {1, 0, 0, 0}},
        {"a hyphen in ten characters gives both",
         u"ABCDE-GHIJ"_s,
         1,
         {u"Error: line=2: ABCDE-GHIJ:"_s,
          u"    The address constant contains characters other than uppercase alphanumeric "
          u"characters. ＊2"_s,
          u"    They are not allowed to be used in CASL2."_s, u"Error: line=2"_s,
          u"    The length of an address constant must be not more than eight."_s,
          u"    It has 10 characters."_s},
         {u"エラー： 2 行目： ABCDE-GHIJ:"_s,
          u"    アドレス定数に英大文字と数字以外の文字がある。＊1"_s, u"エラー： 2 行目： "_s,
          u"    アドレス定数は８文字以内。"_s, u"    10 文字ある。"_s},
         {2, 0, 0, 0}},
        {"a register name", u"GR1"_s, 1, withX(f3e, u"GR1"_s), withX(f3j, u"GR1"_s), {1, 0, 0, 0}},
        {"GR9 reads as a register name here",
         u"GR9"_s,
         1,
         withX(f3e, u"GR9"_s),
         withX(f3j, u"GR9"_s),
         {1, 0, 0, 0}},
        {"GR1X is a label", u"GR1X"_s, 0, {}, {}, {}},
        {"a hexadecimal number",
         u"#0010"_s,
         1,
         withX(f5e, u"#0010"_s),
         withX(f5j, u"#0010"_s),
         {1, 0, 0, 0}},
        {"a decimal number", u"12"_s, 1, withX(f5e, u"12"_s), withX(f5j, u"12"_s), {1, 0, 0, 0}},
        {"a negative number", u"-5"_s, 1, withX(f5e, u"-5"_s), withX(f5j, u"-5"_s), {1, 0, 0, 0}},
        {"a string literal",
         u"='A'"_s,
         1,
         withX(f5e, u"='A'"_s),
         withX(f5j, u"='A'"_s),
         {1, 0, 0, 0}},
        {"a signed literal", u"=-3"_s, 1, withX(f5e, u"=-3"_s), withX(f5j, u"=-3"_s), {1, 0, 0, 0}},
        {"a missing operand",
         QString(),
         1,
         {u"Error: line=2"_s,
          u"    Two operands are expected at the right side of the OUT macro instruction."_s},
         {u"エラー： 2 行目： "_s, u"    マクロ命令 OUT の右に二つのオペランドが必要。"_s},
         {1, 0, 0, 0}},
    };
    // Only slot 1 is checked, on an OUT line. That is why the missing-operand message names OUT.
    checkInBothLanguages(cases, [this](const MacroFormCase& c) {
        resetTables();
        setUpFile(0);
        setLine(1, u"OUT"_s, {c.operand, u"LEN"_s});
        EXPECT_EQ(cs().CkInOutAdrConst(1, 1), c.result);
    });
}

// A missing operand 2 still makes the check return 1. While ErrorKazu is already 1 it prints
// nothing and adds no error.
TEST_F(InOutExpansionTest, AMissingOperandIsReportedOnlyWhileNoErrorWasCounted)
{
    setUpFile(0);
    setLine(1, u"IN"_s, {u"BUF"_s, QString()});
    cs().ErrorKazu = 1;
    EXPECT_EQ(cs().CkInOutAdrConst(1, 2), 1);
    EXPECT_TRUE(cs().mslMsg.isEmpty());
    EXPECT_EQ(counters(), (Counters{1, 0, 0, 0}));
}

// wordsAppended is the macro memory index when InOut1 fails. The expansion stops at the faulty
// operand: 5 words when operand 1 fails, 7 when operand 2 fails.
struct ExpandCase {
    const char* name;
    QString first;
    QString second;
    QStringList english;
    QStringList japanese;
    int wordsAppended;
    Counters counted{1, 0, 0, 0};
};

// InOut1 returns 1 with one error each time. The wording of the message differs between a fault in
// operand 1 and a fault in operand 2.
TEST_F(InOutExpansionTest, InOut1ReportsAnOperandThatNamesNoLabelOfTheProgram)
{
    const ExpandCase cases[] = {
        {"operand 1 a register name",
         u"GR1"_s,
         u"LEN"_s,
         {u"Error: line=2: IN"_s,
          u"    Reserved words(GR0-GR7) cannot be used as operands of IN macro instruction."_s,
          u"    The operands of IN and OUT should be labels. (Spec. 2-4)"_s},
         {u"エラー： 2 行目： IN"_s,
          u"    マクロ命令 IN のオペランドに予約語( GR0 - GR7 )は使えない。"_s,
          u"    オペランド は ラベル で指定する。（仕様2-4）"_s},
         5},
        {"operand 1 no label of this program",
         u"SUBBUF"_s,
         u"LEN"_s,
         {u"Error: line=2: Address Constant: SUBBUF"_s,
          u"No label matches the address constant of 'SUBBUF'."_s},
         {u"エラー： 2 行目： アドレス定数 SUBBUF"_s, u"     と一致するラベルが存在しない。"_s},
         5},
        {"operand 1 a number",
         u"1BUF"_s,
         u"LEN"_s,
         {u"Error: line=2: 1BUF"_s, u"1BUF is not an address constant."_s},
         {u"エラー： 2 行目： 1BUF"_s, u"    1BUF はアドレス定数ではない。 "_s},
         5},
        {"operand 1 missing",
         QString(),
         u"LEN"_s,
         {u"Error: line=2"_s,
          u"Two operands are expected at the right side of the IN macro instruction."_s},
         {u"エラー： 2 行目： "_s, u"    マクロ命令 IN の右に二つのオペランドが必要。 "_s},
         5},
        {"operand 2 a register name",
         u"BUF"_s,
         u"GR2"_s,
         {u"Error: line=2: IN"_s,
          u"Reserved words(GR0-GR7) cannot be used as operands of IN macro instruction."_s,
          u"Operands of IN should be labels. (Spec. of CASl2: 2-4)"_s},
         {u"エラー： 2 行目： IN"_s,
          u"     マクロ命令のオペランドに予約語( GR0 - GR7 )は使えない。"_s,
          u"    オペランド は ラベル で指定する。"_s, u"    (CASL2 の仕様: 2-4)"_s},
         7},
        {"operand 2 no label of this program",
         u"BUF"_s,
         u"NOLEN"_s,
         {u"Error: line=2: Address Constant: NOLEN"_s,
          u"No label matches the address const 'NOLEN'."_s},
         {u"エラー： 2 行目： アドレス定数 NOLEN"_s, u"     と一致するラベルが存在しない。"_s},
         7},
        {"operand 2 a small letter",
         u"BUF"_s,
         u"len"_s,
         {u"Error: line=2"_s, u"    len cannot be regarded as an address contant."_s},
         {u"エラー： 2 行目： "_s, u"    len はアドレス定数ではない。"_s},
         7},
        {"operand 2 missing",
         u"BUF"_s,
         QString(),
         {u"Error: line=2"_s, u"The second operand is expected."_s,
          u"The 2nd operand of the IN macro instruction is expected."_s},
         {u"エラー： 2 行目： "_s, u"    IN マクロ命令には、二つ目のオペランドが必要。"_s},
         7},
    };
    checkInBothLanguages(cases, [this](const ExpandCase& c) {
        resetTables();
        setUpFile(0);
        setLine(1, u"IN"_s, {c.first, c.second});
        EXPECT_EQ(cs().InOut1(1, &bd()), 1);
        EXPECT_EQ(cs().GetMacroMryIndex(), c.wordsAppended);
    });
}

// Because expand runs the form checks first, a register name, a number or a long label is reported
// twice: once by CkInOutAdrConst and once by InOut1. A small letter passes the form check, so only
// InOut1 reports it.
TEST_F(InOutExpansionTest, FaultyOperandsGiveAFormFindingAndAnExpansionFinding)
{
    const struct {
        const char* name;
        QString operand;
        int errors;
    } cases[] = {
        {"a register name gives F3 and E1", u"GR1"_s, 2},
        {"a number gives F5 and E3", u"1BUF"_s, 2},
        {"a long label gives F2 and E2", u"ABCDEFGHI"_s, 2},
        {"a small letter gives E3 alone", u"buf"_s, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetTables();
        setUpFile(0);
        EXPECT_EQ(expand(u"IN"_s, c.operand, u"LEN"_s), 1);
        EXPECT_EQ(counters(), (Counters{c.errors, 0, 0, 0}));
    }
}

// The second run fails at operand 2 after seven words. The program's stored words hold those
// seven, with 13 as BUF's address, and zeros in the rest. No word of the first, complete run is
// left.
TEST_F(InOutExpansionTest, ARunThatFailsLeavesNoWordsOfAnEarlierRun)
{
    setUpFile(0);
    EXPECT_EQ(expand(u"IN"_s, u"BUF"_s, u"LEN"_s), 0);
    cs().SetMacroMryIndex(0);
    EXPECT_EQ(expand(u"IN"_s, u"BUF"_s, u"NOLEN"_s), 1);
    const std::vector<int> kept = {0x7001, 0, 0x7002, 0, 0x1210, 13, 0x1220, 0, 0, 0, 0, 0};
    EXPECT_EQ(cs().GetPrgMacroMryVal(0), kept);
}

// Seventeen expansions fill 204 words. The last one points at BUF, at 1 + 204 = 205, and at LEN,
// 80 words further on.
TEST_F(InOutExpansionTest, SeventeenInLinesKeepAllTheirWords)
{
    // START, 17 IN lines, BUF DS 80, LEN DS 1, END.
    setPrograms({{0, 20}});
    cs().SetPrgNrAtPresent(0);
    bd().SetPrgNrAtPresent(0);
    setLabel(0, u"PROG"_s);
    cs().word_kazu[0] = 1;
    for (int l = 1; l <= 17; ++l) {
        setLine(l, u"IN"_s, {u"BUF"_s, u"LEN"_s});
        cs().word_kazu[l] = 12;
    }
    setLabel(18, u"BUF"_s);
    cs().word_kazu[18] = 80;
    setLabel(19, u"LEN"_s);
    for (int l = 1; l <= 17; ++l)
        EXPECT_EQ(cs().InOut1(l, &bd()), 0);

    EXPECT_EQ(cs().GetMacroMryIndex(), 17 * 12);
    const std::vector<int> words = cs().GetPrgMacroMryVal(0);
    ASSERT_EQ(words.size(), 17u * 12u);
    const std::vector<int> last(words.end() - 12, words.end());
    EXPECT_EQ(last, inOutWords(1 + 17 * 12, 1 + 17 * 12 + 80, 0xBB01));
    // The words stored for program 0 match the live macro memory word for word.
    EXPECT_EQ(macroWords(), words);
}

TEST_F(InOutExpansionTest, AnEmptyOperandMatchesALineWithoutLabel)
{
    setUpFile(0);
    setLabel(4, QString());
    setLine(1, u"IN"_s, {u"BUF"_s, QString()});
    EXPECT_EQ(cs().CkInOutAdrConst(1, 1), 0);
    EXPECT_EQ(cs().CkInOutAdrConst(1, 2), 1);
    EXPECT_EQ(cs().InOut1(1, &bd()), 0);
    EXPECT_EQ(counters(), (Counters{1, 0, 0, 0}));
    EXPECT_EQ(cs().GetRefKazu(4), 0);
    EXPECT_EQ(macroWords(), inOutWords(13, 270, 0xBB01));
}

// P1's words run 1 + 12 + 12 = 25 to reach A, and N is at 28. P2 has RPUSH's 14 words as well, so
// B is at 1 + 12 + 14 + 12 = 39 and M at 41.
TEST_F(InOutExpansionTest, TwoProgramsThatBothUseInAndOutKeepTheirOwnWords)
{
    // P1: START, IN A,N, OUT A,N, A DS 3, N DS 1, END.
    // P2: START, IN B,M, RPUSH, OUT B,M, B DS 2, M DS 1, END.
    setPrograms({{0, 5}, {6, 12}});
    const struct {
        const char* label;
        const char* opcode;
        const char* first;
        const char* second;
        int words;
    } lines[] = {{"P1", "START", "", "", 1}, {"", "IN", "A", "N", 12}, {"", "OUT", "A", "N", 12},
                 {"A", "DS", "", "", 3},     {"N", "DS", "", "", 1},   {"", "END", "", "", 0},
                 {"P2", "START", "", "", 1}, {"", "IN", "B", "M", 12}, {"", "RPUSH", "", "", 14},
                 {"", "OUT", "B", "M", 12},  {"B", "DS", "", "", 2},   {"M", "DS", "", "", 1},
                 {"", "END", "", "", 0}};
    for (int l = 0; l < 13; ++l) {
        setLabel(l, QString::fromLatin1(lines[l].label));
        setLine(l, QString::fromLatin1(lines[l].opcode),
                {QString::fromLatin1(lines[l].first), QString::fromLatin1(lines[l].second)});
        cs().word_kazu[l] = lines[l].words;
    }

    // One address pass per program in file order, the index set back after
    // each as the driver does for a loaded program.
    auto runPasses = [](int load1, int load2) {
        bd().AbAdrAtStart[0] = load1;
        bd().AbAdrAtStart[1] = load2;
        for (int p = 0; p < 2; ++p) {
            cs().SetPrgNrAtPresent(p);
            bd().SetPrgNrAtPresent(p);
            // The loop stops before EndLine, so the END line is never looked at.
            for (int l = cs().StartLine[p]; l < cs().EndLine[p]; ++l) {
                if (cs().Opcode[l] == u"RPUSH"_s)
                    cs().RpushToMry();
                else if (cs().Opcode[l] == u"IN"_s || cs().Opcode[l] == u"OUT"_s)
                    cs().InOut1(l, &bd());
            }
            // The macro index goes back to 0 after each program, so each program's words start
            // from the beginning of its own slot.
            cs().SetMacroMryIndex(0);
        }
    };
    auto join = [](std::initializer_list<std::vector<int>> parts) {
        std::vector<int> all;
        for (const std::vector<int>& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // RpushToMry is expected to append these 14 words between the two expansions of P2.
    const std::vector<int> rpush = {0x7001, 0,      0x7002, 0,      0x7003, 0,      0x7004,
                                    0,      0x7005, 0,      0x7006, 0,      0x7007, 0};

    runPasses(0, 0);
    EXPECT_EQ(cs().GetPrgMacroMryVal(0),
              join({inOutWords(25, 28, 0xBB01), inOutWords(25, 28, 0x0002)}));
    EXPECT_EQ(cs().GetPrgMacroMryVal(1),
              join({inOutWords(39, 41, 0xBB01), rpush, inOutWords(39, 41, 0x0002)}));

    // The link step runs the checks again with the load addresses known.
    runPasses(0, 29);
    // Because P1 still loads at 0, its words are unchanged. P2's addresses each move up by 29: 39
    // + 29 = 68 and 41 + 29 = 70.
    EXPECT_EQ(cs().GetPrgMacroMryVal(0),
              join({inOutWords(25, 28, 0xBB01), inOutWords(25, 28, 0x0002)}));
    EXPECT_EQ(cs().GetPrgMacroMryVal(1),
              join({inOutWords(68, 70, 0xBB01), rpush, inOutWords(68, 70, 0x0002)}));
    // A program number of -1, or one equal to kPrgSlots, gives an empty vector.
    EXPECT_TRUE(cs().GetPrgMacroMryVal(-1).empty());
    EXPECT_TRUE(cs().GetPrgMacroMryVal(CorrectScode::kPrgSlots).empty());
    EXPECT_TRUE(cs().mslMsg.isEmpty());
}

} // namespace
