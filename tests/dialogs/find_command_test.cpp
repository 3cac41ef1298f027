// Tests of the find-file command: opening a result loads its file and selects its line.
#include "dialogs/find_filename_form.h"
#include "dialogs/find_work_folder.h"
#include "platform/clock.h"
#include "platform/string_grid.h"
#include "platform_ui/string_grid_view.h"
#include "platform/file_read.h"
#include "support/modal_steps.h"
#include "support/pointer_shown.h"
#include "support/quiet_form.h"
#include "support/special_files.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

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
    {
        const ModalSteps steps({
            modalStep<TFindFilenameForm>([](TFindFilenameForm& dialog) {
                dialog.StrRadioButton->setChecked(true);
                dialog.SrcDirRadioButton->setChecked(true);
                dialog.InputEdit->setText(u"ST GR1"_s);
                dialog.OkBitBtn->click();
            }),
            modalStep<TDspResultFileForm>([&](TDspResultFileForm& result) {
                resultShown = true;
                result.OpenRow(1);
            }),
        });
        form.SearchFindAFileInFilesActionExecute();
    }
    EXPECT_TRUE(resultShown);
    const QString path = QDir::currentPath() + u"/SRC/sub/Sum.txt"_s;
    EXPECT_EQ(form.GetFilenameAtPresent(), path);
    EXPECT_EQ(form.Memo->textCursor().selectedText(), u"  \tST GR1,DATA"_s);
    EXPECT_EQ(form.recentMenu().paths->at(0), path);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// What the result window showed.
struct ResultShown {
    QStringList names;
    QString status;
    // The pointer over the result window: none for the ordinary one.
    std::optional<Qt::CursorShape> pointer;
};

// The text search of the menu command in the SRC folder, the result window read and closed;
// atLook runs at each look the search takes at the window while it runs. False when no result
// window came.
bool searchText(TMForm& form, const QString& text, ResultShown* shown,
                const std::function<void(TFindFilenameForm&)>& atLook = {})
{
    bool resultShown = false;
    bool asked = false;
    QTimer looks;
    looks.setInterval(0);
    QObject::connect(&looks, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* result = qobject_cast<TDspResultFileForm*>(modal)) {
            const StringGrid* grid = result->ResultStrGrid->grid();
            for (int row = 1; row < grid->rowCount(); ++row)
                shown->names.append(grid->cell(1, row));
            shown->status = result->StatusBar1->currentMessage();
            shown->pointer = pointerShown();
            resultShown = true;
            result->CloseBitBtn->click();
        } else if (auto* dialog = qobject_cast<TFindFilenameForm*>(modal)) {
            if (!dialog->OkBitBtn->isEnabled()) {
                if (atLook)
                    atLook(*dialog);
            } else if (!asked) {
                asked = true;
                dialog->StrRadioButton->setChecked(true);
                dialog->SrcDirRadioButton->setChecked(true);
                dialog->InputEdit->setText(text);
                // Clicked from a timer of its own: this one is not run again while its
                // handler runs, and it has to look at the search and its result window.
                QTimer::singleShot(0, dialog->OkBitBtn, &QPushButton::click);
            }
        }
    });
    looks.start();
    form.SearchFindAFileInFilesActionExecute();
    looks.stop();
    return resultShown;
}

// A source file larger than the editor opens is passed over unread, and the result window says
// how many were; one of the largest size the editor opens is searched. A file of the system's
// that tells a size of 0 and never ends is read up to that size and passed over as well.
TEST_F(FindCommandTest, FilesLargerThanTheEditorOpensArePassedOverAndCounted)
{
    makeSparseFile(u"SRC/at_limit.txt"_s, kMaxSourceFileBytes, "ST GR1\n");
    makeSparseFile(u"SRC/over.txt"_s, kMaxSourceFileBytes + 1, "ST GR1\n");
    makeEndlessSystemFile(u"SRC/endless.txt"_s);
    const struct {
        bool english;
        QString status;
    } cases[] = {
        {true, u"Not searched, larger than a source (over 1048576 bytes): 2 files"_s},
        {false, u"ソースとしては大きすぎるので検索していないファイル（1048576 バイト超）： 2 個"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        if (c.english)
            form.OnMenuItemENUClick();
        else
            form.OnMenuItemJPNClick();
        ResultShown shown;
        ASSERT_TRUE(searchText(form, u"ST GR1"_s, &shown));
        EXPECT_EQ(shown.names, (QStringList{u"at_limit.txt"_s, u"Sum.txt"_s}));
        EXPECT_EQ(shown.status, c.status);
    }
}

// Makes every reading of the program's clock a while after the one before, so a running search
// looks at the window at every chance it has; the clocks are put back after.
class EveryChanceALook {
public:
    EveryChanceALook() : previous_(setClockSources({{}, {}, {}, [this] { return ms_ += 1000; }})) {}
    ~EveryChanceALook() { setClockSources(previous_); }
    EveryChanceALook(const EveryChanceALook&) = delete;
    EveryChanceALook& operator=(const EveryChanceALook&) = delete;

private:
    ClockSources previous_;
    long ms_ = 0;
};

// Esc, Cancel or a close of the dialog while the text search runs ends it; the result window
// lists the files found before the stop and says the search was stopped.
TEST_F(FindCommandTest, AStoppedSearchShowsWhatItFoundSoFar)
{
    for (const char* name : {"a1.txt", "a2.txt", "a3.txt", "a4.txt"}) {
        QFile file(u"SRC/"_s + QLatin1StringView(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x\nST GR1\n");
    }
    form.OnMenuItemENUClick();
    EveryChanceALook looks;
    const struct {
        const char* how;
        std::function<void(TFindFilenameForm&)> stop;
    } cases[] = {
        {"Esc", [](TFindFilenameForm& d) { QTest::keyClick(d.CancelBitBtn, Qt::Key_Escape); }},
        {"Cancel", [](TFindFilenameForm& d) { d.CancelBitBtn->click(); }},
        {"a close", [](TFindFilenameForm& d) { d.close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ResultShown shown;
        bool stopped = false;
        const bool resultShown = searchText(form, u"ST GR1"_s, &shown, [&](TFindFilenameForm& d) {
            // Stopped once two files were found, while the window answers.
            if (!stopped && d.StatusBar1->currentMessage().contains(u", 2 found."_s)) {
                stopped = true;
                c.stop(d);
            }
        });
        ASSERT_TRUE(resultShown);
        EXPECT_TRUE(stopped);
        EXPECT_EQ(shown.names, (QStringList{u"a1.txt"_s, u"a2.txt"_s}));
        EXPECT_EQ(shown.status, u"The search was stopped: these are the files found before it."_s);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// The search shows the busy pointer of work that can be stopped while it runs, and only then:
// neither the result window, which waits for the user, nor the window after a stop or after a
// search that found nothing is under it.
TEST_F(FindCommandTest, TheSearchShowsTheBusyPointerOnlyWhileItRuns)
{
    form.OnMenuItemENUClick();
    EveryChanceALook looks;
    const struct {
        const char* name;
        QString text;
        bool stop;
        bool result;
    } cases[] = {
        {"found", u"ST GR1"_s, false, true},
        {"stopped", u"ST GR1"_s, true, true},
        {"nothing found", u"no such text"_s, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::optional<Qt::CursorShape>> during;
        ResultShown shown;
        shown.pointer = Qt::WaitCursor;
        boxes.texts.clear();
        EXPECT_EQ(searchText(form, c.text, &shown,
                             [&](TFindFilenameForm& d) {
                                 during.push_back(pointerShown());
                                 if (c.stop)
                                     d.CancelBitBtn->click();
                             }),
                  c.result);
        ASSERT_FALSE(during.empty());
        for (const auto& p : during)
            EXPECT_EQ(p, Qt::BusyCursor);
        if (c.result)
            EXPECT_EQ(shown.pointer, std::nullopt);
        else
            EXPECT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(pointerShown(), std::nullopt);
    }
}

} // namespace
