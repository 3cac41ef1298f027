// New sources, their first save and find in files use the folder the sample's copy uses: "SRC"
// of the folder the program starts in, or "SRC" in the user's data folder when the start folder
// cannot hold it, and the home folder when neither can. Tried on the windows the program makes.
#include "dialogs/find_filename_form.h"
#include "file_commands/source_files.h"
#include "support/current_folder.h"
#include "support/data_folders.h"
#include "support/file_bytes.h"
#include "support/home_folder.h"
#include "support/start_windows.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// What stands where the folder "SRC" of the start folder would go.
enum class Src {
    Missing,
    Made,
    // A file blocks it, for any user, the superuser included.
    File,
    // A link to a folder that is not there: no folder can be made through it.
    DanglingLink,
};

struct StartFolder {
    const char* name;
    Src src;
    // A file where the user's data folder would go blocks it too.
    bool userDataBlocked;
};

class NewSourceFolder : public ::testing::TestWithParam<StartFolder> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir().mkpath(started));
        ASSERT_TRUE(QDir().mkpath(home));
        switch (GetParam().src) {
        case Src::Missing:
            break;
        case Src::Made:
            ASSERT_TRUE(QDir().mkpath(started + u"/SRC"_s));
            break;
        case Src::File:
            writeBytes(started + u"/SRC"_s, "not a folder");
            break;
        case Src::DanglingLink:
            ASSERT_TRUE(QFile::link(root.filePath(u"gone"_s), started + u"/SRC"_s));
            break;
        }
        if (GetParam().userDataBlocked)
            writeBytes(userData, "not a folder");
        startedThere.emplace(started);
        ASSERT_TRUE(startedThere->ok());
    }

    // Where new sources are to go: a folder that is there or can be made.
    QString expectedFolder() const
    {
        if (GetParam().src == Src::Missing || GetParam().src == Src::Made)
            return started + u"/SRC"_s;
        return GetParam().userDataBlocked ? home : userData + u"/SRC"_s;
    }

    QTemporaryDir root;
    const QString started = root.filePath(u"started"_s);
    const QString userData = root.filePath(u"user-data"_s);
    const QString home = root.filePath(u"home"_s);
    const HomeFolder homeFolder{home};
    const UserDataFolder own{userData};
    std::optional<CurrentFolder> startedThere;
};

TEST_P(NewSourceFolder, NewItsSaveAndFindInFilesUseTheSamplesFolder)
{
    StartWindows w;
    TMForm& form = w.form;
    form.OnMenuItemENUClick();
    // Every save dialog takes the name it offers.
    QList<FileDialogRequest> offers;
    form.files().chooseSaveFile() = [&offers](const FileDialogRequest& request) {
        offers.append(request);
        return request.fileName;
    };

    form.FileNew1Action->trigger();
    const QString untitled = expectedFolder() + u"/Untitled.txt"_s;
    EXPECT_EQ(form.GetFilenameAtPresent(), untitled);

    // F4 assembles, which saves the new text first: under the name offered.
    form.Memo->insertPlainText(u"MAIN\tSTART\n\tRET\n\tEND\n"_s);
    form.AssembleAction->trigger();
    ASSERT_EQ(offers.size(), 1);
    EXPECT_EQ(offers[0].folder, expectedFolder());
    EXPECT_EQ(offers[0].fileName, untitled);
    EXPECT_TRUE(bytesOf(untitled).startsWith("MAIN\tSTART")) << untitled.toStdString();
    EXPECT_EQ(form.GetFilenameAtPresent(), untitled);
    EXPECT_EQ(form.iAsmErrorKazu, 0);
    EXPECT_TRUE(w.boxes.texts.isEmpty()) << w.boxes.texts.join(u'\n').toStdString();

    // Save As after another New offers the same folder.
    form.FileNew1Action->trigger();
    form.Memo->insertPlainText(u"; another\n"_s);
    form.FileSaveAsMenuItem->trigger();
    ASSERT_EQ(offers.size(), 2);
    EXPECT_EQ(offers[1].folder, expectedFolder());
    EXPECT_EQ(offers[1].fileName, untitled);

    // Find in files looks in that folder too.
    QString searched;
    const FindDialogRunner previous = setFindDialogRunner([&searched](TFindFilenameForm& dialog) {
        dialog.SrcDirRadioButton->setChecked(true);
        dialog.FNameRadioButton->setChecked(true);
        dialog.SetSearchText(u"Untitled"_s);
        dialog.OkBitBtnClick();
        searched = dialog.GetSearchedDir();
        return dialog.result();
    });
    form.FindAFileInFilesMenuItem->trigger();
    setFindDialogRunner(previous);
    EXPECT_EQ(QDir::cleanPath(searched), expectedFolder());

    // The start folder holds nothing new when it cannot.
    if (GetParam().src == Src::File) {
        EXPECT_EQ(bytesOf(started + u"/SRC"_s), "not a folder");
    }
}

// New, a text and Ctrl+S: the save dialog, accepted as it opens, saves the text under the name
// it offers, in the folder of new sources.
TEST_P(NewSourceFolder, TheSaveDialogAcceptedAsItOpensSavesTheNewText)
{
    StartWindows w;
    TMForm& form = w.form;
    form.OnMenuItemENUClick();
    form.files().chooseSaveFile() = {};
    w.dialogs.answer = [](QDialog& dialog) { dialog.accept(); };

    form.FileNew1Action->trigger();
    form.Memo->insertPlainText(u"; new\n"_s);
    form.FileSaveAction->trigger();

    const QString saved = expectedFolder() + u"/Untitled.txt"_s;
    EXPECT_EQ(w.dialogs.names.size(), 1);
    EXPECT_TRUE(w.boxes.texts.isEmpty()) << w.boxes.texts.join(u'\n').toStdString();
    EXPECT_EQ(bytesOf(saved), "; new\n") << saved.toStdString();
    EXPECT_EQ(form.GetFilenameAtPresent(), saved);
}

// Save As of a file whose folder is gone, accepted as it opens: the name is offered in the
// nearest folder above that is there, and the text is saved there.
TEST(SaveDialog, SaveAsOfAFileWhoseFolderIsGoneSavesInTheFolderAbove)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString course = root.filePath(u"course"_s);
    ASSERT_TRUE(QDir().mkpath(course + u"/week1"_s));
    writeBytes(course + u"/week1/prog.txt"_s, "; old\n");
    StartWindows w;
    TMForm& form = w.form;
    form.OnMenuItemENUClick();
    form.files().chooseSaveFile() = {};
    w.dialogs.answer = [](QDialog& dialog) { dialog.accept(); };
    ASSERT_EQ(form.files().FileExAndMemoLoadFromFile(course + u"/week1/prog.txt"_s), 0);
    ASSERT_TRUE(QDir(course + u"/week1"_s).removeRecursively());

    form.Memo->insertPlainText(u"; kept\n"_s);
    form.FileSaveAsMenuItem->trigger();

    EXPECT_EQ(w.dialogs.names.size(), 1);
    EXPECT_TRUE(w.boxes.texts.isEmpty()) << w.boxes.texts.join(u'\n').toStdString();
    EXPECT_EQ(bytesOf(course + u"/prog.txt"_s), "; kept\n; old\n");
    EXPECT_EQ(form.GetFilenameAtPresent(), course + u"/prog.txt"_s);
}

const StartFolder kStartFolders[] = {
    {"SrcCannotBeMadeThere", Src::File, false},
    {"SrcIsStillToBeMade", Src::Missing, false},
    {"SrcIsThere", Src::Made, false},
    {"SrcIsALinkToNowhere", Src::DanglingLink, false},
    {"NeitherSrcCanBeMade", Src::File, true},
    {"NeitherSrcCanBeMadeThroughALinkToNowhere", Src::DanglingLink, true},
};

INSTANTIATE_TEST_SUITE_P(StartFolders, NewSourceFolder, ::testing::ValuesIn(kStartFolders),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
