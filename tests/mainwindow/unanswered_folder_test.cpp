// Tests that a folder that has not answered is known by what paths lead to, not by how they are
// spelled: links are read up to it and never into it, and nothing is asked of it.
#include "mainwindow/unanswered_folder.h"
#include "support/home_folder.h"
#include "support/window_thread_folder_calls.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <string>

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
            {"away", "start/SRC/../../elsewhere"}, // a target that passes through it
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
    EXPECT_TRUE(folders.isOne(path("home/SRC")));
    EXPECT_FALSE(folders.isOne(path("home/SRC/sub")));
    EXPECT_EQ(folders.holderOf(path("mine/chain")), src());
    EXPECT_EQ(folders.holderOf(path("away/x.txt")), path("elsewhere"));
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
    expectUnasked(src(), [&](const QString& p) { return folder.passesOver(p); }, dir.path(),
                  {
                      {"start/SRC", true},
                      {"home/SRC", true},
                      {"mine/source", true},
                      {"mine/deep", true},
                      {"mine/chain", true},
                      {"mine/start", false},
                      {"mine/plain", false},
                      {"away", false},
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
        EXPECT_EQ(folder.instead(), dir.path());
        EXPECT_EQ(folder.placeFile(path("home/SRC/a.txt")), dir.filePath(u"a.txt"_s));
    }
    {
        const HomeFolder home(path("mine/plain"));
        EXPECT_EQ(folder.instead(), path("mine/plain"));
        EXPECT_EQ(folder.placeFolder(path("elsewhere")), path("elsewhere"));
        EXPECT_EQ(folder.placeFolder(path("mine")), path("mine/plain"));
    }
}

// With no folder left unanswered, nothing is read at all.
TEST_F(UnansweredFolderTest, NoFolderAsksNothing)
{
    const UnansweredFolder none;
    const WindowThreadFolderCalls calls(dir.path());
    EXPECT_FALSE(none.holds(path("home/SRC")));
    EXPECT_FALSE(none.listingAsks(path("start")));
    EXPECT_FALSE(none.passesOver(path("mine/chain")));
    EXPECT_TRUE(calls.calls().isEmpty()) << calls.calls().join(u'\n').toStdString();
}

} // namespace
