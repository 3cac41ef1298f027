// Tests of the small widget helpers: editor text, status bar panels, clipboard.
#include "platform/clipboard.h"
#include "platform/editor_text.h"
#include "platform/panel_status_bar.h"
#include "support/qt_print.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(EditorText, LinesInAndOut)
{
    QPlainTextEdit editor;
    setEditorLines(&editor, {u"A"_s, QString(), u"\tB"_s});
    EXPECT_EQ(editorLines(&editor), (QStringList{u"A"_s, QString(), u"\tB"_s}));
    EXPECT_EQ(caretLine(&editor), 2);
    EXPECT_EQ(caretColumn(&editor), 2);
    editor.undo();
    EXPECT_TRUE(editor.toPlainText().isEmpty());
}

// The lines are kept between reads; every kind of change must be seen at the next one.
TEST(EditorText, LinesFollowEveryChangeOfTheText)
{
    QPlainTextEdit editor;
    editor.setPlainText(u"A\nB"_s);
    EXPECT_EQ(editorLines(&editor), (QStringList{u"A"_s, u"B"_s}));
    editor.setPlainText(u"C\nD"_s);
    EXPECT_EQ(editorLines(&editor), (QStringList{u"C"_s, u"D"_s}));
    QTextCursor cursor(editor.document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(u"E"_s);
    EXPECT_EQ(editorLines(&editor), (QStringList{u"C"_s, u"DE"_s}));
    editor.undo();
    EXPECT_EQ(editorLines(&editor), (QStringList{u"C"_s, u"D"_s}));
    setEditorLines(&editor, {u"F"_s});
    EXPECT_EQ(editorLines(&editor), QStringList{u"F"_s});
    // Another editor, and a document put in place of the first.
    QPlainTextEdit other;
    other.setPlainText(u"G"_s);
    EXPECT_EQ(editorLines(&other), QStringList{u"G"_s});
    EXPECT_EQ(editorLines(&editor), QStringList{u"F"_s});
    auto* replacement = new QTextDocument(u"H"_s, &editor);
    replacement->setDocumentLayout(new QPlainTextDocumentLayout(replacement));
    editor.setDocument(replacement);
    EXPECT_EQ(editorLines(&editor), QStringList{u"H"_s});
    editor.clear();
    EXPECT_EQ(editorLines(&editor), QStringList{QString()});
}

TEST(EditorText, ALineBreakAtTheEndOpensNoLine)
{
    struct Case {
        const char16_t* text;
        int lines;
    };
    for (const Case& c : {Case{u"", 0}, Case{u"A", 1}, Case{u"A\nB", 2}, Case{u"A\nB\n", 2},
                          Case{u"A\n\n", 2}, Case{u"\n", 1}, Case{u" ", 1}}) {
        QPlainTextEdit editor;
        editor.setPlainText(QString::fromUtf16(c.text));
        EXPECT_EQ(editorLineCount(&editor), c.lines) << editor.toPlainText().toStdString();
    }
}

TEST(PanelStatusBar, PanelsOutsideTheBarAreIgnored)
{
    PanelStatusBar bar(2);
    bar.setPanelText(1, u"(line, col)=(1, 1)"_s);
    bar.setPanelText(2, u"nowhere"_s);
    bar.setPanelText(-1, u"nowhere"_s);
    EXPECT_EQ(bar.panelText(1), u"(line, col)=(1, 1)"_s);
    EXPECT_TRUE(bar.panelText(5).isEmpty());
}

TEST(Clipboard, TextRoundTrips)
{
    ASSERT_TRUE(setClipboardText(u"コピー\r\n"_s));
    EXPECT_EQ(clipboardText(), u"コピー\r\n"_s);
}

} // namespace
