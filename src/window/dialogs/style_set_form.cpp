// Showing, saving and applying the bit-drawing style.
#include "dialogs/style_set_form.h"

#include "dialogs/dialog_parts.h"
#include "dialogs/help_pages.h"
#include "dialogs/main_window_side.h"
#include "foundation/run_state.h"
#include "platform/message_box.h"
#include "platform_ui/hints.h"
#include "platform_ui/modal_dialog.h"
#include "settings/settings_access.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Global handle that ShowStyleSetForm sets to the dialog it creates and resets after deleting it;
// the destructor also clears it if it still points here.
TStyleSetForm* StyleSetForm = nullptr;

namespace {

// Number of radio buttons; their ids run from 0 to kItemCount - 1 and are the item indexes kept in
// the settings.
constexpr int kItemCount = 3;

} // namespace

TStyleSetForm::TStyleSetForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"StyleSetForm"_s);
    setWindowTitle(u"表示スタイルの設定"_s);
    resize(498, 213);
    const DialogWindow* window = dialogWindow();
    // The language is taken once, when the dialog is built; with no window it is 0, Japanese.
    langFlag_ = window ? window->GetLangFlag() : 0;

    // Nothing ever writes the label; it stays empty.
    MsgLabel = new QLabel(this);
    MsgLabel->setObjectName(u"MsgLabel"_s);
    MryDspStyleRadioGroup = new QGroupBox(u"メモリ領域の表示スタイル"_s, this);
    MryDspStyleRadioGroup->setObjectName(u"MryDspStyleRadioGroup"_s);
    MryDspStyleItems = new QButtonGroup(this);
    auto* items = new QHBoxLayout(MryDspStyleRadioGroup);
    const QString captions[kItemCount] = {u"　0101 0110 （推奨）"_s, u"　○●○● ○●●○"_s,
                                          u"　□■□■ □■■□"_s};
    for (int i = 0; i < kItemCount; ++i) {
        auto* radio = new QRadioButton(captions[i], MryDspStyleRadioGroup);
        radio->setObjectName(u"MryDspStyleItem%1"_s.arg(i));
        // The button's id is its loop index, so checkedId and button(id) translate directly
        // between buttons and stored indexes.
        MryDspStyleItems->addButton(radio, i);
        items->addWidget(radio);
    }
    AppliedBitBtn = makeDialogButton(this, "AppliedBitBtn", u"適用する(&A)"_s);
    OkBitBtn = makeDialogButton(this, "OkBitBtn", u"O&K"_s);
    CancelBitBtn = makeDialogButton(this, "CancelBitBtn", u"キャンセル(&C)"_s);
    HelpBitBtn = makeDialogButton(this, "HelpBitBtn", u"&Help"_s);
    StatusBar1 = makeDialogStatusBar(this);

    auto* column = new QVBoxLayout(this);
    column->addWidget(MsgLabel);
    column->addWidget(MryDspStyleRadioGroup);
    column->addStretch(1);
    addDialogFoot(column, AppliedBitBtn, {OkBitBtn, CancelBitBtn, HelpBitBtn}, StatusBar1);

    connect(AppliedBitBtn, &QPushButton::clicked, this, &TStyleSetForm::AppliedBitBtnClick);
    connect(OkBitBtn, &QPushButton::clicked, this, &TStyleSetForm::OkBitBtnClick);
    connect(CancelBitBtn, &QPushButton::clicked, this, &TStyleSetForm::CancelBitBtnClick);
    connect(HelpBitBtn, &QPushButton::clicked, this, &TStyleSetForm::HelpBitBtnClick);
    connect(&ApplicationHint::instance(), &ApplicationHint::changed, this,
            &TStyleSetForm::ApplicationEvents2Hint);

    // The default command asks the main window to assemble; with no window, Apply assembles
    // nothing.
    assemble = [] {
        if (DialogWindow* window = dialogWindow())
            window->AssembleActionExecute();
    };
}

TStyleSetForm::~TStyleSetForm()
{
    if (StyleSetForm == this)
        StyleSetForm = nullptr;
}

int TStyleSetForm::itemIndex() const
{
    // checkedId gives -1 while no button is checked.
    return MryDspStyleItems->checkedId();
}

void TStyleSetForm::setItemIndex(int index)
{
    // An index with no button, e.g. 3 or -1, leaves the current check as it is.
    if (QRadioButton* radio = item(index))
        radio->setChecked(true);
}

QRadioButton* TStyleSetForm::item(int index) const
{
    return qobject_cast<QRadioButton*>(MryDspStyleItems->button(index));
}

void TStyleSetForm::SetItemHints()
{
    // Only items 0 and 1 get a hint; item 2 has none.
    setHint(item(0), u"通常はこちらの設定を推奨します。"_s);
    setHint(
        item(1),
        u"図形の回転の問題を考えるときにこちらを選ぶと効果的です。 ヘルプを開くとどのように効果的であるかがわかります。"_s);
}

void TStyleSetForm::ReadIniFile()
{
    const settings::SettingsAccess ini;
    // The style flag comes from the file at every read, so GetStyleFlag sees -1 only if the dialog
    // was never shown or the file holds a negative value.
    iStyleFlag = ini.read(settings::DspStyle::StyleFlag);
    if (DialogController* controller = dialogController())
        controller->SetStyleFlag(iStyleFlag);
    // The key's reader selects the digits for anything outside 0 to 2.
    setItemIndex(ini.read(settings::MryDspStyleRadioGroup::ItemIndex));
}

void TStyleSetForm::WriteIniFile()
{
    // With no button checked, index 0, the digits style, is saved.
    const int index = itemIndex() < 0 ? 0 : itemIndex();
    settings::SettingsAccess ini;
    // Only the item index is written; iStyleFlag is never saved from here.
    ini.write(settings::MryDspStyleRadioGroup::ItemIndex, index);
    ini.finish();
    if (DialogController* controller = dialogController())
        controller->SetMryDspStyle(index);
}

int TStyleSetForm::GetStyleFlag()
{
    // The negative flag is replaced by 1 and kept, so the message appears at most once per dialog.
    if (iStyleFlag < 0) {
        iStyleFlag = 1;
        ShowMessage(
            u"Error: TSytleSetForm::iStyleFlag has not been set yet!\niStyleFlag=1 has been set for a default value."_s);
    }
    return iStyleFlag;
}

void TStyleSetForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TStyleSetForm::FormShow()
{
    // Every showing sets the hints, then loads the saved choice, then applies the English labels
    // if the language flag is set.
    SetItemHints();
    ReadIniFile();
    if (langFlag_) {
        // Only the group title, Apply and Cancel are relabelled; OK and Help have the same
        // captions in both languages.
        MryDspStyleRadioGroup->setTitle(u"Display Style in Memory Area."_s);
        AppliedBitBtn->setText(u"&Apply"_s);
        CancelBitBtn->setText(u"&Cancel"_s);
    }
}

void TStyleSetForm::AppliedBitBtnClick()
{
    // Apply saves the choice, releases the grids, assembles, shows the layout of the last assembly
    // and releases the grids again; each controller-dependent step is skipped without a
    // controller, and the dialog stays open.
    WriteIniFile();
    if (dialogController())
        currentRunState().releaseGrids();
    if (assemble)
        assemble();
    if (DialogWindow* window = dialogWindow(); window && dialogController())
        window->ShowLayoutOfLastAssembly();
    if (dialogController())
        currentRunState().releaseGrids();
}

void TStyleSetForm::OkBitBtnClick()
{
    // OK saves and releases the grids but does not assemble, so the new style shows at the next
    // filling.
    WriteIniFile();
    if (dialogController())
        currentRunState().releaseGrids();
    accept();
}

void TStyleSetForm::CancelBitBtnClick()
{
    reject();
}

void TStyleSetForm::HelpBitBtnClick()
{
    help::showKeyword(u"図形表示"_s, langFlag_ != 0);
}

void TStyleSetForm::ApplicationEvents2Hint(const QString& longText)
{
    // Long hints go to the controller's echo whether or not the dialog is visible.
    if (DialogController* controller = dialogController())
        controller->EchoLongHint(longText);
}

void ShowStyleSetForm(QWidget* parent)
{
    // A new dialog is built for each call, and the global points to it only while it exists.
    StyleSetForm = new TStyleSetForm(parent);
    const int result = execModal(*StyleSetForm);
    // The flag is read before the delete, whatever the result; after Cancel it is read but not
    // handed on.
    const int flag = StyleSetForm->GetStyleFlag();
    delete StyleSetForm;
    StyleSetForm = nullptr;
    DialogController* controller = dialogController();
    if (result == QDialog::Accepted && controller)
        controller->SetStyleFlagByMenu(flag);
}
