// Tests of the shipped help pages in both languages, their links, and each dialog's help route.
#include "dialogs/dsp_result_file_form.h"
#include "dialogs/find_filename_form.h"
#include "dialogs/find_value_dialog.h"
#include "dialogs/help_pages.h"
#include "dialogs/in_form.h"
#include "dialogs/initial_values_dialog.h"
#include "dialogs/move_to_address_dialog.h"
#include "dialogs/offset_dialog.h"
#include "dialogs/out_form.h"
#include "dialogs/setting_assembler_dialog.h"
#include "dialogs/style_set_form.h"
#include "timemachine/rollback_settei_form.h"

#include <QAction>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QToolButton>

#include "support/help_folder.h"
#include "support/help_set.h"
#include "support/qt_print.h"
#include "support/quiet_form.h"
#include "support/url_recorder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Every keyword and context number the program asks the help for.
const QString kKeywords[] = {
    u"実行"_s,
    u"はじめに Vorkenta"_s,
    u"ハードウェアの仕様"_s,
    u"Index of Specifications"_s,
    u"アセンブラの設定"_s,
    u"図形表示"_s,
    u"初期化 メモリとレジスタ"_s,
    u"オフセット メモリ配置"_s,
    u"メモリのアドレスへ移動"_s,
    u"メモリの値の検索"_s,
    u"ファイル検索の結果"_s,
};
const int kContexts[] = {40, 48, 50, 74, 94, 104, 142, 144};

// Only an existing regular file counts, so a page name that resolves to a folder or to nothing
// fails the checks.
bool isFile(const QString& path)
{
    return QFileInfo(path).isFile();
}

// Collects, in document order and with duplicates kept, every value written as whitespace, the
// name, an equals sign and a double-quoted value. For "href", the text ` <a href="a.html#x">`
// gives "a.html#x". Single-quoted or unquoted values are not matched. The leading \s keeps
// "data-href" from matching "href". Each value is passed through helpset::unescapeHtml, so escaped
// characters are compared in their plain form.
QStringList attributeValues(const QString& html, const QString& name)
{
    const QRegularExpression attribute(u"\\s"_s + name + u"=\"([^\"]*)\""_s);
    QStringList values;
    for (auto it = attribute.globalMatch(html); it.hasNext();)
        values << helpset::unescapeHtml(it.next().captured(1));
    return values;
}

// Gathers every page the program can ask for: the contents page, the support page, one page per
// keyword and one per context number. Each must then exist in both language folders.
TEST(HelpSet, EveryAskedTopicHasItsPageInBothLanguages)
{
    QStringList named{help::contentsPage(), u"support.html"_s};
    for (const QString& keyword : kKeywords)
        named << help::pageOfKeyword(keyword);
    for (int context : kContexts)
        named << help::pageOfContext(context);
    for (bool english : {true, false})
        for (const QString& page : named) {
            // An empty name means a keyword or context maps to no page, and joining it would only
            // test the folder path. The test therefore stops here with that cause.
            ASSERT_FALSE(page.isEmpty());
            // The message names the page and the language, so a failure shows which folder lacks
            // it.
            EXPECT_TRUE(isFile(helpset::languageDir(english) + u'/' + page))
                << page.toStdString() << (english ? " en" : " ja");
        }
}

// Two empty lists would also compare equal. The lower bound of 20 makes sure pages were found at
// all. EXPECT_EQ then requires the same names in the same order in both languages.
TEST(HelpSet, BothLanguagesHoldTheSamePagesWithTheStyleSheet)
{
    EXPECT_TRUE(isFile(helpset::root() + u"/style.css"_s));
    const QStringList english = helpset::pages(true);
    EXPECT_GE(english.size(), 20);
    EXPECT_EQ(english, helpset::pages(false));
}

// Plain HTML5 in UTF-8, in the language of its folder, styled by the one shared sheet.
TEST(HelpSet, EveryPageIsPlainHtmlOfItsLanguage)
{
    for (bool english : {true, false})
        for (const QString& page : helpset::pages(english)) {
            SCOPED_TRACE(page.toStdString());
            const QString html = helpset::readText(helpset::languageDir(english) + u'/' + page);
            // The trailing newline in the pattern requires the doctype to be the very first line,
            // with nothing before it.
            EXPECT_TRUE(html.startsWith(u"<!DOCTYPE html>\n"_s));
            EXPECT_TRUE(html.contains(english ? u"<html lang=\"en\">"_s : u"<html lang=\"ja\">"_s));
            EXPECT_TRUE(html.contains(u"<meta charset=\"utf-8\">"_s));
            // Each page sits one folder below the shared sheet. The link test below also resolves
            // this href and requires the file to exist.
            EXPECT_TRUE(html.contains(u"<link rel=\"stylesheet\" href=\"../style.css\">"_s));
            EXPECT_TRUE(html.contains(u"</html>"_s));
            // This is only a count-balance check on pre blocks. It does not check that they nest
            // correctly.
            EXPECT_EQ(html.count(u"<pre"_s), html.count(u"</pre>"_s));
        }
}

// Every link stays inside the set and finds its page and, when it names one, its anchor.
TEST(HelpSet, EveryLocalLinkAndAnchorResolves)
{
    // Counts every href and src across both languages. The final lower bound proves the pattern
    // matched links rather than silently finding none.
    int links = 0;
    for (bool english : {true, false})
        for (const QString& page : helpset::pages(english)) {
            const QString path = helpset::languageDir(english) + u'/' + page;
            const QString html = helpset::readText(path);
            for (const QString& target :
                 attributeValues(html, u"href"_s) + attributeValues(html, u"src"_s)) {
                SCOPED_TRACE((page + u" -> "_s + target).toStdString());
                ++links;
                // A colon rules out any scheme and also drive-letter paths. A leading "//" rules
                // out protocol-relative links. Every target must therefore be a path relative to
                // the page.
                EXPECT_FALSE(target.contains(u':') || target.startsWith(u"//"_s));
                // "a.html#x" splits into file "a.html" and anchor "x". "#x" gives an empty file.
                // "a.html" gives an empty anchor. The anchor keeps everything after the first '#'.
                const QString file = target.section(u'#', 0, 0);
                const QString anchor = target.section(u'#', 1);
                // An empty file part means the anchor lies in the same page. Any other target is
                // resolved against the page's own folder, so "../style.css" reaches the root
                // sheet.
                const QString linked =
                    file.isEmpty() ? path : QFileInfo(path).dir().absoluteFilePath(file);
                // The test stops at the first missing target, because looking up an anchor in a
                // missing file would mean nothing.
                ASSERT_TRUE(isFile(linked));
                if (!anchor.isEmpty()) {
                    // Only id attributes count as anchors. The linked page is read again for every
                    // anchored link.
                    EXPECT_TRUE(
                        attributeValues(helpset::readText(linked), u"id"_s).contains(anchor));
                }
            }
        }
    EXPECT_GT(links, 200);
}

TEST(HelpSet, EachIndexLinksEveryPageOfItsLanguageAndTheOtherIndex)
{
    for (bool english : {true, false}) {
        const QString html = helpset::readText(helpset::languageDir(english) + u"/index.html"_s);
        const QStringList links = attributeValues(html, u"href"_s);
        for (const QString& page : helpset::pages(english)) {
            // The index does not need to link to itself. Every other page of the same language
            // must appear among its hrefs, written exactly as its file name.
            if (page != u"index.html"_s) {
                EXPECT_TRUE(links.contains(page)) << page.toStdString();
            }
        }
        // The link to the other language's index must use this exact relative form.
        EXPECT_TRUE(links.contains(english ? u"../ja/index.html"_s : u"../en/index.html"_s));
    }
}

// The window's language picks the folder of every help command and Help button.
class HelpRoutes : public ::testing::Test {
protected:
    // Writes each name of the English set into the help folder. The second test above requires
    // both language sets to hold the same names.
    HelpRoutes()
    {
        for (const QString& page : helpset::pages(true))
            EXPECT_TRUE(folder.putPage(page));
    }

    // Builds the dialog from the given arguments and shows it. It then clicks the help button
    // reached through the member pointer, and the dialog is destroyed when the function returns.
    template <class Dialog, class... Args>
    static void clickHelp(QPushButton* Dialog::*button, Args... args)
    {
        Dialog dialog(args...);
        dialog.show();
        (dialog.*button)->click();
        dialog.hide();
    }

    HelpFolder folder;
    QuietForm q;
    UrlRecorder opened;
};

TEST_F(HelpRoutes, EachCommandAndHelpButtonOpensItsPageInTheWindowsLanguage)
{
    TMForm& f = q.form;
    // The routes below must run in exactly this order. If any command opens no URL or opens two,
    // every later name shifts and the comparison fails.
    const QStringList expected{
        u"run.html"_s,
        u"introduction.html"_s,
        u"index.html"_s,
        u"index.html"_s,
        u"index.html"_s,
        u"support.html"_s,
        u"assembler_settings.html"_s,
        u"display_style.html"_s,
        u"initial_values.html"_s,
        u"offset.html"_s,
        u"find_files.html"_s,
        u"time_machine.html"_s,
        u"in_window.html"_s,
        u"out_window.html"_s,
        u"find.html"_s,
        u"find.html"_s,
        u"find_files.html"_s,
    };
    // Japanese runs first, then English. The recorded URLs are cleared at the start of each pass,
    // so each pass is checked on its own.
    for (bool english : {false, true}) {
        SCOPED_TRACE(english);
        opened.urls.clear();
        if (english)
            f.OnMenuItemENUClick();
        else
            f.OnMenuItemJPNClick();
        f.HelpToolButton->click();
        f.HelpOnHelp1->trigger();
        // (The two language-named items open the language their labels name: HelpCommands.)
        f.HelpTopicSearch1->trigger();
        f.HelpContextAction1->trigger();
        f.MenuItemHtmlHelpClick();
        f.OnlineHelpMenuItem->trigger();
        // Each dialog as the user meets it: shown (which sets its language), then Help.
        clickHelp<TSettingAssemblerDialog20>(&TSettingAssemblerDialog20::HelpBitBtn, &f);
        clickHelp<TStyleSetForm>(&TStyleSetForm::HelpBitBtn, &f);
        clickHelp<TRegMryIniSetForm>(&TRegMryIniSetForm::HelpBitBtn, &f);
        clickHelp<TMryOffsetForm>(&TMryOffsetForm::HelpBitBtn, &f);
        // The find-files dialog and the result-file dialog below both take the language as a
        // constructor argument.
        clickHelp<TFindFilenameForm>(&TFindFilenameForm::HelpBitBtn, &f, english ? 1 : 0);
        clickHelp<TRollBackSetteiForm>(&TRollBackSetteiForm::HelpBitBtn, &f);
        clickHelp<TInForm>(&TInForm::HelpButton, &f);
        clickHelp<TOutForm1>(&TOutForm1::HelpButton1, &f);
        clickHelp<TMoveToAdrForm>(&TMoveToAdrForm::HelpBitBtn, &f);
        clickHelp<TMoveToMryValForm>(&TMoveToMryValForm::HelpBitBtn, &f);
        // The empty line list outlives the dialog that receives its address, because the dialog is
        // gone when clickHelp returns.
        const std::vector<int> noLines;
        clickHelp<TDspResultFileForm>(&TDspResultFileForm::HelpBitBtn, &f, english ? 1 : 0,
                                      ResultWindowServices{}, &noLines);
        QStringList pages;
        // Comparing the full path, not just the name, catches a right page opened from the wrong
        // language folder.
        for (const QUrl& url : opened.urls) {
            EXPECT_EQ(url.toLocalFile(),
                      folder.pagePath(QFileInfo(url.toLocalFile()).fileName(), english));
            pages << QFileInfo(url.toLocalFile()).fileName();
        }
        EXPECT_EQ(pages, expected);
    }
    // No message box may appear in either pass. A missing page, for example, raises a box, as the
    // initial values test shows.
    EXPECT_TRUE(q.boxes.texts.isEmpty());
}

} // namespace
