// Tests that a folder that has not answered is known by what paths lead to, not by how they are
// spelled: links are read up to it and never into it, and nothing is asked of it.
#include "folder_rule/unanswered_folder.h"
#include "support/home_folder.h"
#include "support/mount_table_text.h"
#include "support/window_thread_folder_calls.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A start folder that holds the source folder, which has not answered, and the ways a path
// reaches it: a home folder that is a link to the start folder, links into the source folder
// and to it, a chain of links, a loop, and places that lead elsewhere.
class UnansweredFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char* folder : {"start/SRC/sub", "start/other", "mine/plain", "elsewhere"})
            ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromLatin1(folder)));
        const std::pair<const char*, const char*> links[] = {
            {"home", "start"},                 // a home folder given as a link
            {"mine/source", "../start/SRC"},   // a link to the folder
            {"mine/deep", "../start/SRC/sub"}, // a link into it
            {"mine/start", "../start"},        // a link to the folder above it
            {"mine/up", ".."},                 // a link up the tree
            {"mine/chain", "source"},          // a link to a link to it
            {"loop1", "loop2"},                // links that never end
            {"loop2", "loop1"},
            {"mine/away", "../start/SRC/../../elsewhere"}, // a target that passes through it
        };
        for (const auto& [link, target] : links)
            ASSERT_TRUE(QFile::link(QString::fromLatin1(target), path(link)));
    }

    QString path(const char* relative) const { return dir.filePath(QString::fromLatin1(relative)); }
    QString src() const { return path("start/SRC"); }
    UnansweredFolder bound() const { return UnansweredFolder({src()}); }

    QTemporaryDir dir;
};

struct PathCase {
    const char* path;
    bool expected;
};

// Runs ask on each case while every call that names or reaches the folder is noted: none may be.
void expectUnasked(const QString& folder, const std::function<bool(const QString&)>& ask,
                   const QString& root, std::initializer_list<PathCase> cases)
{
    for (const PathCase& c : cases) {
        const WindowThreadFolderCalls calls(folder);
        EXPECT_EQ(ask(root + u'/' + QString::fromLatin1(c.path)), c.expected) << c.path;
        EXPECT_TRUE(calls.calls().isEmpty())
            << c.path << ": " << calls.calls().join(u'\n').toStdString();
    }
}

TEST_F(UnansweredFolderTest, HoldsWhatLiesInItByWhereItsLinksLead)
{
    const UnansweredFolder folder = bound();
    expectUnasked(src(), [&](const QString& p) { return folder.holds(p); }, dir.path(),
                  {
                      {"start/SRC", true},
                      {"start/SRC/sub/a.txt", true},
                      {"start/SRC/missing/../b.txt", true},
                      {"home/SRC", true},
                      {"home/SRC/last.txt", true},
                      {"mine/source", true},
                      {"mine/deep/a.txt", true},
                      {"mine/up/start/SRC", true},
                      {"mine/chain/x.txt", true},
                      {"mine/away/x.txt", true},
                      {"start", false},
                      {"start/other", false},
                      {"mine", false},
                      {"mine/start", false},
                      {"elsewhere/SRC", false},
                      {"loop1/a.txt", false},
                      {"start/SRCX", false},
                  });
}

// The folder a path lies in is told by the name it has among the folders, however the path
// reaches it.
TEST_F(UnansweredFolderTest, TellsWhichFolderHoldsAPath)
{
    const UnansweredFolder folders({src(), path("elsewhere")});
    const WindowThreadFolderCalls calls(src());
    EXPECT_EQ(folders.holderOf(path("home/SRC")), src());
    EXPECT_EQ(folders.holderOf(path("home/SRC/sub")), src());
    EXPECT_EQ(folders.holderOf(path("mine/chain")), src());
    EXPECT_EQ(folders.holderOf(path("mine/up/elsewhere/x.txt")), path("elsewhere"));
    // The path to elsewhere passes through the source folder, which it would ask.
    EXPECT_EQ(folders.holderOf(path("mine/away/x.txt")), src());
    EXPECT_EQ(folders.holderOf(path("mine/plain")), QString());
    EXPECT_TRUE(calls.calls().isEmpty()) << calls.calls().join(u'\n').toStdString();
}

// A listing asks every entry and follows its links: it asks the folder from the folder it lies
// in, through a link to that folder, and from any folder that holds a link to or into it.
TEST_F(UnansweredFolderTest, AListingAsksItFromWhereverItsEntriesLead)
{
    const UnansweredFolder folder = bound();
    expectUnasked(src(), [&](const QString& p) { return folder.listingAsks(p); }, dir.path(),
                  {
                      {"start", true},
                      {"home", true},
                      {"start/SRC/sub", true},
                      {"mine", true},
                      {"mine/start", true},
                      {"mine/plain", false},
                      {"start/other", false},
                      {"elsewhere", false},
                  });
    EXPECT_FALSE(folder.listingAsks(dir.path()));
}

// A walk passes over the folder and every link to it or into it, asking none of them, and goes
// into what leads elsewhere.
TEST_F(UnansweredFolderTest, AWalkPassesOverItAndTheLinksThatLeadIntoIt)
{
    const UnansweredFolder folder = bound();
    expectUnasked(src(), [&](const QString& p) { return folder.passesOver(QFile::encodeName(p)); },
                  dir.path(),
                  {
                      {"start/SRC", true},
                      {"home/SRC", true},
                      {"mine/source", true},
                      {"mine/deep", true},
                      {"mine/chain", true},
                      {"mine/start", false},
                      {"mine/plain", false},
                      {"mine/away", true},
                      {"loop1", false},
                      {"start/other", false},
                  });
}

// A dialog that would open in a home folder whose listing asks the folder opens two above it.
TEST_F(UnansweredFolderTest, ADialogGoesElsewhereWhenTheHomeFolderListsIt)
{
    const UnansweredFolder folder = bound();
    {
        const HomeFolder home(path("home"));
        EXPECT_EQ(folder.fallbackFolder(), dir.path());
        EXPECT_EQ(folder.shownFile(path("home/SRC/a.txt")), dir.filePath(u"a.txt"_s));
    }
    {
        const HomeFolder home(path("mine/plain"));
        EXPECT_EQ(folder.fallbackFolder(), path("mine/plain"));
        EXPECT_EQ(folder.shownFolder(path("elsewhere")), path("elsewhere"));
        EXPECT_EQ(folder.shownFolder(path("mine")), path("mine/plain"));
    }
}

// With no folder left unanswered, nothing is read at all.
TEST_F(UnansweredFolderTest, NoFolderAsksNothing)
{
    const UnansweredFolder none;
    const WindowThreadFolderCalls calls(dir.path());
    EXPECT_FALSE(none.holds(path("home/SRC")));
    EXPECT_FALSE(none.listingAsks(path("start")));
    EXPECT_FALSE(none.passesOver(QFile::encodeName(path("mine/chain"))));
    EXPECT_TRUE(calls.calls().isEmpty()) << calls.calls().join(u'\n').toStdString();
}

// A share mounted beside the start folder (device 0:77 at share), mounted again in the home
// folder twice (the whole of it at home/bound, its folder "other" at home/view), and a local
// file system of its own at local; every other folder lies on the root file system. The source
// folder is a link into the share, so the whole share has not answered.
class UnansweredShareTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // A name that is not UTF-8 is removed by its bytes: the folder's own removal reads
        // names as text.
        ::unlink((QFile::encodeName(dir.path()) + "/sjis\x82\xa0").constData());
    }
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char* folder : {"start/sub", "share/SRC", "share/other", "home/bound",
                                   "home/view", "home/plain", "local/x", "elsewhere", "W/sub"})
            ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromLatin1(folder)));
        const std::pair<const char*, const char*> links[] = {
            {"start/SRC", "../share/SRC"},      // the source folder, on the share
            {"home/toshare", "../share/other"}, // another folder of the share
            {"home/wsub", "../start/sub"},      // ".." after it leads to the start folder
            {"home/away", "../elsewhere"},      // a link that leads elsewhere
            {"home/tolocal", "../local/x"},     // into another file system, which answers
        };
        for (const auto& [link, target] : links)
            ASSERT_TRUE(QFile::link(QString::fromLatin1(target), path(link)));
        // A folder named in Shift_JIS ("sjis" and a hiragana), a link to the start folder, and a
        // link in the home folder whose target holds that name: bytes that are not UTF-8.
        const QByteArray sjis = QFile::encodeName(dir.path()) + "/sjis\x82\xa0";
        ASSERT_EQ(::symlink("start", sjis.constData()), 0);
        ASSERT_EQ(
            ::symlink("../sjis\x82\xa0/SRC", QFile::encodeName(path("home/viasjis")).constData()),
            0);
    }

    QString path(const char* relative) const { return dir.filePath(QString::fromLatin1(relative)); }
    MountTable table() const
    {
        return MountTable::parse(mountTableText({{path("share"), "0:77"},
                                                 {path("home/bound"), "0:77"},
                                                 {path("home/view"), "0:77", u"/other"_s},
                                                 {path("local"), "8:5"}}));
    }
    // Every place the share is mounted, none of which may be asked anything.
    QList<WatchedFolder> mountPoints() const
    {
        return {{path("share"), Watch::MountPoint},
                {path("home/bound"), Watch::MountPoint},
                {path("home/view"), Watch::MountPoint}};
    }

    QTemporaryDir dir;
};

// A path lies in the place that has not answered wherever the share shows, and a box names the
// place it reached; the folder's own link is read, nothing of the share is.
TEST_F(UnansweredShareTest, EveryPlaceTheShareShowsHasNotAnswered)
{
    struct HolderCase {
        const char* path;
        const char* holder; // none for a path outside every place
    };
    const HolderCase cases[] = {
        {"start/SRC", "start/SRC"},
        {"start/SRC/a.txt", "start/SRC"},
        {"share/SRC/a.txt", "share/SRC"},
        {"share", "share"},
        {"share/other/a.txt", "share"},
        {"home/bound/a.txt", "home/bound"},
        {"home/view", "home/view"},
        {"home/toshare/a.txt", "share"},
        {"home/viasjis/a.txt", "start/SRC"},
        {"home/wsub/../SRC/a.txt", "start/SRC"},
        {"share/../home/plain", "share"},
        {"start", nullptr},
        {"start/sub", nullptr},
        {"home", nullptr},
        {"home/plain/a.txt", nullptr},
        {"home/away/a.txt", nullptr},
        {"home/tolocal/a.txt", nullptr},
        {"local/x", nullptr},
        {"W/SRC", nullptr},
    };
    for (const HolderCase& c : cases) {
        const WindowThreadFolderCalls calls(mountPoints());
        const UnansweredFolder share({path("start/SRC")}, table());
        EXPECT_EQ(share.holderOf(path(c.path)), c.holder ? path(c.holder) : QString()) << c.path;
        EXPECT_TRUE(calls.calls().isEmpty())
            << c.path << ": " << calls.calls().join(u'\n').toStdString();
    }
}

// A listing asks the share from a folder that holds one of its mount points or a link into it,
// and a walk passes over each of those, asking none.
TEST_F(UnansweredShareTest, ListingsAndWalksKeepOutOfEveryMount)
{
    struct ShareCase {
        const char* path;
        bool listingAsks;
        bool passedOver;
    };
    const ShareCase cases[] = {
        {"share", true, true},       {"home", true, false},          {"home/bound", true, true},
        {"home/view", true, true},   {"home/toshare", true, true},   {"home/viasjis", true, true},
        {"start", true, false},      {"start/SRC", true, true},      {"home/plain", false, false},
        {"home/away", false, false}, {"home/tolocal", false, false}, {"local", false, false},
        {"W", false, false},
    };
    const WindowThreadFolderCalls calls(mountPoints());
    const UnansweredFolder share({path("start/SRC")}, table());
    for (const ShareCase& c : cases) {
        EXPECT_EQ(share.listingAsks(path(c.path)), c.listingAsks) << c.path;
        EXPECT_EQ(share.passesOver(QFile::encodeName(path(c.path))), c.passedOver) << c.path;
    }
    // The walk's own entries, as the system lists them: bytes that are not UTF-8.
    EXPECT_FALSE(share.passesOver(QFile::encodeName(dir.path()) + "/sjis\x82\xa0"));
    EXPECT_TRUE(share.listingAsks(dir.path()));
    EXPECT_TRUE(calls.calls().isEmpty()) << calls.calls().join(u'\n').toStdString();
}

// The last file's folder on the share, known by its name: nothing on its path is read past the
// mount point, and the whole share has not answered.
TEST_F(UnansweredShareTest, AFolderOnTheShareByItsNameHoldsTheWholeShare)
{
    const WindowThreadFolderCalls calls(mountPoints());
    const UnansweredFolder share({path("share/other/deep")}, table());
    EXPECT_EQ(share.holderOf(path("home/bound/a.txt")), path("home/bound"));
    EXPECT_EQ(share.holderOf(path("start/SRC/a.txt")), path("share"));
    EXPECT_TRUE(share.listingAsks(path("home")));
    EXPECT_FALSE(share.holds(path("local/x")));
    EXPECT_TRUE(calls.calls().isEmpty()) << calls.calls().join(u'\n').toStdString();
}

// On the root file system the folder alone has not answered, at every place a mount of the root
// file system shows it, and the rest of that file system answers.
TEST_F(UnansweredShareTest, OnTheRootFileSystemTheFolderAloneHasNotAnswered)
{
    const MountTable rootShown = MountTable::parse(mountTableText(
        {{path("home/bound"), "254:0", dir.path()}, {path("home/view"), "254:0", path("W")}}));
    const UnansweredFolder folder({path("elsewhere")}, rootShown);
    EXPECT_EQ(folder.holderOf(path("elsewhere/a.txt")), path("elsewhere"));
    EXPECT_EQ(folder.holderOf(path("home/bound/elsewhere/a.txt")), path("home/bound/elsewhere"));
    EXPECT_FALSE(folder.holds(path("home/bound/start")));
    EXPECT_FALSE(folder.holds(path("home/view/sub")));
    EXPECT_FALSE(folder.holds(path("share/other")));
    EXPECT_TRUE(folder.listingAsks(path("home/bound")));
    EXPECT_FALSE(folder.listingAsks(path("home/view")));
}

// With two folders, reading the path of one stops at the places of the other: the source
// folder's link leads onto the share, where the last file's folder lies by its name.
TEST_F(UnansweredShareTest, ReadingOneFolderStopsAtTheOthersPlaces)
{
    const WindowThreadFolderCalls calls(mountPoints());
    const UnansweredFolder both({path("start/SRC"), path("share/other")}, table());
    EXPECT_EQ(both.holderOf(path("start/SRC/a.txt")), path("start/SRC"));
    EXPECT_EQ(both.holderOf(path("home/toshare/a.txt")), path("share/other"));
    EXPECT_EQ(both.holderOf(path("home/view")), path("home/view"));
    EXPECT_TRUE(calls.calls().isEmpty()) << calls.calls().join(u'\n').toStdString();
}

// With the start folder on a file system of its own, the source folder is judged where the
// thread that looks into it has got to: by its name before the thread tells anything, and while
// the thread reads an entry of the start folder's file system, the whole of that file system
// has not answered; once the thread has read the link into the share, the share alone has not.
// A link the thread may not read leaves the rest of the path to its names.
TEST_F(UnansweredShareTest, AFolderIsJudgedWhereItsThreadHasGotTo)
{
    const MountTable ownStart =
        MountTable::parse(mountTableText({{path("start"), "0:55"}, {path("share"), "0:77"}}));
    const QString src = path("start/SRC");
    const auto holderFor = [&](const FolderReading& reading, const char* at) {
        return UnansweredFolder(reading.judged(src, ownStart), ownStart).holderOf(path(at));
    };

    FolderReading reading;
    EXPECT_EQ(holderFor(reading, "start/sub/a.txt"), path("start"));
    reading.tell(QFile::encodeName(src));
    EXPECT_EQ(holderFor(reading, "start/sub/a.txt"), path("start"));

    EXPECT_EQ(reading.readLinks(src), QFile::encodeName(path("share/SRC")));
    EXPECT_EQ(reading.told(), QFile::encodeName(path("share/SRC")));
    EXPECT_EQ(holderFor(reading, "start/sub/a.txt"), QString());
    EXPECT_EQ(holderFor(reading, "share/other/a.txt"), path("share"));
    EXPECT_EQ(holderFor(reading, "start/SRC/a.txt"), path("share/SRC"));

    FolderReading held;
    const QByteArray start = QFile::encodeName(path("start"));
    EXPECT_EQ(held.readLinks(src, [&](const QByteArray& folder) { return folder != start; }),
              QFile::encodeName(src));
    EXPECT_EQ(holderFor(held, "start/sub/a.txt"), path("start"));

    // On the root file system the folder's name counts as well, as the box names it.
    FolderReading onRoot;
    onRoot.readLinks(src);
    EXPECT_EQ(UnansweredFolder(onRoot.judged(src, table()), table()).holderOf(path("start/SRC/a")),
              src);
}

// A dialog that would list the home folder, which holds mounts of the share, opens where no
// listing asks it: not two above the source folder either, which holds the share's mount point
// beside the start folder.
TEST_F(UnansweredShareTest, ADialogOpensWhereNoListingAsksTheShare)
{
    const WindowThreadFolderCalls calls(mountPoints());
    const UnansweredFolder share({path("start/SRC")}, table());
    const HomeFolder home(path("home"));
    const QString temporary = QDir::cleanPath(QDir::tempPath());
    EXPECT_EQ(share.fallbackFolder(), temporary);
    EXPECT_EQ(share.shownFolder(path("home")), temporary);
    EXPECT_EQ(share.shownFile(path("home/bound/a.txt")), temporary + u"/a.txt"_s);
    EXPECT_EQ(share.shownFolder(path("home/plain")), path("home/plain"));
    EXPECT_TRUE(calls.calls().isEmpty()) << calls.calls().join(u'\n').toStdString();
}

} // namespace
