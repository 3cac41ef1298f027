// The opcode split passes over rows it has read before; a row or an opcode slot
// written in between, in place or anew, must be read again.
#include "assembler/line_fields_fixture.h"

using namespace Qt::StringLiterals;

namespace {

class OpcodeSplitMemo : public LineFieldsTest {};

TEST_F(OpcodeSplitMemo, ARowOrSlotWrittenSinceTheLastSplitIsReadAgain)
{
    source({u"P START"_s, u"L LD GR1,A"_s, u" ADDA GR1,B"_s, u" RET"_s, u" END"_s, u"Q START"_s,
            u" NOP"_s, u" END"_s},
           {{0, 4}, {5, 7}});
    ASSERT_EQ(cs().CkOpcodeField(0, &bd()), 0);
    ASSERT_EQ(cs().Opcode[1], u"LD"_s);

    // A row changed in place, a row replaced, and slots written by others.
    bd().SrcRow[1].replace(2, 2, u"ST"_s);
    bd().SrcRow[2] = u" SUBA GR1,B"_s;
    cs().Opcode[3] = u"XYZ"_s;
    cs().Opcode[6].clear();
    cs().Opcode[0][0] = u'T';
    ASSERT_EQ(cs().CkOpcodeField(1, &bd()), 0);
    EXPECT_EQ(cs().Opcode[0], u"START"_s);
    EXPECT_EQ(cs().Opcode[1], u"ST"_s);
    EXPECT_EQ(cs().Opcode[2], u"SUBA"_s);
    EXPECT_EQ(cs().Opcode[3], u"RET"_s);
    EXPECT_EQ(cs().Opcode[6], u"NOP"_s);

    // A row of one blank clears its slot and word count every time.
    bd().SrcRow[3] = u" "_s;
    ASSERT_EQ(cs().CkOpcodeField(0, &bd()), 0);
    cs().Opcode[3] = u"RET"_s;
    cs().word_kazu[3] = 4;
    ASSERT_EQ(cs().CkOpcodeField(0, &bd()), 0);
    EXPECT_EQ(cs().Opcode[3], QString());
    EXPECT_EQ(cs().word_kazu[3], 0);
}

TEST_F(OpcodeSplitMemo, EveryValidOpcodeIsKnownAndNearMissesAreNot)
{
    for (const QString& op : CorrectScode::ValidOpcodeList()) {
        SCOPED_TRACE(op.toStdString());
        resetTables();
        source({u"P START"_s, u" "_s + op, u" END"_s}, {{0, 2}});
        EXPECT_EQ(cs().CkOpcodeField(0, &bd()), 0);
        EXPECT_TRUE(takeMessages().isEmpty());
    }
    for (const QString& op : {u"ld"_s, u"L"_s, u"LDD"_s, u"RPUSHX"_s, u"JUMPS"_s, u"D"_s, u"AD"_s,
                              u"RPOPA"_s, u"LD1"_s, u"@"_s, u"[D"_s, u"Ｌ"_s, u"ZZZZZ"_s}) {
        SCOPED_TRACE(op.toStdString());
        resetTables();
        source({u"P START"_s, u" "_s + op, u" END"_s}, {{0, 2}});
        EXPECT_EQ(cs().CkOpcodeField(0, &bd()), 1);
        EXPECT_FALSE(takeMessages().isEmpty());
    }
}

} // namespace
