// Tests of the walk along a path's links: where ".." leads after a link, which names stay, the
// limit on links the system keeps, how a link is read, and a path's folder.
#include "platform/link_walk.h"
#include "support/current_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <tuple>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The outcome of walking a path to its end, each step told whether it may read.
struct Walked {
    QByteArray reached;   // where it ended, when it did
    int refusedErrno = 0; // errno of the step refused, 0 when none was
};

template <typename MayRead> Walked walk(const QByteArray& path, MayRead mayRead)
{
    LinkWalk walking(path);
    while (!walking.atEnd()) {
        const LinkWalk::Step step = walking.step(mayRead(walking));
        if (step == LinkWalk::Step::Loop || step == LinkWalk::Step::Refused)
            return {{}, errno};
    }
    return {walking.reached(), 0};
}

Walked readingEverything(const QByteArray& path)
{
    return walk(path, [](const LinkWalk&) { return true; });
}

// As the names a dialog returns are told: a name is read only when a ".." steps out of it.
Walked readingBeforeDotDot(const QByteArray& path)
{
    return walk(path, [](const LinkWalk& walking) { return walking.stepsOut(); });
}

// A folder "sub/deep" with a file "f.txt", "lnk" a relative link to "sub/deep", "lnk2" a link to
// "lnk", and "abs" an absolute link to "sub/deep".
class LinkWalkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(u"sub/deep"_s));
        QFile file(dir.filePath(u"f.txt"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(QFile::link(u"sub/deep"_s, dir.filePath(u"lnk"_s)));
        ASSERT_TRUE(QFile::link(u"lnk"_s, dir.filePath(u"lnk2"_s)));
        ASSERT_TRUE(QFile::link(dir.filePath(u"sub/deep"_s), dir.filePath(u"abs"_s)));
    }

    QByteArray path(const char* relative) const
    {
        return QFile::encodeName(dir.path()) + (*relative ? "/" : "") + relative;
    }

    QTemporaryDir dir;
};

// A ".." steps out of where the path has led: out of a link's target, not its name. Read only
// before "..", the other links keep their names; read everywhere, each leads where it goes. What
// the system refuses (a ".." after a file or a missing name) is refused with its reason.
TEST_F(LinkWalkTest, DotDotStepsOutOfWhereTheLinkLeads)
{
    struct Case {
        const char* path;
        const char* namesKept; // read before ".." only; null when refused
        const char* followed;  // read everywhere; null when refused
        int refusedErrno;
    };
    const Case cases[] = {
        {"lnk/..", "sub", "sub", 0},
        {"lnk/../x", "sub/x", "sub/x", 0},
        {"lnk2/../..", "", "", 0},
        {"abs/../x", "sub/x", "sub/x", 0},
        {"sub/deep/../x", "sub/x", "sub/x", 0},
        {"lnk/x", "lnk/x", "sub/deep/x", 0},
        {"sub//./deep/x", "sub/deep/x", "sub/deep/x", 0},
        {"f.txt/../x", nullptr, nullptr, ENOTDIR},
        {"missing/../x", nullptr, nullptr, ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        for (const auto& [walked, expected] :
             {std::pair{readingBeforeDotDot(path(c.path)), c.namesKept},
              std::pair{readingEverything(path(c.path)), c.followed}}) {
            if (expected) {
                EXPECT_EQ(walked.reached, path(expected));
                EXPECT_EQ(walked.refusedErrno, 0);
            } else {
                EXPECT_TRUE(walked.reached.isEmpty()) << walked.reached.toStdString();
                EXPECT_EQ(walked.refusedErrno, c.refusedErrno);
            }
        }
    }
}

// The root's ".." is the root, and a relative path's leading ".." stays, as the system reads
// them; a relative path is read from the current folder.
TEST_F(LinkWalkTest, DotDotAtTheRootAndAtTheStartOfARelativePath)
{
    EXPECT_EQ(readingEverything("/../..").reached, "/");
    EXPECT_EQ(readingEverything("/../tmp").reached, "/tmp");
    const CurrentFolder inDir(dir.path());
    ASSERT_TRUE(inDir.ok());
    EXPECT_EQ(readingEverything("lnk/../x").reached, "sub/x");
    EXPECT_EQ(readingEverything("sub/../../x").reached, "../x");
    EXPECT_EQ(readingEverything("sub/..").reached, ".");
}

// The walk follows as many links as the system does on one path, and calls one more a loop,
// as the system does.
TEST_F(LinkWalkTest, FollowsAsManyLinksAsTheSystemAndNoMore)
{
    for (const int links : {kLinksOnAPath, kLinksOnAPath + 1}) {
        SCOPED_TRACE(links);
        QTemporaryDir chain;
        ASSERT_TRUE(chain.isValid());
        const QByteArray base = QFile::encodeName(chain.path()) + '/';
        QFile end(chain.filePath(u"end"_s));
        ASSERT_TRUE(end.open(QIODevice::WriteOnly));
        for (int i = 0; i < links; ++i) {
            const QByteArray target = i + 1 == links ? "end" : "l" + QByteArray::number(i + 1);
            ASSERT_EQ(
                ::symlink(target.constData(), (base + 'l' + QByteArray::number(i)).constData()), 0);
        }
        const int fd = ::open((base + "l0").constData(), O_RDONLY | O_CLOEXEC);
        const int systemErrno = fd < 0 ? errno : 0;
        if (fd >= 0)
            ::close(fd);
        const Walked walked = readingEverything(base + "l0");
        EXPECT_EQ(walked.refusedErrno, systemErrno);
        EXPECT_EQ(walked.reached, systemErrno == 0 ? base + "end" : QByteArray());
        EXPECT_EQ(systemErrno, links > kLinksOnAPath ? ELOOP : 0);
    }
}

// A link's target is read byte for byte and whole, the longest the system takes included; a
// name that is no link, or none, is told apart from one that cannot be read.
TEST_F(LinkWalkTest, ALinkIsReadAsItsBytes)
{
    const QByteArray longest = QByteArray(PATH_MAX - 3, 'a') + "/b";
    for (const QByteArray& target : {QByteArray("x"), QByteArray("sjis\x82\xa0/../y"), longest}) {
        const QByteArray link = path("read");
        ::unlink(link.constData());
        ASSERT_EQ(::symlink(target.constData(), link.constData()), 0) << target.size();
        QByteArray read;
        EXPECT_EQ(readLink(link, &read), LinkRead::Link);
        EXPECT_EQ(read, target);
    }
    QByteArray unread;
    EXPECT_EQ(readLink(path("f.txt"), &unread), LinkRead::NotALink);
    EXPECT_EQ(readLink(path("missing"), &unread), LinkRead::NotALink);
    EXPECT_EQ(readLink(path("f.txt/x"), &unread), LinkRead::Unreadable);
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_TRUE(unread.isEmpty());
}

// A path's folder is its text before the last "/", as the system reads it: "." for a name
// alone, "/" for a name in the root, and its ".." kept.
TEST(PathFolder, IsTheTextBeforeTheLastSlash)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a.cas", "."},  {"/a.cas", "/"}, {"dir/a.cas", "dir"}, {"/x/lnk/../a.cas", "/x/lnk/.."},
        {"dir/", "dir"},
    };
    for (const auto& [path, folder] : cases) {
        EXPECT_EQ(folderOf(QByteArray(path)), QByteArray(folder)) << path;
        EXPECT_EQ(folderOf(QString::fromLatin1(path)), QString::fromLatin1(folder)) << path;
    }
}

// A path's last name is its text after the last "/"; a name joins a folder with one "/", and a
// relative path is made whole from the current folder, its ".." and "/" at the end kept.
TEST(PathPieces, AreTakenAndJoinedAsTheSystemReadsThem)
{
    const std::pair<const char*, const char*> names[] = {
        {"a.cas", "a.cas"}, {"/a.cas", "a.cas"}, {"dir/", ""}, {"/x/lnk/..", ".."}};
    for (const auto& [path, name] : names)
        EXPECT_EQ(lastNameOf(QByteArray(path)), QByteArray(name)) << path;
    const std::tuple<const char*, const char*, const char*> joins[] = {
        {"", "a", "a"}, {"/", "a", "/a"}, {"dir", "a", "dir/a"}, {"dir/", "a", "dir/a"}};
    for (const auto& [folder, name, path] : joins)
        EXPECT_EQ(joinedPath(QByteArray(folder), QByteArray(name)), QByteArray(path)) << path;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CurrentFolder there(dir.path());
    ASSERT_TRUE(there.ok());
    const QByteArray current = QFile::encodeName(QDir::currentPath());
    EXPECT_EQ(absolutePathOf(QByteArray("lnk/../a/")), current + "/lnk/../a/");
    EXPECT_EQ(absolutePathOf(u"/x/../a"_s), QByteArray("/x/../a"));
}

} // namespace
