// The editor's searches match characters as they are: through the find and replace dialogs, Find
// Next goes where the document's own find goes, but a blank never finds a no-break space and a
// no-break space finds itself; a file that holds one keeps it through a Replace All of blanks.
#include "dialogs/find_replace_dialog.h"
#include "platform_ui/editor_text.h"
#include "support/file_bytes.h"
#include "support/kept_clipboard.h"
#include "support/kept_tool_language.h"
#include "support/no_break_stand_in.h"
#include "support/quiet_form.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class EditorSearch : public ::testing::Test, private KeptToolLanguage, protected QuietForm {
protected:
    EditorSearch() { form.SetLangFlag(1); }

    // Opens a search action's dialog the way its menu item does.
    FindReplaceDialog* open(QAction* menuItem, QAction* action)
    {
        menuItem->trigger();
        return form.findChild<FindReplaceDialog*>(action->objectName() + u"Dialog"_s);
    }
    void select(int anchor, int position)
    {
        QTextCursor c(form.Memo->document());
        c.setPosition(anchor);
        c.setPosition(position, QTextCursor::KeepAnchor);
        form.Memo->setTextCursor(c);
    }
    QString selected() const { return form.Memo->textCursor().selectedText(); }
    // Where the text first stands in the editor.
    int at(const QString& text) const { return int(editorText(form.Memo).indexOf(text)); }
};

const QString kConstant = u"MSG\tDC\t'a\u00A0b' ; x y"_s;

// Every caret and a selection at each place, every option and both directions: Find Next selects
// what the document's own find selects when it reads each no-break space as a character of its
// own, and says so where that finds nothing.
TEST_F(EditorSearch, FindNextGoesWhereTheDocumentsFindGoesWithNoBreakSpacesAsThemselves)
{
    const QString texts[] = {
        u"\tLD GR1,ld\nld\tld-LDX ld\n\nxld Ld"_s,
        kConstant + u"\n a\u00A0b\u00A0\u00A0 ab A\u00A0B\n\u00A0"_s,
    };
    const QString finds[] = {u"ld"_s, u" "_s, u"\u00A0"_s, u"a\u00A0b"_s, u"d "_s};
    FindReplaceDialog* dialog = open(form.FindMenuItem, form.SearchFind1);
    ASSERT_NE(dialog, nullptr);
    for (const QString& text : texts) {
        form.Memo->setPlainText(text);
        QTextDocument reference(withNoBreakStandIns(text));
        const int end = int(text.size());
        for (const QString& find : finds) {
            dialog->FindTextEdit->setText(find);
            for (int options = 0; options < 8; ++options) {
                const bool matchCase = options & 1;
                const bool wholeWord = options & 2;
                const bool down = options & 4;
                dialog->MatchCaseCheckBox->setChecked(matchCase);
                dialog->WholeWordCheckBox->setChecked(wholeWord);
                (down ? dialog->DownRadioButton : dialog->UpRadioButton)->setChecked(true);
                const QTextDocument::FindFlags flags =
                    referenceFlags(FindOptions{matchCase, wholeWord, down});
                for (int anchor = 0; anchor <= end; ++anchor) {
                    for (const int position : {anchor, std::min(anchor + 2, end)}) {
                        SCOPED_TRACE(::testing::Message()
                                     << "find \"" << find.toStdString() << "\", options " << options
                                     << ", anchor " << anchor << ", caret " << position);
                        QTextCursor from(&reference);
                        from.setPosition(anchor);
                        from.setPosition(position, QTextCursor::KeepAnchor);
                        const QTextCursor expected =
                            referenceFind(reference, withNoBreakStandIns(find), from, flags);
                        select(anchor, position);
                        boxes.texts.clear();
                        dialog->FindNextButton->click();
                        const QTextCursor now = form.Memo->textCursor();
                        const QTextCursor& goal = expected.isNull() ? from : expected;
                        EXPECT_EQ(now.anchor(), goal.anchor());
                        EXPECT_EQ(now.position(), goal.position());
                        EXPECT_EQ(boxes.texts.size(), expected.isNull() ? 1 : 0);
                        if (HasFailure())
                            return;
                    }
                }
            }
        }
    }
}

// A file that holds a no-break space in a constant, opened through the window: Replace All of a
// blank replaces the three blanks and leaves the constant, which the save keeps.
TEST_F(EditorSearch, ReplaceAllOfABlankLeavesANoBreakSpaceInAFile)
{
    const QString path = dir.filePath(u"nbsp.cas"_s);
    writeBytes(path, (kConstant + u'\n').toUtf8());
    form.files().chooseOpenFile() = [&path](const FileDialogRequest&) { return path; };
    form.FileOpen1->trigger();
    ASSERT_EQ(editorText(form.Memo), kConstant + u'\n');

    FindReplaceDialog* dialog = open(form.ReplaceMenuItem, form.SearchReplace1);
    ASSERT_NE(dialog, nullptr);
    dialog->FindTextEdit->setText(u" "_s);
    dialog->ReplaceTextEdit->setText(u"_"_s);
    dialog->ReplaceAllButton->click();

    EXPECT_EQ(dialog->StatusBar1->currentMessage(), u"3 replaced."_s);
    EXPECT_EQ(editorLines(form.Memo)[0], u"MSG\tDC\t'a\u00A0b'_;_x_y"_s);
    form.FileSaveAction->trigger();
    EXPECT_EQ(bytesOf(path), u"MSG\tDC\t'a\u00A0b'_;_x_y\n"_s.toUtf8());
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
}

// A no-break space copied in the editor and pasted into the find field is found where it stands,
// by Find Next and by a find from the top.
TEST_F(EditorSearch, ANoBreakSpacePastedIntoTheFindFieldIsFound)
{
    KeptClipboard kept;
    form.Memo->setPlainText(u"\tLD GR1,A\n"_s + kConstant);
    const int nbsp = at(u"\u00A0"_s);
    FindReplaceDialog* dialog = open(form.FindMenuItem, form.SearchFind1);
    ASSERT_NE(dialog, nullptr);
    select(nbsp, nbsp + 1);
    form.Memo->copy();
    dialog->FindTextEdit->clear();
    dialog->FindTextEdit->paste();
    ASSERT_EQ(dialog->FindTextEdit->text(), u"\u00A0"_s);

    select(0, 0);
    dialog->FindNextButton->click();
    EXPECT_EQ(form.Memo->textCursor().selectionStart(), nbsp);
    EXPECT_EQ(selected(), u"\u00A0"_s);

    select(at(u"x y"_s), at(u"x y"_s));
    form.SearchFindFirst1->trigger();
    auto* first = form.findChild<FindReplaceDialog*>(u"SearchFindFirst1Dialog"_s);
    ASSERT_NE(first, nullptr);
    first->FindTextEdit->setText(u"\u00A0b"_s);
    first->FindNextButton->click();
    EXPECT_EQ(form.Memo->textCursor().selectionStart(), nbsp);
}

// Replace takes a selected no-break space for a match of one, and a selection holding a
// no-break space for no match of a blank.
TEST_F(EditorSearch, ReplaceTellsANoBreakSpaceFromABlank)
{
    form.Memo->setPlainText(kConstant);
    FindReplaceDialog* dialog = open(form.ReplaceMenuItem, form.SearchReplace1);
    ASSERT_NE(dialog, nullptr);
    const int word = at(u"a\u00A0b"_s);

    dialog->FindTextEdit->setText(u"a b"_s);
    dialog->ReplaceTextEdit->setText(u"ab"_s);
    select(word, word + 3);
    dialog->ReplaceButton->click();
    EXPECT_EQ(editorText(form.Memo), kConstant);

    dialog->FindTextEdit->setText(u"\u00A0"_s);
    dialog->ReplaceTextEdit->setText(u" "_s);
    select(word + 1, word + 2);
    dialog->ReplaceButton->click();
    EXPECT_EQ(editorText(form.Memo), u"MSG\tDC\t'a b' ; x y"_s);
}

} // namespace
