// Tests of the code offset and initial SP dialog: stored choices, languages and its modal run.
#include "dialogs/dialog_fixture.h"
#include "dialogs/offset_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Uses the shared fixture unchanged; each test reads the controller and the ini values it leaves.
class OffsetDialog : public DialogFixture {};

TEST_F(OffsetDialog, OkAppliesAndStoresTheChoices)
{
    {
        TMryOffsetForm dialog;
        dialog.show();
        // Item 2 of each group means a code offset of 10 and an SP of 65520 (#FFF0). Both indexes
        // are stored as "2" under OffsetPoint.
        dialog.BinCodeOffsetRadioGroup->item(2)->click();
        dialog.StackAreaOffsetRadioGroup->item(2)->click();
        dialog.OkBitBtn->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(controller->GetBinCodeOffsetPoint(), 10);
        EXPECT_EQ(controller->GetStackAreaOffsetPoint(), 65520);
        EXPECT_EQ(iniValue("OffsetPoint", "BinCodeOffsetRadioGroupItemIndex"), u"2"_s);
        EXPECT_EQ(iniValue("OffsetPoint", "StackAreaOffsetRadioGroupItemIndex"), u"2"_s);
    }
    // A new machine starts from the new choices.
    comet2& m = useNewMachine();
    // A machine made after the dialog starts with PR at the chosen offset and SP at the chosen
    // stack address.
    EXPECT_EQ(m.GetPR(), 10);
    EXPECT_EQ(m.GetSP(), 65520);
}

TEST_F(OffsetDialog, CancelAppliesAndStoresTheShownChoicesAllTheSame)
{
    {
        TMryOffsetForm dialog;
        dialog.show();
        // Only the code group changes: item 1 gives offset 5. The stack group stays on item 0,
        // which is 65535 (#FFFF), and Cancel still stores and applies both choices.
        dialog.BinCodeOffsetRadioGroup->item(1)->click();
        dialog.CancelBitBtn->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(controller->GetBinCodeOffsetPoint(), 5);
    EXPECT_EQ(controller->GetStackAreaOffsetPoint(), 65535);
    EXPECT_EQ(iniValue("OffsetPoint", "BinCodeOffsetRadioGroupItemIndex"), u"1"_s);
    EXPECT_EQ(iniValue("OffsetPoint", "StackAreaOffsetRadioGroupItemIndex"), u"0"_s);
}

TEST_F(OffsetDialog, OpensOnTheControllersChoicesInEitherLanguage)
{
    // The controller's indexes are set before the dialog is built, so it opens with these radio
    // items checked.
    controller->SetBinCodeOffsetIndex(1);
    controller->SetStackAreaOffsetIndex(2);
    {
        TMryOffsetForm dialog;
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), u"バイナリコード配置のオフセットの設定"_s);
        EXPECT_EQ(dialog.OkBitBtn->text(), u"設定する(&K)"_s);
        EXPECT_EQ(dialog.BinCodeOffsetRadioGroup->ItemIndex(), 1);
        EXPECT_EQ(dialog.StackAreaOffsetRadioGroup->ItemIndex(), 2);
        EXPECT_TRUE(dialog.Label1->text().startsWith(u"１．アセンブラがメモリを配置する"_s));
        // A Japanese hint without a bar is tooltip and status text at once.
        EXPECT_EQ(dialog.StackAreaOffsetRadioGroup->item(0)->toolTip(),
                  u"スタックポインタ(SP) を＃FFFF (=65535)番地に設定します。"_s);
        EXPECT_EQ(dialog.StackAreaOffsetRadioGroup->item(0)->statusTip(),
                  u"スタックポインタ(SP) を＃FFFF (=65535)番地に設定します。"_s);
    }
    // In English the stack item's hint becomes status text only, and its tooltip stays empty.
    controller->setLanguage(1);
    TMryOffsetForm dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), u"Offset Settings"_s);
    EXPECT_EQ(dialog.OkBitBtn->text(), u"O&K"_s);
    EXPECT_EQ(dialog.StackAreaOffsetRadioGroup->title(), u"Initial SP(Stack Pointer)"_s);
    // Item texts are compared exactly as the dialog words them, spelling included.
    EXPECT_EQ(dialog.StackAreaOffsetRadioGroup->item(0)->text(), u"#FFFF = 65535 (Recommende)"_s);
    EXPECT_EQ(dialog.BinCodeOffsetRadioGroup->item(2)->text(), u"#000A = 10 (Dec.)"_s);
    EXPECT_EQ(dialog.BinCodeOffsetRadioGroup->ItemIndex(), 1);
    EXPECT_EQ(dialog.StackAreaOffsetRadioGroup->ItemIndex(), 2);
    EXPECT_EQ(dialog.StackAreaOffsetRadioGroup->item(2)->statusTip(),
              u" Set the initial stack pointer (SP) to address #FFF0 (=65520). "_s);
    EXPECT_EQ(dialog.StackAreaOffsetRadioGroup->item(2)->toolTip(), QString());
    EXPECT_TRUE(dialog.Label1->text().startsWith(u"1. Set a top address"_s));
}

TEST_F(OffsetDialog, ShowRunsTheDialogModallyAndFreesIt)
{
    // onModal acts in place of the user during the modal run. It checks that the global
    // MryOffsetForm is the running dialog, picks stack item 1, and returns 0 as the result.
    onModal = [](QDialog* d) {
        auto* form = qobject_cast<TMryOffsetForm*>(d);
        EXPECT_EQ(form, MryOffsetForm);
        form->StackAreaOffsetRadioGroup->item(1)->click();
        return 0;
    };
    EXPECT_EQ(ShowMryOffsetForm(), 0);
    EXPECT_EQ(modalRuns, 1);
    // After the modal run the dialog has been freed and the global is null again; stack item 1 has
    // set an SP of 65530.
    EXPECT_EQ(MryOffsetForm, nullptr);
    EXPECT_EQ(controller->GetStackAreaOffsetPoint(), 65530);
}

} // namespace
