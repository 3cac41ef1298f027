// Replace All of the replace dialog against the document's own find and one insertion per
// match: the same text, count, caret and selection for every option, and one undo step. A
// no-break space is matched as itself, never as a blank.
#include "dialogs/find_replace_dialog.h"
#include "platform_ui/editor_text.h"
#include "support/kept_tool_language.h"
#include "support/no_break_stand_in.h"
#include "support/quiet_form.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The editor's text as it holds it: toPlainText() would show no-break spaces as blanks.
QString heldText(const QPlainTextEdit* editor)
{
    return editorLines(editor).join(u'\n');
}

// The reference: every match found by the document's own find from behind the last
// replacement, each place judged alone (referenceFind), and replaced by an insertion of its own,
// all as one undo step. The editor holds its no-break spaces as stand-ins
// (withNoBreakStandIns), which the find and the replacement are written with too.
int replaceMatchByMatch(QPlainTextEdit* editor, const QString& text, const QString& replacement,
                        const FindOptions& options)
{
    QTextDocument* doc = editor->document();
    // Replace All goes down, whichever direction the options name.
    const QTextDocument::FindFlags flags = referenceFlags(options.downward());
    const QString find = withNoBreakStandIns(text);
    const QString written = withNoBreakStandIns(replacement);
    int count = 0;
    QTextCursor block(doc);
    block.beginEditBlock();
    for (QTextCursor found = referenceFind(*doc, find, QTextCursor(doc), flags); !found.isNull();
         found = referenceFind(*doc, find, found, flags)) {
        found.insertText(written);
        ++count;
    }
    block.endEditBlock();
    return count;
}

struct ReplaceAllSample {
    const char* name;
    QString text;
    QString find;
    QString replacement;
    bool matchCase = false;
    bool wholeWord = false;
};

const ReplaceAllSample kSamples[] = {
    {"OverlappingMatchesGoLeftToRight", u"aaaaa"_s, u"aa"_s, u"b"_s},
    {"EveryCharacterLonger", u"aaa\naa"_s, u"a"_s, u"aaaa"_s},
    {"ReplacementHoldingTheText", u"ab ab\nab"_s, u"ab"_s, u"abab"_s},
    {"EmptyReplacementEmptiesLines", u"abab\nab\nxab"_s, u"ab"_s, QString()},
    {"EmptyReplacementJoinsWordsForWholeWord", u"a-a-a b"_s, u"-"_s, QString(), false, true},
    {"AnyCase", u"LD ld Ld\nlD"_s, u"ld"_s, u"LAD"_s},
    {"SameCaseOnly", u"LD ld Ld\nlD"_s, u"ld"_s, u"LAD"_s, true},
    {"WholeWordsBesideCommasAndBlanks", u"ST,STX ST\nXST ST"_s, u"st"_s, u"X"_s, false, true},
    {"WholeWordJudgedAgainstTheReplacement", u"-- - --a"_s, u"-"_s, u"x"_s, false, true},
    {"WholeWordTakesTheCharacterBehindAPartOfAWord", u"xa-a- a-"_s, u"a-"_s, u"b"_s, false, true},
    {"JapaneseText", u"面積を求める\n面積　面積"_s, u"面積"_s, u"めんせき"_s},
    {"JapaneseWholeWords", u"面積を求める\n面積　面積"_s, u"面積"_s, u"S"_s, false, true},
    {"FullWidthLettersInAnyCase", u"ＡＢａｂ\nａＢ"_s, u"ａｂ"_s, u"x"_s},
    {"CharactersOutsideTheBasicPlane", u"𠮷野家𠮷\n𠮷"_s, u"𠮷"_s, u"吉"_s},
    {"NoBreakSpaceIsNoBlank", u"a\u00A0b c \u00A0"_s, u" "_s, u"_"_s},
    {"NoBreakSpaceIsFoundAsItself", u"a\u00A0b \u00A0\n\u00A0"_s, u"\u00A0"_s, u"_"_s},
    {"NoBreakSpacesInTheTextAndTheReplacement", u"a\u00A0\u00A0b a\u00A0b"_s, u"a\u00A0b"_s,
     u"\u00A0x"_s},
    {"NoBreakSpaceBesideAWholeWord", u"ld\u00A0ld ld,ld\u00A0"_s, u"ld"_s, u"LD"_s, false, true},
    {"ReplacementWithLineBreaks", u"a,b,,c"_s, u","_s, u"\r\n;"_s},
    {"ReplacementWithBreaksOfEveryKind", u"aaa,a"_s, u"a"_s, u"\n\r"_s},
    {"LineBreakInEveryReplacementOfARun", u"; xx\n; xxx"_s, u"x"_s, u"a\nb"_s},
    {"LineBreaksOnlyMakeEmptyLines", u"xx\nx"_s, u"x"_s, u"\n"_s},
    {"CrLfReplacementsSideBySide", u"aaa\na"_s, u"a"_s, u"\r\n"_s},
    {"CarriageReturnMeetsTheNextLineFeed", u"aaa a"_s, u"a"_s, u"\n-\r"_s},
    {"ParagraphAndFrameMarksSideBySide", u"aa,a"_s, u"a"_s, u"\u2029x\uFDD1"_s},
    {"LineBreaksOnTheLastLine", u"x\nxx x"_s, u"x"_s, u"1\n2"_s},
    {"LineBreaksInACrLfText", u"ab\r\nab ab\r\n"_s, u"ab"_s, u"a\r\nb"_s},
    {"WholeWordsBesideLineBreaks", u"ld ld,ldx\nld"_s, u"ld"_s, u"\nLD\n"_s, false, true},
    {"FindTextWithALineBreakIsNeverFound", u"a\nb"_s, u"a\nb"_s, u"x"_s},
    {"AbsentText", u"abc\ndef"_s, u"xyz"_s, u"q"_s},
};

// The main window with its replace dialog open.
class ReplaceAllWindow : public ::testing::Test, private KeptToolLanguage, protected QuietForm {
protected:
    ReplaceAllWindow()
    {
        form.SearchReplace1->trigger();
        dialog = form.findChild<FindReplaceDialog*>(u"SearchReplace1Dialog"_s);
    }

    static void place(QPlainTextEdit* editor, int anchor, int position)
    {
        QTextCursor caret(editor->document());
        caret.setPosition(anchor);
        caret.setPosition(position, QTextCursor::KeepAnchor);
        editor->setTextCursor(caret);
    }

    FindReplaceDialog* dialog = nullptr;
};

class ReplaceAllLikeTheFind : public ReplaceAllWindow,
                              public ::testing::WithParamInterface<ReplaceAllSample> {};

// Every caret and every selection of the sample's text, in both languages of the message.
TEST_P(ReplaceAllLikeTheFind, GivesWhatOneInsertionPerMatchGives)
{
    const ReplaceAllSample& c = GetParam();
    ASSERT_NE(dialog, nullptr);
    dialog->FindTextEdit->setText(c.find);
    dialog->ReplaceTextEdit->setText(c.replacement);
    dialog->MatchCaseCheckBox->setChecked(c.matchCase);
    dialog->WholeWordCheckBox->setChecked(c.wholeWord);
    const FindOptions options{c.matchCase, c.wholeWord, true};
    QPlainTextEdit reference;
    // The text as the editor holds it: a CR LF is one line break there.
    reference.setPlainText(c.text);
    const QString held = heldText(&reference);
    const QString standIns = withNoBreakStandIns(c.text);
    const int size = int(held.size());
    for (int anchor = 0; anchor <= size; ++anchor) {
        for (int position = 0; position <= size; ++position) {
            const std::string where =
                "anchor " + std::to_string(anchor) + ", caret " + std::to_string(position);
            reference.setPlainText(standIns);
            place(&reference, anchor, position);
            const int expected = replaceMatchByMatch(&reference, c.find, c.replacement, options);
            form.Memo->setPlainText(c.text);
            place(form.Memo, anchor, position);
            const bool english = (anchor + position) % 2 == 1;
            form.SetLangFlag(english ? 1 : 0);
            boxes.texts.clear();
            dialog->ReplaceAllButton->click();
            EXPECT_EQ(heldText(form.Memo), withNoBreakSpaces(heldText(&reference))) << where;
            EXPECT_EQ(form.Memo->textCursor().anchor(), reference.textCursor().anchor()) << where;
            EXPECT_EQ(form.Memo->textCursor().position(), reference.textCursor().position())
                << where;
            EXPECT_EQ(form.Memo->document()->isModified(), reference.document()->isModified())
                << where;
            EXPECT_EQ(form.Memo->document()->blockCount(), reference.document()->blockCount())
                << where;
            if (expected == 0) {
                EXPECT_EQ(boxes.texts,
                          QStringList{english ? u"Cannot find \"%1\"."_s.arg(c.find)
                                              : u"「%1」が見つかりません。"_s.arg(c.find)})
                    << where;
                continue;
            }
            EXPECT_TRUE(boxes.texts.isEmpty()) << where;
            EXPECT_EQ(dialog->StatusBar1->currentMessage(),
                      english ? u"%1 replaced."_s.arg(expected)
                              : u"%1 個所を置換しました。"_s.arg(expected))
                << where;
            // One step of Undo gives the text back.
            form.Memo->undo();
            EXPECT_EQ(heldText(form.Memo), held) << where;
            EXPECT_FALSE(form.Memo->document()->isUndoAvailable()) << where;
            EXPECT_FALSE(form.Memo->document()->isModified()) << where;
            // Undo and Redo leave the caret where they would leave it too.
            reference.undo();
            EXPECT_EQ(form.Memo->textCursor().anchor(), reference.textCursor().anchor()) << where;
            EXPECT_EQ(form.Memo->textCursor().position(), reference.textCursor().position())
                << where;
            form.Memo->redo();
            reference.redo();
            EXPECT_EQ(heldText(form.Memo), withNoBreakSpaces(heldText(&reference))) << where;
            EXPECT_EQ(form.Memo->textCursor().position(), reference.textCursor().position())
                << where;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, ReplaceAllLikeTheFind, ::testing::ValuesIn(kSamples),
                         [](const auto& info) { return std::string(info.param.name); });

// A long line of matches, some adjacent and some apart, with the caret and selections in it,
// replaced within the line and by lines of their own.
TEST_F(ReplaceAllWindow, LongLineGivesWhatOneInsertionPerMatchGives)
{
    QString text;
    for (int i = 0; i < 600; ++i)
        text += i % 3 == 0 ? u"aab "_s : u"ab"_s;
    const FindOptions options{false, false, true};
    dialog->FindTextEdit->setText(u"ab"_s);
    QPlainTextEdit reference;
    const int size = int(text.size());
    const int marks[][2] = {{0, 0},    {1, 1},   {2, 2},   {700, 700}, {size, size}, {0, size},
                            {size, 0}, {5, 900}, {900, 5}, {601, 602}, {602, 601}};
    for (const QString& replacement : {u"abc"_s, u"a\r\nbc"_s})
        for (const auto& mark : marks) {
            dialog->ReplaceTextEdit->setText(replacement);
            const std::string where = "anchor " + std::to_string(mark[0]) + ", caret " +
                                      std::to_string(mark[1]) + ", " + replacement.toStdString();
            reference.setPlainText(text);
            place(&reference, mark[0], mark[1]);
            const int expected = replaceMatchByMatch(&reference, u"ab"_s, replacement, options);
            form.Memo->setPlainText(text);
            place(form.Memo, mark[0], mark[1]);
            EXPECT_EQ(dialog->ReplaceAll(), expected) << where;
            EXPECT_EQ(heldText(form.Memo), heldText(&reference)) << where;
            EXPECT_EQ(form.Memo->textCursor().anchor(), reference.textCursor().anchor()) << where;
            EXPECT_EQ(form.Memo->textCursor().position(), reference.textCursor().position())
                << where;
            form.Memo->undo();
            reference.undo();
            EXPECT_EQ(heldText(form.Memo), text) << where;
            EXPECT_EQ(form.Memo->textCursor().position(), reference.textCursor().position())
                << where;
        }
}

} // namespace
