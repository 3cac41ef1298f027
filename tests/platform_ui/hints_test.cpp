// Tests of splitting hints at the first bar into their short and long parts.
#include "platform_ui/hints.h"

#include <QAction>
#include <QLabel>

#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One case: the whole hint, then the tooltip and status tip expected from it; name labels the
// instantiated test.
struct Split {
    const char* name;
    QString hint;
    QString tooltip;
    QString status;
};

class HintSplit : public ::testing::TestWithParam<Split> {};

// Each case checks the split helpers directly, then through setHint on a label, and finally that
// hintOf gives back the hint exactly as it was set, bar included.
TEST_P(HintSplit, SplitsAtTheFirstBar)
{
    const Split& c = GetParam();
    EXPECT_EQ(shortHint(c.hint), c.tooltip);
    EXPECT_EQ(longHint(c.hint), c.status);
    QLabel label;
    setHint(&label, c.hint);
    EXPECT_EQ(label.toolTip(), c.tooltip);
    EXPECT_EQ(label.statusTip(), c.status);
    EXPECT_EQ(hintOf(&label), c.hint);
}

// With no bar the whole text serves as both parts; "a|b|c" splits only at its first bar, keeping
// "b|c" whole as the long part.
const Split kSplits[] = {
    {"BothParts", u"Run|Runs the program."_s, u"Run"_s, u"Runs the program."_s},
    {"StatusOnly", u"|Status only"_s, u""_s, u"Status only"_s},
    {"NoBarServesAsBoth", u"Both"_s, u"Both"_s, u"Both"_s},
    {"OnlyTheFirstBarSplits", u"a|b|c"_s, u"a"_s, u"b|c"_s},
    {"BarAloneIsNoHint", u"|"_s, u""_s, u""_s},
};

// The lambda gives each instantiated test its case's name.
INSTANTIATE_TEST_SUITE_P(Hints, HintSplit, ::testing::ValuesIn(kSplits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Hints, ActionsTakeBothParts)
{
    QAction action(u"Caption"_s);
    setHint(&action, u"Tip|Long text"_s);
    EXPECT_EQ(action.toolTip(), u"Tip"_s);
    EXPECT_EQ(action.statusTip(), u"Long text"_s);
    // hintOf on a null object yields an empty string.
    EXPECT_TRUE(hintOf(nullptr).isEmpty());
}

} // namespace
