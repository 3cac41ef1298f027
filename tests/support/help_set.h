// Helpers that read the help page set as it ships in the repository.
#pragma once

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The help page set as it ships in the repository: "Help_html/en" and "Help_html/ja".
namespace helpset {

inline QString root()
{
    return QStringLiteral(VORKENTA_SOURCE_DIR "/Help_html");
}

inline QString languageDir(bool english)
{
    return root() + (english ? QStringLiteral("/en") : QStringLiteral("/ja"));
}

// The file names of the pages of one language, sorted.
inline QStringList pages(bool english)
{
    return QDir(languageDir(english))
        .entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

inline QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The text of a page with its character references turned back into characters.
inline QString unescapeHtml(QString text)
{
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

// The element of a page that carries the id, its tags included; empty when none.
inline QString elementWithId(const QString& html, const QString& id)
{
    const QRegularExpression element(QStringLiteral("<(\\w+)[^>]*\\sid=\"") +
                                         QRegularExpression::escape(id) +
                                         QStringLiteral("\"[^>]*>(.*?)</\\1>"),
                                     QRegularExpression::DotMatchesEverythingOption);
    return element.match(html).captured(0);
}

// The texts of the <code> elements of some HTML (with a class or without), unescaped, without the
// tags inside them (a span that marks the language of a character).
inline QStringList codeTexts(const QString& html)
{
    static const QRegularExpression code(QStringLiteral("<code(?: [^>]*)?>(.*?)</code>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QStringList codes;
    for (auto it = code.globalMatch(html); it.hasNext();)
        codes << unescapeHtml(it.next().captured(1).remove(tag));
    return codes;
}

// The texts of the <code> elements inside the element that carries the id.
inline QStringList codesWithId(const QString& html, const QString& id)
{
    return codeTexts(elementWithId(html, id));
}

// The CASL II examples of a page: the contents of every <pre class="casl">, unescaped.
inline QStringList caslExamples(const QString& html)
{
    static const QRegularExpression pre(QStringLiteral("<pre class=\"casl\">(.*?)</pre>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    QStringList examples;
    for (auto it = pre.globalMatch(html); it.hasNext();)
        examples << unescapeHtml(it.next().captured(1));
    return examples;
}

} // namespace helpset
