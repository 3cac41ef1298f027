// Tests of the RET and semicolon rules under both settings in both languages.
#include "intake_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// Stands for the once-per-assembly note on operand-less instructions, whose
// wording follows the user interface; its first line is checked.
const QString kCasl2RuleNote = u"<note on operand-less instructions>"_s;
// Only this first line of the note is compared; its other lines are not checked.
const QString kCasl2RuleNoteFirstLine = u"--------------------------"_s;

// Rule chooses which check a case runs: CkNo_RET_AllPrg or CkStartEndSemiCol.
enum class Rule { Ret, StartEndSemiColon };

// errorOption sets the RET-semicolon error flag; result and the three counts are what the chosen
// check must return and raise.
struct RetCase {
    const char* name;
    Rule rule;
    bool errorOption;
    QStringList source;
    int result;
    int errors;
    int warnings;
    int notes;
    QStringList english;
    QStringList japanese;
};

// The warning names the END line counted from 1 and the program counted from 1.
QStringList noRetEn(int endLine, int prg)
{
    return {
        u"Warning: line=%1    RET opcode is not found anywhere in Nr. %2 program.  It may run out of control.  Or it may go into an infinite loop."_s
            .arg(endLine)
            .arg(prg),
        u"    Is this your intention?  Otherwise, you should review the code again.  "_s};
}

QStringList noRetJa(int endLine, int prg)
{
    return {
        u"警告： %1 行目：     %2 番目のプログラム  RET 命令が一つもない。 暴走の可能性が大きい。 あるいは、無限ループに入り、実行が終了しない。"_s
            .arg(endLine)
            .arg(prg),
        u"    意図的でなければ RET 命令を書き入れる修正が必要です。"_s};
}

const QStringList kGluedWarnEn = {
    u"Warning: line=2   RET;      A space is expected at the right side of the RET opcode.  Not RET; , but RET ;  (Spec. of CASL2 2.1 (4))."_s};
const QStringList kGluedWarnJa = {
    u"警告： 2 行目： RET;   RET 命令の直後にコメント記号（;）がある。     RET 命令の直後に空白を書き入れる必要がある。 "_s,
    u"    正：　RET ;コメント  (CASL2 の仕様 2.1 (4)　オペランドをとらない命令語(RET, RPUSH, RPOP, NOP, START) の直後には空白を書き入れる。)"_s};

// These cases show that a word beginning with RET counts as RET, that a RET on the END row or
// after U+3000 does not count, and that a glued ';' gives a warning with the option off and an
// error with it on.
const RetCase kIntakeRetCases[] = {
    {"RET before a comment",
     Rule::Ret,
     true,
     {u"P START"_s, u" RET ;back"_s, u" END"_s},
     0,
     0,
     0,
     0,
     {},
     {}},
    {"RET ending its row",
     Rule::Ret,
     true,
     {u"P START"_s, u" RET"_s, u" END"_s},
     0,
     0,
     0,
     0,
     {},
     {}},
    {"a word beginning with RET counts",
     Rule::Ret,
     false,
     {u"P START"_s, u" RETURN"_s, u" END"_s},
     0,
     0,
     0,
     0,
     {},
     {}},
    {"RET glued to ';' warns with the option off",
     Rule::Ret,
     false,
     {u"P START"_s, u" RET;back"_s, u" END"_s},
     0,
     0,
     1,
     0,
     kGluedWarnEn,
     kGluedWarnJa},
    {"a glued RET before a good one still warns",
     Rule::Ret,
     false,
     {u"P START"_s, u" RET;x"_s, u" RET"_s, u" END"_s},
     0,
     0,
     1,
     0,
     kGluedWarnEn,
     kGluedWarnJa},
    {"RET glued to ';' is an error with the option on",
     Rule::Ret,
     true,
     {u"P START"_s, u" RET;back"_s, u" END"_s},
     1,
     1,
     0,
     0,
     {u"Error: line=2    RET;"_s,
      u"    A space is expected at just the right side of the RET opcode.  Error: RET;    Good!: RET ; ."_s,
      kCasl2RuleNote},
     {u"エラー： 2 行目：     RET;   RET 命令の直後にコメント記号（;）がある。 "_s,
      u"    RET ;コメント　のように修正記述する。"_s, kCasl2RuleNote}},
    {"no RET names the END line and the program",
     Rule::Ret,
     false,
     {u"P START"_s, u" NOP"_s, u" END"_s},
     0,
     0,
     1,
     0,
     noRetEn(3, 1),
     noRetJa(3, 1)},
    {"a RET on the END row is not searched",
     Rule::Ret,
     false,
     {u"P START"_s, u" NOP"_s, u" RET END"_s},
     0,
     0,
     1,
     0,
     noRetEn(3, 1),
     noRetJa(3, 1)},
    {"each program without RET warns",
     Rule::Ret,
     false,
     {u"A START"_s, u" NOP"_s, u" END"_s, u"B START"_s, u" NOP"_s, u" END"_s},
     0,
     0,
     2,
     0,
     noRetEn(3, 1) + noRetEn(6, 2),
     noRetJa(3, 1) + noRetJa(6, 2)},
    {"a full-width blank before the only RET",
     Rule::Ret,
     false,
     {u"P START"_s, u"\u3000RET"_s, u" END"_s},
     0,
     0,
     1,
     1,
     noRetEn(3, 1) +
         QStringList{u"NOTE: line=2: ＊RET"_s,
                     u"    A full-width space is found at the left side of the RET statement.  "_s,
                     u"    The mark * shows a position where there is the full-width space."_s,
                     u"    Multi-byte characters cannot be used in CASL2 (except for comments). "_s,
                     u"    Your code should be described in half-width characters."_s,
                     u"    They should be deleted or repalced with half-width spaces."_s},
     noRetJa(3, 1) + QStringList{u"注意： 2 行目： ＊RET"_s,
                                 u"    RET 命令の左に全角空白文字がある。 ＊ の位置にある。"_s,
                                 u"    CASL2 では全角文字は使えない（コメントを除く）。　"_s,
                                 u"    ソースコードはすべて半角文字で記述すること。"_s,
                                 u"    削除するあるいは半角の空白文字に書き換える必要がある。"_s}},
    {"START glued to ';' passes with the option off",
     Rule::StartEndSemiColon,
     false,
     {u"P START;c"_s, u" RET"_s, u" END;c"_s},
     0,
     0,
     0,
     0,
     {},
     {}},
    {"START glued to ';' is an error with the option on",
     Rule::StartEndSemiColon,
     true,
     {u"P START;c"_s, u" RET"_s, u" END"_s},
     -1,
     1,
     0,
     0,
     {u"Error: line=1: \"START;\"   "_s,
      u"    A space is expected at the right side of the START assembler instruction."_s,
      u"    Good!: START ;comment      Error: START;comment"_s, kCasl2RuleNote},
     {u"エラー： 1 行目： \"START;\"    START アセンブラ命令 の直後に空白が一個必要です。"_s,
      u"    START ;コメント　のように修正する。"_s, kCasl2RuleNote}},
    {"END glued to ';' is an error with the option on",
     Rule::StartEndSemiColon,
     true,
     {u"P START"_s, u" RET"_s, u" END;c"_s},
     -1,
     1,
     0,
     0,
     {u"Error: line=3: \"END;\"   "_s,
      u"    A space is expected at the right side of END assembler instruction."_s,
      u"    Good!: END ; comment      Error: END; comment"_s, kCasl2RuleNote},
     {u"エラー： 3 行目： \"END;\"    END アセンブラ命令 の直後に空白が一個必要です。"_s,
      u"    END ;コメント　のように修正する。"_s, u"    --------------------------"_s,
      u"CASL2 の仕様：　言語の仕様 ２．１の（４） によると、"_s,
      u"オペランドをとらない命令(RET, NOP, RPUSH, RPOP,START, END) の直後の右には空白が必要です。"_s,
      u"アセンブラの設定を変更できる。（推奨） メニューバーの「アセンブラ」--> 「アセンブラの設定」"_s,
      u"--> 5. の項目にチェックマークを外す。"_s, u"(CASL2 Vorkenta の独自仕様)"_s}},
    {"with START and END glued only START is reported",
     Rule::StartEndSemiColon,
     true,
     {u"P START;c"_s, u" RET"_s, u" END;c"_s},
     -1,
     1,
     0,
     0,
     {u"Error: line=1: \"START;\"   "_s,
      u"    A space is expected at the right side of the START assembler instruction."_s,
      u"    Good!: START ;comment      Error: START;comment"_s, kCasl2RuleNote},
     {u"エラー： 1 行目： \"START;\"    START アセンブラ命令 の直後に空白が一個必要です。"_s,
      u"    START ;コメント　のように修正する。"_s, kCasl2RuleNote}},
};

// The expected lines, where a trailing kCasl2RuleNote stands for the note's lines.
void expectMessages(const QStringList& actual, const QStringList& expected)
{
    // Without the note at the end the lists must match exactly.
    if (expected.isEmpty() || expected.last() != kCasl2RuleNote) {
        EXPECT_EQ(actual, expected);
        return;
    }
    const qsizetype head = expected.size() - 1;
    // The actual list must hold the leading lines, the note's first line and at least one more
    // line, so that indexing at head is valid and the note is more than one line long.
    ASSERT_GT(actual.size(), head + 1);
    EXPECT_EQ(actual.mid(0, head), expected.mid(0, head));
    EXPECT_EQ(actual[head], kCasl2RuleNoteFirstLine);
}

} // namespace

class IntakeRet : public IntakeTest {};

TEST_F(IntakeRet, RetAndSemicolonRulesUnderBothSettingsInBothLanguages)
{
    for (const RetCase& c : kIntakeRetCases) {
        for (bool english : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (english ? " (English)" : " (Japanese)"));
            setEnglish(english);
            // The option is set for every case, since the cases switch it on and off.
            pAsmSetting->SetRetSemiColonErrorFlag(c.errorOption ? 1 : 0);
            ASSERT_EQ(extract(c.source), 0);
            // The messages from reading the source are cleared, so only the rule check's own
            // messages are compared.
            tpo().mslMsg.clear();
            const int result =
                c.rule == Rule::Ret ? tpo().CkNo_RET_AllPrg() : tpo().CkStartEndSemiCol(&bd());
            EXPECT_EQ(result, c.result);
            EXPECT_EQ(tpo().ErrorKazu, c.errors);
            EXPECT_EQ(tpo().WarningKazu, c.warnings);
            EXPECT_EQ(tpo().NoteKazu, c.notes);
            expectMessages(msg(), english ? c.english : c.japanese);
        }
    }
}

TEST_F(IntakeRet, TheNoteOnOperandLessInstructionsComesOncePerAssembly)
{
    pAsmSetting->SetRetSemiColonErrorFlag(1);
    ASSERT_EQ(extract({u"A START"_s, u" RET;x"_s, u" END"_s, u"B START"_s, u" RET;y"_s, u" END"_s}),
              0);
    tpo().mslMsg.clear();
    // With two glued RETs and the option on, two errors are counted but the note appears once: it
    // follows the first error, and the second error's text ends the list.
    EXPECT_EQ(tpo().CkNo_RET_AllPrg(), 1);
    EXPECT_EQ(tpo().ErrorKazu, 2);
    EXPECT_EQ(msg().count(kCasl2RuleNoteFirstLine), 1);
    EXPECT_EQ(msg()[0], u"Error: line=2    RET;"_s);
    EXPECT_EQ(
        msg().last(),
        u"    A space is expected at just the right side of the RET opcode.  Error: RET;    Good!: RET ; ."_s);
}
