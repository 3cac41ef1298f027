// Checking and writing a hand-typed register or flag value, and restoring them all.
#include "dialogs/rewrite_register_dialog.h"

#include "dialogs/rewrite_parts.h"

#include "machine/comet2.h"
#include "platform/message_box.h"
#include "platform_ui/plain_text_edit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTextCursor>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The single instance, which ShowReWriteRegValForm hands to showModalOnce; it stays null until
// then.
TReWriteRegValForm* ReWriteRegValForm = nullptr;

namespace {

// The 14 names follow the Choice enum: indexes 0 to 7 are GR0 to GR7, then 8 PR, 9 SP, 10 Flags
// and 11 to 13 the single flags. The radio group and DspRegLabels both rely on this order.
const QStringList kItems = {u"GR0"_s, u"GR1"_s, u"GR2"_s, u"GR3"_s,   u"GR4"_s, u"GR5"_s, u"GR6"_s,
                            u"GR7"_s, u"PR"_s,  u"SP"_s,  u"Flags"_s, u"OVF"_s, u"SF"_s,  u"ZF"_s};

// Added to the internal error boxes so they name the dialog.
const QString kSite = u"ReWriteRegValForm\\ReWriteRegFrm"_s;

const QColor kRegRed(Qt::red);
const QColor kRegBlue(Qt::blue);
const QColor kRegGreen(0, 128, 0);
const QColor kRegTeal(0, 128, 128);

} // namespace

// Builds the controls first, so Memo1 and the labels exist before the language is read and the
// guide text is filled in.
TReWriteRegValForm::TReWriteRegValForm(QWidget* parent) : HintDialog(parent, true)
{
    setObjectName(u"ReWriteRegValForm"_s);
    buildControls();
    english_ = controllerLanguage() != 0;
    Memo1->clear();
    const QStringList lines =
        english_
            ? QStringList{u"1. You can rewrite a value of your specified general register."_s,
                          u"2. 番号順に設定するとわかりやすい。"_s,
                          u"3. Select a general register to rewrite."_s,
                          u"4. Input a new value of the general register in either decimal or hexadecimal number."_s,
                          u"5. Example 1: #05F7 (Format by CASL2)"_s,
                          u"   Example 2: 0x5F7 (Format by C/C++)"_s,
                          u"//-------------------------------"_s,
                          u"6. このウインドウが開く直前の状態に、このウインドウが"_s,
                          u"    開いている間に限りいつでも戻すことができます。"_s,
                          u"//-------------------------------"_s,
                          u"7. This is a debugging tool.  レジスタの値を強制的に書き直します。"_s,
                          u"8. 学習の初期で必要はありません。"_s,
                          u"9. 学習の中期、後期でも多用はすすめません。"_s,
                          u"10.  プログラムを工夫するだけでたいがい解決できるからです。"_s,
                          u"11.  どうしても必要な時に使うと効果を発揮することでしょう。"_s}
            : QStringList{
                  u"１．指定のレジスタの値を手動で書き直すことができます。"_s,
                  u"２．番号順に設定するとわかりやすい。"_s,
                  u"３．レジスタを選択する。"_s,
                  u"４．レジスタの値を１６進数または１０進数で入力する。"_s,
                  u"　　１０進数は符号付、符号なしの１０進数のどちらでもよい。"_s,
                  u"５．CASL2の１６進数の書式  例： #05F7"_s,
                  u"    C/C++ 言語の１６進数の書式  例： 0x5F7   ゼロエックス5F7"_s,
                  u"    上記の書式で入力できます。"_s,
                  u"//-------------------------------"_s,
                  u"６．このウインドウが開く直前の状態に、このウインドウが"_s,
                  u"    開いている間に限りいつでも戻すことができます。"_s,
                  u"//-------------------------------"_s,
                  u"７．これはデバッグ用ツールです。 レジスタの値を強制的に書き直します。"_s,
                  u"８．学習の初期で必要はありません。"_s,
                  u"９、学習の中期、後期でも多用はすすめません。"_s,
                  u"１０．　プログラムを工夫するだけでたいがい解決できるからです。"_s,
                  u"１１．　どうしても必要な時に使うと効果を発揮することでしょう。"_s};
    for (const QString& line : lines)
        Memo1->appendPlainText(line);
    // The appends leave the cursor at the end, so it is moved back to show the guide from its
    // first line.
    Memo1->moveCursor(QTextCursor::Start);
    showWaitingLines();
}

void TReWriteRegValForm::showWaitingLines()
{
    ResultMsgLabel->clear();
    SafeMsgLabel->clear();
    setLabel(ReadyLabel, english_ ? u"The assembler is ready to go!"_s : u"準備完了"_s, kRegBlue);
}

void TReWriteRegValForm::buildControls()
{
    setWindowTitle(u"レジスタの値を書き直す"_s);
    auto* layout = new QVBoxLayout(this);
    Memo1 = new PlainTextEdit(this);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFixedHeight(120);
    layout->addWidget(Memo1);
    RegRadioGroup = new RadioGroup(u"レジスタの選択"_s, kItems, 7, this);
    RegRadioGroup->setObjectName(u"RegRadioGroup"_s);
    RegRadioGroup->SetItemIndex(0);
    layout->addWidget(RegRadioGroup);

    auto* row = new QHBoxLayout;
    QFont bold = font();
    bold.setBold(true);
    // Each label made here is bold, starts empty and carries its colour through setLabel, so later
    // text needs no styling.
    auto label = [&](const char* name, const QColor& colour) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(bold);
        setLabel(l, QString(), colour);
        return l;
    };
    Label1 = label("Label1", kRegBlue);
    Label1->setAlignment(Qt::AlignCenter);
    // The starting text "#5A8F" is a five-character #-number, so a first Apply passes the
    // four-digit check. The limit of 6 still fits forms such as "-32768" and "0x5A8F".
    RegValEdit = new QLineEdit(u"#5A8F"_s, this);
    RegValEdit->setObjectName(u"RegValEdit"_s);
    RegValEdit->setFont(bold);
    RegValEdit->setFixedWidth(80);
    QPalette palette = RegValEdit->palette();
    palette.setColor(QPalette::Text, kRegGreen);
    RegValEdit->setPalette(palette);
    limitTypedInput(RegValEdit, 6);
    Label2 = label("Label2", kRegBlue);
    Label2->setText(u"に強制的に書き直す。"_s);
    Label2->setAlignment(Qt::AlignCenter);
    row->addStretch();
    row->addWidget(Label1);
    row->addWidget(RegValEdit);
    row->addWidget(Label2);
    row->addStretch();
    layout->addLayout(row);

    ResultMsgLabel = label("ResultMsgLabel", kRegRed);
    SafeMsgLabel = new QLabel(this);
    SafeMsgLabel->setObjectName(u"SafeMsgLabel"_s);
    setLabel(SafeMsgLabel, QString(), kRegBlue);
    ReadyLabel = label("ReadyLabel", kRegTeal);
    layout->addWidget(ResultMsgLabel);
    layout->addWidget(SafeMsgLabel);
    layout->addWidget(ReadyLabel);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const QString& text) {
        QPushButton* b = addButton(this, buttons, name, text);
        b->setMinimumHeight(36);
        return b;
    };
    RestoreAllRegsBitBtn = button("RestoreAllRegsBitBtn", u"すべて元に戻す(&R)"_s);
    buttons->addStretch();
    SetBitBtn = button("SetBitBtn", u"適用する"_s);
    // Enter in the edit applies; it never restores.
    SetBitBtn->setDefault(true);
    CloseBitBtn = button("CloseBitBtn", u" 閉じる(&X)"_s);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);

    connect(RegRadioGroup, &RadioGroup::clicked, this, &TReWriteRegValForm::RegRadioGroupClick);
    connect(SetBitBtn, &QPushButton::clicked, this, &TReWriteRegValForm::SetBitBtnClick);
    connect(RestoreAllRegsBitBtn, &QPushButton::clicked, this,
            &TReWriteRegValForm::RestoreAllRegsBitBtnClick);
    connect(CloseBitBtn, &QPushButton::clicked, this, &TReWriteRegValForm::CloseBitBtnClick);
}

// Only shows the application makes, not ones coming from the window system such as restoring a
// minimised window, run OnFormActivate. So the saved register values are taken again only when the
// dialog is opened.
void TReWriteRegValForm::showEvent(QShowEvent* event)
{
    HintDialog::showEvent(event);
    if (!event->spontaneous())
        OnFormActivate();
}

void TReWriteRegValForm::OnFormActivate()
{
    setHint(RegRadioGroup, u"|値を書き換えるレジスタを選択します。"_s);
    // Holds one hint per radio item in kItems order, ChoiceCount (14) in all. GR2 to GR6 get only
    // the separator "|".
    const QString itemHints[ChoiceCount] = {
        u"|レジスタ  GR0  General Register Zero"_s,
        u"|レジスタ  GR1  General Register One"_s,
        u"|"_s,
        u"|"_s,
        u"|"_s,
        u"|"_s,
        u"|"_s,
        u"|レジスタ  GR7  General Register Seven"_s,
        u"|PR(Program Register or Program Counter) プログラムレジスタ　または　プログラムカウンタ"_s,
        u"Stack Pointer|SP(Stack Pointer) スタックポインタ"_s,
        u"|Flags(OVF, SF, ZF)  入力数値の下位三ビットにより、三つのフラグをまとめて書き直します。　"_s,
        u"|OVF Overflow Flag  オーバーフローフラグ 入力数値の最下位一ビットにより設定します。"_s,
        u"|SF Sign Flag  サインフラグ　入力数値の最下位一ビットにより設定します。上位ビットは無視されます。"_s,
        u"|ZF Zero Flag  ゼロフラグ　入力数値の最下位一ビットにより設定します。　入力値の上位ビットに影響を受けません。"_s,
    };
    for (int i = 0; i < ChoiceCount; ++i)
        setHint(RegRadioGroup->item(i), itemHints[i]);
    setHint(
        RestoreAllRegsBitBtn,
        u"|レジスタの値を復元できます。 このウインドウが開く前の状態にすべてのレジスタの値を復元します。"_s);
    if (english_) {
        setWindowTitle(u"To ReWrite a value of General Register."_s);
        RegRadioGroup->setTitle(u"General Registers"_s);
        SetBitBtn->setText(u"&Apply"_s);
        RestoreAllRegsBitBtn->setText(u"&Restore All"_s);
        CloseBitBtn->setText(u"&Close"_s);
    }
    // The values must be saved before any Apply can write, because Restore All puts back exactly
    // these. Restore starts disabled since nothing differs from the saved state yet.
    SaveOrigRegVals();
    DspRegLabels();
    RestoreAllRegsBitBtn->setEnabled(false);
}

void TReWriteRegValForm::SaveOrigRegVals()
{
    comet2* m = currentMachine();
    // With no machine, saved_ keeps its earlier contents (zeros on first use), and a later Restore
    // All writes those back.
    if (!m) {
        ShowMessage(u"Error: MainForm->mm should be non NULL!\n"_s + kSite + u", "_s +
                    u"SaveOrigRegVals"_s + u", line="_s + u"361"_s + u", 373007"_s);
        return;
    }
    // saved_ is indexed by Choice, so general register n goes to slot GR0 + n, which is slot n.
    for (int n = 0; n < 8; ++n)
        saved_[GR0 + n] = m->GetRegVal(n);
    saved_[PR] = m->GetPR();
    saved_[SP] = m->GetSP();
    saved_[Flags] = m->GetFlags();
    saved_[OVF] = m->GetOVFlag();
    saved_[SF] = m->GetSFlag();
    saved_[ZF] = m->GetZFlag();
}

int TReWriteRegValForm::GetOrigRegVal(int n) const
{
    // An index outside 0 to 13 gives 0 instead of reading past saved_.
    return n >= 0 && n < ChoiceCount ? saved_[n] : 0;
}

void TReWriteRegValForm::RestoreOneReg(int n)
{
    // Only GR0 to GR7 are handled; any other n, or no machine, does nothing.
    if (comet2* m = currentMachine(); m && n >= 0 && n < 8)
        m->SetRegVal(n, saved_[GR0 + n]);
}

// The whole register is written first and then each single flag, so each flag ends at its own
// saved value. The Dsp calls refresh the shown PR, SP and flags. The result labels and the
// disabled button are set even when there is no machine.
void TReWriteRegValForm::RestoreAllRegs()
{
    comet2* m = currentMachine();
    if (m) {
        for (int n = 0; n < 8; ++n)
            RestoreOneReg(n);
        m->SetPR(saved_[PR]);
        m->DspPR(m->GetPR());
        m->SetSP(saved_[SP]);
        m->DspSP(m->GetSP());
        m->SetFlags(saved_[Flags]);
        m->SetOVFlag(saved_[OVF]);
        m->SetSFlag(saved_[SF]);
        m->SetZFlag(saved_[ZF]);
        m->DspFlags();
    }
    RestoreAllRegsBitBtn->setEnabled(false);
    setLabel(ResultMsgLabel, u"すべての値を元に戻しました。"_s, kRegBlue);
    setLabel(ReadyLabel, u"復元完了"_s, kRegGreen);
}

void TReWriteRegValForm::DspRegLabels()
{
    Label2->setText(u"に強制的に書き直す。"_s);
    // Label1 names the chosen register; for example, index 8 shows "PR の値を".
    const int index = RegRadioGroup->ItemIndex();
    if (index >= 0 && index < ChoiceCount)
        Label1->setText(kItems[index] + u" の値を"_s);
}

bool TReWriteRegValForm::ReEditValStr(QLineEdit* edit)
{
    static const TypedNumberTexts kTexts = {
        u"入力がありません。 空白です。\n再試行願います。\nReEditValStr(), ReWriteRegValStr!"_s,
        u"#0000"_s,
        u"数値の入力がないので空白と同じです。\n\nとりあえず、ゼロで初期化して続行します。\n\nReEditValStr(), GetSetRMS!"_s,
        u"１． COMET2 は 16-bit のマシンなので４桁以上の１６進数数値を通常指定できません。\n     特別な場合はありえます。　CASL2の学習の範囲ではありません。\n２．　CASL2の仕様では１６進数は４桁で記述する。 例： ＃０２F５\n３．　再試行願います。\nReEditValStr(); ReWriteMryValStr"_s,
    };
    const TypedNumber typed = readTypedNumber(edit, kTexts, english_);
    // Blank and no-number input set the pending value to 0. A hex-digit or non-number refusal
    // keeps the previous pending value, but the false return stops the write in every one of these
    // cases.
    switch (typed.fault) {
    case TypedNumberFault::Blank:
    case TypedNumberFault::NoNumber:
        typedValue_ = 0;
        return false;
    case TypedNumberFault::HexDigits:
    case TypedNumberFault::NotANumber:
        return false;
    case TypedNumberFault::None:
        break;
    }
    typedValue_ = typed.value;
    // A corrected text returns false, so the user sees the corrected form in the edit and applies
    // again to write it.
    return !typed.cleaned.corrected;
}

void TReWriteRegValForm::SetBitBtnClick()
{
    // A text corrected in its edit waits for a second Apply: until a write, nothing says
    // that one was made.
    showWaitingLines();
    if (!currentMachine()) {
        ShowMessage(
            u"Error! The m Should have been non NULL!\nFail to rewrite a value of the register.\n"_s +
            kSite + u", line="_s + u"168"_s + u", 51111)"_s);
        return;
    }
    // A false here means a box was shown or the text was corrected, and in both cases nothing is
    // written.
    if (!ReEditValStr(RegValEdit))
        return;
    valueToWrite_ = GetEditData();
    // The value is clamped to the 16-bit range the machine accepts, signed or unsigned, and the
    // write goes ahead with it. For example, 70000 becomes 65535 and -40000 becomes -32768, and
    // the edit shows the clamped number.
    if (valueToWrite_ < -32768 || valueToWrite_ > 65535) {
        valueToWrite_ = valueToWrite_ < -32768 ? -32768 : 65535;
        RegValEdit->setText(QString::number(valueToWrite_));
        MessageBoxW(
            u"COMET2 は１６ビットのコンピュータなので変更する値は -32768 から 65535 でなければならない。 この範囲を超えていたあるいは書式が不正なので\n"_s +
                QString::number(valueToWrite_) + u"\n"_s +
                u"に修正した。 元に戻すこともできる。\n"_s + kSite + u", line="_s +
                (english_ ? u"229, 73953"_s : u"219, 872905"_s),
            english_ ? u"Warning!"_s : u"警告"_s, MsgIcon::Information);
    }
    comet2* m = currentMachine();
    if (!m) {
        ShowMessage(
            u"Error! The m Should have been non NULL!  Fail to rewrite a value of the register.  "_s +
            kSite + u", line="_s + u"250"_s + u", 802222"_s);
        return;
    }
    const int v = valueToWrite_;
    // The checked radio index chooses the target, using the same numbering as saved_ and kItems.
    const int index = RegRadioGroup->ItemIndex();
    if (index >= GR0 && index < GR0 + 8) {
        m->SetRegVal(index - GR0, v);
    } else if (index == PR) {
        m->SetPR(v);
        m->DspPR(m->GetPR());
    } else if (index == SP) {
        m->SetSP(v);
        m->DspSP(m->GetSP());
    } else if (index == Flags) {
        // Only the low three bits are kept. For example, 13 (binary 1101) is written as 5 (binary
        // 101).
        m->SetFlags(v & 7);
        m->DspFlags();
    } else if (index == OVF || index == SF || index == ZF) {
        // The one-flag setters leave FR alone, so FR is built again from the three flags.
        if (index == OVF)
            m->SetOVFlag(v & 1);
        else if (index == SF)
            m->SetSFlag(v & 1);
        else
            m->SetZFlag(v & 1);
        // OVF weighs 4, SF 2 and ZF 1. For example, OVF 1, SF 0 and ZF 1 give 5.
        m->SetFlags(m->GetOVFlag() * 4 + m->GetSFlag() * 2 + m->GetZFlag());
        m->DspFlags();
    } else {
        ShowMessage(u"Seriout Error! The index is out of range!\n"_s + kSite + u", "_s +
                    u"SetBitBtnClick"_s + u", line="_s + u"329"_s + u", 847934"_s);
        setLabel(ResultMsgLabel, u"Vorkenta 内部のエラー！"_s, kRegRed);
        SafeMsgLabel->setText(u"RegRadioGroup->ItemIndex is out of range."_s);
        return;
    }
    // These labels are reached only after a successful write, so the earlier showWaitingLines is
    // replaced only then.
    showRewriteResult(ResultMsgLabel, SafeMsgLabel, ReadyLabel,
                      u"レジスタの値を書き直しました。  "_s, kRegRed, u"書き換え完了"_s, kRegRed);
    // Restore All becomes available once a value has been changed.
    RestoreAllRegsBitBtn->setEnabled(true);
}

void TReWriteRegValForm::RegRadioGroupClick()
{
    DspRegLabels();
}

void TReWriteRegValForm::RestoreAllRegsBitBtnClick()
{
    RestoreAllRegs();
}

void TReWriteRegValForm::CloseBitBtnClick()
{
    reject();
}

int ShowReWriteRegValForm()
{
    showModalOnce(ReWriteRegValForm, 1, 5);
    // Always returns 0, whatever the dialog did.
    return 0;
}

void ReWriteRegGuard()
{
    // The register dialog's own notes go to the shared pause guard, which picks one of them by the
    // main window's language.
    openRewriteInPause(
        ShowReWriteRegValForm,
        u"You cannot rewrite a value of the general register at present. It is during a temporary pause of the comet2 by \"Auto Run Step by Step\" that you can rewrite it manually. A2600222"_s,
        u"現在レジスタの書き直しはできません。 レジスタの書き直しにはタイミングがあります。 「ステップ実行」 時の 「一時停止」 中にレジスタの書き直しができます。\n注意： CASL2 の学習の初期において、この手法の多用は推奨しません。 どうしても必要な時に用いると効果を発揮します。\nA2600111"_s);
}
