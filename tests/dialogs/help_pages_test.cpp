#include "dialogs/help_pages.h"

#include <QUrlQuery>

#include "support/help_folder.h"
#include "support/message_recorder.h"
#include "support/url_recorder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class HelpPages : public ::testing::Test {
protected:
    void putPage(const QString& page) { ASSERT_TRUE(folder_.putPage(page)); }
    QString pagePath(const QString& page) const { return folder_.pagePath(page); }

    MessageRecorder boxes;
    UrlRecorder opened;

private:
    HelpFolder folder_;
};

TEST_F(HelpPages, EveryAskedTopicHasAPage)
{
    for (const QString& keyword :
         {u"実行"_s, u"はじめに Vorkenta"_s, u"ハードウェアの仕様"_s, u"Index of Specifications"_s,
          u"アセンブラの設定"_s, u"図形表示"_s}) {
        SCOPED_TRACE(keyword.toStdString());
        EXPECT_FALSE(help::pageOfKeyword(keyword).isEmpty());
    }
    for (int context : {40, 142, 144})
        EXPECT_FALSE(help::pageOfContext(context).isEmpty()) << context;
    EXPECT_TRUE(help::pageOfKeyword(u"unknown"_s).isEmpty());
    EXPECT_TRUE(help::pageOfContext(41).isEmpty());
}

TEST_F(HelpPages, APresentPageOpensAsALocalFileThroughTheOpener)
{
    putPage(help::pageOfKeyword(u"実行"_s));
    EXPECT_TRUE(help::showKeyword(u"実行"_s, true));
    putPage(u"index.html"_s);
    EXPECT_TRUE(help::showHtmlHelp(false));
    EXPECT_TRUE(help::showContents(false));
    EXPECT_EQ(opened.urls, (QList<QUrl>{
                               QUrl::fromLocalFile(pagePath(help::pageOfKeyword(u"実行"_s))),
                               QUrl::fromLocalFile(pagePath(u"index.html"_s)),
                               QUrl::fromLocalFile(pagePath(u"index.html"_s)),
                           }));
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(HelpPages, AMissingPageIsToldInBothLanguagesAndNothingOpens)
{
    EXPECT_FALSE(help::showKeyword(u"図形表示"_s, true));
    EXPECT_FALSE(help::showContext(144, false));
    EXPECT_FALSE(help::showKeyword(u"unknown"_s, true));
    EXPECT_TRUE(opened.urls.isEmpty());
    EXPECT_EQ(
        boxes.texts,
        (QStringList{
            u"This help page is not available:\n"_s + pagePath(help::pageOfKeyword(u"図形表示"_s)),
            u"このヘルプのページはありません：\n"_s + pagePath(help::pageOfContext(144)),
            u"This help page is not available:\nunknown"_s,
        }));
}

TEST_F(HelpPages, SupportPagesAreFixedWebAddressesPerLanguage)
{
    EXPECT_EQ(help::supportPageUrl(true).scheme(), u"https"_s);
    EXPECT_NE(help::supportPageUrl(true), help::supportPageUrl(false));
    EXPECT_TRUE(help::openSupportPage(false));
    EXPECT_EQ(opened.urls, QList<QUrl>{help::supportPageUrl(false)});
}

TEST_F(HelpPages, MailLinksEncodeSubjectAndBody)
{
    const QUrl url = help::mailUrl(u"a&b=c ?#% 良い"_s, u"line1\nline2"_s);
    EXPECT_EQ(url.scheme(), u"mailto"_s);
    EXPECT_TRUE(url.isValid());
    // Read back from the encoded form, every character comes out as it went in.
    const QUrl back = QUrl::fromEncoded(url.toEncoded());
    const QUrlQuery query(back);
    EXPECT_EQ(query.queryItemValue(u"Subject"_s, QUrl::FullyDecoded), u"a&b=c ?#% 良い"_s);
    EXPECT_EQ(query.queryItemValue(u"body"_s, QUrl::FullyDecoded), u"line1\nline2"_s);
    EXPECT_FALSE(url.toEncoded().contains(' '));
    EXPECT_FALSE(QUrlQuery(help::mailUrl(u"s"_s)).hasQueryItem(u"body"_s));
}

} // namespace
