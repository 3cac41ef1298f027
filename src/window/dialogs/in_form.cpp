// Building the IN window, asking for the text, and showing it again while winding back.
#include "dialogs/in_form.h"

#include "dialogs/dialog_parts.h"
#include "dialogs/dialog_support.h"
#include "foundation/limits.h"
#include "foundation/tool_vcl.h"
#include "platform/message_box.h"
#include "platform_ui/hints.h"
#include "platform_ui/modal_dialog.h"
#include "platform_ui/widget_events.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStatusBar>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A bold Japanese monospace face at a fixed pixel size, so the typed text keeps the same height
// whatever the screen's point scaling.
QFont editFont()
{
    QFont font(u"ＭＳ ゴシック"_s);
    font.setPixelSize(19);
    font.setBold(true);
    return font;
}

} // namespace

// Every control is placed at a fixed position in a window of fixed size. Key-up, mouse-up and
// double-click on the edit reach the form's handlers through WidgetEvents callbacks. FormCreate
// runs last because it rewrites the texts of controls that must already exist.
TInForm::TInForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(u"InForm"_s);
    setWindowTitle(u"COMET2    IN マクロ命令による入力要求"_s);
    // Kept above other windows so the request for input is not hidden while the program waits for
    // it.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFixedSize(479, 221);
    MsgLabel1 = new QLabel(this);
    MsgLabel1->setObjectName(u"MsgLabel1"_s);
    MsgLabel1->setGeometry(16, 8, 436, 51);
    InEdit = new QLineEdit(this);
    InEdit->setObjectName(u"InEdit"_s);
    InEdit->setGeometry(16, 66, 447, 30);
    InEdit->setFont(editFont());
    Label1 = new QLabel(u"入力後メモリを観察して確認すると安心！"_s, this);
    Label1->setObjectName(u"Label1"_s);
    Label1->setGeometry(16, 104, 300, 40);
    setHint(Label1, u"|ただし、高速実行時は確認ができないので除く。"_s);
    WMojiKazuLabel = new QLabel(this);
    WMojiKazuLabel->setObjectName(u"WMojiKazuLabel"_s);
    WMojiKazuLabel->setGeometry(16, 150, 200, 20);
    OkButton = dialogButton(this, "OkButton", u"入力する"_s, QRect(270, 146, 90, 30));
    OkButton->setDefault(true);
    HelpButton = dialogButton(this, "HelpButton", u"ヘルプ(&H)"_s, QRect(370, 146, 90, 30));
    StatusBar1 = dialogStatusBar(this, "StatusBar1", QRect(0, 199, 479, 22));
    connect(OkButton, &QPushButton::clicked, this, &TInForm::OkButtonClick);
    connect(HelpButton, &QPushButton::clicked, this, &TInForm::HelpButtonClick);
    WidgetEvents* events = WidgetEvents::of(InEdit);
    events->onKeyUp = [this](QKeyEvent*) { InEditKeyUp(); };
    events->onMouseUp = [this](QMouseEvent*) { InEditMouseUp(); };
    events->onDblClick = [this] { InEditDblClick(); };
    FormCreate();
}

// The window has no parent, so whoever calls this owns it and must delete it.
TInForm* TInForm::CreateNoOwner()
{
    return new TInForm(nullptr);
}

void TInForm::FormCreate()
{
    // Without a pToolVcl the form stays Japanese, and the Japanese texts set in the constructor
    // remain.
    english_ = pToolVcl ? pToolVcl->IsEnglish() : 0;
    if (english_) {
        setWindowTitle(u"COMET2: Input call by IN macro instruction."_s);
        Label1->setText(u"Make sure how all the characters have been\n"
                        u"saved in the memories after your input."_s);
        OkButton->setText(u"Input"_s);
        HelpButton->setText(u"&Help"_s);
    }
    WMojiKazuLabel->setText(QString());
    if (english_) {
        MsgLabel1->setText(u"1. OS: Input some letters.\n2. Max. input is 256 characters.\n"
                           u"3. OS saves your inputs into the memories in Unicode."_s);
        setHint(MsgLabel1, u"|Clicking there leads to open a help file."_s);
    } else {
        MsgLabel1->setText(u"１．OS：文字を入力してください。\n"
                           u"２．英数大小２５６文字まで入力できます（CASL2の仕様）。\n"
                           u"３．ひらがな漢字も含む（Vorkentaの独自追加仕様）。"_s);
        setHint(MsgLabel1, u"|クリックすると関連ヘルプが開きます。"_s);
    }
    // The edit refuses typing beyond kMaxInLength, and QLineEdit also cuts any text set into it to
    // that length, including AskInText's default text.
    InEdit->setMaxLength(kMaxInLength);
    // Cleared here, so a window closed without OK returns an empty text.
    inputString_.clear();
}

void TInForm::InEditKeyUp()
{
    const qsizetype n = InEdit->text().size();
    const QString count = QString::number(n);
    // Any count above 1 takes the plural wording. A count of 0 or 1 takes the singular one.
    if (english_)
        WMojiKazuLabel->setText(count + (n > 1 ? u" letters input"_s : u" charcter input"_s));
    else
        WMojiKazuLabel->setText(count + u" 文字入力"_s);
}

void TInForm::InEditMouseUp()
{
    // A click in an empty edit leaves the count as it was. Otherwise the English wording is always
    // the plural.
    if (InEdit->text().isEmpty())
        return;
    const QString count = QString::number(InEdit->text().size());
    WMojiKazuLabel->setText(count + (english_ ? u" letters input"_s : u" 文字入力"_s));
}

void TInForm::InEditDblClick()
{
    InEdit->selectAll();
}

void TInForm::HelpButtonClick()
{
    openDialogHelp(QString(), HelpContext());
}

void TInForm::OkButtonClick()
{
    const QString text = InEdit->text();
    // The text is still kept whole after the note. The note only warns the user.
    if (text.size() > kMaxInLength) {
        const QString n = QString::number(text.size());
        ShowMessage(english_ ? u"Note:\nYour input character length is "_s + n +
                                   u".\nIf the input data exceeds 256 characters, \n"
                                   u"the excess characters are ignored. Spec. 2.4 (1)"_s
                             : u"注意：\n"_s + n +
                                   u" 文字が入力された｡\n入力データが２５６文字を超える場合、\n"
                                   u"以降の文字は無視される｡ 仕様２・４（１）"_s);
    }
    inputString_ = text;
    accept();
}

QString AskInText(const QString& defaultText)
{
    // Owned by the unique_ptr, so the window is deleted on every way out of this function. The
    // text is read before that happens.
    std::unique_ptr<TInForm> window(new TInForm(mainWindow()));
    window->InEdit->setText(defaultText);
    // With the default text selected, the first key typed replaces it.
    window->InEdit->selectAll();
    placeDialog(window.get(), 1, 5);
    // Blocks until the window closes. Only OK fills the input string.
    execModal(*window);
    const QString text = window->GetInputString();
    window->InEdit->clear();
    return text;
}

void ReplayInWindow(const QString& text)
{
    std::unique_ptr<TInForm> window(new TInForm(mainWindow()));
    // With OK and Help disabled, closing the window is the only way to end it, and nothing typed
    // is returned.
    window->OkButton->setEnabled(false);
    window->HelpButton->setEnabled(false);
    QPalette palette = window->MsgLabel1->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    window->MsgLabel1->setPalette(palette);
    // This message is always Japanese and replaces the text of either language that FormCreate
    // set.
    window->MsgLabel1->setText(u"ここではクロックを戻すことだけが可能です。"_s);
    window->InEdit->setText(text);
    execModal(*window);
    window->MsgLabel1->setText(QString());
}
