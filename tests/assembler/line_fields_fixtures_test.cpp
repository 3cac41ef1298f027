// Tests that each line fields fixture gives exactly its findings and splits lines into fields.
#include "line_fields_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// Runs the check passes of every program in an extracted file and gathers the head lines of the
// messages. It also keeps, per program, the results of the name check and the label check.
class LineFieldsFixtures : public LineFieldsTest {
protected:
    // The program names, then per program the steps of its check pass from the
    // START/END check to the operand split, all run whatever they find so every
    // finding shows; the head lines of the messages in their order.
    QStringList runPasses()
    {
        const int n = cs().GetPrgKazuInFile();
        // All program names are checked before any program's passes, so nameResults gets one entry
        // per program in program order.
        for (int p = 0; p < n; ++p)
            nameResults.push_back(cs().CkStartPrgName(p));
        for (int p = 0; p < n; ++p) {
            // The program number is set before that program's steps run.
            cs().SetPrgNrAtPresent(p);
            cs().StartEnd(p, &bd());
            cs().EditLiteralBlanks(p, &bd());
            cs().CutComment(p, &bd());
            // Only CkLabel's result is kept. The other steps' results are dropped, so one finding
            // never stops the chain.
            labelResults.push_back(cs().CkLabel(p));
            cs().CkOpcodeField(p, &bd());
            cs().EditLiteralStr(p, &bd());
            cs().SetOprndField(p, &bd());
            cs().SplitOprnds(p);
        }
        QStringList heads;
        // Continuation lines and warnings are filtered out; only lines starting with "Error: " or
        // "NOTE: " count as heads.
        for (const QString& m : takeMessages())
            if (m.startsWith(u"Error: "_s) || m.startsWith(u"NOTE: "_s))
                heads.append(m);
        return heads;
    }

    // runPasses appends to both vectors, so each case clears them before running.
    std::vector<int> nameResults;
    std::vector<int> labelResults;
};

struct FixtureCase {
    const char* file;
    QStringList heads;
    Counters counters;
    int nameResult;
    int labelResult;
};

TEST_F(LineFieldsFixtures, EachFixtureGivesExactlyItsFindings)
{
    // A case with no findings, such as label_only_line, expects no heads and all counters at zero.
    // fullwidth_blank_digit pairs each of its two errors with a NOTE.
    const FixtureCase cases[] = {
        {"label_digit_first.txt", {u"Error: line=2:  '1LOOP' "_s}, {1, 0, 0, 0}, 0, 0},
        {"label_three_times.txt",
         {u"Error: line=3: X   Duplication of label."_s,
          u"Error: line=5: X has been already defined."_s},
         {1, 0, 0, 0},
         0,
         -1},
        {"start_without_name.txt",
         {u"Error: line=1: A program name is expected at the left side of the START assembler instruction."_s,
          u"Error: line=1:      An invalid character is found in the program name."_s,
          u"Error: line=1: A label is needed at the left side of the START assembler instruction. "_s},
         {3, 0, 0, 0},
         -2,
         0},
        // The name is a label as well, so the label check refuses it once more.
        {"prg_name_register.txt",
         {u"Error: line=1: GR3"_s, u"Error: line=1: GR3"_s},
         {2, 0, 0, 0},
         -4,
         0},
        {"label_only_line.txt", {}, {}, 0, 0},
        {"fullwidth_blank_digit.txt",
         {u"Error: line=2:  'LOOP１'     An invalid character is detedced in the label."_s,
          u"NOTE: line=2:  'LOOP１' "_s, u"Error: line=3: LD\u3000GR2,A"_s,
          u"NOTE: line=3:  'LD\u3000GR2,A' "_s},
         {2, 0, 2, 0},
         0,
         0},
    };
    for (const FixtureCase& c : cases) {
        SCOPED_TRACE(c.file);
        resetTables();
        nameResults.clear();
        labelResults.clear();
        // The extraction must return 0 before the passes are worth running; ASSERT ends the test
        // otherwise.
        ASSERT_EQ(extractFile(QString::fromLatin1(c.file)), 0);
        EXPECT_EQ(runPasses(), c.heads);
        EXPECT_EQ(counters(), c.counters);
        // back() reads the results of the last program in the file.
        EXPECT_EQ(nameResults.back(), c.nameResult);
        EXPECT_EQ(labelResults.back(), c.labelResult);
    }
}

TEST_F(LineFieldsFixtures, ALabelOnlyLineKeepsItsLabelAndHasNoOpcode)
{
    ASSERT_EQ(extractFile(u"label_only_line.txt"_s), 0);
    runPasses();
    // Row 1 holds only a label: the label stays, the opcode is empty, there are no operands, and
    // the next row still parses as RET.
    EXPECT_EQ(cs().Label[1], u"LOOP"_s);
    EXPECT_EQ(cs().Opcode[1], QString());
    EXPECT_EQ(cs().OprndKazu[1], 0);
    EXPECT_EQ(cs().Opcode[2], u"RET"_s);
}

TEST_F(LineFieldsFixtures, ACorrectProgramIsSplitIntoItsFields)
{
    extractLines({u"MAIN START BEGIN"_s, u"BEGIN  LD   GR1 ,  =  5 ; load"_s,
                  u"  ADDA GR1,= 'A,B' , GR2"_s, u" RET"_s, u"DATA DC 'X;Y' ; data"_s, u" END"_s});
    EXPECT_EQ(runPasses(), QStringList());
    EXPECT_EQ(counters(), Counters{});
    // The def-line search in extractLines stops at row 4, the first row containing " DC".
    EXPECT_EQ(cs().DefLine[0], 4);
    EXPECT_EQ(cs().Label[1], u"BEGIN"_s);
    EXPECT_EQ(cs().Opcode[1], u"LD"_s);
    EXPECT_EQ(cs().Oprnd[1][1], u"GR1,"_s);
    EXPECT_EQ(cs().Oprnd[1][2], u"=5"_s);
    EXPECT_EQ(cs().Opcode[2], u"ADDA"_s);
    EXPECT_EQ(cs().Oprnd[2][2], u"='A,B',"_s);
    EXPECT_EQ(cs().Oprnd[2][3], u"GR2"_s);
    EXPECT_EQ(cs().OprndKazu[2], 3);
    // START's operand BEGIN is held as operand 1 of row 0.
    EXPECT_EQ(cs().Oprnd[0][1], u"BEGIN"_s);
    // The semicolon inside the quotes is not taken as a comment start, and the stored row comes
    // out unchanged.
    EXPECT_EQ(rows().value(4), u"DATA DC 'X;Y' ; data"_s)
        << "a data row keeps its ';' after a quote";
    EXPECT_EQ(bd().PrgName[0], u"MAIN"_s);
}

} // namespace
