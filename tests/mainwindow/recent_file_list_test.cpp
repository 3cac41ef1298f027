// Tests of the recent file list: its order, menu slots, settings and opening a listed file.
#include "file_commands/file_command_texts.h"
#include "file_commands/recent_file_list.h"

#include "file_commands/source_files.h"
#include "platform/mem_ini_file.h"
#include "platform_ui/editor_text.h"
#include "settings/settings_keys.h"
#include "support/message_recorder.h"
#include "support/quiet_form.h"
#include "support/temp_ini.h"
#include "support/user_permissions.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QMenu>
#include <QPlainTextEdit>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Builds count paths named from stem plus an index and ".txt"; numberedPaths(3) gives /src/p0.txt,
// /src/p1.txt, /src/p2.txt, and a count of zero or less gives an empty list.
QStringList numberedPaths(int count, const QString& stem = u"/src/p"_s)
{
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths.append(stem + QString::number(i) + u".txt"_s);
    return paths;
}

// Builds a RecentFileMenu from DropDownMenuItemCount actions on a popup, backed by an array of 20
// path slots, on top of the temporary settings file TempIniTest provides.
class RecentFileListTest : public TempIniTest {
protected:
    void SetUp() override
    {
        TempIniTest::SetUp();
        // Each item starts hidden and disabled, so shownCaptions counts only the items the code
        // under test has turned on.
        for (int i = 0; i < DropDownMenuItemCount; ++i) {
            QAction* item = popup.addAction(QString());
            item->setObjectName(u"DropDownMenuItem"_s + QString::number(i));
            item->setVisible(false);
            item->setEnabled(false);
            menu.items.push_back(item);
        }
        // The menu reads and writes paths through this pointer into the fixture's own array, which
        // slotPaths reads back.
        menu.paths = &pathSlots;
    }

    void storeList(const QStringList& paths)
    {
        // The whole OpenMenuItems section is erased first, so entries from an earlier case in the
        // same test cannot survive into the next one.
        MemIniFile ini(path());
        ini.EraseSection(u"OpenMenuItems"_s);
        settings::writeOpenMenuItems(ini, paths);
        ini.WriteString(u"Last"_s, u"FileName"_s, u"/src/last.txt"_s);
        ASSERT_TRUE(ini.UpdateFile());
    }

    // Shows the stored list in the menu, as the start-up does.
    void showList(const QStringList& paths)
    {
        storeList(paths);
        // Loading the list's own head leaves its order as it is, as the "head stays as it is" case
        // shows, yet it fills the menu items and slots as a start does.
        ReadWriteRecentFileAtIniFile(menu, paths.value(0), 9);
    }

    // The list is read back through the same settings reader the program uses, not by looking at
    // keys.
    QStringList stored() const { return settings::readOpenMenuItems(MemIniFile(path())); }
    // An absent key reads as -1, so a count that was never written fails against any real list
    // size.
    int storedInt(const char* section, const char* key) const
    {
        return MemIniFile(path()).ReadInteger(QString::fromUtf8(section), QString::fromUtf8(key),
                                              -1);
    }

    // An item counts only when it is both visible and enabled, and its caption is taken through
    // dropDownCaption, which gives a path with a single ampersand even though the action's text
    // doubles it.
    QStringList shownCaptions() const
    {
        QStringList captions;
        for (QAction* item : menu.items)
            if (item->isVisible() && item->isEnabled())
                captions.append(dropDownCaption(item));
        return captions;
    }

    // The count must stay within the 20 slots of pathSlots.
    QStringList slotPaths(int count) const
    {
        QStringList paths;
        for (int i = 0; i < count; ++i)
            paths.append(pathSlots[size_t(i)]);
        return paths;
    }

    MessageRecorder unexpectedBoxes;
    QMenu popup;
    std::array<QString, 20> pathSlots;
    RecentFileMenu menu;
};

// Removes the entry at removeAt, or nothing when it is negative, then puts head in front;
// with(numberedPaths(5), 3, "/src/p3.txt") gives p3, p0, p1, p2, p4.
QStringList with(QStringList list, qsizetype removeAt, const QString& head)
{
    if (removeAt >= 0)
        list.removeAt(removeAt);
    list.prepend(head);
    return list;
}

// One case: the list stored before, the limit passed as maxItemNr, the path loaded, and the list
// expected afterwards.
struct UpdateCase {
    const char* name;
    QStringList stored;
    int maxItemNr;
    QString path;
    QStringList expected;
};

TEST_F(RecentFileListTest, LoadedFileGoesToTheHead)
{
    const QStringList ten = numberedPaths(10);
    const QStringList twenty = numberedPaths(20);
    const QString n = u"/src/new.txt"_s;
    // The limit drops only the entry at its own index and never shortens the list: with ten
    // entries and a limit of 5, p5 goes and the result is new, p0 to p4, p6 to p9, still ten
    // entries; with twenty entries and a limit of 9, only p9 goes.
    const UpdateCase cases[] = {
        {"the first file starts the list", {}, 9, n, {n}},
        {"a new file goes in front", numberedPaths(3), 9, n, with(numberedPaths(3), -1, n)},
        {"a listed file moves to the front", numberedPaths(5), 9, u"/src/p3.txt"_s,
         with(numberedPaths(5), 3, u"/src/p3.txt"_s)},
        {"the head stays as it is", numberedPaths(2), 9, u"/src/p0.txt"_s, numberedPaths(2)},
        {"a full list loses its oldest", ten, 9, n, with(ten, 9, n)},
        {"a lowered limit drops the entry at the limit", ten, 5, n, with(ten, 5, n)},
        {"another letter case is another file",
         {u"/src/a.txt"_s},
         9,
         u"/src/A.TXT"_s,
         {u"/src/A.TXT"_s, u"/src/a.txt"_s}},
        {"a list longer than the menu keeps its length", twenty, 9, n, with(twenty, 9, n)},
    };
    for (const UpdateCase& c : cases) {
        SCOPED_TRACE(c.name);
        storeList(c.stored);
        // The fixture is shared by all cases, so the items are hidden again here and only this
        // call can show them.
        for (QAction* item : menu.items)
            item->setVisible(false);

        ReadWriteRecentFileAtIniFile(menu, c.path, c.maxItemNr);

        EXPECT_EQ(stored(), c.expected);
        // Only the first DropDownMenuItemCount entries reach the menu, while the stored list may
        // be longer.
        const QStringList shown = c.expected.mid(0, DropDownMenuItemCount);
        EXPECT_EQ(shownCaptions(), shown);
        EXPECT_EQ(slotPaths(int(shown.size())), shown);
        // After a load, the count is written under OpenMenu2 and equals the stored list's length;
        // a removal writes it under OpenMenu instead, as the removal test checks.
        EXPECT_EQ(storedInt("OpenMenu2", "RecentMaxFileKazu"), int(c.expected.size()));
        MemIniFile ini(path());
        // A load also records the loaded path as the last file name and writes a Date Time value
        // beside it.
        EXPECT_EQ(ini.ReadString(u"Last"_s, u"FileName"_s, QString()), c.path);
        EXPECT_TRUE(ini.ValueExists(u"Last"_s, u"Date Time"_s));
    }
}

// An empty path yields only the message box; the settings file is not even created.
TEST_F(RecentFileListTest, EmptyPathOnlySaysSo)
{
    MessageRecorder boxes;
    ReadWriteRecentFileAtIniFile(menu, QString(), 9);
    EXPECT_EQ(boxes.texts, QStringList{u"RecentFileName is empty at IniFile."_s});
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(RecentFileListTest, AnAmpersandInAPathIsShownAsItIs)
{
    ReadWriteRecentFileAtIniFile(menu, u"/src/a&b.txt"_s, 9);
    // The item text doubles the ampersand so that Qt does not take it as a shortcut mnemonic, and
    // dropDownCaption gives the path back as it was.
    EXPECT_EQ(menu.items[0]->text(), u"/src/a&&b.txt"_s);
    EXPECT_EQ(dropDownCaption(menu.items[0]), u"/src/a&b.txt"_s);
}

// The cases cover removing an item from the middle and removing the first or last item of a full
// menu.
TEST_F(RecentFileListTest, RemovedItemLeavesTheMenuSlotsAndFile)
{
    const struct {
        const char* name;
        int count;
        int index;
    } cases[] = {
        {"from the middle", 6, 2},
        {"the last of a full menu", 15, 14},
        {"the first of a full menu", 15, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList paths = numberedPaths(c.count);
        showList(paths);
        QStringList expected = paths;
        expected.removeAt(c.index);
        MemIniFile before(path());
        const QString last = before.ReadString(u"Last"_s, u"FileName"_s, QString());

        // The items below the removed index move up one place, both in the menu and in the slots.
        RemoveRecentFile(menu, c.index);

        EXPECT_EQ(shownCaptions(), expected);
        EXPECT_EQ(slotPaths(c.count - 1), expected);
        EXPECT_EQ(stored(), expected);
        MemIniFile after(path());
        // Keys are numbered from 0, so with count entries before the removal, key count-1 was the
        // last one; it must be gone rather than left stale.
        EXPECT_FALSE(after.ValueExists(u"OpenMenuItems"_s, QString::number(c.count - 1)));
        EXPECT_EQ(storedInt("OpenMenu", "RecentMaxFileKazu"), c.count - 1);
        // The removal does not touch the last file name.
        EXPECT_EQ(after.ReadString(u"Last"_s, u"FileName"_s, QString()), last);
    }
}

// The controller and window around a drop-down click.
class RecentOpenTest : public RecentFileListTest {
protected:
    // Wires each callback of RecentFileOpen to a recorder on the fixture, so the tests can check
    // the calls to the window without a real form.
    void SetUp() override
    {
        RecentFileListTest::SetUp();
        SourceFileWindow window;
        window.editor = &editor;
        files = std::make_unique<SourceFiles>(window);
        open.menu = &menu;
        open.files = files.get();
        // The language flag is 1, which is why this fixture's boxes are in English.
        open.langFlag = [] { return 1; };
        // Each change of the file-work state is appended, so one open records true and then false.
        open.setFileWork = [this](bool working) { work.append(working); };
        open.setLastFileName = [this](const QString& name) { lastFileName = name; };
        open.setStatusPath = [this](const QString& text) { status = text; };
        open.clearMessages = [this] { ++clears; };
    }

    // Each call writes a new file, src1.txt, src2.txt and so on, in the fixture's temporary
    // folder.
    QString sourceFile(const QByteArray& bytes)
    {
        const QString file = sources.filePath(u"src"_s + QString::number(++made) + u".txt"_s);
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        return file;
    }

    QTemporaryDir sources;
    int made = 0;
    QPlainTextEdit editor;
    std::unique_ptr<SourceFiles> files;
    RecentFileOpen open;
    QString status;
    int clears = 0;
    QList<bool> work;
    QString lastFileName;
};

TEST_F(RecentOpenTest, ChosenFileOpensWithoutTrailingBlanksAndLeadsTheList)
{
    const QString chosen = sourceFile("MAIN\tSTART   \n\tLAD\tGR1,0\t\t\n\tRET \n\tEND\n");
    showList({sourceFile("A\tSTART\n"), chosen});

    DropDownMenuItemClick(menu.items[1], open);

    // Trailing blanks and tabs are cut from each line; the final newline leaves an empty last
    // line.
    EXPECT_EQ(editorLines(&editor), (QStringList{u"MAIN\tSTART"_s, u"\tLAD\tGR1,0"_s, u"\tRET"_s,
                                                 u"\tEND"_s, QString()}));
    EXPECT_FALSE(files->isModified());
    EXPECT_EQ(files->GetFilenameAtPresent(), chosen);
    EXPECT_EQ(status, chosen);
    EXPECT_EQ(lastFileName, chosen);
    EXPECT_EQ(stored().value(0), chosen);
    EXPECT_EQ(dropDownCaption(menu.items[0]), chosen);
    EXPECT_EQ(work, (QList<bool>{true, false}));
    EXPECT_EQ(clears, 1);
}

TEST_F(RecentOpenTest, GoneFileIsTakenOffTheList)
{
    const QString gone = sources.filePath(u"gone.txt"_s);
    const QStringList paths = {sourceFile("A\n"), gone, sourceFile("B\n")};
    showList(paths);
    editor.setPlainText(u"kept"_s);
    MessageRecorder boxes;

    // A missing file opens nothing and returns an empty path, and it is taken off both the menu
    // and the settings, leaving a count of 2.
    EXPECT_TRUE(PopupOpenMenuItemClick(menu.items[1], open).isEmpty());

    EXPECT_EQ(boxes.texts, QStringList{u"The file is not found at the location. The filename "
                                       u"will be removed off\nfrom the menu list.  E913C26B"_s});
    EXPECT_EQ(shownCaptions(), (QStringList{paths[0], paths[2]}));
    EXPECT_EQ(stored(), (QStringList{paths[0], paths[2]}));
    EXPECT_EQ(storedInt("OpenMenu", "RecentMaxFileKazu"), 2);
    EXPECT_EQ(editor.toPlainText(), u"kept"_s);
    EXPECT_EQ(work, (QList<bool>{true, false}));
}

TEST_F(RecentOpenTest, ClickOpensTheSlotNotTheCaption)
{
    const QString file = sourceFile("SLOT\tSTART\n");
    showList({file});
    MemIniFile ini(path());
    // The caption stored under key 2 of DropDownMenuItem shows on item 0, yet the click opens the
    // path in the item's slot.
    ini.WriteString(u"DropDownMenuItem"_s, u"2"_s, u"My first program"_s);
    RecentFileList list(1);

    list.LoadDropDownMenuItems(ini, menu);

    EXPECT_EQ(dropDownCaption(menu.items[0]), u"My first program"_s);
    ASSERT_EQ(list.entries().size(), 1);
    EXPECT_EQ(list.entries().at(0).text, u"My first program"_s);
    EXPECT_EQ(PopupOpenMenuItemClick(menu.items[0], open), file);
    EXPECT_EQ(editorLines(&editor).value(0), u"SLOT\tSTART"_s);
}

TEST_F(RecentOpenTest, ClickFromSomethingElseIsRefused)
{
    QAction stranger;
    MessageRecorder boxes;
    // An action that is not one of the menu's items is refused with a box, yet the file-work state
    // is still switched on and off once.
    EXPECT_TRUE(PopupOpenMenuItemClick(&stranger, open).isEmpty());
    EXPECT_EQ(boxes.texts, QStringList{u"The cast has failed.\nPopupOpenMenuItemClick(), Main.\n"
                                       u"Please try it again. You should \n"
                                       u"carefully click the tool buttons one by one."_s});
    EXPECT_EQ(work, (QList<bool>{true, false}));
}

TEST_F(RecentOpenTest, RunningMachineKeptOpensNothing)
{
    showList({sourceFile("A\n")});
    // Returning -1 from the run question stops the open before any file work begins, so work stays
    // empty.
    open.queryKExitIfRunning = [] { return -1; };
    editor.setPlainText(u"kept"_s);

    EXPECT_TRUE(PopupOpenMenuItemClick(menu.items[0], open).isEmpty());
    EXPECT_EQ(editor.toPlainText(), u"kept"_s);
    EXPECT_TRUE(work.isEmpty());
}

// A recent file the system cannot be asked about, behind a folder closed to the user, may well
// be there: its load says it cannot be opened, and it stays in the list.
TEST(RecentOpenWindow, AFileBehindAClosedFolderStaysListed)
{
    QuietForm quiet;
    const QString closed = quiet.dir.filePath(u"closed"_s);
    ASSERT_TRUE(QDir().mkpath(closed));
    const QString path = closed + u"/prog.txt"_s;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("MAIN\tSTART\n\tRET\n\tEND\n");
    }
    ReadWriteRecentFileAtIniFile(quiet.form.recentMenu(), path, 9);
    quiet.form.Memo->setPlainText(u"kept"_s);
    quiet.form.Memo->document()->setModified(false);
    const QFileDevice::Permissions open =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // Without the owner's execute bit, the folder's entries cannot be looked up, so the file can
    // be neither examined nor opened.
    ASSERT_TRUE(QFile::setPermissions(closed, open & ~QFileDevice::ExeOwner));
    {
        const UserPermissions user;
        quiet.form.dropDownMenuItem(0)->trigger();
    }
    // The permissions are restored before any check, so the temporary folder can still be emptied
    // even when a check fails.
    ASSERT_TRUE(QFile::setPermissions(closed, open));

    EXPECT_EQ(quiet.boxes.texts, QStringList{fileOpenErrorText(path)});
    EXPECT_EQ(recentFilePaths(quiet.form.recentMenu()).value(0), path);
    EXPECT_EQ(quiet.form.Memo->toPlainText(), u"kept"_s);
}

} // namespace
