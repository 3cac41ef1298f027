// Bytes carried in the formats of the editor's characters and line breaks.
#include "platform_ui/held_bytes.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace {

// A character's bytes: the encoding's family, the character, then the bytes. A character typed
// behind it takes its format, so the bytes count only for the character they were read as.
const int kHeldCharacter = QTextFormat::UserProperty + 0x4B0;
// A line break's bytes: the encoding's family, then the bytes.
const int kHeldLineEnd = QTextFormat::UserProperty + 0x4B1;

// Encodings that write the same bytes for a text, marks aside: bytes read in one are written in
// another of the family alone.
char familyOf(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        return 1;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16LEUnmarked:
        return 2;
    case TextEncoding::Utf16BE:
    case TextEncoding::Utf16BEUnmarked:
        return 3;
    case TextEncoding::ShiftJis:
        break;
    }
    return 4;
}

// The bytes a format carries for the character, in the family; none where it carries none, or
// carries them for another character or family.
QByteArray carriedFor(const QTextFormat& format, char16_t unit, char family)
{
    const QVariant held = format.property(kHeldCharacter);
    if (!held.isValid())
        return {};
    const QByteArray bytes = held.toByteArray();
    if (bytes.size() < 4 || bytes[0] != family ||
        char16_t(uchar(bytes[1]) << 8 | uchar(bytes[2])) != unit)
        return {};
    return bytes.sliced(3);
}

QByteArray heldCharacter(char family, char16_t unit, const QByteArray& bytes)
{
    QByteArray value;
    value.reserve(3 + bytes.size());
    value.append(family).append(char(unit >> 8)).append(char(unit & 0xFF)).append(bytes);
    return value;
}

// The format of the break that ends the block; the block's own when it is the last, which no
// break ends.
QTextCharFormat breakFormat(const QTextBlock& block)
{
    const QTextBlock next = block.next();
    return next.isValid() ? next.charFormat() : QTextCharFormat();
}

// Sets or clears (an invalid value) the end the block's break carries: one step of the edit
// the cursor is in.
void setLineEnd(QTextDocument* doc, const QTextBlock& block, const QVariant& end)
{
    if (!block.next().isValid())
        return;
    QTextCharFormat format = breakFormat(block);
    if (format.property(kHeldLineEnd) == end)
        return;
    if (end.isValid())
        format.setProperty(kHeldLineEnd, end);
    else
        format.clearProperty(kHeldLineEnd);
    QTextCursor at(doc);
    const int position = block.position() + block.length() - 1;
    at.setPosition(position);
    at.setPosition(position + 1, QTextCursor::KeepAnchor);
    at.setCharFormat(format);
}

} // namespace

QTextCharFormat withoutHeldBytes(QTextCharFormat format)
{
    format.clearProperty(kHeldCharacter);
    format.clearProperty(kHeldLineEnd);
    return format;
}

void setTextCarryingNothing(QPlainTextEdit* editor, const QString& text)
{
    QTextCursor caret = editor->textCursor();
    caret.clearSelection();
    editor->setTextCursor(caret);
    editor->setCurrentCharFormat(withoutHeldBytes(editor->currentCharFormat()));
    editor->setPlainText(text);
}

void carryHeldBytes(QPlainTextEdit* editor, const QString& shown, const HeldBytes& held,
                    TextEncoding encoding)
{
    const char family = familyOf(encoding);
    const QByteArray paragraphBreak = encodeBody(QString(QChar::ParagraphSeparator), encoding);
    // Where each of the file's lines starts in the text, and its length there.
    std::vector<std::pair<qsizetype, qsizetype>> lines;
    std::vector<qsizetype> paragraphBreaks;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= shown.size(); ++i) {
        if (i == shown.size() || shown[i] == u'\n') {
            lines.emplace_back(start, i - start);
            start = i + 1;
        } else if (shown[i] == QChar::ParagraphSeparator) {
            paragraphBreaks.push_back(i);
        }
    }
    if (held.characters.empty() && held.ends.empty() && paragraphBreaks.empty())
        return;
    QTextDocument* doc = editor->document();
    const bool modified = doc->isModified();
    // Loading left nothing to undo; the marks add nothing to it.
    doc->setUndoRedoEnabled(false);
    QTextCursor at(doc);
    // One edit: the editor lays the text out once, not once a mark.
    at.beginEditBlock();
    const auto mark = [&](qsizetype position, int property, const QByteArray& value) {
        at.setPosition(int(position));
        at.setPosition(int(position) + 1, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setProperty(property, value);
        at.mergeCharFormat(format);
    };
    for (const HeldBytes::Character& c : held.characters) {
        if (std::size_t(c.line) >= lines.size() || c.column >= lines[std::size_t(c.line)].second)
            continue;
        mark(lines[std::size_t(c.line)].first + c.column, kHeldCharacter,
             heldCharacter(family, c.unit, c.bytes));
    }
    for (const auto& [line, end] : held.ends) {
        if (std::size_t(line) + 1 >= lines.size())
            continue;
        const auto [lineStart, length] = lines[std::size_t(line)];
        mark(lineStart + length, kHeldLineEnd, QByteArray(1, family) + end);
    }
    for (const qsizetype position : paragraphBreaks)
        mark(position, kHeldLineEnd, QByteArray(1, family) + paragraphBreak);
    at.endEditBlock();
    doc->setUndoRedoEnabled(true);
    doc->setModified(modified);
}

std::optional<QByteArray> editorBytes(const QPlainTextEdit* editor, TextEncoding encoding,
                                      const QString& lineBreak, const ShiftJisCodes& codes,
                                      std::span<const std::size_t> afresh)
{
    const char family = familyOf(encoding);
    const bool shiftJis = encoding == TextEncoding::ShiftJis;
    const QTextDocument* doc = editor->document();
    // Which of the document's formats carry bytes: most of a text carries none, and is written
    // a stretch at a time from the document's own text, its breaks as U+2029.
    const QList<QTextFormat> formats = doc->allFormats();
    std::vector<char> carries(std::size_t(formats.size()), 0);
    bool anyCharacter = false;
    for (qsizetype i = 0; i < formats.size(); ++i) {
        if (formats[i].hasProperty(kHeldCharacter)) {
            carries[std::size_t(i)] |= 1;
            anyCharacter = true;
        }
        if (formats[i].hasProperty(kHeldLineEnd))
            carries[std::size_t(i)] |= 2;
    }
    const auto carriesAt = [&](int index, int what) {
        return index >= 0 && std::size_t(index) < carries.size() &&
               (carries[std::size_t(index)] & what) != 0;
    };
    QString raw = doc->toRawText();
    if (raw.size() >= doc->characterCount())
        raw.truncate(doc->characterCount() - 1);
    QByteArray out;
    out.reserve(raw.size() + raw.size() / 4);
    // Codes of several for one character that a line carries, for the same characters typed in
    // it; the file's where the line carries none.
    ShiftJisCodes lineCodes;
    const ShiftJisCodes* written = &codes;
    bool failed = false;
    qsizetype from = 0; // where the text not yet written starts
    const auto flush = [&](qsizetype to) {
        if (to <= from)
            return;
        QString part = raw.sliced(from, to - from);
        part.replace(QChar::ParagraphSeparator, lineBreak);
        const QByteArray bytes = encodeBody(part, encoding, *written);
        // Shift_JIS writes a substitute for a character it lacks.
        if (shiftJis && decodeBody(bytes, encoding) != part)
            failed = true;
        out.append(bytes);
        from = to;
    };
    bool anyEnd = false;
    // The characters that formats carry bytes for: only where one of them stands is a
    // character's format looked at.
    std::vector<bool> carried(0x10000, false);
    for (qsizetype i = 0; i < formats.size(); ++i) {
        anyEnd = anyEnd || (carries[std::size_t(i)] & 2) != 0;
        const QByteArray held = formats[i].property(kHeldCharacter).toByteArray();
        if (held.size() >= 4 && held[0] == family)
            carried[uchar(held[1]) << 8 | uchar(held[2])] = true;
    }
    std::vector<int> candidates;
    if (anyCharacter)
        for (qsizetype i = 0; i < raw.size(); ++i)
            if (carried[raw[i].unicode()])
                candidates.push_back(int(i));
    auto candidate = candidates.cbegin();
    // Block by block, its number and place counted along: asking a block for them searches.
    int number = 0;
    int position = 0;
    for (QTextBlock b = doc->begin(); b.isValid() && !failed;
         position += b.length(), b = b.next(), ++number) {
        if (shiftJis && written != &codes) {
            flush(position);
            written = &codes;
        }
        const int blockEnd = position + b.length() - 1;
        while (!afresh.empty() && afresh.front() < std::size_t(number))
            afresh = afresh.subspan(1);
        const bool fresh = !afresh.empty() && afresh.front() == std::size_t(number);
        for (QTextBlock::iterator it = candidate != candidates.cend() && *candidate < blockEnd
                                           ? b.begin()
                                           : QTextBlock::iterator();
             candidate != candidates.cend() && *candidate < blockEnd && !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int end = fragment.position() + fragment.length();
            for (; candidate != candidates.cend() && *candidate < end; ++candidate) {
                const int at = *candidate;
                if (fresh || !carriesAt(fragment.charFormatIndex(), 1))
                    continue;
                const QChar c = raw[at];
                const QByteArray bytes =
                    carriedFor(formats[fragment.charFormatIndex()], c.unicode(), family);
                if (bytes.isEmpty())
                    continue;
                flush(at);
                out.append(bytes);
                from = at + 1;
                if (shiftJis && bytes.size() == 2 && c != QChar::ReplacementCharacter) {
                    if (written == &codes)
                        lineCodes = codes;
                    lineCodes.insert(c.unicode(), bytes);
                    written = &lineCodes;
                }
            }
        }
        while (candidate != candidates.cend() && *candidate < blockEnd)
            ++candidate;
        if (!anyEnd)
            continue;
        const QTextBlock next = b.next();
        if (!next.isValid())
            break;
        const int index = next.charFormatIndex();
        if (!carriesAt(index, 2))
            continue;
        const QByteArray end = formats[index].property(kHeldLineEnd).toByteArray();
        if (end.size() > 1 && end[0] == family) {
            flush(blockEnd);
            out.append(QByteArrayView(end).sliced(1));
            from = blockEnd + 1;
        }
    }
    flush(raw.size());
    if (failed)
        return std::nullopt;
    return out;
}

bool carriesBytes(const QTextBlock& block, int from, int to)
{
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int start = fragment.position() - block.position();
        if (start < to && start + fragment.length() > from &&
            fragment.charFormat().hasProperty(kHeldCharacter))
            return true;
    }
    return false;
}

void removeKeepingLineEnds(QTextCursor& cursor)
{
    if (!cursor.hasSelection())
        return;
    QTextDocument* doc = cursor.document();
    const QTextBlock first = doc->findBlock(cursor.selectionStart());
    const QTextBlock last = doc->findBlock(cursor.selectionEnd());
    // Text left of the first line and none of the last: what is left is the first line.
    const bool firstStays = first != last && cursor.selectionStart() > first.position() &&
                            cursor.selectionEnd() == last.position() + last.length() - 1;
    const QVariant end = breakFormat(first).property(kHeldLineEnd);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    if (firstStays)
        setLineEnd(doc, cursor.block(), end);
    cursor.endEditBlock();
}

void insertKeepingLineEnds(QTextCursor& cursor, const std::function<void(QTextCursor&)>& insert)
{
    QTextDocument* doc = cursor.document();
    cursor.beginEditBlock();
    removeKeepingLineEnds(cursor);
    const int at = cursor.position();
    const int before = cursor.positionInBlock();
    const bool nothingAfter = cursor.atBlockEnd();
    const int blocks = doc->blockCount();
    insert(cursor);
    if (doc->blockCount() > blocks && nothingAfter) {
        const QTextBlock first = doc->findBlock(at);
        const QTextBlock last = cursor.block();
        // The line is the part that holds its text; an empty line broken by one break alone
        // (Enter) stays the first, as a line broken at its end does, and lines put in front of
        // it leave it the last.
        const bool oneBreak =
            doc->blockCount() == blocks + 1 && first.length() == 1 && last.length() == 1;
        const bool firstIsTheLine = before > 0 || oneBreak;
        if (firstIsTheLine) {
            const QVariant own = breakFormat(last).property(kHeldLineEnd);
            const QVariant put = breakFormat(first).property(kHeldLineEnd);
            setLineEnd(doc, last, put);
            setLineEnd(doc, first, own);
        }
    }
    cursor.endEditBlock();
}

HeldText heldTextOf(const QTextCursor& selection)
{
    HeldText held;
    const QTextDocument* doc = selection.document();
    const int from = selection.selectionStart();
    const int to = selection.selectionEnd();
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = std::max(from, fragment.position());
            const int end = std::min(to, fragment.position() + fragment.length());
            if (start < end)
                held.runs.push_back(
                    {fragment.text().sliced(start - fragment.position(), end - start),
                     fragment.charFormat(), false});
        }
        const int breakAt = b.position() + b.length() - 1;
        if (b.next().isValid() && breakAt >= from && breakAt < to)
            held.runs.push_back({QString(), breakFormat(b), true});
    }
    return held;
}

void insertHeldText(QTextCursor& cursor, const HeldText& held)
{
    for (const HeldText::Run& run : held.runs) {
        if (run.lineBreak)
            cursor.insertBlock(cursor.blockFormat(), run.format);
        else
            cursor.insertText(run.text, run.format);
    }
}
