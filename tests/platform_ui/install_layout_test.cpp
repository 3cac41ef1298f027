// Tests of an installed copy: program, data and menu entry under the prefix, found from elsewhere.
#include "dialogs/help_pages.h"
#include "platform/data_files.h"
#include "settings/settings_keys.h"

#include "support/current_folder.h"
#include "support/data_folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// This build installed into a fresh prefix, stripped as a packager's tools strip a program.
class InstalledCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(prefix_.isValid());
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(VORKENTA_CMAKE_COMMAND),
                      {u"--install"_s, QStringLiteral(VORKENTA_BUILD_DIR), u"--prefix"_s,
                       prefix_.path(), u"--strip"_s});
        ASSERT_TRUE(install.waitForFinished(120000));
        ASSERT_EQ(install.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();
    }
    QString installed(const QString& rel) const { return QDir(prefix_.path()).filePath(rel); }

    QTemporaryDir prefix_;
};

TEST_F(InstalledCopy, PutsTheProgramItsDataAndItsMenuEntryUnderThePrefix)
{
    EXPECT_TRUE(QFileInfo(installed(u"bin/vorkenta"_s)).isExecutable());
    for (const QString& rel :
         {u"share/vorkenta/SRC/CopyVorkentaENU.txt"_s, u"share/vorkenta/SRC/CopyVorkentaJPN.txt"_s,
          u"share/vorkenta/SRC/copyVorkentaJPN.txt"_s, u"share/applications/vorkenta.desktop"_s,
          u"share/icons/hicolor/scalable/apps/vorkenta.svg"_s}) {
        EXPECT_TRUE(QFileInfo(installed(rel)).isFile()) << rel.toStdString();
    }
    // The help set comes along whole, whatever pages the source tree holds.
    const QString sourceHelp = QStringLiteral(VORKENTA_SOURCE_DIR "/Help_html");
    QDirIterator pages(sourceHelp, QDir::Files, QDirIterator::Subdirectories);
    while (pages.hasNext()) {
        const QString rel = QDir(sourceHelp).relativeFilePath(pages.next());
        EXPECT_TRUE(QFileInfo(installed(u"share/vorkenta/Help_html/"_s + rel)).isFile())
            << rel.toStdString();
    }

    QFile entry(installed(u"share/applications/vorkenta.desktop"_s));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(entry.readAll()).split(u'\n');
    for (const QString& line : {u"[Desktop Entry]"_s, u"Type=Application"_s, u"Exec=vorkenta"_s,
                                u"Icon=vorkenta"_s, u"Categories=Education;ComputerScience;"_s})
        EXPECT_TRUE(lines.contains(line)) << line.toStdString();
}

// The installed program, started from another folder, looks where it lives: the folders of
// prefix/bin, as its own executable's folder gives them.
TEST_F(InstalledCopy, StartedFromAnotherFolderFindsTheHelpIndexAndTheSamples)
{
    const QString shippedIndex = QStringLiteral(VORKENTA_SOURCE_DIR "/Help_html/en/index.html");
    if (!QFileInfo(shippedIndex).isFile()) {
        // A stand-in while the source tree has no page set.
        QDir().mkpath(installed(u"share/vorkenta/Help_html/en"_s));
        QFile page(installed(u"share/vorkenta/Help_html/en/index.html"_s));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    }
    QTemporaryDir elsewhere;
    QDir(elsewhere.path()).mkpath(u"Help_html/en"_s);
    CurrentFolder started(elsewhere.path());
    DataFolders asInstalled(dataFolderCandidates(installed(u"bin"_s)));

    const QString share = installed(u"share/vorkenta"_s);
    EXPECT_EQ(help::helpDir(), share + u"/Help_html"_s);
    EXPECT_TRUE(QFileInfo(help::helpDir() + u"/en/index.html"_s).isFile());
    EXPECT_EQ(settings::sampleSourcePath(QDir::currentPath(), 1),
              share + u"/SRC/CopyVorkentaENU.txt"_s);
    EXPECT_EQ(settings::sampleSourcePath(QDir::currentPath(), 0),
              share + u"/SRC/CopyVorkentaJPN.txt"_s);
    // The first start opens the user's own copy below the folder it was started in.
    for (const int english : {1, 0}) {
        const QString name = english ? u"SRC/CopyVorkentaENU.txt"_s : u"SRC/CopyVorkentaJPN.txt"_s;
        const QString own = QDir(elsewhere.path()).filePath(name);
        EXPECT_EQ(settings::userSampleSource(QDir::currentPath(), english), own);
        QFile copy(own);
        QFile shipped(QDir(share).filePath(name));
        ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), shipped.readAll());
    }
}

// The installed files name no folder of the machine that built them, neither in UTF-8 nor in
// UTF-16 as Qt's string literals hold text, so the same sources build the same program anywhere.
// A build with the sanitizers holds the names of the sources it compiled, whole, for its
// reports: those alone are let pass there.
TEST_F(InstalledCopy, NamesNoFolderOfTheMachineThatBuiltIt)
{
#ifdef __SANITIZE_ADDRESS__
    const bool sanitized = true;
#else
    const bool sanitized = false;
#endif
    QStringList folders;
    for (const QString& folder :
         {QStringLiteral(VORKENTA_SOURCE_DIR), QStringLiteral(VORKENTA_BUILD_DIR)})
        folders << folder << QDir(folder).canonicalPath();
    folders.removeDuplicates();
    const auto sourceName = [](const QByteArray& bytes, qsizetype at) {
        if (at > 0 && bytes.at(at - 1) != '\0')
            return false;
        const QByteArray text = bytes.mid(at, bytes.indexOf('\0', at) - at);
        return text.endsWith(".h") || text.endsWith(".cpp") || text.endsWith(".cxx") ||
               text.endsWith(".hxx");
    };
    QStringEncoder toUtf16(QStringEncoder::Utf16LE);
    int scanned = 0;
    QDirIterator files(prefix_.path(), QDir::Files | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QByteArray bytes = file.readAll();
        ++scanned;
        for (const QString& folder : folders) {
            SCOPED_TRACE(file.fileName().toStdString() + " names " + folder.toStdString());
            const QByteArray utf16 = toUtf16.encode(folder);
            EXPECT_EQ(bytes.indexOf(utf16), -1) << "in UTF-16";
            const QByteArray utf8 = folder.toUtf8();
            for (qsizetype at = bytes.indexOf(utf8); at >= 0; at = bytes.indexOf(utf8, at + 1)) {
                if (!sanitized || !sourceName(bytes, at)) {
                    ADD_FAILURE() << "in UTF-8: " << bytes.mid(at, 200).toStdString();
                    break;
                }
            }
        }
    }
    // The program, the help pages, the samples, the menu entry and the icon.
    EXPECT_GT(scanned, 10);
}

} // namespace
