// Tests of keeping the windows the program places inside the screen's available area.
#include "platform_ui/screen_fit.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

#include "support/qt_print.h"

#include <cctype>
#include <gtest/gtest.h>
#include <string>

namespace {

// Formats a rectangle as "x,y wxh" so a failed containment check prints the frame; QRect(700, 500,
// 300, 200) prints "700,500 300x200".
std::string text(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

// One case: a frame before fitting and the top-left corner expected after it, with a name that
// also becomes the case's test name.
struct Fit {
    const char* name;
    QRect frame;
    QPoint topLeft;
};

// The area of a screen of 1000 x 700 less a panel of 30 along its top.
const QRect kArea(0, 30, 1000, 670);

// Each expected corner is the least move into kArea. For "past a corner", the frame reaches x 1200
// and y 850 while the area ends at 1000 and 700, so it moves to 1000 - 300 = 700 and 700 - 200 =
// 500. A frame wider or taller than the area is placed at the area's left or top edge instead.
const Fit kFits[] = {
    {"inside stays where it is", QRect(100, 100, 300, 200), QPoint(100, 100)},
    {"left of the area moves right", QRect(-91, 100, 300, 200), QPoint(0, 100)},
    {"above the area moves down", QRect(100, -40, 300, 200), QPoint(100, 30)},
    {"under the panel moves down", QRect(100, 10, 300, 200), QPoint(100, 30)},
    {"past the right edge moves left", QRect(800, 100, 300, 200), QPoint(700, 100)},
    {"past the bottom moves up", QRect(100, 600, 300, 200), QPoint(100, 500)},
    {"past a corner moves both ways", QRect(900, 650, 300, 200), QPoint(700, 500)},
    {"wider than the area starts at its left", QRect(-91, 100, 1200, 200), QPoint(0, 100)},
    {"taller than the area starts at its top", QRect(100, 400, 300, 900), QPoint(100, 30)},
    {"exactly the area stays", QRect(0, 30, 1000, 670), QPoint(0, 30)},
};

class FitInside : public ::testing::TestWithParam<Fit> {};

TEST_P(FitInside, MovesTheLeastThatKeepsTheFrameInside)
{
    const Fit& c = GetParam();
    EXPECT_EQ(fitInside(c.frame, kArea), c.topLeft);
}

// Test names may hold only letters, digits and underscores, so every other character becomes '_'.
// For example, "inside stays where it is" becomes "inside_stays_where_it_is". The cast to unsigned
// char keeps std::isalnum defined for bytes above 127.
INSTANTIATE_TEST_SUITE_P(Frames, FitInside, ::testing::ValuesIn(kFits),
                         [](const ::testing::TestParamInfo<Fit>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(FitInside, AnEmptyAreaLeavesTheCorner)
{
    // A default QRect is empty, so there is no area to fit into, and the corner comes back
    // unchanged even though it lies off the screen.
    EXPECT_EQ(fitInside(QRect(-91, -5, 300, 200), QRect()), QPoint(-91, -5));
}

// The screen the tests' windows open on and its available area.
class MoveOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        // A fatal assertion in SetUp skips the test body, so no test runs without a screen.
        ASSERT_NE(screen, nullptr);
        // The available geometry leaves out the screen's panels, so the checks below use the same
        // area the helper fits windows into.
        area = screen->availableGeometry();
    }
    QRect area;
};

TEST_F(MoveOnScreen, AWindowPlacedAtMinus91EndsInsideTheAvailableArea)
{
    QDialog dialog;
    dialog.resize(300, 200);
    // The window is placed 91 pixels left of the area and 20 pixels below its top, so only x
    // should change: it is pulled to the area's left while y is kept.
    moveOnScreen(&dialog, QPoint(area.left() - 91, area.top() + 20));
    dialog.show();
    // frameGeometry includes the window decoration, so the whole frame, not just the client area,
    // must lie inside.
    EXPECT_TRUE(area.contains(dialog.frameGeometry())) << text(dialog.frameGeometry());
    EXPECT_EQ(dialog.frameGeometry().left(), area.left());
    EXPECT_EQ(dialog.frameGeometry().top(), area.top() + 20);
    // Shown, it is kept inside as well, frame included.
    moveOnScreen(&dialog, QPoint(area.right() - 10, area.bottom() - 10));
    EXPECT_TRUE(area.contains(dialog.frameGeometry())) << text(dialog.frameGeometry());
    // Called with no window; the test only requires that this call returns.
    moveOnScreen(nullptr, QPoint());
}

} // namespace
