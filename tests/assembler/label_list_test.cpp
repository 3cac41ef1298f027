// Tests of the label list: warnings about unreferenced labels and the list of placed programs.
#include "asm_tables_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// Helpers over the shared tables fixture. label plants a label on a row with its reference count
// and address. shownLines reads the limited warning list back the way a summary trims it.
class LabelListTest : public AsmTablesTest {
protected:
    // Labels and reference counts as the checks leave them in the checker.
    static void label(int line, const QString& name, int refs = 0, int address = 0)
    {
        // With refs left at 0, the label is one that CkUnreferencedLabels reports. The address
        // matters only to the tests that read GetLabelAbAdr.
        setLabel(line, name);
        cs().RefKazu[line] = refs;
        cs().LabelAbAdr[line] = address;
    }
    // The lines a summary shows of the limited list.
    static QStringList shownLines()
    {
        Tool shown;
        // A fresh Tool takes at most the configured number of lines. Under the fixture's setting,
        // five collected warnings show as three; once the limit is raised to 99, all five show.
        shown.AddFirstLinesOf(ls().mslMsgLimited, pAsmSetting->GetMaxNoRefLabelWarnKazu());
        return shown.mslMsg;
    }
};

// One language's expectation: name feeds SCOPED_TRACE, and line is the whole text that
// mslMsgLimited must hold.
struct WarningCase {
    const char* name;
    bool english;
    QString line;
};

TEST_F(LabelListTest, AnUnreferencedLabelGivesOneWarningLine)
{
    const WarningCase cases[] = {
        {"English", true,
         u"Warning: line=7: LOOP: Unreferenced Label    The label of LOOP is not used anywhere.  "
         u"The label LOOP is not referenced anywhere."_s},
        {"Japanese", false, u"警告： 7 行目： LOOP    ラベル LOOP は一度も使われていない。 "_s},
    };
    for (const WarningCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass starts from empty tables, so the English run's warning and count cannot leak
        // into the Japanese one.
        resetTables();
        setEnglish(c.english);
        setPrograms({{0, 9}});
        label(0, u"MAIN"_s, 1);
        label(6, u"LOOP"_s);
        label(7, u"DATA"_s, 2);
        ls().CollectLabelsOfPrg(0);
        // The check returns 0 even though it warned; the warning shows only in the limited list
        // and the counter.
        EXPECT_EQ(ls().CkUnreferencedLabels(), 0);
        EXPECT_EQ(ls().mslMsgLimited, QStringList{c.line});
        EXPECT_TRUE(ls().mslMsg.isEmpty());
        EXPECT_EQ(ls().WarningKazu, 1);
    }
}

TEST_F(LabelListTest, EveryWarningIsCountedButTheLimitedListShowsThreeUnlessLifted)
{
    setPrograms({{0, 9}});
    label(0, u"MAIN"_s, 1);
    const QStringList names{u"A1"_s, u"A2"_s, u"A3"_s, u"A4"_s, u"A5"_s};
    // Labels go on rows 1 to 5, so A5 on row 5 is reported as line=6.
    for (int i = 0; i < names.size(); ++i)
        label(i + 1, names[i]);
    ls().CollectLabelsOfPrg(0);
    ls().CkUnreferencedLabels();
    EXPECT_EQ(ls().WarningKazu, 5);
    ASSERT_EQ(ls().mslMsgLimited.size(), 5);
    EXPECT_TRUE(ls().mslMsgLimited[4].startsWith(u"Warning: line=6: A5: "_s));

    EXPECT_EQ(shownLines().size(), 3);
    pAsmSetting->SetMaxNoRefLabelWarnKazu(99);
    EXPECT_EQ(shownLines(), ls().mslMsgLimited);
}

TEST_F(LabelListTest, OnlyTheStartLabelOfAnUncalledSecondProgramIsReported)
{
    setPrograms({{0, 4}, {5, 9}});
    label(0, u"MAIN"_s, 1);
    // SUB on row 5 is the start label of the second program and has no reference, so it is the one
    // warning, reported as line=6.
    label(5, u"SUB"_s);
    ls().CollectLabelsOfPrg(0);
    ls().CollectLabelsOfPrg(1);
    ls().CkUnreferencedLabels();
    ASSERT_EQ(ls().mslMsgLimited.size(), 1);
    EXPECT_TRUE(ls().mslMsgLimited[0].startsWith(u"Warning: line=6: SUB: "_s));
}

TEST_F(LabelListTest, LabelsOfAProgramThatIsNotPlacedAreNeitherListedNorReported)
{
    // With the compact flag set, program 1 yields no labels (CollectLabelsOfPrg returns 0). The
    // collected count is therefore 2, and neither SUB nor WORK is warned about despite having no
    // references.
    pAsmSetting->SetCompactAssembleFlag(1);
    setPrograms({{0, 4}, {5, 9}});
    label(0, u"MAIN"_s, 1);
    label(2, u"LOOP"_s, 1, 12);
    label(5, u"SUB"_s);
    label(6, u"WORK"_s);
    EXPECT_EQ(ls().CollectLabelsOfPrg(1), 0);
    EXPECT_EQ(ls().CollectLabels(), 2);
    ls().CkUnreferencedLabels();
    EXPECT_EQ(ls().WarningKazu, 0);
    // In the compact list, LOOP follows MAIN at index 1 and keeps its address 12.
    EXPECT_EQ(ls().GetLabelName(1), u"LOOP"_s);
    EXPECT_EQ(ls().GetLabelAbAdr(1), 12);
}

TEST_F(LabelListTest, CompactListHoldsTheLabelsOfPlacedProgramsInOrder)
{
    setPrograms({{0, 4}, {5, 9}});
    label(1, u"A"_s, 1, 11);
    label(2, u"B"_s, 1, 12);
    label(6, u"C"_s, 1, 21);
    label(8, u"D"_s, 1, 23);
    const QStringList names{u"A"_s, u"B"_s, u"C"_s, u"D"_s};
    const int addresses[] = {11, 12, 21, 23};

    EXPECT_EQ(ls().CollectLabels(), 4);
    // The second pass overwrites the names and zeroes the count, so only LineLabel is left.
    // CollectLabelsFromBD must then give back the same four names, addresses and count in line
    // order.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "collected" : "rebuilt from the line labels");
        EXPECT_EQ(ls().GetLabelKazu(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(ls().GetLabelName(i), names[i]);
            EXPECT_EQ(ls().GetLabelAbAdr(i), addresses[i]);
        }
        // Only the line labels are left to rebuild the names and the count from.
        for (int i = 0; i < 4; ++i)
            ls().EntryName[i] = u"STALE"_s;
        ls().SetLabelKazu(0);
        ls().CollectLabelsFromBD(QString());
    }
    // SetLineRefAndAdr returns 4 here, one for each listed label.
    EXPECT_EQ(ls().SetLineRefAndAdr(), 4);
}

TEST_F(LabelListTest, LineLabelCharactersCutAtNulAndStayInTheRow)
{
    ls().LineLabel[3] = u"LOOP"_s;
    // A null character written at position 0 cuts the row's label there, leaving it empty.
    ls().SetLineLabelChar(3, 0, QChar());
    EXPECT_TRUE(ls().GetLineLabel(3).isEmpty());
    ls().SetLineLabelChar(4, 0, u'X');
    EXPECT_EQ(ls().GetLineLabelChar(4, 0), u'X');
    // Rows -1 and 400 take writes with no effect the test can see: row 400 reads back a null
    // character, and index -1 gives an empty name.
    ls().SetLineLabelChar(-1, 0, u'X');
    ls().SetLineLabelChar(400, 0, u'X');
    ls().SetRefKazu(400, 1);
    EXPECT_EQ(ls().GetLineLabelChar(400, 0), QChar());
    EXPECT_TRUE(ls().GetLabelName(-1).isEmpty());
}

} // namespace
