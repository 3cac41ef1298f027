// The windows and services outside the machine that a run reaches, each plugged in at start-up.
#pragma once

#include "foundation/main_window_view.h"

#include <QString>
#include <functional>
#include <vector>

class QObject;
class comet2;

// The windows and services a run reaches that live outside the machine: the
// time machine, the effective-address window, the end-of-program box, the IN
// and OUT calls, the step command and the label list. Each is called only when
// it is set, so the machine runs without them; the parts that own them plug
// them in at start-up.
struct MachineHooks {
    // Records the instruction at pr for the time machine; negative when it cannot.
    std::function<int(comet2& machine, int pr)> rbStep;
    // Empties the time machine's roll-back queue.
    std::function<void()> clearRbDeque;
    // Hides the time-machine control box when it is shown.
    std::function<void()> hideTMCtrlBox;
    // The effective-address window: an address, the word there, or nothing.
    std::function<void(int address)> dspEffAdr;
    std::function<void(int word)> dspEffAdrCnt;
    std::function<void()> clearEffAdrDsp;
    // The modeless end-of-program box that closes itself after ms.
    std::function<void(const QString& text, const QString& caption, int ms)> showAutoCloseMsg;
    // Puts the current source file at the head of the recent-file list.
    std::function<void()> keepCurrentFileAsRecent;
    // The main window's own run state (0 editing).
    std::function<void(int state)> setIRunState;
    // The step command, which pauses the run at a break point.
    std::function<void(QObject* sender)> runOneStepExe;
    // The OUT window, shown modally with the text.
    std::function<void(const QString& text)> showOutWindow;
    // The IN window, shown modally with the default text; the text entered,
    // empty when it was closed without OK.
    std::function<QString(const QString& defaultText)> askInText;
    // The time machine's records of the parts of an IN call and of an OUT call.
    std::function<int(comet2& machine)> rbINMacro;
    std::function<int(comet2& machine)> rbINState;
    std::function<void(comet2& machine, const QString& text)> rbOut;
    // The characters of an IN text moved so far, shown in the clock label.
    std::function<void(int moved)> dspINMoved;
    // The labels of the placed programs in ascending address order.
    std::function<std::vector<MemoryGridLabel>()> memoryGridLabels;
};

MachineHooks& machineHooks();
