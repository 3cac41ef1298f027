// Where the track bar's selection band lies and how it is painted.
#include "platform_ui/track_bar.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>

TrackBar::TrackBar(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent)
{
}

QRect TrackBar::selectionRect() const
{
    const QVariant startValue = property("selStart");
    const QVariant endValue = property("selEnd");
    if (!startValue.isValid() || !endValue.isValid())
        return {};
    // Both ends are clamped into the slider's range before they are placed. "selEnd" set to 500 on
    // a 0..100 slider therefore ends the band at 100.
    const int start = std::clamp(startValue.toInt(), minimum(), maximum());
    const int end = std::clamp(endValue.toInt(), minimum(), maximum());
    // After clamping, a start above the end still means no band.
    if (start > end)
        return {};

    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect groove =
        style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
    const QRect handle =
        style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
    // The handle's centre travels the groove less the handle's own length.
    if (orientation() == Qt::Horizontal) {
        const int span = groove.width() - handle.width();
        // This maps a value the same way the style places the handle, so a band end sits under the
        // handle's centre at that value. With a groove 200 wide, a handle 20 wide and a range of
        // 0..100, value 50 gives a span of 180, a position of 90, and a result of groove.left() +
        // 10 + 90, the groove's middle.
        auto x = [&](int v) {
            return groove.left() + handle.width() / 2 +
                   QStyle::sliderPositionFromValue(minimum(), maximum(), v, span, opt.upsideDown);
        };
        const int left = std::min(x(start), x(end));
        const int right = std::max(x(start), x(end));
        // The + 1 gives a band of a single value (start equal to end) one pixel of width instead
        // of none.
        return QRect(left, groove.top(), right - left + 1, groove.height());
    }
    const int span = groove.height() - handle.height();
    auto y = [&](int v) {
        return groove.top() + handle.height() / 2 +
               QStyle::sliderPositionFromValue(minimum(), maximum(), v, span, opt.upsideDown);
    };
    const int top = std::min(y(start), y(end));
    const int bottom = std::max(y(start), y(end));
    return QRect(groove.left(), top, groove.width(), bottom - top + 1);
}

bool TrackBar::event(QEvent* event)
{
    // The band's ends are properties: a new end repaints it.
    if (event->type() == QEvent::DynamicPropertyChange)
        update();
    return QSlider::event(event);
}

void TrackBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    // Painting happens in three passes: first the groove and any tick marks, then the band, then
    // the handle on its own. That order puts the band over the groove and under the handle.
    opt.subControls = QStyle::SC_SliderGroove;
    if (tickPosition() != NoTicks)
        opt.subControls |= QStyle::SC_SliderTickmarks;
    style()->drawComplexControl(QStyle::CC_Slider, &opt, &painter, this);
    const QRect band = selectionRect();
    // An empty rectangle, with no properties or with the start above the end, fills nothing.
    if (!band.isEmpty())
        painter.fillRect(band, palette().color(QPalette::Highlight));
    opt.subControls = QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &opt, &painter, this);
}
