// The driver assembles a source with only a recording view behind it: no main
// window and no controller exist, so the assembler stands on the core alone.
#include "assembler/intake/prepared_source.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/game.h"
#include "assembler/source_findings.h"
#include "foundation/asm_setting.h"
#include "foundation/run_state.h"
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
    EXPECT_EQ(view.lineOfAdr[1], 1);
    EXPECT_EQ(view.lineOfAdr[3], 2);
    EXPECT_EQ(view.lineOfAdr[10], 2);
    EXPECT_EQ(view.lineAdrOfLine[4], 7);
    EXPECT_EQ(view.wordKazuOfLine[1], 2);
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
    EXPECT_EQ(view.lineOfAdr[source_findings::kLiteralAddress], source_findings::kLiteralLine);
    EXPECT_EQ(pBasicData->FileName, source_findings::kFileName);
}

} // namespace
