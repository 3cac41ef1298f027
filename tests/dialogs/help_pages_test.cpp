// Tests of opening help pages: every topic has a page, missing pages, failing opener, the
// pages of a language.
#include "dialogs/help_pages.h"

#include "support/help_folder.h"
#include "support/message_recorder.h"
#include "support/url_recorder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each test gets its own help folder, where a page exists only once putPage writes it, a recorder
// of message box texts and a recorder of opened URLs.
class HelpPages : public ::testing::Test {
protected:
    // Writing a page must succeed, or the test stops there.
    void putPage(const QString& page) { ASSERT_TRUE(folder_.putPage(page)); }
    QString pagePath(const QString& page, bool english) const
    {
        return folder_.pagePath(page, english);
    }

    MessageRecorder boxes;
    UrlRecorder opened;

private:
    HelpFolder folder_;
};

TEST_F(HelpPages, EveryAskedTopicHasAPage)
{
    // Each keyword the dialogs ask for must name a page; an unknown keyword or context 41 gives an
    // empty name.
    for (const QString& keyword :
         {u"実行"_s, u"はじめに Vorkenta"_s, u"ハードウェアの仕様"_s, u"Index of Specifications"_s,
          u"アセンブラの設定"_s, u"図形表示"_s, u"初期化 メモリとレジスタ"_s,
          u"オフセット メモリ配置"_s, u"メモリのアドレスへ移動"_s, u"メモリの値の検索"_s,
          u"ファイル検索の結果"_s}) {
        SCOPED_TRACE(keyword.toStdString());
        EXPECT_FALSE(help::pageOfKeyword(keyword).isEmpty());
    }
    // Context numbers are looked up the same way.
    for (int context : {40, 48, 50, 74, 94, 104, 142, 144})
        EXPECT_FALSE(help::pageOfContext(context).isEmpty()) << context;
    EXPECT_TRUE(help::pageOfKeyword(u"unknown"_s).isEmpty());
    EXPECT_TRUE(help::pageOfContext(41).isEmpty());
}

TEST_F(HelpPages, APresentPageOpensAsALocalFileOfItsLanguageThroughTheOpener)
{
    putPage(help::pageOfKeyword(u"実行"_s));
    // The second argument picks the language: true opens the English page and false the Japanese
    // one, each as a local file URL in that language's folder.
    EXPECT_TRUE(help::showKeyword(u"実行"_s, true));
    putPage(u"index.html"_s);
    EXPECT_TRUE(help::showHtmlHelp(false));
    EXPECT_TRUE(help::showContents(true));
    putPage(help::pageOfContext(74));
    EXPECT_TRUE(help::showContext(74, false));
    // URLs are recorded in call order, one for each call that returned true.
    EXPECT_EQ(opened.urls, (QList<QUrl>{
                               QUrl::fromLocalFile(pagePath(help::pageOfKeyword(u"実行"_s), true)),
                               QUrl::fromLocalFile(pagePath(u"index.html"_s, false)),
                               QUrl::fromLocalFile(pagePath(u"index.html"_s, true)),
                               QUrl::fromLocalFile(pagePath(help::pageOfContext(74), false)),
                           }));
    // help::pagePath and the folder agree on where a page of a language lives.
    EXPECT_EQ(help::pagePath(u"index.html"_s, true), pagePath(u"index.html"_s, true));
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(HelpPages, AMissingPageIsToldInBothLanguagesAndNothingOpens)
{
    // No page was written, so each call returns false and opens nothing; the box is English for
    // true and Japanese for false, and it names the page's path.
    EXPECT_FALSE(help::showKeyword(u"図形表示"_s, true));
    EXPECT_FALSE(help::showContext(144, false));
    // An unknown keyword has no page name, so its box names the keyword itself.
    EXPECT_FALSE(help::showKeyword(u"unknown"_s, true));
    EXPECT_TRUE(opened.urls.isEmpty());
    EXPECT_EQ(boxes.texts, (QStringList{
                               u"This help page is not available:\n"_s +
                                   pagePath(help::pageOfKeyword(u"図形表示"_s), true),
                               u"このヘルプのページはありません：\n"_s +
                                   pagePath(help::pageOfContext(144), false),
                               u"This help page is not available:\nunknown"_s,
                           }));
}

TEST_F(HelpPages, AFailingOpenerIsToldInTheLanguageGiven)
{
    // refusing fails each open, so both calls return false though their pages exist, and it still
    // records the URL each call was given.
    UrlRecorder refusing(false);
    putPage(u"index.html"_s);
    putPage(u"support.html"_s);
    EXPECT_FALSE(help::showContents(true));
    EXPECT_FALSE(help::openSupportPage(false));
    EXPECT_EQ(refusing.urls, (QList<QUrl>{QUrl::fromLocalFile(pagePath(u"index.html"_s, true)),
                                          help::supportPageUrl(false)}));
    // The box names the local path, the support page's as well, in the language passed.
    EXPECT_EQ(boxes.texts, (QStringList{
                               u"The help page could not be opened in a browser:\n"_s +
                                   pagePath(u"index.html"_s, true),
                               u"ヘルプのページをブラウザで開けませんでした：\n"_s +
                                   pagePath(u"support.html"_s, false),
                           }));
}

TEST_F(HelpPages, TheSupportPageIsALocalPageOfTheSetPerLanguage)
{
    EXPECT_EQ(help::supportPageUrl(true), QUrl::fromLocalFile(pagePath(u"support.html"_s, true)));
    EXPECT_EQ(help::supportPageUrl(false), QUrl::fromLocalFile(pagePath(u"support.html"_s, false)));
    // Without the page a box says so, as for every other page.
    EXPECT_FALSE(help::openSupportPage(true));
    EXPECT_EQ(boxes.texts, QStringList{u"This help page is not available:\n"_s +
                                       pagePath(u"support.html"_s, true)});
    putPage(u"support.html"_s);
    // Once written, the Japanese support page opens as its URL.
    EXPECT_TRUE(help::openSupportPage(false));
    EXPECT_EQ(opened.urls, QList<QUrl>{help::supportPageUrl(false)});
}

// The Help menu's two language-named items: their pages open in that language whatever
// the window's language, while a missing page is told in the window's language.
TEST_F(HelpPages, KeywordsOfALanguageOpenTheirPageInItAndTellInTheWindowsLanguage)
{
    const QString japanese = help::pageOfKeyword(u"ハードウェアの仕様"_s);
    const QString english = help::pageOfKeyword(u"Index of Specifications"_s);
    // Neither page exists yet, so each box is in the window's language, the second argument, while
    // the path named is that of the page's own language.
    EXPECT_FALSE(help::showKeyword(u"ハードウェアの仕様"_s, true));
    EXPECT_FALSE(help::showKeyword(u"Index of Specifications"_s, false));
    EXPECT_EQ(boxes.texts,
              (QStringList{u"This help page is not available:\n"_s + pagePath(japanese, false),
                           u"このヘルプのページはありません：\n"_s + pagePath(english, true)}));
    putPage(japanese);
    putPage(english);
    // In either window language each keyword opens the page of its own language, so both rounds
    // record the same pair.
    for (bool window : {true, false}) {
        EXPECT_TRUE(help::showKeyword(u"ハードウェアの仕様"_s, window));
        EXPECT_TRUE(help::showKeyword(u"Index of Specifications"_s, window));
    }
    const QList<QUrl> pair{QUrl::fromLocalFile(pagePath(japanese, false)),
                           QUrl::fromLocalFile(pagePath(english, true))};
    EXPECT_EQ(opened.urls, pair + pair);
}

} // namespace
