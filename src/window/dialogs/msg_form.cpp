// Showing the end-of-program box and hiding it on its timer.
#include "dialogs/msg_form.h"

#include "foundation/asm_setting.h"
#include "platform_ui/screen_fit.h"

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The one box serves every run and lives as long as the program.
TMsgForm* MsgForm = nullptr;

namespace {

bool englishSetting()
{
    // Only an IsEnglish() result of exactly 1 counts as English; with no pAsmSetting the box is
    // Japanese.
    return pAsmSetting && pAsmSetting->IsEnglish() == 1;
}

} // namespace

TMsgForm::TMsgForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"MsgForm"_s);
    setWindowTitle(u"実行終了 End of the Program"_s);
    setModal(false);
    setAutoFillBackground(true);
    // Filling the background from a palette with a white Window colour paints the whole box white.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    resize(389, 163);

    Image1 = new QLabel(this);
    Image1->setObjectName(u"Image1"_s);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    Image1->setScaledContents(false);
    MsgLabel1 = new QLabel(this);
    MsgLabel1->setObjectName(u"MsgLabel1"_s);
    QFont tahoma(u"Tahoma"_s);
    tahoma.setPixelSize(15);
    MsgLabel1->setFont(tahoma);
    MsgLabel1->setWordWrap(true);
    MsgLabel2 = new QLabel(u"This message box  closes automatically."_s, this);
    MsgLabel2->setObjectName(u"MsgLabel2"_s);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(u"Panel1"_s);
    OkBitBtn = new QPushButton(u"OK"_s, Panel1);
    OkBitBtn->setObjectName(u"OkBitBtn"_s);
    MsgTimer = new QTimer(this);
    MsgTimer->setObjectName(u"MsgTimer"_s);
    // This is only the starting interval: ShowAutoCloseMsg sets its own ms whenever the timer is
    // idle.
    MsgTimer->setInterval(5000);

    auto* top = new QHBoxLayout;
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addWidget(MsgLabel1, 1);
    auto* panelLayout = new QHBoxLayout(Panel1);
    panelLayout->addStretch();
    panelLayout->addWidget(OkBitBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(MsgLabel2);
    layout->addWidget(Panel1);

    connect(MsgTimer, &QTimer::timeout, this, &TMsgForm::MsgTimerTimer);
    connect(OkBitBtn, &QPushButton::clicked, this, &TMsgForm::OkBitBtnClick);
    // The language is read here once for the tooltips, but MsgLabel2 reads it again on each show.
    FormCreate();
}

void TMsgForm::FormCreate()
{
    hide();
    MsgTimer->stop();
    const QString hint =
        englishSetting() ? u"This message box closes automatically. *"_s : u"自動的に閉じます。"_s;
    OkBitBtn->setToolTip(hint);
    Panel1->setToolTip(hint);
}

int TMsgForm::ShowAutoCloseMsg(const QString& text, const QString& caption, int ms)
{
    MsgLabel1->setText(text);
    setWindowTitle(caption);
    // A box already shown keeps the timer it has: a new interval would restart it.
    if (!MsgTimer->isActive()) {
        MsgTimer->setInterval(ms);
        MsgTimer->start();
    }
    // The owner's centre minus the box's own centre gives its top-left. For an owner centred at
    // (600,400) and a 389×163 box, the centre is (194,81) and the top-left is (406,319).
    if (QWidget* owner = parentWidget())
        moveOnScreen(this, owner->geometry().center() - rect().center());
    show();
    MsgLabel2->setText(englishSetting() ? u"This message box closes automatically. **"_s
                                        : u"自動的に閉じます。"_s);
    return 0;
}

// Stopping on the first tick makes the timer fire once, and the next ShowAutoCloseMsg finds it
// idle and starts it with its own ms.
void TMsgForm::MsgTimerTimer()
{
    hide();
    MsgTimer->stop();
}

void TMsgForm::OkBitBtnClick()
{
    // The timer stops first, so a box closed by hand does not keep a running timer. The next show
    // then starts afresh.
    MsgTimer->stop();
    close();
}
