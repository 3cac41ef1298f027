// Tests of the core's view of the window and the source reader: language, read guard, no view.
#include "foundation/limits.h"
#include "foundation/main_window_view.h"
#include "intake_fixture.h"
#include "machine/machine_grids.h"
#include "support/fake_main_window_view.h"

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
    // It answers as a window with nothing open: no grids, no line, no IN text, no stop.
    MainWindowView& view = currentView();
    EXPECT_EQ(view.GetMryStrGrid(), nullptr);
    EXPECT_EQ(view.GetMsgStrGrid(), nullptr);
    EXPECT_EQ(view.GetLineAdrOfLine(3), kMemoryWords);
    EXPECT_EQ(view.AskInText(u"typed"_s), QString());
    EXPECT_FALSE(view.ShowOutWindow(u"shown"_s));
    EXPECT_EQ(view.SetMinStackPointer(0, QString()), 0);
    EXPECT_EQ(view.WordToBinText(0x8001), ToBinaryGroups(0x8001));
}

} // namespace
