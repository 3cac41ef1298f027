// Tests of the two about boxes: their texts, links to the support page and the global area box.
#include "dialogs/about_boxes.h"

#include "dialogs/help_pages.h"
#include "foundation/asm_setting.h"
#include "mainwindow/tmform.h"
#include "platform_ui/hints.h"
#include "settings/settings_access.h"

#include <QAction>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include "support/help_folder.h"
#include "support/quiet_form.h"
#include "support/url_recorder.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// Each test sees version 6.15.2 and a help folder holding support.html. Links are recorded as URLs
// and are not opened.
class AboutBoxes : public ::testing::Test {
protected:
    AboutBoxes()
    {
        pVersionText->SetVersion(u"6.15.2"_s);
        EXPECT_TRUE(help.putPage(u"support.html"_s));
    }
    // The version is cleared so later tests do not see this fixture's text.
    ~AboutBoxes() override { pVersionText->SetVersion(QString()); }

    HelpFolder help;
    QuietForm q;
    UrlRecorder opened;

    // The language is switched through the window's own menu handlers, as a user would switch it.
    void english() { q.form.OnMenuItemENUClick(); }
    void japanese() { q.form.OnMenuItemJPNClick(); }
};

// The System section is checked only while the first box is shown, so it must already be written
// before any box appears. Each box is saved as a picture in the temporary folder and closed
// through its OK button.
TEST_F(AboutBoxes, HelpAboutWritesTheSystemSectionAndShowsTwoBoxesInTurn)
{
    japanese();
    bool systemWritten = false;
    QStringList titles;
    q.dialogs.answer = [&](QDialog& box) {
        if (titles.isEmpty())
            systemWritten = settings::SettingsAccess().ini().SectionExists(u"System"_s);
        titles << box.windowTitle();
        box.grab().save(QDir::temp().filePath(box.objectName() + u".png"_s));
        box.findChild<QPushButton*>(u"OKButton"_s)->click();
    };
    q.form.HelpAboutMenuItem->trigger();
    EXPECT_TRUE(systemWritten);
    EXPECT_EQ(q.dialogs.names, (QStringList{u"AboutBox1"_s, u"AboutBox"_s}));
    EXPECT_EQ(titles, (QStringList{u"バージョン情報"_s, u"バージョン情報"_s}));
}

TEST_F(AboutBoxes, FirstBoxInEnglish)
{
    english();
    TAboutBox1 box(&q.form);
    box.show();
    EXPECT_EQ(box.windowTitle(), u"About CASL2 Vorkenta ENU"_s);
    EXPECT_EQ(box.VersionLabel->text(), u"Ver. 6.15.2"_s);
    EXPECT_EQ(box.ProductNameLabel->text(), u"CASL2 / COMET2"_s);
    EXPECT_EQ(hintOf(box.AuthorLabel),
              u"|Clicking leads to the support page: how to report a fault."_s);
    EXPECT_EQ(box.VersionLabel->statusTip(),
              u"Clicking leads to a web page for supports and updates. "_s);
}

// Each link click closes its box. The recorded URLs follow the clicks' order: English support page
// first, then the Japanese one.
TEST_F(AboutBoxes, FirstBoxLinksOpenTheSupportPageAndCloseTheBox)
{
    english();
    {
        TAboutBox1 box(&q.form);
        box.show();
        box.VersionLabelClick();
        EXPECT_FALSE(box.isVisible());
    }
    japanese();
    {
        TAboutBox1 box(&q.form);
        box.show();
        box.AuthorLabelClick();
        EXPECT_FALSE(box.isVisible());
    }
    EXPECT_EQ(opened.urls, (QList<QUrl>{help::supportPageUrl(true), help::supportPageUrl(false)}));
    // No failure of these links is reported.
    EXPECT_TRUE(q.boxes.texts.isEmpty());
}

// The project has no mail address: the author's name, clicked in Help > About, opens the
// support page of the window's language, and the second box still follows.
TEST_F(AboutBoxes, TheAuthorLabelOpensTheSupportPageInsteadOfAMail)
{
    // Both languages run through the whole Help > About sequence. The recorded URLs and box names
    // are emptied each pass so one pass's entries do not mix into the next.
    for (bool inEnglish : {false, true}) {
        SCOPED_TRACE(inEnglish);
        if (inEnglish)
            english();
        else
            japanese();
        opened.urls.clear();
        q.dialogs.names.clear();
        QString hint;
        q.dialogs.answer = [&](QDialog& box) {
            // Only the first box gets the author click; the second is accepted so the sequence
            // ends.
            if (auto* first = dynamic_cast<TAboutBox1*>(&box)) {
                hint = hintOf(first->AuthorLabel);
                QTest::mouseClick(first->AuthorLabel, Qt::LeftButton);
            } else {
                box.accept();
            }
        };
        q.form.HelpAboutMenuItem->trigger();
        EXPECT_EQ(q.dialogs.names, (QStringList{u"AboutBox1"_s, u"AboutBox"_s}));
        EXPECT_EQ(opened.urls, QList<QUrl>{help::supportPageUrl(inEnglish)});
        EXPECT_EQ(opened.urls.value(0).fileName(), u"support.html"_s);
        EXPECT_EQ(
            hint,
            inEnglish
                ? u"|Clicking leads to the support page: how to report a fault."_s
                : u"|クリックすると 不具合の報告のしかたを載せたサポートのページを開きます。"_s);
    }
    EXPECT_TRUE(q.boxes.texts.isEmpty());
}

// Entering a link label turns it red. Leaving restores its own colour, dark red for the version
// and dark green for the author. The author label's cursor is an arrow after leaving.
TEST_F(AboutBoxes, LinkLabelsTurnRedUnderThePointer)
{
    TAboutBox1 box(&q.form);
    const auto colour = [](QLabel* l) { return l->palette().color(QPalette::WindowText); };
    box.VersionLabelMouseEnter();
    EXPECT_EQ(colour(box.VersionLabel), QColor(Qt::red));
    EXPECT_EQ(box.VersionLabel->cursor().shape(), Qt::PointingHandCursor);
    box.VersionLabelMouseLeave();
    EXPECT_EQ(colour(box.VersionLabel), QColor(0x80, 0, 0));
    box.AuthorLabelMouseEnter();
    EXPECT_EQ(colour(box.AuthorLabel), QColor(Qt::red));
    box.AuthorLabelMouseLeave();
    EXPECT_EQ(colour(box.AuthorLabel), QColor(0, 0x80, 0));
    EXPECT_EQ(box.AuthorLabel->cursor().shape(), Qt::ArrowCursor);
}

// The double click gives two requests in order: the class text, empty here, and then a box
// captioned Test.
TEST_F(AboutBoxes, IconDoubleClickShowsTheWindowsClassAndATestBox)
{
    TAboutBox1 box(&q.form);
    box.OnProgramIconDblClick();
    ASSERT_EQ(q.boxes.requests.size(), 2);
    // No Windows class holds on this system.
    EXPECT_EQ(q.boxes.requests[0].text, QString());
    EXPECT_EQ(q.boxes.requests[1].text, u"ProgramIconDblClick()"_s);
    EXPECT_EQ(q.boxes.requests[1].caption, u"Test"_s);
}

// The first box is closed before the failing case, so its recorded URL is checked alone.
TEST_F(AboutBoxes, SecondBoxsCopyrightOpensTheSupportPageAndReportsAPageThatDidNotOpen)
{
    english();
    {
        TAboutBox box(&q.form);
        box.show();
        EXPECT_EQ(box.windowTitle(), u"About CASL2 Vorkenta ENU"_s);
        box.OnCopyrightLabelClick();
        EXPECT_FALSE(box.isVisible());
    }
    EXPECT_EQ(opened.urls, QList<QUrl>{help::supportPageUrl(true)});
    EXPECT_TRUE(q.boxes.texts.isEmpty());

    // With a recorder whose opens fail, the click reports the support page's local file path in
    // one message.
    UrlRecorder failing(false);
    TAboutBox box(&q.form);
    box.OnCopyrightLabelClick();
    EXPECT_EQ(q.boxes.texts, QStringList{u"The help page could not be opened in a browser:\n"_s +
                                         help::supportPageUrl(true).toLocalFile()});
}

TEST_F(AboutBoxes, SecondBoxOpensTheSupportPageOfItsLanguage)
{
    japanese();
    TAboutBox box(&q.form);
    box.show();
    EXPECT_EQ(box.windowTitle(), u"バージョン情報"_s);
    EXPECT_EQ(box.VersionLabel->text(), u"Ver. 6.15.2"_s);
    box.OnLabelVorkentaClick();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(opened.urls, QList<QUrl>{help::supportPageUrl(false)});
}

// The answer checks the global area box while it is shown, then clicks its author label. The only
// URL recorded is the English support page.
TEST_F(AboutBoxes, GlobalAreaBoxFromItsMenuItem)
{
    english();
    q.dialogs.answer = [](QDialog& dialog) {
        auto& box = dynamic_cast<TAboutBoxGA&>(dialog);
        EXPECT_EQ(box.windowTitle(), u"About CASL2 Vorkenta ENU"_s);
        EXPECT_EQ(box.VersionLabel->text(), u"Ver. 6.15.2"_s);
        EXPECT_EQ(box.ProductName->text(), u"CASL2 Vorkenta"_s);
        box.grab().save(QDir::temp().filePath(u"AboutBoxGA.png"_s));
        box.AuthorLabelClick();
    };
    q.form.OnAboutBoxGlobalAreaMenuItemClick();
    EXPECT_EQ(q.dialogs.names, QStringList{u"AboutBoxGA"_s});
    EXPECT_EQ(opened.urls, QList<QUrl>{help::supportPageUrl(true)});
}

// The icon installed for the desktop, drawn as a picture of size logical pixels at ratio dpr.
QImage installedIcon(int size, qreal dpr)
{
    // The icon is drawn at size times dpr device pixels and converted to ARGB32, so the pixel
    // reads below compare plain channels.
    const QIcon icon(QStringLiteral(VORKENTA_SOURCE_DIR) + u"/desktop/vorkenta.svg"_s);
    return icon.pixmap(QSize(size, size), dpr).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The pixels that the icon covers wholly and that the drawn picture shows otherwise.
int pixelsUnlikeTheIcon(const QImage& drawn, const QImage& icon)
{
    // Only pixels the icon covers fully (alpha 255) are compared, since partly covered edge pixels
    // blend with whatever lies behind. A pixel counts as unlike when any channel is off by more
    // than 2: wanted (10,20,30) and drawn (12,20,33) counts, because blue is off by 3.
    int unlike = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb want = icon.pixel(x, y);
            const QRgb got = drawn.pixel(x, y);
            if (qAlpha(want) == 255 &&
                (qAbs(qRed(want) - qRed(got)) > 2 || qAbs(qGreen(want) - qGreen(got)) > 2 ||
                 qAbs(qBlue(want) - qBlue(got)) > 2))
                ++unlike;
        }
    return unlike;
}

// A menu command as a member-function pointer on the window, with the box names it is expected to
// show in order.
struct BoxCommand {
    const char* name;
    void (TMForm::*command)();
    QStringList boxes;
};

// Gives the test output the case's name instead of the structure's bytes.
void PrintTo(const BoxCommand& c, std::ostream* os)
{
    *os << c.name;
}

const BoxCommand kBoxCommands[] = {
    {"HelpAbout", &TMForm::HelpAboutMenuItemClick, {u"AboutBox1"_s, u"AboutBox"_s}},
    {"GlobalArea", &TMForm::OnAboutBoxGlobalAreaMenuItemClick, {u"AboutBoxGA"_s}},
};

class AboutBoxPicture : public AboutBoxes, public ::testing::WithParamInterface<BoxCommand> {};

// At the screen's pixel ratio: ctest runs these at 1 and again at 2.
TEST_P(AboutBoxPicture, EachBoxShowsTheInstalledIconCrisplyAtItsSize)
{
    QStringList shown;
    // For each shown box, the icon label must be 48 by 48 logical pixels with a picture at the
    // box's own pixel ratio. When QT_SCALE_FACTOR is set, that ratio must equal it. The grab must
    // then match the icon drawn at the same ratio.
    q.dialogs.answer = [&](QDialog& box) {
        SCOPED_TRACE(box.objectName().toStdString());
        shown << box.objectName();
        auto* label = box.findChild<QLabel*>(u"ProgramIcon"_s);
        ASSERT_NE(label, nullptr);
        const qreal dpr = box.devicePixelRatioF();
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
            EXPECT_EQ(dpr, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
        }
        EXPECT_EQ(label->size(), QSize(48, 48));
        // The picture has the screen's own pixels: none stretched, none wasted.
        const QPixmap picture = label->pixmap();
        EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(48, 48));
        EXPECT_EQ(picture.devicePixelRatio(), dpr);

        const QImage icon = installedIcon(48, dpr);
        const QImage drawn = label->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // The sizes must match before the pixel comparison, which reads the drawn picture at each
        // of the icon's coordinates.
        ASSERT_EQ(drawn.size(), icon.size());
        EXPECT_EQ(pixelsUnlikeTheIcon(drawn, icon), 0);
        box.reject();
    };
    (q.form.*GetParam().command)();
    EXPECT_EQ(shown, GetParam().boxes);
}

// Each instance is named after its command, so HelpAbout and GlobalArea appear in the test names.
INSTANTIATE_TEST_SUITE_P(Boxes, AboutBoxPicture, ::testing::ValuesIn(kBoxCommands),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
