// Fuzz tests: random sources read by the intake always end in known results.
#include "assembler/intake_fuzz.h"
#include "support/fake_main_window_view.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

class IntakeFuzz : public ::testing::Test {
protected:
    MessageRecorder boxes;
    FakeMainWindowView view;
    intake_fuzz::KeptAssemblerState kept;
};

TEST_F(IntakeFuzz, RandomSourcesEndInKnownResults)
{
    // The lines are handed on as they stand, the way the first paint does.
    intake_fuzz::RandomSourcesEndInKnownResults([this](const QStringList& source, std::mt19937&) {
        view.setSource(source);
        return view.source;
    });
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
}
