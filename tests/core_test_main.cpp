// The shared main of the core's test binaries: no window, test-mode folders, the global state guard
// and the hang guard.
#include "support/global_state_guard.h"
#include "support/hang_guard.h"
#include "support/no_case_selected.h"
#include "support/sanitizer_options.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Settings that a test leaves at their default place go to Qt's test folders, never into
    // the user's own configuration.
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new GlobalStateGuard);
    appendHangGuard(listeners);
    return failedWhenNoCaseRan(RUN_ALL_TESTS());
}
