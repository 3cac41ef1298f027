// A text larger than the editor opens is saved whole, and the save says that the file will not
// open again; a text of the largest size the editor opens saves without a word and opens again.
#include "file_commands/file_command_texts.h"
#include "file_commands/source_files.h"
#include "platform/file_read.h"
#include "platform_ui/editor_text.h"
#include "support/file_bytes.h"
#include "support/quiet_form.h"

#include <QAction>
#include <QDir>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kSmallSource = "MAIN\tSTART\n\tRET\n\tEND\n";

class LargeSourceSaveTest : public ::testing::Test, protected QuietForm {
protected:
    LargeSourceSaveTest()
    {
        QDir().mkpath(dir.filePath(u"work"_s));
        path = dir.filePath(u"work/big.txt"_s);
    }

    void openChosen(const QString& file)
    {
        form.files().chooseOpenFile() = [file](const FileDialogRequest&) { return file; };
        form.OnFileOpenMenuItemClick();
    }

    // The whole text replaced by lines of source, size bytes in all, as a paste makes it.
    void pasteOver(qint64 size)
    {
        const QByteArray line = "\tLAD\tGR1,1\t; 1 を足す\n";
        QByteArray bytes;
        while (bytes.size() + line.size() <= size)
            bytes += line;
        bytes += QByteArray(size - bytes.size(), ';');
        pasted = bytes;
        QTextCursor all(form.Memo->document());
        all.select(QTextCursor::Document);
        all.insertText(QString::fromUtf8(bytes));
    }

    QString path;
    QByteArray pasted;
};

TEST_F(LargeSourceSaveTest, SavePastTheOpenLimitWritesTheFileAndSaysItWillNotOpen)
{
    struct Case {
        const char* name;
        qint64 size;
        int langFlag;
        bool saveAs;
        QString box; // after the save; empty for none
    };
    const QString english = u"The file was saved, but it is too large to be opened again as a "
                            u"source.\n"_s +
                            path +
                            u"\nIt holds %1 bytes; files of up to 1048576 bytes are opened."_s;
    const QString japanese =
        u"ファイルは保存しましたが、ソースとして開き直すには大きすぎます。\n"_s + path +
        u"\n%1 バイトあります。開くのは 1048576 バイトまでのファイルです。"_s;
    const Case cases[] = {
        {"the largest size that opens", kMaxSourceFileBytes, 1, false, QString()},
        {"one byte more", kMaxSourceFileBytes + 1, 1, false, english.arg(kMaxSourceFileBytes + 1)},
        {"one byte more, in Japanese", kMaxSourceFileBytes + 1, 0, false,
         japanese.arg(kMaxSourceFileBytes + 1)},
        {"twice as much, saved as", 2 * kMaxSourceFileBytes, 1, true,
         english.arg(2 * kMaxSourceFileBytes)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.SetLangFlag(c.langFlag);
        writeBytes(path, kSmallSource);
        openChosen(path);
        ASSERT_EQ(editorLines(form.Memo).first(), u"MAIN\tSTART"_s);
        pasteOver(c.size);
        boxes.texts.clear();
        if (c.saveAs) {
            form.files().chooseSaveFile() = [this](const FileDialogRequest&) {
                return path;
            };
            form.FileSaveAs1->trigger();
        } else {
            form.FileSaveAction->trigger();
        }
        EXPECT_EQ(boxes.texts, c.box.isEmpty() ? QStringList() : QStringList{c.box});
        EXPECT_TRUE(bytesOf(path) == pasted) << "file size " << bytesOf(path).size();
        // Save As leaves the modified state as it was.
        EXPECT_EQ(form.Memo->document()->isModified(), c.saveAs);

        // Opening it again agrees with what the save said.
        form.Memo->setPlainText(u"kept"_s);
        form.Memo->document()->setModified(false);
        boxes.texts.clear();
        openChosen(path);
        if (c.box.isEmpty()) {
            EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
            EXPECT_EQ(editorLines(form.Memo).join(u'\n').toUtf8(), pasted);
        } else {
            EXPECT_EQ(boxes.texts, QStringList{tooLargeFileText(path, c.size, c.langFlag)});
            EXPECT_EQ(editorLines(form.Memo), QStringList{u"kept"_s});
        }
    }
}

} // namespace
