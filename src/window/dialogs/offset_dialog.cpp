// Showing and applying the code offset and initial SP choices.
#include "dialogs/offset_dialog.h"

#include "dialogs/main_window_side.h"
#include "settings/settings_access.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Null until ShowMryOffsetForm first makes the dialog.
TMryOffsetForm* MryOffsetForm = nullptr;

namespace {

namespace offsetKeys = settings::OffsetPoint;

// Each of these tables is indexed by a group's item, 0 to 2, in the order of the item texts.
const QString kCodeHintsJpn[3] = {
    u"＃0000 つまり 0 番地から順番に連続的にバイナリコードを配置します。  OS (Operating System) は COMET2 を 0 番地から実行を開始させます。"_s,
    u"＃0005 つまり 5 番地を先頭番地にしてバイナリコードを配置します。 メモリの 0 番地から 4 番地までは CASL2 Vorkenta の場合 なんの目的にも使用しません。"_s,
    u"＃000A つまり 10 番地を先頭番地にして大きなアドレス番号の方向に連続的にバイナリコードを配置します。 OS は COMET2 を 10 番地から実行を開始させます。"_s,
};
const QString kSpHintsJpn[3] = {
    u"スタックポインタ(SP) を＃FFFF (=65535)番地に設定します。"_s,
    u"スタックポインタ(SP) を＃FFFA (=65530)番地に設定します。"_s,
    u"スタックポインタ(SP) を＃FFF0 (=65520)番地に設定します。＃FFFF から ＃FFF1 までのメモリは特別の場合を除くとなんの目的にも使いません。"_s,
};
const QString kSpHintsEnu[3] = {
    u"| Set the initial stack pointer (SP) to address #FFFF (=65535)."_s,
    u"| Set the initial stack pointer (SP) to address #FFFA (=65530)."_s,
    u"| Set the initial stack pointer (SP) to address #FFF0 (=65520). "_s,
};
const QString kCodeGroupHint =
    u"アセンブルが成功するとバイナリコードをメモリに配置しますが、その先頭番地を設定します。"_s;
const QString kSpGroupHint =
    u"アドレス＃FFFF からアドレス番号の小さい方向に向かっておよそ 500 個のメモリをスタックエリアとして想定しています。アセンブル成功時のスタックポインタ(SP)の初期値を設定します。 "_s;

// An index outside the group's items counts as the first.
int chosen(const RadioGroup* group)
{
    // ItemIndex -1, meaning nothing chosen, or any index past the items, gives 0, the first item.
    const int index = group->ItemIndex();
    return index >= 0 && index < group->count() ? index : 0;
}

} // namespace

TMryOffsetForm::TMryOffsetForm(QWidget* parent) : HintDialog(parent)
{
    setObjectName(u"MryOffsetForm"_s);
    setWindowTitle(u"バイナリコード配置のオフセットの設定"_s);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(u"Label1"_s);
    Label1->setFixedSize(516, 101);
    Label1->setWordWrap(true);
    layout->addWidget(Label1);
    BinCodeOffsetRadioGroup = new RadioGroup(
        u"プログラムの先頭番地の設定"_s,
        {u"#0000 = 0 番地 （推奨）"_s, u"#0005 = 5 番地"_s, u"#000A = 10 番地"_s}, 1, this);
    BinCodeOffsetRadioGroup->setObjectName(u"BinCodeOffsetRadioGroup"_s);
    StackAreaOffsetRadioGroup = new RadioGroup(
        u"SP（スタックポインタ）の初期値設定"_s,
        {u"#FFFF = 65535 番地 （推奨）"_s, u"#FFFA = 65530 番地"_s, u"#FFF0 = 65520 番地"_s}, 1,
        this);
    StackAreaOffsetRadioGroup->setObjectName(u"StackAreaOffsetRadioGroup"_s);
    auto* groups = new QHBoxLayout;
    groups->addWidget(BinCodeOffsetRadioGroup);
    groups->addWidget(StackAreaOffsetRadioGroup);
    layout->addLayout(groups);
    auto* buttons = new QHBoxLayout;
    HelpBitBtn = addButton(this, buttons, "HelpBitBtn", u"&Help"_s);
    buttons->addStretch();
    OkBitBtn = addButton(this, buttons, "OkBitBtn", u"設定する(&K)"_s);
    OkBitBtn->setDefault(true);
    CancelBitBtn = addButton(this, buttons, "CancelBitBtn", u"&Cancel"_s);
    layout->addLayout(buttons);
    // StatusBar1 sits at the bottom under the buttons.
    layout->addWidget(StatusBar1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(OkBitBtn, &QPushButton::clicked, this, &TMryOffsetForm::OkBitBtnClick);
    connect(CancelBitBtn, &QPushButton::clicked, this, &TMryOffsetForm::CancelBitBtnClick);
    connect(HelpBitBtn, &QPushButton::clicked, this, &TMryOffsetForm::HelpBitBtnClick);

    // The language is read once here, so a dialog keeps the language it was made with for its
    // whole life.
    langFlag_ = controllerLanguage();
    // With no controller the groups keep no choice until the user picks one, and chosen() then
    // reads that as the first item.
    if (const DialogController* controller = dialogController()) {
        BinCodeOffsetRadioGroup->SetItemIndex(controller->GetBinCodeOffsetIndex());
        StackAreaOffsetRadioGroup->SetItemIndex(controller->GetStackAreaOffsetIndex());
    }
}

TMryOffsetForm::~TMryOffsetForm()
{
    saveAndApply();
}

void TMryOffsetForm::showEvent(QShowEvent* event)
{
    HintDialog::showEvent(event);
    // Only shows made by the program rebuild the texts and reload the choices; a restore from
    // minimised leaves them.
    if (!event->spontaneous())
        FormActivate();
}

void TMryOffsetForm::FormActivate()
{
    // The English branch replaces titles and item texts, while the Japanese one keeps those from
    // the constructor and sets only the label and hints.
    if (langFlag_ == 1) {
        setWindowTitle(u"Offset Settings"_s);
        BinCodeOffsetRadioGroup->setTitle(u"Startup Address in Memory."_s);
        BinCodeOffsetRadioGroup->SetItems(
            {u"#0000 =  0 (Recommended)"_s, u"#0005 =  5 (Dec.)"_s, u"#000A = 10 (Dec.)"_s});
        StackAreaOffsetRadioGroup->setTitle(u"Initial SP(Stack Pointer)"_s);
        StackAreaOffsetRadioGroup->SetItems({u"#FFFF = 65535 (Recommende)"_s,
                                             u"#FFFA = 65530 (Dec.)"_s, u"#FFF0 = 65520 (Dec.)"_s});
        OkBitBtn->setText(u"O&K"_s);
        Label1->setText(
            u"1. Set a top address of the binary code for execution.\n\n2. Set an initial address of the stack pointer (SP) just after a successful assembling.\n   The stack area is assumed to be approximately 500 words in memory."_s);
        setHint(BinCodeOffsetRadioGroup, u"| "_s + kCodeGroupHint);
        setHint(
            StackAreaOffsetRadioGroup,
            u"| Set an initial value of the stack pointer (SP) after a successful assembling.　The stack area is assumed to be approximately 500 words in memory."_s);
        // Three items in each group, each with its own hint from the tables.
        for (int i = 0; i < 3; ++i) {
            setHint(BinCodeOffsetRadioGroup->item(i), u"| "_s + kCodeHintsJpn[i]);
            setHint(StackAreaOffsetRadioGroup->item(i), kSpHintsEnu[i]);
        }
    } else {
        Label1->setText(
            u"１．アセンブラがメモリを配置する先頭アドレス（番地）を指定します。\n\n２．COMET2 の実行開始時のスタックポインタ(SP)の初期値を指定します。\n　　スタックエリアはそこから番地番号の小さい方向に５００個を想定しています。"_s);
        setHint(BinCodeOffsetRadioGroup, kCodeGroupHint);
        setHint(StackAreaOffsetRadioGroup, kSpGroupHint);
        for (int i = 0; i < 3; ++i) {
            setHint(BinCodeOffsetRadioGroup->item(i), kCodeHintsJpn[i]);
            setHint(StackAreaOffsetRadioGroup->item(i), kSpHintsJpn[i]);
        }
    }
    // The choices are set after any item texts are replaced, from the controller's current values.
    // A choice left in the groups by a Cancel does not survive the next show.
    if (const DialogController* controller = dialogController()) {
        BinCodeOffsetRadioGroup->SetItemIndex(controller->GetBinCodeOffsetIndex());
        StackAreaOffsetRadioGroup->SetItemIndex(controller->GetStackAreaOffsetIndex());
    }
}

// Both the OK button and the destructor use this. Clamped choices go to the settings and to the
// controller, then the settings access is finished.
void TMryOffsetForm::saveAndApply()
{
    const int code = chosen(BinCodeOffsetRadioGroup);
    const int sp = chosen(StackAreaOffsetRadioGroup);
    settings::SettingsAccess access;
    access.write(offsetKeys::BinCodeOffsetRadioGroupItemIndex, code);
    access.write(offsetKeys::StackAreaOffsetRadioGroupItemIndex, sp);
    if (DialogController* controller = dialogController()) {
        controller->SetBinCodeOffsetIndex(code);
        controller->SetStackAreaOffsetIndex(sp);
    }
    access.finish();
}

void TMryOffsetForm::OkBitBtnClick()
{
    // The controller gets the same choices again inside saveAndApply; accept then ends the modal
    // loop.
    if (DialogController* controller = dialogController()) {
        controller->SetBinCodeOffsetIndex(chosen(BinCodeOffsetRadioGroup));
        controller->SetStackAreaOffsetIndex(chosen(StackAreaOffsetRadioGroup));
    }
    saveAndApply();
    accept();
}

void TMryOffsetForm::CancelBitBtnClick()
{
    // Cancel writes nothing itself. The controller keeps its own choices, and the next show resets
    // the groups from them.
    reject();
}

void TMryOffsetForm::HelpBitBtnClick()
{
    // English help opens by context 50 with no topic, and Japanese help opens by topic with
    // context 0.
    if (langFlag_ == 1)
        openDialogHelp(QString(), 50);
    else
        openDialogHelp(u"オフセット メモリ配置"_s, 0);
}

int ShowMryOffsetForm()
{
    // Centred on the main window, where a dialog with an owner opens.
    showModalOnce(MryOffsetForm);
    // Always 0.
    return 0;
}
