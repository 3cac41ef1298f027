// A slider that also shows a selection band along its groove.
#pragma once

#include <QRect>
#include <QSlider>

// A slider that also shows a track bar's selection: the band of values between its
// "selStart" and "selEnd" properties, drawn along the groove in the highlight colour
// under the handle. Without both properties, or with the start above the end, no band.
class TrackBar : public QSlider {
    Q_OBJECT
public:
    explicit TrackBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Where the band lies in the widget; empty when there is none.
    QRect selectionRect() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
