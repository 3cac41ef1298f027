// Tests of opening a find result's file in the editor, and of offering to save edited text.
#include "controller/tmainform.h"
#include "dialogs/dsp_result_file_form.h"
#include "dialogs/find_filename_form.h"
#include "dialogs/find_work_folder.h"
#include "file_commands/source_files.h"
#include "foundation/tool_vcl.h"
#include "platform_ui/panel_status_bar.h"
#include "support/kept_tool_language.h"
#include "support/modal_steps.h"
#include "support/quiet_form.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <cerrno>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kLongTail = QString(200, u'x');

struct OpenCase {
    const char* name;
    bool textSearch;
    const char* caretPanel; // the status bar's caret text after the open
};

const OpenCase kOpens[] = {
    // The selection of the matching line ends behind its last character.
    {"TextSearchSelectsTheLine", true, "(line, col)=(3, 216)"},
    {"NameSearchStartsAtTheTop", false, "(line, col)=(1, 1)"},
};

// A window in English whose find looks into a work folder of its own, with its SRC folder.
class FindResultWindow : private KeptToolLanguage, protected QuietForm, protected FindWorkFolder {
protected:
    void makeSourceFolder()
    {
        pToolVcl->SetEnglish(1);
        ASSERT_TRUE(folder.ok());
        QDir().mkpath(u"SRC"_s);
    }
    static void putFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
};

// A file opened from the find result window, in a shown window whose editor is narrower than
// the file's longest line.
class FindResultOpen : public ::testing::TestWithParam<OpenCase>, protected FindResultWindow {
protected:
    void SetUp() override
    {
        makeSourceFolder();
        putFile(u"SRC/Long.txt"_s, (u"MAIN\tSTART\n\tLAD GR1,0\n\tST GR1,DATA ; "_s + kLongTail +
                                    u"  \n\tRET\nDATA\tDS 1\n\tEND\n"_s)
                                       .toUtf8());
        form.resize(1280, 800);
        form.show();
        QApplication::processEvents();
    }
};

TEST_P(FindResultOpen, EditorShowsTheLinesFromTheirStartAndTheCaretWhereItIs)
{
    // The old file was left scrolled sideways, with its caret shown.
    form.Memo->setPlainText(u"\tLD GR1,A ; "_s + kLongTail + u"\n\tRET"_s);
    QTextCursor end = form.Memo->textCursor();
    end.setPosition(form.Memo->document()->firstBlock().length() - 1);
    form.Memo->setTextCursor(end);
    form.Memo->ensureCursorVisible();
    ASSERT_GT(form.Memo->horizontalScrollBar()->value(), 0);
    form.StatusBar1->setPanelText(1, u"(line, col)=(1, 213)"_s);

    const bool textSearch = GetParam().textSearch;
    {
        const ModalSteps steps({
            modalStep<TFindFilenameForm>([textSearch](TFindFilenameForm& dialog) {
                dialog.SrcDirRadioButton->setChecked(true);
                if (textSearch) {
                    dialog.StrRadioButton->setChecked(true);
                    dialog.InputEdit->setText(u"ST GR1"_s);
                } else {
                    dialog.FNameRadioButton->setChecked(true);
                    dialog.FractionFilenameEdit->setText(u"Long"_s);
                }
                dialog.OkBitBtn->click();
            }),
            modalStep<TDspResultFileForm>([](TDspResultFileForm& result) { result.OpenRow(1); }),
        });
        form.SearchFindAFileInFilesActionExecute();
    }
    QApplication::processEvents();

    ASSERT_TRUE(form.GetFilenameAtPresent().endsWith(u"SRC/Long.txt"_s));
    if (textSearch) {
        EXPECT_EQ(form.Memo->textCursor().selectedText(), u"\tST GR1,DATA ; "_s + kLongTail);
    }
    // The long line still needs the scroll bar, which stands at its start.
    EXPECT_GT(form.Memo->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(form.Memo->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(form.StatusBar1->panelText(1), QString::fromLatin1(GetParam().caretPanel));
}

INSTANTIATE_TEST_SUITE_P(Cases, FindResultOpen, ::testing::ValuesIn(kOpens),
                         [](const auto& info) { return std::string(info.param.name); });

// An edited text is offered for saving before a found file replaces it: No drops the edits
// as the user chose, and a Yes whose save fails keeps the text and opens nothing.
class FindResultOpenEdited : public ::testing::Test, protected FindResultWindow {
protected:
    void SetUp() override
    {
        makeSourceFolder();
        putFile(u"SRC/Found.txt"_s, "MAIN\tSTART\n\tRET\n\tEND\n");
        putFile(u"SRC/Mine.txt"_s, "MINE\tSTART\n\tRET\n\tEND\n");
        form.SetLangFlag(1);
        MainForm->setLanguage(1);
        form.show();
        QApplication::processEvents();
    }
    void TearDown() override { form.files().io() = defaultSourceFileIo(); }

    // Finds "Found" by name and clicks the first row of the result.
    void findAndOpen()
    {
        {
            const ModalSteps steps({
                modalStep<TFindFilenameForm>([](TFindFilenameForm& dialog) {
                    dialog.SrcDirRadioButton->setChecked(true);
                    dialog.FNameRadioButton->setChecked(true);
                    dialog.FractionFilenameEdit->setText(u"Found"_s);
                    dialog.OkBitBtn->click();
                }),
                modalStep<TDspResultFileForm>([](TDspResultFileForm& result) {
                    result.OpenRow(1);
                    // A kept text leaves the result window open.
                    if (result.isVisible())
                        result.reject();
                }),
            });
            form.SearchFindAFileInFilesActionExecute();
        }
        QApplication::processEvents();
    }
};

TEST_F(FindResultOpenEdited, AnEditedTextIsOfferedForSavingAndKeptWhenItsSaveFails)
{
    const QString question =
        u"Your source code has been modified.\nDo you save the modified source code?"_s;
    struct Case {
        const char* name;
        int answer;
        bool writeFails;
        bool opened;
    };
    const Case cases[] = {
        {"No", MsgNo, false, true},
        {"Yes, saved", MsgYes, false, true},
        {"Yes, the save fails", MsgYes, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString mine = QDir::current().filePath(u"SRC/Mine.txt"_s);
        ASSERT_EQ(form.files().FileExAndMemoLoadFromFile(mine), 0);
        form.files().io() = defaultSourceFileIo();
        if (c.writeFails)
            form.files().io().write = [](const QString&, const QByteArray&, Reason* error) {
                *error = Reason::fromErrno(EACCES);
                return false;
            };
        QTextCursor cursor(form.Memo->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(u"; edited"_s);
        MessageRecorder answers(c.answer);

        findAndOpen();

        EXPECT_EQ(answers.texts.count(question), 1) << answers.texts.join(u'\n').toStdString();
        EXPECT_EQ(form.GetFilenameAtPresent().endsWith(u"SRC/Found.txt"_s), c.opened);
        if (!c.opened) {
            EXPECT_EQ(form.GetFilenameAtPresent(), mine);
            EXPECT_TRUE(form.Memo->toPlainText().endsWith(u"; edited"_s));
            EXPECT_TRUE(form.Memo->document()->isModified());
        }
        QFile saved(mine);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll().endsWith("; edited"), c.answer == MsgYes && !c.writeFails);
        putFile(mine, "MINE\tSTART\n\tRET\n\tEND\n");
    }
}

// Lines end in the search as the editor ends them, at LF, CR LF and a lone CR: the row opens on
// the line that holds the text.
class FindResultLines : public ::testing::Test, protected FindResultWindow {
protected:
    void SetUp() override { makeSourceFolder(); }
};

TEST_F(FindResultLines, TheOpenedFileSelectsTheLineThatHoldsTheText)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"a lone CR before the line", "MAIN\tSTART\r\tRET\n; NEEDLE here\n\tEND\n"},
        {"lone CRs and a CR LF", "MAIN\r\r\n\tRET\r; NEEDLE here\r\tEND"},
        {"Shift_JIS with lone CRs", "; \x8A\xBF\x8E\x9A\r\r; NEEDLE here\r; \x8A\xBF\r"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        putFile(u"SRC/crfind.txt"_s, f.bytes);
        {
            const ModalSteps steps({
                modalStep<TFindFilenameForm>([](TFindFilenameForm& dialog) {
                    dialog.SrcDirRadioButton->setChecked(true);
                    dialog.StrRadioButton->setChecked(true);
                    dialog.InputEdit->setText(u"NEEDLE"_s);
                    dialog.OkBitBtn->click();
                }),
                modalStep<TDspResultFileForm>(
                    [](TDspResultFileForm& result) { result.OpenRow(1); }),
            });
            form.SearchFindAFileInFilesActionExecute();
        }
        QApplication::processEvents();

        ASSERT_TRUE(form.GetFilenameAtPresent().endsWith(u"SRC/crfind.txt"_s));
        EXPECT_EQ(form.Memo->textCursor().selectedText(), u"; NEEDLE here"_s);
    }
}

} // namespace
