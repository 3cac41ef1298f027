// The report of a loaded text's characters that a save would change: bytes no encoding read,
// and characters the editor does not keep as they are.
#include "mainwindow/source_files.h"

#include "platform/message_box.h"
#include "platform/text_codec.h"

using namespace Qt::StringLiterals;

namespace {

// Why bytes of a loaded file stand as a replacement character: told only as it is, so a file
// whose bytes Shift_JIS reads is never said to be read by no encoding.
QString unreadableKindText(UnreadableKind kind, TextEncoding encoding, bool english)
{
    switch (kind) {
    case UnreadableKind::InNoEncoding:
        break;
    case UnreadableKind::NotInItsEncoding: {
        const QString name = encoding == TextEncoding::ShiftJis ? u"Shift_JIS"_s
                             : isUtf16(encoding)                ? u"UTF-16"_s
                                                                : u"UTF-8"_s;
        return english ? u"bytes that %1 does not read"_s.arg(name)
                       : u"%1 では読めないバイト"_s.arg(name);
    }
    case UnreadableKind::CutOffAtEnd:
        return english ? u"a character cut off at the end of the file"_s
                       : u"ファイルの末尾で途切れた文字"_s;
    }
    return english ? u"bytes that no supported encoding reads"_s
                   : u"対応するどの文字コードでも読めないバイト"_s;
}

// What a character of a loaded text turns into on the way through the editor
// and back to the file; empty for one that is kept. Bytes that were not read are told apart
// (unreadableKindText()).
QString unkeptKind(const QString& text, qsizetype i, bool english)
{
    const char16_t u = text.at(i).unicode();
    if (u == u'\r')
        return english ? u"a carriage return (CR) without a line feed"_s
                       : u"改行 (LF) を伴わない復帰 (CR)"_s;
    if (u == 0x2029)
        return english ? u"a paragraph separator (U+2029)"_s : u"段落区切り (U+2029)"_s;
    // The editor keeps these two for marks of its own and shows them as line breaks.
    if (u == 0xFDD0 || u == 0xFDD1) {
        const QString code = QString::number(int(u), 16).toUpper();
        return english ? u"a noncharacter (U+"_s + code + u')' : u"非文字 (U+"_s + code + u')';
    }
    const bool high = QChar::isHighSurrogate(u);
    const bool low = QChar::isLowSurrogate(u);
    const bool paired = (high && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ||
                        (low && i > 0 && text.at(i - 1).isHighSurrogate());
    if ((high || low) && !paired)
        return english ? u"an unpaired surrogate"_s : u"対になっていないサロゲート"_s;
    return QString();
}

QString unkeptCharactersText(const QStringList& entries, int more, const QString& path,
                             bool english)
{
    QString list = entries.join(u'\n');
    if (more > 0)
        list += english ? u"\n... and %1 more"_s.arg(more) : u"\n... ほか %1 か所"_s.arg(more);
    return english ? u"Some characters of this file cannot be kept as they are; "
                     u"saving will change them.\n%1\n%2\n"
                     u"The file stays as it is unless the text is saved."_s.arg(path, list)
                   : u"このファイルには、そのままでは保てない文字があります。"
                     u"保存するとそれらは変わります。\n%1\n%2\n"
                     u"テキストを保存しない限り、ファイルはそのままです。"_s.arg(path, list);
}

} // namespace

void SourceFiles::reportUnkeptCharacters(const DecodedText& decoded, const QString& path)
{
    constexpr int kListed = 10;
    const bool english = lang() != 0;
    const QString& text = decoded.text;
    // The reader's own places: the box names just what the decode lost, for the reason the
    // reading found.
    const QList<UnreadPlace>& places = decoded.unread;
    qsizetype nextPlace = 0;
    QStringList entries;
    int more = 0;
    int line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\n') {
            ++line;
            lineStart = i + 1;
            continue;
        }
        // The editor's lines end in LF alone: a CR before one is part of the break.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            continue;
        QString kind;
        if (nextPlace < places.size() && places.at(nextPlace).textIndex == i)
            kind = unreadableKindText(places.at(nextPlace++).kind, decoded.encoding, english);
        else
            kind = unkeptKind(text, i, english);
        if (kind.isEmpty())
            continue;
        if (entries.size() == kListed) {
            ++more;
            continue;
        }
        const QString place = QString::number(line) + u", "_s + QString::number(i - lineStart + 1);
        entries.append((english ? u"  line, column "_s : u"  行, 桁 "_s) + place + u": "_s + kind);
    }
    if (!entries.isEmpty())
        MessageDlg(unkeptCharactersText(entries, more, path, english), MsgIcon::Warning, BtnOk);
}
