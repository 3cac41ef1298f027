// Tests of the summary of an assembly's findings: error counts, list order and the title.
#include "assembler/summary_fixture.h"
#include "support/fake_main_window_view.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Adds a message-box recorder and a fake main window to SummaryTest; the p-prefixed objects used
// below come from SummaryTest.
class DiagnosticsSummary : public SummaryTest {
protected:
    MessageRecorder boxes;
    // The summary's grids, counts and titles go to the view.
    FakeMainWindowView view;
};

TEST_F(DiagnosticsSummary, NothingGatheredReportsZeroErrors)
{
    Game game;
    game.DspDebugMsgENU(u"to be corrected. "_s);
    const QStringList expected = {QString(), u"0 errors are detected."_s, QString(),
                                  u"Correct the code and assemble again."_s};
    // Both grids receive the same first four rows; cell (1,4) ends with the timing label and cell
    // (1,5) stays empty.
    for (const StringGrid* grid : {&view.msgErrorGrid, &view.msgGrid}) {
        EXPECT_EQ(rows(grid, 4), expected);
        EXPECT_TRUE(grid->cell(1, 4).endsWith(u")=(ReadFileTime, AssembleTime)"_s));
        EXPECT_TRUE(grid->cell(1, 5).isEmpty());
    }
    // The title is cleared, then names success and no kinds of findings.
    EXPECT_EQ(view.titles, (QStringList{u"|"_s, u"Successfully Assembled! |"_s}));
    EXPECT_EQ(Game::TipCounter[Game::TipDebugENU], 4);
}

TEST_F(DiagnosticsSummary, ErrorCountLinesInBothLanguages)
{
    struct Case {
        int errors;
        bool english;
        QString line;
    };
    const Case cases[] = {
        {1, true, u"1 error is detected."_s},
        {2, true, u"2 errors are detected."_s},
        {1, false, u"* 1 個の エラー があるので修正が必要です。 "_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        // The count set here is shown, copied into findings[0] and reset to 0 by the summary, so
        // each row starts from its own count.
        pCorrectScode->ErrorKazu = c.errors;
        Game game;
        // The Japanese line is "* ", then the count, then the text passed; the English line
        // chooses "error is" or "errors are" by the count.
        if (c.english)
            game.DspDebugMsgENU(u"to be corrected. "_s);
        else
            game.DspDebugMsgJPN(u" 個の エラー があるので修正が必要です。 "_s);
        EXPECT_EQ(view.msgErrorGrid.cell(1, 1), c.line);
        EXPECT_EQ(view.findings[0], c.errors);
        EXPECT_EQ(pCorrectScode->ErrorKazu, 0);
    }
}

TEST_F(DiagnosticsSummary, MainListsComeFirstThenTheFirstLinesOfTheLimitedLists)
{
    pTakePrgOut->mslMsg << u"tpo main"_s;
    pPrgTable->mslMsg << u"table main"_s;
    for (int i = 0; i < 70; ++i)
        pLabelList->mslMsgLimited << u"unreferenced "_s + QString::number(i);
    pCorrectScode->mslMsgLimited << u"cs limited"_s;
    Game game;
    pAsmSetting->SetMaxNoRefLabelWarnKazu(3);
    // Main lists come first in source order, then the limited lists, with cs limited before the
    // label list; the cap of 3 keeps unreferenced 0 to 2, and every gathered source is emptied.
    game.GatherMsgs();
    EXPECT_EQ(game.mslMsg,
              (QStringList{u"tpo main"_s, u"table main"_s, u"cs limited"_s, u"unreferenced 0"_s,
                           u"unreferenced 1"_s, u"unreferenced 2"_s}));
    EXPECT_TRUE(pLabelList->mslMsgLimited.isEmpty());
    EXPECT_TRUE(pTakePrgOut->mslMsg.isEmpty());

    for (int i = 0; i < 70; ++i)
        pLabelList->mslMsgLimited << u"unreferenced "_s + QString::number(i);
    pAsmSetting->SetMaxNoRefLabelWarnKazu(99);
    game.GatherMsgs();
    // With a cap of 99 all 70 lines stay, and the size shows that the first gathering's six lines
    // were replaced rather than kept.
    EXPECT_EQ(game.mslMsg.size(), 70);
}

TEST_F(DiagnosticsSummary, SuccessSummaryNamesTheKindsOfFindingsInTheTitle)
{
    pLabelList->WarningKazu = 2;
    pCorrectScode->MemoKazu = 1;
    Game game;
    game.DspSuccessMsgENU(u"Successfully Assembled!"_s);
    EXPECT_EQ(rows(&view.msgGrid, 3),
              (QStringList{QString(), u"Warning(s): 2"_s, u"Memo(s): 1"_s}));
    EXPECT_EQ(view.titles.value(1), u"Successfully Assembled! |Warnig Memo  : "_s);
    // findings holds errors, warnings, notes and memos in that order: 2 warnings and 1 memo give
    // {0, 2, 0, 1}.
    EXPECT_EQ(view.findings, (std::vector<int>{0, 2, 0, 1}));

    pBasicData->NoteKazu = 3;
    game.DspSuccessMsgJPN(u"アセンブル完了"_s);
    EXPECT_EQ(rows(&view.msgGrid, 2), (QStringList{QString(), u"3 個の 注意 がある。 "_s}));
    // Each summary adds two titles, a cleared one and the final one, so the second summary's final
    // title is at index 3; its findings show that the first summary's counts were reset.
    EXPECT_EQ(view.titles.value(3), u"アセンブル成功！   |注意 が ある。 下段に表示。"_s);
    EXPECT_EQ(view.findings, (std::vector<int>{0, 0, 3, 0}));
}
