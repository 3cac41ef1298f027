// Tests of the initial values dialog: stored choices, OK, Apply, Cancel, texts, hints and help.
#include "dialogs/dialog_fixture.h"
#include "dialogs/help_pages.h"
#include "dialogs/initial_values_dialog.h"
#include "support/help_folder.h"
#include "support/url_recorder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The fixture adds nothing of its own. The controller, boxes, putIni, iniValue, modalRuns and
// onModal all come from DialogFixture.
class InitialValuesDialog : public DialogFixture {};

// The two expected boxes differ only in their first line. The empty box is for no input at all;
// the other is for text that held no digits.
const QString kEmptyBox =
    u"入力がありません。 空白です。\nとりあえず、ゼロで初期化して続行します。\nReEditValStr(), GetSetRMS!"_s;
const QString kNoDigitsBox =
    u"数値の入力がないので空白と同じです。\nとりあえず、ゼロで初期化して続行します。\nReEditValStr(), GetSetRMS!"_s;

// Every accepted form of a typed number through the normaliser: what the edit shows, what
// the record keeps, the result and the box.
TEST_F(InitialValuesDialog, NormaliserTable)
{
    // In the rows, kind 160 appears only with a 0x or 0X prefix. Kind 161 appears with # and with
    // the "#0000" fallback, and kind 100 with plain digits.
    struct Case {
        const char* name;
        const char16_t* typed;
        const char16_t* edit;
        int value;
        int kind;
        const char16_t* recordText;
        bool result;
        const char16_t* box; // empty: no box
    };
    // The result is true only when nothing had to be dropped. Outer ASCII blanks and lower-case
    // hex letters do not count as dropped. An inner blank, a sign, ideographic blanks or stray
    // letters make it false. For example, "#1a2b" is 4096 + 2560 + 32 + 11 = 6699 and is recorded
    // as "0x1A2B". In "0x0x12", the second x goes, leaving 0x012 = 18. Full-width digits count as
    // no digits.
    const Case cases[] = {
        {"decimal", u"5875", u"5875", 5875, 100, u"5875", true, u""},
        {"leading zero stays decimal", u"0123", u"0123", 123, 100, u"0123", true, u""},
        {"hash with blanks around, lower case", u"  #1a2b  ", u"#1A2B", 6699, 161, u"0x1A2B", true,
         u""},
        {"hash upper case", u"#FFFF", u"#FFFF", 65535, 161, u"0xFFFF", true, u""},
        {"0X keeps its capital", u"0X1f", u"0X1F", 31, 160, u"0X1F", true, u""},
        {"0x lower case digits", u"0x78af", u"0x78AF", 30895, 160, u"0x78AF", true, u""},
        {"0x of 32 bits wraps", u"0xffffffff", u"0xFFFFFFFF", -1, 160, u"0xFFFFFFFF", true, u""},
        {"letters of a decimal go", u"12AB", u"12", 12, 100, u"12", false, u""},
        {"blank inside", u"1 234", u"1234", 1234, 100, u"1234", false, u""},
        {"ideographic blanks",
         u"\u3000"
         u"12\u3000",
         u"12", 12, 100, u"12", false, u""},
        {"minus sign", u"-5", u"5", 5, 100, u"5", false, u""},
        {"plus sign", u"+7", u"7", 7, 100, u"7", false, u""},
        {"trailing garbage", u"25xyz", u"25", 25, 100, u"25", false, u""},
        {"second hash", u"#12#34", u"#1234", 4660, 161, u"0x1234", false, u""},
        {"x after the prefix", u"0x0x12", u"0x012", 18, 160, u"0x012", false, u""},
        {"full-width digits", u"１２３", u"", 0, 161, u"#0000", false, u"nodigits"},
        {"empty", u"", u"", 0, 161, u"#0000", false, u"empty"},
        {"blanks only", u"   ", u"", 0, 161, u"#0000", false, u"empty"},
    };
    // Each row gets a fresh recorder and dialog, so boxes and records from one row never reach the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder recorder;
        TRegMryIniSetForm dialog;
        dialog.MryValEdit->setText(QString::fromUtf16(c.typed));
        EXPECT_EQ(dialog.ReEditValStr(dialog.MryValEdit), c.result);
        EXPECT_EQ(dialog.MryValEdit->text(), QString::fromUtf16(c.edit));
        // Typing into MryValEdit writes the Memory record, which is why that record is the one
        // checked.
        const NumText& r = dialog.record(TRegMryIniSetForm::Memory);
        EXPECT_EQ(r.value, c.value);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.text, QString::fromUtf16(c.recordText));
        const QString box = QString::fromUtf16(c.box);
        // An empty box string in a row means no box may appear at all.
        if (box.isEmpty())
            EXPECT_TRUE(recorder.texts.isEmpty());
        else
            EXPECT_EQ(recorder.texts, QStringList{box == u"empty"_s ? kEmptyBox : kNoDigitsBox});
    }
}

// A prefix with no digits, or an 11-digit decimal, is refused. The 11-digit decimal is beyond the
// int range, unlike the 32-bit hex row above, which wraps to -1. The edit keeps what was typed,
// except that characters after the prefix are dropped ("0X-" becomes "0X"). The box quotes that
// edit text.
TEST_F(InitialValuesDialog, TextWithoutANumberGetsABoxAndStoresNothing)
{
    const struct {
        const char16_t* typed;
        const char16_t* edit;
    } cases[] = {{u"0x", u"0x"}, {u"0X-", u"0X"}, {u"#", u"#"}, {u"99999999999", u"99999999999"}};
    for (const auto& c : cases) {
        MessageRecorder recorder;
        TRegMryIniSetForm dialog;
        dialog.DSmValEdit->setText(QString::fromUtf16(c.typed));
        EXPECT_FALSE(dialog.ReEditValStr(dialog.DSmValEdit));
        EXPECT_EQ(dialog.DSmValEdit->text(), QString::fromUtf16(c.edit));
        EXPECT_EQ(recorder.texts, QStringList{u"「"_s + QString::fromUtf16(c.edit) +
                                              u"」は数値に変換できません。\n再試行願います。"_s});
        // The record keeps the controller's start: decimal 0.
        EXPECT_EQ(dialog.record(TRegMryIniSetForm::DSArea).text, u"0"_s);
        EXPECT_EQ(dialog.record(TRegMryIniSetForm::DSArea).kind, NumText::kDecimal);
    }
}

TEST_F(InitialValuesDialog, EditsWithoutARecordAreRefused)
{
    TRegMryIniSetForm dialog;
    QLineEdit stranger;
    // An edit that belongs to no record gets -1 and an error box. One of the dialog's own edits
    // gets a non-negative result.
    EXPECT_EQ(dialog.SetEditData(&stranger), -1);
    EXPECT_EQ(boxes.texts, QStringList{u"Error of else!\n\nSetEditData(), GetSetRMS."_s});
    EXPECT_EQ(dialog.SetEditData(dialog.RegValEdit), 2);
}

TEST_F(InitialValuesDialog, OpeningTakesTheStoredChoicesAndEditTexts)
{
    // The stored DSm choice 7 is outside the group's range.
    putIni("[RegMryIniSetForm]\nMrySetRadioGroup=3\nMryValEdit->Text=#0042\nDSmSetRadioGroup=7\n"
           "RegSetRadioGroup=2\n");
    // This controller value is overwritten on opening, as the check that the controller reads 0
    // below shows.
    controller->SetDSmSetRadioGroup(4);
    TRegMryIniSetForm dialog;
    dialog.show();
    EXPECT_EQ(dialog.MrySetRadioGroup->ItemIndex(), 3);
    EXPECT_EQ(dialog.DSmSetRadioGroup->ItemIndex(), 0); // out of range reads as 0
    EXPECT_EQ(dialog.RegSetRadioGroup->ItemIndex(), 2);
    EXPECT_EQ(dialog.MryValEdit->text(), u"#0042"_s);
    EXPECT_EQ(dialog.DSmValEdit->text(), u"#BBBB"_s);
    EXPECT_EQ(dialog.RegValEdit->text(), u"5555"_s);
    // The controller has the stored choices as soon as the dialog is open.
    EXPECT_EQ(controller->GetMrySetRadioGroup(), 3);
    EXPECT_EQ(controller->GetDSmSetRadioGroup(), 0);
    EXPECT_EQ(controller->GetRegSetRadioGroup(), 2);
    // The edit of the "*" choice is green, the others black.
    EXPECT_EQ(dialog.MryValEdit->palette().color(QPalette::Text), QColor(0, 128, 0));
    EXPECT_EQ(dialog.RegValEdit->palette().color(QPalette::Text), QColor(Qt::black));
    dialog.RegSetRadioGroup->item(3)->click();
    EXPECT_EQ(dialog.RegValEdit->palette().color(QPalette::Text), QColor(0, 128, 0));
    dialog.RegSetRadioGroup->item(1)->click();
    EXPECT_EQ(dialog.RegValEdit->palette().color(QPalette::Text), QColor(Qt::black));
}

TEST_F(InitialValuesDialog, OkWithTheTypedChoiceStoresTheLow16BitsInTheController)
{
    TRegMryIniSetForm dialog;
    dialog.show();
    // Only the memory group is put on choice 3, so only its record reaches the controller.
    dialog.MrySetRadioGroup->item(3)->click();
    // 70000 keeps its low 16 bits: 70000 - 65536 = 4464. The edit is rewritten to show that value.
    dialog.MryValEdit->setText(u"70000"_s);
    dialog.DSmValEdit->setText(u"#12345"_s);
    dialog.RegValEdit->setText(u"0x12345"_s);
    dialog.OkBitBtn->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.MryValEdit->text(), u"4464"_s);
    EXPECT_EQ(controller->MryValNumText.value, 4464);
    EXPECT_EQ(controller->MryValNumText.kind, NumText::kDecimal);
    EXPECT_EQ(controller->MryValNumText.text, u"4464"_s);
    // Groups with another choice keep their records: the controller's start.
    EXPECT_EQ(controller->DSmValNumText.text, u"0"_s);
    EXPECT_EQ(iniValue("RegMryIniSetForm", "MrySetRadioGroup"), u"3"_s);
    EXPECT_EQ(iniValue("RegMryIniSetForm", "MryValEdit->Text"), u"4464"_s);
    EXPECT_EQ(iniValue("RegMryIniSetForm", "iVal_MryValEdit"), u"4464"_s);
    // #12345 keeps 0x2345, which is 8192 + 768 + 64 + 5 = 9029. The prefix form is kept in the
    // stored text, and the number is stored under the iVal_ key.
    EXPECT_EQ(iniValue("RegMryIniSetForm", "DSmValEdit->Text"), u"#2345"_s);
    EXPECT_EQ(iniValue("RegMryIniSetForm", "iVal_DSmValEdit"), u"9029"_s);
    EXPECT_EQ(iniValue("RegMryIniSetForm", "RegValEdit->Text"), u"0x2345"_s);
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(InitialValuesDialog, ApplyRewritesTheEditsOnly)
{
    TRegMryIniSetForm dialog;
    dialog.show();
    dialog.MryValEdit->setText(u"#12345"_s);
    dialog.DSmValEdit->setText(u"0x12345"_s);
    // Once Apply runs, the cleared edit shows "0", not an empty text.
    dialog.RegValEdit->clear();
    dialog.ApplyBitBtn->click();
    EXPECT_EQ(dialog.MryValEdit->text(), u"#2345"_s);
    EXPECT_EQ(dialog.DSmValEdit->text(), u"0x2345"_s);
    EXPECT_EQ(dialog.RegValEdit->text(), u"0"_s);
    EXPECT_EQ(dialog.editNumber(TRegMryIniSetForm::Memory), 0x2345);
    EXPECT_TRUE(dialog.isVisible());
    // Apply writes nothing to the settings: the key is still absent.
    EXPECT_EQ(iniValue("RegMryIniSetForm", "MryValEdit->Text"), u"<missing>"_s);
}

TEST_F(InitialValuesDialog, CancelKeepsTheChoicesButDropsTheTypedValues)
{
    putIni("[RegMryIniSetForm]\nRegSetRadioGroup=3\nRegValEdit->Text=#00FF\n");
    TRegMryIniSetForm dialog;
    dialog.show();
    // The choices are written out even on Cancel, but the typed value and the stored "#00FF" never
    // reach the controller's record.
    dialog.MrySetRadioGroup->item(2)->click();
    dialog.RegValEdit->setText(u"77"_s);
    dialog.CancelBitBtn->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The choices shown are stored; the records stay as the controller had them.
    EXPECT_EQ(iniValue("RegMryIniSetForm", "MrySetRadioGroup"), u"2"_s);
    EXPECT_EQ(iniValue("RegMryIniSetForm", "RegSetRadioGroup"), u"3"_s);
    EXPECT_EQ(controller->GetRegSetRadioGroup(), 3);
    EXPECT_EQ(controller->RegValNumText.value, 0);
    EXPECT_EQ(controller->RegValNumText.text, u"0"_s);
}

TEST_F(InitialValuesDialog, EnglishTextsAndHints)
{
    // The language is set before the dialog is made, so the dialog opens in English.
    controller->setLanguage(1);
    TRegMryIniSetForm dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(),
              u"Initialization of the contents of the Memories and General Registers"_s);
    EXPECT_EQ(dialog.ApplyBitBtn->text(), u"&Apply"_s);
    EXPECT_EQ(dialog.DSmSetRadioGroup->item(2)->text(), u"#ABCD"_s);
    EXPECT_EQ(dialog.RegSetRadioGroup->item(4)->text(), u"Non-Initialization"_s);
    // The English message has 3 blocks, against 16 in the Japanese one.
    EXPECT_EQ(dialog.MsgMemo->document()->blockCount(), 3);
    EXPECT_TRUE(dialog.MsgMemo->toPlainText().startsWith(u"1. The primary aim"_s));
    // Several hints stay Japanese in English.
    EXPECT_EQ(dialog.MrySetRadioGroup->item(1)->statusTip(),
              u" 乱数表により乱数を生成して不定値としてメモリに格納します。　"_s);
    EXPECT_EQ(dialog.MrySetRadioGroup->item(1)->toolTip(), QString());
    // In English the tip carries a leading blank. The Japanese tip does not, as the next test
    // shows.
    EXPECT_EQ(dialog.OkBitBtn->statusTip(), u" 設定します。"_s);
    // The stored choice is still chosen after the English items replaced the designed ones.
    EXPECT_EQ(dialog.MrySetRadioGroup->ItemIndex(), 0);
}

TEST_F(InitialValuesDialog, JapaneseTexts)
{
    TRegMryIniSetForm dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), u"メモリとレジスタの初期化"_s);
    EXPECT_EQ(dialog.ApplyBitBtn->text(), u"適用 (&A)"_s);
    EXPECT_EQ(dialog.MrySetRadioGroup->item(2)->text(), u"#BFFF で初期化する （次に推奨）"_s);
    EXPECT_EQ(dialog.MsgMemo->document()->blockCount(), 16);
    EXPECT_EQ(dialog.OkBitBtn->statusTip(), u"設定します。"_s);
}

TEST_F(InitialValuesDialog, GuardOpensOnlyWhileNoRunIsInProgress)
{
    // With the run button disabled, the guard opens nothing.
    controller->RunAutoStepToolButton->setEnabled(false);
    RegMryIniSetGuard();
    EXPECT_EQ(modalRuns, 0);
    controller->RunAutoStepToolButton->setEnabled(true);
    TRegMryIniSetForm* seen = nullptr;
    // While the modal run lasts, the global pointer names the dialog being run. After the run it
    // is cleared again to nullptr.
    onModal = [&](QDialog* d) {
        seen = qobject_cast<TRegMryIniSetForm*>(d);
        EXPECT_EQ(RegMryIniSetForm, seen);
        return 0;
    };
    RegMryIniSetGuard();
    EXPECT_EQ(modalRuns, 1);
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(RegMryIniSetForm, nullptr);
}

} // namespace

namespace {

TEST_F(InitialValuesDialog, HintsGoToTheStatusBarAndHelpAsksForItsKeyword)
{
    TRegMryIniSetForm dialog;
    dialog.show();
    // Sends the button's status tip by hand, as hovering would. The dialog's own status bar must
    // show it.
    QStatusTipEvent tip(dialog.OkBitBtn->statusTip());
    QApplication::sendEvent(dialog.OkBitBtn, &tip);
    EXPECT_EQ(dialog.StatusBar1->currentMessage(), u"設定します。"_s);

    QString keyword;
    int context = -1;
    // The hook captures the keyword and context the help click asks for. 48 is among the context
    // numbers that the help set test requires to have a page.
    const DialogHelpHook previous = setDialogHelpHook([&](const QString& k, int c) {
        keyword = k;
        context = c;
    });
    dialog.HelpBitBtn->click();
    setDialogHelpHook(previous);
    EXPECT_EQ(keyword, u"初期化 メモリとレジスタ"_s);
    EXPECT_EQ(context, 48);
}

TEST_F(InitialValuesDialog, HelpWithoutItsPageSaysSoAndOpensNothingThenOpensIt)
{
    HelpFolder folder;
    UrlRecorder opened;
    TRegMryIniSetForm dialog;
    const QString page = help::pageOfKeyword(u"初期化 メモリとレジスタ"_s);
    ASSERT_FALSE(page.isEmpty());
    // The first click happens while the page is still missing, so the box names the Japanese page
    // path and no URL is opened.
    dialog.HelpBitBtn->click();
    EXPECT_TRUE(opened.urls.isEmpty());
    EXPECT_EQ(boxes.texts,
              QStringList{u"このヘルプのページはありません：\n"_s + folder.pagePath(page, false)});
    ASSERT_TRUE(folder.putPage(page));
    dialog.HelpBitBtn->click();
    // Exactly one URL is expected, which shows that the first click opened nothing.
    EXPECT_EQ(opened.urls, QList<QUrl>{folder.pageUrl(page, false)});
}

} // namespace
