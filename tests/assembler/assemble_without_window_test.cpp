// The driver assembles a source with only a recording view behind it: no main
// window and no controller exist, so the assembler stands on the core alone.
#include "assembler/intake/prepared_source.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/game.h"
#include "assembler/source_findings.h"
#include "foundation/asm_setting.h"
#include "foundation/run_state.h"
#include "machine/assembly_listing.h"
#include "machine/comet2.h"
#include "support/fake_main_window_view.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QStringList columnOne(const StringGrid& grid)
{
    QStringList rows;
    for (int r = 0; r < grid.rowCount(); ++r)
        rows << grid.cell(1, r);
    return rows;
}

class AssembleWithoutWindow : public ::testing::Test {
protected:
    AssembleWithoutWindow() : savedSetting(*pAsmSetting)
    {
        pAsmSetting->SetEnglish(1);
        pAsmSetting->SetCompactAssembleFlag(0);
        pAsmSetting->SetRetSemiColonErrorFlag(0);
    }
    ~AssembleWithoutWindow() override { *pAsmSetting = savedSetting; }

    MessageRecorder boxes;
    AsmSetting savedSetting;
    FakeMainWindowView view;
};

const QStringList kProgram = {
    u"PRG     START"_s,        u"        LD    GR1,DATA"_s,
    u"        ADDA  GR1,=3"_s, u"        ST    GR1,RES"_s,
    u"        RET"_s,          u"DATA    DC    5"_s,
    u"RES     DS    1"_s,      u"        END"_s,
};

TEST_F(AssembleWithoutWindow, TheDriverLoadsTheWordsAndTellsTheViewItsFindings)
{
    view.setSource(kProgram);
    view.dsFill = 0xABCD;
    Game game(view.source);
    ASSERT_EQ(game.AssembleOnly(), Game::kAssembled) << qPrintable(boxes.texts.join(u'\n'));
    ASSERT_NE(view.machine, nullptr);
    const comet2& m = *view.machine;
    // START's word, the code, then the DC and DS words, then the literal.
    const int words[] = {0, 0x1010, 8, 0x2010, 10, 0x1110, 9, 0x8100, 5, 0xABCD, 3};
    for (int a = 0; a < static_cast<int>(std::size(words)); ++a)
        EXPECT_EQ(m.GetMryVal(a) & 0xFFFF, words[a]) << "address " << a;
    EXPECT_EQ(view.findings, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(game.ErrorTotal(), 0);
    // The view learns which line made each word and shows the result.
    EXPECT_EQ(assemblyListing().LineOfAdr(1), 1);
    EXPECT_EQ(assemblyListing().LineOfAdr(3), 2);
    EXPECT_EQ(assemblyListing().LineOfAdr(10), 2);
    EXPECT_EQ(assemblyListing().LineAdrOfLine(4), 7);
    EXPECT_EQ(assemblyListing().WordKazuOfLine(1), 2);
    EXPECT_TRUE(view.titles.contains(u"Assembled!|"_s)) << qPrintable(view.titles.join(u'\n'));
    EXPECT_EQ(currentRunState().BusyState(), Busy::Ready);
    EXPECT_EQ(view.maxDefinedMemory, m.get_max_memory());
    EXPECT_TRUE(boxes.texts.isEmpty()) << qPrintable(boxes.texts.join(u'\n'));
}

TEST_F(AssembleWithoutWindow, AnErrorStopsTheCommandAndReachesTheView)
{
    QStringList source = kProgram;
    source[1] = u"        LD    GR9,DATA"_s;
    view.setSource(source);
    // As the command leaves them while it assembles.
    currentRunState().place(
        {Work::Assembling, StepKind::OneInstruction, Busy::Working, RunPhase::Assembling});
    Game game(view.source);
    EXPECT_EQ(game.AssembleOnly(), Game::kStopped);
    EXPECT_GE(view.findings[0], 1);
    EXPECT_EQ(currentRunState().AtWork(), Work::Ready);
    EXPECT_EQ(currentRunState().RunMode(), RunPhase::Loaded);
    EXPECT_FALSE(view.titles.contains(u"Assembled!|"_s));
}

// The core handed a source its own preparation made, behind a view that shows the findings
// and the maps but holds no editor.
class AssembleFromThePreparedSource : public AssembleWithoutWindow {};

TEST_F(AssembleFromThePreparedSource, TheFindingsReadTheEditorsLinesFromTheSource)
{
    ASSERT_EQ(view.source.editorLineCount(), 0);
    pAsmSetting->SetEnglish(0);
    view.lang = 0;
    Game game(PrepareSrcForAssemble(source_findings::kPeriodSource, source_findings::kFileName));
    EXPECT_EQ(game.AssembleOnly(), Game::kStopped);
    const QStringList rows = columnOne(view.msgErrorGrid);
    EXPECT_TRUE(rows.contains(source_findings::kPeriodColumn)) << qPrintable(rows.join(u'\n'));
}

TEST_F(AssembleFromThePreparedSource, ALiteralIsLinkedToItsLineWithinTheSourcesLineCount)
{
    Game game(PrepareSrcForAssemble(source_findings::kLiteralSource, source_findings::kFileName));
    ASSERT_EQ(game.AssembleOnly(), Game::kAssembled) << qPrintable(boxes.texts.join(u'\n'));
    EXPECT_EQ(assemblyListing().LineOfAdr(source_findings::kLiteralAddress),
              source_findings::kLiteralLine);
    EXPECT_EQ(pBasicData->FileName, source_findings::kFileName);
}

// The listing is built from the source handed to the driver: the view holds no editor and
// is asked for no line.
TEST_F(AssembleFromThePreparedSource, TheListingIsBuiltFromTheSourcesLines)
{
    const QStringList editor = {
        u"PRG\tSTART"_s,
        u"\tLD\tGR1 , GR2\t; a pair"_s,
        u"\tLD\tGR3,DATA ,GR1"_s,
        u"; a comment"_s,
        u"\tRET"_s,
        u"DATA\tDC\t'a ,b'"_s,
        u"\tEND"_s,
    };
    ASSERT_EQ(view.source.editorLineCount(), 0);
    Game game(PrepareSrcForAssemble(editor, source_findings::kFileName));
    ASSERT_EQ(game.AssembleOnly(), Game::kAssembled) << qPrintable(boxes.texts.join(u'\n'));
    const AssemblyListing& listing = assemblyListing();
    EXPECT_EQ(listing.LineTexts(),
              (QStringList{u" "_s, u" LD GR1,GR2"_s, u" "_s, u" "_s, u" "_s, u" "_s, u" "_s}));
    EXPECT_EQ(listing.BdLines().size(), editor.size());
    // A blank before a comma goes, outside a constant; a rebuilt line takes its row's place.
    EXPECT_EQ(listing.DspLines(),
              (QStringList{u"PRG START"_s, u" LD GR1,GR2"_s, u" LD GR3,DATA,GR1"_s, QString(),
                           u" RET"_s, u"DATA DC 'a ,b'"_s, u" END"_s}));
    // The stretch of each editor line of the source that holds its code, a TAB read as a blank.
    EXPECT_EQ(listing.MemoSpans(),
              (QStringList{u"PRG START"_s, u" LD GR1 , GR2"_s, u" LD GR3,DATA ,GR1"_s, QString(),
                           u" RET"_s, u"DATA DC 'a ,b'"_s, u" END"_s}));
    // START 0, LD GR1,GR2 1, LD GR3,DATA,GR1 2-3, RET 4, DATA 5.
    EXPECT_EQ(listing.LineOfAdr(2), 2);
    EXPECT_EQ(listing.LineAdrOfLine(5), 5);
}

} // namespace
