// Tests of the tool bar's pictures: every button shows a clear picture of its own, with or
// without an icon theme, in both languages, and keeps its hint.
#include "mainwindow/tmform.h"
#include "platform_ui/hints.h"
#include "support/quiet_form.h"
#include "support/window_language.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <iterator>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Order matters: the uniqueness check at the end indexes kButtons by positions in seen.
struct ButtonPicture {
    const char* button;
    const char* icon; // the icon's name in the icon theme and of the program's own drawing
};

// Each icon name also names the program's own drawing, ":/toolbar/<icon>.svg".
const ButtonPicture kButtons[] = {
    {"FileNewToolButton", "document-new"},
    {"FileNewTemplateToolButton", "vorkenta-template"},
    {"FileOpenToolButton", "document-open"},
    {"FileSaveToolButton", "document-save"},
    {"DeleteToolButton", "edit-delete"},
    {"CutToolButton", "edit-cut"},
    {"CopyToolButton", "edit-copy"},
    {"PasteToolButton", "edit-paste"},
    {"UndoToolButton", "edit-undo"},
    {"FindToolButton", "edit-find"},
    {"ReplaceToolButton", "edit-find-replace"},
    {"ToAllLineUpperCaseToolButton", "vorkenta-uppercase"},
    {"ZenToHanSpaceToolButton", "vorkenta-zen-to-han-space"},
    {"FileInFilesToolButton", "vorkenta-find-in-files"},
    {"AssembleToolButton", "vorkenta-assemble"},
    {"RunAutoStepToolButton", "media-playback-start"},
    {"RunOneStepToolButton", "media-playback-pause"},
    {"RunAutoStepAgainToolButton", "media-skip-forward"},
    {"KExitToolButton", "media-playback-stop"},
    {"RunFastToolButton", "media-seek-forward"},
    {"HaultToolButton", "process-stop"},
    {"EffAdrCntToolButton", "vorkenta-effective-address"},
    {"RollBackToolButton", "vorkenta-roll-back"},
    {"HelpToolButton", "help-contents"},
    {"GoToLineToolButton", "go-jump"},
    {"MoveToMryAdrToolButton", "vorkenta-memory-address"},
    {"MoveToMryValToolButton", "vorkenta-memory-value"},
};

// The picture as the tool bar draws it.
QImage picture(const QIcon& icon)
{
    // A 16 by 16 pixmap converted to ARGB32, so pictures from a theme and from resources compare
    // pixel for pixel with QImage equality.
    return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// True once any pixel has nonzero alpha; an entirely transparent image means the icon drew
// nothing.
bool hasInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

// The icon theme the window is made with, put back afterwards.
class IconTheme {
public:
    // Saves the current theme name and search paths before replacing them; the destructor puts
    // both back, so later tests see the old theme.
    IconTheme(const QString& name, const QStringList& searchPaths)
        : savedName_(QIcon::themeName()), savedPaths_(QIcon::themeSearchPaths())
    {
        QIcon::setThemeSearchPaths(searchPaths);
        QIcon::setThemeName(name);
    }
    ~IconTheme()
    {
        QIcon::setThemeSearchPaths(savedPaths_);
        QIcon::setThemeName(savedName_);
    }
    // Copying is deleted so the saved theme is restored exactly once.
    IconTheme(const IconTheme&) = delete;
    IconTheme& operator=(const IconTheme&) = delete;

private:
    QString savedName_;
    QStringList savedPaths_;
};

TEST(ToolBarIcons, WithoutAThemeEveryButtonShowsItsOwnDrawingAndKeepsItsHintInBothLanguages)
{
    // An empty folder as the only search path and a theme name that exists nowhere, so no theme
    // picture can be found.
    QTemporaryDir empty;
    IconTheme none(u"no-such-theme"_s, {empty.path()});
    // The form is made after the theme is set, so its icons are chosen under that theme.
    QuietForm quiet;
    QList<QImage> seen;
    // 0 is Japanese and 1 English, as the trace says; every check runs in both languages.
    for (int english : {0, 1}) {
        SCOPED_TRACE(english ? "English" : "Japanese");
        useWindowLanguage(quiet.form, english);
        for (const ButtonPicture& c : kButtons) {
            SCOPED_TRACE(c.button);
            auto* button = quiet.form.findChild<QToolButton*>(QString::fromLatin1(c.button));
            ASSERT_NE(button, nullptr);
            // A picture only: no caption, in no language.
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
            ASSERT_FALSE(button->icon().isNull());
            const QImage shown = picture(button->icon());
            EXPECT_TRUE(hasInk(shown));
            const QString drawing = u":/toolbar/"_s + QString::fromLatin1(c.icon) + u".svg"_s;
            ASSERT_TRUE(QFile::exists(drawing));
            // Without a theme, the shown picture must be exactly the program's own drawing.
            EXPECT_EQ(shown, picture(QIcon(drawing)));
            EXPECT_FALSE(button->toolTip().isEmpty());
            // Only the first pass fills seen, so seen[i] belongs to kButtons[i].
            if (english == 0)
                seen.append(shown);
        }
    }
    // Every command has a picture of its own.
    for (int i = 0; i < seen.size(); ++i)
        for (int j = i + 1; j < seen.size(); ++j)
            EXPECT_NE(seen[i], seen[j]) << kButtons[i].button << " and " << kButtons[j].button;
}

// An icon theme named "plain" in the folder, whose pictures of the names given are green squares.
void makeGreenTheme(const QString& folder, const QStringList& names)
{
    // The index declares one scalable folder covering 8 to 512 pixels, so a 16-pixel request is
    // served from its SVGs.
    const QString theme = folder + u"/plain"_s;
    ASSERT_TRUE(QDir().mkpath(theme + u"/scalable/actions"_s));
    QFile index(theme + u"/index.theme"_s);
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=plain\nDirectories=scalable/actions\n\n"
                "[scalable/actions]\nSize=16\nMinSize=8\nMaxSize=512\nType=Scalable\n");
    index.close();
    for (const QString& name : names) {
        QFile picture(theme + u"/scalable/actions/"_s + name + u".svg"_s);
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        // Every picture is a 16 by 16 square of pure green, so its centre pixel is qRgb(0, 255,
        // 0).
        picture.write(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" "
            "viewBox=\"0 0 16 16\"><rect width=\"16\" height=\"16\" fill=\"#00ff00\"/></svg>\n");
    }
}

TEST(ToolBarIcons, AnIconThemeThatHasThePictureGivesIt)
{
    // A theme with one picture, for Cut: the other buttons keep the program's own.
    QTemporaryDir themes;
    // Only edit-cut is in the theme: Cut turns green, while Copy finds nothing there and shows its
    // resource drawing.
    makeGreenTheme(themes.path(), {u"edit-cut"_s});
    IconTheme plain(u"plain"_s, {themes.path()});
    QuietForm quiet;
    const QImage shown = picture(quiet.form.CutToolButton->icon());
    EXPECT_EQ(shown.pixel(8, 8), qRgb(0x00, 0xff, 0x00));
    EXPECT_EQ(picture(quiet.form.CopyToolButton->icon()),
              picture(QIcon(u":/toolbar/edit-copy.svg"_s)));
}

// The run group tells a run's state: its pictures stay the program's own under any theme.
TEST(ToolBarIcons, TheRunGroupKeepsItsOwnPicturesUnderAThemeThatHasThem)
{
    const char* const runGroup[] = {"RunAutoStepToolButton", "RunOneStepToolButton",
                                    "RunAutoStepAgainToolButton", "KExitToolButton",
                                    "RunFastToolButton", "HaultToolButton"};
    QStringList names;
    for (const ButtonPicture& c : kButtons)
        names << QString::fromLatin1(c.icon);
    QTemporaryDir themes;
    // The theme holds a green picture for every icon name, so each button outside the run group
    // must come out green.
    makeGreenTheme(themes.path(), names);
    IconTheme plain(u"plain"_s, {themes.path()});
    QuietForm quiet;
    for (const ButtonPicture& c : kButtons) {
        SCOPED_TRACE(c.button);
        auto* button = quiet.form.findChild<QToolButton*>(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr);
        const QImage shown = picture(button->icon());
        // qstrcmp compares the names' contents, not the pointers.
        const bool inRunGroup = std::any_of(std::begin(runGroup), std::end(runGroup),
                                            [&c](const char* b) { return qstrcmp(b, c.button) == 0; });
        if (inRunGroup)
            EXPECT_EQ(shown, picture(QIcon(u":/toolbar/"_s + QString::fromLatin1(c.icon) +
                                           u".svg"_s)));
        else
            EXPECT_EQ(shown.pixel(8, 8), qRgb(0x00, 0xff, 0x00));
    }
}

} // namespace
