/*
 * Detects, writes and converts line-end styles: detection judges the whole text by its first LF,
 * and conversion folds CR LF to LF before any widening to CR LF.
 */
#include "platform/line_ends.h"

LineEnding detectLineEnding(const QString& text, LineEnding ifNone)
{
    const qsizetype lf = text.indexOf(u'\n');
    if (lf < 0)
        return ifNone;
    return lf > 0 && text.at(lf - 1) == u'\r' ? LineEnding::CRLF : LineEnding::LF;
}

QString lineBreakText(LineEnding ending)
{
    return ending == LineEnding::CRLF ? QStringLiteral("\r\n") : QStringLiteral("\n");
}

QString convertLineEndings(const QString& text, LineEnding ending)
{
    QString result = text;
    // Folding first keeps an existing CR LF from turning into CR CR LF.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (ending == LineEnding::CRLF)
        result.replace(u'\n', lineBreakText(ending));
    return result;
}

QString withLfBreaks(const QString& text)
{
    // Any CR left after the folding is lone and becomes its own LF, e.g. "a\r\r\nb" folds to
    // "a\r\nb", then reads "a\n\nb".
    return convertLineEndings(text, LineEnding::LF).replace(u'\r', u'\n');
}
