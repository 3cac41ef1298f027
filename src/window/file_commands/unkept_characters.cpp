// The report of a loaded text's characters that a save would change: bytes no encoding read,
// and characters the editor does not keep as they are.
#include "file_commands/unkept_characters.h"

#include "file_commands/file_command_texts.h"
#include "platform/message_box.h"
#include "platform_ui/editor_text.h"

#include <QStringList>

namespace {

// What a character of a loaded text turns into on the way through the editor and back to the
// file; empty for one that is kept. Bytes that were not read are told apart by their place.
QString unkeptKind(const QString& text, qsizetype i, int langFlag)
{
    const char16_t u = text.at(i).unicode();
    if (u == u'\r')
        return loneCrKindText(langFlag);
    if (u == 0x2029)
        return paragraphSeparatorKindText(langFlag);
    // The editor keeps these two for marks of its own and shows them as line breaks.
    if (u == 0xFDD0 || u == 0xFDD1)
        return noncharacterKindText(u, langFlag);
    const bool high = QChar::isHighSurrogate(u);
    const bool low = QChar::isLowSurrogate(u);
    const bool paired = (high && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ||
                        (low && i > 0 && text.at(i - 1).isHighSurrogate());
    if ((high || low) && !paired)
        return unpairedSurrogateKindText(langFlag);
    return QString();
}

} // namespace

void reportUnkeptCharacters(int langFlag, const DecodedText& decoded, const QString& path)
{
    constexpr int kListed = 10;
    const QString& text = decoded.text;
    const QList<UnreadPlace>& places = decoded.unread;
    qsizetype nextPlace = 0;
    QStringList entries;
    int more = 0;
    UnkeptKinds kinds;
    int line = 1;
    qsizetype lineStart = 0;
    // A lone CR, U+2029 and the editor's two marks are named on the line they end; LF and CR LF,
    // which a save keeps, are not looked at.
    const EditorLineWalk::Taker look = [&](QStringView lineText, QStringView lineBreak) {
        const bool kept = lineBreak == u"\n" || lineBreak == u"\r\n";
        const qsizetype lineEnd = lineStart + lineText.size() + (kept ? 0 : lineBreak.size());
        for (qsizetype i = lineStart; i < lineEnd; ++i) {
            QString kind;
            const bool unread = nextPlace < places.size() && places.at(nextPlace).textIndex == i;
            if (unread)
                kind = unreadBytesKindText(places.at(nextPlace++).kind, decoded.encoding,
                                           langFlag);
            else
                kind = unkeptKind(text, i, langFlag);
            if (kind.isEmpty())
                continue;
            (unread ? kinds.unread : kinds.changed) = true;
            if (entries.size() < kListed)
                entries.append(unkeptPlaceText(line, i - lineStart + 1, kind, langFlag));
            else
                ++more;
        }
        ++line;
        lineStart += lineText.size() + lineBreak.size();
        return true;
    };
    EditorLineWalk lines;
    lines.walk(text, look);
    lines.finish(look);
    if (!entries.isEmpty())
        MessageDlg(unkeptCharactersText(entries, more, path, kinds, langFlag), MsgIcon::Warning,
                   BtnOk);
}
