// The functions through which a test answers or watches the calls a run makes to
// the window's run windows and services, shared by the window-less view and the
// window's test controller.
#pragma once

#include "machine/comet2.h"
#include "machine/main_window_view.h"

#include <QString>
#include <functional>
#include <vector>

class QObject;

struct RunCallHooks {
    std::function<void()> onHideTMCtrlBox;
    std::function<void(int)> onDspEffAdr;
    std::function<void(int)> onDspEffAdrCnt;
    std::function<void()> onClearEffAdrDsp;
    std::function<void(const QString&, const QString&, int)> onShowAutoCloseMsg;
    std::function<void()> onKeepCurrentFileAsRecent;
    std::function<void(QObject*)> onRunOneStepExe;
    std::function<void(const QString&)> onShowOutWindow;
    std::function<QString(const QString&)> onAskInText;
    std::function<void(int)> onDspINMoved;
    // The memory grid's labels when the test's window has none of its own.
    std::vector<MemoryGridLabel> memoryGridLabels;
};
