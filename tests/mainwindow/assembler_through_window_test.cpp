// Tests of the assembler through the main window's controller: the titles and grids it
// shows, the source it prepares, its editor and its initial-value settings.
#include "assembler/checks/line_checks_fixture.h"
#include "assembler/encoders/dc_ds_fixture.h"
#include "assembler/intake_fixture.h"
#include "assembler/intake_fuzz.h"
#include "assembler/summary_fixture.h"
#include "controller/tmainform.h"
#include "machine/main_window_view.h"
#include "platform/string_grid.h"
#include "support/fake_main_window_view.h"
#include "support/main_controller.h"
#include "support/quiet_form.h"

#include <QPlainTextEdit>
#include <gtest/gtest.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// An assembler fixture with a window-less controller installed as MainForm and
// registered as the core's view over the fixture's stand-in, in its language.
template <class Fixture> class WithController : public Fixture {
protected:
    WithController() { controller.setLanguage(this->view.getLanguage()); }

    // Declared before the two guards that take its address, so it is constructed before them and
    // destroyed after them; swapping the order would hand them a pointer to an object not yet
    // built or already gone.
    TMainForm controller{nullptr};
    ScopedMainController installed{&controller};
    ScopedMainWindowView registration{&controller};
};

// The summary shown by the window itself: its title and its message grids.
class DiagnosticsSummaryInTheWindow : public SummaryTest, protected QuietForm {};

// With no findings gathered, the English debug summary writes the same four rows to both grids,
// and the title takes the success wording.
TEST_F(DiagnosticsSummaryInTheWindow, NothingGatheredReportsZeroErrors)
{
    Game game;
    game.DspDebugMsgENU(u"to be corrected. "_s);
    const QStringList expected = {QString(), u"0 errors are detected."_s, QString(),
                                  u"Correct the code and assemble again."_s};
    for (const StringGrid* grid : {MainForm->MsgErrorStrGrid, MainForm->MsgStrGrid}) {
        EXPECT_EQ(rows(grid, 4), expected);
        // The cell at (1, 4) carries the timing caption and the one at (1, 5) is empty, so nothing
        // is written past it.
        EXPECT_TRUE(grid->cell(1, 4).endsWith(u")=(ReadFileTime, AssembleTime)"_s));
        EXPECT_TRUE(grid->cell(1, 5).isEmpty());
    }
    EXPECT_EQ(form.windowTitle(), u"CASL2 Vorkenta      Successfully Assembled! "_s);
    EXPECT_EQ(Game::TipCounter[Game::TipDebugENU], 4);
}

// Two warnings and one memo give one row each under an empty first row, and the title is matched
// exactly as the summary builds it.
TEST_F(DiagnosticsSummaryInTheWindow, SuccessSummaryNamesTheKindsOfFindingsInTheTitle)
{
    pLabelList->WarningKazu = 2;
    pCorrectScode->MemoKazu = 1;
    Game game;
    game.DspSuccessMsgENU(u"Successfully Assembled!"_s);
    EXPECT_EQ(rows(MainForm->MsgStrGrid, 3),
              (QStringList{QString(), u"Warning(s): 2"_s, u"Memo(s): 1"_s}));
    EXPECT_EQ(form.windowTitle(), u"CASL2 Vorkenta   Warnig Memo  :    Successfully Assembled! "_s);
    // The success summary also copies the warning count to the controller and leaves its error
    // count at 0.
    EXPECT_EQ(MainForm->AsmWarningKazu, 2);
    EXPECT_EQ(MainForm->AsmErrorKazu, 0);

    // Given 3 notes, the Japanese summary puts them in its second row and sets its own title.
    pBasicData->NoteKazu = 3;
    game.DspSuccessMsgJPN(u"アセンブル完了"_s);
    EXPECT_EQ(rows(MainForm->MsgStrGrid, 2), (QStringList{QString(), u"3 個の 注意 がある。 "_s}));
    EXPECT_EQ(form.windowTitle(),
              u"CASL2 Vorkenta   注意 が ある。 下段に表示。   アセンブル成功！   "_s);
}

class IntakeFuzzThroughWindow : public ::testing::Test, protected QuietForm {
protected:
    intake_fuzz::KeptAssemblerState kept;
};

TEST_F(IntakeFuzzThroughWindow, RandomSourcesEndInKnownResults)
{
    // Each random source goes one of two ways by the coin's parity: an even draw sends it through
    // the editor and PrepareEditorSource, an odd draw hands it on unchanged as both line lists
    // with nothing else.
    intake_fuzz::RandomSourcesEndInKnownResults(
        [this](const QStringList& source, std::mt19937& coin) {
            // The window prepares its editor's lines; the lines as they stand reach the
            // reader too.
            if (coin() % 2 == 0) {
                form.Memo->setPlainText(source.join(u'\n'));
                return form.PrepareEditorSource();
            }
            return PreparedSource{source, source, {}};
        });
    // No run of the fuzz may raise a message box; any recorded texts are printed on failure.
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
}

class ControllerAsView : public WithController<IntakeTest> {};

TEST_F(ControllerAsView, WithoutAWindowTheControllersLanguageHolds)
{
    // The checks below rely on the controller being the registered view, which holds only while
    // the registration guard is alive.
    ASSERT_EQ(mainWindowView(), &controller);
    // For each language the assembler starts on the opposite one, so a passing ResetBD must have
    // taken the controller's, and the controller itself must not be moved.
    for (int lang : {0, 1}) {
        controller.setLanguage(lang);
        bd().SetEnglishFlag(1 - lang);
        bd().ResetBD();
        EXPECT_EQ(bd().GetEnglishFlag(), lang);
        EXPECT_EQ(controller.getLanguage(), lang);
    }
}

TEST_F(ControllerAsView, AControllerWithoutAWindowSpeaksItsOwnLanguage)
{
    controller.setLanguage(1);
    // The controller's language 1 wins over the 0 passed in, as no window is there to supply one.
    EXPECT_EQ(mainWindowLangFlag(0), 1);
}

class TypingSlipsInTheEditor : public LineChecksTest, protected QuietForm {};

TEST_F(TypingSlipsInTheEditor, DetPeriodReadsTheEditorLinesTheWindowHandsOn)
{
    form.Memo->setPlainText(u"X START\n LD GR1,=1.\n"_s);
    cs().TakeSource(form.PrepareEditorSource());
    setEnglish(false);
    // 11 matches the 1-based column of the period in " LD GR1,=1.", the line at index 1.
    EXPECT_EQ(cs().DetPeriod(u"=1."_s, 1), 11);
    EXPECT_EQ(cs().DetPeriod(u"=1."_s, 7), 0) << "a line past the editor holds no period";
    form.Memo->clear();
    cs().TakeSource(form.PrepareEditorSource());
    EXPECT_EQ(cs().DetPeriod(u"=1."_s, 1), 0) << "no editor holds no period";
    EXPECT_EQ(counters(), (Counters{0, 0, 3, 0}));
}

class DsWordsOfTheSetting : public WithController<DcDsTest> {};

TEST_F(DsWordsOfTheSetting, DsWordsTakeTheInitialValueSetting)
{
    // Kind 2 fills each DS word with 0xABCD while the DC word keeps its value, giving 3 + 1 words.
    controller.SetDSmSetRadioGroup(2);
    walk({u"A DS 3"_s, u"B DC 1"_s});
    cs().dcds_memory_in(0);
    EXPECT_EQ(dataWords(), (std::vector<int>{0xABCD, 0xABCD, 0xABCD, 1}));

    // Kind 4 writes nothing: the words keep what they held.
    controller.SetDSmSetRadioGroup(4);
    // Each part starts from empty tables so the earlier walk's words do not add to the count.
    resetTables();
    walk({u"A DS 3"_s});
    // The 7s are written first so that kind 4 can be seen to leave them untouched.
    for (int i = 0; i < 3; ++i)
        cs().SetDcMryVal(i, 7);
    cs().dcds_memory_in(0);
    EXPECT_EQ(dataWords(), (std::vector<int>{7, 7, 7}));

    controller.SetDSmSetRadioGroup(1);
    resetTables();
    // Fifty words give the range check many samples; whatever kind 1 writes must lie within
    // 0..32767.
    walk({u"A DS 50"_s});
    cs().dcds_memory_in(0);
    ASSERT_EQ(dataWords().size(), 50u);
    for (int w : dataWords()) {
        EXPECT_GE(w, 0);
        EXPECT_LE(w, 32767);
    }
}

} // namespace
