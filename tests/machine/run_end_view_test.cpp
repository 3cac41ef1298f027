// The end of a run reaches the window through the core's view alone: with a
// recording view and no controller the machine still tells how it ended.
#include "machine/comet2.h"
#include "support/fake_main_window_view.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct EndCase {
    const char* name;
    int word;
    int lang;
    QString titleHead;
    int boxes;
};

TEST(RunEndThroughTheView, TheEndOfAProgramStopsTheTimerAndTitlesTheWindow)
{
    const EndCase cases[] = {
        {"RET at the top level ends the program", 0x8100, 0, u"実行 終了 "_s, 0},
        {"a new machine speaks the view's language", 0x8100, 1, u"End of the programme."_s, 0},
        {"EXIT ends it with a box", 0x8800, 1, u"EXIT による 実行終了 "_s, 1},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder boxes;
        FakeMainWindowView view;
        view.timerOn = true;
        view.lang = c.lang;
        comet2 m;
        m.SetMryVal(0, c.word);
        m.Decode(0);
        m.RunTimer(nullptr);
        EXPECT_FALSE(view.timerOn);
        ASSERT_FALSE(view.titles.isEmpty());
        EXPECT_TRUE(view.titles.last().startsWith(c.titleHead + u'|'))
            << qPrintable(view.titles.join(u'\n'));
        EXPECT_TRUE(view.titles.last().endsWith(u" ms"_s)) << qPrintable(view.titles.last());
        EXPECT_EQ(boxes.texts.size(), c.boxes) << qPrintable(boxes.texts.join(u'\n'));
    }
}

} // namespace
