// Tests of the track bar's selection band around its handle.
#include "platform_ui/track_bar.h"

#include <QImage>
#include <QStyle>
#include <QStyleOptionSlider>
#include <gtest/gtest.h>

namespace {

// The speed bar's shape: 0 to 10, at 5, with ticks below.
class TrackBarTest : public ::testing::Test {
protected:
    TrackBarTest()
    {
        bar.setRange(0, 10);
        bar.setValue(5);
        bar.setTickPosition(QSlider::TicksBelow);
        bar.resize(230, 45);
    }
    void select(int start, int end)
    {
        bar.setProperty("selStart", start);
        bar.setProperty("selEnd", end);
    }
    QRect handle()
    {
        QStyleOptionSlider opt;
        opt.initFrom(&bar);
        opt.minimum = bar.minimum();
        opt.maximum = bar.maximum();
        opt.sliderPosition = bar.value();
        opt.sliderValue = bar.value();
        opt.orientation = bar.orientation();
        opt.tickPosition = bar.tickPosition();
        opt.subControls = QStyle::SC_All;
        return bar.style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, &bar);
    }

    TrackBar bar{Qt::Horizontal};
};

TEST_F(TrackBarTest, BandSpansTheSelectedValuesAroundTheHandle)
{
    select(4, 6);
    const QRect band = bar.selectionRect();
    ASSERT_FALSE(band.isEmpty());
    const QRect h = handle();
    EXPECT_LT(band.left(), h.left());
    EXPECT_GT(band.right(), h.right());
    EXPECT_NEAR(band.center().x(), h.center().x(), 1);

    // Drawn in the highlight colour where the handle does not cover it.
    const QImage image = bar.grab().toImage();
    const QPoint visible((band.left() + h.left()) / 2, band.center().y());
    EXPECT_EQ(image.pixelColor(visible), bar.palette().color(QPalette::Highlight));
}

TEST_F(TrackBarTest, NoBandWithoutBothEndsOrWithEndsReversed)
{
    EXPECT_TRUE(bar.selectionRect().isEmpty());
    bar.setProperty("selStart", 4);
    EXPECT_TRUE(bar.selectionRect().isEmpty());
    select(6, 4);
    EXPECT_TRUE(bar.selectionRect().isEmpty());
    // Ends past the range are held at its bounds.
    select(-1, 11);
    const QRect whole = bar.selectionRect();
    select(0, 10);
    EXPECT_EQ(whole, bar.selectionRect());
}

} // namespace
