// Tests of the find value dialog: stepping through matches, matching rules, texts and settings.
#include "dialogs/dialog_fixture.h"
#include "dialogs/find_value_dialog.h"
#include "foundation/tool_vcl.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each test gets a new machine, a 600 by 500 memory view and English off, so the labels checked
// are the Japanese ones.
class FindValueDialog : public DialogFixture {
protected:
    FindValueDialog()
    {
        newMachine();
        mryView->resize(600, 500);
        pToolVcl->SetEnglish(0);
    }

    // Shows value in grid row row through DspWordInGrid; the dialog searches the grid.
    void word(int row, int value) { DspWordInGrid(machine.get(), value, row, *mry()); }

    // Presses Find and returns the selected row, or -1 when the press found none.
    int find(TMoveToMryValForm& dialog)
    {
        // A press that finds the next match raises matchCount, so an unchanged or lower count
        // means the press reached the end or found nothing.
        const int before = dialog.matchCount();
        dialog.OkBitBtn->click();
        return dialog.matchCount() > before ? mry()->selection().Top : -1;
    }
};

TEST_F(FindValueDialog, StepsThroughTheMatchesAndReportsTheEnd)
{
    word(10, 0x002F);
    word(20, 0xFFD1); // -47
    word(30, 0x0030);
    // Decimal, # hex and 0x hex name the same value. It finds row 10 and row 20, where 0xFFD1 is
    // the 16-bit form of -47, but not row 30, so the total is 2.
    for (const char16_t* typed : {u"47", u"#2F", u"0x2F"}) {
        SCOPED_TRACE(QString::fromUtf16(typed).toStdString());
        TMoveToMryValForm dialog;
        dialog.MryValEdit->setText(QString::fromUtf16(typed));
        EXPECT_EQ(find(dialog), 10);
        EXPECT_EQ(dialog.MsgLabel3->text(), u"1 箇所目の一致/全 2 箇所中"_s);
        EXPECT_EQ(find(dialog), 20);
        EXPECT_EQ(dialog.MsgLabel3->text(), u"2 箇所目の一致/全 2 箇所中"_s);
        QString labelDuringBox;
        // The hook answers the end-of-memory box itself and keeps the label as it is at that
        // moment, since the label is empty once the box is answered.
        const MessageHook previous = setMessageHook([&](const MessageRequest& request) {
            labelDuringBox = dialog.MsgLabel3->text();
            boxes.texts.append(request.text);
            return int(MsgOk);
        });
        EXPECT_EQ(find(dialog), -1);
        setMessageHook(previous);
        EXPECT_EQ(labelDuringBox, u"全部で 2 箇所で一致！"_s);
        EXPECT_EQ(boxes.texts.last(), u"Ma. End of the Memory\nMb. Matched Count = 2"_s);
        EXPECT_EQ(dialog.MsgLabel3->text(), QString());
        // The next press begins again.
        EXPECT_EQ(find(dialog), 10);
        EXPECT_EQ(dialog.MsgLabel3->text(), u"1 箇所目の一致/全 2 箇所中"_s);
    }
}

TEST_F(FindValueDialog, MatchingRules)
{
    word(1, 0x0001);
    word(2, 0xFFFF);
    word(3, 0x8000);
    word(4, 0);
    word(5, 0x0023); // the character '#'
    word(6, 0x0041); // the character 'A'
    struct Case {
        int value;
        std::vector<int> rows;
    };
    // As the cases expect, 1 finds 0x0001 and 0xFFFF, signed -1, while 65535 finds only 0xFFFF,
    // and 23 finds 0x0023.
    const Case cases[] = {
        {1, {1, 2}}, {65535, {2}}, {32768, {3}}, {0, {4}}, {35, {5}}, {65, {6}}, {23, {5}},
    };
    for (const Case& c : cases) {
        std::vector<int> rows;
        for (int row = 0; row < 10; ++row)
            if (TMoveToMryValForm::RowMatches(*mry(), row, c.value))
                rows.push_back(row);
        EXPECT_EQ(rows, c.rows) << c.value;
    }
}

TEST_F(FindValueDialog, TheTotalOfTheFirstPressCountsTheWholeGrid)
{
    // Rows that were never written show no word and never match, so 0 finds only words 0.
    word(4, 0);
    // Row 6999 lies far past the first match, yet the first press counts it in its total.
    word(6999, 0);
    TMoveToMryValForm dialog;
    dialog.MryValEdit->setText(u"0"_s);
    EXPECT_EQ(find(dialog), 4);
    EXPECT_EQ(dialog.MsgLabel3->text(), u"1 箇所目の一致/全 2 箇所中"_s);
    EXPECT_EQ(find(dialog), 6999);
    // Selecting row 6999 scrolls the grid, here leaving 6994 as its top row.
    EXPECT_EQ(mry()->topRow(), 6994);
}

TEST_F(FindValueDialog, NoMatchAndOctal)
{
    word(3, 8);
    TMoveToMryValForm dialog;
    dialog.MryValEdit->setText(u"9"_s);
    EXPECT_EQ(find(dialog), -1);
    EXPECT_EQ(boxes.texts,
              QStringList{u"0a. The end of the memory.\n0b. No matched memory value."_s});
    // Nine found nothing in the one written word, 8; 010 is read as octal 8, which row 3 holds.
    dialog.MryValEdit->setText(u"010"_s);
    EXPECT_EQ(find(dialog), 3);
    EXPECT_EQ(dialog.MsgLabel3->text(), u"1 箇所目の一致/全 1 箇所中"_s);
    // A match near the top selects without scrolling.
    EXPECT_EQ(mry()->topRow(), 0);
}

TEST_F(FindValueDialog, EditingOrClosingStartsANewSearch)
{
    word(10, 5);
    word(20, 5);
    TMoveToMryValForm dialog;
    dialog.show();
    dialog.MryValEdit->setText(u"5"_s);
    EXPECT_EQ(find(dialog), 10);
    // Row 15, written after the first press, is the next match after row 10.
    word(15, 5);
    // The total stays that of the first press.
    EXPECT_EQ(find(dialog), 15);
    EXPECT_EQ(dialog.MsgLabel3->text(), u"2 箇所目の一致/全 2 箇所中"_s);
    // Closing hides the dialog and clears the count, so the next press starts at the top and
    // counts three matches.
    dialog.CloseBitBtn->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.matchCount(), 0);
    dialog.show();
    EXPECT_EQ(find(dialog), 10);
    EXPECT_EQ(dialog.MsgLabel3->text(), u"1 箇所目の一致/全 3 箇所中"_s);
    // Editing the text empties the label; 0x0005 is again 5, so the search starts over at row 10.
    dialog.MryValEdit->setText(u"0x0005"_s);
    EXPECT_EQ(dialog.MsgLabel3->text(), QString());
    EXPECT_EQ(find(dialog), 10);
}

TEST_F(FindValueDialog, TextsSettingsAndTheOneInstance)
{
    {
        TMoveToMryValForm dialog;
        // Here the edit starts with 0x0064; the text typed below is found in the settings once the
        // dialog is gone at the block's end.
        EXPECT_EQ(dialog.MryValEdit->text(), u"0x0064"_s);
        EXPECT_EQ(dialog.windowTitle(), u"指定値のメモリまで移動する"_s);
        EXPECT_EQ(dialog.OkBitBtn->text(), u"&Find"_s);
        EXPECT_EQ(dialog.MryValEdit->statusTip(),
                  u"すべて半角数字、文字で入力します。　全角文字は使えない。"_s);
        dialog.MryValEdit->setText(u"#0100"_s);
    }
    EXPECT_EQ(iniValue("MoveToMryValForm", "MryValEditText"), u"#0100"_s);
    pToolVcl->SetEnglish(1);
    // ShowMoveToMryValForm returns 0 and sets MoveToMryValForm to a dialog holding the stored
    // text; calling it again keeps that instance.
    EXPECT_EQ(ShowMoveToMryValForm(), 0);
    TMoveToMryValForm* form = MoveToMryValForm;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->MryValEdit->text(), u"#0100"_s);
    EXPECT_EQ(form->windowTitle(), u"Search for a specified value in memory and Move there."_s);
    EXPECT_EQ(form->MsgLabel2->text(), u"Examples:\n1.      125\n2.    #0064\n3.   0x0065"_s);
    ShowMoveToMryValForm();
    EXPECT_EQ(MoveToMryValForm, form);
    // Deleting the dialog sets MoveToMryValForm back to null.
    delete form;
    EXPECT_EQ(MoveToMryValForm, nullptr);
    pToolVcl->SetEnglish(0);
}

} // namespace
