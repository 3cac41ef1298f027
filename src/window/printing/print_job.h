// A print in progress, which Esc in any window of the program cancels.
#pragma once

#include "platform_ui/busy_pointer.h"

#include <QElapsedTimer>
#include <QObject>
#include <functional>

class PrintTarget;

// A print in progress. While it lives, Esc pressed in any window of the program cancels the
// job (the key no longer reaches the window it was typed in) and says so in a box; the prints
// call cancelled() before every row, which lets the window handle its events now and then so
// the key can arrive. Only one job runs at a time.
class PrintJob : public QObject {
    Q_OBJECT
public:
    // language: 1 for the English box, anything else Japanese; read when Esc is pressed.
    PrintJob(PrintTarget& target, std::function<int()> language);
    ~PrintJob() override;
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // The job running now, or none.
    static PrintJob* active();

    // True once the job was cancelled; it is never cancelled twice.
    bool cancelled();
    // Cancels the job as Esc does and shows the box. False when it was no longer running.
    bool abortByUser();

    // How often cancelled() lets events through, in milliseconds; 0 at every call.
    void setPollInterval(int ms) { pollMs_ = ms; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PrintTarget& target_;
    std::function<int()> language_;
    QElapsedTimer sincePoll_;
    int pollMs_ = 10;
    bool polling_ = false;
    // Esc stops the print, so the window is not all blocked.
    const BusyPointer busy_{BusyPointer::Kind::Stoppable};
};

// What Esc does to a print: cancels the running job and shows the box. False when no print
// is running.
bool AbortActivePrint();

// The box shown when a print was cancelled with Esc.
QString printAbortedText(int language);
