// The program's file dialogs and its print dialog, made where they may look.
#include "file_commands/file_dialogs.h"

#include "folder_rule/kept_listings.h"
#include "platform/link_walk.h"
#include "platform_ui/modal_dialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QList>
#include <QListView>
#include <QMetaEnum>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStringList>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <pwd.h>
#include <unistd.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// How many folders a dialog's history keeps, as Qt keeps them.
constexpr qsizetype kHistoryKept = 5;

// Where Qt keeps what its file dialogs remember, in its own settings (QtProject).
const QString kQtSettings = u"QtProject"_s;
const QString kGroup = u"FileDialog"_s;
const QString kSidebarKey = u"FileDialog/shortcuts"_s;
const QString kHistoryKey = u"FileDialog/history"_s;
const QString kLastVisitedKey = u"FileDialog/lastVisited"_s;
const QString kViewModeKey = u"FileDialog/viewMode"_s;
const QString kSidebarWidthKey = u"FileDialog/sidebarWidth"_s;
const QString kHeaderKey = u"FileDialog/treeViewHeader"_s;
// Where Qt kept them before it kept a group.
const QString kOldStateKey = u"Qt/filedialog"_s;

// A path a command names, as the system takes it: a relative one from the current folder.
QString wholePath(const QString& path)
{
    return path.isEmpty() ? path : QDir::current().absoluteFilePath(path);
}

// The file a dialog offers for the name a command gave: a name alone stays a name in the folder
// the dialog shows; a path is made whole and shown where the rule lets it be.
QString offeredFile(const UnansweredFolder& rule, const QString& name)
{
    return name.contains(u'/') ? rule.shownFile(wholePath(name)) : name;
}

// Whether a path has a folder's form, as the system reads it: it ends in "/", "." or "..".
bool inFolderForm(const QByteArray& path)
{
    const QByteArray last = lastNameOf(path);
    return last.isEmpty() || last == "." || last == "..";
}

// The chosen path as the system reaches it, so that the name shown and the folder a dialog
// opens in next are those of the file itself: an empty name (a doubled "/") and "." take no
// step, and each ".." steps out of the folder the path has reached, a link before it read
// first (link_walk.h). Other links keep the names they were chosen by. In a path the rule
// holds, and in one the system refuses (a ".." after what is not a folder, links past the
// limit), ".." is left as it is.
QString namedAsReached(const UnansweredFolder& rule, const QString& path)
{
    const QByteArray bytes = QFile::encodeName(path);
    if (!bytes.startsWith('/'))
        return path;
    // Told by their text alone, which asks nothing of a folder.
    const QList<QByteArray> parts = partsOf(bytes);
    const bool stepsOut = parts.contains("..");
    // A name ending in "/", "." or ".." keeps a folder's form, so that the system judges it as a
    // folder's name: a file so named is refused, and no file is made under a folder's name.
    const bool folderForm = !parts.isEmpty() && inFolderForm(bytes);
    const auto inForm = [folderForm](const QByteArray& reached) {
        return QFile::decodeName(folderForm && !inFolderForm(reached) ? reached + '/' : reached);
    };
    // Nothing but the leading "/" went, and no ".." is left: the path is as it was chosen.
    if (!stepsOut && parts.size() + (bytes.endsWith('/') ? 1 : 0) == bytes.count('/'))
        return path;
    const QString named = inForm('/' + parts.join('/'));
    if (!stepsOut || rule.holds(path))
        return named;
    LinkWalk walk(bytes);
    while (!walk.atEnd())
        if (const LinkWalk::Step step = walk.step(walk.stepsOut());
            step == LinkWalk::Step::Loop || step == LinkWalk::Step::Refused)
            return named;
    return inForm(walk.reached());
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

// Puts the entries of had that shown left out back into written, each after the entry it
// followed in had, so that a list the user had comes back whole with what a dialog changed.
template <typename Entry>
QList<Entry> withLeftOutBack(const QList<Entry>& had, const QList<Entry>& shown,
                             QList<Entry> written)
{
    qsizetype at = 0;
    for (const Entry& entry : had) {
        if (const qsizetype found = written.indexOf(entry); found >= 0)
            at = found + 1;
        else if (!shown.contains(entry))
            written.insert(at++, entry);
    }
    return written;
}

// What Qt remembers for its file dialogs as the user had it, and what a dialog made here is
// shown of it. A dialog made while Qt's settings hold its group goes first to the folder its
// last dialog was left in, or else to the one the settings name, and asks every sidebar entry:
// it is made while its settings hold none, and then shown what may be, with nothing that lies in
// a folder that has not answered. As it goes, the dialog writes its settings, and what it was
// not shown is put back.
class RememberedPlaces {
public:
    RememberedPlaces(const UnansweredFolder& bound, const QString& openedIn) : openedIn_(openedIn)
    {
        const QSettings qt(QSettings::UserScope, kQtSettings);
        hadSidebar_ = qt.contains(kSidebarKey);
        sidebar_ = QUrl::fromStringList(qt.value(kSidebarKey).toStringList());
        // Qt's own sidebar when it remembers none: the whole file system and the home folder.
        if (sidebar_.isEmpty())
            sidebar_ = {QUrl(u"file:"_s), QUrl::fromLocalFile(QDir::homePath())};
        for (const QString& text : qt.value(kHistoryKey).toStringList())
            if (const QUrl url(text); url.isLocalFile())
                history_.append(url.toLocalFile());
        lastVisited_ = qt.value(kLastVisitedKey);
        const QUrl lastVisited = lastVisited_.toUrl();
        lastVisitedHidden_ = lastVisited.isLocalFile() && bound.holds(lastVisited.toLocalFile());
        viewMode_ = qt.value(kViewModeKey).toString().toLatin1();
        sidebarWidth_ = qt.value(kSidebarWidthKey, -1).toInt();
        header_ = qt.value(kHeaderKey).toByteArray();
        const auto kept = [&bound](const QUrl& url) {
            return url.isValid() && !(url.isLocalFile() && bound.holds(url.toLocalFile()));
        };
        for (const QUrl& url : std::as_const(sidebar_))
            if (kept(url))
                shownSidebar_.append(url);
        for (const QString& folder : std::as_const(history_))
            if (kept(QUrl::fromLocalFile(folder)))
                keptHistory_.append(folder);
        shownHistory_ =
            keptHistory_.mid(std::max<qsizetype>(keptHistory_.size() - kHistoryKept, 0));
    }

    // While it lives, Qt's settings hold no group for its file dialogs, for this run alone:
    // nothing is written meanwhile, and the group is whole again as it goes.
    class Hidden {
    public:
        Hidden() : qt_(QSettings::UserScope, kQtSettings)
        {
            for (const QString& key : qt_.allKeys())
                if (key.startsWith(kGroup + u'/') || key == kOldStateKey)
                    had_.append({key, qt_.value(key)});
            qt_.remove(kGroup);
            qt_.remove(kOldStateKey);
        }
        ~Hidden()
        {
            for (const auto& [key, value] : std::as_const(had_))
                qt_.setValue(key, value);
        }
        Hidden(const Hidden&) = delete;
        Hidden& operator=(const Hidden&) = delete;

    private:
        QSettings qt_;
        QList<std::pair<QString, QVariant>> had_;
    };

    // Shows the dialog what it may be shown, as Qt would have from its settings.
    void show(QFileDialog& dialog) const
    {
        const QMetaEnum viewModes = QMetaEnum::fromType<QFileDialog::ViewMode>();
        bool known = false;
        const int viewMode = viewModes.keyToValue(viewMode_.constData(), &known);
        if (known)
            dialog.setViewMode(QFileDialog::ViewMode(viewMode));
        if (auto* splitter = dialog.findChild<QSplitter*>(u"splitter"_s);
            splitter && splitter->count() > 1 && sidebarWidth_ >= 0)
            splitter->setSizes({sidebarWidth_, splitter->widget(1)->sizeHint().width()});
        dialog.setSidebarUrls(shownSidebar_);
        dialog.setHistory(shownHistory_);
        if (auto* tree = dialog.findChild<QTreeView*>(u"treeView"_s);
            tree && tree->header()->restoreState(header_)) {
            // The header's menu offers each column but the first, checked while it is shown.
            const QList<QAction*> columns = tree->header()->actions();
            for (qsizetype i = 0; i < columns.size(); ++i)
                columns.at(i)->setChecked(!tree->header()->isSectionHidden(int(i) + 1));
        }
    }

    // Once the dialog has written what it remembers, puts back what it was not shown, and the
    // folder the settings named when the dialog was left where it opened in its stead.
    void writeBack(const QString& left) const
    {
        QSettings qt(QSettings::UserScope, kQtSettings);
        if (shownSidebar_ != sidebar_) {
            const QList<QUrl> written = QUrl::fromStringList(qt.value(kSidebarKey).toStringList());
            const QList<QUrl> whole = withLeftOutBack(sidebar_, shownSidebar_, written);
            // Qt's own sidebar, untouched, stays unwritten as it was.
            if (hadSidebar_ || whole != sidebar_)
                qt.setValue(kSidebarKey, QUrl::toStringList(whole));
            else
                qt.remove(kSidebarKey);
        }
        // Only what was left out comes back: the older entries go as Qt lets them go.
        if (keptHistory_ != history_) {
            QStringList written;
            for (const QString& text : qt.value(kHistoryKey).toStringList())
                if (const QUrl url(text); url.isLocalFile())
                    written.append(url.toLocalFile());
            QStringList texts;
            for (const QString& folder : withLeftOutBack(history_, keptHistory_, written))
                texts.append(QUrl::fromLocalFile(folder).toString());
            qt.setValue(kHistoryKey, texts);
        }
        if (lastVisitedHidden_ && QDir::cleanPath(left) == QDir::cleanPath(openedIn_))
            qt.setValue(kLastVisitedKey, lastVisited_);
    }

private:
    const QString openedIn_;
    bool hadSidebar_ = false;
    QList<QUrl> sidebar_;
    QStringList history_;
    QVariant lastVisited_;
    bool lastVisitedHidden_ = false;
    QByteArray viewMode_;
    int sidebarWidth_ = -1;
    QByteArray header_;
    QList<QUrl> shownSidebar_;
    QStringList keptHistory_;
    QStringList shownHistory_;
};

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

// A typed name that starts with "~" in the home folder it names, as Qt's dialog reads it: "~"
// and "~/..." the user's, "~name/..." that user's. A file of that very name in the folder shown
// is that file, as Qt takes it, and the name of a user the system does not know stays as typed.
QString withHomeFolder(const QString& name, const QString& shown)
{
    if (!name.startsWith(u'~') || QFileInfo::exists(shown + u'/' + name))
        return name;
    const qsizetype slash = name.indexOf(u'/');
    const qsizetype end = slash < 0 ? name.size() : slash;
    if (end == 1)
        return QDir::homePath() + name.mid(1);
    const QByteArray user = QFile::encodeName(name.mid(1, end - 1));
    long room = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    QByteArray buffer(room > 0 ? room : 16384, Qt::Uninitialized);
    passwd entry{};
    passwd* found = nullptr;
    while (::getpwnam_r(user.constData(), &entry, buffer.data(), size_t(buffer.size()), &found) ==
           ERANGE)
        buffer.resize(buffer.size() * 2);
    if (!found || !found->pw_dir)
        return name;
    return QFile::decodeName(found->pw_dir) + name.mid(end);
}

// The one name typed in the name field, bare or in double quotes, that names a path: not a
// wildcard pattern, and with a leading "~" taken for the home folder it names. Empty for what is
// left to Qt as it is.
QString typedPath(const QString& text, const QString& shown)
{
    QString name = text;
    if (name.size() > 1 && name.startsWith(u'"') && name.endsWith(u'"'))
        name = name.mid(1, name.size() - 2);
    if (name.startsWith(u'~'))
        name = withHomeFolder(name, shown);
    if (name.isEmpty() || name.contains(u'"') || name.startsWith(u'~'))
        return {};
    for (const QChar wildcard : {u'*', u'?', u'['})
        if (name.contains(wildcard))
            return {};
    return name;
}

// A file dialog that takes a name typed in its name field as the system takes it. Qt asks
// whether a relative name is a folder in the process's current folder (which takes the suffix
// away and keeps Enter out of a sub-folder), and cleans ".." off a folder's name by its text,
// which lists the folder above a linked folder's name, not above where the link leads: the name
// made whole in the folder the dialog shows, its ".." followed as the system follows it, is what
// Qt judges.
class TypedNameDialog final : public QFileDialog {
public:
    // rule: the folder rule the dialog was made under; made while a folder had not answered, the
    // dialog leaves its listing aside as it goes.
    TypedNameDialog(QWidget* parent, const QString& title, const QString& folder,
                    const UnansweredFolder& rule)
        : QFileDialog(parent, title, folder), rule_(rule)
    {
    }
    TypedNameDialog(const TypedNameDialog&) = delete;
    TypedNameDialog& operator=(const TypedNameDialog&) = delete;
    // Every dialog made here goes by this, by its owner or its parent. Its own rule tells
    // whether its listing may wait: asking the rule again would read the mount table again.
    ~TypedNameDialog() override
    {
        if (!rule_.isEmpty())
            keepListingOf(*this);
    }

    // The name field's text as the user typed it: a whole name made of it that Qt took reads
    // as typed.
    QString typedText() const
    {
        const auto* field = findChild<QLineEdit*>(u"fileNameEdit"_s);
        const QString text = field ? field->text() : QString();
        return !takenWhole_.isEmpty() && text == takenWhole_ ? typed_ : text;
    }
    // The name chosen in a folder's form that names no folder, which Qt never judged; empty for
    // any other.
    const QString& refusedName() const { return refusedName_; }
    // What is asked as the dialog is accepted, once Qt has judged the name; false keeps it open.
    void setAcceptCheck(std::function<bool()> check) { acceptCheck_ = std::move(check); }

protected:
    void done(int result) override
    {
        if (result == Accepted && acceptCheck_ && !acceptCheck_())
            return;
        QFileDialog::done(result);
    }

    void accept() override
    {
        auto* field = findChild<QLineEdit*>(u"fileNameEdit"_s);
        takenWhole_.clear();
        typed_ = field ? field->text() : QString();
        refusedName_.clear();
        const QString name = typedPath(typed_, directory().absolutePath());
        // Qt's own way up, from the folder the dialog shows by its name.
        if (name == u".." && stepOutAsReached())
            return;
        // A name to save under that ends in "/", "." or ".." and names no folder is taken as
        // typed: Qt would take the "/" or "." off, or make a file named by the default suffix
        // alone below it. The save then tells the system's refusal.
        if (field && acceptMode() == AcceptSave && !name.isEmpty() &&
            inFolderForm(QFile::encodeName(name))) {
            const QString named = QFileInfo(name).isAbsolute()
                                      ? namedAsReached(rule_, name)
                                      : namedAsReached(rule_, directory().absoluteFilePath(name));
            if (!QFileInfo(named).isDir()) {
                refusedName_ = named;
                QDialog::accept();
                return;
            }
        }
        const QString whole =
            !field || name.isEmpty() || name == u".." ? QString() : wholeName(name);
        if (whole.isEmpty()) {
            QFileDialog::accept();
            return;
        }
        // Qt reads the field only when nothing is selected, and its selection follows the typing
        // by the text, ".." cleaned off by name: it goes, so that Qt reads the field. Without
        // the field's signals nothing is selected anew.
        if (auto* list = findChild<QListView*>(u"listView"_s); list && list->selectionModel())
            list->selectionModel()->clearSelection();
        setFieldText(*field, whole);
        // Already while Qt judges it, as the accept check may read it.
        takenWhole_ = whole;
        bool taken = false;
        const QMetaObject::Connection noted =
            connect(this, &QDialog::accepted, this, [&taken] { taken = true; });
        QFileDialog::accept();
        disconnect(noted);
        // Taken, the whole name stays, so that selectedFiles() tells what Qt judged; not taken,
        // the user sees again what they typed (unless Qt emptied the field).
        if (taken)
            return;
        takenWhole_.clear();
        if (field->text() == whole)
            setFieldText(*field, typed_);
    }

private:
    static void setFieldText(QLineEdit& field, const QString& text)
    {
        const QSignalBlocker quiet(field);
        field.setText(text);
    }

    // The path a typed name names as the system reaches it: a relative one in the folder the
    // dialog shows. Empty for a whole path with nothing to follow, which Qt takes as it is. A
    // folder reached by a final "." or ".." is named without the "/" its form keeps.
    QString wholeName(const QString& name) const
    {
        const bool absolute = QFileInfo(name).isAbsolute();
        QString reached =
            namedAsReached(rule_, absolute ? name : directory().absoluteFilePath(name));
        if (!name.endsWith(u'/') && reached.endsWith(u'/') && reached.size() > 1 &&
            QFileInfo(reached).isDir())
            reached.chop(1);
        return absolute && reached == name ? QString() : reached;
    }

    // Shows the folder above the one shown where the system's ".." leads there and Qt's does
    // not (the folder shown is named through a link), as Qt shows its own; false to leave ".."
    // to Qt.
    bool stepOutAsReached()
    {
        const QString shown = directory().absolutePath();
        const QString up = namedAsReached(rule_, shown + u"/.."_s);
        if (partsOf(QFile::encodeName(up)).contains("..") ||
            up == QDir::cleanPath(shown + u"/.."_s))
            return false;
        setDirectory(up);
        emit directoryEntered(up);
        if (auto* field = findChild<QLineEdit*>(u"fileNameEdit"_s))
            field->selectAll();
        return true;
    }

    const UnansweredFolder rule_;
    QString typed_;
    QString takenWhole_;
    QString refusedName_;
    std::function<bool()> acceptCheck_;
};

// A file dialog of Qt's own widgets open in folder, or where the bound shows it instead,
// with the sidebar and the history Qt remembers less what lies in an unanswered folder. Neither
// the folder Qt remembers nor one an earlier dialog of the run was left in is visited. A
// relative name typed in its name field is judged in the folder it shows, not the current
// folder, and a typed name's ".." after a linked folder steps out of where the link leads, as
// does ".." alone in a folder shown by a linked name: a folder so typed lists the folder the
// system reaches.
std::unique_ptr<QFileDialog> makeFileDialog(QWidget* parent, const QString& title,
                                            const QString& folder, const UnansweredFolder& bound)
{
    letKeptListingsGo(bound);
    // A missing folder would leave the dialog where the previous one was: the nearest one
    // above that is there. The walk up asks only folders outside the bound.
    const QString wanted = folder.isEmpty() ? QDir::currentPath() : wholePath(folder);
    const QString openedIn = bound.shownFolder(nearestFolder(bound.shownFolder(wanted)));
    auto remembered = std::make_shared<RememberedPlaces>(bound, openedIn);
    std::unique_ptr<QFileDialog> dialog;
    {
        const RememberedPlaces::Hidden hidden;
        dialog = std::make_unique<TypedNameDialog>(parent, title, openedIn, bound);
    }
    // A dialog of the system's own would list folders out of the program's reach.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    remembered->show(*dialog);
    dialog->setProperty(kBoundedDialog, true);
    auto left = std::make_shared<QString>(openedIn);
    QFileDialog* const made = dialog.get();
    QObject::connect(made, &QDialog::finished, made,
                     [made, left] { *left = made->directory().absolutePath(); });
    QObject::connect(made, &QObject::destroyed,
                     [remembered, left] { remembered->writeBack(*left); });
    return dialog;
}

// The file a dialog of runFileDialog() chose, named as the system reaches it; offered is the
// name the dialog offered.
QString chosenFile(const QFileDialog& dialog, const UnansweredFolder& rule, const QString& offered)
{
    const auto* typed = dynamic_cast<const TypedNameDialog*>(&dialog);
    if (typed && !typed->refusedName().isEmpty())
        return typed->refusedName();
    // The dialog's name field takes a double quote for the bound of a name, so a name holding
    // one comes back cut short (x".txt as .txt). A name left as it was offered is taken whole.
    if (offered.contains(u'"') && typed && typed->typedText() == offered)
        return dialog.directory().filePath(offered);
    return namedAsReached(rule, dialog.selectedFiles().value(0));
}

} // namespace

QString runFileDialog(const FileDialogRequest& request, bool save)
{
    const UnansweredFolder rule = request.rule ? *request.rule : readFolderRule();
    const std::unique_ptr<QFileDialog> dialog =
        makeFileDialog(request.parent, request.title, request.folder, rule);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setNameFilters(qtNameFilters(request.filter));
    dialog->setDefaultSuffix(request.defaultSuffix);
    const QString offered =
        request.fileName.isEmpty() ? QString() : QFileInfo(request.fileName).fileName();
    // A whole path in a missing folder would be shown from the root down and joined, when
    // accepted, under the folder the dialog falls back to: the name alone is offered there.
    if (!offered.isEmpty()) {
        const QString file = offeredFile(rule, request.fileName);
        dialog->selectFile(QFileInfo(file).dir().exists() ? file : offered);
    }
    // The check asks of the file as Qt has judged the name, before the dialog goes, and asks
    // itself about a file that is there.
    if (auto* typed = dynamic_cast<TypedNameDialog*>(dialog.get()); typed && save && request.check) {
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        typed->setAcceptCheck([made = typed, rule, offered, check = request.check] {
            return check(chosenFile(*made, rule, offered));
        });
    }
    if (execModal(*dialog) != QDialog::Accepted)
        return QString();
    return chosenFile(*dialog, rule, offered);
}

QStringList qtNameFilters(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts.at(i + 1).split(u';', Qt::SkipEmptyParts);
        // "*.*" meant every file; here it would skip names without a dot.
        for (QString& pattern : patterns)
            if (pattern == u"*.*")
                pattern = u"*"_s;
        filters.append(parts.at(i) + u" ("_s + patterns.join(u' ') + u')');
    }
    return filters;
}

QString chooseOpenFileWithDialog(const FileDialogRequest& request)
{
    return runFileDialog(request, false);
}

QString chooseSaveFileWithDialog(const FileDialogRequest& request)
{
    return runFileDialog(request, true);
}

QString chooseFolderWithDialog(QWidget* parent, const QString& folder)
{
    const UnansweredFolder rule = readFolderRule();
    const std::unique_ptr<QFileDialog> dialog = makeFileDialog(parent, QString(), folder, rule);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    if (execModal(*dialog) != QDialog::Accepted)
        return QString();
    return namedAsReached(rule, dialog->selectedFiles().value(0));
}

namespace {

// The file a name typed in the print dialog's file field names, as the system reaches it: a
// leading "~" the home folder it names, a relative name one in folder.
QString printFileNamed(const UnansweredFolder& rule, const QString& folder, const QString& typed)
{
    const QString name = withHomeFolder(typed, folder);
    return namedAsReached(rule, QFileInfo(name).isAbsolute() ? name : folder + u'/' + name);
}

// The file of a print to a file, chosen as the print dialog's own button would choose it: a new
// name or one whose overwrite the print dialog asks about as it is accepted; file is whole, or
// empty to open in folder. It is named as Open and Save As name theirs, so that the next choice
// opens where the file lies.
QString choosePrintFile(QWidget* parent, const QString& file, const QString& folder)
{
    const UnansweredFolder rule = readFolderRule();
    const QString openIn = file.isEmpty() ? folder : QFileInfo(file).path();
    const std::unique_ptr<QFileDialog> dialog =
        makeFileDialog(parent, QPrintDialog::tr("Print To File ..."), openIn, rule);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    if (!file.isEmpty())
        dialog->selectFile(QFileInfo(rule.shownFile(file)).fileName());
    if (execModal(*dialog) != QDialog::Accepted)
        return QString();
    return namedAsReached(rule, dialog->selectedFiles().value(0));
}

// Qt's print dialog. Its file field completes names from a listing of its own, which asks every
// entry of a folder the user types: made while a folder had not answered, the dialog leaves that
// listing aside as it goes, as a file dialog leaves its own.
class PrintDialog final : public QPrintDialog {
public:
    PrintDialog(QPrinter* printer, QWidget* parent, bool keepsListing)
        : QPrintDialog(printer, parent), keepsListing_(keepsListing)
    {
    }
    PrintDialog(const PrintDialog&) = delete;
    PrintDialog& operator=(const PrintDialog&) = delete;
    ~PrintDialog() override
    {
        if (auto* field = findChild<QLineEdit*>(u"filename"_s); field && keepsListing_)
            keepListingOf(*field);
    }

private:
    const bool keepsListing_;
};

} // namespace

std::unique_ptr<QPrintDialog> makePrintDialog(QPrinter* printer, QWidget* parent,
                                              const QString& folder, ChosenFileCheck check)
{
    // The file field's listing is of the folder Qt takes for home as the dialog is made. The
    // printer asked the print system before, which keeps the home folder it found then.
    const UnansweredFolder bound = readFolderRule();
    std::optional<HomeTold> home;
    if (bound.listingAsks(QDir::homePath()))
        home.emplace(bound.fallbackFolder());
    // The dialog asks the file in its field whether it is there as it is accepted.
    if (const QString file = wholePath(printer->outputFileName()); !file.isEmpty())
        if (const QString shown = bound.shownFile(file); shown != file)
            printer->setOutputFileName(shown);
    letKeptListingsGo(bound);
    std::unique_ptr<QPrintDialog> dialog =
        std::make_unique<PrintDialog>(printer, parent, !bound.isEmpty());
    home.reset();
    dialog->setProperty(kBoundedDialog, true);
    // The button beside the file field would make Qt's own file dialog, which goes where Qt
    // remembers: it runs one made here instead.
    auto* browse = dialog->findChild<QToolButton*>(u"fileBrowser"_s);
    auto* field = dialog->findChild<QLineEdit*>(u"filename"_s);
    auto* printers = dialog->findChild<QComboBox*>(u"printers"_s);
    // Relative names lie in the folder offered, where the rule lets the dialog show it.
    const QString offered =
        bound.shownFolder(folder.isEmpty() ? QDir::currentPath() : wholePath(folder));
    // As its OK is taken, Qt judges the name in the field from the current folder, makes the file
    // to see that it may and removes it again when it was not there (through a link to nowhere,
    // the link goes), asks in its own words whether to replace it, and then prints below the home
    // folder for a relative name. The program's check asks instead, of the file the name reaches
    // in the folder offered, and the printer is given that file whole. Without a file to print
    // to, Qt's own check asks only of the printer's options, and a Qt without it accepts.
    if (auto* buttons = dialog->findChild<QDialogButtonBox*>(); buttons && field) {
        QObject::disconnect(buttons, &QDialogButtonBox::accepted, dialog.get(), nullptr);
        QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.get(),
                         [made = dialog.get(), field, bound, offered, check] {
                             if (!field->isEnabled()) {
                                 if (!QMetaObject::invokeMethod(made, "_q_checkFields"))
                                     made->accept();
                                 return;
                             }
                             const QString file = printFileNamed(bound, offered, field->text());
                             if (check && !check(file))
                                 return;
                             {
                                 const QSignalBlocker quiet(field);
                                 field->setText(file);
                             }
                             made->accept();
                         });
    }
    if (browse && field && printers) {
        QObject::disconnect(browse, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(
            browse, &QAbstractButton::clicked, dialog.get(),
            [parent = dialog.get(), field, printers, bound, offered] {
                const QString typed = field->text();
                const QString chosen = choosePrintFile(
                    parent, typed.isEmpty() ? QString() : printFileNamed(bound, offered, typed),
                    offered);
                if (chosen.isEmpty())
                    return;
                field->setText(chosen);
                // The last printer is the one that writes a file.
                printers->setCurrentIndex(printers->count() - 1);
            });
    }
    return dialog;
}
