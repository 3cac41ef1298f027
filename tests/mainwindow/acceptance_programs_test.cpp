// Acceptance tests: whole programs and typical student mistakes assembled through the main window.
#include "assemble_fixture.h"
#include "machine/assembly_listing.h"

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The lines of a program written for these tests.
QStringList programLines(const char* name)
{
    // Reads the file under tests/data/programs; an empty list means nothing was read, which each
    // caller rejects with an assertion.
    return fileLines(QStringLiteral(VORKENTA_SOURCE_DIR "/tests/data/programs/") +
                     QString::fromLatin1(name));
}

// Words expected at load offset o, in address order from o. Addresses are written o + n.
using Words = std::function<std::vector<int>(int)>;

// The word builder takes the load offset, so one entry can be checked at offsets 0, 5 and 10 with
// its label addresses shifted accordingly.
struct Program {
    const char* file;
    Words words;
};

// OUT (svc 0x0002) or IN (svc 0xBB01) of buf,len.
std::vector<int> macroInOut(int svc, int buf, int len)
{
    // Twelve words: PUSH 0,GR1 and PUSH 0,GR2 (two words each), LAD GR1,buf and LAD GR2,len (two
    // each), SVC svc (two), then POP GR2 and POP GR1 (one each), so registers come back in reverse
    // order.
    return {0x7001, 0x0000, 0x7002, 0x0000, 0x1210, buf, 0x1220, len, 0xF000, svc, 0x7120, 0x7110};
}

// Takes the left side by value and appends to that copy, so chains like a + b + c leave every
// operand unchanged.
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// RPUSH as seven two-word PUSH 0,GRn for GR1 to GR7 (14 words); kRpop pops GR7 down to GR1, one
// word each, undoing the pushes in reverse.
const std::vector<int> kRpush = {0x7001, 0,      0x7002, 0,      0x7003, 0,      0x7004,
                                 0,      0x7005, 0,      0x7006, 0,      0x7007, 0};
const std::vector<int> kRpop = {0x7170, 0x7160, 0x7150, 0x7140, 0x7130, 0x7120, 0x7110};

// Label addresses are written o + n, while constants, characters and numeric addresses stay fixed
// whatever the offset.
const Program kPrograms[] = {
    {"sum_loop_entry.txt",
     [](int o) {
         // START BEGIN jumps over the NOP; the literal =1 follows N and RESULT.
         return std::vector<int>{0x6400, o + 3,  0x0000, 0x1210, 0,      0x1020,
                                 o + 15, 0x2412, 0x2120, o + 17, 0x6500, o + 7,
                                 0x1110, o + 16, 0x8100, 10,     0,      1};
     }},
    {"multiply_shift_add.txt",
     [](int o) {
         return std::vector<int>{0x0000, 0x1010, o + 22, 0x1020, o + 23, 0x1200, 0,
                                 0x1432, 0x3030, o + 25, 0x6300, o + 13, 0x2601, 0x5210,
                                 1,      0x5320, 1,      0x6200, o + 7,  0x1100, o + 24,
                                 0x8100, 13,     11,     0,      1};
     }},
    {"string_reverse_out.txt",
     [](int o) {
         // The characters 'CASL' sit at o + 30, the four-word reversed buffer at o + 34 and the
         // length 4 at o + 38, the addresses the code and the OUT macro name.
         return std::vector<int>{0x0000, 0x1210, 0,      0x1020, o + 38, 0x1031,
                                 o + 30, 0x1222, 0xFFFF, 0x1132, o + 34, 0x1211,
                                 1,      0x4010, o + 38, 0x6100, o + 5} +
                macroInOut(0x0002, o + 34, o + 38) +
                std::vector<int>{0x8100, 'C', 'A', 'S', 'L', 0, 0, 0, 0, 4};
     }},
    {"echo_in_out.txt",
     [](int o) {
         // IN and OUT share the 80-word buffer at o + 26 (1 + 12 + 12 + 1 words of code before
         // it); the 81 zeros are that buffer plus the length word at o + 26 + 80 = o + 106.
         return std::vector<int>{0x0000} + macroInOut(0xBB01, o + 26, o + 106) +
                macroInOut(0x0002, o + 26, o + 106) + std::vector<int>{0x8100} +
                std::vector<int>(81, 0);
     }},
    {"three_programs_call.txt",
     [](int o) {
         // MAIN is 39 words, so the doubler starts at o + 39, and after its seven words CLEAR
         // starts at o + 46.
         const int dbl = o + 39;
         const int clear = o + 46;
         const std::vector<int> main = {
             0x0000, 0x1010, o + 36, 0x7001, 0,      0x7000, 3,      0x8000, dbl,    0x7120,
             0x7130, 0x1110, o + 34, 0x1040, o + 37, 0x3240, o + 38, 0x3140, o + 35, 0x5040,
             2,      0x5140, 1,      0x2542, 0x6600, o + 29, 0x4541, 0x6400, o + 31, 0x1240,
             0,      0x8000, clear,  0x8100, 0,      0x0F00, 0x00FF, 0xFFFE, 0xFFFF};
         const std::vector<int> doubler = {0x0000, 0x7002, 0, 0x1421, 0x2612, 0x7120, 0x8100};
         return main + doubler + std::vector<int>{0x0000} + kRpush +
                std::vector<int>{0x1210, 0, 0x3622} + kRpop + std::vector<int>{0x8100};
     }},
    {"jump_table_tabs.txt",
     [](int o) {
         // JUMP 0,GR2 through TABLE, which holds the absolute addresses of the cases.
         return std::vector<int>{0x6400, o + 2,  0x1010, o + 28, 0x1021, o + 29, 0x6402, 0,
                                 0x1230, 0x0010, 0x5031, 0,      0x6400, o + 25, 0x4013, o + 33,
                                 0x6300, o + 25, 0x1030, o + 34, 0x2030, o + 35, 0x6600, o + 25,
                                 0x0000, 0x1130, o + 32, 0x8100, 1,      o + 8,  o + 14, o + 18,
                                 0,      1,      0x7FFF, 1};
     }},
    {"program_address_lad.txt",
     [](int o) {
         // LAD and CALL name WORKER, which starts after MAIN's six words.
         return std::vector<int>{0x0000, 0x1210, o + 6,  0x8000, o + 6,  0x8100, 0x0000,
                                 0x1000, o + 23, 0x5300, 15,     0x5100, 1,      0x3600,
                                 0x3500, 0x3400, 0x2300, o + 24, 0x4100, o + 25, 0x6100,
                                 o + 22, 0x8100, 0x8000, 0x7FFF, 0xFFFF};
     }},
    {"comments_everywhere.txt",
     [](int o) {
         return std::vector<int>{0x0000} + kRpush +
                std::vector<int>{0x1010, o + 43, 0x1024, o + 43, 0x2010, o + 50, 0x1030, o + 51} +
                macroInOut(0x0002, o + 44, o + 49) + kRpop +
                // RET, DATA, MSG ('A; B' and 'C'), LEN, then the literals ' ' and 'AB'.
                std::vector<int>{0x8100, 5, 'A', ';', ' ', 'B', 'C', 4, ' ', 'A', 'B'};
     }},
    {"same_labels_three_programs.txt",
     [](int o) {
         // MAIN at o, SUB at o + 15 (entering at its LOOP), LEAF at o + 29.
         return std::vector<int>{0x0000, 0x1010, o + 12, 0x8000, o + 15, 0x2110, o + 13, 0x6500,
                                 o + 3,  0x1020, o + 14, 0x8100, 3,      1,      2,      0x6400,
                                 o + 18, 0x0000, 0x1110, o + 27, 0x1030, o + 27, 0x8000, o + 29,
                                 0x1240, o + 28, 0x8100, 0,      5,      0x0000, 0x1000, o + 35,
                                 0x6100, o + 30, 0x8100, 7};
     }},
    {"blank_and_comment_lines.txt",
     [](int o) {
         return std::vector<int>{0x0000, 0x1010, o + 8, 0x2010, o + 9, 0x1110,
                                 o + 10, 0x8100, 2,     3,      0};
     }},
    {"comment_names_dc_ds.txt",
     [](int o) { return std::vector<int>{0x0000, 0x1010, o + 7, 0x1020, o + 6, 0x8100, 3, 5}; }},
    {"index_and_numeric_addresses.txt",
     [](int o) {
         // Numeric address constants are loaded as written, whatever the offset.
         return std::vector<int>{0x0000, 0x6401, o + 3,  0x8002, o + 16, 0x7003,
                                 o + 15, 0x1240, 0x8000, 0x1250, 0xFFFF, 0x1060,
                                 0x000A, 0x7170, 0x8100, 1,      0x0000, 0x8100};
     }},
    {"labels_beginning_dc_ds.txt",
     [](int o) {
         return std::vector<int>{0x0000, 0x1210, 0,     0x2010, o + 10, 0x4010,
                                 o + 11, 0x6100, o + 3, 0x8100, 2,      10};
     }},
    {"dc_ds_literals.txt",
     [](int o) {
         return std::vector<int>{// Code.
                                 0x0000, 0x1210, o + 14, 0x1020, o + 19, 0x1030, o + 32, 0x1040,
                                 o + 33, 0x1050, o + 35, 0x1060, o + 31, 0x8100,
                                 // LIST, PTR, TEXT, AREA, EMPTY (no word), LAST.
                                 1, 0xFFFF, 0x8000, 0x7FFF, 0x8000, o + 14, o + 23, o + 28, o + 31,
                                 'I', 't', '\'', 's', 0xABCD, 0, 0, 0, 'Z',
                                 // Literals ='''', ='AB', =+7.
                                 '\'', 'A', 'B', 7};
     }},
};

// After assembling with memory-set option 2, every address outside the loaded words must hold this
// value; compared only in its low 16 bits.
constexpr int kMemoryPattern = 0xBFFF;

} // namespace

class AcceptancePrograms : public AssembleCommandTest {
protected:
    // Assembles at the given offset index and checks every word of memory.
    void expectWords(const QStringList& source, const Words& words, int index)
    {
        // Indexes 0, 1 and 2 give offsets 0, 5 and 10.
        const int offset = index * 5;
        SCOPED_TRACE(offset);
        // The offset index and the memory-set choice are set before assembling, because the load
        // reads them then.
        MainForm->SetBinCodeOffsetIndex(index);
        MainForm->SetMrySetRadioGroup(2);
        assemble(source);
        // Stops here on errors, so the word check never runs against a failed load.
        ASSERT_EQ(form.iAsmErrorKazu, 0) << errorRows().join(u'\n').toStdString();
        EXPECT_EQ(MainForm->AsmWarningKazu, 0) << messageRows().join(u'\n').toStdString();
        EXPECT_EQ(MainForm->AsmNoteKazu, 0) << messageRows().join(u'\n').toStdString();
        EXPECT_EQ(MainForm->AsmMemoKazu, 0) << messageRows().join(u'\n').toStdString();
        // The success line and the general hint only: no finding names a source line.
        const QStringList rows = messageRows();
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_TRUE(rows[0].startsWith(u"Successfully Assembled!  ("_s)) << rows[0].toStdString();
        // Any row naming a line or opening with NOTE, Warning or Error fails, which keeps the
        // success line and the general hint as the only rows.
        for (const QString& row : rows)
            EXPECT_FALSE(row.contains(u": line="_s) || row.startsWith(u"NOTE"_s) ||
                         row.startsWith(u"Warning"_s) || row.startsWith(u"Error"_s))
                << row.toStdString();
        ASSERT_NE(MainForm->mm, nullptr);
        const std::vector<int> expected = words(offset);
        const int end = offset + static_cast<int>(expected.size());
        // The machine's end is offset plus word count: sum_loop_entry's 18 words at offset 10 give
        // 28.
        EXPECT_EQ(MainForm->mm->get_max_memory(), end);
        // Every address is checked, not just the program's, so a stray write below the offset or
        // past the end fails.
        for (int a = 0; a < comet2::kMaxMemory; ++a) {
            const int want = a >= offset && a < end ? expected[a - offset] : kMemoryPattern;
            // Both sides are masked to 16 bits, so a word held with any bits above the 16-bit word
            // still matches.
            ASSERT_EQ(MainForm->mm->GetMryVal(a) & 0xFFFF, want & 0xFFFF) << "address " << a;
        }
    }
};

// English, because expectWords looks for the English success line.
TEST_F(AcceptancePrograms, CleanProgramsLoadEveryWordAtEveryOffset)
{
    setLanguage(true);
    for (const Program& p : kPrograms) {
        SCOPED_TRACE(p.file);
        const QStringList source = programLines(p.file);
        ASSERT_FALSE(source.isEmpty());
        for (int index : {0, 1, 2})
            expectWords(source, p.words, index);
    }
}

// The shipped samples, typed into the editor and assembled at offset 0.
TEST_F(AcceptancePrograms, ShippedSamplesLoadTheirWords)
{
    // DECOUT starts at 68: MAIN's 46 words of code and counters (16 + 12 + 12 + 6), then TITLE's
    // 17 characters at 46 to 62 and the five DIGITS words at 63 to 67.
    const int decout = 68;
    const Words words = [decout](int) {
        // MAIN: the sum loop, CALL DECOUT, two OUTs, then COUNT, ONE, TLEN, DLEN, SUM,
        // TITLE and DIGITS.
        std::vector<int> w =
            std::vector<int>{0x0000, 0x1210, 0,      0x1020, 41,     0x2412, 0x2120, 42,
                             0x6200, 5,      0x1110, 45,     0x1220, 63,     0x8000, decout} +
            macroInOut(0x0002, 46, 43) + macroInOut(0x0002, 63, 44) +
            std::vector<int>{0x8100, 10, 1, 17, 5, 0};
        for (QChar c : u"Sum of 1 to 10 is"_s)
            w.push_back(c.unicode());
        w = w + std::vector<int>(5, 0);
        // DECOUT at 68: RPUSH, the digit loop, RPOP, then POWER, ZERO, STEP, PLACES.
        w = w + std::vector<int>{0x0000} + kRpush +
            std::vector<int>{0x1230, 0,      0x1053, 115, 0x1040, 120, 0x4515, 0x6100,
                             97,     0x2715, 0x2240, 121, 0x6400, 89,  0x1142, 0,
                             0x1222, 1,      0x1233, 1,   0x4030, 122, 0x6200, 85} +
            kRpop + std::vector<int>{0x8100, 10000, 1000, 100, 10, 1, '0', 1, 5};
        return w;
    };
    // The English and Japanese samples must load identical words; only their text differs.
    for (const char* name : {"CopyVorkentaENU.txt", "CopyVorkentaJPN.txt"}) {
        SCOPED_TRACE(name);
        const QStringList source =
            fileLines(QStringLiteral(VORKENTA_SOURCE_DIR "/SRC/") + QString::fromLatin1(name));
        ASSERT_FALSE(source.isEmpty());
        expectWords(source, words, 0);
        // 123 is 68 plus DECOUT's 55 words (1 + 14 + 24 + 7 + 9), with POWER at 115 and PLACES at
        // 122.
        EXPECT_EQ(MainForm->mm->get_max_memory(), 123);
    }
}

// A direct SVC is loaded as written; its warning, given by the check pass, is not
// listed again by the link step's check of the program.
TEST_F(AcceptancePrograms, DirectSvcLoadsWithItsWarningOnce)
{
    setLanguage(true);
    assemble(programLines("svc_direct.txt"));
    ASSERT_EQ(form.iAsmErrorKazu, 0) << errorRows().join(u'\n').toStdString();
    // Exactly one warning counted, the SVC one.
    EXPECT_EQ(MainForm->AsmWarningKazu, 1);
    const QStringList rows = messageRows();
    // A count of one shows the link step's check did not list the warning a second time.
    EXPECT_EQ(rows.count(u"Warning: line=5: 特別な意図がある場合を除きソースコードに直接 SVC "
                         u"命令を記述しないでください。（推奨）"_s),
              1);
    EXPECT_TRUE(rows.contains(u"Warning(s): 1"_s));
    // LAD GR1,8 and LAD GR2,10 name the 'OK' at 8 and 9 and its length 2 at 10, then SVC 2.
    const std::vector<int> expected = {0x0000, 0x1210, 8,   0x1220, 10, 0xF000,
                                       2,      0x8100, 'O', 'K',    2};
    ASSERT_EQ(MainForm->mm->get_max_memory(), static_cast<int>(expected.size()));
    for (int a = 0; a < static_cast<int>(expected.size()); ++a)
        EXPECT_EQ(MainForm->mm->GetMryVal(a) & 0xFFFF, expected[a]) << "address " << a;
}

namespace {

// errors is the expected error count; the lists hold the leading error rows in each language,
// which must be followed by an empty row.
struct MistakeCase {
    const char* file;
    int errors;
    QStringList english; // the error rows from the first one on
    QStringList japanese;
};

// The program-count row that opens most error lists, followed by an empty row.
const QString kOneProgramE = u"One program is found in the file."_s;
const QString kOneProgramJ = u"1 個のプログラムがある。"_s;

const MistakeCase kMistakes[] = {
    {"mistake_missing_end.txt",
     1,
     {u"Error: END assembler instruction is not found anywhere."_s,
      u"    END assembler statement must be written in uppercase."_s,
      u"    A space is expected at the both ends of END directive."_s,
      u"END defines the last line of a program."_s},
     {u"エラー： END アセンブラ命令 が どこにもない。"_s,
      u"    英大文字で END アセンブラ命令を記述する。"_s,
      u"    END の文字の左右に一個以上の空白を置くこと。"_s,
      u"END 命令は、プログラムの最終行であることを定義する。"_s}},
    // The loose first search takes the END of the name NOEND; the exact one finds none.
    {"mistake_missing_end_name.txt",
     1,
     {u"Error: END assembler instruction is not found anywhere."_s,
      u"    A space is expected at the left side of END."_s,
      u"    Otherwise, the END assembler instruction would not be effective."_s},
     {u"エラー： END アセンブラ命令 が どこにもない。"_s, u"    END の左に空白が必要である。"_s}},
    {"mistake_label_too_long.txt",
     1,
     {kOneProgramE, QString(), u"Error: line=4: COUNTERXY"_s,
      u"    The length of a label must be not more than 8 letters."_s,
      u"    There are 9 characters in it.  "_s,
      u"    A label must be 1 to 8 characters in length.  (Spec. 2.1 of CASL2)"_s},
     {kOneProgramJ, QString(), u"エラー： 4 行目： COUNTERXY"_s,
      u"    ラベルの長さは 8 文字までに制限されている。 CASL2の仕様 2.1"_s,
      u"    9 文字ある。 "_s}},
    {"mistake_lowercase_register.txt",
     2,
     {kOneProgramE, QString(), u"Error: line=2:  'gr1,' "_s,
      u"    A general register is expected at the right side of LD."_s,
      u"    An exact description of the general register(GRx) is expected at the right side of LD."_s,
      u"Error: line=2: gr1,"_s, u"    A small letter is found in it."_s,
      u"    A lowercase letter cannot be used in CASL2. "_s},
     {kOneProgramJ, QString(), u"エラー： 2 行目：  'gr1,' "_s,
      u"    LD の右に正しいレジスター名が必要"_s, u"エラー： 2 行目： gr1,"_s,
      u"    小文字がある。 小文字は CASL2 では使えない。"_s}},
    // GR8 is no register: the register explanation itself counts nothing.
    {"mistake_gr8.txt",
     1,
     {kOneProgramE, QString(), u"Error: line=2:  'GR8,' "_s,
      u"    A general register is expected at the right side of LD."_s,
      u"    An exact description of the general register(GRx) is expected at the right side of LD."_s,
      u"Error: line=2"_s, u"    There are eight gerenal registers GR0-GR7 in comet2."_s,
      u"    Neither GR8 nor GR9 is a general register of comet2."_s},
     {kOneProgramJ, QString(), u"エラー： 2 行目：  'GR8,' "_s,
      u"    LD の右に正しいレジスター名が必要"_s,
      u"エラー： 2 行目：  レジスタは GR0-GR7 の8個だけである。"_s,
      u"     GR8-GR9 は無いので使えない。 "_s}},
    {"mistake_missing_comma.txt",
     2,
     {kOneProgramE, QString(), u"Error: line=2: GR1"_s,
      u"    A comma is expected at the right side of GR1."_s, u"Error: line=2"_s,
      u"    The 2nd operand is expected."_s},
     {kOneProgramJ, QString(), u"エラー： 2 行目： GR1"_s, u"    GR1 の右にコンマが必要！ "_s,
      u"エラー： 2 行目： "_s, u"    LD 元を示す第２オペランドが必要です。"_s}},
    {"mistake_gr0_index.txt",
     1,
     {kOneProgramE, QString(), u"Error: line=2: GR0"_s,
      u"    GR0 cannot be used as an index register. "_s, u"    (Spec. of comet2: Note 2)"_s},
     {kOneProgramJ, QString(), u"エラー： 2 行目： GR0"_s,
      u"    指標レジスターに GR0 は使えない。 "_s, u"    COMET2 の仕様の注の２番目"_s}},
    // A string literal without its closing apostrophe: its ';' starts no comment,
    // and the literal is unclosed for the literal check, the tidy-up and the operand split.
    {"mistake_literal_semicolon.txt",
     2,
     {kOneProgramE, QString(), u"Error: line=2"_s,
      u"    A literal character string constant is not correctly closed."_s,
      u"    If you want an apostrophe to appear within a character string constant,"_s,
      u"    you must type two apostrophes('') in a row."_s,
      u"    Example: LD GR1, ='My mother''s picture'"_s, u"    Spec. 2.3 (4) String Constant"_s,
      u"Error: line=2"_s, u"    The literal character string constant is not correctly closed. "_s,
      u"    The both ends of a character string constant should be enclosed by an apostrophe. "_s,
      u"    For example, ='ABC'"_s, u"Error: line=2"_s,
      u"    The literal character string constant is not correctly closed."_s},
     {kOneProgramJ, QString(), u"エラー： 2 行目： "_s,
      u"    リテラル文字定数が正しく閉じていない。アポストロフィに着目。"_s,
      u"    文字定数の中にアポストロフィを入れるには、"_s,
      u"    アポストロフィ(')を２個連続('')して記述する。"_s, u"    仕様 2.3 (4) 文字定数"_s,
      u"エラー： 2 行目： "_s, u"    リテラル文字定数が正しく閉じていない。"_s,
      u"    文字定数は文字列の両側をアポストロフィで囲む。"_s, u"    たとえば、 ='ABC'"_s,
      u"エラー： 2 行目： "_s, u"    リテラル文字定数が正しく閉じていない。"_s}},
    // Reported by the address check and again by the same-program rule, each in its words.
    {"mistake_undefined_label.txt",
     2,
     {kOneProgramE, QString(), u"Error: line=3: RESULT    Undefined address constant:"_s,
      u"    The address constant 'RESULT' does not match any label inside the program."_s,
      u"    Labels outside the program can not be used as an address constant."_s,
      u"    Program names outside the program can not be used as an address constant."_s,
      u"Note: Eacn of the CALL and LAD instructions can specify as an address constant any "
      u"program name outside the program."_s,
      u"Error: line=3: RESULT    Undefined address constant:"_s,
      u"    The address constant RESULT does not match any label inside the program."_s,
      u"    Labels outside the program can not be used as an address constant."_s,
      u"    Program names outside the program can not be used as an address constant."_s,
      u"Note: Each of the CALL and LAD instructions can specify any program name outside the "
      u"program as an address constant."_s},
     {kOneProgramJ, QString(),
      u"エラー： 3 行目： RESULT    アドレス定数 RESULT と一致するラベル又はプログラム名が存在しない。"_s,
      u"    アドレス定数として使えるのは、同じプログラムの中のラベルに限る。"_s,
      u"    外部のプログラム名はアドレス定数として使えない。"_s,
      u"    ただし、CALL 命令 とLAD 命令は、外部のプログラム名をアドレス定数として指定できる。"_s,
      u"エラー： 3 行目： RESULT    アドレス定数 RESULT と一致するラベル又はプログラム名が存在しない。"_s,
      u"    アドレス定数として使えるのは、同じプログラムの中のラベルに限る。"_s,
      u"    外部のプログラム名はアドレス定数として使えない。"_s,
      u"ただし、CALL 命令 と LAD 命令 は、外部のプログラム名をアドレス定数として指定できる。"_s}},
};

} // namespace

TEST_F(AcceptancePrograms, StudentMistakesGetTheirExactDiagnostics)
{
    // Every file is assembled twice, once per language, and the error count must match in both.
    for (const MistakeCase& c : kMistakes) {
        for (bool english : {true, false}) {
            SCOPED_TRACE(std::string(c.file) + (english ? " English" : " Japanese"));
            setLanguage(english);
            assemble(programLines(c.file));
            EXPECT_EQ(form.iAsmErrorKazu, c.errors);
            const QStringList& expected = english ? c.english : c.japanese;
            const QStringList rows = errorRows();
            // Strictly greater, so rows[expected.size()] below exists.
            ASSERT_GT(rows.size(), expected.size()) << rows.join(u'\n').toStdString();
            EXPECT_EQ(rows.mid(0, expected.size()), expected) << rows.join(u'\n').toStdString();
            // The empty row after the expected ones stops a case from passing on just the start of
            // a longer message.
            EXPECT_EQ(rows[expected.size()], QString());
            // A failed assembly loads nothing, so the machine's end stays 0.
            EXPECT_EQ(MainForm->mm->get_max_memory(), 0);
        }
    }
}

// RET glued to its comment is an error only while option 5 is on.
TEST_F(AcceptancePrograms, RetGluedToItsCommentFollowsOptionFive)
{
    const QStringList source = programLines("mistake_ret_semicolon.txt");
    // With the option off, the glued RET assembles into five words with RET (#8100) at address 3.
    pAsmSetting->SetRetSemiColonErrorFlag(0);
    setLanguage(true);
    assemble(source);
    EXPECT_EQ(form.iAsmErrorKazu, 0) << errorRows().join(u'\n').toStdString();
    EXPECT_EQ(MainForm->mm->get_max_memory(), 5);
    EXPECT_EQ(MainForm->mm->GetMryVal(3), 0x8100);

    // With the option on, the same source gives one error in each language and loads nothing.
    pAsmSetting->SetRetSemiColonErrorFlag(1);
    for (bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Japanese");
        setLanguage(english);
        assemble(source);
        EXPECT_EQ(form.iAsmErrorKazu, 1);
        const QStringList expected =
            english
                ? QStringList{kOneProgramE, QString(), u"Error: line=3    RET;"_s,
                              u"    A space is expected at just the right side of the RET opcode.  "
                              u"Error: RET;    Good!: RET ; ."_s}
                : QStringList{
                      kOneProgramJ, QString(),
                      u"エラー： 3 行目：     RET;   RET 命令の直後にコメント記号（;）がある。 "_s,
                      u"    RET ;コメント　のように修正記述する。"_s};
        EXPECT_EQ(errorRows().mid(0, expected.size()), expected)
            << errorRows().join(u'\n').toStdString();
        EXPECT_EQ(MainForm->mm->get_max_memory(), 0);
    }
}

// Empty and comment lines keep the numbering: each word maps to its own editor line.
TEST_F(AcceptancePrograms, WordsMapToTheirLinesAcrossEmptyAndCommentLines)
{
    setLanguage(true);
    assemble(programLines("blank_and_comment_lines.txt"));
    ASSERT_EQ(form.iAsmErrorKazu, 0) << errorRows().join(u'\n').toStdString();
    // Address and 0-based editor line: START, LD (two words), ADDA, ST, RET, A, B, C.
    const int lines[][2] = {{0, 1}, {1, 3},  {2, 3},  {3, 6},  {5, 7},
                            {7, 8}, {8, 10}, {9, 12}, {10, 14}};
    for (const auto& l : lines)
        EXPECT_EQ(assemblyListing().LineOfAdr(l[0]), l[1]) << "address " << l[0];
    EXPECT_EQ(assemblyListing().LineAdrOfLine(6), 3);
    EXPECT_EQ(assemblyListing().WordKazuOfLine(6), 2);
}

// Twenty OUT lines (240 expansion words) and 210 literals: every program keeps all of
// its macro and literal words, beyond the 200 of a fixed buffer.
TEST_F(AcceptancePrograms, LongProgramKeepsEveryMacroAndLiteralWord)
{
    // One START, twenty OUT lines, 210 LDs each with its own literal, then RET, MSG, LEN and END.
    QStringList source = {u"MANY    START"_s};
    for (int i = 0; i < 20; ++i)
        source << u"        OUT     MSG,LEN"_s;
    for (int i = 1; i <= 210; ++i)
        source << u"        LD      GR1,="_s + QString::number(i);
    source << u"        RET"_s << u"MSG     DC      'HI'"_s << u"LEN     DC      2"_s
           << u"        END"_s;
    const Words words = [](int o) {
        // MSG follows START's NOP, 20 × 12 macro words, 210 × 2 LD words and RET: 1 + 240 + 420 +
        // 1 = 662, so at index 1 (offset 5) MSG is at 667.
        const int msg = o + 1 + 20 * 12 + 210 * 2 + 1;
        std::vector<int> w = {0x0000};
        for (int i = 0; i < 20; ++i)
            w = w + macroInOut(0x0002, msg, msg + 2);
        // Literal i + 1 is the word after MSG's two characters and LEN, at msg + 3 + i, in the
        // order the LDs name them.
        for (int i = 0; i < 210; ++i)
            w = w + std::vector<int>{0x1010, msg + 3 + i};
        w = w + std::vector<int>{0x8100, 'H', 'I', 2};
        for (int i = 1; i <= 210; ++i)
            w.push_back(i);
        return w;
    };
    setLanguage(true);
    // Offset index 1, so every label address is shifted by 5.
    expectWords(source, words, 1);
}

// A program named only by LAD takes part in a compact assembly; one nobody names does
// not, and then only its program warning is given.
TEST_F(AcceptancePrograms, CompactAssemblyKeepsAProgramNamedByLad)
{
    struct Case {
        int compact;
        int warnings;
        std::vector<int> words;
    };
    // Without compaction all 13 words load; with it the two words at 6 and 7 go, so LAD's target
    // moves from 8 to 6 and CALL's from 11 to 9.
    const Case cases[] = {
        {0,
         2,
         {0x0000, 0x1210, 8, 0x8000, 11, 0x8100, 0x0000, 0x8100, 0x0000, 0x0000, 0x8100, 0x0000,
          0x8100}},
        {1, 1, {0x0000, 0x1210, 6, 0x8000, 9, 0x8100, 0x0000, 0x0000, 0x8100, 0x0000, 0x8100}},
    };
    setLanguage(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.compact);
        pAsmSetting->SetCompactAssembleFlag(c.compact);
        assemble(programLines("compact_lad_reference.txt"));
        ASSERT_EQ(form.iAsmErrorKazu, 0) << errorRows().join(u'\n').toStdString();
        EXPECT_EQ(MainForm->AsmWarningKazu, c.warnings) << messageRows().join(u'\n').toStdString();
        // The UNUSED warning appears in both cases; only the full assembly adds a second one.
        EXPECT_TRUE(messageRows().contains(
            u"Warning: line=7    UNUSED: Unreferenced Program Name      The program UNUSED is "
            u"not executed.  Because it is not called by any other running program."_s));
        ASSERT_EQ(MainForm->mm->get_max_memory(), static_cast<int>(c.words.size()));
        for (int a = 0; a < static_cast<int>(c.words.size()); ++a)
            EXPECT_EQ(MainForm->mm->GetMryVal(a) & 0xFFFF, c.words[a]) << "address " << a;
    }
}
