// The shared main of the window's test binaries: offscreen Qt, test-mode folders, the global state
// guard and the guards that end a failed or hung test.
#include "platform_ui/hints.h"
#include "platform_ui/message_box_widgets.h"
#include "support/failure_closes_windows.h"
#include "support/global_state_guard.h"
#include "support/hang_guard.h"
#include "support/no_case_selected.h"
#include "support/mount_table_text.h"
#include "support/sanitizer_options.h"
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
    // Every folder lies on the root file system, whatever this machine mounts where (a test
    // folder on a memory file system would otherwise count as one file system): a test that
    // needs mounts gives its own table (support/mount_table_text.h).
    setMountTableSource([] { return mountTableText(); });
    ::testing::InitGoogleTest(&argc, argv);
    auto* guard = new GlobalStateGuard;
    watchWindowState(*guard);
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    listeners.Append(guard);
    // A failure inside a modal loop ends the loop, and the test, at once. Its timer goes
    // before the application does.
    FailureClosesModalWindows closer;
    listeners.Append(&closer);
    appendHangGuard(listeners);
    const int result = failedWhenNoCaseRan(RUN_ALL_TESTS());
    listeners.Release(&closer);
    return result;
}
