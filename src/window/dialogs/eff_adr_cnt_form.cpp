// Building, placing and updating the effective-address window.
#include "dialogs/eff_adr_cnt_form.h"

#include "dialogs/dialog_parts.h"
#include "dialogs/dialog_support.h"
#include "foundation/asm_setting.h"
#include "machine/comet2.h"
#include "machine/machine_grids.h"
#include "machine/word_text.h"
#include "platform_ui/hints.h"
#include "platform_ui/screen_fit.h"
#include "settings/settings_access.h"
#include "settings/settings_keys.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QStatusBar>

using namespace Qt::StringLiterals;

// Starts null. DspEffAdr, DspEffAdrCnt and ClearEffAdrDsp return at once while it is null, so they
// may be called before the window is built.
TEffAdrCntForm* EffAdrCntForm = nullptr;

namespace {

// Creates a label owned by parent and placed at fixed pixels in parent's coordinates. Labels
// inside a group box are therefore positioned relative to that box, not to the window.
QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(x, y, w, h);
    return l;
}

// setAutoFillBackground is what makes the palette's Window colour get painted behind the box.
// Without it the colour set below would not show.
QGroupBox* group(QWidget* parent, const char* name, const QRect& geometry, const QColor& colour)
{
    auto* g = new QGroupBox(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setGeometry(geometry);
    g->setAutoFillBackground(true);
    QPalette palette = g->palette();
    palette.setColor(QPalette::Window, colour);
    g->setPalette(palette);
    return g;
}

// A pointer to one of the form's label members and its two captions. ApplyLanguage reaches each
// label through this->*label, so one table covers them all.
struct Caption {
    QLabel* TEffAdrCntForm::*label;
    QString japanese;
    QString english;
};

} // namespace

// A Qt::Tool window owned by the main window, built at fixed pixel positions. The value labels
// start empty, and FormCreate then captions them and places the window.
TEffAdrCntForm::TEffAdrCntForm(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool), mainWindow_(mainWindow)
{
    setObjectName(u"EffAdrCntForm"_s);
    // The height matches the status bar below: it starts at y 209 and is 19 pixels high, so 209 +
    // 19 = 228.
    setFixedSize(261, 228);
    // Every widget is placed in pixels, so the font is sized in pixels as well, and the 12-pixel
    // text fits the 14-pixel label heights.
    QFont font(u"ＭＳ ゴシック"_s);
    font.setPixelSize(12);
    setFont(font);
    StatusBar1 = dialogStatusBar(this, "StatusBar1", QRect(0, 209, 261, 19));
    EffAdrGroupBox =
        group(this, "EffAdrGroupBox", QRect(10, 10, 241, 191), QColor(0xA6, 0xCA, 0xF0));
    QWidget* g = EffAdrGroupBox;
    HexLabel = label(g, "HexLabel", QString(), 15, 25, 80, 14);
    DecLabel = label(g, "DecLabel", QString(), 120, 15, 80, 14);
    UDecLabel = label(g, "UDecLabel", QString(), 100, 30, 65, 14);
    SDecLabel = label(g, "SDecLabel", QString(), 170, 30, 65, 14);
    Label1 = label(g, "Label1", u"#"_s, 16, 55, 12, 14);
    HexValLabel = label(g, "HexValLabel", QString(), 35, 55, 40, 14);
    Label3 = label(g, "Label3", u"="_s, 80, 55, 12, 14);
    UDecValLabel = label(g, "UDecValLabel", QString(), 100, 55, 45, 14);
    Label5 = label(g, "Label5", u"="_s, 150, 55, 12, 14);
    SDecValLabel = label(g, "SDecValLabel", QString(), 170, 55, 60, 14);
    ByLabelAdrLabel = label(g, "ByLabelAdrLabel", QString(), 85, 80, 150, 12);
    CntAtEffAdrGroupBox =
        group(g, "CntAtEffAdrGroupBox", QRect(10, 105, 221, 76), QColor(0xC0, 0xDC, 0xC0));
    QWidget* c = CntAtEffAdrGroupBox;
    Label10 = label(c, "Label10", u"#"_s, 15, 25, 12, 14);
    HexValLabel2 = label(c, "HexValLabel2", QString(), 30, 25, 38, 14);
    Label15 = label(c, "Label15", u"="_s, 70, 25, 12, 14);
    UDecValLabel2 = label(c, "UDecValLabel2", QString(), 95, 25, 42, 14);
    Label17 = label(c, "Label17", u"="_s, 140, 25, 12, 14);
    SDecValLabel2 = label(c, "SDecValLabel2", QString(), 160, 25, 58, 14);
    MojiValLabel2 = label(c, "MojiValLabel2", QString(), 15, 50, 50, 14);
    BinValLabel2 = label(c, "BinValLabel2", QString(), 75, 50, 140, 14);
    setMouseTracking(true);
    // Must come after every label exists, because ApplyLanguage writes through all of them.
    FormCreate();
}

void TEffAdrCntForm::FormCreate()
{
    // 1 means English. Without pAsmSetting the window starts in Japanese (0).
    lang_ = pAsmSetting ? pAsmSetting->IsEnglish() : 0;
    ApplyLanguage(lang_);
    LoadPosition();
}

void TEffAdrCntForm::ApplyLanguage(int lang)
{
    // Only 1 counts as English; any other value gives the Japanese texts.
    const bool en = lang == 1;
    setWindowTitle(en ? u"Effective Address and the Content in memory"_s
                      : u"実効アドレスとその内容（値）"_s);
    EffAdrGroupBox->setTitle(en ? u"Effective Address"_s : u"実効アドレス"_s);
    CntAtEffAdrGroupBox->setTitle(en ? u"Content at the Effective Address."_s
                                     : u"実効アドレスが指すその内容（値）"_s);
    // The value labels get placeholder texts here ("Hex", "uDec", ...). Calling ApplyLanguage
    // therefore replaces any number shown in them until DspEffAdr or DspEffAdrCnt writes again.
    const Caption captions[] = {
        {&TEffAdrCntForm::HexLabel, u"１６進数"_s, u"Hexadecimal"_s},
        {&TEffAdrCntForm::DecLabel, u"１０進数"_s, u"Decimal"_s},
        {&TEffAdrCntForm::UDecLabel, u"符号なし"_s, u"uDec"_s},
        {&TEffAdrCntForm::SDecLabel, u"符号付"_s, u"sDec"_s},
        {&TEffAdrCntForm::HexValLabel, u"Hex"_s, u"Hex"_s},
        {&TEffAdrCntForm::HexValLabel2, u"Hex"_s, u"Hex"_s},
        {&TEffAdrCntForm::UDecValLabel, u"uDec"_s, u"uDec"_s},
        {&TEffAdrCntForm::UDecValLabel2, u"uDec"_s, u"uDec"_s},
        {&TEffAdrCntForm::SDecValLabel, u"sDec"_s, u"sDec"_s},
        {&TEffAdrCntForm::SDecValLabel2, u"sDec"_s, u"sDec"_s},
        {&TEffAdrCntForm::ByLabelAdrLabel, u"Address(Label)+GRx"_s, u"Address(Label) + GRx"_s},
        {&TEffAdrCntForm::MojiValLabel2, u"Char"_s, u"Char"_s},
        {&TEffAdrCntForm::BinValLabel2, u"Binary code"_s, u"Binary code"_s},
    };
    for (const Caption& c : captions)
        (this->*c.label)->setText(en ? c.english : c.japanese);

    setHint(this,
            en ? u"|Drag and Drop this window to your desired location with the left-mouse "
                 u"pressed on. "_s
               : u"|マウスの左を押しながらドラッグすると希望の位置にウインドウを移動できます。"
                 u"　ハイライト表示されたコードを次に実行する。 "
                 u"実効アドレスと実効アドレスが指し示すメモリの内容（値）を表示します。"_s);
    setHint(EffAdrGroupBox,
            en ? u"|The highligted line and machine code are going to be executed next. The "
                 u"effective address at this timing is represented in three kinds."_s
               : u"|実効アドレスを３種類の方法で表示します。"_s);
    struct HintRow {
        QWidget* widget;
        QString japanese;
        QString english;
    };
    const HintRow hints[] = {
        {HexLabel, u"Hexadecimal|先頭に＃を付けた数字は１６進数を表します。"_s,
         u"|Hexadecimal effective address"_s},
        {DecLabel, u"Decimal|実効アドレスの２種類の１０進数表現方法"_s,
         u"|Two kinds of decimal number representations"_s},
        {UDecLabel, u"Unsigned Decimal|符号なし１０進数による実効アドレス。"_s,
         u"Unsigned Decimal|Unsigned decimal effective address"_s},
        {SDecLabel, u"Signed Decimal|符号付１０進数による実効アドレス"_s,
         u"Signed Decimal|Signed decimal effective address"_s},
        {HexValLabel, u"Hexadecimal|１６進数（Hexadecimal）による実効アドレス"_s,
         u"Hexadecimal|Effective address in hexadecimal."_s},
        {UDecValLabel, u"Unsigned Decimal|符号なし１０進数（Unsigned Decimal）による実効アドレス"_s,
         u"Unsigned Decimal|Effective address in unsigned decimal."_s},
        {SDecValLabel, u"Singed Decimal|符号付１０進数（Signed Decimal）による実効アドレス"_s,
         u"Singed Decimal|Effective address in decimal."_s},
        {ByLabelAdrLabel,
         u"Address of Label + GRx|加算値（ラベルのアドレス番号＋インデックスレジスタの値）で実効アドレスを表す。"_s,
         u"Address of Label + GRx|This means an address number of the label plus a value of the "
         u"index register."_s},
        {CntAtEffAdrGroupBox,
         u"|実効アドレスが指し示すメモリの中味（２進数の値）を５種類の方法で表現します。 "
         u"表現方法が異なるだけでその２進数の内容は同じです。"_s,
         u"|A binary code in memory which the effective address points to is represented in "
         u"five kinds. "_s},
        {HexValLabel2,
         u"Hexadecimal|１６進数による表示（実効アドレスが指し示すメモリの内容（値））"_s,
         u"Hexadecimal|A content in memory which the effective address points to."_s},
        {UDecValLabel2,
         u"Unsinged Decimal|符号なし１０進数による表示（実効アドレスが指し示すメモリの内容（値）"_s,
         u"Unsigned Decimal|Unsigned decaimal value which the effective address points to."_s},
        {SDecValLabel2,
         u"Signed Decimal|符号付１０進数による表示（実効アドレスが指し示すメモリの内容（値）"_s,
         u"Signed Decimal|Signed decimal value which the effective address points to."_s},
        {MojiValLabel2, u"Character|文字による表示（実効アドレスが指し示すメモリの内容（値）"_s,
         u"Character|A value represented by a character, which the effective address points to."_s},
        {BinValLabel2, u"Binary Code|２進数による表示（実効アドレスが指し示すメモリの内容（値）"_s,
         u"Binary Code|A value in binary code, which the effective address points to."_s},
    };
    for (const HintRow& h : hints)
        setHint(h.widget, en ? h.english : h.japanese);
}

// Both stored values zero picks the designed place (354, 99). Any other pair centres the window on
// the main window's frame. Example: with the frame centred at (640, 400), the top-left is (640 −
// 130, 400 − 114) = (510, 286). Without a main window it stays where it is.
void TEffAdrCntForm::LoadPosition()
{
    settings::SettingsAccess access;
    const int left = access.read(settings::DspEffAdrCntForm::PosLeft);
    const int top = access.read(settings::DspEffAdrCntForm::PosTop);
    // The two values only choose between the designed place and the centre;
    // they are never used as coordinates.
    if (left == 0 && top == 0) {
        moveOnScreen(this, QPoint(kDesignLeft, kDesignTop));
        return;
    }
    if (mainWindow_) {
        const QRect outer = mainWindow_->frameGeometry();
        moveOnScreen(this, outer.center() - QPoint(width() / 2, height() / 2));
    }
}

// The language is checked on every paint, before the default painting, so a switch made elsewhere
// shows at the next repaint.
void TEffAdrCntForm::paintEvent(QPaintEvent* event)
{
    FormPaint();
    QWidget::paintEvent(event);
}

void TEffAdrCntForm::FormPaint()
{
    const int english = pAsmSetting ? pAsmSetting->IsEnglish() : 0;
    // lang_ is updated before ApplyLanguage, so the repaints its setText calls ask for find
    // nothing left to change and do not re-caption again.
    if (english != lang_) {
        lang_ = english;
        ApplyLanguage(lang_);
    }
}

// Reads the low 16 bits as a two's-complement number; higher bits are ignored. Examples: 5 gives
// "+ 5", 0 gives " 0", 0xFFFF gives " -1", and 0x8000 gives " -32768".
QString SignedEffText(int word)
{
    const int s = static_cast<int16_t>(static_cast<uint16_t>(word & 0xFFFF));
    return s > 0 ? u"+ "_s + QString::number(s) : u" "_s + QString::number(s);
}

// Tests the whole int, not its low byte, so 0x0141 and negative values give two blanks. For
// example, 65 gives "'A'", and 39 (the apostrophe) gives three apostrophes.
QString ToQuotedChar(int value)
{
    if (value < 32 || value > 126)
        return u"  "_s;
    if (value == 39)
        return u"'''"_s;
    return u"'"_s + QChar(static_cast<char16_t>(value)) + u"'"_s;
}

// A negative address clears both parts of the window instead of showing a value.
void DspEffAdr(int address)
{
    if (address < 0) {
        ClearEffAdrDsp();
        return;
    }
    TEffAdrCntForm* f = EffAdrCntForm;
    if (!f)
        return;
    f->HexValLabel->setText(wordtext::hex16(address));
    // The unsigned text keeps the low 16 bits, so it always lies in 0 to 65535.
    f->UDecValLabel->setText(QString::number(address & 0xFFFF));
    f->SDecValLabel->setText(SignedEffText(address));
    comet2* m = currentMachine();
    // The label name is looked up at the machine's PR. An empty name, including when there is no
    // machine, clears the line. The else branch thus runs only with a non-null m.
    const QString name = m ? m->GetLabelNameAt(m->GetPR()) : QString();
    if (name.isEmpty())
        f->ByLabelAdrLabel->setText(QString());
    else
        f->ByLabelAdrLabel->setText(u"Adr("_s + name + u") "_s +
                                    m->GetIndexRegValText(m->GetPR(), m->GetR2()));
}

// Unlike DspEffAdr, this has no negative check. Every value is written into all five labels.
void DspEffAdrCnt(int value)
{
    TEffAdrCntForm* f = EffAdrCntForm;
    if (!f)
        return;
    f->HexValLabel2->setText(wordtext::hex16(value));
    f->UDecValLabel2->setText(QString::number(value & 0xFFFF));
    f->SDecValLabel2->setText(SignedEffText(value));
    f->BinValLabel2->setText(ToBinaryGroups(value));
    f->MojiValLabel2->setText(ToQuotedChar(value));
}

void ClearEffAdrDsp()
{
    TEffAdrCntForm* f = EffAdrCntForm;
    if (!f)
        return;
    for (QLabel* l : {f->HexValLabel, f->UDecValLabel, f->SDecValLabel, f->ByLabelAdrLabel,
                      f->HexValLabel2, f->UDecValLabel2, f->SDecValLabel2, f->BinValLabel2})
        l->setText(QString());
    // Two blanks, the same text ToQuotedChar gives for a non-printable word. The captions are left
    // as they are.
    f->MojiValLabel2->setText(u"  "_s);
}
