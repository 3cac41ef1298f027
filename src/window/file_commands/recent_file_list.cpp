// Keeping, showing, saving and loading the recent-file menu's items.
#include "file_commands/recent_file_list.h"

#include "file_commands/source_files.h"
#include "folder_rule/unanswered_folder.h"
#include "platform/message_box.h"
#include "platform/text_trim.h"
#include "settings/settings_access.h"

#include <QAction>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QPlainTextEdit>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

RecentFileList* pRecentFileList = nullptr;

namespace {

void showItem(QAction* item, bool shown)
{
    if (!item)
        return;
    item->setVisible(shown);
    item->setEnabled(shown);
}

// Nothing is at path, as the system says. A file it cannot be asked about (behind a folder
// closed to the user) may well be there: its load tells why it is not opened.
bool isGone(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) == 0)
        return false;
    return errno == ENOENT || errno == ENOTDIR;
}

bool isEntry(const QAction* item)
{
    return item && item->isEnabled() && item->isVisible();
}

void finishAccess(settings::SettingsAccess& access)
{
    if (!access.finish())
        qWarning().noquote() << "The recent-file list could not be written:"
                             << access.lastError().english;
}

} // namespace

int RecentFileMenu::count() const
{
    return int(std::min<size_t>(items.size(), DropDownMenuItemCount));
}

QAction* RecentFileMenu::item(int index) const
{
    return index >= 0 && index < count() ? items[size_t(index)] : nullptr;
}

int RecentFileMenu::indexOf(const QObject* sender) const
{
    for (int i = 0; sender && i < count(); ++i)
        if (items[size_t(i)] == sender)
            return i;
    return -1;
}

void setDropDownCaption(QAction* item, const QString& text)
{
    if (item)
        item->setText(QString(text).replace(u'&', u"&&"_s));
}

QString dropDownCaption(const QAction* item)
{
    return item ? item->text().replace(u"&&"_s, u"&"_s) : QString();
}

void ReadWriteRecentFileAtIniFile(RecentFileMenu& menu, const QString& path, int maxItemNr)
{
    if (path.isEmpty()) {
        ShowMessage(u"RecentFileName is empty at IniFile."_s);
        return;
    }
    // An entry that would come back as another name is no entry at all.
    if (!settings::isStorablePath(path))
        return;
    settings::SettingsAccess access;
    const QStringList storedPaths = settings::readOpenMenuItems(access.ini());
    QStringList paths = storedPaths;
    const qsizetype stored = paths.size();
    // Exact comparison: another letter case is another file.
    const qsizetype at = paths.indexOf(path);
    if (at > 0) {
        paths.removeAt(at);
        paths.prepend(path);
    } else if (at < 0) {
        if (maxItemNr >= 0 && maxItemNr < stored)
            paths.removeAt(maxItemNr);
        paths.prepend(path);
    }

    // A list edited past the menu's size keeps its entries in the file but
    // shows only what the items hold.
    const int shown = int(std::min<qsizetype>(paths.size(), menu.count()));
    for (int i = 0; i < menu.count(); ++i) {
        QAction* item = menu.item(i);
        showItem(item, i < shown);
        if (i < shown) {
            setDropDownCaption(item, paths.at(i));
            if (menu.paths)
                (*menu.paths)[size_t(i)] = paths.at(i);
        }
    }

    // The date tells when the list last changed: a list that stays as it was keeps the file
    // as it is.
    const bool changed =
        paths != storedPaths || access.read(settings::Last::FileName) != path ||
        access.read(settings::OpenMenu2::RecentMaxFileKazu) != paths.size() ||
        !access.ini().ValueExists(QString::fromLatin1(settings::Last::DateTime.section),
                                  QString::fromLatin1(settings::Last::DateTime.key));
    if (!changed)
        return;
    access.write(settings::Last::FileName, path);
    access.write(settings::Last::DateTime, QDateTime::currentDateTime());
    settings::writeOpenMenuItems(access.iniForWriting(), paths);
    access.write(settings::OpenMenu2::RecentMaxFileKazu, int(paths.size()));
    finishAccess(access);
}

QStringList recentFilePaths(const RecentFileMenu& menu)
{
    QStringList paths;
    for (int i = 0; menu.paths && i < menu.count(); ++i)
        if (isEntry(menu.item(i)))
            paths.append((*menu.paths)[size_t(i)]);
    return paths;
}

void RemoveRecentFile(RecentFileMenu& menu, int index)
{
    const int count = menu.count();
    int to = 0;
    for (int from = 0; from < count; ++from) {
        if (from == index)
            continue;
        QAction* source = menu.item(from);
        if (isEntry(source)) {
            QAction* target = menu.item(to);
            setDropDownCaption(target, dropDownCaption(source));
            showItem(target, true);
            if (menu.paths)
                (*menu.paths)[size_t(to)] = (*menu.paths)[size_t(from)];
            ++to;
        } else {
            setDropDownCaption(source, QString());
            showItem(menu.item(to), false);
        }
    }
    // With every item in use no item after the entries is left to hide the
    // last one, which would stay listed twice.
    for (int i = to; i < count; ++i)
        showItem(menu.item(i), false);

    settings::SettingsAccess access;
    MemIniFile& ini = access.iniForWriting();
    settings::deleteOpenMenuItems(ini);
    QStringList captions;
    for (int i = 0; i < count && menu.item(i) && menu.item(i)->isEnabled(); ++i)
        captions.append(dropDownCaption(menu.item(i)));
    settings::writeOpenMenuItems(ini, captions);
    access.write(settings::OpenMenu::RecentMaxFileKazu, int(captions.size()));
    finishAccess(access);
}

int QueryKExitIfRunning(bool running, int lang, const std::function<void()>& kExit)
{
    // A machine that an assembly left behind is no run: there is nothing to end.
    if (!running)
        return 0;
    const bool english = lang == 1;
    const int answer = MessageBoxW(
        english ? u"The comet2 is on running at present.\n\nDo you terminate the comet2?"_s
                : u"comet2 が実行中です。\n\ncomet2を終了しますか？"_s,
        english ? u"COMET2 is on running."_s : u"COMET2 実行中"_s, MsgIcon::None, BtnYes | BtnNo);
    if (answer != MsgYes)
        return -1;
    if (kExit)
        kExit();
    return 0;
}

QString PopupOpenMenuItemClick(QObject* sender, RecentFileOpen& open)
{
    const auto pathAt = [&open](int index) {
        return trimBlanks(open.menu->paths ? (*open.menu->paths)[size_t(index)] : QString());
    };
    // One folder rule for the whole open. A file in a folder that has not answered yet is
    // refused by it before a run is ended or a text is saved for it, and stays listed for a
    // later try.
    const UnansweredFolder rule = readFolderRule();
    if (const int listed = open.menu->indexOf(sender);
        listed >= 0 && open.files->refuseInUnansweredFolder(pathAt(listed), rule))
        return QString();
    if (open.queryKExitIfRunning && open.queryKExitIfRunning() == -1)
        return QString();
    const int saved = open.files->QuerySaveIfModified(&rule);
    // The user wanted the text saved and it was not: keep it in the editor.
    if (saved < 0)
        return QString();
    const auto setWork = [&open](bool working) {
        if (open.setFileWork)
            open.setFileWork(working);
    };
    setWork(true);

    const int index = open.menu->indexOf(sender);
    if (index < 0) {
        ShowMessage(u"The cast has failed.\nPopupOpenMenuItemClick(), Main.\n"
                    u"Please try it again. You should \n"
                    u"carefully click the tool buttons one by one."_s);
        setWork(false);
        return QString();
    }
    const QString path = pathAt(index);

    // Only what is gone leaves the list: a folder, a FIFO or a device there is told as Open
    // tells it, by the load, and so is a file that cannot be asked about.
    if (isGone(path)) {
        const bool english = open.langFlag && open.langFlag() != 0;
        ShowMessage(english ? u"The file is not found at the location. The filename will be "
                              u"removed off\nfrom the menu list.  E913C26B"_s
                            : u"ファイルが見つかりません。\n既に削除された可能性があります。\n"
                              u"ファイルが存在しないのでメニュアイテムから\n"
                              u"ファイル名とパスを削除します。 E913C26A"_s);
        RemoveRecentFile(*open.menu, index);
        setWork(false);
        return QString();
    }

    SourceFiles& files = *open.files;
    // An unreadable file leaves the editor and the list as they were.
    if (files.LoadSrcTrimRight(path) < 0) {
        setWork(false);
        return QString();
    }
    if (open.setLastFileName)
        open.setLastFileName(path);
    if (open.focusEditor)
        open.focusEditor();
    files.setModified(false);
    if (open.dspTitleCasl2)
        open.dspTitleCasl2(QString(), QString());
    if (open.resetAfterLoad)
        open.resetAfterLoad();
    ReadWriteRecentFileAtIniFile(*open.menu, path, open.maxItemNr ? open.maxItemNr() : 9);
    files.SetFilenameAtPresent(path);
    if (open.setStateLabel)
        open.setStateLabel(QString());
    setWork(false);
    return path;
}

void DropDownMenuItemClick(QObject* sender, RecentFileOpen& open)
{
    // This button is off whenever a run holds the editor, a fast run among them, which the run
    // question does not end. Asked first: the save question and the file-work state must not
    // meet a run.
    if (open.runAutoStepEnabled && !open.runAutoStepEnabled())
        return;
    const QString path = PopupOpenMenuItemClick(sender, open);
    if (path.isEmpty())
        return;
    open.files->SetFilenameAtPresent(path);
    if (open.setStatusPath)
        open.setStatusPath(open.files->GetFilenameAtPresent());
    if (open.dspTitleCasl2)
        open.dspTitleCasl2(path, QString());
    if (open.clearMessages)
        open.clearMessages();
}

RecentFileList::RecentFileList(int langFlag) : langFlag_(langFlag)
{
    entries_.reserve(5);
}

void RecentFileList::LoadDropDownMenuItems(const MemIniFile& ini, RecentFileMenu& menu)
{
    entries_.clear();
    // Only captions and shown states change: a click still opens the path
    // slot of its item.
    const QStringList captions = settings::readDropDownMenuItems(ini);
    for (int k = 0; k < int(captions.size()); ++k) {
        if (QAction* item = menu.item(k)) {
            setDropDownCaption(item, captions.at(k));
            item->setVisible(true);
        }
        entries_.append({captions.at(k), k});
    }
}
