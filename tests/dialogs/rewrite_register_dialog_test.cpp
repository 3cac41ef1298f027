// Tests of the rewrite register dialog: each register kind, clamping, restore and its guard.
#include "dialogs/dialog_fixture.h"
#include "dialogs/rewrite_register_dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class RewriteRegisterDialog : public DialogFixture {
protected:
    RewriteRegisterDialog()
    {
        // Boxes raised while the new machine is set up are forgotten, so each test's count of
        // boxes starts at zero.
        useNewMachine();
        boxes.texts.clear();
        boxes.requests.clear();
    }

    // Chooses the register by its item (0 to 7 are GR0 to GR7, 8 PR, 9 SP, 10 the whole flag
    // register, 11 to 13 single flags), then types the text and presses Apply.
    void apply(TReWriteRegValForm& dialog, int choice, const QString& text)
    {
        dialog.RegRadioGroup->item(choice)->click();
        dialog.RegValEdit->setText(text);
        dialog.SetBitBtn->click();
    }
};

TEST_F(RewriteRegisterDialog, OpensWithGR0AndItsLabels)
{
    TReWriteRegValForm dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), u"レジスタの値を書き直す"_s);
    EXPECT_EQ(dialog.RegRadioGroup->ItemIndex(), 0);
    EXPECT_EQ(dialog.Label1->text(), u"GR0 の値を"_s);
    EXPECT_EQ(dialog.Label2->text(), u"に強制的に書き直す。"_s);
    EXPECT_EQ(dialog.RegValEdit->text(), u"#5A8F"_s);
    EXPECT_EQ(dialog.ReadyLabel->text(), u"準備完了"_s);
    // Restore all stays disabled until a write has been made.
    EXPECT_FALSE(dialog.RestoreAllRegsBitBtn->isEnabled());
    EXPECT_EQ(dialog.Memo1->document()->blockCount(), 17);
    dialog.RegRadioGroup->item(10)->click();
    EXPECT_EQ(dialog.Label1->text(), u"Flags の値を"_s);
    // Hints: the SP item has a tooltip of its own.
    EXPECT_EQ(dialog.RegRadioGroup->item(9)->toolTip(), u"Stack Pointer"_s);
    EXPECT_EQ(dialog.RegRadioGroup->item(9)->statusTip(), u"SP(Stack Pointer) スタックポインタ"_s);
}

TEST_F(RewriteRegisterDialog, EnglishCaptions)
{
    // Language 1 gives the English captions, set before the dialog is built.
    controller->setLanguage(1);
    TReWriteRegValForm dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), u"To ReWrite a value of General Register."_s);
    EXPECT_EQ(dialog.RegRadioGroup->title(), u"General Registers"_s);
    EXPECT_EQ(dialog.SetBitBtn->text(), u"&Apply"_s);
    EXPECT_EQ(dialog.CloseBitBtn->text(), u"&Close"_s);
    EXPECT_EQ(dialog.ReadyLabel->text(), u"The assembler is ready to go!"_s);
    EXPECT_EQ(dialog.Memo1->document()->blockCount(), 15);
}

TEST_F(RewriteRegisterDialog, WritesEachKindOfRegister)
{
    TReWriteRegValForm dialog;
    dialog.show();
    apply(dialog, 1, u"#ffff"_s);
    EXPECT_EQ(machine->GetRegVal(1), 65535);
    EXPECT_EQ(dialog.RegValEdit->text(), u"#FFFF"_s);
    // The register grid's row for GR1 shows the new value too.
    EXPECT_TRUE(reg()->cell(reggrid::kValueCol, reggrid::kGR0Row + 1).contains(u"#FFFF"_s));
    EXPECT_EQ(dialog.ResultMsgLabel->text(), u"レジスタの値を書き直しました。  "_s);
    EXPECT_EQ(dialog.ReadyLabel->text(), u"書き換え完了"_s);
    EXPECT_TRUE(dialog.RestoreAllRegsBitBtn->isEnabled());

    apply(dialog, 8, u"0x12ab"_s);
    EXPECT_EQ(machine->GetPR(), 4779);
    apply(dialog, 9, u"65000"_s);
    EXPECT_EQ(machine->GetSP(), 65000);
    // Flags 5 is binary 101: OV is the 4 bit, S the 2 bit and Z the 1 bit.
    apply(dialog, 10, u"5"_s);
    EXPECT_EQ(machine->GetFlags(), 5);
    EXPECT_EQ(machine->GetOVFlag(), 1);
    EXPECT_EQ(machine->GetSFlag(), 0);
    EXPECT_EQ(machine->GetZFlag(), 1);
    // Only the lowest bit counts for one flag, and FR follows it.
    apply(dialog, 11, u"2"_s);
    // Item 11 keeps only the low bit of 2, which is 0, so OV's 4 is cleared and FR drops from 5 to
    // 1; likewise S adds 2 to make 3, and Z at 0 takes 1 away to leave 2.
    EXPECT_EQ(machine->GetOVFlag(), 0);
    EXPECT_EQ(machine->GetFlags(), 1);
    apply(dialog, 12, u"3"_s);
    EXPECT_EQ(machine->GetSFlag(), 1);
    EXPECT_EQ(machine->GetFlags(), 3);
    apply(dialog, 13, u"0"_s);
    EXPECT_EQ(machine->GetFlags(), 2);
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(RewriteRegisterDialog, ValuesBeyondTheRangeAreClampedWithABox)
{
    TReWriteRegValForm dialog;
    dialog.show();
    // 70000 is above 65535, so GR0 gets 65535, the edit shows it, and one warning box says so.
    apply(dialog, 0, u"70000"_s);
    EXPECT_EQ(machine->GetRegVal(0), 65535);
    EXPECT_EQ(dialog.RegValEdit->text(), u"65535"_s);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].caption, u"警告"_s);
    EXPECT_EQ(
        boxes.requests[0].text,
        u"COMET2 は１６ビットのコンピュータなので変更する値は -32768 から 65535 でなければならない。 この範囲を超えていたあるいは書式が不正なので\n65535\nに修正した。 元に戻すこともできる。\nReWriteRegValForm\\ReWriteRegFrm, line=219, 872905"_s);
}

TEST_F(RewriteRegisterDialog, TypedTextsThatWriteNothing)
{
    struct Case {
        const char* name;
        const char16_t* typed;
        const char16_t* editAfter;
        const char16_t* box; // empty: none
    };
    const Case cases[] = {
        {"minus sign", u"-1", u"1", u""},
        {"decimal with letters", u"12ab", u"12", u""},
        {"three hex digits", u"#123", u"#123",
         u"１． COMET2 は 16-bit のマシンなので４桁以上の１６進数数値を通常指定できません。\n     "
         u"特別な場合はありえます。　CASL2の学習の範囲ではありません。\n２．　CASL2の仕様では１６進"
         u"数は４桁で記述する。 例： ＃０２F５\n３．　再試行願います。\nReEditValStr(); "
         u"ReWriteMryValStr"},
        {"five hex digits", u"#00123", u"#00123",
         u"１． COMET2 は 16-bit のマシンなので４桁以上の１６進数数値を通常指定できません。\n     "
         u"特別な場合はありえます。　CASL2の学習の範囲ではありません。\n２．　CASL2の仕様では１６進"
         u"数は４桁で記述する。 例： ＃０２F５\n３．　再試行願います。\nReEditValStr(); "
         u"ReWriteMryValStr"},
        {"no digits", u"zz", u"",
         u"数値の入力がないので空白と同じです。\n\nとりあえず、ゼロで初期化して続行します。\n\nReEd"
         u"itValStr(), GetSetRMS!"},
        {"empty", u"  ", u"#0000",
         u"入力がありません。 空白です。\n再試行願います。\nReEditValStr(), ReWriteRegValStr!"},
        {"bare prefix", u"0X", u"0X", u"「0X」は数値に変換できません。\n再試行願います。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GR2 is set to 99 before each case so that any write, even of zero, would show.
        machine->SetRegVal(2, 99);
        MessageRecorder recorder;
        TReWriteRegValForm dialog;
        dialog.show();
        // Each case is refused or only corrected in the edit: "-1" and "12ab" lose their
        // non-digits silently, while wrong hex lengths, no digits, blanks and a bare prefix each
        // raise one box.
        apply(dialog, 2, QString::fromUtf16(c.typed));
        EXPECT_EQ(machine->GetRegVal(2), 99);
        EXPECT_EQ(dialog.RegValEdit->text(), QString::fromUtf16(c.editAfter));
        const QString box = QString::fromUtf16(c.box);
        EXPECT_EQ(recorder.texts, box.isEmpty() ? QStringList() : QStringList{box});
        // Nothing was written, so there is nothing to restore.
        EXPECT_FALSE(dialog.RestoreAllRegsBitBtn->isEnabled());
    }
}

TEST_F(RewriteRegisterDialog, ACorrectedTextWritesOnTheSecondApply)
{
    TReWriteRegValForm dialog;
    dialog.show();
    // The first Apply only corrects "-1" to "1" in the edit and leaves the new machine's GR2 at 0;
    // pressing Apply again writes the corrected 1.
    apply(dialog, 2, u"-1"_s);
    EXPECT_EQ(machine->GetRegVal(2), 0);
    dialog.SetBitBtn->click();
    EXPECT_EQ(machine->GetRegVal(2), 1);
}

TEST_F(RewriteRegisterDialog, RestoreAllReturnsTheValuesOfTheLastActivation)
{
    machine->SetRegVal(3, 33);
    machine->SetPR(12);
    machine->SetSP(65500);
    machine->SetFlags(6);
    TReWriteRegValForm dialog;
    dialog.show();
    // The dialog keeps the values the registers had when it opened; restore goes back to these,
    // not to zero.
    EXPECT_EQ(dialog.GetOrigRegVal(3), 33);
    apply(dialog, 3, u"1"_s);
    apply(dialog, 8, u"2"_s);
    apply(dialog, 9, u"3"_s);
    apply(dialog, 10, u"1"_s);
    dialog.RestoreAllRegsBitBtn->click();
    EXPECT_EQ(machine->GetRegVal(3), 33);
    EXPECT_EQ(machine->GetPR(), 12);
    EXPECT_EQ(machine->GetSP(), 65500);
    EXPECT_EQ(machine->GetFlags(), 6);
    // Flags 6 is binary 110, so restoring it brings OV back to 1 and Z to 0.
    EXPECT_EQ(machine->GetOVFlag(), 1);
    EXPECT_EQ(machine->GetZFlag(), 0);
    EXPECT_FALSE(dialog.RestoreAllRegsBitBtn->isEnabled());
    EXPECT_EQ(dialog.ResultMsgLabel->text(), u"すべての値を元に戻しました。"_s);
    EXPECT_EQ(dialog.ReadyLabel->text(), u"復元完了"_s);
}

TEST_F(RewriteRegisterDialog, GuardOpensOnlyInAPauseWithAMachine)
{
    // Outside a pause the guard opens no dialog and only raises a box whose text ends in a code;
    // in English the same refusal reads as below.
    setPaused(false);
    ReWriteRegGuard();
    EXPECT_EQ(modalRuns, 0);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_TRUE(boxes.requests[0].text.endsWith(u"\nA2600111"_s));
    controller->setLanguage(1);
    ReWriteRegGuard();
    EXPECT_EQ(
        boxes.requests[1].text,
        u"You cannot rewrite a value of the general register at present. It is during a temporary pause of the comet2 by \"Auto Run Step by Step\" that you can rewrite it manually. A2600222"_s);

    setPaused(true);
    // In a pause the modal run is handed to this hook, which checks it got the shared form and
    // writes GR7 through it before returning.
    onModal = [&](QDialog* d) {
        auto* form = qobject_cast<TReWriteRegValForm*>(d);
        EXPECT_EQ(form, ReWriteRegValForm);
        form->show();
        apply(*form, 7, u"#0007"_s);
        return 0;
    };
    ReWriteRegGuard();
    EXPECT_EQ(modalRuns, 1);
    EXPECT_EQ(machine->GetRegVal(7), 7);
    // With no machine the guard opens nothing even in a pause, so the modal count stays at 1.
    controller->mm = nullptr;
    ReWriteRegGuard();
    EXPECT_EQ(modalRuns, 1);
}

} // namespace
