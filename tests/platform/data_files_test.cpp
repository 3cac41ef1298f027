// Tests of where the program's data files are looked for: beside it, its prefix and source tree.
#include "platform/data_files.h"

#include "support/current_folder.h"
#include "support/data_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

bool putFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

// An installed program in prefix/bin, and a current folder elsewhere that holds the same names.
class DataFilesTest : public ::testing::Test {
protected:
    QString prefix(const QString& rel) const { return QDir(root_.path()).filePath(rel); }
    QString elsewhere(const QString& rel) const { return QDir(cwd_.path()).filePath(rel); }

    void SetUp() override
    {
        QDir().mkpath(prefix(u"bin"_s));
        ASSERT_TRUE(putFile(elsewhere(u"Help_html/en/index.html"_s)));
        ASSERT_TRUE(putFile(elsewhere(u"SRC/CopyVorkentaENU.txt"_s)));
        ASSERT_TRUE(putFile(elsewhere(u"OnlyHere.txt"_s)));
    }

    QTemporaryDir root_;
    QTemporaryDir cwd_;
    CurrentFolder inCwd_{cwd_.path()};
};

TEST_F(DataFilesTest, AProgramOutsideItsBuildTreeLooksBesideItselfThenInItsPrefixShare)
{
    const QStringList folders = dataFolderCandidates(prefix(u"bin"_s));
    ASSERT_GE(folders.size(), 3);
    EXPECT_EQ(folders.at(0), prefix(u"bin"_s));
    EXPECT_EQ(folders.at(1), prefix(u"share/vorkenta"_s));
    EXPECT_EQ(folders.at(2), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    EXPECT_FALSE(folders.contains(QDir::cleanPath(QStringLiteral(VORKENTA_SOURCE_DIR))));
    EXPECT_FALSE(folders.contains(QDir::currentPath()));
}

// `make run` starts the program where the build put it, and the tests run where theirs are:
// both find their help pages and samples in the source tree.
TEST_F(DataFilesTest, AProgramInItsBuildTreeAlsoLooksInTheSourceTree)
{
    const QString source = QDir::cleanPath(QStringLiteral(VORKENTA_SOURCE_DIR));
    for (const QString& program :
         {QStringLiteral(VORKENTA_PROGRAM_DIR), QCoreApplication::applicationDirPath()}) {
        SCOPED_TRACE(program.toStdString());
        const QStringList folders = dataFolderCandidates(program);
        ASSERT_TRUE(folders.contains(source));
        EXPECT_GT(folders.indexOf(source),
                  folders.indexOf(QDir::cleanPath(program + u"/../share/vorkenta"_s)));
        for (const QString& file : {u"SRC/CopyVorkentaENU.txt"_s, u"Help_html/en/index.html"_s,
                                    u"Help_html/ja/index.html"_s})
            EXPECT_EQ(locateDataIn(folders, file), source + u'/' + file);
    }
}

// A look made on another thread judges by the places taken when it was made: a program that ends
// while the look still runs can no longer tell its own folder, and a sample of its source tree
// then taken for a shipped one was copied into the folder the program was started from.
TEST(DataPlaces, TellTheSourceTreeByThePlacesTakenNotByTheProgramAtTheTime)
{
    const QString source = QDir::cleanPath(QStringLiteral(VORKENTA_SOURCE_DIR));
    const QString sample = source + u"/SRC/CopyVorkentaENU.txt"_s;
    QTemporaryDir user;
    ASSERT_TRUE(user.isValid());
    DataPlaces places = dataPlaces();
    EXPECT_EQ(places.sourceTree, source);
    places.folders = {source};
    places.userFolder = user.path();
    EXPECT_TRUE(isInSourceTree(sample, places));
    EXPECT_FALSE(isShippedFile(sample, places));
    EXPECT_TRUE(userCopyOfShippedFile(sample, places).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(user.filePath(u"SRC"_s)));

    // Places without a source tree are those of an installed program, whatever this one is.
    places.sourceTree.clear();
    EXPECT_FALSE(isInSourceTree(sample, places));
    EXPECT_TRUE(isShippedFile(sample, places));
    EXPECT_EQ(userCopyOfShippedFile(sample, places), user.filePath(u"SRC/CopyVorkentaENU.txt"_s));
}

// The file beside a program in its build tree counts only as the build wrote it, in the folder
// it names; anything else is passed over, and the program looks where an installed one looks.
TEST(BuildTreeSource, TheFileCountsOnlyInTheFolderItNamesAndWhenWellMade)
{
    QTemporaryDir root;
    const QString build = root.filePath(u"build"_s);
    const QString source = root.filePath(u"source"_s);
    const QString elsewhere = root.filePath(u"elsewhere"_s);
    for (const QString& folder : {build, source, elsewhere})
        ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::link(build, root.filePath(u"link"_s)));
    const QByteArray written = "# Written by the build.\nprogram=" + QFile::encodeName(build) +
                               "\nsource=" + QFile::encodeName(source) + '\n';
    const QByteArray names =
        "program=" + QFile::encodeName(build) + "\nsource=" + QFile::encodeName(source);
    enum class Kind { File, Nothing, Folder, Pipe };
    struct Case {
        const char* name;
        QByteArray text;
        bool found;
        Kind kind = Kind::File;
        const char* program = "build";
    };
    const Case cases[] = {
        {"as the build writes it", written, true},
        {"no final line end", names, true},
        {"the folder reached through a link", written, true, Kind::File, "link"},
        {"copied along to another folder", written, false, Kind::File, "elsewhere"},
        {"no file", {}, false, Kind::Nothing},
        {"a folder by its name", {}, false, Kind::Folder},
        {"a pipe by its name", {}, false, Kind::Pipe},
        {"empty", {}, false},
        {"no program line", "source=" + QFile::encodeName(source) + '\n', false},
        {"no source line", "program=" + QFile::encodeName(build) + '\n', false},
        {"a line of another kind", written + "prefix=/usr\n", false},
        {"a line twice", written + "source=/\n", false},
        {"a relative source", "program=" + QFile::encodeName(build) + "\nsource=source\n", false},
        {"a missing source", names + "/gone", false},
        {"a zero byte", written + '\0', false},
        {"longer than the bound", written + '#' + QByteArray(16 * 1024, 'x') + '\n', false},
    };
    const QString file = QDir(build).filePath(QString::fromUtf16(kBuildTreeFile));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file);
        QDir(build).rmdir(QString::fromUtf16(kBuildTreeFile));
        const QString program = root.filePath(QString::fromLatin1(c.program));
        if (c.kind == Kind::File) {
            QFile marker(file);
            ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
            ASSERT_EQ(marker.write(c.text), c.text.size());
            marker.close();
            // A copy taken elsewhere with the program holds the same text.
            if (program == elsewhere) {
                ASSERT_TRUE(QFile::copy(
                    file, QDir(elsewhere).filePath(QString::fromUtf16(kBuildTreeFile))));
            }
        } else if (c.kind == Kind::Folder) {
            ASSERT_TRUE(QDir(build).mkdir(QString::fromUtf16(kBuildTreeFile)));
        } else if (c.kind == Kind::Pipe) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        }
        EXPECT_EQ(buildTreeSource(program), c.found ? source : QString());
        EXPECT_EQ(dataFolderCandidates(program).contains(source), c.found);
    }
}

TEST_F(DataFilesTest, FilesAreFoundBesideTheProgramOrInThePrefixShareNeverInTheCurrentFolder)
{
    ASSERT_TRUE(putFile(prefix(u"share/vorkenta/Help_html/en/index.html"_s)));
    ASSERT_TRUE(putFile(prefix(u"share/vorkenta/SRC/CopyVorkentaENU.txt"_s)));
    ASSERT_TRUE(putFile(prefix(u"bin/SRC/CopyVorkentaENU.txt"_s)));
    const struct {
        const char* name;
        QString relative;
        QString found;
    } cases[] = {
        {"only in the share folder", u"Help_html"_s, prefix(u"share/vorkenta/Help_html"_s)},
        {"a file in the share folder", u"Help_html/en/index.html"_s,
         prefix(u"share/vorkenta/Help_html/en/index.html"_s)},
        {"beside the program first", u"SRC/CopyVorkentaENU.txt"_s,
         prefix(u"bin/SRC/CopyVorkentaENU.txt"_s)},
        {"only in the current folder", u"OnlyHere.txt"_s, QString()},
    };
    const QStringList folders = dataFolderCandidates(prefix(u"bin"_s));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(locateDataIn(folders, c.relative), c.found);
    }
}

TEST_F(DataFilesTest, ReplacedFoldersAreTheOnesLookedInUntilRestored)
{
    const QStringList own = dataFolders();
    EXPECT_EQ(own, dataFolderCandidates(QCoreApplication::applicationDirPath()));
    ASSERT_TRUE(putFile(prefix(u"share/vorkenta/Help_html/en/index.html"_s)));
    {
        DataFolders replaced({prefix(u"share/vorkenta"_s)});
        EXPECT_EQ(dataFolders(), QStringList{prefix(u"share/vorkenta"_s)});
        EXPECT_EQ(locateData(u"Help_html"_s), prefix(u"share/vorkenta/Help_html"_s));
    }
    EXPECT_EQ(dataFolders(), own);
}

// New sources go to "SRC" of the start folder while that can be written or made, else to
// "SRC" of the user's data folder, where the sample's copy goes then; a link to nowhere
// makes no folder.
TEST(UserSourceFolder, TheStartFoldersSrcWhenItCanTakeFilesElseTheUsersOwn)
{
    QTemporaryDir root;
    const QString user = root.filePath(u"user"_s);
    UserDataFolder own(user);
    struct Case {
        const char* name;
        const char* start;
        bool userFolder;
    };
    ASSERT_TRUE(QDir().mkpath(root.filePath(u"made/SRC"_s)));
    ASSERT_TRUE(QDir().mkpath(root.filePath(u"empty"_s)));
    ASSERT_TRUE(putFile(root.filePath(u"blocked/SRC"_s)));
    ASSERT_TRUE(putFile(root.filePath(u"a file"_s)));
    ASSERT_TRUE(QDir().mkpath(root.filePath(u"linked"_s)));
    ASSERT_TRUE(QFile::link(root.filePath(u"nowhere"_s), root.filePath(u"linked/SRC"_s)));
    for (const Case& c :
         {Case{"SRC is there", "made", false}, Case{"SRC can be made", "empty", false},
          Case{"a file holds the name SRC", "blocked", true},
          Case{"the start is a file", "a file", true}, Case{"the start is gone", "gone", true},
          Case{"SRC is a link to nowhere", "linked", true}}) {
        SCOPED_TRACE(c.name);
        const QString start = root.filePath(QString::fromLatin1(c.start));
        EXPECT_EQ(userSourceFolder(start), c.userFolder ? user + u"/SRC"_s : start + u"/SRC"_s);
    }
}

} // namespace
