// Asking for a source line and selecting it without its leading blanks.
#include "dialogs/go_to_line_dialog.h"

#include "dialogs/main_window_side.h"
#include "foundation/tool_vcl.h"
#include "platform/text_trim.h"
#include "platform_ui/tool_vcl_widgets.h"
#include "settings/settings_access.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTextBlock>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// GoToLineDialog points this at its stack form only while that form exists; ShowGoToLineForm
// passes it to showModalOnce.
TGoToLineForm* GoToLineForm = nullptr;

TGoToLineForm::TGoToLineForm(QWidget* parent) : HintDialog(parent, true)
{
    setObjectName(u"GoToLineForm"_s);
    setHelpKeyword(this, u"指定行へ移動"_s);
    setWindowTitle(u"指定行へ移動"_s);
    auto* layout = new QVBoxLayout(this);
    auto* countRow = new QHBoxLayout;
    ZenLabel = makeLabel(this, "ZenLabel");
    IntStrLabel = makeLabel(this, "IntStrLabel");
    QFont bold = IntStrLabel->font();
    bold.setBold(true);
    IntStrLabel->setFont(bold);
    setLabel(IntStrLabel, QString(), Qt::red);
    Label3 = makeLabel(this, "Label3");
    countRow->addWidget(ZenLabel);
    countRow->addWidget(IntStrLabel);
    countRow->addWidget(Label3);
    countRow->addStretch();
    layout->addLayout(countRow);

    auto* panel = new QFrame(this);
    panel->setObjectName(u"Panel1"_s);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1 = panel;
    auto* panelRow = new QHBoxLayout(panel);
    Label2 = new QLabel(panel);
    Label2->setObjectName(u"Label2"_s);
    LineNrEdit = new QLineEdit(panel);
    LineNrEdit->setObjectName(u"LineNrEdit"_s);
    LineNrEdit->setAlignment(Qt::AlignCenter);
    LineNrEdit->setFixedWidth(70);
    Label1 = new QLabel(panel);
    Label1->setObjectName(u"Label1"_s);
    panelRow->addWidget(Label2);
    panelRow->addWidget(LineNrEdit);
    panelRow->addWidget(Label1);
    layout->addWidget(panel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OkBitBtn = new QPushButton(u"O&K"_s, this);
    OkBitBtn->setObjectName(u"OkBitBtn"_s);
    OkBitBtn->setDefault(true);
    CancelBitBtn = new QPushButton(u"&Cancel"_s, this);
    CancelBitBtn->setObjectName(u"CancelBitBtn"_s);
    buttons->addWidget(OkBitBtn);
    buttons->addWidget(CancelBitBtn);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(OkBitBtn, &QPushButton::clicked, this, &TGoToLineForm::OkBitBtnClick);
    connect(CancelBitBtn, &QPushButton::clicked, this, &QDialog::reject);

    // The language is read once here, so the captions stay fixed for the life of the form.
    langFlag_ = mainWindowLangFlag();
    const DialogController* controller = dialogController();
    // With no controller the count shows "0".
    const QString count = QString::number(controller ? controller->GetMemoLineCount() : 0);
    IntStrLabel->setText(count);
    // The edit accepts as many characters as the count has digits; for example, 1234 lines allow
    // 4.
    limitTypedInput(LineNrEdit, static_cast<int>(count.size()), true);
    const bool english = langFlag_ == 1;
    if (english)
        setWindowTitle(u"Where to go?"_s);
    ZenLabel->setText(english ? u"All "_s : u"全 "_s);
    Label3->setText(english ? u" lines at max."_s : u" 行 （ソースコード）のうち、"_s);
    Label2->setText(english ? u"Move to the line "_s : u"指定行："_s);
    Label1->setText(english ? u" in Src code."_s : u"へ移動する。"_s);
    setHint(
        Label3,
        english
            ? u"|This dialog box allows you to move to a specific line number in a current document."_s
            : u"|指定された行に移動します。　可視範囲に入ります。"_s);
    setHint(Label2, u"|"_s);
    setHint(Label1, u"|"_s);
    setHint(LineNrEdit, english ? u"|Input a line number."_s : u"|移動先の行番号を入力します。"_s);
    LineNrEdit->setText(u"20"_s);
}

// Only an accepted form stores its text. An OK on an empty edit also accepts, so an empty text is
// stored in that case.
TGoToLineForm::~TGoToLineForm()
{
    if (result() != QDialog::Accepted)
        return;
    settings::SettingsAccess access;
    access.write(settings::Search::GoToLineForm_EditBoxText, LineNrEdit->text());
    access.finish();
}

void TGoToLineForm::showEvent(QShowEvent* event)
{
    HintDialog::showEvent(event);
    LineNrEdit->setFocus();
    LineNrEdit->selectAll();
}

void TGoToLineForm::OkBitBtnClick()
{
    const QString trimmed = trimBlanks(LineNrEdit->text());
    if (trimmed.isEmpty()) {
        LineNrEdit->clear();
        lineNr_ = 0;
        accept();
        return;
    }
    // Every non-digit becomes a blank and the result is trimmed; for example, " 12a34 " becomes
    // "12 34", and n becomes 12.
    QString digits = trimmed;
    for (QChar& c : digits)
        if (c < u'0' || c > u'9')
            c = u' ';
    digits = trimBlanks(digits);
    LineNrEdit->setText(digits);
    // The number up to the first blank; a large one is no line of any source.
    int n = 0;
    for (QChar c : digits) {
        if (c == u' ')
            break;
        // Once n reaches 100000000, further digits are ignored, so n stays at most 999999999 and
        // cannot overflow an int.
        n = n < 100000000 ? n * 10 + (c.unicode() - u'0') : n;
    }
    lineNr_ = n;
    // The editor moves first; only then is the caret position shown.
    GoToMemoLine(n);
    if (DialogController* controller = dialogController())
        controller->ShowCaretPosition();
    accept();
}

void GoToMemoLine(int n)
{
    const DialogController* controller = dialogController();
    QPlainTextEdit* memo = controller ? controller->Editor() : nullptr;
    if (!memo)
        return;
    // Line 0 stands for the line that holds the caret.
    const QTextBlock block =
        n == 0 ? memo->textCursor().block() : memo->document()->findBlockByNumber(n - 1);
    if (n < 0 || !block.isValid())
        return;
    const QString s = block.text();
    qsizetype lead = 0;
    // Every character at or below a space, such as a tab, counts as leading blank; for example, "
    // \tmov" gives lead 3. An all-blank line leaves an empty selection at its end.
    while (lead < s.size() && s[lead].unicode() <= u' ')
        ++lead;
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(block.position() + static_cast<int>(lead));
    // The anchor stays at the first non-blank and the cursor goes to the end of the line, so that
    // span is selected.
    cursor.setPosition(block.position() + static_cast<int>(s.size()), QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
    memo->ensureCursorVisible();
}

int ShowGoToLineForm()
{
    showModalOnce(GoToLineForm, 1, 6);
    return 0;
}

int GoToLineDialog()
{
    int n = 0;
    int result = 0;
    {
        // The form lives only inside this block; the line number is read before it is destroyed,
        // which is when its settings are written.
        TGoToLineForm form;
        GoToLineForm = &form;
        result = execModal(form);
        n = form.GetLineNr();
    }
    // Cleared after the form is gone so the global never points at a destroyed form.
    GoToLineForm = nullptr;
    DialogController* controller = dialogController();
    if (result == QDialog::Accepted && n >= 1 && controller)
        controller->SelectMemoLine(n - 1);
    return 0;
}
