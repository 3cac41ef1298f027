// Finding the help pages by keyword or context and opening them, and the support page.
#include "dialogs/help_pages.h"

#include "platform/data_files.h"
#include "platform/message_box.h"
#include "platform_ui/url_opener.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace help {

namespace {

// Most pages open in the language of the window that asks; a few are asked for by a command
// that names its language.
enum class PageLanguage { Window, Japanese, English };

struct KeywordPage {
    QString keyword;
    QString page;
    PageLanguage language = PageLanguage::Window;
};

// The topics the commands and dialogs ask for, each answered by one page of the set.
const KeywordPage kKeywordPages[] = {
    {u"実行"_s, u"run.html"_s},
    {u"はじめに Vorkenta"_s, u"introduction.html"_s},
    // The Help menu's two items whose labels name the language of their page.
    {u"ハードウェアの仕様"_s, u"hardware.html"_s, PageLanguage::Japanese},
    {u"Index of Specifications"_s, u"specifications.html"_s, PageLanguage::English},
    {u"アセンブラの設定"_s, u"assembler_settings.html"_s},
    {u"図形表示"_s, u"display_style.html"_s},
    {u"初期化 メモリとレジスタ"_s, u"initial_values.html"_s},
    {u"オフセット メモリ配置"_s, u"offset.html"_s},
    {u"メモリのアドレスへ移動"_s, u"find.html"_s},
    {u"メモリの値の検索"_s, u"find.html"_s},
    {u"ファイル検索の結果"_s, u"find_files.html"_s},
    {u"タイムマシン"_s, u"time_machine.html"_s},
    {u"検索と置換"_s, u"find.html"_s},
    {u"指定行へ移動"_s, u"find.html"_s},
};

struct ContextPage {
    int context;
    QString page;
};

const ContextPage kContextPages[] = {
    {40, u"index.html"_s},          // the help context command
    {48, u"initial_values.html"_s}, // initial values of memory and registers
    {50, u"offset.html"_s},         // code offset and initial SP, in English
    {74, u"time_machine.html"_s},   // roll back settings
    {94, u"find_files.html"_s},     // find a file in files
    {104, u"print.html"_s},         // printing part of the memory
    {142, u"in_window.html"_s},     // the IN window
    {144, u"out_window.html"_s},    // the OUT window
};

void sayMissing(const QString& what, bool english)
{
    ShowMessage(english ? u"This help page is not available:\n"_s + what
                        : u"このヘルプのページはありません：\n"_s + what);
}

// Without a browser the desktop opens nothing and says nothing, so the program says it.
void sayNotOpened(const QString& path, bool english)
{
    ShowMessage(english ? u"The help page could not be opened in a browser:\n"_s + path
                        : u"ヘルプのページをブラウザで開けませんでした：\n"_s + path);
}

// The page in its own language; what goes wrong is told in the asking window's language.
bool showPage(const QString& page, const QString& asked, bool pageEnglish, bool english)
{
    if (page.isEmpty()) {
        sayMissing(asked, english);
        return false;
    }
    const QString path = pagePath(page, pageEnglish);
    if (!QFileInfo(path).isFile()) {
        sayMissing(path, english);
        return false;
    }
    if (openUrl(QUrl::fromLocalFile(path)))
        return true;
    sayNotOpened(path, english);
    return false;
}

bool showPage(const QString& page, const QString& asked, bool english)
{
    return showPage(page, asked, english, english);
}

const KeywordPage* rowOfKeyword(const QString& keyword)
{
    for (const KeywordPage& row : kKeywordPages)
        if (row.keyword == keyword)
            return &row;
    return nullptr;
}

const QString kSupportPage = u"support.html"_s;

} // namespace

QString helpDir()
{
    const QString found = locateData(u"Help_html"_s);
    if (!found.isEmpty())
        return found;
    // Without a page set anywhere, the missing-page box names the first place looked in.
    return QDir(dataFolders().constFirst()).filePath(u"Help_html"_s);
}

QString pagePath(const QString& page, bool english)
{
    return QDir(helpDir()).filePath((english ? u"en/"_s : u"ja/"_s) + page);
}

QString pageOfKeyword(const QString& keyword)
{
    const KeywordPage* row = rowOfKeyword(keyword);
    return row ? row->page : QString();
}

QString pageOfContext(int context)
{
    for (const ContextPage& row : kContextPages)
        if (row.context == context)
            return row.page;
    return {};
}

QString contentsPage()
{
    return u"index.html"_s;
}

bool showKeyword(const QString& keyword, bool english)
{
    const KeywordPage* row = rowOfKeyword(keyword);
    if (!row)
        return showPage(QString(), keyword, english);
    const bool pageEnglish =
        row->language == PageLanguage::Window ? english : row->language == PageLanguage::English;
    return showPage(row->page, keyword, pageEnglish, english);
}

bool showContext(int context, bool english)
{
    return showPage(pageOfContext(context), QString::number(context), english);
}

bool showContents(bool english)
{
    return showPage(contentsPage(), contentsPage(), english);
}

bool showHtmlHelp(bool english)
{
    return showPage(u"index.html"_s, u"index.html"_s, english);
}

QUrl supportPageUrl(bool english)
{
    return QUrl::fromLocalFile(pagePath(kSupportPage, english));
}

bool openSupportPage(bool english)
{
    return showPage(kSupportPage, kSupportPage, english);
}

} // namespace help
