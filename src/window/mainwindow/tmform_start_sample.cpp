// The sample a start opens when the settings name no file, taken when it is found late.
#include "mainwindow/tmform.h"

#include "controller/tmainform.h"
#include "foundation/time_vcl.h"
#include "platform_ui/editor_text.h"
#include "start/start_looks.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTimer>

using namespace Qt::StringLiterals;

void TMForm::buildStartSample()
{
    startSample_ = std::make_unique<StartSample>(QDir::currentPath());
    startSample_->answered = [this] { takeLateSample(); };
    startLooks_->findSourceFolder(startSample_->deadline());
    // While a box, a dialog or a run holds the window, a late sample waits for the next tick.
    startSampleTimer_ = std::make_unique<QTimer>();
    startSampleTimer_->setObjectName(u"StartSampleTimer"_s);
    startSampleTimer_->setSingleShot(true);
    startSampleTimer_->setInterval(500);
    QObject::connect(startSampleTimer_.get(), &QTimer::timeout, this, [this] { takeLateSample(); });
    lateSample_ = std::make_unique<AfterQueuedInput>([this] { judgeLateSample(); });
}

void TMForm::takeLateSample()
{
    // Keys typed while the window was held wait behind the answer: judged before them, the
    // sample would be loaded and the keys then typed into it.
    lateSample_->request();
}

void TMForm::judgeLateSample()
{
    using Role = StartSample::Role;
    // Taken only into the editor as the start left it: a text typed, being composed or loaded
    // meanwhile, or a new one, is the user's and stays.
    const bool currentWaits = startSample_->standsIn(Role::Current, GetFilenameAtPresent()) &&
                              Memo->document()->isEmpty() && !files_->isModified() &&
                              !editorComposing(Memo);
    const bool lastWaits = MainForm && startSample_->standsIn(Role::Last, MainForm->LastFileName);
    if (!currentWaits && !lastWaits)
        return;
    if (!boxMayComeUp()) {
        startSampleTimer_->start();
        return;
    }
    // In the order of a start that found them at once: the last file heads the recent-file
    // list first, then the loaded sample goes above it.
    if (const QString found = startSample_->answer(Role::Last); lastWaits && !found.isEmpty()) {
        startSample_->settle(Role::Last);
        MainForm->LastFileName = found;
        ReadWriteRecentFileAtIniFile(recentMenu_, found, MainForm->MaxItemNr);
    }
    const QString found = startSample_->answer(Role::Current);
    if (!currentWaits || found.isEmpty())
        return;
    startSample_->settle(Role::Current);
    SetFilenameAtPresent(found);
    // Before the first paint, the paint loads it; after it, it is loaded and assembled as the
    // first paint would have done.
    if (firstPaintCount == 0)
        return;
    pTimeVcl->ReadFileStart();
    startLooks_->LoadCurrentFileAtStart();
    ShowEditorLayout(MainForm ? MainForm->EditPanelWidth : 440, controllerViewServices());
    AssembleFromMemo();
}
