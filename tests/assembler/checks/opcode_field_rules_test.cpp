// Tests of the opcode field rules: commas and comments glued to the opcode or its operand.
#include "assembler/line_fields_fixture.h"

using namespace Qt::StringLiterals;

namespace {

class OpcodeFieldRulesTest : public LineFieldsTest {
protected:
    // The option on, the rows given and their uncut copy as the driver takes it.
    void gluedSource(const QStringList& src, int end, int def)
    {
        // Switches the option on first; the table test below sets it again after this helper
        // returns, so the value CkNopSemiColon sees is the one set last.
        pAsmSetting->SetRetSemiColonErrorFlag(1);
        // One program from row 0 to end; def is the row where the data area starts, and the "data
        // rows are not searched" case relies on rows from def on being skipped.
        source(src, {{0, end}}, {def});
        // Only program 0's rows are copied, which matches the single program that source() lays
        // out here.
        bd().CopySrcRowsOfPrg(0);
    }
};

// CkSpaceAfterOp returns 1 and counts one error only when a comma follows the opcode text.
TEST_F(OpcodeFieldRulesTest, ACommaStuckToTheOpcodeIsAnError)
{
    for (bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Japanese");
        // Counters are cleared per language, so each pass can expect exactly one error.
        resetTables();
        setEnglish(english);
        // Slot 6 is quoted as line=7, because messages number lines from 1.
        cs().Opcode[6] = u"LD,"_s;
        EXPECT_EQ(cs().CkSpaceAfterOp(6), 1);
        EXPECT_EQ(takeMessages(),
                  english
                      ? (QStringList{u"Error: line=7 'LD,' "_s,
                                     u"    A space is needed at the right side of the op-code."_s,
                                     u"    A comma is of no use."_s})
                      : (QStringList{u"エラー： 7 行目：  'LD,' "_s,
                                     u"    演算子の右は空白にする。コンマは不要。"_s}));
        EXPECT_EQ(counters(), (Counters{1, 0, 0, 0}));
    }
    // A leading comma, a bare opcode and an empty slot all pass; ",LD" begins with its comma and
    // still returns 0.
    for (const QString& op : {u"LD"_s, QString(), u",LD"_s}) {
        cs().Opcode[6] = op;
        EXPECT_EQ(cs().CkSpaceAfterOp(6), 0) << op.toStdString();
    }
    EXPECT_TRUE(takeMessages().isEmpty());
}

// CkNoOperandComment returns 1 only for the five operand-less opcodes with a semicolon stuck
// directly after them, and counts nothing.
TEST_F(OpcodeFieldRulesTest, ASemicolonStuckToAnOperandLessInstructionIsExplainedOnly)
{
    for (const QString& op : {u"NOP;"_s, u"RPUSH;"_s, u"RPOP;"_s, u"RET;"_s, u"END;"_s}) {
        cs().Opcode[2] = op;
        EXPECT_EQ(cs().CkNoOperandComment(2), 1) << op.toStdString();
        const QStringList m = takeMessages();
        // Five lines each time, led by the one that quotes the whole glued text, e.g. "RET;".
        ASSERT_EQ(m.size(), 5);
        EXPECT_EQ(m[0],
                  u"The opcode of "_s + op + u" does not take any operand at the right side."_s);
    }
    // Text after the semicolon, a longer name, an opcode that takes operands, or no semicolon at
    // all: each of these returns 0.
    for (const QString& op : {u"RET;X"_s, u"RETURN;"_s, u"LD;"_s, u"RET"_s}) {
        cs().Opcode[2] = op;
        EXPECT_EQ(cs().CkNoOperandComment(2), 0) << op.toStdString();
    }
    EXPECT_TRUE(takeMessages().isEmpty());
    // The explanation adds to no counter.
    EXPECT_EQ(counters(), Counters{});
}

TEST_F(OpcodeFieldRulesTest, NopGluedToItsCommentIsAnErrorWhileTheOptionIsOn)
{
    const QStringList src = {u"P START"_s, u" LD GR1,A"_s, u" RET"_s, u" NOP;skip"_s,
                             u" RPOP;x"_s, u"A DC 1"_s,    u" END"_s};
    const QStringList english = {
        u"Error: line=4:  NOP;skip"_s,
        u"    NOP;  Remove off a semicolon from a op code that does not take any operand."_s,
        u"    Good!: NOP ;"_s, u"--------------------------"_s};
    const QStringList japanese = {
        u"エラー： 4 行目： :   NOP;skip"_s,
        u"    NOP ; 命令の直後にコメント記号（;）がある。  NOP ; ;コメント\u3000のように修正記述する。\u3000"_s,
        u"    NOP;  オペランドをとらない命令語の直後にセミコンがある。"_s, u"    Good!: NOP ; ; "_s,
        u"--------------------------"_s};
    for (bool en : {true, false}) {
        SCOPED_TRACE(en ? "English" : "Japanese");
        resetTables();
        setEnglish(en);
        // Reset per language, so each pass gets a first finding with its full block; the repeat
        // below shows the shortened form.
        pVersionText->Reset();
        // Row 6 is END and row 5 the DC row, so "A DC 1" lies outside the search.
        gluedSource(src, 6, 5);
        EXPECT_EQ(cs().CkNopSemiColon(0), -1);
        const QStringList m = takeMessages();
        const QStringList& expected = en ? english : japanese;
        EXPECT_EQ(m.mid(0, expected.size()), expected);
        // One error even though " RPOP;x" is also glued: the search ends at the first row it
        // finds.
        EXPECT_EQ(counters(), (Counters{1, 0, 0, 0}));

        // Later findings of the same assembly come without the explanation block.
        EXPECT_EQ(cs().CkNopSemiColon(0), -1);
        // The repeat gives only the lines before the dashed separator of the first call's list.
        EXPECT_EQ(takeMessages(), m.mid(0, expected.size() - 1));
    }
}

TEST_F(OpcodeFieldRulesTest, GluedTextIsSearchedOnlyInCodeRowsAndOnlyWithTheOptionOn)
{
    struct Case {
        const char* name;
        QStringList src;
        int option;
        int result;
        QString head;
    };
    const Case cases[] = {
        {"option off", {u"P START"_s, u" NOP;skip"_s, u" END"_s}, 0, 0, QString()},
        {"a blank before the semicolon",
         {u"P START"_s, u" NOP ;skip"_s, u" END"_s},
         1,
         0,
         QString()},
        {"a comment holding the glued text counts",
         {u"P START"_s, u" LD GR1,A ;RPUSH;"_s, u" END"_s},
         1,
         -1,
         u"Error: line=2:  LD GR1,A ;RPUSH;"_s},
        {"the first offending row is reported",
         {u"P START"_s, u" RPOP;"_s, u" NOP;"_s, u" END"_s},
         1,
         -1,
         u"Error: line=2:  RPOP;"_s},
        {"data rows are not searched",
         {u"P START"_s, u" RET"_s, u"A DC 'NOP;'"_s, u" END"_s},
         1,
         0,
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetTables();
        pVersionText->Reset();
        // END is the last row, e.g. 4 rows give end 3.
        const int end = static_cast<int>(c.src.size()) - 1;
        // def is the DC row when the row before END holds one, else END itself; "data rows are not
        // searched" gives end 3, def 2, so "A DC 'NOP;'" is skipped.
        const int def = c.src[end - 1].contains(u"DC"_s) ? end - 1 : end;
        gluedSource(c.src, end, def);
        // This overrides the helper's 1, so "option off" really runs with 0.
        pAsmSetting->SetRetSemiColonErrorFlag(c.option);
        EXPECT_EQ(cs().CkNopSemiColon(0), c.result);
        // value(0) yields an empty string when nothing was written, which matches the empty head
        // of the passing cases.
        EXPECT_EQ(takeMessages().value(0), c.head);
    }
}

} // namespace
