// Tests of the instruction encoders: address forms, register pairs, missing and refused operands.
#include "assembler/encoders/encoder_fixture.h"
#include "machine/assembly_listing.h"

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Encoder = int (CorrectScode::*)(int);

// RegForm members take r,adr[,x] or r1,r2. NoRegForm members take only r,adr[,x]. AdrFirst members
// take adr[,x]. Pop takes one register.
enum class Shape { RegForm, NoRegForm, AdrFirst, Pop };

// One member of the instruction set: its encoder, its shape and the two opcode bytes the tests
// combine with register numbers.
struct Member {
    const char* op;
    Encoder encoder;
    Shape shape;
    int adrCode; // bits 8 to 15 of the address form (POP: its one word)
    int rrCode;  // bits 8 to 15 of the r1,r2 form, 0 when refused
};

// All 26 members. EncoderFormTest runs every row; the narrower suites pick rows by shape.
const Member kMembers[] = {
    {"LD", &CorrectScode::ld1, Shape::RegForm, 0x10, 0x14},
    {"ST", &CorrectScode::st1, Shape::NoRegForm, 0x11, 0},
    {"LAD", &CorrectScode::lad1, Shape::NoRegForm, 0x12, 0},
    {"ADDA", &CorrectScode::adda1, Shape::RegForm, 0x20, 0x24},
    {"SUBA", &CorrectScode::suba1, Shape::RegForm, 0x21, 0x25},
    {"ADDL", &CorrectScode::addl1, Shape::RegForm, 0x22, 0x26},
    {"SUBL", &CorrectScode::subl1, Shape::RegForm, 0x23, 0x27},
    {"AND", &CorrectScode::and1, Shape::RegForm, 0x30, 0x34},
    {"OR", &CorrectScode::or1, Shape::RegForm, 0x31, 0x35},
    {"XOR", &CorrectScode::xor1, Shape::RegForm, 0x32, 0x36},
    {"CPA", &CorrectScode::cpa1, Shape::RegForm, 0x40, 0x44},
    {"CPL", &CorrectScode::cpl1, Shape::RegForm, 0x41, 0x45},
    {"SLA", &CorrectScode::sla1, Shape::NoRegForm, 0x50, 0},
    {"SRA", &CorrectScode::sra1, Shape::NoRegForm, 0x51, 0},
    {"SLL", &CorrectScode::sll1, Shape::NoRegForm, 0x52, 0},
    {"SRL", &CorrectScode::srl1, Shape::NoRegForm, 0x53, 0},
    {"POP", &CorrectScode::pop1, Shape::Pop, 0x71, 0},
    {"JMI", &CorrectScode::jmi1, Shape::AdrFirst, 0x61, 0},
    {"JNZ", &CorrectScode::jnz1, Shape::AdrFirst, 0x62, 0},
    {"JZE", &CorrectScode::jze1, Shape::AdrFirst, 0x63, 0},
    {"JUMP", &CorrectScode::jump1, Shape::AdrFirst, 0x64, 0},
    {"JPL", &CorrectScode::jpl1, Shape::AdrFirst, 0x65, 0},
    {"JOV", &CorrectScode::jov1, Shape::AdrFirst, 0x66, 0},
    {"PUSH", &CorrectScode::push1, Shape::AdrFirst, 0x70, 0},
    {"CALL", &CorrectScode::call1, Shape::AdrFirst, 0x80, 0},
    {"SVC", &CorrectScode::svc1, Shape::AdrFirst, 0xF0, 0},
};

void PrintTo(const Member& m, std::ostream* os)
{
    *os << m.op;
}

// Keeps the rows of kMembers whose shape is in `shapes`, in table order. An empty list yields no
// rows.
std::vector<Member> membersOf(std::initializer_list<Shape> shapes)
{
    std::vector<Member> members;
    for (const Member& m : kMembers)
        if (std::find(shapes.begin(), shapes.end(), m.shape) != shapes.end())
            members.push_back(m);
    return members;
}

// Turns a member's ASCII name into a QString for setLine and for building expected text.
QString text(const char* s)
{
    return QString::fromUtf8(s);
}

// A program START, the line under test (line 1, shown as 2), END; the
// dispatcher chooses the encoder, so each row of its table is tried too.
class EncoderFormTest : public EncoderTest, public ::testing::WithParamInterface<Member> {
protected:
    // Sizes the listing's line texts to four entries, so LineTexts()[1] can be read after the
    // dispatcher writes it.
    EncoderFormTest() { writableAssemblyListing().ResetLineTexts(4); }

    // The words of line 1 after the dispatcher, with the given operands.
    LineWords assemble(std::initializer_list<QString> operands)
    {
        // Declares the START..END span the dispatcher walks, with DefLine[0] set to the END line.
        setPrograms({{0, 2}});
        cs().DefLine[0] = 2;
        setLine(0, u"PRG"_s, u"START"_s);
        setLine(1, QString(), text(GetParam().op), operands);
        setLine(2, QString(), u"END"_s);
        cs().OprndKazu[1] = 7; // as if the field split had counted operands
        cs().OpCk(0);
        return wordsOf(1);
    }
};

class AddressFormTest : public EncoderFormTest {};
class RegisterPairTest : public EncoderFormTest {};

// With no index register the first word is the opcode byte, plus r = GR1 in bits 4 to 7 for
// register forms: LD gives #1010 and JUMP gives #6400. There are always two words.
TEST_P(AddressFormTest, WithoutIndexRegister)
{
    const Member& m = GetParam();
    const bool adrFirst = m.shape == Shape::AdrFirst;
    const LineWords w = adrFirst ? assemble({u"DATA"_s}) : assemble({u"GR1,"_s, u"DATA"_s});
    EXPECT_EQ(w, (LineWords{m.adrCode << 8 | (adrFirst ? 0 : 0x10), 0, 2, 2}));
    EXPECT_EQ(cs().ErrorKazu, 0) << qPrintable(cs().mslMsg.join(u'\n'));
    // The address keeps its slot: 1 in the address-first form, 2 after r.
    EXPECT_EQ(cs().Oprnd[1][adrFirst ? 1 : 2], u"DATA"_s);
    // SVC warns every time.
    EXPECT_EQ(cs().WarningKazu, QString::fromUtf8(m.op) == u"SVC"_s ? 1 : 0);
}

// The index goes in the low four bits: ADDA GR3,DATA,GR4 gives #2034 and JMI DATA,GR2 gives #6102.
// The operand count is 3 for register forms and 2 for address-first forms.
TEST_P(AddressFormTest, WithIndexRegister)
{
    const Member& m = GetParam();
    const bool adrFirst = m.shape == Shape::AdrFirst;
    const LineWords w =
        adrFirst ? assemble({u"DATA,"_s, u"GR2"_s}) : assemble({u"GR3,"_s, u"DATA,"_s, u"GR4"_s});
    EXPECT_EQ(w, (LineWords{m.adrCode << 8 | (adrFirst ? 0x02 : 0x34), 0, 2, adrFirst ? 2 : 3}));
    EXPECT_EQ(cs().ErrorKazu, 0) << qPrintable(cs().mslMsg.join(u'\n'));
}

// Gives every register-form and no-register-form member GR5,GR6. Members with an rrCode must
// encode the pair; the rest must refuse it.
TEST_P(RegisterPairTest, AcceptedOrRefused)
{
    const Member& m = GetParam();
    const LineWords w = assemble({u"GR5,"_s, u"GR6"_s});
    if (m.rrCode == 0) {
        // Refused: the first word keeps only r.
        EXPECT_EQ(w, (LineWords{0x0050, 0, 0, 7}));
        EXPECT_EQ(counts(), (MsgCounts{1, 0, 0, 0}));
        const QString op = text(m.op);
        EXPECT_EQ(messages(), (QStringList{u"Error: line=2"_s,
                                           u"    "_s + op + u" does not take a format of \""_s +
                                               op + u" r1,r2\"."_s,
                                           u"    "_s + op + u" opcode takes a format of "_s + op +
                                               u" r,adr or "_s + op + u" r,adr,x."_s}));
        // A refused pair leaves a single blank as the listing text. An accepted pair writes the
        // label (empty here), the opcode and "GR5,GR6" joined by blanks.
        EXPECT_EQ(assemblyListing().LineTexts()[1], u" "_s);
        return;
    }
    // LD stores its operand count; the others leave the field split's.
    const int oprnds = QString::fromUtf8(m.op) == u"LD"_s ? 2 : 7;
    // The pair fills the low byte, so ADDA gives #2456, in one word.
    EXPECT_EQ(w, (LineWords{m.rrCode << 8 | 0x56, 0, 1, oprnds}));
    EXPECT_EQ(counts(), (MsgCounts{0, 0, 0, 0}));
    EXPECT_EQ(assemblyListing().LineTexts()[1], u" "_s + text(m.op) + u" GR5,GR6"_s);
}

// When ErrorKazu is already non-zero, every encoder stops after its first operand: it returns 1,
// reports nothing, sets the operand count to 0 and keeps the preset word count of 5.
TEST_P(EncoderFormTest, LaterLinesStopAfterTheFirstOperandOnceAnErrorCounted)
{
    const Member& m = GetParam();
    const bool adrFirst = m.shape == Shape::AdrFirst;
    setLine(4, QString(), text(m.op),
            adrFirst ? std::initializer_list<QString>{u"X"_s}
                     : std::initializer_list<QString>{u"GR1,"_s, u"X"_s});
    // POP is not address-first, so it received "GR1,"; its slot 1 is rewritten as the plain
    // register.
    if (m.shape == Shape::Pop)
        cs().Oprnd[4][1] = u"GR1"_s;
    cs().word_kazu[4] = 5;
    cs().ErrorKazu = 1;
    EXPECT_EQ((cs().*m.encoder)(4), 1);
    // POP has already written its opcode #7100 when it stops; the others leave the first word at
    // 0.
    EXPECT_EQ(wordsOf(4), (LineWords{m.shape == Shape::Pop ? 0x7100 : 0, 0, 5, 0}));
    EXPECT_TRUE(cs().mslMsg.isEmpty());
}

// Names each instantiated test after the member's opcode.
const auto memberName = [](const auto& info) { return std::string(info.param.op); };
INSTANTIATE_TEST_SUITE_P(Encoders, EncoderFormTest, ::testing::ValuesIn(kMembers), memberName);
// POP is left out, since it has no address form.
INSTANTIATE_TEST_SUITE_P(Encoders, AddressFormTest,
                         ::testing::ValuesIn(membersOf({Shape::RegForm, Shape::NoRegForm,
                                                        Shape::AdrFirst})),
                         memberName);
// Only the 16 members that take r first meet the r1,r2 question.
INSTANTIATE_TEST_SUITE_P(Encoders, RegisterPairTest,
                         ::testing::ValuesIn(membersOf({Shape::RegForm, Shape::NoRegForm})),
                         memberName);

// --- the second operand missing after r, ---

struct MissingCase {
    // A member called with "GR1," and nothing after it.
    const char* op;
    Encoder encoder;
    QStringList english; // the member's own two lines
    QStringList japanese;
    // When true, the encoder returns 0 and the generic "2nd operand" error is appended, giving two
    // errors in all; when false, it returns 1 and stops with one error.
    bool goesOn; // the address step then reports the empty operand as well
    LineWords words;
};

// The second line that several members and the address step share in English.
const QString kExpected = u"    The 2nd operand is expected."_s;

// The heads vary per member: some carry ": LD" or the opcode and some don't, and ADDA puts a " : "
// prefix on its second line. The lists copy each member's text exactly.
const MissingCase kMissing[] = {
    {"LD",
     &CorrectScode::ld1,
     {u"Error: line=2: LD"_s, u"    The 2nd operand is expected,"_s},
     {u"エラー： 2 行目： "_s, u"    ロード LD の第２オペランドが必要です。"_s},
     true,
     {0x0010, 0, 2, 2}},
    {"ADDA",
     &CorrectScode::adda1,
     {u"Error: line=2"_s, u" : The 2nd operand is expected."_s},
     {u"エラー： 2 行目： "_s, u"    算術加算 ADDA の第２オペランドの記述がない。"_s},
     true,
     {0x0010, 0, 2, 2}},
    {"SUBA",
     &CorrectScode::suba1,
     {u"Error: line=2"_s, kExpected},
     {u"エラー： 2 行目： "_s,
      u"    算術減算 SUBA の第２オペランド         （レジスター名又はアドレス名（ラベル））が必要"_s},
     false,
     {0x0010, 0, 0, 0}},
    {"ADDL",
     &CorrectScode::addl1,
     {u"Error: line=2"_s, kExpected},
     {u"エラー： 2 行目： "_s, u"    論理加算 ADDL の第２オペランドが必要です。"_s},
     false,
     {0x0010, 0, 0, 0}},
    {"SUBL",
     &CorrectScode::subl1,
     {u"Error: line=2"_s, kExpected},
     {u"エラー： 2 行目： "_s,
      u"    論理減算 SUBL の第２オペランド（レジスター名又はアドレス名（ラベル））が必要。"_s},
     false,
     {0x0010, 0, 0, 0}},
    {"AND",
     &CorrectScode::and1,
     {u"Error: line=2: AND"_s, kExpected},
     {u"エラー： 2 行目： "_s, u"    論理積 AND の第２オペランドの記述が必要です。"_s},
     false,
     {0x0010, 0, 0, 0}},
    {"OR",
     &CorrectScode::or1,
     {u"Error: line=2: OR"_s, kExpected},
     {u"エラー： 2 行目： "_s, u"    論理和 OR の第２オペランドが必要です。"_s},
     true,
     {0x0010, 0, 2, 2}},
    {"XOR",
     &CorrectScode::xor1,
     {u"Error: line=2: XOR"_s, kExpected},
     {u"エラー： 2 行目： "_s, u"    排他的論理和 XOR は第２オペランドを必要とする。"_s},
     false,
     {0x0010, 0, 0, 0}},
    {"CPA",
     &CorrectScode::cpa1,
     {u"Error: line=2: CPA"_s, kExpected},
     {u"エラー： 2 行目： "_s, u"    算術比較 CPA の第２オペランドが必要です。"_s},
     true,
     {0x0010, 0, 2, 2}},
    {"CPL",
     &CorrectScode::cpl1,
     {u"Error: line=2: CPL"_s, kExpected},
     {u"エラー： 2 行目： "_s, u"    論理比較 CPL の第２オペランドが必要です。"_s},
     true,
     {0x0010, 0, 2, 2}},
    // Without an r1,r2 form the operation code is set before the address step.
    {"ST",
     &CorrectScode::st1,
     {u"Error: line=2"_s, kExpected},
     {u"エラー： 2 行目： "_s, u"    ストア ST 先（第２オペランド）の記述が必要。"_s},
     true,
     {0x1110, 0, 2, 2}},
    {"LAD",
     &CorrectScode::lad1,
     {u"Error: line=2"_s, kExpected},
     {u"エラー： 2 行目： "_s, u"    LAD の第２オペランドの記述が必要です。"_s},
     true,
     {0x1210, 0, 2, 2}},
    {"SLA",
     &CorrectScode::sla1,
     {u"Error: line=2"_s, kExpected},
     {u"エラー： 2 行目： "_s,
      u"    算術左シフト SLA する第２オペランド（ビット数を示す）の記述が必要です。"_s},
     true,
     {0x5010, 0, 2, 2}},
    {"SRA",
     &CorrectScode::sra1,
     {u"Error: line=2"_s, kExpected},
     {u"エラー： 2 行目： "_s, u"    算術右シフト SRA するビット数を示すオペランドの記述が必要"_s},
     true,
     {0x5110, 0, 2, 2}},
    {"SLL",
     &CorrectScode::sll1,
     {u"Error: line=2"_s, kExpected},
     {u"エラー： 2 行目： "_s,
      u"    論理左シフト SLL する第２オペランド（ビット数を示す）の記述が必要です。"_s},
     true,
     {0x5210, 0, 2, 2}},
    {"SRL",
     &CorrectScode::srl1,
     {u"Error: line=2"_s, kExpected},
     {u"エラー： 2 行目： "_s,
      u"    論理右シフト SRL する第２オペランド（ビット数を示す）の記述が必要です。"_s},
     true,
     {0x5310, 0, 2, 2}},
};

void PrintTo(const MissingCase& c, std::ostream* os)
{
    *os << c.op;
}

// Runs each MissingCase in both languages from reset tables.
class MissingSecondTest : public EncoderTest, public ::testing::WithParamInterface<MissingCase> {
protected:
    void runIn(bool english)
    {
        const MissingCase& c = GetParam();
        resetTables();
        setEnglish(english);
        // Only slot 1 is filled, so the second operand is empty.
        setLine(1, QString(), text(c.op), {u"GR1,"_s});
        EXPECT_EQ((cs().*c.encoder)(1), c.goesOn ? 0 : 1);
        QStringList expected = english ? c.english : c.japanese;
        // The address step's own report, which appears only when the member goes on to that step.
        if (c.goesOn)
            expected << (english ? QStringList{u"Error: line=2"_s, kExpected}
                                 : QStringList{u"エラー： 2 行目： "_s,
                                               u"    2 つ目のオペランドが必要です。"_s});
        EXPECT_EQ(messages(), expected);
        EXPECT_EQ(counts(), (MsgCounts{c.goesOn ? 2 : 1, 0, 0, 0}));
        EXPECT_EQ(wordsOf(1), c.words);
        // In every case the comma is stripped from slot 1 before the member gives up.
        EXPECT_EQ(cs().Oprnd[1][1], u"GR1"_s);
    }
};

TEST_P(MissingSecondTest, English)
{
    runIn(true);
}

TEST_P(MissingSecondTest, Japanese)
{
    runIn(false);
}

INSTANTIATE_TEST_SUITE_P(Encoders, MissingSecondTest, ::testing::ValuesIn(kMissing),
                         [](const auto& info) { return std::string(info.param.op); });

// --- an address-first line whose address operand was refused ---

struct NoticeCase {
    // An address-first member whose only operand is a lone comma.
    const char* op;
    Encoder encoder;
    QStringList notice; // the same in both languages
    // Either 1 or 2: some notices add to the error count and some don't.
    int errors;         // the refused operand's error, and the notice's when it counts
};

// The notice text differs per member and is compared exactly.
const NoticeCase kNotices[] = {
    {"JMI", &CorrectScode::jmi1, {u"    some error about word_kazu[i]; 963F9CDA"_s}, 1},
    {"JNZ", &CorrectScode::jnz1, {u"    some error about word_kazu[i]; !"_s}, 2},
    {"JZE", &CorrectScode::jze1, {u"some error about word_kazu[i]; in jze1(i)."_s}, 2},
    {"JUMP",
     &CorrectScode::jump1,
     {u"警告： 2 行目： 2 != word_kazu[i]"_s,
      u"    some error about word_kazu[i]; jump1(i), mJUMP2."_s},
     1},
    {"JPL", &CorrectScode::jpl1, {u"    some error about word_kazu[i]; !"_s}, 2},
    {"JOV", &CorrectScode::jov1, {u"    some error about word_kazu[i]; in jov1(i)."_s}, 2},
    {"PUSH", &CorrectScode::push1, {u"    some error about word_kazu[i]; !"_s}, 2},
    {"CALL", &CorrectScode::call1, {u"    some error about word_kazu[i]; !"_s}, 1},
    {"SVC", &CorrectScode::svc1, {u"    some error about word_kazu[i]; !"_s}, 1},
};

void PrintTo(const NoticeCase& c, std::ostream* os)
{
    *os << c.op;
}

// The lone comma makes the address step refuse the operand with the duplicated-comma error, and
// the member then reports its notice.
class RefusedAddressTest : public EncoderTest, public ::testing::WithParamInterface<NoticeCase> {
protected:
    void runIn(bool english)
    {
        const NoticeCase& c = GetParam();
        resetTables();
        setEnglish(english);
        setLine(1, QString(), text(c.op), {u","_s});
        (cs().*c.encoder)(1);
        const QStringList expected =
            (english
                 ? QStringList{u"Error: line=2"_s,
                               u"    Duplication of comma!  Or there is no description of an operand "_s,
                               u"    at the left side of the comma."_s}
                 : QStringList{u"エラー： 2 行目： "_s,
                               u"    コンマの重複あるいはコンマの前にオペランドの記述がない。"_s}) +
            c.notice;
        const bool svc = QString::fromUtf8(c.op) == u"SVC"_s;
        // The SVC warning comes after the notice.
        EXPECT_EQ(messages().mid(0, expected.size()), expected);
        // SVC appends its usual warning, 10 lines in English and 8 in Japanese, as the two SVC
        // tests below spell out.
        EXPECT_EQ(messages().size(), expected.size() + (svc ? (english ? 10 : 8) : 0));
        EXPECT_EQ(counts(), (MsgCounts{c.errors, svc ? 1 : 0, 0, 0}));
    }
};

TEST_P(RefusedAddressTest, English)
{
    runIn(true);
}

TEST_P(RefusedAddressTest, Japanese)
{
    runIn(false);
}

INSTANTIATE_TEST_SUITE_P(Encoders, RefusedAddressTest, ::testing::ValuesIn(kNotices),
                         [](const auto& info) { return std::string(info.param.op); });

// --- single behaviours ---

TEST_F(EncoderTest, SvcWarnsInEnglishWithTheJapaneseAdviceOnItsHeadLine)
{
    setLine(6, QString(), u"SVC"_s, {u"2"_s});
    EXPECT_EQ(cs().svc1(6), 0);
    EXPECT_EQ(wordsOf(6), (LineWords{0xF000, 0, 2, 2}));
    EXPECT_EQ(
        messages(),
        (QStringList{
            u"Warning: line=7: 特別な意図がある場合を除きソースコードに直接 SVC 命令を記述しないでください。（推奨）"_s,
            u"Warning: Don't write SVC instruction in the source code,"_s,
            u"or the comet 2 may run out of control."_s,
            u"There is not any exact definition about SVC instruction in CASL2 specifications."_s,
            u"Macro IN instruction is expanded to a group of machine instructions"_s,
            u"defined by Specifications of CASL2 Vorkenta."_s,
            u"Macro OUT instruction is expanded to a group of machine instructions"_s,
            u"defined by Specifications of CASL2 Vorkenta."_s,
            u"All of the SVC op code except for both \"SVC #BB01\" and \"SVC #0002\""_s,
            u"works as NOP opcode does. (Spec. of Vorkenta)"_s}));
    EXPECT_EQ(counts(), (MsgCounts{0, 1, 0, 0}));
    // Every SVC line warns again.
    cs().svc1(6);
    EXPECT_EQ(cs().WarningKazu, 2);
}

TEST_F(EncoderTest, SvcWarnsInJapanese)
{
    // The Japanese warning is eight lines with a different text, not a translation of the English
    // ten.
    setEnglish(false);
    setLine(6, QString(), u"SVC"_s, {u"2"_s});
    cs().svc1(6);
    EXPECT_EQ(
        messages(),
        (QStringList{
            u"警告： 7 行目： 特別な意図がある場合を除きソースコードに直接 SVC 命令を記述しないでください。（推奨）"_s,
            u"COMET2 の仕様（試験センター）に SVC 命令の具体的な記述がなく動作は定まっていません。"_s,
            u"マクロ命令 IN, OUT の中でそれぞれ SVC #BB01, SVC #0002 を使います。"_s,
            u"（CASL2 の仕様にある例を参考にして採用した CASL2 Vorkenta の仕様）"_s,
            u"SVC #BB01 と SVC #0002 以外の SVC 命令はすべて NOP 命令と同じ動作をします。（CASL2 Vorkenta の仕様）"_s,
            u"警告：単独で SVC #BB01 と記述すると、COMET2 は暴走の可能性が高くなります。 COMET2 が"_s,
            u"自分で自分の機械語命令を書き換える可能性があるからです。  この場合でも、"_s,
            u"CASL2 Vorkenta の仕様に問題はありません。"_s}));
    EXPECT_EQ(counts(), (MsgCounts{0, 1, 0, 0}));
}

// GR3 goes in bits 4 to 7, so #71 << 8 | 3 << 4 = #7130 in one word. The extra operands X and Y
// are cleared from slots 2 and 3.
TEST_F(EncoderTest, PopTakesOneRegisterIntoOneWord)
{
    setLine(1, QString(), u"POP"_s, {u"GR3"_s, u"X"_s, u"Y"_s});
    EXPECT_EQ(cs().pop1(1), 0);
    EXPECT_EQ(wordsOf(1), (LineWords{0x7130, 0, 1, 1}));
    EXPECT_TRUE(cs().Oprnd[1][2].isEmpty());
    EXPECT_TRUE(cs().Oprnd[1][3].isEmpty());
    EXPECT_EQ(counts(), (MsgCounts{0, 0, 0, 0}));
}

// The comma is stripped and counted as a warning, but the encoding is the same as without it.
TEST_F(EncoderTest, PopWithACommaIsAcceptedAfterTheWarning)
{
    setLine(1, QString(), u"POP"_s, {u"GR3,"_s});
    EXPECT_EQ(cs().pop1(1), 0);
    EXPECT_EQ(wordsOf(1), (LineWords{0x7130, 0, 1, 1}));
    EXPECT_EQ(cs().Oprnd[1][1], u"GR3"_s);
    EXPECT_EQ(counts(), (MsgCounts{0, 1, 0, 0}));
}

// Return value 2 marks the missing register. The first word keeps only the opcode, and the counts
// are 0.
TEST_F(EncoderTest, PopWithoutRegisterStopsWithItsFirstWordAlone)
{
    setLine(1, QString(), u"POP"_s);
    EXPECT_EQ(cs().pop1(1), 2);
    EXPECT_EQ(wordsOf(1), (LineWords{0x7100, 0, 0, 0}));
}

// With a third operand, "GR2," is read as an address label and GR3 as the index: #1013, and slot 2
// loses its comma.
TEST_F(EncoderTest, SecondOperandOfFourCharactersIsAnAddressWithIndex)
{
    setLine(1, QString(), u"LD"_s, {u"GR1,"_s, u"GR2,"_s, u"GR3"_s});
    EXPECT_EQ(cs().ld1(1), 0);
    EXPECT_EQ(wordsOf(1), (LineWords{0x1013, 0, 2, 3}));
    EXPECT_EQ(cs().Oprnd[1][2], u"GR2"_s);
}

// GR9 is not taken as a register, so no r1,r2 refusal is raised: ST encodes it as an address.
TEST_F(EncoderTest, RegisterNineIsNoRegisterForTheRefusal)
{
    setLine(1, QString(), u"ST"_s, {u"GR1,"_s, u"GR9"_s});
    EXPECT_EQ(cs().st1(1), 0);
    EXPECT_EQ(wordsOf(1), (LineWords{0x1110, 0, 2, 2}));
    EXPECT_EQ(counts(), (MsgCounts{0, 0, 0, 0}));
}

// LAD still encodes GR8 as an address but raises one warning, whose head is the first message.
TEST_F(EncoderTest, LadWarnsThatGR8IsTakenAsALabel)
{
    setLine(1, QString(), u"LAD"_s, {u"GR1,"_s, u"GR8"_s});
    EXPECT_EQ(cs().lad1(1), 0);
    EXPECT_EQ(wordsOf(1), (LineWords{0x1210, 0, 2, 2}));
    EXPECT_EQ(counts(), (MsgCounts{0, 1, 0, 0}));
    EXPECT_EQ(cs().mslMsg.value(0), u"Warning: line=2: GR8"_s);
}

// The register pair is kept and every later slot is cleared. The listing text is rebuilt from the
// label, opcode and "GR1,GR2" alone.
TEST_F(EncoderTest, RegisterPairDropsWhatFollowsTheSecondRegister)
{
    writableAssemblyListing().ResetLineTexts(3);
    setLine(1, u"L1"_s, u"LD"_s, {u"GR1,"_s, u"GR2"_s, u"X"_s});
    cs().Oprnd[1][4] = u"Y"_s;
    EXPECT_EQ(cs().ld1(1), 0);
    // #14 << 8 | 1 << 4 | 2 = #1412. Called directly, LD sets the operand count to 2 itself.
    EXPECT_EQ(wordsOf(1), (LineWords{0x1412, 0, 1, 2}));
    EXPECT_TRUE(cs().Oprnd[1][3].isEmpty());
    EXPECT_TRUE(cs().Oprnd[1][4].isEmpty());
    EXPECT_EQ(assemblyListing().LineTexts()[1], u"L1 LD GR1,GR2"_s);
    EXPECT_EQ(counts(), (MsgCounts{0, 0, 0, 0}));
}

TEST_F(EncoderTest, JumpKeepsItsThirdOperandForTheIndexStepTheOtherJumpsDoNot)
{
    // Operands without commas: the address step reports the missing comma and the unknown label.
    setPrograms({{0, 5}});
    // The same comma-free operands give JUMP and JMI the same error count but different reports.
    setLine(1, QString(), u"JUMP"_s, {u"A"_s, u"B"_s, u"C"_s});
    EXPECT_EQ(cs().jump1(1), 1);
    // JUMP keeps C in slot 3 and its index step reports the missing comma once.
    EXPECT_EQ(cs().Oprnd[1][3], u"C"_s);
    EXPECT_EQ(cs().mslMsg.filter(u"Although there is not a comma"_s).size(), 1);
    EXPECT_EQ(cs().ErrorKazu, 3);

    // Clears the JUMP half's counts and messages, so the JMI figures below are JMI's alone.
    resetTables();
    setPrograms({{0, 5}});
    setLine(2, QString(), u"JMI"_s, {u"A"_s, u"B"_s, u"C"_s});
    EXPECT_EQ(cs().jmi1(2), 1);
    // JMI clears slot 3 and instead reports an index-register description error.
    EXPECT_TRUE(cs().Oprnd[2][3].isEmpty());
    EXPECT_TRUE(cs().mslMsg.filter(u"Although there is not a comma"_s).isEmpty());
    EXPECT_EQ(cs().mslMsg.filter(u"    **1 An exact description of the index register"_s).size(),
              1);
    EXPECT_EQ(cs().ErrorKazu, 3);
}

TEST_F(EncoderTest, EmptyAddressLeavesTheCommaOfAnEarlierLineForTheIndexStep)
{
    // The first line ends its address with a comma, which sets the comma flag.
    setLine(1, QString(), u"LD"_s, {u"GR1,"_s, u"DATA,"_s, u"GR2"_s});
    EXPECT_EQ(cs().ld1(1), 0);
    setLine(2, QString(), u"LD"_s, {u"GR1,"_s});
    // The address is empty, so the address step does not reset that flag; the index step then sees
    // a comma without an operand, for three errors in total.
    EXPECT_EQ(cs().ld1(2), 1);
    EXPECT_EQ(cs().ErrorKazu, 3);
    EXPECT_EQ(cs().mslMsg.filter(u"Although there is a comma"_s).size(), 1);
}

TEST_F(EncoderTest, ShiftCountOfTheSecondOperandIsAnAddressText)
{
    // The shift count stays as the address text "3" in slot 2 and adds nothing to the first word:
    // #50 << 8 | 1 << 4 = #5010.
    setLine(3, QString(), u"SLA"_s, {u"GR1,"_s, u"3"_s});
    EXPECT_EQ(cs().sla1(3), 0);
    EXPECT_EQ(wordsOf(3), (LineWords{0x5010, 0, 2, 2}));
    EXPECT_EQ(cs().Oprnd[3][2], u"3"_s);
}

} // namespace
