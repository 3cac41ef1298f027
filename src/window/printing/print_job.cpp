// Watching for Esc while a print runs, and the box that says it was cancelled.
#include "printing/print_job.h"

#include "platform/message_box.h"
#include "printing/print_target.h"

#include <QApplication>
#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace {
// Set by each PrintJob as it is built, and cleared only by the destructor of the job it still
// points to. active() and AbortActivePrint read it.
PrintJob* activeJob = nullptr;
}

QString printAbortedText(int language)
{
    return language == 1 ? u"Printing aborted!"_s : u"安全に印刷を中止します｡"_s;
}

PrintJob::PrintJob(PrintTarget& target, std::function<int()> language)
    : target_(target), language_(std::move(language))
{
    // The filter goes on the application, so key events for every window pass through eventFilter
    // first.
    activeJob = this;
    sincePoll_.start();
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

PrintJob::~PrintJob()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    if (activeJob == this)
        activeJob = nullptr;
}

PrintJob* PrintJob::active()
{
    return activeJob;
}

bool PrintJob::cancelled()
{
    // polling_ stops a nested cancelled(), reached from inside processEvents, from processing
    // events again. Events are processed at most once per pollMs_.
    if (!polling_ && sincePoll_.elapsed() >= pollMs_ && QCoreApplication::instance()) {
        polling_ = true;
        QCoreApplication::processEvents();
        polling_ = false;
        sincePoll_.restart();
    }
    return target_.aborted();
}

bool PrintJob::abortByUser()
{
    // Once the target is no longer printing, a second Esc neither aborts again nor shows a second
    // box.
    if (!target_.printing())
        return false;
    target_.abort();
    MessageBoxW(printAbortedText(language_ ? language_() : 0), QString(), MsgIcon::Information,
                BtnOk);
    return true;
}

bool PrintJob::eventFilter(QObject* watched, QEvent* event)
{
    // While a box asks its question, Esc answers the box.
    if (QApplication::activeModalWidget())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        abortByUser();
        // The Esc press is consumed, so the window it was typed in never sees it.
        return true;
    }
    // The key's release and its shortcut override belong to the same press.
    if ((event->type() == QEvent::KeyRelease || event->type() == QEvent::ShortcutOverride) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        return true;
    return QObject::eventFilter(watched, event);
}

bool AbortActivePrint()
{
    return activeJob && activeJob->abortByUser();
}
