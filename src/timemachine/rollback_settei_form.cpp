// Building the time machine's settings dialog and applying and saving its choice.
#include "timemachine/rollback_settei_form.h"

#include "dialogs/dialog_parts.h"
#include "dialogs/dialog_support.h"
#include "foundation/asm_setting.h"
#include "mainwindow/tmainform.h"
#include "mainwindow/tmform.h"
#include "platform/hints.h"
#include "platform/modal_dialog.h"
#include "platform/widget_events.h"
#include "settings/settings_access.h"
#include "settings/settings_keys.h"

#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

QRadioButton* radio(QWidget* parent, const char* name, const QString& text, int x, int y)
{
    // The button is a child of the group box it is given, so Qt treats the buttons sharing that
    // box as one exclusive set. ON and OFF form one set, and the four step counts form another.
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(QString::fromLatin1(name));
    r->setGeometry(x, y, 180, 20);
    return r;
}

// All three dialog buttons sit on one row at y 200 and are 100 by 30 in size; only their x
// position differs.
QPushButton* button(QWidget* parent, const char* name, const QString& text, int x)
{
    return dialogButton(parent, name, text, QRect(x, 200, 100, 30));
}

} // namespace

// The layout uses fixed absolute geometry on a 444 by 264 dialog. The checks set here are only
// starting values, because FormCreate at the end reloads the real choice from MainForm.
TRollBackSetteiForm::TRollBackSetteiForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"RollBackSetteiForm"_s);
    setFixedSize(444, 264);
    MsgLabel1 = new QLabel(this);
    MsgLabel1->setObjectName(u"MsgLabel1"_s);
    MsgLabel1->setGeometry(16, 8, 420, 18);
    MsgLabel2 = new QLabel(this);
    MsgLabel2->setObjectName(u"MsgLabel2"_s);
    MsgLabel2->setGeometry(16, 28, 420, 18);
    PowerSupplyGroupBox = new QGroupBox(u"Power Supply"_s, this);
    PowerSupplyGroupBox->setObjectName(u"PowerSupplyGroupBox"_s);
    PowerSupplyGroupBox->setGeometry(16, 54, 120, 130);
    OnRadioButton = radio(PowerSupplyGroupBox, "OnRadioButton", u"ON"_s, 12, 30);
    OffRadioButton = radio(PowerSupplyGroupBox, "OffRadioButton", u"OFF"_s, 12, 70);
    OnRadioButton->setChecked(true);
    RbKazuSetGroupBox = new QGroupBox(u"The maximum step number to go back in time."_s, this);
    RbKazuSetGroupBox->setObjectName(u"RbKazuSetGroupBox"_s);
    RbKazuSetGroupBox->setGeometry(148, 54, 280, 130);
    Rb0RadioButton = radio(RbKazuSetGroupBox, "Rb0RadioButton", u"10"_s, 12, 24);
    Rb1RadioButton = radio(RbKazuSetGroupBox, "Rb1RadioButton", u"100 (Recommended)"_s, 12, 48);
    Rb2RadioButton = radio(RbKazuSetGroupBox, "Rb2RadioButton", u"1000"_s, 12, 72);
    Rb3RadioButton = radio(RbKazuSetGroupBox, "Rb3RadioButton", u"10000"_s, 12, 96);
    Rb1RadioButton->setChecked(true);
    HelpBitBtn = button(this, "HelpBitBtn", u"&Help"_s, 16);
    OkBitBtn = button(this, "OkBitBtn", u"O&K"_s, 214);
    CancelBitBtn = button(this, "CancelBitBtn", u"&Cancel"_s, 328);
    // OK is the default button, so pressing Enter saves and closes the dialog.
    OkBitBtn->setDefault(true);
    StatusBar1 = dialogStatusBar(this, "StatusBar1", QRect(0, 242, 444, 22));
    connect(OkBitBtn, &QPushButton::clicked, this, &TRollBackSetteiForm::OkBitBtnClick);
    connect(CancelBitBtn, &QPushButton::clicked, this, &TRollBackSetteiForm::CancelBitBtnClick);
    connect(HelpBitBtn, &QPushButton::clicked, this, &TRollBackSetteiForm::HelpBitBtnClick);
    connect(OnRadioButton, &QRadioButton::clicked, this, &TRollBackSetteiForm::OnRadioButtonClick);
    connect(OffRadioButton, &QRadioButton::clicked, this,
            &TRollBackSetteiForm::OffRadioButtonClick);
    // The mouse-press hooks show or hide the step-count group as soon as a power button is
    // pressed. The clicked signals connected above only restyle the ON button.
    WidgetEvents::of(OnRadioButton)->onMouseDown = [this](QMouseEvent*) {
        OnRadioButtonMouseDown();
    };
    WidgetEvents::of(OffRadioButton)->onMouseDown = [this](QMouseEvent*) {
        OffRadioButtonMouseDown();
    };
    // FormCreate runs here and again on every show through FormShow. Each showing therefore starts
    // from MainForm's current values, not from choices left unsaved.
    FormCreate();
}

void TRollBackSetteiForm::FormCreate()
{
    // Only an IsEnglish result of 1 gives English later in applyLanguage. With no pAsmSetting the
    // language is 0, which is Japanese.
    lang_ = pAsmSetting ? pAsmSetting->IsEnglish() : 0;
    // The saved choice must be loaded before markPower, because markPower styles the ON button
    // from its checked state.
    LoadRollBackSettei();
    markPower();
    applyLanguage();
}

void TRollBackSetteiForm::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TRollBackSetteiForm::FormShow()
{
    FormCreate();
}

void TRollBackSetteiForm::applyLanguage()
{
    // Some texts are the same in both languages: the first message line, both group titles and one
    // of the hints.
    const bool en = lang_ == 1;
    setWindowTitle(en ? u"Rollback Function Settings"_s : u"ロールバック機能の設定"_s);
    MsgLabel1->setText(u"Windows 7, 10, 11 では常時電源をＯＮ にする。"_s);
    MsgLabel2->setText(
        en ? u"Win95 など旧式のＰＣではロールバック機能を使う時だけ電源をＯＮ にする。"_s
           : u"Win95 など旧式のＰＣではタイムマシンを使う時だけ電源をＯＮ にする。"_s);
    PowerSupplyGroupBox->setTitle(u"Power Supply"_s);
    RbKazuSetGroupBox->setTitle(u"The maximum step number to go back in time."_s);
    setHint(Rb1RadioButton, en ? u"|(Recommended)"_s : u"|（推奨）"_s);
    setHint(PowerSupplyGroupBox, en ? u"|"_s : u"|メモリ節約用設定"_s);
    setHint(OnRadioButton, en ? u"|For Windows XP, and the later OS's."_s : u"|"_s);
    setHint(OffRadioButton,
            en ? u"|For Windows 95."_s : u"|PC搭載メモリ容量が小さい場合に選択します。"_s);
}

// Only the ON button changes: it is bold and red while checked, and plain black otherwise. Both
// palette roles are set so the label changes whichever role the style paints it with.
void TRollBackSetteiForm::markPower()
{
    const bool on = OnRadioButton->isChecked();
    QFont font = OnRadioButton->font();
    font.setBold(on);
    OnRadioButton->setFont(font);
    QPalette palette = OnRadioButton->palette();
    palette.setColor(QPalette::WindowText, on ? Qt::red : Qt::black);
    palette.setColor(QPalette::ButtonText, on ? Qt::red : Qt::black);
    OnRadioButton->setPalette(palette);
}

void TRollBackSetteiForm::LoadRollBackSettei()
{
    // Without a MainForm the dialog assumes power is on and 100 steps. The step-count group is
    // shown only while power is on.
    const bool on = MainForm ? MainForm->GetRBonFlag() != 0 : true;
    (on ? OnRadioButton : OffRadioButton)->setChecked(true);
    RbKazuSetGroupBox->setVisible(on);
    const int steps = MainForm ? MainForm->GetMaxRBKazu() : 100;
    maxRBKazu_ = steps;
    // Any count other than 10, 1000 or 10000 checks the 100 button. For example, a stored 500
    // checks Rb1 while maxRBKazu_ keeps 500; a later save then writes 100.
    QRadioButton* chosen = steps == 10      ? Rb0RadioButton
                           : steps == 1000  ? Rb2RadioButton
                           : steps == 10000 ? Rb3RadioButton
                                            : Rb1RadioButton;
    chosen->setChecked(true);
}

void TRollBackSetteiForm::SaveRollBackSettei()
{
    settings::SettingsAccess access;
    const bool on = OnRadioButton->isChecked();
    // The power flag is written to the settings even when there is no MainForm to receive it.
    access.write(settings::TimeGoesBack::bRBonFlag, on);
    if (MainForm)
        MainForm->SetRBonFlag(on ? 1 : 0);
    RbKazuSetGroupBox->setVisible(on);
    // 100 is used when none of the four buttons is checked.
    int steps = 100;
    if (Rb0RadioButton->isChecked())
        steps = 10;
    else if (Rb1RadioButton->isChecked())
        steps = 100;
    else if (Rb2RadioButton->isChecked())
        steps = 1000;
    else if (Rb3RadioButton->isChecked())
        steps = 10000;
    maxRBKazu_ = steps;
    if (MainForm)
        MainForm->SetMaxRBKazu(steps);
    // The value stored is read back from MainForm when one exists. Since SetMaxRBKazu stores its
    // argument unchanged, this equals steps.
    access.write(settings::TimeGoesBack::MaxRBKazu, MainForm ? MainForm->GetMaxRBKazu() : steps);
    access.finish();
}

void TRollBackSetteiForm::OkBitBtnClick()
{
    // Saving happens before accept, so the new values are in place by the time the modal run
    // returns.
    SaveRollBackSettei();
    accept();
}

void TRollBackSetteiForm::CancelBitBtnClick()
{
    reject();
}

void TRollBackSetteiForm::HelpBitBtnClick()
{
    openDialogHelp(QString(), 74);
}

void TRollBackSetteiForm::OnRadioButtonClick()
{
    markPower();
}

void TRollBackSetteiForm::OffRadioButtonClick()
{
    markPower();
}

void TRollBackSetteiForm::OnRadioButtonMouseDown()
{
    RbKazuSetGroupBox->show();
}

void TRollBackSetteiForm::OffRadioButtonMouseDown()
{
    RbKazuSetGroupBox->hide();
}

// The dialog has MForm as its Qt parent, but the unique_ptr deletes it as soon as the blocking
// modal run returns.
void ShowRollBackSetteiForm()
{
    std::unique_ptr<TRollBackSetteiForm> dialog(new TRollBackSetteiForm(MForm));
    if (MForm)
        MForm->PlaceDialog(dialog.get(), 1, 5);
    execModal(*dialog);
}
