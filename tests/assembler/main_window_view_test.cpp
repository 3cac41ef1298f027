// Tests of the core's view of the window: language, prepared source, read guard, no view.
#include "foundation/main_window_view.h"
#include "intake_fixture.h"
#include "support/fake_main_window_view.h"

using namespace Qt::StringLiterals;

namespace {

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

TEST_F(MainWindowViewTest, TheSourceReaderTakesTheViewsPreparedLines)
{
    FakeMainWindowView window;
    window.source = {{u"P START"_s, u" RET"_s, u" END"_s}, 4};
    EXPECT_EQ(tpo().FileIn(&bd()), 0);
    EXPECT_EQ(tpo().SrcLineKazu, 3);
    EXPECT_EQ(QString::fromUtf16(tpo().GetSrcLine(1)), u" RET"_s);
    // A second read within one command stops at the view's guard.
    EXPECT_EQ(window.fileInGuard, 99);
    EXPECT_EQ(tpo().FileIn(&bd()), 99);
    // The notice of a too long source names the view's editor count.
    window.source = {QStringList(331, u"X"_s), 340};
    window.fileInGuard = 0;
    EXPECT_EQ(tpo().FileIn(&bd()), 1);
    EXPECT_TRUE(tpo().mslMsg.join(u'\n').contains(u"340"_s))
        << qPrintable(tpo().mslMsg.join(u'\n'));
}

TEST_F(MainWindowViewTest, WithoutAViewThereIsNoSourceAndTheFallbackLanguage)
{
    ScopedMainWindowView none(nullptr);
    const PreparedSource source = preparedSourceOfMainWindow();
    EXPECT_TRUE(source.lines.isEmpty());
    EXPECT_EQ(source.editorLineCount, 0);
    for (int fallback : {0, 1})
        EXPECT_EQ(mainWindowLangFlag(fallback), fallback);
}

} // namespace
