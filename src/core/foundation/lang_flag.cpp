// The shared text operations: numbers, date stamps, paths and the new-program template.
#include "foundation/lang_flag.h"
#include "foundation/singleton.h"

#include <QDir>
#include <clocale>

using namespace Qt::StringLiterals;

// Set by the constructors of the static instances below.
LangFlag* pUiLang = nullptr;
StrConv* pConv = nullptr;

namespace {
// The locale is set before any other object is built.
StrConv Conv;
LangFlag UiLang;
} // namespace

LangFlag::LangFlag()
{
    registerInstance(pUiLang, this);
}

int LangFlag::GetFirstNumber(const QString& text)
{
    int i = 0;
    const int n = static_cast<int>(text.size());
    while (i < n && !(text[i] >= u'0' && text[i] <= u'9'))
        ++i;
    int j = i;
    while (j < n && text[j] >= u'0' && text[j] <= u'9')
        ++j;
    if (i == j)
        return 1;
    bool ok = false;
    const int value = text.mid(i, j - i).toInt(&ok);
    return ok ? value : 1;
}

QString LangFlag::DateTimeStamp(const QString& text) const
{
    return DateTimeStamp(text, QDateTime::currentDateTime());
}

// A non-zero lang_ gives the dashed numeric form; otherwise the Japanese units are used. Numbers
// are not zero-padded, so 9:05:07 shows as 9:5:7.
QString LangFlag::DateTimeStamp(const QString& text, const QDateTime& now) const
{
    const QDate d = now.date();
    const QTime t = now.time();
    auto num = [](int v) { return QString::number(v); };
    if (lang_ != 0)
        return num(d.year()) + u'-' + num(d.month()) + u'-' + num(d.day()) + u"  "_s +
               num(t.hour()) + u':' + num(t.minute()) + u':' + num(t.second()) + u' ' + text;
    return num(d.year()) + u"年 "_s + num(d.month()) + u"月 "_s + num(d.day()) + u"日  "_s +
           num(t.hour()) + u"時"_s + num(t.minute()) + u"分"_s + num(t.second()) + u"秒 "_s +
           text;
}

QString LangFlag::FileNameOnly(const QString& path)
{
    // With no slash, lastIndexOf gives −1 and the whole path is returned.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString LangFlag::PathFromCurrentDir(const QString& path)
{
    return PathFromCurrentDir(path, QDir::currentPath());
}

QString LangFlag::PathFromCurrentDir(const QString& path, const QString& currentDir)
{
    // An empty path, or one not containing currentDir, gives an empty text. Otherwise the first
    // currentDir.size() characters are cut: "/home/a" with "/home/a/x.cas" gives "/x.cas".
    if (path.isEmpty() || !path.contains(currentDir))
        return QString();
    return path.mid(currentDir.size());
}

// Replaces lines with a two-program template. On the 1st, 4th, 7th and later calls with the same
// spacing, the typing tips are appended. Returns how many calls came before this one.
int LangFlag::NewTemplateText(QStringList& lines, const QString&)
{
    lines = {
        u"MAIN\tSTART"_s, u"\tLAD GR1,0"_s, QString(), u"\tRET"_s,  QString(),
        u"\tEND"_s,       u";--------------"_s, u"SUB1\tSTART"_s, QString(), u"\tRET"_s,
        QString(),        u"\tEND"_s,           u";--------------"_s,
    };
    const int earlier = templateCalls_;
    if (earlier % 3 == 0) {
        if (lang_ != 0)
            lines.append({
                u"; Type your source code in lowercase. "_s,
                u"; Then press Ctrl+Shift+O at the same time. "_s,
                u"; This will convert all the characters"_s,
                u"; to uppercase, excluding character constants,"_s,
                u"; such as DC 'sum is '."_s,
                u"; Ctrl+Shift+L converts the characters in the line"_s,
                u"; with a blinking cursor to uppercase."_s,
                u";-----------------------"_s,
            });
        else
            lines.append({
                u"; 小文字でタイピングをする便利な方法があります。"_s,
                u"; 初めソースコード全体を小文字でタイピングをします。"_s,
                u"; その後、Ctrl+Shift+O で大文字に変換できます。"_s,
                u"; 複数行を一括変換できるので便利です。"_s,
                u"; 文字列定数の内部は大文字変換をしません。"_s,
                u"; Ctrl+Shift+L カーソル行一行を大文字に変換します。"_s,
                u"; Ctrl+Shift+O 全行を大文字に変換します。"_s,
                u";-----------------------"_s,
            });
    }
    ++templateCalls_;
    return earlier;
}

QString LangFlag::TabToSpace(const QString& text, int width)
{
    if (!text.contains(u'\t'))
        return text;
    // A width below 1 would divide by zero.
    const int w = width < 1 ? 1 : width;
    QString out;
    out.reserve(text.size() + w * text.count(u'\t') + 8);
    for (int j = 0; j < text.size(); ++j) {
        // A tab at input index j becomes w − (j % w) spaces. For example, with width 4, a tab at j
        // = 1 gives 3 spaces.
        if (text[j] == u'\t')
            out.append(QString(w - (j % w), u' '));
        else
            out.append(text[j]);
    }
    return out;
}

StrConv::StrConv()
{
    registerInstance(pConv, this);
    // An empty locale name takes the locale from the environment.
    std::setlocale(LC_ALL, "");
}

// start is the index of the opening quote, and a doubled quote counts as part of the constant.
// Returns the index after the closing quote, or that of the terminating 0 when none is found. For
// example, 'A''B'x from 0 returns 6.
int StrConv::ScanQuotedConst(const char16_t* line, int start)
{
    int i = start + 1;
    while (line[i] != 0) {
        if (line[i] == u'\'') {
            if (line[i + 1] == u'\'') {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

// Finds the terminating 0, backs over trailing blanks and ends the text there. Returns the new
// length, which is 0 for an empty or all-blank buffer.
int StrConv::TrimRightBlank(char16_t* buffer)
{
    int n = 0;
    while (buffer[n] != 0)
        ++n;
    while (n > 0 && IsBlank(buffer[n - 1]))
        --n;
    buffer[n] = 0;
    return n;
}
