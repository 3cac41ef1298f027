// Counting and visiting the memory-grid rows that hold the typed value.
#include "dialogs/find_value_dialog.h"

#include "dialogs/dialog_support.h"
#include "dialogs/main_window_side.h"
#include "foundation/tool_vcl.h"
#include "machine/machine_grids.h"
#include "platform/message_box.h"
#include "platform/string_grid.h"
#include "platform_ui/tool_vcl_widgets.h"
#include "settings/num_text.h"
#include "settings/settings_access.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Null until the dialog is first made; ShowMoveToMryValForm passes it to showModeless.
TMoveToMryValForm* MoveToMryValForm = nullptr;

// The search state and captions are set before the saved text is restored. The textChanged
// connection is made after setText, so restoring the text does not run OnMryValEditChange.
TMoveToMryValForm::TMoveToMryValForm(QWidget* parent) : HintDialog(parent, true)
{
    setObjectName(u"MoveToMryValForm"_s);
    setWindowTitle(u"MoveToMryValForm"_s);
    auto* layout = new QVBoxLayout(this);
    MsgLabel1 = makeLabel(this, "MsgLabel1");
    layout->addWidget(MsgLabel1);
    MryValEdit = new QLineEdit(this);
    MryValEdit->setObjectName(u"MryValEdit"_s);
    MryValEdit->setAlignment(Qt::AlignCenter);
    QFont large = MryValEdit->font();
    // Integer arithmetic gives 1.5 times the size: 10 points becomes 15, and 9 becomes 13.
    large.setPointSize(large.pointSize() * 3 / 2);
    MryValEdit->setFont(large);
    limitTypedInput(MryValEdit, 12);
    layout->addWidget(MryValEdit);
    MsgLabel2 = makeLabel(this, "MsgLabel2");
    layout->addWidget(MsgLabel2);
    MsgLabel3 = makeLabel(this, "MsgLabel3");
    setLabel(MsgLabel3, QString(), Qt::red);
    // Keeps room for a two-line message so the fixed-size dialog keeps its height when messages
    // come and go.
    MsgLabel3->setMinimumHeight(2 * MsgLabel3->fontMetrics().lineSpacing());
    MsgLabel3->setMinimumWidth(300);
    layout->addWidget(MsgLabel3);
    auto* buttons = new QHBoxLayout;
    HelpBitBtn = addButton(this, buttons, "HelpBitBtn", u"&Help"_s);
    buttons->addStretch();
    OkBitBtn = addButton(this, buttons, "OkBitBtn", u"&Find"_s);
    OkBitBtn->setDefault(true);
    CloseBitBtn = addButton(this, buttons, "CloseBitBtn", u"&Close"_s);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    resetSearch();
    buildTexts();
    settings::SettingsAccess access;
    MryValEdit->setText(access.read(settings::MoveToMryValForm::MryValEditText));
    connect(OkBitBtn, &QPushButton::clicked, this, &TMoveToMryValForm::FindBitBtnClick);
    connect(CloseBitBtn, &QPushButton::clicked, this, &TMoveToMryValForm::CloseBitBtnClick);
    connect(MryValEdit, &QLineEdit::textChanged, this, &TMoveToMryValForm::OnMryValEditChange);
    connect(HelpBitBtn, &QPushButton::clicked, this,
            [] { openDialogHelp(u"メモリの値の検索"_s, 0); });
}

TMoveToMryValForm::~TMoveToMryValForm()
{
    settings::SettingsAccess access;
    access.write(settings::MoveToMryValForm::MryValEditText, MryValEdit->text());
    access.finish();
}

void TMoveToMryValForm::buildTexts()
{
    // When pToolVcl is null the Japanese texts are used.
    const bool english = pToolVcl && pToolVcl->IsEnglish() != 0;
    setWindowTitle(english ? u"Search for a specified value in memory and Move there."_s
                           : u"指定値のメモリまで移動する"_s);
    MsgLabel1->setText(english ? u"Input a value in decimal or hexadecimal."_s
                               : u"１０進数または１６進数で入力してください。"_s);
    MsgLabel2->setText(english ? u"Examples:\n1.      125\n2.    #0064\n3.   0x0065"_s
                               : u"例１．125\n例２．#0064\n例３．0x0065"_s);
    setHint(MryValEdit, english ? u"|Input a value of memory in ASCII number code."_s
                                : u"|すべて半角数字、文字で入力します。　全角文字は使えない。"_s);
    setHint(this, english ? u"|"_s : u"|指定のメモリの値のアドレスまで移動します。"_s);
}

void TMoveToMryValForm::showEvent(QShowEvent* event)
{
    HintDialog::showEvent(event);
    // Only shows the program asks for rebuild the texts; spontaneous shows from the window system
    // keep them.
    if (!event->spontaneous())
        buildTexts();
}

// After this, the next Find starts at row 0 and counts the matches again.
void TMoveToMryValForm::resetSearch()
{
    startRow_ = 0;
    matchCount_ = 0;
    counted_ = false;
    totalText_.clear();
}

bool TMoveToMryValForm::RowMatches(const StringGrid& grid, int row, int value)
{
    // The normalized word text is split on runs of ASCII or ideographic spaces, and any token
    // equal to the value makes a match. For example, "0x0041 0x0042" matches 66 through its second
    // token.
    const QString text = CToolVcl::NormalizeNumText(grid.cell(memgrid::kWordCol, row));
    const QStringList tokens = text.split(QRegularExpression(u"[ \u3000]+"_s), Qt::SkipEmptyParts);
    for (const QString& token : tokens) {
        int n = 0;
        // A token without a number, such as the bare "0x" of a '#' character, is passed over.
        if (readCleanedNumber(token, n) && n == value)
            return true;
    }
    return false;
}

// Only runs when counted_ is false, which happens only right after resetSearch sets startRow_ to
// 0, so the count covers the whole grid.
int TMoveToMryValForm::CountMatches(int value, const StringGrid& grid) const
{
    int count = 0;
    for (int row = startRow_; row < grid.rowCount(); ++row)
        if (RowMatches(grid, row, value))
            ++count;
    return count;
}

void TMoveToMryValForm::FindBitBtnClick()
{
    // The value is read again on each press; editing the text resets the search anyway.
    value_ = NumEditToLabel(MryValEdit, MsgLabel3);
    DialogController* controller = dialogController();
    StringGrid* grid = controller ? controller->MemoryGrid() : nullptr;
    if (!grid)
        return;
    if (!counted_) {
        counted_ = true;
        // For example, 4 matches give "/全 4 箇所中", which is appended to each later hit message.
        totalText_ = u"/全 "_s + QString::number(CountMatches(value_, *grid)) + u" 箇所中"_s;
    }
    // For example, with matches on rows 3 and 9, the first press selects row 3 and sets startRow_
    // to 4. The second press selects row 9. The third press finds nothing, reports a total of 2,
    // and starts over.
    for (int row = startRow_; row < grid->rowCount(); ++row) {
        if (!RowMatches(*grid, row, value_))
            continue;
        if (pToolVcl)
            pToolVcl->SelectGridRow(*grid, row);
        controller->ScrollMryStrGrid(row - 5);
        ++matchCount_;
        MsgLabel3->setText(QString::number(matchCount_) + u" 箇所目の一致"_s + totalText_);
        startRow_ = row + 1;
        return;
    }
    // Reaching the grid's end either reports the total or says there was no match; in both cases
    // the search restarts from row 0.
    if (matchCount_ > 0) {
        MsgLabel3->setText(u"全部で "_s + QString::number(matchCount_) + u" 箇所で一致！"_s);
        ShowMessage(u"Ma. End of the Memory\nMb. Matched Count = "_s +
                    QString::number(matchCount_));
    } else {
        ShowMessage(u"0a. The end of the memory.\n0b. No matched memory value."_s);
    }
    resetSearch();
    MsgLabel3->clear();
}

void TMoveToMryValForm::OnMryValEditChange()
{
    resetSearch();
    MsgLabel3->clear();
}

// The dialog is hidden, not destroyed, and its search is reset so reopening starts from the top.
void TMoveToMryValForm::CloseBitBtnClick()
{
    hide();
    resetSearch();
    MsgLabel3->clear();
}

int ShowMoveToMryValForm()
{
    showModeless(MoveToMryValForm);
    return 0;
}
