// What the main window shows about a run: the end-of-run title, the clock
// rate after a fast run and the note over the memory grid during one.
#include "controller/tmainform.h"

#include "foundation/time_vcl.h"
#include "platform_ui/screen_fit.h"
#include "platform_ui/string_grid_view.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// A null label is ignored. Only the text colour in the label's own palette changes, so the rest of
// its look is kept.
void paintRed(QLabel* label)
{
    if (!label)
        return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
}

// The note's place relative to the memory grid.
constexpr int kHintLeft = 445;
// These are offsets added to the grid's position in its parent's coordinates; the sum is then
// mapped to screen coordinates.
constexpr int kHintTop = 94;
constexpr int kHintWidth = 222;
constexpr int kHintHeight = 50;

} // namespace

int TMainForm::DspEndOfRunTitle(int ms)
{
    DspTitleCasl2Comet2(getLanguage() == 1 ? u"End of Run  "_s : u"実行終了  "_s, RunTimeText(ms));
    return 0;
}

// The label turns red before anything is tested. Returns -1 when RunTime is 0 ms, because no rate
// can be worked out, and 0 otherwise.
int TMainForm::DspClockFrequency()
{
    paintRed(jKazuLabel);
    const int ms = pTimeVcl ? pTimeVcl->GetTimeDiff("RunTime") : 0;
    const QString count = QString::number(clockCount);
    if (ms == 0) {
        if (jKazuLabel)
            jKazuLabel->setText(
                count + u" clocks in 1 msec or less, the Clock\nFrequency is not available."_s);
        return -1;
    }
    // With 5,000,000 clocks in 1000 ms this gives 5000000/1000/1000 = 5.00 M Hz. With 300,500
    // clocks it gives 0.3005, which falls to the K Hz branch.
    const double mhz = clockCount / 1000.0 / ms;
    double value = mhz;
    QString unit = u"  M Hz : Clock Frequency"_s;
    if (mhz <= 1.0) {
        // This is integer division before the conversion, so 300500/1000 shows as 300.00 K Hz.
        value = static_cast<double>(clockCount / ms);
        unit = u"  K Hz : Clock Frequency"_s;
    }
    if (jKazuLabel)
        jKazuLabel->setText(count + u" clocks in "_s + RunTimeText(ms) + u"\n"_s +
                            QString::number(value, 'f', 2) + unit);
    return 0;
}

QWidget* TMainForm::CreateFastRunHintWindow()
{
    if (!BoundForm)
        return nullptr;
    // A ToolTip-flagged label is a frameless floating window. It is parented to the top-level
    // window, so Qt deletes it with that window unless it is released first.
    auto* hint = new QLabel(BoundForm->window(), Qt::ToolTip);
    hint->setObjectName(u"FastRunHintWindow"_s);
    return hint;
}

// Mode 1 gives the Esc note, and every other mode gives the risk note. A widget that is not a
// QLabel is left untouched.
void TMainForm::DspFastRunHint(int mode, QWidget* hintWindow)
{
    auto* label = qobject_cast<QLabel*>(hintWindow);
    if (!label)
        return;
    const bool english = getLanguage() == 1;
    QString text;
    if (mode == 1)
        text = english ? u"The comet2 is on running fast.\nPress Esc key to break the comet2."_s
                       : u"高速 実行中\nEsc キイを押すと安全に中止できます。"_s;
    else
        text = english ? u"The fastest running is on\n)at risk.\n"_s : u"最速 実行  リスク付"_s;
    label->setText(text);
    QPoint origin(kHintLeft, kHintTop);
    if (MryStrGridView) {
        origin += MryStrGridView->pos();
        if (QWidget* parent = MryStrGridView->parentWidget())
            origin = parent->mapToGlobal(origin);
    }
    label->resize(kHintWidth, kHintHeight);
    moveOnScreen(label, origin);
    label->show();
}

void TMainForm::ReleaseFastRunHintWindow(QWidget* hintWindow)
{
    // Deleting the label also removes it from its parent's children, so the top-level window will
    // not delete it a second time.
    delete hintWindow;
}
