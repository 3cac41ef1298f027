// Tests of the link from an editor line to its memory rows after an assembly.
#include "controller/tmainform.h"
#include "dialogs/go_to_line_dialog.h"
#include "machine/assembly_listing.h"
#include "machine/comet2.h"
#include "machine/machine_grids.h"
#include "platform/string_grid.h"
#include "platform_ui/editor_text.h"
#include "platform_ui/string_grid_view.h"
#include "support/quiet_form.h"
#include "support/replace_all_dialog.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// START takes the first word, so ST lies at 10 and 11: LD 1-2, ADDA 3-4, SUBA 5-6,
// ADDA GR1,GR1 7, CPA 8-9.
const QString kSmallProgram = u"PGM\tSTART\n"
                              u"\tLD\tGR1,A\n"
                              u"\tADDA\tGR1,B\n"
                              u"\tSUBA\tGR1,B\n"
                              u"\tADDA\tGR1,GR1\n"
                              u"\tCPA\tGR1,A\n"
                              u"\tST\tGR1,ANS\n"
                              u"\tRET\n"
                              u"A\tDC\t3\n"
                              u"B\tDC\t4\n"
                              u"ANS\tDS\t1\n"
                              u"\tEND\n"_s;
constexpr int kStLine = 6;
constexpr int kStFirstRow = 10;

// The window shown with the small program assembled, so clicks land on laid-out lines.
class EditorMemoryLink : public ::testing::Test, protected QuietForm {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(assembleAndShow(u"link.txt"_s, kSmallProgram));
        mry()->setSelection(GridRect{0, 0, 0, 0});
    }

    // The program assembled from a file of that name, and the window shown.
    void assembleAndShow(const QString& fileName, const QString& program)
    {
        form.SetFilenameAtPresent(dir.filePath(fileName));
        form.Memo->setPlainText(program);
        form.AssembleActionExecute();
        ASSERT_NE(MainForm->mm, nullptr) << boxes.texts.join(u"|"_s).toStdString();
        ASSERT_FALSE(form.Memo->document()->isModified());
        form.resize(1280, 800);
        form.show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        if (MainForm && MainForm->mm)
            form.KExitActionExecute();
    }

    StringGrid* mry() const { return form.MryStrGrid->grid(); }
    // A point inside line n of the editor, in its viewport.
    QPoint pointOnLine(int n) const
    {
        const QTextBlock block = form.Memo->document()->findBlockByNumber(n);
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock);
        return form.Memo->cursorRect(cursor).center() - QPoint(2, 0);
    }

public:
    // The file written (with CR LF line ends if asked) and opened by the File Open command.
    void openFile(const QString& fileName, const QString& text, bool crlf = false)
    {
        const QString path = dir.filePath(fileName);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            QString written = text;
            if (crlf)
                written.replace(u"\n"_s, u"\r\n"_s);
            file.write(written.toUtf8());
        }
        form.files().chooseOpenFile() = [path](const FileDialogRequest&) { return path; };
        form.FileOpenMenuItem->trigger();
        ASSERT_EQ(form.GetFilenameAtPresent(), path);
        ASSERT_FALSE(form.Memo->document()->isModified());
    }
    // A click on editor line n, and the memory grid's selection once the caret has moved; the
    // grid's selection is parked at the corner first, where a click that selects nothing
    // leaves it.
    GridRect clickLine(int n)
    {
        mry()->setSelection(GridRect{0, 0, 0, 0});
        QTest::mouseClick(form.Memo->viewport(), Qt::LeftButton, {}, pointOnLine(n));
        QCoreApplication::processEvents();
        return mry()->selection();
    }
    // A click on the word column of a memory row, and what it leaves selected in the editor.
    QString clickWord(int row)
    {
        mry()->setTopRow(row);
        QCoreApplication::processEvents();
        StringGridView* view = form.MryStrGrid;
        const QPoint at = view->visualRect(view->gridModel()->indexOfCell(4, row)).center();
        EXPECT_EQ(view->cellAt(at), QPoint(4, row));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        return form.Memo->textCursor().selectedText();
    }
    // The caret put on a line: its start, or its end for a column of -1.
    void caretAt(int line, int column = 0)
    {
        const QTextBlock block = form.Memo->document()->findBlockByNumber(line);
        QTextCursor cursor(block);
        if (column < 0)
            cursor.movePosition(QTextCursor::EndOfBlock);
        else
            cursor.setPosition(block.position() + column);
        form.Memo->setTextCursor(cursor);
        form.Memo->setFocus();
    }
    void press(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(form.Memo, Qt::Key(key), modifiers);
    }
    void type(const QString& text) { QTest::keyClicks(form.Memo, text); }
    void setModifiedFlag() { form.Memo->document()->setModified(true); }
    // Ctrl+V with text on the clipboard, which gets its own text back afterwards.
    void paste(const QString& text)
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        const QString kept = clipboard->text();
        clipboard->setText(text);
        press(Qt::Key_V, Qt::ControlModifier);
        clipboard->setText(kept);
    }
    // Replace All of the replace dialog.
    void replaceAll(const QString& text, const QString& replacement)
    {
        replaceAllThroughDialog(form, text, replacement);
    }
    // Line n through the Go to line action, whose dialog has the controller select the line
    // after OK, and what it selects in the editor.
    QString goToLine(int n)
    {
        dialogs.answer = [n](QDialog& dialog) {
            auto& goTo = static_cast<TGoToLineForm&>(dialog);
            goTo.LineNrEdit->setText(QString::number(n));
            goTo.OkBitBtn->click();
        };
        form.GotoLineAction->trigger();
        dialogs.answer = {};
        EXPECT_EQ(dialogs.names.takeLast(), u"GoToLineForm"_s);
        return form.Memo->textCursor().selectedText();
    }
    // A click on a row of the message grid, and what it selects in the editor.
    QString clickMessageRow(int row)
    {
        StringGridView* view = form.MsgStrGrid;
        const QPoint at = view->visualRect(view->gridModel()->indexOfCell(1, row)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        return form.Memo->textCursor().selectedText();
    }
};

// The rows a click on the ST line selects, and the text a click on its first word selects.
const GridRect kStRows{1, kStFirstRow, 7, kStFirstRow + 1};
const QString kStCode = u"ST\tGR1,ANS"_s;
const GridRect kNoRows{0, 0, 0, 0};

TEST_F(EditorMemoryLink, TheFixtureStoresAtTheRowsTheTestExpects)
{
    // ST GR1 is #1110; its address word follows.
    EXPECT_EQ(MainForm->mm->GetMryVal(kStFirstRow), 0x1110);
    EXPECT_EQ(assemblyListing().LineAdrOfLine(kStLine), kStFirstRow);
}

TEST_F(EditorMemoryLink, ClickOnALineSelectsItsMemoryRowsOnceTheCaretHasMoved)
{
    QTest::mouseClick(form.Memo->viewport(), Qt::LeftButton, {}, pointOnLine(kStLine));
    EXPECT_EQ(form.Memo->textCursor().blockNumber(), kStLine);
    // The press moves the caret after the handler: the rows follow once the loop runs.
    EXPECT_EQ(mry()->selection(), (GridRect{0, 0, 0, 0}));
    QCoreApplication::processEvents();
    EXPECT_EQ(mry()->selection(), (GridRect{1, kStFirstRow, 7, kStFirstRow + 1}));
    // Three rows above the line's words stay in view.
    EXPECT_EQ(mry()->topRow(), kStFirstRow - 3);
}

TEST_F(EditorMemoryLink, DoubleClickOnALineSelectsItsMemoryRowsAtOnce)
{
    // The first click of the pair puts the caret on the line, as a real double click does.
    QTest::mouseClick(form.Memo->viewport(), Qt::LeftButton, {}, pointOnLine(kStLine));
    QTest::mouseDClick(form.Memo->viewport(), Qt::LeftButton, {}, pointOnLine(kStLine));
    // The double click itself selects, before the presses' own handling has run.
    EXPECT_EQ(mry()->selection(), (GridRect{1, kStFirstRow, 7, kStFirstRow + 1}));
    QCoreApplication::processEvents();
    EXPECT_EQ(mry()->selection(), (GridRect{1, kStFirstRow, 7, kStFirstRow + 1}));
}

TEST_F(EditorMemoryLink, NothingIsSelectedWhileTheTextDiffersFromTheAssembledOne)
{
    caretAt(kStLine, -1);
    type(u" ;"_s);
    QTest::mouseClick(form.Memo->viewport(), Qt::LeftButton, {}, pointOnLine(kStLine));
    QTest::mouseDClick(form.Memo->viewport(), Qt::LeftButton, {}, pointOnLine(kStLine));
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Memo->textCursor().blockNumber(), kStLine);
    EXPECT_EQ(mry()->selection(), kNoRows);
}

TEST_F(EditorMemoryLink, ALineWithoutWordsSelectsTheRowBelowMemory)
{
    QTest::mouseClick(form.Memo->viewport(), Qt::LeftButton, {}, pointOnLine(11));
    QCoreApplication::processEvents();
    EXPECT_EQ(mry()->selection(), (GridRect{0, 6800, 1, 6800}));
}

TEST_F(EditorMemoryLink, AnotherFileOpenedSinceTheAssemblyHasNoRows)
{
    // The same lines in another file: only the assembly ties lines to words.
    const QString other = dir.filePath(u"other.txt"_s);
    {
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kSmallProgram.toUtf8());
    }
    form.files().chooseOpenFile() = [other](const FileDialogRequest&) { return other; };
    form.FileOpenMenuItem->trigger();
    ASSERT_EQ(form.GetFilenameAtPresent(), other);
    ASSERT_FALSE(form.Memo->document()->isModified());

    // Not the text assembled, though its lines are the same: no row is highlighted.
    EXPECT_EQ(clickLine(kStLine), kNoRows);
    // Nor does a word of the memory pick a line of the new text.
    EXPECT_EQ(MainForm->MryStrGridMouseUpExe(nullptr, 4, kStFirstRow), -2);
    EXPECT_FALSE(form.Memo->textCursor().hasSelection());

    // Assembled, the file's lines have their words again.
    form.AssembleActionExecute();
    QTest::mouseClick(form.Memo->viewport(), Qt::LeftButton, {}, pointOnLine(kStLine));
    QCoreApplication::processEvents();
    EXPECT_EQ(mry()->selection(), (GridRect{1, kStFirstRow, 7, kStFirstRow + 1}));
}

// Two programs with literals, constants, a DS 0 and comment lines: a click on each line
// selects exactly its words, wherever the assembler put them.
const QString kTwoPrograms = u"; head comment\n"
                             u"PGM\tSTART\tGO\n"
                             u"GO\tLD\tGR1,=5\n"
                             u"\tLD\tGR2,=';'\n"
                             u"; inner\n"
                             u"\tCALL\tSUB\n"
                             u"\tRET\n"
                             u"E\tDS\t0\n"
                             u"A\tDC\t'ABC'\n"
                             u"F\tDC\t7,8\n"
                             u"\tEND\n"
                             u"; between\n"
                             u"SUB\tSTART\n"
                             u"\tST\tGR1,X\n"
                             u"\tRET\n"
                             u"X\tDS\t2\n"
                             u"\tEND\n"_s;

struct LineRows {
    int line;
    int first, last; // the selected rows; 6800: no words
};

// JUMP GO 0-1, LD 2-3, LD 4-5, CALL 6-7, RET 8, 'ABC' 9-11 (DS 0 names its first word),
// 7,8 12-13, the literals 14-15; SUB: START 16, ST 17-18, RET 19, X 20-21.
const LineRows kTwoProgramRows[] = {
    {0, 6800, 6800}, {1, 0, 1},    {2, 2, 3},    {3, 4, 5},    {4, 6800, 6800},  {5, 6, 7},
    {6, 8, 8},       {7, 9, 9},    {8, 9, 11},   {9, 12, 13},  {10, 6800, 6800}, {11, 6800, 6800},
    {12, 16, 16},    {13, 17, 18}, {14, 19, 19}, {15, 20, 21}, {16, 6800, 6800},
};

class TwoProgramsLink : public EditorMemoryLink {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(assembleAndShow(u"two.txt"_s, kTwoPrograms)); }
};

TEST_F(TwoProgramsLink, EachLineSelectsExactlyItsWords)
{
    // The semicolon literal is a word of its own, not the start of a comment.
    EXPECT_EQ(MainForm->mm->GetMryVal(5), 15);
    EXPECT_EQ(MainForm->mm->GetMryVal(15), 0x3B);
    for (const LineRows& r : kTwoProgramRows) {
        QTest::mouseClick(form.Memo->viewport(), Qt::LeftButton, {}, pointOnLine(r.line));
        QCoreApplication::processEvents();
        const GridRect expected =
            r.first == 6800 ? GridRect{0, 6800, 1, 6800} : GridRect{1, r.first, 7, r.last};
        EXPECT_EQ(mry()->selection(), expected) << "line " << r.line;
        if (r.first != 6800) {
            EXPECT_EQ(mry()->topRow(), r.first <= 2 ? 0 : r.first - 3) << "line " << r.line;
        }
    }
}

// A program with macros, literals, register pairs written with blanks, a constant holding a
// blank before a comma and comment lines: what the memory grid shows beside each word, and
// what a click on a word selects in the editor.
const QString kListedProgram = u"; every kind of line\n"
                               u"MAIN\tSTART\n"
                               u"\tLD\tGR1 , GR2\t; a pair with blanks\n"
                               u"\tLD\tGR3,=#00FF\n"
                               u"\tIN\tBUF,LEN ; read\n"
                               u"\tOUT\tBUF , LEN\n"
                               u"  RPUSH\n"
                               u"\tRPOP\t\t; back\n"
                               u"; inner\n"
                               u"\tCPA\tGR1,='A,B'\n"
                               u"\tADDA\tGR1,GR3\n"
                               u"\tRET\n"
                               u"BUF\tDS\t4\n"
                               u"LEN\tDC\t'a ,b',3\n"
                               u"\tEND\n"_s;

class ListedProgramLink : public EditorMemoryLink {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(assembleAndShow(u"listed.txt"_s, kListedProgram));
    }
    // The text a click on the word at row selects in the editor.
    QString selectedByRow(int row)
    {
        MainForm->MryStrGridMouseUpExe(nullptr, 4, row);
        return form.Memo->textCursor().selectedText();
    }
};

struct ListedRows {
    int first, last;  // the rows of one line's words
    QString shown;    // the source column of the first row; the others show none
    QString selected; // what a click on any of them selects in the editor
};

// START 0; LD GR1,GR2 1; LD 2-3; IN 4-15; OUT 16-27; RPUSH 28-41; RPOP 42-48; CPA 49-50;
// ADDA 51; RET 52; BUF 53-56; LEN 57-61; the literals 62-65.
const ListedRows kListedRows[] = {
    {0, 0, u"MAIN START"_s, u"MAIN\tSTART"_s},
    {1, 1, u"  LD GR1,GR2"_s, u"LD\tGR1 , GR2"_s},
    {2, 3, u"  LD GR3,=#00FF"_s, u"LD\tGR3,=#00FF"_s},
    {4, 15, u"  IN BUF,LEN"_s, u"IN\tBUF,LEN"_s},
    {16, 27, u"  OUT BUF,LEN"_s, u"OUT\tBUF , LEN"_s},
    {28, 41, u"  RPUSH"_s, u"RPUSH"_s},
    {42, 48, u"  RPOP"_s, u"RPOP"_s},
    {49, 50, u"  CPA GR1,='A,B'"_s, u"CPA\tGR1,='A,B'"_s},
    {51, 51, u"  ADDA GR1,GR3"_s, u"ADDA\tGR1,GR3"_s},
    {52, 52, u"  RET"_s, u"RET"_s},
    {53, 56, u"BUF DS 4"_s, u"BUF\tDS\t4"_s},
    {57, 61, u"LEN DC 'a ,b',3"_s, u"LEN\tDC\t'a ,b',3"_s},
    {62, 62, u"  LD GR3,=#00FF"_s, u"LD\tGR3,=#00FF"_s},
    {63, 65, u"  CPA GR1,='A,B'"_s, u"CPA\tGR1,='A,B'"_s},
};

TEST_F(ListedProgramLink, EachWordShowsItsLineAndSelectsItsCode)
{
    ASSERT_EQ(MainForm->mm->get_max_memory(), 66);
    for (const ListedRows& r : kListedRows) {
        for (int row = r.first; row <= r.last; ++row) {
            EXPECT_EQ(mry()->cell(7, row), row == r.first ? r.shown : QString()) << row;
            EXPECT_EQ(selectedByRow(row), r.selected) << row;
        }
    }
    // A word past the program has no line.
    EXPECT_EQ(MainForm->MryStrGridMouseUpExe(nullptr, 4, 66), -2);
    EXPECT_FALSE(form.Memo->textCursor().hasSelection());
}

TEST_F(ListedProgramLink, AnEditedLineIsSelectedByTheStretchItHadAtTheAssembly)
{
    QTextCursor(form.Memo->document()->findBlockByNumber(2)).insertText(u"X"_s);
    QTextCursor end(form.Memo->document()->findBlockByNumber(5));
    end.movePosition(QTextCursor::EndOfBlock);
    end.insertText(u"   ; more"_s);
    // The stretch keeps its place and length in the line: one character on, the end one short.
    EXPECT_EQ(selectedByRow(1), u"\tLD\tGR1 , GR"_s);
    EXPECT_EQ(selectedByRow(16), u"OUT\tBUF , LEN"_s);
    EXPECT_EQ(selectedByRow(2), u"LD\tGR3,=#00FF"_s);
}

// The text as a file holds it, and the ST line moved one line down by a line above.
TEST_F(EditorMemoryLink, ALineInsertedLinksNoWordToALineBeforeOrAfterTheSave)
{
    ASSERT_NO_FATAL_FAILURE(openFile(u"saved.txt"_s, kSmallProgram));
    form.AssembleActionExecute();
    ASSERT_EQ(clickLine(kStLine), kStRows);
    caretAt(2);
    press(Qt::Key_Return);
    // The words of the ST line are not those of the line now in its place.
    EXPECT_EQ(clickWord(kStFirstRow), QString());
    EXPECT_EQ(clickLine(kStLine + 1), kNoRows);
    form.FileSaveAction->trigger();
    ASSERT_FALSE(form.Memo->document()->isModified());
    // Saved, the text is still not the one assembled.
    EXPECT_EQ(clickLine(kStLine + 1), kNoRows);
    EXPECT_EQ(clickLine(kStLine), kNoRows);
    EXPECT_EQ(clickWord(kStFirstRow), QString());
    // Go to line selects the line's own text.
    EXPECT_EQ(goToLine(kStLine + 1), u"CPA\tGR1,A"_s);
}

TEST_F(EditorMemoryLink, ANewTextAssembledWithItsSaveAsCancelledLinksItsLines)
{
    form.FileNewMenuItem->trigger();
    ASSERT_TRUE(form.Memo->toPlainText().isEmpty());
    form.Memo->insertPlainText(kSmallProgram);
    // The Save As the command opens for the untitled text is cancelled; the text is assembled
    // all the same and stays modified.
    form.AssembleActionExecute();
    ASSERT_NE(MainForm->mm, nullptr);
    ASSERT_EQ(MainForm->mm->GetMryVal(kStFirstRow), 0x1110);
    ASSERT_TRUE(form.Memo->document()->isModified());
    EXPECT_EQ(clickLine(kStLine), kStRows);
    EXPECT_EQ(clickWord(kStFirstRow), kStCode);
}

// The text of the earlier assembly's lines is no guide to the lines of a file opened since:
// each line is selected from its first character to its end.
TEST_F(EditorMemoryLink, AfterOpenGoToLineAndAMessageRowSelectTheLinesOwnText)
{
    ASSERT_NO_FATAL_FAILURE(openFile(u"other.txt"_s, u"LONGNAME\tSTART\n"
                                                     u"\tLD\tGR2,LONGNAME\n"
                                                     u"\tNOP\n"
                                                     u"\tRET\n"
                                                     u"\tEND\n"_s));
    // Line 3 is shorter than line 3 of the assembled text, the others longer.
    EXPECT_EQ(goToLine(1), u"LONGNAME\tSTART"_s);
    EXPECT_EQ(goToLine(2), u"LD\tGR2,LONGNAME"_s);
    EXPECT_EQ(goToLine(3), u"NOP"_s);
    // The rows of the message grid are emptied by the open; a row without a number names
    // line 1.
    EXPECT_EQ(clickMessageRow(0), u"LONGNAME\tSTART"_s);
}

TEST_F(EditorMemoryLink, ACrLfFileLinksAgainOnceUndoneToTheTextAssembled)
{
    ASSERT_NO_FATAL_FAILURE(openFile(u"crlf.txt"_s, kSmallProgram, true));
    form.AssembleActionExecute();
    ASSERT_EQ(MainForm->mm->GetMryVal(kStFirstRow), 0x1110);
    EXPECT_EQ(clickLine(kStLine), kStRows);
    caretAt(2);
    press(Qt::Key_Return);
    form.FileSaveAction->trigger();
    ASSERT_FALSE(form.Memo->document()->isModified());
    {
        QFile file(form.GetFilenameAtPresent());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().count("\r\n"), 13);
    }
    EXPECT_EQ(clickLine(kStLine + 1), kNoRows);
    EXPECT_EQ(clickWord(kStFirstRow), QString());
    // Undone, the text is the one assembled again, though no longer the one saved.
    press(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(editorLines(form.Memo).join(u'\n'), kSmallProgram);
    ASSERT_TRUE(form.Memo->document()->isModified());
    EXPECT_EQ(clickLine(kStLine), kStRows);
    EXPECT_EQ(clickWord(kStFirstRow), kStCode);
}

// An edit after the assembly, what a click on a line then highlights in the memory grid, and
// what a click on the first word of the ST line selects in the editor.
struct EditAfterAssembly {
    const char* name;
    std::function<void(EditorMemoryLink&)> edit;
    int clickedLine;
    GridRect rows;
    QString word;
};

const EditAfterAssembly kEdits[] = {
    {"TypedAndDeleted",
     [](EditorMemoryLink& t) {
         t.caretAt(kStLine, -1);
         t.type(u"X"_s);
         t.press(Qt::Key_Backspace);
     },
     kStLine, kStRows, kStCode},
    {"OnlyTheModifiedFlagSet", [](EditorMemoryLink& t) { t.setModifiedFlag(); }, kStLine, kStRows,
     kStCode},
    {"TypedAtTheEndOfTheLine",
     [](EditorMemoryLink& t) {
         t.caretAt(kStLine, -1);
         t.type(u" ; note"_s);
     },
     kStLine, kNoRows, kStCode},
    // The kept stretch stops at the end of the line, short of the next one.
    {"LineShortened",
     [](EditorMemoryLink& t) {
         t.caretAt(kStLine, -1);
         for (int i = 0; i < 4; ++i)
             t.press(Qt::Key_Backspace);
     },
     kStLine, kNoRows, u"ST\tGR1"_s},
    {"LineBrokenAndJoinedAgain",
     [](EditorMemoryLink& t) {
         t.caretAt(kStLine, 3);
         t.press(Qt::Key_Return);
         t.press(Qt::Key_Backspace);
     },
     kStLine, kStRows, kStCode},
    {"LineInsertedAndUndone",
     [](EditorMemoryLink& t) {
         t.caretAt(2);
         t.press(Qt::Key_Return);
         t.press(Qt::Key_Z, Qt::ControlModifier);
     },
     kStLine, kStRows, kStCode},
    {"LineInsertedAndAnotherRemoved",
     [](EditorMemoryLink& t) {
         t.caretAt(2);
         t.press(Qt::Key_Return);
         t.caretAt(9);
         t.press(Qt::Key_Down, Qt::ShiftModifier);
         t.press(Qt::Key_Delete);
     },
     kStLine + 1, kNoRows, QString()},
    {"TwoLinesJoined",
     [](EditorMemoryLink& t) {
         t.caretAt(8, -1);
         t.press(Qt::Key_Delete);
     },
     kStLine, kNoRows, QString()},
    {"LinesPasted",
     [](EditorMemoryLink& t) {
         t.caretAt(2);
         t.paste(u"\tNOP\r\n\tNOP\r\n"_s);
     },
     kStLine + 2, kNoRows, QString()},
    {"TextPastedIntoALine",
     [](EditorMemoryLink& t) {
         t.caretAt(3, -1);
         t.paste(u" ; pasted"_s);
     },
     kStLine, kNoRows, kStCode},
    {"ReplacedAllWithinLines", [](EditorMemoryLink& t) { t.replaceAll(u"GR1"_s, u"GR3"_s); },
     kStLine, kNoRows, u"ST\tGR3,ANS"_s},
    {"ReplacedAllWithLineBreaks",
     [](EditorMemoryLink& t) { t.replaceAll(u",B"_s, u",B\r\n; b"_s); }, kStLine + 2, kNoRows,
     QString()},
    // The empty line after the last line break becomes a line; no line of the assembly moves.
    {"LineTypedAfterTheEnd",
     [](EditorMemoryLink& t) {
         t.caretAt(12);
         t.type(u"; more"_s);
     },
     kStLine, kNoRows, kStCode},
    // The END line moves down: a line is inserted, however far from the ST line.
    {"LineInsertedBeforeTheLast",
     [](EditorMemoryLink& t) {
         t.caretAt(11);
         t.press(Qt::Key_Return);
     },
     kStLine, kNoRows, QString()},
};

TEST_F(EditorMemoryLink, AnEditDecidesWhatTheClicksLink)
{
    for (const EditAfterAssembly& c : kEdits) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(assembleAndShow(u"link.txt"_s, kSmallProgram));
        c.edit(*this);
        EXPECT_EQ(clickLine(c.clickedLine), c.rows);
        EXPECT_EQ(clickWord(kStFirstRow), c.word);
    }
}

} // namespace
