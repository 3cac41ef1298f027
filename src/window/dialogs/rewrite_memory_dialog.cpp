// Checking and writing a hand-typed memory or stack word, and putting all words back.
#include "dialogs/rewrite_memory_dialog.h"

#include "dialogs/main_window_side.h"
#include "dialogs/rewrite_parts.h"

#include "machine/comet2.h"
#include "machine/machine_grids.h"
#include "platform/message_box.h"
#include "platform_ui/plain_text_edit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextCursor>

using namespace Qt::StringLiterals;

// Null until ShowReWriteMryForm first makes the dialog.
TReWriteMryForm* ReWriteMryForm = nullptr;

namespace {

constexpr int kMainWords = comet2::kMaxMemory;        // 6800
constexpr int kSavedSlots = comet2::kStackGridRows;   // 500
constexpr int kStackBottom = comet2::kStackBottomAdr; // 65035
constexpr int kStackTop = comet2::kStackTopAdr;       // 65535
// Typed addresses from here up are checked as stack addresses, those below as memory ones.
constexpr int kStackAddressesFrom = 64000;
// This is the first address with a row in the stack grid; stack-grid rows count up from here.
constexpr int kMemStackGridFirst = comet2::kStackGridFirstAdr;

const QColor kMemRed(Qt::red);
const QColor kBlue(Qt::blue);
const QColor kTeal(0, 128, 128);

const QString kSixteenBitNote = u"入力値は、１６ ビットの値の範囲収まるように打ち切ります。"_s;

// Both edits start at "#0000", with bold green text and a limit from limitTypedInput.
QLineEdit* valueEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(u"#0000"_s, parent);
    edit->setObjectName(QString::fromLatin1(name));
    limitTypedInput(edit, 6);
    QFont font = edit->font();
    font.setBold(true);
    edit->setFont(font);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, QColor(0, 128, 0));
    edit->setPalette(palette);
    return edit;
}

} // namespace

TReWriteMryForm::TReWriteMryForm(QWidget* parent) : HintDialog(parent, true)
{
    setObjectName(u"ReWriteMryForm"_s);
    buildControls();

    // Any nonzero controller language counts as English.
    english_ = controllerLanguage() != 0;
    Memo1->clear();
    if (english_) {
        Label2->setText(u"Address: "_s);
        Label3->setText(u" the Value: "_s);
        Label1->setText(u" in a memory."_s);
        RestoreBitBtn->setText(u"&Restore All"_s);
        ApplyBitBtn->setText(u"&Apply"_s);
        CloseBitBtn->setText(u"&Close"_s);
    }
    setHint(
        AdrValEdit,
        u"|１６進数または１０進数で指定します。１６進数は CASL2 の書式 #00E8 でも C/C++ の書式　0xE8 でもかまいません。"_s);
    setHint(
        MryValEdit,
        u"|１６進数または１０進数で指定します。 １０進数は符号付、符号なしのどちらでもかまいません。"_s);
    setHint(
        RestoreBitBtn,
        u"|メモリのすべての値を元に戻します。 このウインドウを開く直前の元の状態にメモリの値を復元します。"_s);
    for (const char16_t* line : {
             u"１．指定のアドレスのメモリの値を手動で書き直すことができます。",
             u"    スタックエリアもアドレスを指定すると書き直すことができます。",
             u"２．アドレスを１６進数または符号なし１０進数で指定します。",
             u"３．メモリの値を１６進数または１０進数で指定します。",
             u"４．CASL2の１６進数の書式  例： #05F7",
             u"    C/C++ 言語の１６進数の書式  例： 0x5F7   ゼロエックス5F7",
             u"    上記の書式で入力できます。",
             u"//------------------------------------",
             u"５．このウインドウが開く直前の状態に、このウインドウが",
             u"    開いている間に限りいつでも戻すことができます。",
             u"//-------------------------------------",
             u"６．これはデバッグ用ツールです。 メモリの値を強制的に書き直します。",
             u"７．学習の初期で必要はありません。",
             u"８、学習の中期、後期でも多用はすすめません。",
             u"９．プログラムを工夫するだけでたいがい解決できるからです。",
             u"１０．　どうしても必要な時に使うと効果を発揮することでしょう。",
         })
        Memo1->appendPlainText(QString::fromUtf16(line));
    // The cursor moves to the start so the help text opens at its first line.
    Memo1->moveCursor(QTextCursor::Start);
    // Restore stays disabled until the first successful Apply.
    RestoreBitBtn->setEnabled(false);
    // The snapshot is taken here, once, in the constructor, and every Restore puts back this
    // snapshot.
    SaveAllMemories();
    showWaitingLines();
}

// This resets the three lines to the truncation note, an empty middle line and "ready", as before
// any write.
void TReWriteMryForm::showWaitingLines()
{
    setLabel(ResultMsgLabel, kSixteenBitNote, kMemRed);
    SafeMsgLabel->clear();
    setLabel(ReadyLabel, english_ ? u"Ready to go!"_s : u"準備完了"_s, kBlue);
}

void TReWriteMryForm::buildControls()
{
    setWindowTitle(u"メモリの手動書き換え"_s);
    // The 20 extra pixels hold the status bar, placed at y=334 below.
    setFixedSize(521, 334 + 20);
    Memo1 = new PlainTextEdit(this);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setReadOnly(true);
    Memo1->setGeometry(20, 10, 476, 106);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto label = [this](const char* name, const QString& text, int x, int y) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->move(x, y);
        return l;
    };
    Label2 = label("Label2", u"アドレス"_s, 18, 139);
    AdrValEdit = valueEdit(this, "AdrValEdit");
    AdrValEdit->setGeometry(95, 135, 71, 24);
    Label3 = label("Label3", u"番地のメモリの値を"_s, 178, 139);
    MryValEdit = valueEdit(this, "MryValEdit");
    MryValEdit->setGeometry(315, 135, 71, 24);
    Label1 = label("Label1", u"に書き直す。"_s, 392, 139);
    ResultMsgLabel = label("ResultMsgLabel", QString(), 25, 178);
    SafeMsgLabel = label("SafeMsgLabel", QString(), 25, 203);
    ReadyLabel = label("ReadyLabel", QString(), 20, 230);
    for (QLabel* l : {ResultMsgLabel, SafeMsgLabel, ReadyLabel})
        l->setMinimumWidth(470);
    QFont bold = ReadyLabel->font();
    bold.setBold(true);
    ReadyLabel->setFont(bold);
    setLabel(SafeMsgLabel, QString(), kBlue);
    auto button = [this](const char* name, const QString& text, int x, int w) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(x, 268, w, 41);
        return b;
    };
    RestoreBitBtn = button("RestoreBitBtn", u"すべて元に戻す(&R)"_s, 20, 126);
    ApplyBitBtn = button("ApplyBitBtn", u"適用する(&A)"_s, 285, 91);
    // Enter in an edit applies; it never restores.
    ApplyBitBtn->setDefault(true);
    CloseBitBtn = button("CloseBitBtn", u"閉じる(&C)"_s, 411, 85);
    StatusBar1->setGeometry(0, 334, 521, 20);
    connect(ApplyBitBtn, &QPushButton::clicked, this, &TReWriteMryForm::ApplyBitBtnClick);
    connect(RestoreBitBtn, &QPushButton::clicked, this, &TReWriteMryForm::RestoreBitBtnClick);
    connect(CloseBitBtn, &QPushButton::clicked, this, &TReWriteMryForm::CloseBitBtnClick);
}

void TReWriteMryForm::SaveAllMemories()
{
    // The buffers are sized and zeroed first, so they have full size even with no machine.
    // RestoreAllMry writes nothing then anyway.
    savedMemory_.assign(kMainWords, 0);
    savedStack_.assign(kSavedSlots, 0);
    comet2* m = currentMachine();
    if (!m)
        return;
    for (int i = 0; i < kMainWords; ++i)
        savedMemory_[i] = m->GetMry(i);
    // Stack words are saved by slot index k, not by address.
    for (int k = 0; k < kSavedSlots; ++k)
        savedStack_[k] = m->GetStackAreaVal(k);
}

void TReWriteMryForm::RestoreAllMry()
{
    // The red "restoring" line is replaced by the blue "restored" one at the end, whether or not a
    // machine was there.
    setLabel(ReadyLabel, u"復元中"_s, kMemRed);
    comet2* m = currentMachine();
    if (m) {
        // The words go back exactly as saved, so a word held beyond 16 bits stays so.
        for (int i = 0; i < kMainWords; ++i)
            SetMryValAtAdr(savedMemory_[i], i);
        // A machine is the controller's: the controller is there.
        StringGrid& stackGrid = dialogController()->GetStackStrGrid();
        // Slot k is drawn at grid row kSavedSlots-1-k, so slot 0 goes to row 499 and slot 499 to
        // row 0.
        for (int k = 0; k < kSavedSlots; ++k) {
            m->SetStackAreaValAtAdrByForce(savedStack_[k], k);
            DspWordInGrid(m, savedStack_[k], kSavedSlots - 1 - k, stackGrid);
        }
    }
    setLabel(ReadyLabel, u"復元完了"_s, kBlue);
}

int TReWriteMryForm::SetMryValAtAdr(int value, int address)
{
    comet2* m = currentMachine();
    // An address from 0 up to kMainWords passes this check. Outside it, a warning box is shown and
    // -11 returned. With no machine, -11 is returned without a box.
    if (address < 0 || address > kMainWords) {
        MessageBoxW(
            u"Seriout Error!\nadr="_s + QString::number(address) + u", iMaxMemory < adr\n"_s +
                u"COMET2 は１６ビットのコンピュータです。"_s + u"\n"_s +
                u"アドレスは０番地から６５５３５番地までです。"_s + u"\n"_s +
                u"Vorkenta はメモリの節約のため、さらに、０番地から "_s +
                QString::number(kMainWords) + u" 番地までに制限しています。"_s + u"\n"_s +
                u"スタックエリアは "_s + QString::number(kStackBottom) +
                u" から ６５５３５番地までと想定しています。\nこの範囲内でアドレスを指定してください。"_s +
                u"\n"_s + u"SetMryValAtAdr(int, int);\ncomet2::mAdrEf_3"_s,
            u"警告： 実在しないアドレスです。"_s, MsgIcon::Warning);
        return -11;
    }
    if (!m)
        return -11;
    // The word is written and then redrawn in the memory grid row of the same address.
    m->SetMry(value, static_cast<unsigned>(address));
    DspWordInGrid(m, value, address, dialogController()->GetMryStrGrid());
    return 0;
}

int TReWriteMryForm::ReWriteMryValAtStackAreaAdr(int value, int address)
{
    comet2* m = currentMachine();
    // Addresses from 64000 to 65034 are routed here by ApplyBitBtnClick but fail this check, so
    // they get this box.
    if (address < kStackBottom || address > kStackTop) {
        MessageBoxW(u"スタックエリアとして "_s + QString::number(kStackBottom) + u" 番地から"_s +
                        QString::number(kStackTop) + u" 番地までの\n"_s +
                        QString::number(kSavedSlots) + u" 語を想定しています。(Vorkenta)\n"_s +
                        u"その範囲外のアドレスにアクセスできません。\n"_s + u"(Address, Value)"_s +
                        QString::number(address) + u", "_s + QString::number(value) + u")\n"_s +
                        u"ReWriteMryValAtStackAreaAdr(); ReWriteMryAdr!"_s,
                    u"警告： スタックエリアの範囲外"_s, MsgIcon::Warning);
        return -11;
    }
    if (!m)
        return -11;
    // Slots count down from the top: address 65535 is slot 0 and 65530 is slot 5.
    m->SetStackAreaValAtAdrByForce(value, kStackTop - address);
    // The bottom word #FE0B has no row in the stack grid.
    if (address >= kMemStackGridFirst)
        DspWordInGrid(m, value, address - kMemStackGridFirst,
                      dialogController()->GetStackStrGrid());
    return 0;
}

bool TReWriteMryForm::ReEditValStr(QLineEdit* edit)
{
    static const TypedNumberTexts kTexts = {
        u"入力がありません。 空白です。\n再試行願います。\nReEditValStr(), ReWriteMryValFrm!"_s,
        u"0x0000"_s,
        u"数値の入力がないので空白と同じです。\n再試行願います。\nReEditValStr(), ReWriteMryValFrm!"_s,
        u"１． COMET2 は 16-bit のマシンなので４桁以上の１６進数数値を通常指定できません。\n     特別な場合はありえます。CASL2の学習の範囲ではありません。\n２．　CASL2の仕様では１６進数は４桁で記述する。 例： ＃０２F５\n３．　再試行願います。\n\nReEditValStr(); ReWriteMryValStr"_s,
    };
    // A fault from readTypedNumber, such as an empty edit, stops here; its message is left to
    // readTypedNumber and kTexts.
    const TypedNumber typed = readTypedNumber(edit, kTexts, english_);
    if (typed.fault != TypedNumberFault::None)
        return false;
    const CleanedNumber& cleaned = typed.cleaned;
    // A CASL2-style hex text is rewritten in C style, so "#00E8" becomes "0x00E8"; other kinds
    // keep their cleaned text.
    normalText_ = cleaned.kind == NumText::kHexHash ? u"0x"_s + cleaned.text.mid(1) : cleaned.text;
    normalValue_ = typed.value;
    normalKind_ = cleaned.kind;
    edit->setText(normalText_);
    SetEditData(edit);
    // A text that had to be corrected returns false, so the edit shows the corrected text and
    // Apply must be pressed again.
    return !cleaned.corrected;
}

int TReWriteMryForm::SetEditData(QLineEdit* edit)
{
    // records_[0] holds the value edit and records_[1] the address edit, each with the last text,
    // value and kind read from it.
    const int index = edit == MryValEdit ? 0 : edit == AdrValEdit ? 1 : -1;
    if (index < 0) {
        ShowMessage(u"Error of else!\n\nSetEditData(), GetSetRMS."_s);
        return -1;
    }
    records_[index].text = normalText_;
    records_[index].value = normalValue_;
    records_[index].kind = normalKind_;
    return index;
}

void TReWriteMryForm::showOutOfRangeBox(int address)
{
    // This box covers negative addresses and those above kStackTop.
    const QString text =
        u"COMET2 のメモリのアドレスは ０ 番地から ６５５３５ 番地までです。\n"_s +
        u"指定のアドレス "_s + QString::number(address) + u" 番地はその範囲外です。\n"_s +
        u"主記憶は "_s + QString::number(kMainWords) + u" 番地までです。\n"_s +
        u"スタックエリアは "_s + QString::number(kStackBottom) +
        u" 番地から ６５５３５ 番地までで、スタックエリアの値もそのアドレスで書き直すことができます。\n"_s +
        (english_ ? u"Please try it again."_s : u"再試行願います。"_s) +
        u"\n\nReWriteMryValForm\\ReWriteMryFrm, line=201"_s;
    MessageBoxW(text,
                english_ ? u"Warning!: There does not exist your specified address."_s
                         : u"警告： 指定アドレスは存在しない"_s,
                MsgIcon::Warning);
}

void TReWriteMryForm::ApplyBitBtnClick()
{
    // A text corrected in its edit waits for a second Apply: until a write, nothing says
    // that one was made.
    showWaitingLines();
    if (!ReEditValStr(AdrValEdit))
        return;
    const int address = records_[1].value;
    if (!ReEditValStr(MryValEdit))
        return;
    // Memory words are 16 bits wide, as the note at the top says.
    const int value = records_[0].value & 0xFFFF;
    int result = 0;
    // Addresses 0 to 63999 go to memory, 64000 to 65535 go to the stack area, and any other
    // address only gets the box.
    if (address >= 0 && address < kStackAddressesFrom) {
        result = SetMryValAtAdr(value, address);
    } else if (address >= kStackAddressesFrom && address <= kStackTop) {
        result = ReWriteMryValAtStackAreaAdr(value, address);
    } else {
        showOutOfRangeBox(address);
        return;
    }
    // A failed write has already shown its box, and the lines stay as showWaitingLines left them.
    if (result < 0)
        return;
    showRewriteResult(ResultMsgLabel, SafeMsgLabel, ReadyLabel,
                      english_ ? u"The value of the memory has been rewrited."_s
                               : u"メモリの値を書き直しました。  "_s,
                      kMemRed, english_ ? u"Rewriting is finished."_s : u"書き換え完了"_s, kMemRed);
    // After a write, Restore is enabled so the snapshot can be put back.
    RestoreBitBtn->setEnabled(true);
}

void TReWriteMryForm::RestoreBitBtnClick()
{
    // Apply and Close are disabled while the words are put back and enabled again after; Restore
    // stays disabled until the next write.
    ApplyBitBtn->setEnabled(false);
    CloseBitBtn->setEnabled(false);
    RestoreAllMry();
    RestoreBitBtn->setEnabled(false);
    CloseBitBtn->setEnabled(true);
    ApplyBitBtn->setEnabled(true);
    showRewriteResult(ResultMsgLabel, SafeMsgLabel, ReadyLabel,
                      english_ ? u"All the values have been restored."_s
                               : u"すべての値を元に戻しました。  "_s,
                      kBlue, english_ ? u"Restration is finished."_s : u"復元 完了"_s, kTeal);
}

void TReWriteMryForm::CloseBitBtnClick()
{
    reject();
}

int ShowReWriteMryForm()
{
    // Always 0.
    showModalOnce(ReWriteMryForm, 1, 5);
    return 0;
}

void ReWriteMryGuard()
{
    // ShowReWriteMryForm is handed to openRewriteInPause together with the English and Japanese
    // texts telling the user that rewriting is refused at this time.
    openRewriteInPause(
        ShowReWriteMryForm,
        u"You cannot rewrite a value of the memory at present. It is during a temporary pause of the come2 by \"Auto Run Step by Step\" that you can rewrite it manually.  6300222"_s,
        u"現在メモリの書き直しはできません。 メモリの書き直しにはタイミングがあります。 「ステップ実行」 時の 「一時停止」 中にメモリの書き直しができます。\n注意： CASL2 の学習の初期において、この手法の多用は推奨しません。  どうしても必要な時に用いると大きな効果を発揮します。\n6300111"_s);
}
