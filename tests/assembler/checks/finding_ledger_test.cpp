// Tests of the ledger that lists each finding of repeated runs of the checks once.
#include "assembler/checks/finding.h"
#include "assembler/checks/finding_ledger.h"
#include "foundation/tool.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <span>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using finding::Kind;

// One finding a run makes: its kind (none for lines appended without a count),
// its lines, the list they go to, and whether it is an error counted by hand.
struct Made {
    std::optional<Kind> kind;
    QStringList lines;
    // When set, the lines go to mslMsgLimited instead of mslMsg.
    bool limited = false;
    bool countedByHand = false;
};

// One scenario: each inner list is one run of the checks made by one tool, followed by the lists
// and the four counts expected after all the runs.
struct LedgerCase {
    const char* name;
    std::vector<std::vector<Made>> runs;
    QStringList listed;
    QStringList listedLimited;
    std::array<int, 4> counts; // errors, warnings, notes, memos
};

const Made kNoteLine2{Kind::Note, {u"NOTE: line=2: 40000"_s, u"    out of range"_s}};
const Made kNoteLine2Other{Kind::Note, {u"NOTE: line=2: 40000"_s, u"    another reason"_s}};
const Made kNoteLine3{Kind::Note, {u"NOTE: line=3: 40000"_s, u"    out of range"_s}};
const Made kCommaNoteLine2{Kind::Note, {u"NOTE: line=2: GR2,"_s, u"    no use"_s}};
const Made kWarning{Kind::Warning, {u"Warning: line=4: SVC"_s, u"Warning: Don't write SVC"_s}};
const Made kMemo{Kind::Memo, {u"NOTE: line=5"_s, u"    a comment"_s}};
// Its head carries no line number.
const Made kNameless{Kind::Note, {u"NOTE:  'a b' "_s}};
const Made kError{Kind::Error, {u"Error: line=6: X"_s}};
// This error bumps ErrorKazu directly instead of going through finding::Count.
const Made kErrorByHand{Kind::Error, {u"Error: line=6: X"_s}, false, true};

// Joins the lines of the given findings in order, forming the expected list.
QStringList ledgerLinesOf(std::initializer_list<Made> made)
{
    QStringList lines;
    for (const Made& m : made)
        lines += m.lines;
    return lines;
}

// In the first case, three identical runs list the note, warning and memo once and count one of
// each. In the error case, the error's line is listed again in the second run and ErrorKazu
// reaches 2, while the repeated note is listed once.
const LedgerCase kLedgerCases[] = {
    {"a run that repeats the first lists and counts nothing more",
     {{kNoteLine2, kWarning, kMemo}, {kNoteLine2, kWarning, kMemo}, {kNoteLine2, kWarning, kMemo}},
     ledgerLinesOf({kNoteLine2, kWarning, kMemo}),
     {},
     {0, 1, 1, 1}},
    {"the same text on another line is another finding",
     {{kNoteLine2}, {kNoteLine2, kNoteLine3}},
     ledgerLinesOf({kNoteLine2, kNoteLine3}),
     {},
     {0, 0, 2, 0}},
    {"another finding on the same line is listed",
     {{kNoteLine2}, {kCommaNoteLine2, kNoteLine2}},
     ledgerLinesOf({kNoteLine2, kCommaNoteLine2}),
     {},
     {0, 0, 2, 0}},
    {"the same head with other lines is another finding",
     {{kNoteLine2}, {kNoteLine2, kNoteLine2Other}},
     ledgerLinesOf({kNoteLine2, kNoteLine2Other}),
     {},
     {0, 0, 2, 0}},
    {"identical findings of one run count one by one",
     {{kNameless, kNameless}, {kNameless, kNameless, kNameless}, {kNameless, kNameless}},
     ledgerLinesOf({kNameless, kNameless, kNameless}),
     {},
     {0, 0, 3, 0}},
    {"the same lines counted as another kind are another finding",
     {{kNoteLine2}, {Made{Kind::Warning, kNoteLine2.lines}}},
     ledgerLinesOf({kNoteLine2, kNoteLine2}),
     {},
     {0, 1, 1, 0}},
    {"a finding new in a repeat is listed once for every repeat after it",
     {{kNoteLine2}, {kNoteLine2, kWarning}, {kWarning, kNoteLine2}},
     ledgerLinesOf({kNoteLine2, kWarning}),
     {},
     {0, 1, 1, 0}},
    {"the same lines in the limited list are another finding",
     {{kWarning}, {Made{Kind::Warning, kWarning.lines, true}}, {kWarning}},
     kWarning.lines,
     kWarning.lines,
     {0, 2, 0, 0}},
    {"errors are listed again",
     {{kError, kNoteLine2}, {kError, kNoteLine2}},
     ledgerLinesOf({kError, kNoteLine2, kError}),
     {},
     {2, 0, 1, 0}},
    {"a finding after an error counted by hand stays with it: they cannot be told apart",
     {{kNoteLine2}, {kErrorByHand, kNoteLine2}},
     ledgerLinesOf({kNoteLine2, kError, kNoteLine2}),
     {},
     {1, 0, 2, 0}},
    {"lines left without a count at the end of a run are dropped when repeated",
     {{kNoteLine2, Made{{}, {u"--------"_s}}}, {kNoteLine2, Made{{}, {u"--------"_s}}}},
     ledgerLinesOf({kNoteLine2}) + QStringList{u"--------"_s},
     {},
     {0, 0, 1, 0}},
};

// Appends a finding's lines and counts it, as a checker does.
void make(Tool& tool, const Made& m)
{
    (m.limited ? tool.mslMsgLimited : tool.mslMsg) += m.lines;
    // A hand count goes straight to ErrorKazu. Lines with no kind are appended but counted
    // nowhere.
    if (m.countedByHand)
        ++tool.ErrorKazu;
    else if (m.kind)
        finding::Count(tool, *m.kind);
}

// One run of the checks in which tool makes the findings in order.
void runOnce(FindingLedger& ledger, std::span<Tool* const> checkers, Tool& tool,
             const std::vector<Made>& made)
{
    // The ledger is active only while run lives, so each call to runOnce is one run, and none is
    // left active once it returns.
    const FindingLedger::Run run(ledger, checkers);
    for (const Made& m : made)
        make(tool, m);
}

TEST(FindingLedger, ListsEachFindingOfRepeatedRunsOnce)
{
    for (const LedgerCase& c : kLedgerCases) {
        SCOPED_TRACE(c.name);
        Tool tool;
        Tool other;
        FindingLedger ledger;
        // other is registered as a checker but never makes a finding, so its list must stay empty.
        const std::array<Tool*, 2> checkers = {&other, &tool};
        for (const std::vector<Made>& run : c.runs)
            runOnce(ledger, checkers, tool, run);
        EXPECT_EQ(tool.mslMsg, c.listed);
        EXPECT_EQ(tool.mslMsgLimited, c.listedLimited);
        EXPECT_EQ(
            (std::array<int, 4>{tool.ErrorKazu, tool.WarningKazu, tool.NoteKazu, tool.MemoKazu}),
            c.counts);
        EXPECT_TRUE(other.mslMsg.isEmpty());
        EXPECT_EQ(FindingLedger::active(), nullptr);
    }
}

TEST(FindingLedger, TheSameFindingOfAnotherCheckerIsAnotherFinding)
{
    Tool first;
    Tool second;
    FindingLedger ledger;
    const std::array<Tool*, 2> checkers = {&first, &second};
    // The same note made by a second checker is listed for that checker too, and the two note
    // counts add up to 2.
    runOnce(ledger, checkers, first, {kNoteLine2});
    runOnce(ledger, checkers, second, {kNoteLine2});
    EXPECT_EQ(first.mslMsg, kNoteLine2.lines);
    EXPECT_EQ(second.mslMsg, kNoteLine2.lines);
    EXPECT_EQ(first.NoteKazu + second.NoteKazu, 2);
}

TEST(FindingLedger, ANewAssemblyForgetsWhatTheLastListed)
{
    Tool tool;
    FindingLedger ledger;
    const std::array<Tool*, 1> checkers = {&tool};
    runOnce(ledger, checkers, tool, {kNoteLine2});
    // After clear, the second run's note is listed and counted again, as in a first run.
    ledger.clear();
    runOnce(ledger, checkers, tool, {kNoteLine2});
    EXPECT_EQ(tool.mslMsg, ledgerLinesOf({kNoteLine2, kNoteLine2}));
    EXPECT_EQ(tool.NoteKazu, 2);
}

TEST(FindingLedger, WithoutARunEveryFindingIsCounted)
{
    Tool tool;
    // With no run active, each repeat is appended and counted: two notes and one memo.
    make(tool, kNoteLine2);
    make(tool, kNoteLine2);
    make(tool, kMemo);
    EXPECT_EQ(tool.mslMsg, ledgerLinesOf({kNoteLine2, kNoteLine2, kMemo}));
    EXPECT_EQ(tool.NoteKazu, 2);
    EXPECT_EQ(tool.MemoKazu, 1);
}

} // namespace
