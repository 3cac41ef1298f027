// The listings file dialogs left aside as they went.
#include "folder_rule/kept_listings.h"

#include "folder_rule/unanswered_folder.h"

#include <QAbstractFileIconProvider>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIcon>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QVersionNumber>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// A folder of the process's own, quick to list and on no share, which no dialog shows: a
// listing's answer for it tells that its thread has answered all it was asked before.
const QString kIdleProbe = u"/proc/self/fdinfo"_s;

// Icons and types of a listing no view shows, asked of nothing: the model gives each entry it
// knows the provider's icon as it is set, which Qt's own providers find by asking the entry.
class UnaskingIconProvider final : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType) const override { return {}; }
    QIcon icon(const QFileInfo&) const override { return {}; }
    QString type(const QFileInfo&) const override { return {}; }
};

// A dialog's listing left aside as the dialog went: its model, whose thread may still wait on a
// share, and the icons the model asks in the dialog's stead.
struct KeptListing {
    // Declared first, it goes after the model.
    std::unique_ptr<UnaskingIconProvider> icons;
    std::unique_ptr<QFileSystemModel> model;
};

struct KeptListings {
    QList<std::shared_ptr<KeptListing>> whole;
    QList<std::shared_ptr<KeptListing>> going;
};

// Never destroyed: the process ends without waiting for a thread kept here.
KeptListings& keptListings()
{
    static auto* const kept = new KeptListings;
    return *kept;
}

// The listing past the bound goes once its thread has listed the probe. Its thread takes what
// it is asked in turn, and nothing more is asked of it: no view shows it and it watches nothing.
void letGoOnceIdle(QFileSystemModel* model)
{
    QObject::connect(model, &QFileSystemModel::directoryLoaded, model,
                     [model](const QString& path) {
                         if (path != kIdleProbe)
                             return;
                         // Not amid the model's own signal: the next turn of the event loop, unless
                         // it went.
                         QMetaObject::invokeMethod(
                             model,
                             [model] {
                                 keptListings().going.removeIf(
                                     [model](const std::shared_ptr<KeptListing>& kept) {
                                         return kept->model.get() == model;
                                     });
                             },
                             Qt::QueuedConnection);
                     });
    // A path the system does not have keeps the listing until the folder answers.
    model->setRootPath(kIdleProbe);
}

// Judged by the Qt the program runs with, whichever it was built with: the gatherer is in its
// library.
bool gathererAnswersInTurn()
{
    static const bool inTurn =
        listingsAnswerInTurn(QVersionNumber::fromString(QString::fromLatin1(qVersion())));
    return inTurn;
}

} // namespace

bool listingsAnswerInTurn(const QVersionNumber& version)
{
    // A listing's answer for the probe tells that its thread has answered all it was asked
    // before only because the thread of Qt's file-info gatherer (QFileInfoGatherer, private to
    // Qt, behind QFileSystemModel) takes the folders it is asked in the order asked and tells
    // each one loaded once read, which Qt does not promise. Read in Qt 6.4.2 alone, and checked
    // there by ShareWindowTest.AListingPastTheBoundGoesOnceItsThreadHasAnsweredAll; on any other
    // Qt that test and the bounded one fail until its gatherer is read too.
    return version == QVersionNumber(6, 4, 2);
}

// The model of a dialog going while a folder has not answered: its thread may wait on a share
// the listing asked, and the model, destroyed, would wait for it. It is taken out of its holder
// with the icons it asks, a file dialog's own provider being part of the dialog.
void keepListingOf(QObject& holder)
{
    auto* model = holder.findChild<QFileSystemModel*>(QString(), Qt::FindDirectChildrenOnly);
    if (!model)
        return;
    auto kept = std::make_shared<KeptListing>();
    kept->icons = std::make_unique<UnaskingIconProvider>();
    model->setIconProvider(kept->icons.get());
    // Its watcher goes at once, with its inotify instance; the thread is not asked.
    model->setOption(QFileSystemModel::DontWatchForChanges);
    model->setParent(nullptr);
    kept->model.reset(model);
    KeptListings& listings = keptListings();
    if (listings.whole.size() < kKeptListingsBound || !gathererAnswersInTurn()) {
        listings.whole.append(std::move(kept));
        return;
    }
    listings.going.append(std::move(kept));
    // Asked once the dialog has gone: a new root now would be shown to the dialog, and written
    // into what Qt remembers.
    QMetaObject::invokeMethod(
        model, [model] { letGoOnceIdle(model); }, Qt::QueuedConnection);
}

void letKeptListingsGo(const UnansweredFolder& bound)
{
    if (bound.isEmpty()) {
        keptListings().whole.clear();
        keptListings().going.clear();
    }
}

void letKeptListingsGoOnceAnswered()
{
    // The rule reads the mount table: only when there is something to let go.
    const KeptListings& kept = keptListings();
    if (!kept.whole.isEmpty() || !kept.going.isEmpty())
        letKeptListingsGo(readFolderRule());
}

KeptListingCount keptListingCount()
{
    return {keptListings().whole.size(), keptListings().going.size()};
}
