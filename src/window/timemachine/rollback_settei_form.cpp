// Building the time machine's settings dialog and applying and saving its choice.
#include "timemachine/rollback_settei_form.h"

#include "dialogs/dialog_parts.h"
#include "dialogs/dialog_support.h"
#include "foundation/asm_setting.h"
#include "platform_ui/hints.h"
#include "platform_ui/modal_dialog.h"
#include "platform_ui/widget_events.h"
#include "settings/settings_access.h"
#include "settings/settings_keys.h"
#include "timemachine/time_machine_side.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <initializer_list>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The dialog's design size; it grows where a text needs more room.
const QSize kDesignSize(444, 264);

// The button's object name is the Latin-1 text passed as name.
QRadioButton* radio(QWidget* parent, const char* name, const QString& text)
{
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(QString::fromLatin1(name));
    return r;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    // The empty rectangle leaves placement to the layouts; the minimum size keeps buttons at least
    // 100 by 30 whatever their text.
    QPushButton* b = dialogButton(parent, name, text, QRect());
    b->setMinimumSize(100, 30);
    return b;
}

// A group box whose buttons stand one under the other, spread over its height.
QGroupBox* stackedGroup(QWidget* parent, const char* name, const QString& title,
                 std::initializer_list<QRadioButton*> buttons)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    // The 130-pixel minimum keeps the two groups at least that tall, even when the power group has
    // only two buttons.
    box->setMinimumHeight(130);
    auto* column = new QVBoxLayout(box);
    for (QRadioButton* b : buttons) {
        // Each button is reparented from the dialog to the box before it joins the column.
        b->setParent(box);
        column->addWidget(b);
    }
    // The trailing stretch takes any spare height below the last button.
    column->addStretch(1);
    return box;
}

} // namespace

TRollBackSetteiForm::TRollBackSetteiForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"RollBackSetteiForm"_s);
    MsgLabel1 = new QLabel(this);
    MsgLabel1->setObjectName(u"MsgLabel1"_s);
    MsgLabel2 = new QLabel(this);
    MsgLabel2->setObjectName(u"MsgLabel2"_s);
    OnRadioButton = radio(this, "OnRadioButton", u"ON"_s);
    OffRadioButton = radio(this, "OffRadioButton", u"OFF"_s);
    // ON and the 100-step choice are only defaults; FormCreate replaces them with the loaded
    // settings.
    OnRadioButton->setChecked(true);
    PowerSupplyGroupBox =
        stackedGroup(this, "PowerSupplyGroupBox", u"Power Supply"_s, {OnRadioButton, OffRadioButton});
    Rb0RadioButton = radio(this, "Rb0RadioButton", u"10"_s);
    Rb1RadioButton = radio(this, "Rb1RadioButton", u"100 (Recommended)"_s);
    Rb2RadioButton = radio(this, "Rb2RadioButton", u"1000"_s);
    Rb3RadioButton = radio(this, "Rb3RadioButton", u"10000"_s);
    Rb1RadioButton->setChecked(true);
    RbKazuSetGroupBox =
        stackedGroup(this, "RbKazuSetGroupBox", u"The maximum step number to go back in time."_s,
              {Rb0RadioButton, Rb1RadioButton, Rb2RadioButton, Rb3RadioButton});
    // The power switch hides the step group; the power group stays where it is.
    QSizePolicy keep = RbKazuSetGroupBox->sizePolicy();
    // Retaining the size when hidden keeps the row's width, so hiding the step group neither moves
    // the power group nor shrinks the dialog.
    keep.setRetainSizeWhenHidden(true);
    RbKazuSetGroupBox->setSizePolicy(keep);
    HelpBitBtn = button(this, "HelpBitBtn", u"&Help"_s);
    OkBitBtn = button(this, "OkBitBtn", u"O&K"_s);
    CancelBitBtn = button(this, "CancelBitBtn", u"&Cancel"_s);
    // As the default button, OK is what the Enter key presses.
    OkBitBtn->setDefault(true);
    StatusBar1 = dialogStatusBar(this, "StatusBar1", QRect());
    StatusBar1->setFixedHeight(22);

    // Laid out rather than placed, so every text shows whole in either language and font.
    auto* groups = new QHBoxLayout;
    groups->setSpacing(12);
    groups->addWidget(PowerSupplyGroupBox);
    // Stretch factor 1 gives the step group all extra width, so its long title decides the row's
    // growth.
    groups->addWidget(RbKazuSetGroupBox, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(14);
    buttons->addWidget(HelpBitBtn);
    buttons->addStretch(1);
    buttons->addWidget(OkBitBtn);
    buttons->addWidget(CancelBitBtn);
    auto* content = new QVBoxLayout;
    content->setContentsMargins(16, 8, 16, 8);
    content->setSpacing(2);
    content->addWidget(MsgLabel1);
    content->addWidget(MsgLabel2);
    content->addSpacing(6);
    content->addLayout(groups);
    content->addStretch(1);
    content->addSpacing(10);
    content->addLayout(buttons);
    auto* column = new QVBoxLayout(this);
    // The outer column has no margins, so the status bar spans the full width at the bottom while
    // the content keeps its own 16 by 8 margins.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(content, 1);
    column->addWidget(StatusBar1);

    connect(OkBitBtn, &QPushButton::clicked, this, &TRollBackSetteiForm::OkBitBtnClick);
    connect(CancelBitBtn, &QPushButton::clicked, this, &TRollBackSetteiForm::CancelBitBtnClick);
    connect(HelpBitBtn, &QPushButton::clicked, this, &TRollBackSetteiForm::HelpBitBtnClick);
    connect(OnRadioButton, &QRadioButton::clicked, this, &TRollBackSetteiForm::OnRadioButtonClick);
    connect(OffRadioButton, &QRadioButton::clicked, this,
            &TRollBackSetteiForm::OffRadioButtonClick);
    // A mouse press on ON or OFF shows or hides the step group, while the click signals only
    // restyle the ON button.
    WidgetEvents::of(OnRadioButton)->onMouseDown = [this](QMouseEvent*) {
        OnRadioButtonMouseDown();
    };
    WidgetEvents::of(OffRadioButton)->onMouseDown = [this](QMouseEvent*) {
        OffRadioButtonMouseDown();
    };
    // The constructor loads the settings once; FormShow loads them again whenever the dialog is
    // shown.
    FormCreate();
}

void TRollBackSetteiForm::FormCreate()
{
    // With no pAsmSetting the dialog is in Japanese (0).
    lang_ = pAsmSetting ? pAsmSetting->IsEnglish() : 0;
    // Loading comes first, because markPower reads which power button is checked and applyLanguage
    // sizes the dialog for the texts and group visibility set here.
    LoadRollBackSettei();
    markPower();
    applyLanguage();
}

void TRollBackSetteiForm::showEvent(QShowEvent* event)
{
    // FormShow runs before the base event, so the settings and size are refreshed before the
    // dialog appears.
    FormShow();
    QDialog::showEvent(event);
}

void TRollBackSetteiForm::FormShow()
{
    FormCreate();
}

void TRollBackSetteiForm::applyLanguage()
{
    // Only 1 selects English; any other value of lang_ gives the Japanese texts.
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
    // The texts of the language decide the size: the design size, or more where they need it.
    layout()->invalidate();
    setFixedSize(sizeHint().expandedTo(kDesignSize));
}

void TRollBackSetteiForm::markPower()
{
    // Only the ON button is styled: bold and red while checked, plain black otherwise.
    const bool on = OnRadioButton->isChecked();
    QFont font = OnRadioButton->font();
    font.setBold(on);
    OnRadioButton->setFont(font);
    QPalette palette = OnRadioButton->palette();
    palette.setColor(QPalette::WindowText, on ? Qt::red : Qt::black);
    // Both palette roles are set so the label turns red whichever role the style draws it with.
    palette.setColor(QPalette::ButtonText, on ? Qt::red : Qt::black);
    OnRadioButton->setPalette(palette);
}

void TRollBackSetteiForm::LoadRollBackSettei()
{
    const TimeMachineController* controller = timeMachineController();
    // Without a controller the power counts as on and the steps as 100.
    const bool on = controller ? controller->GetRBonFlag() != 0 : true;
    (on ? OnRadioButton : OffRadioButton)->setChecked(true);
    RbKazuSetGroupBox->setVisible(on);
    const int steps = controller ? controller->GetMaxRBKazu() : 100;
    maxRBKazu_ = steps;
    // Any count other than 10, 1000 or 10000 checks the 100 button, yet maxRBKazu_ keeps the
    // loaded value; 500, for instance, shows 100 while GetMaxRBKazu returns 500.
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
    // The power flag is written to the settings even when no controller is registered.
    access.write(settings::TimeGoesBack::bRBonFlag, on);
    TimeMachineController* controller = timeMachineController();
    if (controller)
        controller->SetRBonFlag(on ? 1 : 0);
    RbKazuSetGroupBox->setVisible(on);
    // The 100 start only matters when no step button is checked.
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
    if (controller)
        controller->SetMaxRBKazu(steps);
    // What is saved is the count the controller holds after SetMaxRBKazu, or the chosen count when
    // there is no controller.
    access.write(settings::TimeGoesBack::MaxRBKazu,
                 controller ? controller->GetMaxRBKazu() : steps);
    // Both writes go through one access, which is finished once after them.
    access.finish();
}

void TRollBackSetteiForm::OkBitBtnClick()
{
    // Saving comes before accept, so OK both applies and stores the choice; Cancel does neither.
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
    // Clicking either button changes ON's checked state, so both clicks restyle ON.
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

void ShowRollBackSetteiForm()
{
    // The dialog is parented to the main window and owned by the unique_ptr, so each command
    // builds a fresh dialog and deletes it once the modal run returns.
    std::unique_ptr<TRollBackSetteiForm> dialog(new TRollBackSetteiForm(mainWindow()));
    placeDialog(dialog.get(), 1, 5);
    execModal(*dialog);
}
