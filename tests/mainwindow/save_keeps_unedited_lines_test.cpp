// A save through the window changes only what the user edited: a file opened with Open, one
// line edited in the editor and saved with Ctrl+S keeps the bytes of every other line, its
// stray bytes, its codes of several for one character and its line ends; the edited line keeps
// what the edit left of it and takes the codes its characters were read in.
#include "file_commands/source_files.h"
#include "support/file_bytes.h"
#include "support/quiet_form.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SaveKeepsUneditedLinesTest : public ::testing::Test, protected QuietForm {
protected:
    SaveKeepsUneditedLinesTest() : path(dir.filePath(u"kept.cas"_s))
    {
        form.files().chooseOpenFile() = [this](const FileDialogRequest&) { return path; };
    }

    // Types the text at the end of the line (numbered from 1) and saves with Ctrl+S.
    void typeAtEndAndSave(int line, const QString& typed)
    {
        form.show();
        QApplication::setActiveWindow(&form);
        form.Memo->setFocus();
        QTextCursor cursor(form.Memo->document()->findBlockByNumber(line - 1));
        cursor.movePosition(QTextCursor::EndOfBlock);
        form.Memo->setTextCursor(cursor);
        // Typed as an input method gives it, Japanese included.
        QTest::sendKeyEvent(QTest::Click, form.Memo, Qt::Key_unknown, typed, Qt::NoModifier);
        QTest::keyClick(form.Memo, Qt::Key_S, Qt::ControlModifier);
        form.hide();
    }

    const QString path;
};

TEST_F(SaveKeepsUneditedLinesTest, EveryOtherLineKeepsItsBytes)
{
    const struct {
        const char* name;
        QByteArray file;
        TextEncoding opened;
        int line;
        QString typed;
        QByteArray saved;
    } cases[] = {
        // Japanese in UTF-8, stray bytes on more lines: UTF-8, and the stray bytes stay.
        {"UTF-8 with stray bytes",
         u"MAIN\tSTART\t; 値を表示する\n"_s.toUtf8() + "\tLD\tGR1,A\x9b\n\tRET\t; \xa9\n\tEND\n",
         TextEncoding::Utf8, 4, u"Z"_s,
         u"MAIN\tSTART\t; 値を表示する\n"_s.toUtf8() + "\tLD\tGR1,A\x9b\n\tRET\t; \xa9\n\tENDZ\n"},
        // A byte Shift_JIS does not read, on the line edited: the file stays Shift_JIS and the
        // byte stays where the user left it.
        {"Shift_JIS with a lost byte",
         "MAIN\tSTART\t; \x92\x6c\x82\xf0\x95\x5c\x8e\xa6\r\n\tLD\tGR1,A\x80\r\n"
         "\t; \x8c\x8b\x89\xca\r\n\tEND\r\n",
         TextEncoding::ShiftJis, 2, u" ; B"_s,
         "MAIN\tSTART\t; \x92\x6c\x82\xf0\x95\x5c\x8e\xa6\r\n\tLD\tGR1,A\x80 ; B\r\n"
         "\t; \x8c\x8b\x89\xca\r\n\tEND\r\n"},
        // 髙 in its IBM and its NEC-selected code, ¬ in its JIS and its NEC-selected code,
        // IBM codes alone: each line keeps its codes, and 髙 typed on the line that holds its
        // IBM code takes that code.
        {"Shift_JIS codes of several for one character",
         "MAIN\tSTART\t; \xfb\xfc\x8b\xb4\n\t; \xee\xe0\x8b\xb4\n\t; \x81\xca \xee\xf9\n"
         "\t; \xfa\x4a\x87\x9a\xfa\x58\n\tEND\n",
         TextEncoding::ShiftJis, 1, u"髙"_s,
         "MAIN\tSTART\t; \xfb\xfc\x8b\xb4\xfb\xfc\n\t; \xee\xe0\x8b\xb4\n\t; \x81\xca \xee\xf9\n"
         "\t; \xfa\x4a\x87\x9a\xfa\x58\n\tEND\n"},
        // Mixed line ends: each line keeps its own; a lone CR, which the box at opening names,
        // takes the file's line end.
        {"mixed line ends", "A\r\nB\nC\r\nD\rE\n", TextEncoding::Utf8, 3, u"Z"_s,
         "A\r\nB\nCZ\r\nD\r\nE\n"},
        // UTF-16 whose last character the end cuts off: the cut byte stays.
        {"UTF-16 cut at its end", QByteArray("\xff\xfeL\0D\0\r\0\n\0E\0N\0D\0\x42", 17),
         TextEncoding::Utf16LE, 1, u"A"_s,
         QByteArray("\xff\xfeL\0D\0A\0\r\0\n\0E\0N\0D\0\x42", 19)},
    };
    form.SetLangFlag(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path, c.file);
        form.OnFileOpenMenuItemClick();
        ASSERT_EQ(form.files().format().encoding, c.opened);
        boxes.texts.clear();
        typeAtEndAndSave(c.line, c.typed);
        EXPECT_FALSE(form.Memo->document()->isModified());
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
        const QByteArray saved = bytesOf(path);
        EXPECT_EQ(saved.toHex(' ').toStdString(), c.saved.toHex(' ').toStdString());
    }
}

} // namespace
