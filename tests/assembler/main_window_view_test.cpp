// Tests of the core's view of the window and the source reader: language, read guard, no view.
#include "foundation/limits.h"
#include "intake_fixture.h"
#include "machine/comet2.h"
#include "machine/machine_grids.h"
#include "machine/main_window_view.h"
#include "support/fake_main_window_view.h"

#include <type_traits>

using namespace Qt::StringLiterals;

namespace {

// The source reaches the assembler as a PreparedSource alone: the view answers nothing of the
// editor's lines, their count or the file's name.
template <class View>
concept AnswersForTheSource = requires(View& v)
{
    v.GetMemoLineCount();
}
|| requires(View& v)
{
    v.GetMemoLine(0);
}
|| requires(View& v)
{
    v.GetCurFileName();
};
static_assert(!AnswersForTheSource<MainWindowView>);
static_assert(!AnswersForTheSource<NoWindowView>);

// The view neither records for the time machine nor empties its queue: the core does both
// itself, so a test watches the core's queue. Nor does it keep the lowest SP of a run that ended,
// which nothing reads.
template <class View>
concept RunsTheCoresOwnWork = requires(View& v, comet2& m)
{
    v.RbStep(m, 0);
}
|| requires(View& v)
{
    v.ClearRbDeque();
}
|| requires(View& v)
{
    v.SetLastMinStackPointer(0);
};
static_assert(!RunsTheCoresOwnWork<MainWindowView>);
static_assert(!RunsTheCoresOwnWork<NoWindowView>);

// Each grid the view answers is a grid, never a null pointer.
template <auto Get>
constexpr bool kAnswersAGrid =
    std::is_same_v<std::invoke_result_t<decltype(Get), MainWindowView&>, StringGrid&>;
static_assert(kAnswersAGrid<&MainWindowView::GetMsgStrGrid> &&
              kAnswersAGrid<&MainWindowView::GetMsgErrorStrGrid> &&
              kAnswersAGrid<&MainWindowView::GetStackStrGrid> &&
              kAnswersAGrid<&MainWindowView::GetMryStrGrid> &&
              kAnswersAGrid<&MainWindowView::GetRegStrGrid> &&
              kAnswersAGrid<&MainWindowView::GetRegAStrGrid>);

class MainWindowViewTest : public IntakeTest {};

TEST_F(MainWindowViewTest, ResetsFollowTheViewsLanguage)
{
    FakeMainWindowView window;
    for (int lang : {0, 1}) {
        SCOPED_TRACE(lang);
        window.lang = lang;
        bd().SetEnglishFlag(1 - lang);
        bd().ResetBD();
        EXPECT_EQ(bd().GetEnglishFlag(), lang);
        cs().SetEnglishFlag(1 - lang);
        cs().ResetAll();
        EXPECT_EQ(cs().GetEnglishFlag(), lang != 0);
    }
}

TEST_F(MainWindowViewTest, TheSourceReaderTakesTheGivenLines)
{
    PreparedSource source = {
        {u"P START"_s, u" RET"_s, u" END"_s}, {u"P START"_s, u" RET"_s, u" END"_s, u";"_s}, {}};
    EXPECT_EQ(tpo().FileIn(&bd(), source), 0);
    EXPECT_EQ(tpo().SrcLineKazu, 3);
    EXPECT_EQ(QString::fromUtf16(tpo().GetSrcLine(1)), u" RET"_s);
    // A second read within one command stops at the reader's guard.
    EXPECT_EQ(tpo().FileInGuard, 99);
    EXPECT_EQ(tpo().FileIn(&bd(), source), 99);
    // The notice of a too long source names the editor's count it was given.
    source = {QStringList(331, u"X"_s), QStringList(340, u"X"_s), {}};
    tpo().FileInGuard = 0;
    EXPECT_EQ(tpo().FileIn(&bd(), source), 1);
    EXPECT_TRUE(tpo().mslMsg.join(u'\n').contains(u"340"_s))
        << qPrintable(tpo().mslMsg.join(u'\n'));
}

TEST_F(MainWindowViewTest, WithoutAViewTheLanguageIsTheFallback)
{
    ScopedMainWindowView none(nullptr);
    for (int fallback : {0, 1})
        EXPECT_EQ(mainWindowLangFlag(fallback), fallback);
}

TEST_F(MainWindowViewTest, TheCoresOwnViewStandsInWhileNoViewIsRegistered)
{
    ScopedMainWindowView none(nullptr);
    EXPECT_EQ(&currentView(), &noWindowView());
    {
        FakeMainWindowView window;
        EXPECT_EQ(&currentView(), &window);
    }
    EXPECT_EQ(&currentView(), &noWindowView());
    // It answers as a window with nothing open: empty grids, no IN text, no stop.
    MainWindowView& view = currentView();
    for (StringGrid* grid :
         {&view.GetMsgStrGrid(), &view.GetMsgErrorStrGrid(), &view.GetStackStrGrid(),
          &view.GetMryStrGrid(), &view.GetRegStrGrid(), &view.GetRegAStrGrid()}) {
        EXPECT_EQ(grid->rowCount(), 0);
        EXPECT_EQ(grid->colCount(), 0);
        // What the core writes there goes nowhere.
        grid->setCell(0, 0, u"shown"_s);
        EXPECT_EQ(grid->cell(0, 0), QString());
    }
    EXPECT_EQ(view.AskInText(u"typed"_s), QString());
    EXPECT_FALSE(view.ShowOutWindow(u"shown"_s));
    EXPECT_EQ(view.WordToBinText(0x8001), ToBinaryGroups(0x8001));
}

} // namespace
