// Tests of the editor commands: upper-casing lines and toggling comments outside constants.
#include "controller/tmainform.h"
#include "file_commands/source_files.h"
#include "foundation/tool_vcl.h"
#include "mainwindow/editor_commands.h"
#include "mainwindow/tmform.h"
#include "platform/line_ends.h"
#include "platform/text_codec.h"
#include "platform_ui/editor_text.h"
#include "platform_ui/panel_status_bar.h"

#include <QAction>
#include <QApplication>
#include <QFontDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <functional>

#include "support/file_bytes.h"
#include "support/quiet_form.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One case: name becomes the test's suffix, line is the input and expected is what
// UpperCaseOutsideQuotes must return.
struct UpperCase {
    const char* name;
    QString line;
    QString expected;
};

class UpperCaseOutsideQuotesTest : public ::testing::TestWithParam<UpperCase> {};

TEST_P(UpperCaseOutsideQuotesTest, ConvertsOnlyCodeOutsideConstantsAndComments)
{
    EXPECT_EQ(UpperCaseOutsideQuotes(GetParam().line), GetParam().expected);
}

// A semicolon opens a comment only outside an apostrophe constant. A doubled apostrophe keeps the
// constant open, and an unclosed one runs to the line's end. Full-width letters stay as they are,
// while ASCII lower case such as "ff" in "#00ff" becomes "FF".
const UpperCase kUpperCases[] = {
    {"EmptyLineStays", u""_s, u""_s},
    {"CommentLineStays", u"; load a"_s, u"; load a"_s},
    {"CommentAfterBlanksStays", u"   ; load a"_s, u"   ; load a"_s},
    {"BlankLineStays", u"    "_s, u"    "_s},
    {"TabBeforeSemicolonIsCode", u"\t;lab ld"_s, u"\t;lab ld"_s},
    {"LiteralKeepsItsText", u"\tlad gr1,='abc'"_s, u"\tLAD GR1,='abc'"_s},
    {"CommentKeepsLowerCase", u"\tld gr0,a ; load a"_s, u"\tLD GR0,A ; load a"_s},
    {"DoubledApostropheKeepsConstantOpen", u"\tdc 'it''s' ; x"_s, u"\tDC 'it''s' ; x"_s},
    {"UnclosedConstantRunsToTheEnd", u"\tdc 'abc"_s, u"\tDC 'abc"_s},
    {"LabelAndDsBeforeComment", u"label ds 3 ;rest"_s, u"LABEL DS 3 ;rest"_s},
    {"CodeAfterConstantIsConverted", u"\tdc 'a',b"_s, u"\tDC 'a',B"_s},
    {"SemicolonInConstantIsNoComment", u"\tdc ';x',y"_s, u"\tDC ';x',Y"_s},
    {"FullWidthAndDigitsStay", u"ｌａｂ\tld gr1,#00ff"_s, u"ｌａｂ\tLD GR1,#00FF"_s},
};

// The generator names each instance after its case, so every name in the table must be unique and
// made only of letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Lines, UpperCaseOutsideQuotesTest, ::testing::ValuesIn(kUpperCases),
                         [](const auto& info) { return std::string(info.param.name); });

// once is the line after one toggle and twice is the line after a second toggle applied to once.
struct Toggle {
    const char* name;
    QString line;
    QString once;
    QString twice;
};

class ToggleCommentLineTest : public ::testing::TestWithParam<Toggle> {};

TEST_P(ToggleCommentLineTest, AddsOrRemovesOneSemicolon)
{
    QPlainTextEdit editor;
    // The line sits between two others, so the check can also show that only block 1 changes.
    editor.setPlainText(u"first\n"_s + GetParam().line + u"\nlast"_s);
    ToggleCommentLine(&editor, 1);
    EXPECT_EQ(editorLines(&editor), (QStringList{u"first"_s, GetParam().once, u"last"_s}));
    ToggleCommentLine(&editor, 1);
    EXPECT_EQ(editorLines(&editor)[1], GetParam().twice);
}

// Each toggle removes one leading semicolon when there is one and adds one otherwise. So ";;note"
// goes to ";note" and then to "note", and two toggles do not bring it back.
const Toggle kToggles[] = {
    {"CodeLine", u"\tLD GR1,A"_s, u";\tLD GR1,A"_s, u"\tLD GR1,A"_s},
    {"EmptyLine", u""_s, u";"_s, u""_s},
    {"BlankLead", u"  X"_s, u";  X"_s, u"  X"_s},
    {"CommentLine", u";note"_s, u"note"_s, u";note"_s},
    {"DoubleSemicolonLosesOneEachTime", u";;note"_s, u";note"_s, u"note"_s},
};

INSTANTIATE_TEST_SUITE_P(Lines, ToggleCommentLineTest, ::testing::ValuesIn(kToggles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ToggleCommentLine, LineOutsideTheTextChangesNothing)
{
    QPlainTextEdit editor;
    editor.setPlainText(u"A"_s);
    // Block 5 and block -1 both lie outside a one-line document, and neither call may change the
    // text.
    ToggleCommentLine(&editor, 5);
    ToggleCommentLine(&editor, -1);
    EXPECT_EQ(editor.toPlainText(), u"A"_s);
}

TEST(AllLineUpperCase, DropsTrailingBlanksAndEmptyLinesAndConvertsEveryLine)
{
    QPlainTextEdit editor;
    // The trailing empty line and the line of blanks and a tab are dropped along with the final
    // line break. The comment line and the quoted 'x' and ";c" keep their case.
    editor.setPlainText(u"main start\n; keep me\n\tdc 'x' ;c\n\n  \t\n"_s);
    AllLineUpperCase(&editor);
    EXPECT_EQ(editor.toPlainText(), u"MAIN START\n; keep me\n\tDC 'x' ;c"_s);
}

// The window's commands, with their guards.
class EditorCommands : public ::testing::Test {
protected:
    QuietForm q;
    // q is declared first, so it is constructed before f binds to its form.
    TMForm& f = q.form;

    void setText(const QString& text) { f.Memo->setPlainText(text); }
    QStringList lines() const { return editorLines(f.Memo); }
    // The anchor goes to from and the caret to to, so from greater than to gives a backward
    // selection.
    void select(int from, int to)
    {
        QTextCursor c(f.Memo->document());
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        f.Memo->setTextCursor(c);
    }
    // Position of column col in line.
    int pos(int line, int col) const
    {
        // The column is not checked against the line's length.
        return f.Memo->document()->findBlockByNumber(line).position() + col;
    }
    void keyUp(int key, Qt::KeyboardModifiers mods)
    {
        QKeyEvent e(QEvent::KeyRelease, key, mods);
        // The handler is called directly, so the event skips the editor's own key handling.
        f.OnMemoKeyUp(&e);
    }
};

TEST_F(EditorCommands, ALineUpperCaseConvertsTheCaretLineOnlyAndEnablesUndo)
{
    setText(u"a start\n\tld gr1,b ; b\n\tret"_s);
    select(pos(1, 3), pos(1, 3));
    // Undo starts disabled so that the check below shows the command enabled it. The tool button
    // must be enabled, or the controller refuses the command.
    f.UndoMenuItem->setEnabled(false);
    f.RunAutoStepToolButton->setEnabled(true);
    f.ALineUpperCaseActionExecute();
    EXPECT_EQ(lines(), (QStringList{u"a start"_s, u"\tLD GR1,B ; b"_s, u"\tret"_s}));
    EXPECT_TRUE(f.UndoMenuItem->isEnabled());
}

TEST_F(EditorCommands, UpperCasingDoesNothingDuringARun)
{
    const QString text = u"a start\n\tret"_s;
    setText(text);
    // Run state 2 and above: the window refuses.
    currentRunState().place(CommandGuard{2});
    f.ALineUpperCaseActionExecute();
    f.AllLineUpperCaseActionExecute();
    EXPECT_EQ(f.Memo->toPlainText(), text);
    // A run's disabled button: the controller refuses.
    currentRunState().place(CommandGuard{0});
    f.RunAutoStepToolButton->setEnabled(false);
    f.ALineUpperCaseActionExecute();
    f.AllLineUpperCaseActionExecute();
    EXPECT_EQ(f.Memo->toPlainText(), text);
    // The full-width blank conversion works in every state.
    currentRunState().place(CommandGuard{4});
    setText(u"A\u3000START"_s);
    f.ZenToHanSpaceActionExecute();
    EXPECT_EQ(f.Memo->toPlainText(), u"A START"_s);
}

TEST_F(EditorCommands, AllLineUpperCaseKeepsTheCaretAndTheFirstLineInView)
{
    QStringList many;
    for (int i = 0; i < 200; ++i)
        many << u"\tld gr%1,x ; c"_s.arg(i % 8);
    setText(many.join(u'\n'));
    f.resize(900, 600);
    // The form is shown and events are processed so that the scroll bar gets a range and value 100
    // is not clamped.
    f.show();
    QApplication::processEvents();
    f.RunAutoStepToolButton->setEnabled(true);
    select(pos(120, 4), pos(120, 4));
    f.Memo->verticalScrollBar()->setValue(100);
    f.AllLineUpperCaseActionExecute();
    EXPECT_EQ(lines()[120], u"\tLD GR0,X ; c"_s);
    EXPECT_EQ(f.Memo->textCursor().position(), pos(120, 4));
    EXPECT_EQ(f.Memo->verticalScrollBar()->value(), 100);
    // One undo brings the whole text back.
    f.Memo->undo();
    EXPECT_EQ(lines()[120], u"\tld gr0,x ; c"_s);
}

// The commands over all lines, reached as a user reaches them on an opened UTF-8 file and
// followed by Ctrl+S: the file's bytes change only where the command names. A no-break space
// is no blank and a line separator (U+2028) no line break, inside a constant, in a comment or
// in code, and a blank at the end of a line within the text stays.
struct WholeTextCommand {
    const char* name;
    std::function<void(TMForm&)> run;
    QString saved;
    // Lets gtest print a case by its name rather than by the bytes of the std::function.
    friend void PrintTo(const WholeTextCommand& c, std::ostream* os) { *os << c.name; }
};

// Compared with the source, only ASCII letters in code change case. "next" after U+2028 stays in
// the comment, the no-break space and U+3000 stay, the blank after RET stays, and the final line
// break is gone.
const QString kUpperCased = u"MAIN\tSTART\n"
                            u"MSG\tDC\t'a\u00A0b' ; note\u2028next\n"
                            u"\tLD\u00A0GR1,MSG\u3000; tab\tkept \n"
                            u"\tRET \n"
                            u"\tEND"_s;
// Compared with the source, only U+3000 becomes an ASCII blank and the final line break is gone.
// Case, the no-break space and U+2028 are as they were.
const QString kBlanksHalved = u"main\tstart\n"
                              u"msg\tdc\t'a\u00A0b' ; note\u2028next\n"
                              u"\tld\u00A0gr1,msg ; tab\tkept \n"
                              u"\tret \n"
                              u"\tend"_s;

const WholeTextCommand kWholeTextCommands[] = {
    {"CtrlShiftO",
     [](TMForm& f) { QTest::keyClick(f.Memo, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier); },
     kUpperCased},
    {"ToolBarUpperCase", [](TMForm& f) { f.ToAllLineUpperCaseToolButton->click(); }, kUpperCased},
    {"EditMenuFullWidthBlanks", [](TMForm& f) { f.ZenToHanSpaceMenuItem->trigger(); },
     kBlanksHalved},
    {"ToolBarFullWidthBlanks", [](TMForm& f) { f.ZenToHanSpaceToolButton->click(); },
     kBlanksHalved},
};

// QuietForm is a protected base, so the test body reaches its form and dir directly.
class WholeTextCommandSaved : public ::testing::TestWithParam<WholeTextCommand>,
                              protected QuietForm {};

TEST_P(WholeTextCommandSaved, ChangesOnlyWhatItNames)
{
    const QString source = u"main\tstart\n"
                           u"msg\tdc\t'a\u00A0b' ; note\u2028next\n"
                           u"\tld\u00A0gr1,msg\u3000; tab\tkept \n"
                           u"\tret \n"
                           u"\tend\n"_s;
    const QString path = dir.filePath(u"nbsp.cas"_s);
    // For both endings the editor's text equals the LF source, and the expected bytes are
    // converted to the same ending, so the save writes the file's own ending back.
    for (const LineEnding ending : {LineEnding::LF, LineEnding::CRLF}) {
        SCOPED_TRACE(ending == LineEnding::CRLF ? "CR LF" : "LF");
        writeBytes(path, convertLineEndings(source, ending).toUtf8());
        // The open dialog is replaced by a function that returns path, so opening needs no user.
        form.files().chooseOpenFile() = [&path](const FileDialogRequest&) { return path; };
        form.OnFileOpenMenuItemClick();
        ASSERT_EQ(form.files().GetFilenameAtPresent(), path);
        ASSERT_EQ(editorText(form.Memo), source);
        // The form is shown and activated and the editor focused, so that the key clicks reach the
        // editor's shortcuts.
        form.resize(900, 600);
        form.show();
        QApplication::setActiveWindow(&form);
        form.Memo->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), form.Memo);

        GetParam().run(form);
        QTest::keyClick(form.Memo, Qt::Key_S, Qt::ControlModifier);

        // An unmodified document after Ctrl+S shows that the save ran.
        EXPECT_FALSE(form.Memo->document()->isModified());
        EXPECT_EQ(bytesOf(path), convertLineEndings(GetParam().saved, ending).toUtf8());
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, WholeTextCommandSaved, ::testing::ValuesIn(kWholeTextCommands),
                         [](const auto& info) { return std::string(info.param.name); });

struct SelectionToggle {
    const char* name;
    // Lines and columns of the anchor (from) and of the caret (to), counted from 0.
    int fromLine, fromCol, toLine, toCol;
    QStringList expected;
};

class CommentToggle : public EditorCommands,
                      public ::testing::WithParamInterface<SelectionToggle> {};

TEST_P(CommentToggle, CtrlSemicolonTogglesTheSelectedLines)
{
    setText(u"l0\nl1\nl2\nl3\nl4\nl5\nl6"_s);
    const SelectionToggle& c = GetParam();
    select(pos(c.fromLine, c.fromCol), pos(c.toLine, c.toCol));
    // The release of Ctrl+; toggles every line the selection touches.
    keyUp(Qt::Key_Semicolon, Qt::ControlModifier);
    EXPECT_EQ(lines(), c.expected);
}

const SelectionToggle kSelections[] = {
    {"MiddleOfLine3ToMiddleOfLine5",
     3,
     1,
     5,
     1,
     {u"l0"_s, u"l1"_s, u"l2"_s, u";l3"_s, u";l4"_s, u";l5"_s, u"l6"_s}},
    {"WholeLinesEndingAtTheStartOfTheNext",
     3,
     0,
     6,
     0,
     {u"l0"_s, u"l1"_s, u"l2"_s, u";l3"_s, u";l4"_s, u";l5"_s, u"l6"_s}},
    {"InsideOneLine", 2, 0, 2, 2, {u"l0"_s, u"l1"_s, u";l2"_s, u"l3"_s, u"l4"_s, u"l5"_s, u"l6"_s}},
    {"SelectedBackwards",
     5,
     1,
     3,
     1,
     {u"l0"_s, u"l1"_s, u"l2"_s, u";l3"_s, u";l4"_s, u";l5"_s, u"l6"_s}},
};

INSTANTIATE_TEST_SUITE_P(Selections, CommentToggle, ::testing::ValuesIn(kSelections),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorCommands, KeyUpWithoutSelectionTogglesNothingAndLeavesTheCaretPanel)
{
    setText(u"l0\nl1"_s);
    select(pos(1, 1), pos(1, 1));
    // The panel and the Save button are set first so that the checks can see whether the release
    // changed them.
    f.StatusBar1->setPanelText(1, u"before"_s);
    f.FileSaveToolButton->setEnabled(false);
    keyUp(Qt::Key_Semicolon, Qt::ControlModifier);
    EXPECT_EQ(lines(), (QStringList{u"l0"_s, u"l1"_s}));
    EXPECT_EQ(f.StatusBar1->panelText(1), u"before"_s);
    // Every key released in the editor enables Save.
    EXPECT_TRUE(f.FileSaveToolButton->isEnabled());
}

TEST_F(EditorCommands, OtherKeysShowTheCaretPositionInBothLanguages)
{
    setText(u"l0\nabc"_s);
    select(pos(1, 2), pos(1, 2));
    pToolVcl->SetEnglish(1);
    keyUp(Qt::Key_Right, Qt::NoModifier);
    EXPECT_EQ(f.StatusBar1->panelText(1), u"(line, col)=(2, 3)"_s);
    pToolVcl->SetEnglish(0);
    // A plain ';' release is no toggle, so it shows the caret position.
    keyUp(Qt::Key_Semicolon, Qt::NoModifier);
    EXPECT_EQ(f.StatusBar1->panelText(1), u" 2 行目    3 文字目"_s);
    // Shift held too is not the toggle key.
    select(pos(0, 0), pos(1, 1));
    keyUp(Qt::Key_Semicolon, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(lines(), (QStringList{u"l0"_s, u"abc"_s}));
}

TEST_F(EditorCommands, CommentMenuCommandTogglesOnceAndOnlyWhileEditing)
{
    setText(u"l0\nl1\nl2"_s);
    select(pos(0, 0), pos(1, 1));
    f.OnCommentMenuItemClick();
    EXPECT_EQ(lines(), (QStringList{u";l0"_s, u";l1"_s, u"l2"_s}));
    // The shortcut's own release does not toggle a second time.
    keyUp(Qt::Key_M, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(lines(), (QStringList{u";l0"_s, u";l1"_s, u"l2"_s}));
    // Run state 2 refuses the menu command, as it refuses the upper-case commands.
    currentRunState().place(CommandGuard{2});
    f.OnCommentMenuItemClick();
    EXPECT_EQ(lines(), (QStringList{u";l0"_s, u";l1"_s, u"l2"_s}));
}

TEST_F(EditorCommands, FontDialogStartsWithTheEditorsFontAndGivesItsChoiceBack)
{
    QFont editorFont(u"IPAGothic"_s);
    editorFont.setPointSize(13);
    f.Memo->setFont(editorFont);
    // The dialog is found by its object name among the form's children, seeded with the editor's
    // font.
    f.OnDialogFontEdit1BeforeExecute();
    auto* dialog = f.findChild<QFontDialog*>(u"DialogFontEdit1Dialog"_s);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->currentFont().pointSize(), 13);
    QFont chosen = dialog->currentFont();
    chosen.setPointSize(21);
    dialog->setCurrentFont(chosen);
    // Accepting copies the dialog's current font, now 21 points, back to the editor.
    f.OnDialogFontEdit1Accept();
    EXPECT_EQ(f.Memo->font().pointSize(), 21);
}

TEST_F(EditorCommands, ChoosingTheAlternativeEditorLeavesTheSourceAlone)
{
    setText(u"\tRET"_s);
    f.OnRichEditMenuItemClick();
    // Text typed into the alternative editor does not reach Memo, and GetMemoInUse reports 0 while
    // it is chosen and 1 after Memo is chosen again.
    f.RichEdit->setPlainText(u"typed elsewhere"_s);
    EXPECT_EQ(f.GetMemoInUse(), 0);
    EXPECT_EQ(f.Memo->toPlainText(), u"\tRET"_s);
    f.OnMemoMenuItemClick();
    EXPECT_EQ(f.GetMemoInUse(), 1);
}

} // namespace
