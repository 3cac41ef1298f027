// The program's file dialogs and its print dialog, made where they may look.
#include "mainwindow/file_dialogs.h"

#include "mainwindow/source_files.h"
#include "platform_ui/modal_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QList>
#include <QPrintDialog>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

UnansweredFolderTeller teller;

// How many folders a dialog's history keeps, as Qt keeps them.
constexpr qsizetype kHistoryKept = 5;

QString cleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QDir(QDir::currentPath()).absoluteFilePath(path));
}

bool within(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

// The folder itself when it is there, else the nearest one above it that is.
QString nearestFolder(QString folder)
{
    while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        const QString above = QFileInfo(folder).path();
        if (above == folder)
            break;
        folder = above;
    }
    return folder;
}

// A folder of the run's own that is never written, where Qt's settings are empty: a dialog
// made while they are read there visits no folder remembered in the real ones, nor the one an
// earlier dialog of the run visited, which it would go to before the folder it is given.
QString nowhere()
{
    static const QTemporaryDir folder;
    return folder.isValid() ? folder.filePath(u"none"_s) : QString();
}

// The sidebar and the history Qt remembers for its file dialogs, less what lies in the folder
// that has not answered: a sidebar entry is asked as the dialog opens, and the history's as
// its list opens.
struct RememberedPlaces {
    QList<QUrl> sidebar;
    QStringList history;
};

RememberedPlaces rememberedPlaces(const UnansweredFolder& bound)
{
    const QSettings qt(QSettings::UserScope, u"QtProject"_s);
    const auto kept = [&bound](const QUrl& url) {
        return url.isValid() && !(url.isLocalFile() && bound.holds(url.toLocalFile()));
    };
    RememberedPlaces places;
    QList<QUrl> sidebar = QUrl::fromStringList(qt.value(u"FileDialog/shortcuts"_s).toStringList());
    // Qt's own sidebar when it remembers none: the whole file system and the home folder.
    if (sidebar.isEmpty())
        sidebar = {QUrl(u"file:"_s), QUrl::fromLocalFile(QDir::homePath())};
    for (const QUrl& url : std::as_const(sidebar))
        if (kept(url))
            places.sidebar.append(url);
    for (const QString& text : qt.value(u"FileDialog/history"_s).toStringList())
        if (const QUrl url(text); url.isLocalFile() && kept(url))
            places.history.append(url.toLocalFile());
    if (places.history.size() > kHistoryKept)
        places.history = places.history.mid(places.history.size() - kHistoryKept);
    return places;
}

// The home folder the process tells, another one while it lives.
class HomeTold {
public:
    explicit HomeTold(const QString& folder)
        : saved_(qgetenv("HOME")), wasSet_(qEnvironmentVariableIsSet("HOME"))
    {
        qputenv("HOME", QFile::encodeName(folder));
    }
    ~HomeTold()
    {
        if (wasSet_)
            qputenv("HOME", saved_);
        else
            qunsetenv("HOME");
    }
    HomeTold(const HomeTold&) = delete;
    HomeTold& operator=(const HomeTold&) = delete;

private:
    const QByteArray saved_;
    const bool wasSet_;
};

} // namespace

QtSettingsFolder::QtSettingsFolder(const QString& folder)
    : previous_(
          QFileInfo(
              QSettings(QSettings::NativeFormat, QSettings::UserScope, u"QtProject"_s).fileName())
              .absolutePath())
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
}

QtSettingsFolder::~QtSettingsFolder()
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, previous_);
}

bool UnansweredFolder::holds(const QString& path) const
{
    if (path.isEmpty())
        return false;
    const QString clean = cleanAbsolute(path);
    return std::ranges::any_of(folders,
                               [&clean](const QString& folder) { return within(clean, folder); });
}

bool UnansweredFolder::listingAsks(const QString& path) const
{
    if (holds(path))
        return true;
    const QString clean = path.isEmpty() ? QString() : cleanAbsolute(path);
    return std::ranges::any_of(folders, [&clean](const QString& folder) {
        return !clean.isEmpty() && clean == QFileInfo(folder).path();
    });
}

QString UnansweredFolder::instead() const
{
    QStringList places{QDir::cleanPath(QDir::homePath())};
    for (const QString& folder : folders)
        places.append(QFileInfo(QFileInfo(folder).path()).path());
    places.append(QDir::cleanPath(QDir::tempPath()));
    for (const QString& place : std::as_const(places))
        if (!listingAsks(place))
            return place;
    return QDir::tempPath();
}

QString UnansweredFolder::placeFolder(const QString& path) const
{
    return listingAsks(path) ? instead() : path;
}

QString UnansweredFolder::placeFile(const QString& path) const
{
    // A name alone is taken in the folder the dialog shows.
    if (!QFileInfo(path).isAbsolute() || !listingAsks(QFileInfo(path).path()))
        return path;
    return QDir(instead()).filePath(QFileInfo(path).fileName());
}

UnansweredFolderTeller setUnansweredFolderTeller(UnansweredFolderTeller next)
{
    return std::exchange(teller, std::move(next));
}

UnansweredFolder unansweredFolder()
{
    return teller ? teller() : UnansweredFolder();
}

std::unique_ptr<QFileDialog> makeFileDialog(QWidget* parent, const QString& title,
                                            const QString& folder)
{
    const UnansweredFolder bound = unansweredFolder();
    // A missing folder would leave the dialog where the previous one was: the nearest one
    // above that is there. The walk up asks only folders outside the bound.
    const QString place = bound.placeFolder(
        nearestFolder(bound.placeFolder(folder.isEmpty() ? QDir::currentPath() : folder)));
    const RememberedPlaces remembered = rememberedPlaces(bound);
    std::unique_ptr<QFileDialog> dialog;
    {
        const QtSettingsFolder hidden(nowhere());
        dialog = std::make_unique<QFileDialog>(parent, title, place);
    }
    // A dialog of the system's own would list folders out of the program's reach.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setSidebarUrls(remembered.sidebar);
    dialog->setHistory(remembered.history);
    dialog->setProperty(kBoundedDialog, true);
    return dialog;
}

QString runFileDialog(const FileDialogRequest& request, bool save)
{
    const std::unique_ptr<QFileDialog> dialog =
        makeFileDialog(request.parent, request.title, request.folder);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setNameFilters(qtNameFilters(request.filter));
    dialog->setDefaultSuffix(request.defaultSuffix);
    const QString offered =
        request.fileName.isEmpty() ? QString() : QFileInfo(request.fileName).fileName();
    // A whole path in a missing folder would be shown from the root down and joined, when
    // accepted, under the folder the dialog falls back to: the name alone is offered there.
    if (!offered.isEmpty()) {
        const QString file = unansweredFolder().placeFile(request.fileName);
        dialog->selectFile(QFileInfo(file).dir().exists() ? file : offered);
    }
    if (execModal(*dialog) != QDialog::Accepted)
        return QString();
    // The dialog's name field takes a double quote for the bound of a name, so a name holding
    // one comes back cut short (x".txt as .txt). A name left as it was offered is taken whole.
    if (offered.contains(u'"')) {
        const auto* edit = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
        if (edit && edit->text() == offered)
            return dialog->directory().filePath(offered);
    }
    return dialog->selectedFiles().value(0);
}

QString chooseFolderWithDialog(QWidget* parent, const QString& folder)
{
    const std::unique_ptr<QFileDialog> dialog = makeFileDialog(parent, QString(), folder);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    if (execModal(*dialog) != QDialog::Accepted)
        return QString();
    return dialog->selectedFiles().value(0);
}

std::unique_ptr<QPrintDialog> makePrintDialog(QPrinter* printer, QWidget* parent)
{
    // The file field's listing is of the folder Qt takes for home as the dialog is made. The
    // printer asked the print system before, which keeps the home folder it found then.
    const UnansweredFolder bound = unansweredFolder();
    std::optional<HomeTold> home;
    if (bound.listingAsks(QDir::homePath()))
        home.emplace(bound.instead());
    auto dialog = std::make_unique<QPrintDialog>(printer, parent);
    home.reset();
    dialog->setProperty(kBoundedDialog, true);
    return dialog;
}
