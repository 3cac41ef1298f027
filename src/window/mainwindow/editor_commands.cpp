// How the editor's lines are turned to upper case and commented out or back in.
#include "mainwindow/editor_commands.h"

#include "platform_ui/editor_text.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Only the ASCII blank counts here: a TAB before the ";" makes the line code to convert.
bool isCommentOrBlankLine(const QString& line)
{
    // The first character that is not an ASCII blank decides the line, so "  ;x" is a comment line
    // and "\t;x" is not; an empty or all-blank line counts as blank.
    for (QChar c : line) {
        if (c == u' ')
            continue;
        return c == u';';
    }
    return true;
}

void replaceLineText(QPlainTextEdit* editor, int line, const QString& text)
{
    const QTextBlock block = editor->document()->findBlockByNumber(line);
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    replaceBlockText(cursor, block, text);
}

} // namespace

QString UpperCaseOutsideQuotes(const QString& line)
{
    if (isCommentOrBlankLine(line))
        return line;
    QString out = line;
    bool quoted = false;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        // The first apostrophe opens a constant; inside it, a doubled one is skipped as a pair, so
        // "ld 'a''b';c" becomes "LD 'a''b';c", with the comment left untouched.
        if (c == u'\'') {
            if (!quoted)
                quoted = true;
            else if (i + 1 < out.size() && out[i + 1] == u'\'')
                ++i; // a doubled apostrophe stands for one and keeps the constant open
            else
                quoted = false;
            continue;
        }
        if (quoted)
            continue;
        // Outside quotes, a ";" starts the comment and ends the conversion.
        if (c == u';')
            break;
        // Subtracting 32 turns ASCII 'a' (97) into 'A' (65); every other character, non-ASCII
        // letters included, stays as it is.
        if (c >= u'a' && c <= u'z')
            out[i] = QChar(c.unicode() - 32);
    }
    return out;
}

void ALineUpperCase(QPlainTextEdit* editor, int line)
{
    if (editor->isReadOnly())
        return;
    const QTextBlock block = editor->document()->findBlockByNumber(line);
    if (block.isValid())
        replaceLineText(editor, line, UpperCaseOutsideQuotes(block.text()));
}

void AllLineUpperCase(QPlainTextEdit* editor)
{
    if (editor->isReadOnly())
        return;
    QString text = editorText(editor);
    qsizetype end = text.size();
    // Trimming first means an editor holding only blanks and line ends ends up with one empty
    // line.
    while (end > 0) {
        const QChar c = text[end - 1];
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            break;
        --end;
    }
    text.truncate(end);
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        line = UpperCaseOutsideQuotes(line);
    setEditorLines(editor, lines);
}

void ToggleCommentLine(QPlainTextEdit* editor, int line)
{
    if (editor->isReadOnly())
        return;
    const QTextBlock block = editor->document()->findBlockByNumber(line);
    if (!block.isValid())
        return;
    const QString text = block.text();
    // Only the very first character is checked: ";;x" becomes ";x", and " ;x" becomes "; ;x".
    replaceLineText(editor, line, text.startsWith(u';') ? text.mid(1) : u';' + text);
}
