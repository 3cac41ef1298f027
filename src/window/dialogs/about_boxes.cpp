// Building the About boxes and opening the support page from their labels.
#include "dialogs/about_boxes.h"

#include "dialogs/help_pages.h"
#include "dialogs/main_window_side.h"
#include "foundation/asm_setting.h"
#include "foundation/sys_info.h"
#include "platform/message_box.h"
#include "platform_ui/hints.h"
#include "platform_ui/program_icon.h"
#include "platform_ui/screen_fit.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Maroon and green are the resting colours of the labels. Red marks a hovered link label, and
// leaving restores that label's own resting colour.
const QColor kMaroon(0x80, 0x00, 0x00);
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);

// The maker, as the boxes name him.
const QString kAuthor = u"Vorkenta Project"_s;
// Only TAboutBoxGA shows this, in its Comments label.
const QString kTown = u"Tokyo"_s;

QString versionText()
{
    // All three boxes prefix "Ver. " to what pVersionText reports.
    return u"Ver. "_s + pVersionText->GetVersion();
}

void setColour(QLabel* label, const QColor& colour)
{
    // The palette is copied and only WindowText is changed, so the label keeps its other colour
    // roles.
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

template <class Label> Label* makeLabel(QWidget* parent, const char* name, const QString& text)
{
    // The label gets a parent here, so Qt deletes it with that parent. The caller keeps only a
    // non-owning pointer.
    auto* label = new Label(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// This pixel size is passed to showProgramIcon both at construction and on each showing.
constexpr int kIconSize = 48;

// The raised panel that holds a box's contents, with the OK button under it.
QFrame* makePanel(QDialog* box, QPushButton*& ok)
{
    // The panel, the OK button and both layouts belong to box. The panel takes stretch 1 so it
    // absorbs spare height, and the OK button is centred between two stretches. Because OK is the
    // default button, Enter accepts the box. The caller's OKButton member is filled through the ok
    // reference.
    auto* panel = new QFrame(box);
    panel->setObjectName(u"Panel1"_s);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setLineWidth(2);
    ok = new QPushButton(u"OK"_s, box);
    ok->setObjectName(u"OKButton"_s);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, box, &QDialog::accept);
    auto* column = new QVBoxLayout(box);
    column->addWidget(panel, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addStretch(1);
    column->addLayout(row);
    return panel;
}

void setHandCursor(QLabel* label, bool hand)
{
    // unsetCursor returns the label to the cursor it inherits, instead of forcing an arrow.
    if (hand)
        label->setCursor(Qt::PointingHandCursor);
    else
        label->unsetCursor();
}

} // namespace

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
}

void LinkLabel::enterEvent(QEnterEvent* event)
{
    // The base handler runs first, and an empty std::function is skipped, so labels with no hover
    // behaviour react only as a QLabel.
    QLabel::enterEvent(event);
    if (onEnter)
        onEnter();
}

void LinkLabel::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    if (onLeave)
        onLeave();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // A click counts only when the left button is released inside the label. Pressing and then
    // dragging off the label before release fires nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onClick)
        onClick();
}

void LinkLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click fires with any button, unlike onClick.
    QLabel::mouseDoubleClickEvent(event);
    if (onDblClick)
        onDblClick();
}

// ---- TAboutBox1 ----

TAboutBox1::TAboutBox1(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"AboutBox1"_s);
    resize(298, 246);
    Panel1 = makePanel(this, OKButton);
    // The icon is a LinkLabel so it can take the double click wired below.
    ProgramIcon = makeLabel<LinkLabel>(Panel1, "ProgramIcon", QString());
    showProgramIcon(ProgramIcon, kIconSize);
    ProductNameLabel = makeLabel<QLabel>(Panel1, "ProductNameLabel", u"CASL2 / COMET2"_s);
    setColour(ProductNameLabel, kMaroon);
    VorkentaLabel = makeLabel<QLabel>(Panel1, "VorkentaLabel", u"Vorkenta"_s);
    setColour(VorkentaLabel, kGreen);
    VersionLabel = makeLabel<LinkLabel>(Panel1, "VersionLabel", QString());
    setColour(VersionLabel, kMaroon);
    CopyrightLabel = makeLabel<QLabel>(Panel1, "CopyrightLabel", QString());
    AuthorLabel = makeLabel<LinkLabel>(Panel1, "AuthorLabel", kAuthor);
    setColour(AuthorLabel, kGreen);
    NationLabel = makeLabel<QLabel>(Panel1, "NationLabel", u"JAPAN"_s);

    auto* grid = new QGridLayout(Panel1);
    grid->addWidget(ProgramIcon, 0, 0, 2, 1);
    grid->addWidget(ProductNameLabel, 0, 1);
    grid->addWidget(VorkentaLabel, 1, 1);
    grid->addWidget(VersionLabel, 2, 1);
    grid->addWidget(CopyrightLabel, 3, 0, 1, 2);
    grid->addWidget(AuthorLabel, 4, 1);
    grid->addWidget(NationLabel, 5, 1);

    // The lambdas capture this; the labels are the box's children and are destroyed with it.
    VersionLabel->onEnter = [this] { VersionLabelMouseEnter(); };
    VersionLabel->onLeave = [this] { VersionLabelMouseLeave(); };
    VersionLabel->onClick = [this] { VersionLabelClick(); };
    AuthorLabel->onEnter = [this] { AuthorLabelMouseEnter(); };
    AuthorLabel->onLeave = [this] { AuthorLabelMouseLeave(); };
    AuthorLabel->onClick = [this] { AuthorLabelClick(); };
    ProgramIcon->onDblClick = [this] { OnProgramIconDblClick(); };

    // With no dialog window the flag is 0, which picks the Japanese title and hints.
    const DialogWindow* window = dialogWindow();
    langFlag_ = window ? window->GetLangFlag() : 0;
    if (langFlag_) {
        setWindowTitle(u"About CASL2 Vorkenta ENU"_s);
        setHint(AuthorLabel, u"|Clicking leads to the support page: how to report a fault."_s);
        setHint(VersionLabel, u"|Clicking leads to a web page for supports and updates. "_s);
    } else {
        setWindowTitle(u"バージョン情報"_s);
        setHint(AuthorLabel,
                u"|クリックすると 不具合の報告のしかたを載せたサポートのページを開きます。"_s);
        setHint(
            VersionLabel,
            u"|クリックすると 公開後 補足情報と新版情報を掲載したサポートのホームページを開きます。 "_s);
    }
    VersionLabel->setText(versionText());
    CopyrightLabel->setText(pVersionText->GetCopyright());
}

void TAboutBox1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Drawn again for the screen the box opens on, which may have another pixel ratio.
    showProgramIcon(ProgramIcon, kIconSize);
    FormShow();
}

void TAboutBox1::FormShow()
{
    // Centred across the screen with its middle at a third of the screen's height.
    const QScreen* screen = this->screen() ? this->screen() : QApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // For example, a 1920x1080 screen and a 300x280 frame give x = 960-150 = 810 and y = 360-140 =
    // 220.
    moveOnScreen(this, QPoint(area.width() / 2 - frameGeometry().width() / 2,
                              area.height() / 3 - frameGeometry().height() / 2));
}

void TAboutBox1::OKButtonClick()
{
    accept();
}

void TAboutBox1::VersionLabelMouseEnter()
{
    setColour(VersionLabel, kRed);
    setHandCursor(VersionLabel, true);
}

void TAboutBox1::VersionLabelMouseLeave()
{
    setColour(VersionLabel, kMaroon);
    setHandCursor(VersionLabel, false);
}

void TAboutBox1::VersionLabelClick()
{
    // Both link labels open the same support page, in English when langFlag_ is nonzero, and then
    // close the box.
    help::openSupportPage(langFlag_ != 0);
    close();
}

void TAboutBox1::AuthorLabelMouseEnter()
{
    setColour(AuthorLabel, kRed);
    setHandCursor(AuthorLabel, true);
}

void TAboutBox1::AuthorLabelMouseLeave()
{
    setColour(AuthorLabel, kGreen);
    setHandCursor(AuthorLabel, false);
}

void TAboutBox1::AuthorLabelClick()
{
    help::openSupportPage(langFlag_ != 0);
    close();
}

QString TAboutBox1::DspWindowsVersion()
{
    return SysInfo::WinVersionText();
}

void TAboutBox1::OnProgramIconDblClick()
{
    // Two boxes follow one another: first the system text, then a fixed test message.
    ShowMessage(DspWindowsVersion());
    MessageBoxW(u"ProgramIconDblClick()"_s, u"Test"_s, MsgIcon::None, BtnOk);
}

// ---- TAboutBox ----

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"AboutBox"_s);
    resize(288, 234);
    Panel1 = makePanel(this, OKButton);
    ProgramIcon = makeLabel<QLabel>(Panel1, "ProgramIcon", QString());
    showProgramIcon(ProgramIcon, kIconSize);
    ProductNameLabel = makeLabel<QLabel>(Panel1, "ProductNameLabel", u"CASL2 / COMET2"_s);
    setColour(ProductNameLabel, kMaroon);
    LabelVorkenta = makeLabel<LinkLabel>(Panel1, "LabelVorkenta", u"Vorkenta"_s);
    setColour(LabelVorkenta, kGreen);
    VersionLabel = makeLabel<QLabel>(Panel1, "VersionLabel", QString());
    CopyrightLabel = makeLabel<LinkLabel>(Panel1, "CopyrightLabel", QString());
    AtPlaceLable = makeLabel<QLabel>(Panel1, "AtPlaceLable", u"JAPAN"_s);
    AuthorLabel = makeLabel<QLabel>(Panel1, "AuthorLabel", kAuthor);

    auto* grid = new QGridLayout(Panel1);
    grid->addWidget(ProgramIcon, 0, 0, 2, 1);
    grid->addWidget(ProductNameLabel, 0, 1);
    grid->addWidget(LabelVorkenta, 1, 1);
    grid->addWidget(VersionLabel, 2, 1);
    grid->addWidget(CopyrightLabel, 3, 0, 1, 2);
    grid->addWidget(AuthorLabel, 4, 1);
    grid->addWidget(AtPlaceLable, 5, 1);

    // The hand shows over both link labels while the pointer is on them.
    LabelVorkenta->setCursor(Qt::PointingHandCursor);
    // Unlike TAboutBox1, these links have no hover colour; only their clicks are wired.
    CopyrightLabel->setCursor(Qt::PointingHandCursor);
    LabelVorkenta->onClick = [this] { OnLabelVorkentaClick(); };
    CopyrightLabel->onClick = [this] { OnCopyrightLabelClick(); };

    // This box takes its language from the assembler setting rather than from the main window.
    langFlag_ = pAsmSetting->IsEnglish();
    VersionLabel->setText(versionText());
    CopyrightLabel->setText(pVersionText->GetCopyright());
}

void TAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Drawn again for the screen the box opens on, which may have another pixel ratio.
    showProgramIcon(ProgramIcon, kIconSize);
    OnFormShow();
}

void TAboutBox::OnFormShow()
{
    // The title is set on each showing, but from the langFlag_ fixed at construction.
    setWindowTitle(langFlag_ ? u"About CASL2 Vorkenta ENU"_s : u"バージョン情報"_s);
}

void TAboutBox::OKButtonClick()
{
    accept();
}

void TAboutBox::OnLabelVorkentaClick()
{
    help::openSupportPage(langFlag_ != 0);
    close();
}

void TAboutBox::OnCopyrightLabelClick()
{
    help::openSupportPage(langFlag_ != 0);
    close();
}

// ---- TAboutBoxGA ----

TAboutBoxGA::TAboutBoxGA(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"AboutBoxGA"_s);
    resize(298, 235);
    Panel1 = makePanel(this, OKButton);
    ProgramIcon = makeLabel<QLabel>(Panel1, "ProgramIcon", QString());
    showProgramIcon(ProgramIcon, kIconSize);
    ProductName = makeLabel<QLabel>(Panel1, "ProductName", u"CASL2 Vorkenta"_s);
    VersionLabel = makeLabel<QLabel>(Panel1, "VersionLabel", QString());
    CopyrightLabel = makeLabel<QLabel>(Panel1, "CopyrightLabel", QString());
    // Comments shows the town rather than a description.
    Comments = makeLabel<QLabel>(Panel1, "Comments", kTown);
    AuthorLabel = makeLabel<LinkLabel>(Panel1, "AuthorLabel", kAuthor);

    auto* grid = new QGridLayout(Panel1);
    grid->addWidget(ProgramIcon, 0, 0, 2, 1);
    grid->addWidget(ProductName, 0, 1);
    grid->addWidget(VersionLabel, 1, 1);
    grid->addWidget(CopyrightLabel, 2, 0, 1, 2);
    grid->addWidget(Comments, 3, 1);
    grid->addWidget(AuthorLabel, 4, 1);
    AuthorLabel->onClick = [this] { AuthorLabelClick(); };

    langFlag_ = pAsmSetting->IsEnglish();
    setWindowTitle(langFlag_ ? u"About CASL2 Vorkenta ENU"_s : u"バージョン情報"_s);
}

void TAboutBoxGA::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Drawn again for the screen the box opens on, which may have another pixel ratio.
    showProgramIcon(ProgramIcon, kIconSize);
    OnShowForm();
}

void TAboutBoxGA::OnShowForm()
{
    VersionLabel->setText(versionText());
    CopyrightLabel->setText(pVersionText->GetCopyright());
}

void TAboutBoxGA::AuthorLabelClick()
{
    // The label opens the same support page as the other boxes do, then closes this one.
    help::openSupportPage(langFlag_ != 0);
    close();
}
