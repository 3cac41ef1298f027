// Tests of the label index: its lookups answer as the table walks do.
#include "assembler/operands/address_fixture.h"
#include "assembler/operands/address_refs.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

class LabelIndexTest : public AddressTest {
protected:
    // MAIN at 100 and SUB at 300 share SAME; MAIN defines it twice.
    void setUpTwoPrograms()
    {
        resetTables();
        layOut({program(u"MAIN"_s, {{u"SAME NOP"_s, 1}, {u"X NOP"_s, 1}, {u"SAME NOP"_s, 1}}, 100),
                program(u"SUB"_s, {{u" LD GR1,SAME"_s, 2}, {u"SAME NOP"_s, 1}, {u"Y NOP"_s, 1}},
                        300)});
        examine(1);
    }

    // The first line of the file whose label is op, by walking the programs in order.
    static int firstInFileByWalk(const QString& op)
    {
        for (int q = 0; q < cs().GetPrgKazuInFile(); ++q)
            if (const int m = adrref::FindLabelLine(cs(), q, op); m >= 0)
                return m;
        return -1;
    }
};

TEST_F(LabelIndexTest, LookupsAnswerAsTheWalksDo)
{
    setUpTwoPrograms();
    const QStringList ops = {u"SAME"_s, u"X"_s,     u"Y"_s,    u"MAIN"_s, u"SUB"_s,
                             u"SAM"_s,  u"SAMEX"_s, u"NONE"_s, u"same"_s};
    struct Walked {
        int file;
        int prg0;
        int prg1;
    };
    std::vector<Walked> walked;
    for (const QString& op : ops)
        walked.push_back({firstInFileByWalk(op), adrref::FindLabelLine(cs(), 0, op),
                          adrref::FindLabelLine(cs(), 1, op)});
    const adrref::LabelIndex index(cs());
    // Twice over, so each lookup follows both the same and another text.
    for (int round = 0; round < 2; ++round) {
        for (qsizetype i = 0; i < ops.size(); ++i) {
            const QString& op = ops[i];
            SCOPED_TRACE(op.toStdString());
            int line = 7;
            EXPECT_TRUE(index.FirstInProgram(1, op, line));
            EXPECT_EQ(line, walked[i].prg1);
            EXPECT_EQ(adrref::FindLabelLine(cs(), 1, op, &index), walked[i].prg1);
            line = 7;
            EXPECT_TRUE(index.FirstInFile(op, line));
            EXPECT_EQ(line, walked[i].file);
            EXPECT_EQ(adrref::FindLabelLine(cs(), 0, op, &index), walked[i].prg0);
            line = 7;
            EXPECT_FALSE(index.FirstInProgram(2, op, line));
            EXPECT_FALSE(index.FirstInProgram(-1, op, line));
            EXPECT_EQ(line, 7);
        }
    }
    EXPECT_EQ(firstInFileByWalk(u"SAME"_s), 1);
    EXPECT_EQ(adrref::FindLabelLine(cs(), 0, u"SAME"_s), 1);
    EXPECT_EQ(adrref::FindLabelLine(cs(), 1, u"SAME"_s), 8);
}

TEST_F(LabelIndexTest, ProgramCountPastTheTablesLeavesTheWalks)
{
    setUpTwoPrograms();
    cs().PrgKazuInFile = CorrectScode::kPrgSlots + 1;
    const adrref::LabelIndex index(cs());
    cs().PrgKazuInFile = 2;
    int line = 7;
    EXPECT_FALSE(index.FirstInFile(u"SAME"_s, line));
    EXPECT_FALSE(index.FirstInProgram(0, u"SAME"_s, line));
    EXPECT_EQ(line, 7);
    // The search falls back to its walk.
    EXPECT_EQ(adrref::FindLabelLine(cs(), 1, u"SAME"_s, &index), 8);
}

TEST_F(LabelIndexTest, AddressPassTakesTheFirstLabelThenItsOwnProgramsLabel)
{
    // The ladder settles SAME to MAIN's line, counted from SUB's start; the
    // same-program rule then settles it to SUB's own line.
    setUpTwoPrograms();
    EXPECT_EQ(cs().AdrCkByOpcode(1, &bd()), 0);
    EXPECT_EQ(cs().BinCode2[7], 300 + 1 + 2);
    EXPECT_EQ(cs().RefKazu[1], 1);
    EXPECT_EQ(cs().RefKazu[3], 0);
    EXPECT_EQ(cs().RefKazu[8], 1);
    EXPECT_EQ(counters(), Counters{});
}

} // namespace
