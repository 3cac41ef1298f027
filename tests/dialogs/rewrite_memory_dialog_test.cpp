// Tests of the rewrite memory dialog: writing words and stack slots, limits, restore and hints.
#include "dialogs/dialog_fixture.h"
#include "dialogs/rewrite_memory_dialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each test gets a new machine. The boxes recorded while the fixture was set up are cleared, so
// the checks see only the test's own messages.
class RewriteMemoryDialog : public DialogFixture {
protected:
    RewriteMemoryDialog()
    {
        useNewMachine();
        boxes.texts.clear();
        boxes.requests.clear();
    }

    // Types both edits and presses Apply.
    void apply(TReWriteMryForm& dialog, const QString& address, const QString& value)
    {
        // Both edits are typed before the click, because Apply reads the address and the value
        // together.
        dialog.AdrValEdit->setText(address);
        dialog.MryValEdit->setText(value);
        dialog.ApplyBitBtn->click();
    }

    // These read the word column of the memory grid and of the stack grid at a given row.
    QString wordCell(int row) const { return mry()->cell(memgrid::kWordCol, row); }
    QString stackCell(int row) const { return stack()->cell(memgrid::kWordCol, row); }
};

TEST_F(RewriteMemoryDialog, OpensReadyWithTheNoteAndRestoreDisabled)
{
    // The dialog opens in Japanese with a blue "ready" label and the note that values are cut to
    // 16 bits. Restore stays disabled until a write, and the address edit reads #0000.
    TReWriteMryForm dialog;
    EXPECT_EQ(dialog.windowTitle(), u"メモリの手動書き換え"_s);
    EXPECT_EQ(dialog.ReadyLabel->text(), u"準備完了"_s);
    EXPECT_EQ(textColour(dialog.ReadyLabel), QColor(Qt::blue));
    EXPECT_EQ(dialog.ResultMsgLabel->text(),
              u"入力値は、１６ ビットの値の範囲収まるように打ち切ります。"_s);
    EXPECT_FALSE(dialog.RestoreBitBtn->isEnabled());
    EXPECT_EQ(dialog.AdrValEdit->text(), u"#0000"_s);
    EXPECT_EQ(dialog.Memo1->document()->blockCount(), 16);
    EXPECT_EQ(dialog.Label2->text(), u"アドレス"_s);
}

TEST_F(RewriteMemoryDialog, EnglishCaptionsKeepTheJapaneseTitle)
{
    // English changes the captions, but the window title and Restore's status tip stay in
    // Japanese.
    controller->setLanguage(1);
    TReWriteMryForm dialog;
    EXPECT_EQ(dialog.windowTitle(), u"メモリの手動書き換え"_s);
    EXPECT_EQ(dialog.Label2->text(), u"Address: "_s);
    EXPECT_EQ(dialog.Label3->text(), u" the Value: "_s);
    EXPECT_EQ(dialog.Label1->text(), u" in a memory."_s);
    EXPECT_EQ(dialog.RestoreBitBtn->text(), u"&Restore All"_s);
    EXPECT_EQ(dialog.ReadyLabel->text(), u"Ready to go!"_s);
    EXPECT_EQ(
        dialog.RestoreBitBtn->statusTip(),
        u"メモリのすべての値を元に戻します。 このウインドウを開く直前の元の状態にメモリの値を復元します。"_s);
}

TEST_F(RewriteMemoryDialog, ApplyWritesAMemoryWordAndItsRow)
{
    TReWriteMryForm dialog;
    // #abcd = 10*4096 + 11*256 + 12*16 + 13 = 43981. The grid row shows it in upper case, the
    // ready label turns red, and Restore becomes enabled.
    apply(dialog, u"#0005"_s, u"#abcd"_s);
    EXPECT_EQ(machine->GetMry(5), 43981);
    EXPECT_TRUE(wordCell(5).contains(u"#ABCD"_s));
    EXPECT_EQ(dialog.ResultMsgLabel->text(), u"メモリの値を書き直しました。  "_s);
    EXPECT_EQ(dialog.SafeMsgLabel->text(), u"目視で確認すると安心です。"_s);
    EXPECT_EQ(dialog.ReadyLabel->text(), u"書き換え完了"_s);
    EXPECT_EQ(textColour(dialog.ReadyLabel), QColor(Qt::red));
    EXPECT_TRUE(dialog.RestoreBitBtn->isEnabled());
    // A "#" entry is shown in the "0x" form after the write.
    EXPECT_EQ(dialog.MryValEdit->text(), u"0xABCD"_s);
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(RewriteMemoryDialog, ValuesAreCutToTheirLow16Bits)
{
    TReWriteMryForm dialog;
    // 999999 is 0xF423F; its low 16 bits are 0x423F = 16959. 65536 is 0x10000, so its low 16 bits
    // are 0.
    apply(dialog, u"7"_s, u"999999"_s);
    EXPECT_EQ(machine->GetMry(7), 999999 & 0xFFFF);
    apply(dialog, u"8"_s, u"65536"_s);
    EXPECT_EQ(machine->GetMry(8), 0);
}

TEST_F(RewriteMemoryDialog, StackAddressesWriteTheSlotAndTheStackRow)
{
    TReWriteMryForm dialog;
    // A stack address maps to slot 65535 - address: 65535 is slot 0, shown in stack grid row 499.
    // 65035 is slot 500.
    apply(dialog, u"65535"_s, u"1"_s);
    EXPECT_EQ(machine->GetStackAreaVal(0), 1);
    EXPECT_TRUE(stackCell(499).contains(u"#0001"_s));
    // The bottom word has no grid row: only the machine changes.
    const QString lastRow = stackCell(0);
    apply(dialog, u"65035"_s, u"2"_s);
    EXPECT_EQ(machine->GetStackAreaVal(500), 2);
    EXPECT_EQ(stackCell(0), lastRow);
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(RewriteMemoryDialog, AddressLimits)
{
    TReWriteMryForm dialog;
    // 6800 is the highest memory word the dialog writes, and writing it raises no box.
    apply(dialog, u"6800"_s, u"3"_s);
    EXPECT_EQ(machine->GetMry(6800), 3);
    EXPECT_TRUE(boxes.requests.isEmpty());

    struct Case {
        const char16_t* address;
        const char16_t* caption;
    };
    // Each range has its own caption: 6801 to 63999 lie between memory and stack, and 64000 to
    // 65034 lie below the stack area. 70000 is past 16 bits.
    const Case cases[] = {
        {u"6801", u"警告： 実在しないアドレスです。"},
        {u"63999", u"警告： 実在しないアドレスです。"},
        {u"64000", u"警告： スタックエリアの範囲外"},
        {u"65034", u"警告： スタックエリアの範囲外"},
        {u"70000", u"警告： 指定アドレスは存在しない"},
    };
    for (const Case& c : cases) {
        boxes.requests.clear();
        // Restore was enabled by the write to 6800, so it is disabled before each case to show
        // that a rejected address leaves it off.
        dialog.RestoreBitBtn->setEnabled(false);
        apply(dialog, QString::fromUtf16(c.address), u"9"_s);
        ASSERT_EQ(boxes.requests.size(), 1) << QString::fromUtf16(c.address).toStdString();
        EXPECT_EQ(boxes.requests[0].caption, QString::fromUtf16(c.caption));
        EXPECT_FALSE(dialog.RestoreBitBtn->isEnabled());
    }
    // None of the rejected addresses wrote anything, so word 6800 still holds 3.
    EXPECT_EQ(machine->GetMry(6800), 3);
    boxes.requests.clear();
    apply(dialog, u"6801"_s, u"9"_s);
    EXPECT_EQ(
        boxes.requests[0].text,
        u"Seriout Error!\nadr=6801, iMaxMemory < adr\nCOMET2 は１６ビットのコンピュータです。\nアドレスは０番地から６５５３５番地までです。\nVorkenta はメモリの節約のため、さらに、０番地から 6800 番地までに制限しています。\nスタックエリアは 65035 から ６５５３５番地までと想定しています。\nこの範囲内でアドレスを指定してください。\nSetMryValAtAdr(int, int);\ncomet2::mAdrEf_3"_s);
    boxes.requests.clear();
    apply(dialog, u"64000"_s, u"9"_s);
    EXPECT_EQ(
        boxes.requests[0].text,
        u"スタックエリアとして 65035 番地から65535 番地までの\n500 語を想定しています。(Vorkenta)\nその範囲外のアドレスにアクセスできません。\n(Address, Value)64000, 9)\nReWriteMryValAtStackAreaAdr(); ReWriteMryAdr!"_s);
}

TEST_F(RewriteMemoryDialog, EnglishOutOfRangeCaption)
{
    // English must be set before the dialog is built, since its texts are chosen at construction.
    controller->setLanguage(1);
    TReWriteMryForm dialog;
    apply(dialog, u"70000"_s, u"1"_s);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].caption,
              u"Warning!: There does not exist your specified address."_s);
    EXPECT_TRUE(boxes.requests[0].text.contains(u"Please try it again."_s));
}

TEST_F(RewriteMemoryDialog, TypedTextsThatWriteNothing)
{
    // Each bad address shows one box and leaves the word unchanged. The edit afterwards may be
    // kept ("#123", "0x"), filled with "0x0000" (empty) or emptied ("zz").
    struct Case {
        const char* name;
        const char16_t* address;
        const char16_t* editAfter;
        const char16_t* box;
    };
    const Case cases[] = {
        {"three hex digits", u"#123", u"#123",
         u"１． COMET2 は 16-bit のマシンなので４桁以上の１６進数数値を通常指定できません。\n     "
         u"特別な場合はありえます。CASL2の学習の範囲ではありません。\n２．　CASL2の仕様では１６進数"
         u"は４桁で記述する。 例： ＃０２F５\n３．　再試行願います。\n\nReEditValStr(); "
         u"ReWriteMryValStr"},
        {"empty", u"", u"0x0000",
         u"入力がありません。 空白です。\n再試行願います。\nReEditValStr(), ReWriteMryValFrm!"},
        {"no digits", u"zz", u"",
         u"数値の入力がないので空白と同じです。\n再試行願います。\nReEditValStr(), "
         u"ReWriteMryValFrm!"},
        {"bare prefix", u"0x", u"0x", u"「0x」は数値に変換できません。\n再試行願います。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder and dialog for each case keep the boxes of earlier cases out of the
        // comparison.
        MessageRecorder recorder;
        TReWriteMryForm dialog;
        const int before = machine->GetMry(0);
        apply(dialog, QString::fromUtf16(c.address), u"1"_s);
        EXPECT_EQ(recorder.texts, QStringList{QString::fromUtf16(c.box)});
        EXPECT_EQ(dialog.AdrValEdit->text(), QString::fromUtf16(c.editAfter));
        EXPECT_EQ(machine->GetMry(0), before);
        EXPECT_FALSE(dialog.RestoreBitBtn->isEnabled());
    }
}

TEST_F(RewriteMemoryDialog, ACorrectedAddressWritesOnTheSecondApply)
{
    TReWriteMryForm dialog;
    // The blank in "1 0" is removed from the edit and nothing is written. Only the second Apply,
    // on the corrected "10", writes the 5.
    apply(dialog, u"1 0"_s, u"5"_s);
    EXPECT_EQ(dialog.AdrValEdit->text(), u"10"_s);
    EXPECT_EQ(machine->GetMry(10), 0);
    dialog.ApplyBitBtn->click();
    EXPECT_EQ(machine->GetMry(10), 5);
}

TEST_F(RewriteMemoryDialog, RestoreAllGivesBackTheWordsOfTheOpening)
{
    // Word 20 holds 0x12345 and stack slot 3 (address 65532) holds 0x1FFFF, values wider than 16
    // bits. They are set before the dialog opens, so they are what Restore brings back.
    load(20, {0x12345, -7});
    machine->SetStackAreaValAtAdrByForce(0x1FFFF, 3);
    TReWriteMryForm dialog;
    apply(dialog, u"20"_s, u"1"_s);
    apply(dialog, u"21"_s, u"2"_s);
    apply(dialog, u"65532"_s, u"3"_s);
    EXPECT_EQ(machine->GetStackAreaVal(3), 3);
    dialog.RestoreBitBtn->click();
    // Exactly the stored words, also those held beyond 16 bits.
    EXPECT_EQ(machine->GetMry(20), 0x12345);
    EXPECT_EQ(machine->GetMry(21), -7);
    EXPECT_EQ(machine->GetStackAreaVal(3), 0x1FFFF);
    EXPECT_FALSE(dialog.RestoreBitBtn->isEnabled());
    EXPECT_TRUE(dialog.ApplyBitBtn->isEnabled());
    EXPECT_TRUE(dialog.CloseBitBtn->isEnabled());
    EXPECT_EQ(dialog.ResultMsgLabel->text(), u"すべての値を元に戻しました。  "_s);
    EXPECT_EQ(dialog.ReadyLabel->text(), u"復元 完了"_s);
    // After a restore the ready label is teal (0, 128, 128), different from the blue of ready and
    // the red of a write.
    EXPECT_EQ(textColour(dialog.ReadyLabel), QColor(0, 128, 128));
    // Every row is written again.
    EXPECT_TRUE(wordCell(6799).contains(u"#0000"_s));
    EXPECT_TRUE(stackCell(0).contains(u"#0000"_s));
}

TEST_F(RewriteMemoryDialog, GuardOpensOnlyInAPauseWithAMachine)
{
    // Outside a pause no dialog runs and one note box is shown. Its text ends with a number that
    // the English version of the note replaces.
    setPaused(false);
    ReWriteMryGuard();
    EXPECT_EQ(modalRuns, 0);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].caption, u"注意"_s);
    EXPECT_TRUE(boxes.requests[0].text.endsWith(u"\n6300111"_s));

    controller->setLanguage(1);
    ReWriteMryGuard();
    EXPECT_EQ(
        boxes.requests[1].text,
        u"You cannot rewrite a value of the memory at present. It is during a temporary pause of the come2 by \"Auto Run Step by Step\" that you can rewrite it manually.  6300222"_s);
    EXPECT_EQ(boxes.requests[1].caption, u"Note"_s);

    setPaused(true);
    // In a pause, onModal writes 0x0F = 15 to word 2 and closes. After the modal run the global
    // ReWriteMryForm is null.
    onModal = [&](QDialog* d) {
        auto* form = qobject_cast<TReWriteMryForm*>(d);
        EXPECT_EQ(form, ReWriteMryForm);
        apply(*form, u"2"_s, u"0x0F"_s);
        form->CloseBitBtn->click();
        return form->result();
    };
    ReWriteMryGuard();
    EXPECT_EQ(modalRuns, 1);
    EXPECT_EQ(machine->GetMry(2), 15);
    EXPECT_EQ(ReWriteMryForm, nullptr);

    // Without a machine the guard opens no dialog, so the modal count stays at 1.
    controller->mm = nullptr;
    ReWriteMryGuard();
    EXPECT_EQ(modalRuns, 1);
}

} // namespace

namespace {

TEST_F(RewriteMemoryDialog, HintsGoToBothStatusBars)
{
    TReWriteMryForm dialog;
    // A status tip event sent to the address edit puts its hint on the dialog's status bar and on
    // the first panel of the controller's StatusBar2.
    QStatusTipEvent tip(dialog.AdrValEdit->statusTip());
    QApplication::sendEvent(dialog.AdrValEdit, &tip);
    const QString hint =
        u"１６進数または１０進数で指定します。１６進数は CASL2 の書式 #00E8 でも C/C++ の書式　0xE8 でもかまいません。"_s;
    EXPECT_EQ(dialog.StatusBar1->currentMessage(), hint);
    EXPECT_EQ(controller->StatusBar2->panelText(0), hint);
}

} // namespace

namespace {

TEST_F(RewriteMemoryDialog, EnterInAnEditApplies)
{
    TReWriteMryForm dialog;
    // The dialog is shown so that the key press reaches the edit. Return in the value edit
    // applies, writing 6 to word 4 and enabling Restore.
    dialog.show();
    dialog.AdrValEdit->setText(u"4"_s);
    dialog.MryValEdit->setText(u"6"_s);
    QTest::keyClick(dialog.MryValEdit, Qt::Key_Return);
    EXPECT_EQ(machine->GetMry(4), 6);
    EXPECT_TRUE(dialog.RestoreBitBtn->isEnabled());
}

} // namespace
