// Tests of the find-file command: opening a result loads its file and selects its line.
#include "dialogs/find_filename_form.h"
#include "dialogs/find_work_folder.h"
#include "support/quiet_form.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The menu command with both windows answered as a user would: a text search in the SRC folder
// of the current folder, then a click on the file found.
class FindCommandTest : public ::testing::Test, protected QuietForm, protected FindWorkFolder {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.ok());
        QDir().mkpath(u"SRC/sub"_s);
        QFile file(u"SRC/sub/Sum.txt"_s);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("MAIN\tSTART\r\n\tLAD GR1,0\r\n  \tST GR1,DATA \r\n\tRET\r\n");
    }
};

TEST_F(FindCommandTest, OpeningAResultLoadsTheFileAndSelectsItsLine)
{
    bool resultShown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TFindFilenameForm*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->StrRadioButton->setChecked(true);
        dialog->SrcDirRadioButton->setChecked(true);
        dialog->InputEdit->setText(u"ST GR1"_s);
        QTimer::singleShot(0, [&] {
            auto* result = qobject_cast<TDspResultFileForm*>(QApplication::activeModalWidget());
            ASSERT_NE(result, nullptr);
            resultShown = true;
            result->OpenRow(1);
        });
        dialog->OkBitBtn->click();
    });
    form.SearchFindAFileInFilesActionExecute();
    EXPECT_TRUE(resultShown);
    const QString path = QDir::currentPath() + u"/SRC/sub/Sum.txt"_s;
    EXPECT_EQ(form.GetFilenameAtPresent(), path);
    EXPECT_EQ(form.Memo->textCursor().selectedText(), u"  \tST GR1,DATA"_s);
    EXPECT_EQ(form.recentMenu().paths->at(0), path);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
