// Building the OUT window and showing an output line in it.
#include "dialogs/out_form.h"

#include "dialogs/dialog_parts.h"
#include "dialogs/dialog_support.h"
#include "foundation/tool_vcl.h"
#include "platform_ui/hints.h"
#include "platform_ui/modal_dialog.h"
#include "platform_ui/plain_text_edit.h"

#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <memory>

using namespace Qt::StringLiterals;

// The window has a fixed 550×208 size with every widget placed by geometry rather than by a
// layout.
TOutForm1::TOutForm1(QWidget* owner) : QDialog(owner)
{
    setObjectName(u"OutForm1"_s);
    setWindowTitle(u"COMET2     OUT マクロ命令 による出力"_s);
    setFixedSize(550, 208);
    MemoOut = new PlainTextEdit(this);
    MemoOut->setObjectName(u"MemoOut"_s);
    MemoOut->setGeometry(16, 16, 518, 120);
    // The output pane is read-only and never wraps, so a long line scrolls sideways on the scroll
    // bar that is always shown.
    MemoOut->setReadOnly(true);
    MemoOut->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoOut->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(u"ＭＳ ゴシック"_s);
    font.setPixelSize(21);
    font.setBold(true);
    MemoOut->setFont(font);
    QPalette palette = MemoOut->palette();
    // The output pane gets its own background colour through the Base role.
    palette.setColor(QPalette::Base, QColor(0xA6, 0xCA, 0xF0));
    MemoOut->setPalette(palette);
    OutNoteLabel = new QLabel(this);
    OutNoteLabel->setObjectName(u"OutNoteLabel"_s);
    MsgLabel1 = new QLabel(this);
    MsgLabel1->setObjectName(u"MsgLabel1"_s);
    MsgLabel1->setGeometry(90, 150, 200, 20);
    OkButton1 = dialogButton(this, "OkButton1", u"O&K"_s, QRect(330, 146, 90, 30));
    OkButton1->setDefault(true);
    HelpButton1 = dialogButton(this, "HelpButton1", u"ヘルプ(&H)"_s, QRect(440, 146, 90, 30));
    OutStatusBar1 = dialogStatusBar(this, "OutStatusBar1", QRect(0, 186, 550, 22));
    connect(OkButton1, &QPushButton::clicked, this, &TOutForm1::OkButton1Click);
    connect(HelpButton1, &QPushButton::clicked, this, &TOutForm1::HelpButton1Click);
    FormCreate();
}

// The window has no Qt parent, so the caller owns it and must delete it.
TOutForm1* TOutForm1::CreateNoOwner()
{
    return new TOutForm1(nullptr);
}

void TOutForm1::FormCreate()
{
    // With no pToolVcl, english_ is 0 and the Japanese texts from the constructor stay.
    english_ = pToolVcl ? pToolVcl->IsEnglish() : 0;
    if (english_) {
        setWindowTitle(u"OS: Output Display by OUT macro instruction."_s);
        HelpButton1->setText(u"&Help"_s);
        setHint(MemoOut, u"OS: Output Display by OUT macro instruction."_s);
    } else {
        setHint(MemoOut, u"OS からの出力命令による出力"_s);
    }
    // The flag is set before the first show, so the window opens above other windows.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    OutNoteLabel->setGeometry(36, 162, 40, 58);
    MsgLabel1->setText(QString());
}

int TOutForm1::SetOutputText(const QString& text)
{
    // Each call empties the note and replaces the whole pane, so only the latest line is shown.
    OutNoteLabel->setText(QString());
    MemoOut->setPlainText(text);
    return 0;
}

void TOutForm1::OkButton1Click()
{
    // Accept ends the modal loop that ShowOutWindow runs.
    accept();
}

void TOutForm1::HelpButton1Click()
{
    // The help opens by HelpContext() rather than by topic.
    openDialogHelp(QString(), HelpContext());
}

void ShowOutWindow(const QString& text, QWidget* owner)
{
    // Each call builds a fresh window; the unique_ptr deletes it once the modal loop returns.
    std::unique_ptr<TOutForm1> window(new TOutForm1(owner));
    window->SetOutputText(text);
    // The window is placed before the modal loop starts, so it opens in its final spot.
    placeDialog(window.get(), 1, 5);
    execModal(*window);
}
