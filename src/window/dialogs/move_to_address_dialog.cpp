// Reading the typed address and scrolling the memory grid to its row.
#include "dialogs/move_to_address_dialog.h"

#include "dialogs/dialog_support.h"
#include "dialogs/main_window_side.h"
#include "foundation/tool_vcl.h"
#include "platform/string_grid.h"
#include "platform/text_trim.h"
#include "platform_ui/tool_vcl_widgets.h"
#include "settings/settings_access.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QVBoxLayout>
#include <climits>

using namespace Qt::StringLiterals;

// Null until the first ShowMoveToAdrForm call makes the dialog; after that the same dialog is
// shown each time.
TMoveToAdrForm* MoveToAdrForm = nullptr;

TMoveToAdrForm::TMoveToAdrForm(QWidget* parent) : HintDialog(parent, true)
{
    setObjectName(u"MoveToAdrForm"_s);
    setWindowTitle(u"MoveToAdrForm"_s);
    auto* layout = new QVBoxLayout(this);
    MsgLabel1 = makeLabel(this, "MsgLabel1", QString());
    layout->addWidget(MsgLabel1);
    auto* panel = new QFrame(this);
    panel->setObjectName(u"Panel1"_s);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1 = panel;
    auto* row = new QHBoxLayout(panel);
    Label2 = makeLabel(panel, "Label2", u"メモリの"_s);
    AdrEdit = new QLineEdit(panel);
    AdrEdit->setObjectName(u"AdrEdit"_s);
    AdrEdit->setAlignment(Qt::AlignCenter);
    AdrEdit->setFixedWidth(100);
    limitTypedInput(AdrEdit, 9);
    Label1 = makeLabel(panel, "Label1", u"番地へ移動する。"_s);
    row->addWidget(Label2);
    row->addWidget(AdrEdit);
    row->addWidget(Label1);
    layout->addWidget(panel);
    MsgLabel2 = makeLabel(this, "MsgLabel2", QString());
    layout->addWidget(MsgLabel2);
    MsgLabel3 = makeLabel(this, "MsgLabel3", QString());
    // The red line is where NumTextToLabel reports on the typed address, and any change to the
    // edit clears it.
    setLabel(MsgLabel3, QString(), Qt::red);
    layout->addWidget(MsgLabel3);
    auto* buttons = new QHBoxLayout;
    HelpBitBtn = addButton(this, buttons, "HelpBitBtn", u"&Help"_s);
    buttons->addStretch();
    OkBitBtn = addButton(this, buttons, "OkBitBtn", u"&Move to"_s);
    OkBitBtn->setDefault(true);
    CancelBitBtn = addButton(this, buttons, "CancelBitBtn", u"&Close"_s);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);
    // The dialog takes the size its layout needs, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(OkBitBtn, &QPushButton::clicked, this, &TMoveToAdrForm::OkBitBtnClick);
    connect(CancelBitBtn, &QPushButton::clicked, this, &TMoveToAdrForm::CancelBitBtnClick);
    connect(AdrEdit, &QLineEdit::textChanged, this, &TMoveToAdrForm::OnAdrEditChange);
    connect(HelpBitBtn, &QPushButton::clicked, this,
            [] { openDialogHelp(u"メモリのアドレスへ移動"_s, 0); });
    // The texts are built once here and again on each show that comes from the program.
    BuildTexts();
}

TMoveToAdrForm::~TMoveToAdrForm()
{
    // The edit's text goes to the settings only here, when the dialog is destroyed, so BuildTexts
    // reads back what was there at the end of the last run.
    settings::SettingsAccess access;
    access.write(settings::MoveToMryAdrForm::AdrEditText, AdrEdit->text());
    access.finish();
}

void TMoveToAdrForm::BuildTexts()
{
    // With no pToolVcl the texts stay Japanese.
    const bool english = pToolVcl && pToolVcl->IsEnglish() != 0;
    setWindowTitle(english ? u"Move to your specified address in memory."_s
                           : u"指定のメモリアドレスへ移動する。"_s);
    MsgLabel1->setText(english ? u"Input a decimal or hexadecimal value."_s
                               : u"１０進数または１６進数で入力してください。"_s);
    MsgLabel2->setText(english ? u"Examples:\n1.      125\n2.    #0064\n3.   0x0065"_s
                               : u"例１．125\n例２．#0064\n例３．0x0065"_s);
    Label2->setText(english ? u"Move to"_s : u"メモリの"_s);
    Label1->setText(english ? u"in memory."_s : u"番地へ移動する。"_s);
    setHint(
        AdrEdit,
        english
            ? u"|Input an addresss number in decimal or hexadecimal code to move to. For example, 47 or #002F or 0x002F or 0X002f."_s
            : u"|メモリのアドレス番号を１０進数または１６進数で入力する："_s +
                  u"　たとえば、 47 または #002F または #2F または 0x002F または 0X002f　など。"_s +
                  u"  "_s);
    setHint(Panel1, english ? u"|Input an address number in ASCII code."_s
                            : u"|すべて半角数字と半角文字で入力してください。"_s);
    setHint(this, english ? u"|"_s : u"|指定のアドレスまで移動します。"_s);
    // Setting the edit's text next emits textChanged only if the text differs, and that clears
    // this mark. So the "*" stays only when the stored text equals what the edit already holds.
    MsgLabel3->setText(u"*"_s);
    settings::SettingsAccess access;
    // Each show replaces whatever was typed since the last show with the stored text.
    AdrEdit->setText(access.read(settings::MoveToMryAdrForm::AdrEditText));
}

void TMoveToAdrForm::showEvent(QShowEvent* event)
{
    HintDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example a restore from minimised. It
    // keeps the edit as it is.
    if (event->spontaneous())
        return;
    BuildTexts();
    AdrEdit->setFocus();
    // With all the text selected, typing replaces the old address at once.
    AdrEdit->selectAll();
}

void TMoveToAdrForm::OkBitBtnClick()
{
    // Writing the trimmed text back emits textChanged if the blanks changed it. That clears
    // MsgLabel3 before the parse writes to it.
    AdrEdit->setText(trimBlanks(AdrEdit->text()));
    int a = NumTextToLabel(AdrEdit->text(), MsgLabel3);
    // A negative result is read as its magnitude, so -47 goes to row 47. INT_MIN has no positive
    // int, so it becomes INT_MAX, which no grid has as a row, and nothing moves.
    if (a < 0)
        a = a == INT_MIN ? INT_MAX : -a;
    DialogController* controller = dialogController();
    // With no controller, or no window and so no grid, the click does nothing.
    StringGrid* grid = controller ? controller->MemoryGrid() : nullptr;
    // An address past the grid's last row moves nothing.
    if (!grid || !pToolVcl || a >= grid->rowCount())
        return;
    pToolVcl->SelectGridRow(*grid, a);
    // The scroll puts row a-5 at the top, five rows above the selected one. For a=47 the top is
    // row 42; for a=3 it is row 0.
    pToolVcl->ScrollGridToRow(*grid, a < 5 ? 0 : a - 5);
}

void TMoveToAdrForm::CancelBitBtnClick()
{
    // Close only hides the dialog, so the next show reuses it; the error line is cleared for that
    // show.
    hide();
    MsgLabel3->clear();
}

void TMoveToAdrForm::OnAdrEditChange()
{
    MsgLabel3->clear();
}

int ShowMoveToAdrForm()
{
    showModeless(MoveToAdrForm);
    return 0;
}
