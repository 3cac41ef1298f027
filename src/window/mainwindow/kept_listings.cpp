// The listings file dialogs left aside as they went.
#include "mainwindow/kept_listings.h"

#include "mainwindow/unanswered_folder.h"

#include <QAbstractFileIconProvider>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIcon>
#include <QList>
#include <QString>
#include <memory>
#include <utility>

namespace {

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

// Never destroyed: the process ends without waiting for a thread kept here.
QList<std::shared_ptr<KeptListing>>& keptListings()
{
    static auto* const kept = new QList<std::shared_ptr<KeptListing>>;
    return *kept;
}

} // namespace

// The model of a dialog going while a folder has not answered: its thread may wait on a share
// the listing asked, and the model, destroyed, would wait for it. It is taken out of the dialog
// with the icons it asks, Qt's own provider being part of the dialog.
void keepListingOf(QFileDialog& dialog)
{
    auto* model = dialog.findChild<QFileSystemModel*>(QString(), Qt::FindDirectChildrenOnly);
    if (!model)
        return;
    auto kept = std::make_shared<KeptListing>();
    kept->icons = std::make_unique<UnaskingIconProvider>();
    model->setIconProvider(kept->icons.get());
    model->setParent(nullptr);
    kept->model.reset(model);
    keptListings().append(std::move(kept));
}

void letKeptListingsGo(const UnansweredFolder& bound)
{
    if (bound.isEmpty())
        keptListings().clear();
}
