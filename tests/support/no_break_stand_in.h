// The document's own find as the reference for the program's search, no-break spaces included.
#pragma once

#include "dialogs/editor_search.h"

#include <QChar>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>

// The document's own find reads a no-break space (U+00A0) as a blank; the program's search
// matches it as itself. Written as a private-use character, which the document's find takes as
// it is and which, as a no-break space, is neither a letter nor a digit nor has a case, a
// no-break space is found by the document's find where the program's finds it. Texts of the
// tests hold no such character of their own.
inline constexpr QChar kNoBreakStandIn{0xE000};

inline QString withNoBreakStandIns(QString text)
{
    return text.replace(QChar::Nbsp, kNoBreakStandIn);
}

inline QString withNoBreakSpaces(QString text)
{
    return text.replace(kNoBreakStandIn, QChar::Nbsp);
}

// The document's find flags for the program's options.
inline QTextDocument::FindFlags referenceFlags(const FindOptions& options)
{
    QTextDocument::FindFlags flags;
    flags.setFlag(QTextDocument::FindCaseSensitively, options.matchCase);
    flags.setFlag(QTextDocument::FindWholeWords, options.wholeWord);
    flags.setFlag(QTextDocument::FindBackward, !options.down);
    return flags;
}

// The document's own find from the cursor from on, with every place judged alone as the
// program's search judges it: the document's find, downwards, passes over the character behind a
// whole word it refuses, which the program's search takes when it stands alone.
inline QTextCursor referenceFind(const QTextDocument& doc, const QString& find,
                                 const QTextCursor& from, QTextDocument::FindFlags flags)
{
    if (!(flags & QTextDocument::FindWholeWords) || (flags & QTextDocument::FindBackward))
        return doc.find(find, from, flags);
    for (int place = from.selectionEnd();; ++place) {
        const QTextCursor found = doc.find(find, place, flags);
        if (found.isNull() || found.selectionStart() == place)
            return found;
    }
}
