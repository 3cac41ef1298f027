// Tests of the two rewrite dialogs opened from the main window in the pause of a run: what
// their result lines say after an Apply that writes and after one that only corrects the text.
#include "controller/tmainform.h"
#include "dialogs/rewrite_memory_dialog.h"
#include "dialogs/rewrite_register_dialog.h"
#include "foundation/run_state.h"
#include "machine/comet2.h"
#include "support/quiet_form.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Counts GR1 up without end, so the run stays in its pause.
const QString kCountingSource = u"COUNT\tSTART\n"
                                u"\tLAD\tGR1,0\n"
                                u"L\tLAD\tGR1,1,GR1\n"
                                u"\tJUMP\tL\n"
                                u"\tRET\n"
                                u"\tEND\n"_s;

// The result lines of a rewrite dialog as a student reads them.
struct ResultLines {
    QString result;
    QString advice;
    QString state;
};

ResultLines linesOf(QLabel* result, QLabel* advice, QLabel* state)
{
    return {result->text(), advice->text(), state->text()};
}

enum class Rewrite { Memory, Register };

struct RewriteCase {
    const char* name;
    Rewrite dialog;
    bool english;
};

const RewriteCase kRewriteCases[] = {
    {"memory, English", Rewrite::Memory, true},
    {"memory, Japanese", Rewrite::Memory, false},
    {"register, English", Rewrite::Register, true},
    {"register, Japanese", Rewrite::Register, false},
};

// Types the value into the dialog, for the word #0003 or for GR1, and presses Apply; answers
// the dialog's lines and the value's edit after it.
ResultLines typeAndApply(Rewrite kind, QDialog& dialog, const QString& value, QString* editAfter)
{
    if (kind == Rewrite::Memory) {
        auto& d = dynamic_cast<TReWriteMryForm&>(dialog);
        d.AdrValEdit->setText(u"#0003"_s);
        d.MryValEdit->setText(value);
        d.ApplyBitBtn->click();
        *editAfter = d.MryValEdit->text();
        return linesOf(d.ResultMsgLabel, d.SafeMsgLabel, d.ReadyLabel);
    }
    auto& d = dynamic_cast<TReWriteRegValForm&>(dialog);
    d.RegRadioGroup->SetItemIndex(1);
    d.RegValEdit->setText(value);
    d.SetBitBtn->click();
    *editAfter = d.RegValEdit->text();
    return linesOf(d.ResultMsgLabel, d.SafeMsgLabel, d.ReadyLabel);
}

// The word #0003 or GR1.
int written(Rewrite kind)
{
    return (kind == Rewrite::Memory ? MainForm->mm->GetMry(3) : MainForm->mm->GetRegVal(1)) &
           0xFFFF;
}

const QString kLook = u"目視で確認すると安心です。"_s;

ResultLines linesAfterAWrite(Rewrite kind, bool english)
{
    if (kind == Rewrite::Register)
        return {u"レジスタの値を書き直しました。  "_s, kLook, u"書き換え完了"_s};
    return english ? ResultLines{u"The value of the memory has been rewrited."_s, kLook,
                                 u"Rewriting is finished."_s}
                   : ResultLines{u"メモリの値を書き直しました。  "_s, kLook, u"書き換え完了"_s};
}

// The lines of a dialog that waits for Apply.
ResultLines waitingLines(Rewrite kind, bool english)
{
    if (kind == Rewrite::Register)
        return {QString(), QString(), english ? u"The assembler is ready to go!"_s : u"準備完了"_s};
    return {u"入力値は、１６ ビットの値の範囲収まるように打ち切ります。"_s, QString(),
            english ? u"Ready to go!"_s : u"準備完了"_s};
}

void expectLines(const ResultLines& shown, const ResultLines& expected)
{
    EXPECT_EQ(shown.result, expected.result);
    EXPECT_EQ(shown.advice, expected.advice);
    EXPECT_EQ(shown.state, expected.state);
}

// An Apply whose text the dialog corrected ("5e6" becomes "56") writes nothing, and the lines
// of the Apply before it, which wrote, no longer say that a value was written; the next Apply
// writes the corrected value and says so again.
TEST(RewriteDialogsInAPause, ACorrectedTextClearsTheLinesOfTheApplyBefore)
{
    for (const RewriteCase& c : kRewriteCases) {
        SCOPED_TRACE(c.name);
        QuietForm q;
        TMForm& f = q.form;
        if (c.english)
            f.OnMenuItemENUClick();
        else
            f.OnMenuItemJPNClick();
        f.Memo->setPlainText(kCountingSource);
        f.RunAutoStepActionExecute();
        f.RunOneStepActionExecute();
        ASSERT_EQ(currentRunState().AtWork(), Work::Paused);
        ASSERT_NE(MainForm->mm, nullptr);

        bool opened = false;
        q.dialogs.answer = [&](QDialog& dialog) {
            opened = true;
            QString edit;
            const ResultLines afterWrite = linesAfterAWrite(c.dialog, c.english);
            expectLines(typeAndApply(c.dialog, dialog, u"#1234"_s, &edit), afterWrite);
            EXPECT_EQ(written(c.dialog), 0x1234);

            const ResultLines corrected = typeAndApply(c.dialog, dialog, u"5e6"_s, &edit);
            EXPECT_EQ(edit, u"56"_s);
            EXPECT_EQ(written(c.dialog), 0x1234);
            expectLines(corrected, waitingLines(c.dialog, c.english));

            expectLines(typeAndApply(c.dialog, dialog, edit, &edit), afterWrite);
            EXPECT_EQ(written(c.dialog), 56);
        };
        (c.dialog == Rewrite::Memory ? f.ReWriteMryValMenuItem : f.ReWriteRegValMenuItem)
            ->trigger();
        EXPECT_TRUE(opened);
        EXPECT_TRUE(q.boxes.texts.isEmpty()) << q.boxes.texts.join(u'|').toStdString();
        f.KExitActionExecute();
    }
}

} // namespace
