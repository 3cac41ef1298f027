// The shared main of the window's test binaries: offscreen Qt, test-mode folders and the global state guard.
#include "platform/hints.h"
#include "platform/message_box_widgets.h"
#include "support/global_state_guard.h"
#include "support/window_state_guard.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // GUI tests run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As in the program: a box no hook answers appears on screen.
    installWidgetMessageBoxes();
    // Settings that a test leaves at their default place go to Qt's test folders, never into
    // the user's own configuration.
    QStandardPaths::setTestModeEnabled(true);
    // The hint filter watches from the start, as in the program, where the main window makes
    // it at once; made by whichever test needs it first, it would change the routing of
    // status tips halfway through a run.
    ApplicationHint::instance();
    ::testing::InitGoogleTest(&argc, argv);
    auto* guard = new GlobalStateGuard;
    watchWindowState(*guard);
    ::testing::UnitTest::GetInstance()->listeners().Append(guard);
    return RUN_ALL_TESTS();
}
