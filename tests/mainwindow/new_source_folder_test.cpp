// New sources, their first save and find in files use the folder the sample's copy uses: "SRC"
// of the folder the program starts in, or "SRC" in the user's data folder when the start folder
// cannot hold it. Tried on the windows the program makes.
#include "dialogs/find_filename_form.h"
#include "mainwindow/source_files.h"
#include "support/current_folder.h"
#include "support/data_folders.h"
#include "support/file_bytes.h"
#include "support/start_windows.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct StartFolder {
    const char* name;
    // A file where the folder "SRC" would go blocks it, for any user, the superuser included.
    bool blocked;
    // Whether "SRC" is there already.
    bool made;
};

class NewSourceFolder : public ::testing::TestWithParam<StartFolder> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir().mkpath(started));
        if (GetParam().blocked)
            writeBytes(started + u"/SRC"_s, "not a folder");
        if (GetParam().made) {
            ASSERT_TRUE(QDir().mkpath(started + u"/SRC"_s));
        }
    }

    // Where new sources are to go.
    QString expectedFolder() const
    {
        return GetParam().blocked ? userData + u"/SRC"_s : started + u"/SRC"_s;
    }

    QTemporaryDir root;
    const QString started = root.filePath(u"started"_s);
    const QString userData = root.filePath(u"user-data"_s);
};

TEST_P(NewSourceFolder, NewItsSaveAndFindInFilesUseTheSamplesFolder)
{
    CurrentFolder startedThere(started);
    ASSERT_TRUE(startedThere.ok());
    UserDataFolder own(userData);
    StartWindows w;
    TMForm& form = w.form;
    form.OnMenuItemENUClick();
    // Every save dialog takes the name it offers.
    QList<FileDialogRequest> offers;
    form.files().window().chooseSaveFile = [&offers](const FileDialogRequest& request) {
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
    if (GetParam().blocked) {
        EXPECT_EQ(bytesOf(started + u"/SRC"_s), "not a folder");
    }
}

const StartFolder kStartFolders[] = {
    {"SrcCannotBeMadeThere", true, false},
    {"SrcIsStillToBeMade", false, false},
    {"SrcIsThere", false, true},
};

INSTANTIATE_TEST_SUITE_P(StartFolders, NewSourceFolder, ::testing::ValuesIn(kStartFolders),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
