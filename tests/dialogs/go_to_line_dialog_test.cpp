// Tests of the go to line dialog: its texts, cleaned numbers, selecting the line and cancelling.
#include "dialogs/dialog_fixture.h"
#include "dialogs/go_to_line_dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class GoToLineDialogTest : public DialogFixture {
protected:
    // A source of `count` lines; line i (1-based) reads "<blanks>L<i>".
    void source(int count)
    {
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << QString(i % 3, u' ') + u"\tL"_s + QString::number(i);
        memo->setPlainText(lines.join(u'\n'));
    }
    QString selected() const { return memo->textCursor().selectedText(); }
    int caretLine() const { return memo->textCursor().blockNumber(); }

    void confirm(TGoToLineForm& dialog, const QString& text)
    {
        dialog.LineNrEdit->setText(text);
        dialog.OkBitBtn->click();
    }
};

TEST_F(GoToLineDialogTest, CountLabelDigitLimitAndStartingText)
{
    source(58);
    TGoToLineForm dialog;
    // The label shows the line count, and the edit starts with 20 whatever the count.
    EXPECT_EQ(dialog.IntStrLabel->text(), u"58"_s);
    EXPECT_EQ(dialog.LineNrEdit->text(), u"20"_s);
    EXPECT_EQ(dialog.windowTitle(), u"指定行へ移動"_s);
    EXPECT_EQ(dialog.ZenLabel->text(), u"全 "_s);
    EXPECT_EQ(dialog.Label3->text(), u" 行 （ソースコード）のうち、"_s);
    EXPECT_EQ(dialog.Label2->text(), u"指定行："_s);
    EXPECT_EQ(dialog.Label1->text(), u"へ移動する。"_s);
    EXPECT_EQ(dialog.LineNrEdit->statusTip(), u"移動先の行番号を入力します。"_s);
    // Typing stops at two digits and takes digits only.
    dialog.LineNrEdit->clear();
    // With 58 lines the edit takes two digits: the letter is dropped and typing stops at 12.
    QTest::keyClicks(dialog.LineNrEdit, u"1a234"_s);
    EXPECT_EQ(dialog.LineNrEdit->text(), u"12"_s);
}

TEST_F(GoToLineDialogTest, EnglishTexts)
{
    controller->setLanguage(1);
    source(100);
    TGoToLineForm dialog;
    EXPECT_EQ(dialog.windowTitle(), u"Where to go?"_s);
    EXPECT_EQ(dialog.ZenLabel->text(), u"All "_s);
    EXPECT_EQ(dialog.Label3->text(), u" lines at max."_s);
    EXPECT_EQ(dialog.Label2->text(), u"Move to the line "_s);
    EXPECT_EQ(dialog.Label1->text(), u" in Src code."_s);
    EXPECT_EQ(
        dialog.Label3->statusTip(),
        u"This dialog box allows you to move to a specific line number in a current document."_s);
    dialog.LineNrEdit->clear();
    // A hundred lines take three digits, so 12345 stops at 123.
    QTest::keyClicks(dialog.LineNrEdit, u"12345"_s);
    EXPECT_EQ(dialog.LineNrEdit->text(), u"123"_s);
}

TEST_F(GoToLineDialogTest, OkSelectsTheLineWithoutItsLeadingBlanksAndShowsTheCaret)
{
    source(58);
    {
        TGoToLineForm dialog;
        confirm(dialog, u"5"_s);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.GetLineNr(), 5);
    }
    EXPECT_EQ(selected(), u"L5"_s);
    EXPECT_EQ(caretLine(), 4);
    EXPECT_EQ(controller->StatusBar1->panelText(1), u" 5 行目    6 文字目"_s);
    // An accepted text is stored under Search/GoToLineForm_EditBoxText.
    EXPECT_EQ(iniValue("Search", "GoToLineForm_EditBoxText"), u"5"_s);
}

TEST_F(GoToLineDialogTest, TypedTextIsCleanedToItsFirstNumber)
{
    source(58);
    TGoToLineForm dialog;
    confirm(dialog, u" 1x2 "_s);
    // The x becomes a blank and the outer blanks go, leaving 1 2, whose first number, 1, is the
    // line.
    EXPECT_EQ(dialog.LineNrEdit->text(), u"1 2"_s);
    EXPECT_EQ(dialog.GetLineNr(), 1);
    EXPECT_EQ(selected(), u"L1"_s);
}

TEST_F(GoToLineDialogTest, EmptyTextAndLinesPastTheEndMoveNothing)
{
    source(9);
    QTextCursor c = memo->textCursor();
    c.setPosition(memo->document()->findBlockByNumber(3).position());
    memo->setTextCursor(c);
    {
        TGoToLineForm dialog;
        // Nine lines allow one digit, though the edit starts with two.
        EXPECT_EQ(dialog.LineNrEdit->text(), u"20"_s);
        dialog.OkBitBtn->click();
        EXPECT_EQ(dialog.GetLineNr(), 20);
    }
    EXPECT_EQ(caretLine(), 3);
    EXPECT_EQ(selected(), QString());
    {
        TGoToLineForm dialog;
        confirm(dialog, u"  "_s);
        EXPECT_EQ(dialog.LineNrEdit->text(), QString());
        EXPECT_EQ(dialog.GetLineNr(), 0);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(caretLine(), 3);
    EXPECT_EQ(iniValue("Search", "GoToLineForm_EditBoxText"), QString());
    // Line 0 stands for the caret's own line.
    {
        TGoToLineForm dialog;
        confirm(dialog, u"0"_s);
    }
    EXPECT_EQ(selected(), u"L4"_s);
}

TEST_F(GoToLineDialogTest, CancelMovesNothingAndStoresNothing)
{
    source(58);
    {
        TGoToLineForm dialog;
        dialog.LineNrEdit->setText(u"12"_s);
        dialog.CancelBitBtn->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(caretLine(), 0);
    // Cancelling stores nothing, so the key reads as missing.
    EXPECT_EQ(iniValue("Search", "GoToLineForm_EditBoxText"), u"<missing>"_s);
    // The next opening starts with 20 again, whatever was stored.
    {
        TGoToLineForm dialog;
        confirm(dialog, u"12"_s);
    }
    EXPECT_EQ(iniValue("Search", "GoToLineForm_EditBoxText"), u"12"_s);
    TGoToLineForm dialog;
    EXPECT_EQ(dialog.LineNrEdit->text(), u"20"_s);
}

TEST_F(GoToLineDialogTest, ActionRouteHasTheControllerSelectTheLine)
{
    source(30);
    // onModal stands in for running the dialog: it checks that GoToLineForm points at the dialog
    // shown, types 7 and accepts, then returns the result as a run would.
    onModal = [](QDialog* d) {
        auto* form = qobject_cast<TGoToLineForm*>(d);
        EXPECT_EQ(form, GoToLineForm);
        form->LineNrEdit->setText(u"7"_s);
        form->OkBitBtn->click();
        return form->result();
    };
    EXPECT_EQ(::GoToLineDialog(), 0);
    EXPECT_EQ(GoToLineForm, nullptr);
    EXPECT_EQ(selected(), u"L7"_s);
    onModal = [](QDialog* d) {
        auto* form = static_cast<TGoToLineForm*>(d);
        form->LineNrEdit->setText(u"3"_s);
        form->OkBitBtn->click();
        return form->result();
    };
    EXPECT_EQ(ShowGoToLineForm(), 0);
    EXPECT_EQ(selected(), u"L3"_s);
    // Each route went through the modal runner once.
    EXPECT_EQ(modalRuns, 2);
}

} // namespace
