// Tests of the small widget helpers: editor text, status bar panels, clipboard.
#include "platform_ui/clipboard.h"
#include "platform_ui/editor_text.h"
#include "platform_ui/panel_status_bar.h"
#include "support/qt_print.h"

#include <QPlainTextEdit>
#include <QTextBlock>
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

// An edit of "L0\nL1\nL2\nL3" after its lines were marked, and whether the four lines stand.
struct MarkedEdit {
    const char* name;
    void (*edit)(QPlainTextEdit& editor);
    bool stand;
};

QTextCursor cursorAt(QPlainTextEdit& editor, int line, int column)
{
    QTextCursor cursor(editor.document()->findBlockByNumber(line));
    cursor.setPosition(cursor.position() + column);
    return cursor;
}

const MarkedEdit kMarkedEdits[] = {
    {"Nothing", [](QPlainTextEdit&) {}, true},
    {"TypedInALine", [](QPlainTextEdit& e) { cursorAt(e, 1, 1).insertText(u"xy"_s); }, true},
    {"ALineEmptied",
     [](QPlainTextEdit& e) {
         QTextCursor c = cursorAt(e, 2, 0);
         c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
         c.removeSelectedText();
     },
     true},
    // A new line after the last, where no line was.
    {"BreakAtTheEndOfTheLastLine", [](QPlainTextEdit& e) { cursorAt(e, 3, 2).insertText(u"\n"_s); },
     false},
    {"BreakInALine", [](QPlainTextEdit& e) { cursorAt(e, 1, 1).insertText(u"\n"_s); }, false},
    {"BreakAtTheStartOfALine", [](QPlainTextEdit& e) { cursorAt(e, 1, 0).insertText(u"\n"_s); },
     false},
    {"TwoLinesJoined", [](QPlainTextEdit& e) { cursorAt(e, 2, 0).deletePreviousChar(); }, false},
    {"TheLastTwoLinesJoined", [](QPlainTextEdit& e) { cursorAt(e, 3, 0).deletePreviousChar(); },
     false},
    {"BreakInsertedAndUndone",
     [](QPlainTextEdit& e) {
         cursorAt(e, 1, 1).insertText(u"\n"_s);
         e.undo();
     },
     false},
    {"LineRemovedAndAnotherInsertedInOneStep",
     [](QPlainTextEdit& e) {
         QTextCursor c = cursorAt(e, 0, 0);
         c.beginEditBlock();
         c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
         c.removeSelectedText();
         cursorAt(e, 2, 2).insertText(u"\nL0"_s);
         c.endEditBlock();
     },
     false},
    {"TheSameTextPutInPlace", [](QPlainTextEdit& e) { e.setPlainText(u"L0\nL1\nL2\nL3"_s); },
     false},
};

TEST(EditorText, MarkedLinesStandThroughEditsWithinTheirText)
{
    for (const MarkedEdit& c : kMarkedEdits) {
        SCOPED_TRACE(c.name);
        QPlainTextEdit editor;
        editor.setPlainText(u"L0\nL1\nL2\nL3"_s);
        markEditorLines(&editor);
        // Asked before the edit, so a kept answer would show.
        ASSERT_TRUE(editorLinesStand(&editor, 4));
        c.edit(editor);
        EXPECT_EQ(editorLinesStand(&editor, 4), c.stand);
        // Marked again, the lines as they are now stand.
        markEditorLines(&editor);
        EXPECT_TRUE(editorLinesStand(&editor, editor.document()->blockCount()));
    }
}

TEST(EditorText, LinesAfterTheLineThatFollowedTheCountedOnesMayComeAndGo)
{
    // Three lines and the empty one after the last line break.
    QPlainTextEdit editor;
    editor.setPlainText(u"L0\nL1\nL2\n"_s);
    markEditorLines(&editor);
    cursorAt(editor, 3, 0).insertText(u"X\nY"_s);
    EXPECT_TRUE(editorLinesStand(&editor, 3));
    // A break at the start of the last line moves its text to a new line.
    cursorAt(editor, 2, 0).insertText(u"\n"_s);
    EXPECT_EQ(editorLines(&editor),
              (QStringList{u"L0"_s, u"L1"_s, QString(), u"L2"_s, u"X"_s, u"Y"_s}));
    EXPECT_FALSE(editorLinesStand(&editor, 3));
    EXPECT_TRUE(editorLinesStand(&editor, 2));
    EXPECT_TRUE(editorLinesStand(&editor, 0));
    // Without a line after the last: a line added there is a line inserted.
    editor.setPlainText(u"L0\nL1"_s);
    markEditorLines(&editor);
    cursorAt(editor, 1, 2).insertText(u"\n"_s);
    EXPECT_FALSE(editorLinesStand(&editor, 2));
    // Another editor's lines are judged by their own marks.
    QPlainTextEdit other;
    other.setPlainText(u"L0\nL1"_s);
    EXPECT_FALSE(editorLinesStand(&other, 2));
    EXPECT_TRUE(editorLinesStand(&editor, 1));
}

TEST(EditorText, HeldLinesAreTheLinesTheEditorCounts)
{
    QPlainTextEdit editor;
    editor.setPlainText(u"A\n\tB\n"_s);
    EXPECT_TRUE(editorHoldsLines(&editor, {u"A"_s, u"\tB"_s}));
    EXPECT_FALSE(editorHoldsLines(&editor, {u"A"_s, u"\tB"_s, QString()}));
    EXPECT_FALSE(editorHoldsLines(&editor, {u"A"_s, u" B"_s}));
    EXPECT_FALSE(editorHoldsLines(&editor, {u"A"_s}));
    cursorAt(editor, 0, 1).insertText(u"x"_s);
    EXPECT_FALSE(editorHoldsLines(&editor, {u"A"_s, u"\tB"_s}));
    editor.undo();
    EXPECT_TRUE(editorHoldsLines(&editor, {u"A"_s, u"\tB"_s}));
    editor.clear();
    EXPECT_TRUE(editorHoldsLines(&editor, {}));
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
