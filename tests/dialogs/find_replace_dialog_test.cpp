// Tests of the find and replace dialogs through the main window's commands and keys.
#include "dialogs/find_replace_dialog.h"
#include "foundation/tool_vcl.h"
#include "mainwindow/search_commands.h"
#include "platform_ui/editor_text.h"
#include "platform_ui/panel_status_bar.h"
#include "support/kept_tool_language.h"
#include "support/quiet_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Rows are counted from 0 in the tests' selections. "LD" stands as a word on row 1, in lower case
// on row 3 and inside "LDX" at column 8 of row 4, so the case and whole-word options each change
// which match is found.
const QString kSource = u"MAIN\tSTART\n"
                        u"\tLD GR1,DATA\n"
                        u"\tLAD GR2,1\n"
                        u"\tld gr3,data\n"
                        u"\tST GR1,LDX\n"
                        u"\tRET"_s;

// The editor's find and replace commands, driven through the window's actions and the
// dialogs' own buttons.
class FindReplace : public ::testing::Test, private KeptToolLanguage, protected QuietForm {
protected:
    // Under flag 0 the tests expect the Japanese captions and messages; the tests that check
    // English set flag 1 themselves.
    FindReplace()
    {
        form.SetLangFlag(0);
        form.Memo->setPlainText(kSource);
    }

    // Adds the column to the start of the row's block, so pos(1, 1) is 12: row 0 "MAIN\tSTART"
    // takes 10 characters and its break one more. The column is not checked against the row's
    // length.
    int pos(int line, int col) const
    {
        return form.Memo->document()->findBlockByNumber(line).position() + col;
    }
    void select(int fromLine, int fromCol, int toLine, int toCol)
    {
        // The anchor stays at the first point and the cursor moves to the second, so equal points
        // leave a bare caret. Setting the cursor on the editor makes it the place the next search
        // starts from.
        QTextCursor c(form.Memo->document());
        c.setPosition(pos(fromLine, fromCol));
        c.setPosition(pos(toLine, toCol), QTextCursor::KeepAnchor);
        form.Memo->setTextCursor(c);
    }
    // The selection as (line, column of its start, its text).
    QString selection() const
    {
        const QTextCursor c = form.Memo->textCursor();
        // The row is taken from the selection's start, not from the cursor's position, so the text
        // reads the same whichever way the selection was made.
        const QTextBlock block = form.Memo->document()->findBlock(c.selectionStart());
        // Gives the form the expected strings of the case tables use, such as "1,1:LD" for "LD" at
        // column 1 of row 1.
        return u"%1,%2:%3"_s.arg(block.blockNumber())
            .arg(c.selectionStart() - block.position())
            .arg(c.selectedText());
    }
    // Opens a search action's dialog the way its menu item does.
    FindReplaceDialog* open(QAction* menuItem, QAction* action)
    {
        // The dialog is looked up by the action's object name plus "Dialog", for example
        // "SearchFind1Dialog". A missing dialog gives null, which the callers check before use.
        menuItem->trigger();
        return form.findChild<FindReplaceDialog*>(action->objectName() + u"Dialog"_s);
    }
    void showWindow()
    {
        form.resize(1280, 800);
        // The window is shown and made active so that key clicks reach its shortcuts (F3, Ctrl+F,
        // Ctrl+R).
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(form.isActiveWindow());
    }
};

TEST_F(FindReplace, EachCommandOpensItsModelessDialogWithItsFirstText)
{
    // Each command fills its dialog with a text of its own: "LD" for Find, "LAD" for Replace and
    // "ST" for Find from the top.
    FindReplaceDialog* find = open(form.FindMenuItem, form.SearchFind1);
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->FindTextEdit->text(), u"LD"_s);
    EXPECT_TRUE(find->isVisible());
    EXPECT_FALSE(find->isModal());
    // Owned by the window, so it stays over it.
    EXPECT_EQ(find->parentWidget(), &form);
    // One dialog class serves both commands; the Find one hides the replace field and Replace All,
    // but keeps the direction choice.
    EXPECT_FALSE(find->ReplaceTextEdit->isVisibleTo(find));
    EXPECT_FALSE(find->ReplaceAllButton->isVisibleTo(find));
    EXPECT_TRUE(find->DirectionGroupBox->isVisibleTo(find));

    FindReplaceDialog* replace = open(form.ReplaceMenuItem, form.SearchReplace1);
    ASSERT_NE(replace, nullptr);
    EXPECT_EQ(replace->FindTextEdit->text(), u"LAD"_s);
    EXPECT_TRUE(replace->ReplaceTextEdit->isVisibleTo(replace));
    EXPECT_TRUE(replace->ReplaceButton->isVisibleTo(replace));
    EXPECT_TRUE(replace->ReplaceAllButton->isVisibleTo(replace));

    // Find from the top opens a third dialog, found by its own object name.
    form.SearchFindFirst1->trigger();
    auto* first = form.findChild<FindReplaceDialog*>(u"SearchFindFirst1Dialog"_s);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->FindTextEdit->text(), u"ST"_s);

    // The tool buttons open the same dialogs again, each keeping its text.
    find->FindTextEdit->setText(u"RET"_s);
    // After a hide, the tool button shows the same object again with the typed text kept. The
    // Replace tool button adds no dialog, so there are still three in all.
    find->hide();
    form.FindToolButton->click();
    EXPECT_TRUE(find->isVisible());
    EXPECT_EQ(find->FindTextEdit->text(), u"RET"_s);
    form.ReplaceToolButton->click();
    EXPECT_EQ(form.findChildren<FindReplaceDialog*>().size(), 3);
}

struct FindCase {
    const char* name;
    // A caret is a case whose two columns are equal.
    int caretLine, caretFrom, caretTo; // the selection in one line before the search
    const char* text;
    bool matchCase, wholeWord, down;
    // When this is null, the selection must stay as it was and exactly one message box must come
    // up.
    const char* expected; // the selection afterwards; nullptr: not found
};

// The search does not wrap. Down from the selected "LD" on row 1, case is ignored and "ld" on row
// 3 comes next. With Match case it skips to "LDX" at 4,8, and with Whole word and only "LDX" left,
// nothing is found. From row 5 going up with both options, only row 1 is left.
const FindCase kFinds[] = {
    {"DownFindsTheNextMatch", 0, 0, 0, "LD", false, false, true, "1,1:LD"},
    {"DownSkipsTheSelectedMatch", 1, 1, 3, "LD", false, false, true, "3,1:ld"},
    {"MatchCaseSkipsOtherCase", 1, 1, 3, "LD", true, false, true, "4,8:LD"},
    {"WholeWordSkipsPartOfAWord", 3, 1, 3, "LD", false, true, true, nullptr},
    {"UpFindsThePreviousMatch", 4, 0, 0, "ld", false, false, false, "3,1:ld"},
    {"UpWithCaseAndWholeWord", 5, 0, 0, "LD", true, true, false, "1,1:LD"},
    {"UpAtTheTopFindsNothing", 1, 1, 3, "LD", false, false, false, nullptr},
    {"DownPastTheLastFindsNothing", 5, 0, 0, "GR1", false, false, true, nullptr},
};

// One helper serves three parameter tables, each of which sets the editor's text first.
class FindTable : public FindReplace, public ::testing::WithParamInterface<FindCase> {
protected:
    // Selects the case's caret, presses Find Next with its options and checks the outcome.
    void findNextAsTheCaseSays()
    {
        const FindCase& c = GetParam();
        select(c.caretLine, c.caretFrom, c.caretLine, c.caretTo);
        // Taken before the dialog opens, to check that a failed search leaves the selection alone.
        const QString before = selection();
        FindReplaceDialog* dialog = open(form.FindMenuItem, form.SearchFind1);
        dialog->FindTextEdit->setText(QString::fromLatin1(c.text));
        dialog->MatchCaseCheckBox->setChecked(c.matchCase);
        dialog->WholeWordCheckBox->setChecked(c.wholeWord);
        (c.down ? dialog->DownRadioButton : dialog->UpRadioButton)->setChecked(true);
        dialog->FindNextButton->click();
        if (c.expected) {
            EXPECT_EQ(selection(), QString::fromLatin1(c.expected));
            // Any message box raised in a found case counts as a failure.
            EXPECT_TRUE(boxes.texts.isEmpty());
        } else {
            // No wrap: the selection stays and a box says so.
            EXPECT_EQ(selection(), before);
            EXPECT_EQ(boxes.texts.size(), 1);
        }
    }
};

TEST_P(FindTable, FindNextSelectsTheMatchOrSaysItIsNotThere)
{
    findNextAsTheCaseSays();
}

// Each case's name becomes part of the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FindTable, ::testing::ValuesIn(kFinds),
                         [](const auto& info) { return std::string(info.param.name); });

// Whole words next to labels, commas and blanks, over a text of its own.
const QString kLabels = u"STACK\tSTART\n"
                        u"\tLD\tGR1,STX\n"
                        u"\tLAD\tGR2,ST\n"
                        u"\tST\tGR1,ANS\n"
                        u"ST\tDS\t1\n"
                        u"\tst\tgr1,ans"_s;

// Over kLabels, "ST" as a whole word skips STACK, START and STX, first matching after the comma at
// 2,9 ("\tLAD\tGR2,ST"). Going up from 5,4 without case, "gr1" at 5,4 begins at the caret and is
// passed by, so the nearest earlier match is "GR1" at 3,4.
const FindCase kWordFinds[] = {
    {"WholeWordSkipsLabelsThatStartWithIt", 0, 0, 0, "ST", false, true, true, "2,9:ST"},
    {"WholeWordAfterACommaThenBeforeABlank", 2, 9, 11, "ST", false, true, true, "3,1:ST"},
    {"WholeWordAtTheStartOfALine", 3, 1, 3, "ST", false, true, true, "4,0:ST"},
    {"WholeWordInOtherCase", 4, 0, 2, "ST", false, true, true, "5,1:st"},
    {"WholeWordWithCaseFindsNoMore", 4, 0, 2, "ST", true, true, true, nullptr},
    {"PartOfAWordWithoutWholeWord", 0, 0, 0, "ST", false, false, true, "0,0:ST"},
    {"UpFromTheMiddleOfALine", 3, 4, 4, "ST", false, true, false, "3,1:ST"},
    {"UpSkipsThePartsOfLabels", 2, 9, 9, "ST", false, true, false, nullptr},
    {"UpFromTheEndWithCase", 5, 11, 11, "gr1", true, false, false, "5,4:gr1"},
    {"UpWithoutCaseFindsTheNearest", 5, 4, 4, "GR1", false, true, false, "3,4:GR1"},
};

// A class of its own is needed so that this table can be set up apart from kFinds over a text of
// its own.
class WordFindTable : public FindTable {};

TEST_P(WordFindTable, FindNextTellsWordsApart)
{
    // The text must be in place before the helper, which selects by row and column in whatever the
    // editor holds.
    form.Memo->setPlainText(kLabels);
    findNextAsTheCaseSays();
}

INSTANTIATE_TEST_SUITE_P(Cases, WordFindTable, ::testing::ValuesIn(kWordFinds),
                         [](const auto& info) { return std::string(info.param.name); });

// A no-break space (\240 in these Latin-1 texts), which a program copied from a web page often
// holds, finds itself alone, and a blank finds none.
const FindCase kNoBreakFinds[] = {
    {"ABlankPassesANoBreakSpaceBy", 0, 0, 0, " ", false, false, true, "0,12: "},
    {"ANoBreakSpaceFindsItself", 0, 0, 0, "\240", false, false, true, "0,9:\240"},
    {"AWordWithANoBreakSpace", 1, 0, 0, "A\240B", false, false, false, "0,8:a\240b"},
    {"AWholeWordBesideANoBreakSpace", 0, 0, 0, "b", false, true, true, "0,10:b"},
    {"AWordWithABlankIsNotThere", 0, 0, 0, "a b", false, false, true, nullptr},
    {"UpAWordWithABlankIsNotThere", 1, 0, 0, "a b", false, false, false, nullptr},
};

class NoBreakFindTable : public FindTable {};

TEST_P(NoBreakFindTable, FindNextMatchesANoBreakSpaceAsItself)
{
    // Columns of row 0: the quote is at 7, 'a' at 8, the no-break space at 9, 'b' at 10, and the
    // first plain blank comes at 12, past the closing quote.
    form.Memo->setPlainText(u"MSG\tDC\t'a\u00A0b' ; x y\n\tLD\tGR1,MSG"_s);
    findNextAsTheCaseSays();
}

INSTANTIATE_TEST_SUITE_P(Cases, NoBreakFindTable, ::testing::ValuesIn(kNoBreakFinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FindReplace, ReplaceAllWholeWordsLeavesLabelsThatStartWithTheText)
{
    // Row 2's "ST" after a comma, row 3's, row 4's at the start and row 5's "st" are replaced,
    // which makes four. STACK, START and STX stay.
    form.Memo->setPlainText(kLabels);
    FindReplaceDialog* dialog = open(form.ReplaceMenuItem, form.SearchReplace1);
    dialog->FindTextEdit->setText(u"ST"_s);
    dialog->ReplaceTextEdit->setText(u"XY"_s);
    dialog->WholeWordCheckBox->setChecked(true);
    dialog->ReplaceAllButton->click();
    EXPECT_EQ(editorLines(form.Memo),
              (QStringList{u"STACK\tSTART"_s, u"\tLD\tGR1,STX"_s, u"\tLAD\tGR2,XY"_s,
                           u"\tXY\tGR1,ANS"_s, u"XY\tDS\t1"_s, u"\tXY\tgr1,ans"_s}));
    // The count in the status message is the number of replacements made.
    EXPECT_EQ(dialog->StatusBar1->currentMessage(), u"4 個所を置換しました。"_s);
}

TEST_F(FindReplace, NotFoundBoxSpeaksTheWindowsLanguage)
{
    // From the caret at the start of the last row, the default "LD" has nothing below it, so each
    // press raises a not-found box.
    select(5, 0, 5, 0);
    FindReplaceDialog* dialog = open(form.FindMenuItem, form.SearchFind1);
    dialog->FindNextButton->click();
    // The second box is in English, so a box's language is chosen when the search runs, not when
    // the dialog opened.
    form.SetLangFlag(1);
    dialog->FindNextButton->click();
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_EQ(boxes.texts[0], u"「LD」が見つかりません。"_s);
    EXPECT_EQ(boxes.texts[1], u"Cannot find \"LD\"."_s);
    EXPECT_EQ(boxes.requests[1].icon, MsgIcon::Information);
}

TEST_F(FindReplace, CaptionsFollowTheWindowsLanguageAtEachShowing)
{
    FindReplaceDialog* find = open(form.FindMenuItem, form.SearchFind1);
    EXPECT_EQ(find->windowTitle(), u"検索"_s);
    EXPECT_EQ(find->FindNextButton->text(), u"次を検索(&F)"_s);
    // The same dialog object is shown again; its captions are set anew at each showing from the
    // flag of that moment.
    find->hide();
    form.SetLangFlag(1);
    open(form.FindMenuItem, form.SearchFind1);
    EXPECT_EQ(find->windowTitle(), u"Find"_s);
    EXPECT_EQ(find->FindNextButton->text(), u"&Find Next"_s);
    EXPECT_EQ(find->MatchCaseCheckBox->text(), u"Match &case"_s);
    FindReplaceDialog* replace = open(form.ReplaceMenuItem, form.SearchReplace1);
    EXPECT_EQ(replace->windowTitle(), u"Replace"_s);
    EXPECT_EQ(replace->ReplaceAllButton->text(), u"Replace &All"_s);
}

TEST_F(FindReplace, FindFromTheTopStartsAtTheFirstLineOnce)
{
    // The caret sits in the last row, but the first press searches from the top and finds "ST"
    // inside START at 0,5.
    select(5, 3, 5, 3);
    form.SearchFindFirst1->trigger();
    auto* dialog = form.findChild<FindReplaceDialog*>(u"SearchFindFirst1Dialog"_s);
    ASSERT_NE(dialog, nullptr);
    dialog->FindNextButton->click();
    EXPECT_EQ(selection(), u"0,5:ST"_s);
    // Then on from the match.
    dialog->FindNextButton->click();
    EXPECT_EQ(selection(), u"4,1:ST"_s);
}

TEST_F(FindReplace, SearchMovesTheCaretPanel)
{
    pToolVcl->SetEnglish(1);
    select(0, 0, 0, 0);
    form.StatusBar1->setPanelText(1, u"before"_s);
    open(form.FindMenuItem, form.SearchFind1)->FindNextButton->click();
    // The match "LD" at 1,1 leaves the caret at its end, column 3, and the panel counts both from
    // 1, which gives (2, 4).
    EXPECT_EQ(form.StatusBar1->panelText(1), u"(line, col)=(2, 4)"_s);
}

TEST_F(FindReplace, KeysOpenTheDialogsAndF3RepeatsTheFind)
{
    showWindow();
    select(0, 0, 0, 0);
    // F3 before any find looks for the find dialog's first text.
    QTest::keyClick(&form, Qt::Key_F3);
    EXPECT_EQ(selection(), u"1,1:LD"_s);
    QTest::keyClick(&form, Qt::Key_F3);
    EXPECT_EQ(selection(), u"3,1:ld"_s);

    QTest::keyClick(&form, Qt::Key_F, Qt::ControlModifier);
    auto* find = form.findChild<FindReplaceDialog*>(u"SearchFind1Dialog"_s);
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->isVisible());
    // F3 takes the dialog's text and options as they stand.
    find->FindTextEdit->setText(u"GR1"_s);
    find->UpRadioButton->setChecked(true);
    // The window is made active again because showing the dialog can take the focus, and F3 is the
    // window's key.
    QApplication::setActiveWindow(&form);
    QTest::keyClick(&form, Qt::Key_F3);
    // Going up from 3,1, the nearest "GR1" is the one at 1,4.
    EXPECT_EQ(selection(), u"1,4:GR1"_s);

    QApplication::setActiveWindow(&form);
    QTest::keyClick(&form, Qt::Key_R, Qt::ControlModifier);
    auto* replace = form.findChild<FindReplaceDialog*>(u"SearchReplace1Dialog"_s);
    ASSERT_NE(replace, nullptr);
    EXPECT_TRUE(replace->isVisible());
}

TEST_F(FindReplace, F3WithAnEmptyFindTextOpensTheFindDialog)
{
    FindReplaceDialog* find = searchDialogOf(form, form.SearchFind1);
    find->FindTextEdit->clear();
    // An empty text disables Find Next. F3 then opens the dialog rather than searching, and raises
    // no box.
    EXPECT_FALSE(find->FindNextButton->isEnabled());
    form.SearchFindNext1->trigger();
    EXPECT_TRUE(find->isVisible());
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(FindReplace, ReplaceChangesAMatchedSelectionThenFindsTheNext)
{
    select(0, 0, 0, 0);
    FindReplaceDialog* dialog = open(form.ReplaceMenuItem, form.SearchReplace1);
    dialog->FindTextEdit->setText(u"gr1"_s);
    dialog->ReplaceTextEdit->setText(u"GR7"_s);
    // The first press only finds: nothing was selected.
    EXPECT_FALSE(dialog->ReplaceOne());
    EXPECT_EQ(selection(), u"1,4:GR1"_s);
    EXPECT_TRUE(dialog->ReplaceOne());
    EXPECT_EQ(editorLines(form.Memo)[1], u"\tLD GR7,DATA"_s);
    // After replacing, it moves on to the next match at 4,4. The next press replaces that one and
    // then finds none, which raises the single box.
    EXPECT_EQ(selection(), u"4,4:GR1"_s);
    dialog->ReplaceButton->click();
    EXPECT_EQ(editorLines(form.Memo)[4], u"\tST GR7,LDX"_s);
    // Nothing left to find after the last one.
    EXPECT_EQ(boxes.texts, QStringList{u"「gr1」が見つかりません。"_s});
}

struct ReplaceAllCase {
    const char* name;
    const char* text;
    const char* replacement;
    bool matchCase, wholeWord;
    int count;
    // These rows are 1, 3 and 4, the ones holding the case tables' matches.
    QStringList changed; // lines 1, 3 and 4 afterwards
};

// The count includes matches whose replacement reads the same. "ld" to "LD" counts 3, LDX's "LD"
// included, and whole words count 2, leaving LDX. A replacement holding the text is not searched
// again, so "GR1" to "GR1GR1" counts 2.
const ReplaceAllCase kReplaceAlls[] = {
    {"EveryMatchInAnyCase",
     "ld",
     "LD",
     false,
     false,
     3,
     {u"\tLD GR1,DATA"_s, u"\tLD gr3,data"_s, u"\tST GR1,LDX"_s}},
    {"OnlyTheSameCase",
     "ld",
     "XX",
     true,
     false,
     1,
     {u"\tLD GR1,DATA"_s, u"\tXX gr3,data"_s, u"\tST GR1,LDX"_s}},
    {"OnlyWholeWords",
     "LD",
     "LAD",
     false,
     true,
     2,
     {u"\tLAD GR1,DATA"_s, u"\tLAD gr3,data"_s, u"\tST GR1,LDX"_s}},
    {"ReplacementHoldingTheTextIsNotReplacedAgain",
     "GR1",
     "GR1GR1",
     true,
     false,
     2,
     {u"\tLD GR1GR1,DATA"_s, u"\tld gr3,data"_s, u"\tST GR1GR1,LDX"_s}},
    {"AbsentTextChangesNothing",
     "XYZ",
     "Q",
     false,
     false,
     0,
     {u"\tLD GR1,DATA"_s, u"\tld gr3,data"_s, u"\tST GR1,LDX"_s}},
};

class ReplaceAllTable : public FindReplace, public ::testing::WithParamInterface<ReplaceAllCase> {};

TEST_P(ReplaceAllTable, ReplacesEveryMatchOfTheWholeTextAsOneStep)
{
    const ReplaceAllCase& c = GetParam();
    // Replace All covers the whole text, so the caret at the last row does not limit it.
    select(5, 0, 5, 0);
    FindReplaceDialog* dialog = open(form.ReplaceMenuItem, form.SearchReplace1);
    dialog->FindTextEdit->setText(QString::fromLatin1(c.text));
    dialog->ReplaceTextEdit->setText(QString::fromLatin1(c.replacement));
    dialog->MatchCaseCheckBox->setChecked(c.matchCase);
    dialog->WholeWordCheckBox->setChecked(c.wholeWord);
    EXPECT_EQ(dialog->ReplaceAll(), c.count);
    const QStringList lines = editorLines(form.Memo);
    EXPECT_EQ((QStringList{lines[1], lines[3], lines[4]}), c.changed);
    // No match means a box, and neither a status message nor an edit to undo.
    if (c.count == 0) {
        EXPECT_EQ(boxes.texts.size(), 1);
        return;
    }
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_EQ(dialog->StatusBar1->currentMessage(), u"%1 個所を置換しました。"_s.arg(c.count));
    // One undo brings back the whole source, so all the replacements went in as a single edit.
    form.Memo->undo();
    EXPECT_EQ(form.Memo->toPlainText(), kSource);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplaceAllTable, ::testing::ValuesIn(kReplaceAlls),
                         [](const auto& info) { return std::string(info.param.name); });

// The find page's way to a line break in the one-line Replace field: Enter makes none, and a
// text of several lines copied from the editor and pasted into the field keeps its breaks,
// which Replace All writes into the source.
TEST_F(FindReplace, ALineBreakGetsIntoTheReplaceFieldByPastingOne)
{
    // The test writes to the system clipboard, so the text already there is put back at the end.
    const QString clipboardBefore = QGuiApplication::clipboard()->text();
    form.Memo->setPlainText(u"LD\nGR1\n; x, x"_s);
    FindReplaceDialog* dialog = open(form.ReplaceMenuItem, form.SearchReplace1);
    dialog->FindTextEdit->setText(u"x"_s);
    // Return in the one-line field adds no break.
    QTest::keyClick(dialog->ReplaceTextEdit, Qt::Key_Return);
    EXPECT_EQ(dialog->ReplaceTextEdit->text(), QString());
    boxes.texts.clear();
    // Rows 0 to column 3 of row 1 select "LD", the break and "GR1". The copy carries the break as
    // '\n', which the paste keeps.
    select(0, 0, 1, 3);
    form.Memo->copy();
    dialog->ReplaceTextEdit->paste();
    EXPECT_EQ(dialog->ReplaceTextEdit->text(), u"LD\nGR1"_s);
    dialog->ReplaceAllButton->click();
    // Each "x" in "; x, x" becomes two rows, which takes the source from three rows to five.
    EXPECT_EQ(editorLines(form.Memo),
              (QStringList{u"LD"_s, u"GR1"_s, u"; LD"_s, u"GR1, LD"_s, u"GR1"_s}));
    QGuiApplication::clipboard()->setText(clipboardBefore);
}

TEST_F(FindReplace, ReadOnlyEditorIsSearchedButNeverChanged)
{
    form.SetLangFlag(1);
    form.Memo->setReadOnly(true);
    select(0, 0, 0, 0);
    FindReplaceDialog* dialog = open(form.ReplaceMenuItem, form.SearchReplace1);
    dialog->FindTextEdit->setText(u"GR1"_s);
    dialog->ReplaceTextEdit->setText(u"GR7"_s);
    // With the editor read-only, Replace All changes nothing and reports it in the status bar, in
    // English under flag 1.
    dialog->ReplaceAllButton->click();
    EXPECT_EQ(dialog->StatusBar1->currentMessage(),
              u"The source cannot be changed now: nothing was replaced."_s);
    select(1, 4, 1, 7);
    // Even with a matching selection, a replace returns false and leaves the text as it was.
    EXPECT_FALSE(dialog->ReplaceOne());
    EXPECT_EQ(form.Memo->toPlainText(), kSource);
    // Finding still works.
    dialog->FindNextButton->click();
    EXPECT_EQ(selection(), u"4,4:GR1"_s);
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(FindReplace, ClosingTheReplaceDialogSavesTheSource)
{
    const QString path = dir.filePath(u"replaced.txt"_s);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\tLD GR1,A\n\tRET\n");
    }
    // Zero means the file loaded, so the editor is tied to this path for the saves below.
    ASSERT_EQ(form.files().FileExAndMemoLoadFromFile(path), 0);
    auto fileText = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };

    // Closing the find dialog saves nothing.
    FindReplaceDialog* find = open(form.FindMenuItem, form.SearchFind1);
    form.Memo->setPlainText(u"\tLD GR2,A\n\tRET\n"_s);
    // Cancel on the Find dialog only hides it; the edit just made is not written to the file.
    find->CancelButton->click();
    EXPECT_FALSE(find->isVisible());
    EXPECT_EQ(fileText(), u"\tLD GR1,A\n\tRET\n"_s);

    FindReplaceDialog* replace = open(form.ReplaceMenuItem, form.SearchReplace1);
    replace->FindTextEdit->setText(u"GR2"_s);
    replace->ReplaceTextEdit->setText(u"GR3"_s);
    // Replace All on its own writes nothing. The save comes when the Replace dialog is closed,
    // after which the document is no longer modified.
    replace->ReplaceAll();
    EXPECT_EQ(fileText(), u"\tLD GR1,A\n\tRET\n"_s);
    replace->CancelButton->click();
    EXPECT_EQ(fileText(), u"\tLD GR3,A\n\tRET\n"_s);
    EXPECT_FALSE(form.Memo->document()->isModified());
    // The window's close button closes it the same way.
    open(form.ReplaceMenuItem, form.SearchReplace1);
    // An edit as typing makes it: the text is modified, so the save writes it.
    QTextCursor all(form.Memo->document());
    all.select(QTextCursor::Document);
    all.insertText(u"\tRET\n"_s);
    // close() takes the same path as Cancel, so this save writes the text inserted just above.
    replace->close();
    EXPECT_EQ(fileText(), u"\tRET\n"_s);
}

} // namespace
