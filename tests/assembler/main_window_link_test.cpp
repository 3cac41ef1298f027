// Tests of the assembler's link to the main window: resets, language and the source reader.
#include "assembler/pipeline/main_window_link.h"
#include "intake_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// A stand-in for the main window: the assembler reaches it through the link
// alone, so no widget is made.
class FakeWindow : public MainWindowLink {
public:
    FakeWindow() : previous_(mainWindowLink()) { setMainWindowLink(this); }
    ~FakeWindow() override { setMainWindowLink(previous_); }
    int GetLangFlag() const override { return lang; }
    PreparedSource PreparedSourceForAssembler() const override { return source; }

    int lang = 0;
    PreparedSource source;

private:
    MainWindowLink* previous_;
};

class MainWindowLinkTest : public IntakeTest {};

TEST_F(MainWindowLinkTest, ResetsFollowTheWindowAndBringTheControllerInLine)
{
    FakeWindow window;
    for (int lang : {0, 1}) {
        SCOPED_TRACE(lang);
        window.lang = lang;
        controller.setLanguage(1 - lang);
        bd().ResetBD();
        EXPECT_EQ(bd().GetEnglishFlag(), lang);
        EXPECT_EQ(controller.getLanguage(), lang);
        cs().SetEnglishFlag(1 - lang);
        cs().ResetAll();
        EXPECT_EQ(cs().GetEnglishFlag(), lang != 0);
    }
}

TEST_F(MainWindowLinkTest, WithoutAWindowTheControllersLanguageHolds)
{
    ASSERT_EQ(mainWindowLink(), nullptr);
    for (int lang : {0, 1}) {
        controller.setLanguage(lang);
        bd().SetEnglishFlag(1 - lang);
        bd().ResetBD();
        EXPECT_EQ(bd().GetEnglishFlag(), lang);
        EXPECT_EQ(controller.getLanguage(), lang);
    }
}

TEST_F(MainWindowLinkTest, TheSourceReaderTakesTheWindowsPreparedLines)
{
    FakeWindow window;
    window.source = {{u"P START"_s, u" RET"_s, u" END"_s}, 4};
    EXPECT_EQ(tpo().FileIn(&bd()), 0);
    EXPECT_EQ(tpo().SrcLineKazu, 3);
    EXPECT_EQ(QString::fromUtf16(tpo().GetSrcLine(1)), u" RET"_s);
    // The notice of a too long source names the window's editor count.
    window.source = {QStringList(331, u"X"_s), 340};
    controller.FileInGuard = 0;
    EXPECT_EQ(tpo().FileIn(&bd()), 1);
    EXPECT_TRUE(tpo().mslMsg.join(u'\n').contains(u"340"_s))
        << qPrintable(tpo().mslMsg.join(u'\n'));
}

TEST_F(MainWindowLinkTest, WithoutAWindowThereIsNoSource)
{
    ASSERT_EQ(mainWindowLink(), nullptr);
    const PreparedSource source = preparedSourceOfMainWindow();
    EXPECT_TRUE(source.lines.isEmpty());
    EXPECT_EQ(source.editorLineCount, 0);
}

} // namespace
