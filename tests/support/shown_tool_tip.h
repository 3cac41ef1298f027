// A tool tip's text as Qt shows it, for tests.
#pragma once

#include <QString>
#include <QTextDocument>

// The text a tool tip shows: Qt takes one that looks like markup for a rich text, and shows
// that text's lines.
inline QString shownToolTip(const QString& tip)
{
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}
