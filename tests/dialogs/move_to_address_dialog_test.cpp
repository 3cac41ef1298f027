// Tests of the move to address dialog: notations, scrolling, limits, texts and its one instance.
#include "dialogs/dialog_fixture.h"
#include "dialogs/move_to_address_dialog.h"
#include "foundation/tool_vcl.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Memory view size and language are both fixed here. The destructor sets Japanese again, so the
// English chosen in TextsByLanguage does not carry over into the next test.
class MoveToAddressDialog : public DialogFixture {
protected:
    MoveToAddressDialog()
    {
        // The view height decides how many rows are visible, and the scrolling checks depend on it
        // (top row 95, more than 10 visible rows).
        mryView->resize(600, 500);
        pToolVcl->SetEnglish(0);
    }
    ~MoveToAddressDialog() override { pToolVcl->SetEnglish(0); }

    // Types the text and presses OK, the same path a user takes through the dialog.
    void moveTo(TMoveToAdrForm& dialog, const QString& text)
    {
        dialog.AdrEdit->setText(text);
        dialog.OkBitBtn->click();
    }
    int selectedRow() const { return mry()->selection().Top; }
};

TEST_F(MoveToAddressDialog, EveryNotationSelectsTheSameRow)
{
    TMoveToAdrForm dialog;
    // Each entry names 47: decimal 47, and hexadecimal #002F = 2*16 + 15 = 47. The 0x prefix and
    // the hex digits are read in either case, and blanks around the number are ignored.
    for (const char16_t* text : {u"47", u"#002F", u"#2F", u"0x002F", u"0X002f", u" 47 "}) {
        // Resetting the selection to row 0 each round means a row left over from the entry before
        // cannot pass the check.
        mry()->setSelection(GridRect{0, 0, 0, 0});
        moveTo(dialog, QString::fromUtf16(text));
        EXPECT_EQ(selectedRow(), 47) << QString::fromUtf16(text).toStdString();
        EXPECT_EQ(mry()->selection().Left, 1);
        EXPECT_EQ(mry()->selection().Right, 6);
        EXPECT_EQ(dialog.MsgLabel3->text(), u"47：　１０進数に変換済み"_s);
    }
    // The last entry was " 47 ", so the edit now holds the rewritten decimal form, without the
    // blanks.
    EXPECT_EQ(dialog.AdrEdit->text(), u"47"_s);
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(MoveToAddressDialog, PartlyReadableTexts)
{
    TMoveToAdrForm dialog;
    // Reading stops at the first unreadable character: "12G3" selects row 12. "010" selects row 8,
    // its octal value. "12#10" selects row 16, the value of #10.
    moveTo(dialog, u"12G3"_s);
    EXPECT_EQ(selectedRow(), 12);
    EXPECT_EQ(dialog.MsgLabel3->text(), u" ： の文字は数値に変換できない。"_s);
    moveTo(dialog, u"010"_s);
    EXPECT_EQ(selectedRow(), 8);
    moveTo(dialog, u"12#10"_s);
    EXPECT_EQ(selectedRow(), 16);
}

TEST_F(MoveToAddressDialog, ScrollsTheRowFiveBelowTheTop)
{
    TMoveToAdrForm dialog;
    // The target row is scrolled to five rows below the top: row 100 gives top row 95. For row 3,
    // 3 - 5 would be negative, so the top row stays 0.
    moveTo(dialog, u"100"_s);
    EXPECT_EQ(mry()->topRow(), 95);
    moveTo(dialog, u"3"_s);
    EXPECT_EQ(mry()->topRow(), 0);
    EXPECT_EQ(selectedRow(), 3);
    // A row already well in view leaves the grid where it is.
    mry()->setTopRow(40);
    // Rows 40 to 50 must fit in the view, or the unchanged top row would not show that the grid
    // stays put.
    ASSERT_GT(mry()->visibleRowCount(), 10);
    moveTo(dialog, u"50"_s);
    EXPECT_EQ(mry()->topRow(), 40);
}

TEST_F(MoveToAddressDialog, AnAddressPastTheLastRowMovesNothing)
{
    TMoveToAdrForm dialog;
    // Row 10 and its top row are recorded first so that a rejected address can be seen leaving
    // both unchanged.
    moveTo(dialog, u"10"_s);
    const int top = mry()->topRow();
    // 7000, #FFFF (65535) and 99999999 all lie past the last row. Row 6999 is still accepted, so
    // the rows run from 0 to 6999.
    for (const char16_t* text : {u"7000", u"#FFFF", u"99999999"}) {
        moveTo(dialog, QString::fromUtf16(text));
        EXPECT_EQ(selectedRow(), 10) << QString::fromUtf16(text).toStdString();
        EXPECT_EQ(mry()->topRow(), top);
    }
    moveTo(dialog, u"6999"_s);
    EXPECT_EQ(selectedRow(), 6999);
}

TEST_F(MoveToAddressDialog, TextsByLanguage)
{
    {
        TMoveToAdrForm dialog;
        EXPECT_EQ(dialog.windowTitle(), u"指定のメモリアドレスへ移動する。"_s);
        EXPECT_EQ(dialog.Label2->text(), u"メモリの"_s);
        EXPECT_EQ(dialog.MsgLabel2->text(), u"例１．125\n例２．#0064\n例３．0x0065"_s);
        EXPECT_EQ(
            dialog.AdrEdit->statusTip(),
            u"メモリのアドレス番号を１０進数または１６進数で入力する：　たとえば、 47 または #002F または #2F または 0x002F または 0X002f　など。  "_s);
        EXPECT_EQ(dialog.OkBitBtn->text(), u"&Move to"_s);
    }
    // Texts are chosen when the dialog is built, so English has to be set before the second dialog
    // is constructed.
    pToolVcl->SetEnglish(1);
    TMoveToAdrForm dialog;
    EXPECT_EQ(dialog.windowTitle(), u"Move to your specified address in memory."_s);
    EXPECT_EQ(dialog.MsgLabel1->text(), u"Input a decimal or hexadecimal value."_s);
    EXPECT_EQ(dialog.Label2->text(), u"Move to"_s);
    EXPECT_EQ(dialog.Label1->text(), u"in memory."_s);
    EXPECT_EQ(dialog.Panel1->statusTip(), u"Input an address number in ASCII code."_s);
}

TEST_F(MoveToAddressDialog, EditTextComesFromTheSettingsAtEveryShowing)
{
    {
        TMoveToAdrForm dialog;
        // The edit opens on the text stored in the settings, here "0x0005".
        EXPECT_EQ(dialog.AdrEdit->text(), u"0x0005"_s);
        dialog.AdrEdit->setText(u"#0100"_s);
    }
    // The text is stored when the dialog ends with the program.
    EXPECT_EQ(iniValue("MoveToMryAdrForm", "AdrEditText"), u"#0100"_s);
    TMoveToAdrForm dialog;
    dialog.show();
    EXPECT_EQ(dialog.MsgLabel3->text(), u"*"_s);
    dialog.AdrEdit->setText(u"77"_s);
    EXPECT_EQ(dialog.MsgLabel3->text(), QString());
    dialog.CancelBitBtn->click();
    EXPECT_FALSE(dialog.isVisible());
    // Showing the dialog again reloads the edit from the settings, so the "77" typed before Cancel
    // is dropped.
    dialog.show();
    EXPECT_EQ(dialog.AdrEdit->text(), u"#0100"_s);
}

TEST_F(MoveToAddressDialog, ShowMakesOneDialogThatStaysOpen)
{
    // The dialog is shown without a modal run (modalRuns stays 0) and is kept in the global
    // MoveToAdrForm. OK leaves it open, and a second call reuses the same object.
    EXPECT_EQ(ShowMoveToAdrForm(), 0);
    TMoveToAdrForm* first = MoveToAdrForm;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    first->AdrEdit->setText(u"30"_s);
    first->OkBitBtn->click();
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(selectedRow(), 30);
    first->CancelBitBtn->click();
    ShowMoveToAdrForm();
    EXPECT_EQ(MoveToAdrForm, first);
    // Deleting the dialog resets the global pointer to null.
    delete first;
    EXPECT_EQ(MoveToAdrForm, nullptr);
    EXPECT_EQ(modalRuns, 0);
}

} // namespace
