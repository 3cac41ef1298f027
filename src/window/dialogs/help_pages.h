// The program's help: local HTML pages and the support page, opened by the desktop.
#pragma once

#include <QString>
#include <QUrl>

// The program's help: local HTML pages in "Help_html/en" and "Help_html/ja" (the same file names
// in both) among the program's data files (beside the program or in its installed data folder,
// platform/data_files.h), among them the support page, all opened through the desktop's URL
// opener (platform/url_opener.h). A help page that is not there, or that no browser opens, gets
// a box that says so, in the language given.
namespace help {

// The folder of the local pages, holding one folder per language: the first "Help_html" found
// among the program's data folders, else the one beside the program.
QString helpDir();

// The file of a page in the language given: English pages in "en", Japanese in "ja".
QString pagePath(const QString& page, bool english);

// The page of a help keyword, of a context number, and of the table of contents; empty when the
// help has no page for it.
QString pageOfKeyword(const QString& keyword);
QString pageOfContext(int context);
QString contentsPage();

// Each opens its page in the language given, except the keywords of the commands that name
// their language, whose page is always of that language; false when the page is missing (the
// box was shown) or could not open.
bool showKeyword(const QString& keyword, bool english);
bool showContext(int context, bool english);
bool showContents(bool english);
// The local page set's start page.
bool showHtmlHelp(bool english);

// The local support page of the interface language (how to report a fault, the settings file).
// The project has no mail address yet: every link to the maker opens this page.
QUrl supportPageUrl(bool english);
bool openSupportPage(bool english);

} // namespace help
