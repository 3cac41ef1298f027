// Tests of the IN and OUT windows: typed text, captions, the length note and replay.
#include "dialogs/in_form.h"
#include "dialogs/language_holders.h"
#include "dialogs/out_form.h"
#include "platform_ui/hints.h"
#include "platform_ui/modal_dialog.h"
#include "support/message_recorder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Each test changes the language only through the holder, which restores the saved flags when the
// fixture ends. Message boxes are captured by the recorder instead of being shown.
class InOutFormsTest : public ::testing::Test {
protected:
    LanguageHolders languages;
    MessageRecorder boxes;
};

TEST_F(InOutFormsTest, InWindowCountsWhatIsTypedInEitherLanguage)
{
    struct Case {
        int english;
        QStringList keyCounts; // after typing "a", "b", then deleting both
        QString clickCount;    // a click into a field of one character
    };
    // Each row holds the four label texts after typing "a", typing "b", then two backspaces, plus
    // the text after a click into a one-character field.
    const Case cases[] = {
        {1,
         {u"1 charcter input"_s, u"2 letters input"_s, u"1 charcter input"_s,
          u"0 charcter input"_s},
         u"1 letters input"_s},
        {0, {u"1 文字入力"_s, u"2 文字入力"_s, u"1 文字入力"_s, u"0 文字入力"_s}, u"1 文字入力"_s},
    };
    // The language is set before the form is made, so each case gets a form in that case's
    // language.
    for (const Case& c : cases) {
        languages.set(c.english);
        // CreateNoOwner gives the form no parent, so the unique_ptr owns and deletes it.
        std::unique_ptr<TInForm> in(TInForm::CreateNoOwner());
        in->show();
        QStringList seen;
        QTest::keyClick(in->InEdit, Qt::Key_A);
        seen << in->WMojiKazuLabel->text();
        QTest::keyClick(in->InEdit, Qt::Key_B);
        seen << in->WMojiKazuLabel->text();
        QTest::keyClick(in->InEdit, Qt::Key_Backspace);
        seen << in->WMojiKazuLabel->text();
        QTest::keyClick(in->InEdit, Qt::Key_Backspace);
        seen << in->WMojiKazuLabel->text();
        EXPECT_EQ(seen, c.keyCounts);
        // A click into the empty field leaves the count as it was.
        QTest::mouseClick(in->InEdit, Qt::LeftButton);
        EXPECT_EQ(in->WMojiKazuLabel->text(), c.keyCounts.last());
        in->InEdit->setText(u"z"_s);
        // The click recounts the current text, which here is one character.
        QTest::mouseClick(in->InEdit, Qt::LeftButton);
        EXPECT_EQ(in->WMojiKazuLabel->text(), c.clickCount);
        // The 256 limit matches the length note tested below, which raises the limit first to get
        // past it.
        EXPECT_EQ(in->InEdit->maxLength(), 256);
    }
}

TEST_F(InOutFormsTest, InWindowCaptionsFollowTheLanguage)
{
    languages.set(1);
    std::unique_ptr<TInForm> en(TInForm::CreateNoOwner());
    EXPECT_EQ(en->windowTitle(), u"COMET2: Input call by IN macro instruction."_s);
    EXPECT_EQ(en->OkButton->text(), u"Input"_s);
    EXPECT_EQ(en->HelpButton->text(), u"&Help"_s);
    EXPECT_EQ(hintOf(en->MsgLabel1), u"|Clicking there leads to open a help file."_s);
    EXPECT_TRUE(en->MsgLabel1->text().startsWith(u"1. OS: Input some letters.\n"_s));
    languages.set(0);
    std::unique_ptr<TInForm> ja(TInForm::CreateNoOwner());
    EXPECT_EQ(ja->windowTitle(), u"COMET2    IN マクロ命令による入力要求"_s);
    EXPECT_EQ(ja->OkButton->text(), u"入力する"_s);
    EXPECT_EQ(ja->Label1->text(), u"入力後メモリを観察して確認すると安心！"_s);
    EXPECT_EQ(hintOf(ja->MsgLabel1), u"|クリックすると関連ヘルプが開きます。"_s);
    // 142 is one of the context numbers that the help set test requires to have a page.
    EXPECT_EQ(ja->HelpContext(), 142);
}

TEST_F(InOutFormsTest, AskInTextTakesTheTypedTextOrNothingWithoutOk)
{
    QString shownDefault;
    bool allSelected = false;
    // The hook stands in for running the dialog modally. It checks the default text and its
    // selection, types a value, presses OK and returns the dialog's own result.
    const ModalHook previous = setModalHook([&](QDialog& dialog) {
        auto& in = static_cast<TInForm&>(dialog);
        shownDefault = in.InEdit->text();
        // The selection equals the whole text only when the default is fully preselected.
        allSelected = in.InEdit->selectedText() == shownDefault;
        in.InEdit->setText(u"typed"_s);
        QTest::mouseClick(in.OkButton, Qt::LeftButton);
        return dialog.result();
    });
    EXPECT_EQ(AskInText(u"Vorkenta"_s), u"typed"_s);
    EXPECT_EQ(shownDefault, u"Vorkenta"_s);
    EXPECT_TRUE(allSelected);
    // When the dialog is rejected without any typing, the call must give an empty string, not the
    // default.
    setModalHook([](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_EQ(AskInText(u"x"_s), QString());
    // Restoring the previous hook keeps it from leaking into later tests. EXPECT failures do not
    // return early, so this line always runs.
    setModalHook(previous);
}

TEST_F(InOutFormsTest, OkWithMoreThan256CharactersGivesTheNoteAndTheWholeText)
{
    languages.set(1);
    std::unique_ptr<TInForm> in(TInForm::CreateNoOwner());
    // Raising the limit is needed because otherwise the edit would cut the 300 characters down to
    // 256 before OK.
    in->InEdit->setMaxLength(400);
    in->InEdit->setText(QString(300, u'q'));
    in->OkButtonClick();
    // The note speaks of ignoring the excess, yet the form still returns all 300 characters.
    EXPECT_EQ(in->GetInputString().size(), 300);
    EXPECT_EQ(boxes.texts,
              QStringList{u"Note:\nYour input character length is 300.\nIf the input data exceeds "
                          u"256 characters, \nthe excess characters are ignored. Spec. 2.4 (1)"_s});
}

TEST_F(InOutFormsTest, ReplayShowsTheTextReadOnly)
{
    bool okEnabled = true;
    QString label;
    QString text;
    const ModalHook previous = setModalHook([&](QDialog& dialog) {
        auto& in = static_cast<TInForm&>(dialog);
        // This is true if either button is still enabled, so the check below passes only when both
        // are disabled.
        okEnabled = in.OkButton->isEnabled() || in.HelpButton->isEnabled();
        label = in.MsgLabel1->text();
        text = in.InEdit->text();
        return int(QDialog::Rejected);
    });
    ReplayInWindow(u"old"_s);
    setModalHook(previous);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(label, u"ここではクロックを戻すことだけが可能です。"_s);
    EXPECT_EQ(text, u"old"_s);
}

TEST_F(InOutFormsTest, OutWindowShowsTheTextInEitherLanguage)
{
    languages.set(1);
    std::unique_ptr<TOutForm1> en(TOutForm1::CreateNoOwner());
    // SetOutputText returns 0 when the text is shown.
    EXPECT_EQ(en->SetOutputText(u"Hello あ"_s), 0);
    EXPECT_EQ(en->MemoOut->toPlainText(), u"Hello あ"_s);
    EXPECT_TRUE(en->MemoOut->isReadOnly());
    EXPECT_EQ(en->windowTitle(), u"OS: Output Display by OUT macro instruction."_s);
    EXPECT_EQ(en->HelpButton1->text(), u"&Help"_s);
    EXPECT_EQ(en->OutNoteLabel->text(), QString());
    languages.set(0);
    std::unique_ptr<TOutForm1> ja(TOutForm1::CreateNoOwner());
    EXPECT_EQ(ja->windowTitle(), u"COMET2     OUT マクロ命令 による出力"_s);
    EXPECT_EQ(hintOf(ja->MemoOut), u"OS からの出力命令による出力"_s);
    EXPECT_EQ(ja->HelpContext(), 144);
    QString shown;
    // The hook reads the shown text and presses OK itself in place of a user.
    const ModalHook previous = setModalHook([&](QDialog& dialog) {
        auto& out = static_cast<TOutForm1&>(dialog);
        shown = out.MemoOut->toPlainText();
        QTest::mouseClick(out.OkButton1, Qt::LeftButton);
        return dialog.result();
    });
    ShowOutWindow(u"done"_s);
    setModalHook(previous);
    EXPECT_EQ(shown, u"done"_s);
}

} // namespace
