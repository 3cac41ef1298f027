// A file whose lines end in a lone CR, opened through the window: it is read line by line as the
// editor shows it, so one stray byte leaves the rest in its encoding, the box names each place
// on the line the editor shows it on, and a save keeps the text.
#include "file_commands/file_command_texts.h"
#include "file_commands/source_files.h"
#include "support/file_bytes.h"
#include "support/quiet_form.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A UTF-8 source with lone CR ends and one byte of Latin-1 (é) on its fourth line.
const QByteArray kLoneCrSource =
    "MAIN\tSTART\r"
    "\t; \xE5\x90\x88\xE8\xA8\x88\xE3\x82\x92\xE6\xB1\x82\xE3\x82\x81"
    "\xE3\x82\x8B\r"
    "\tLD\tGR1,A\r"
    "\t; caf\xE9\r"
    "\tRET\r"
    "\t; \xE7\xB5\x90\xE6\x9E\x9C\xE3\x82\x92\xE8\xA1\xA8\xE7\xA4\xBA\r"
    "A\tDC\t1\r"
    "\tEND\r";

const QString kShown = u"MAIN\tSTART\n\t; 合計を求める\n\tLD\tGR1,A\n\t; caf\uFFFD\n\tRET\n"
                       u"\t; 結果を表示\nA\tDC\t1\n\tEND\n"_s;

class LoneCrFileTest : public ::testing::Test, protected QuietForm {
protected:
    LoneCrFileTest() : path(dir.filePath(u"cr.cas"_s))
    {
        form.files().chooseOpenFile() = [this](const FileDialogRequest&) { return path; };
    }

    const QString path;
};

// The lines of a box that name a place, without their lead.
QStringList namedPlaces(const QString& box, const QString& lead)
{
    QStringList named;
    for (const QString& line : box.split(u'\n'))
        if (line.startsWith(lead))
            named.append(line.sliced(lead.size()));
    return named;
}

TEST_F(LoneCrFileTest, OpensAsUtf8WithEachPlaceOnItsLineAndSavesItsJapanese)
{
    const struct {
        int langFlag;
        QString lead;
        QString cr;
        QString byNone;
    } languages[] = {
        {1, u"  line, column "_s, u"a carriage return (CR) without a line feed"_s,
         u"bytes that no supported encoding reads"_s},
        {0, u"  行, 桁 "_s, u"改行 (LF) を伴わない復帰 (CR)"_s,
         u"対応するどの文字コードでも読めないバイト"_s},
    };
    for (const auto& language : languages) {
        SCOPED_TRACE(language.langFlag);
        form.SetLangFlag(language.langFlag);
        writeBytes(path, kLoneCrSource);
        boxes.texts.clear();
        form.OnFileOpenMenuItemClick();

        EXPECT_EQ(form.files().format().encoding, TextEncoding::Utf8);
        EXPECT_EQ(form.Memo->toPlainText(), kShown);
        ASSERT_EQ(boxes.texts.size(), 1);
        const QString& cr = language.cr;
        EXPECT_EQ(namedPlaces(boxes.texts[0], language.lead),
                  (QStringList{u"1, 11: "_s + cr, u"2, 10: "_s + cr, u"3, 10: "_s + cr,
                               u"4, 7: "_s + language.byNone, u"4, 8: "_s + cr, u"5, 5: "_s + cr,
                               u"6, 9: "_s + cr, u"7, 7: "_s + cr, u"8, 5: "_s + cr}))
            << boxes.texts[0].toStdString();

        // A character typed and saved with Ctrl+S.
        form.show();
        QApplication::setActiveWindow(&form);
        form.Memo->setFocus();
        form.Memo->moveCursor(QTextCursor::Start);
        QTest::keyClick(form.Memo, Qt::Key_X);
        boxes.texts.clear();
        QTest::keyClick(form.Memo, Qt::Key_S, Qt::ControlModifier);

        EXPECT_FALSE(form.Memo->document()->isModified());
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
        const QByteArray saved = bytesOf(path);
        EXPECT_EQ(QString::fromUtf8(saved), u"x"_s + kShown);
        EXPECT_TRUE(saved.contains(u"合計を求める"_s.toUtf8()));
        EXPECT_TRUE(saved.contains(u"結果を表示"_s.toUtf8()));
        form.hide();
    }
}

// A lone CR before a CR LF is a line of its own in the editor as in the box: the place after it
// is named on the line the editor shows it on.
TEST_F(LoneCrFileTest, ALoneCrBeforeACrLfEndsALineOfItsOwn)
{
    form.SetLangFlag(1);
    writeBytes(path, "MAIN\r\r\n; caf\xE9\r\n\tEND\r\n");
    boxes.texts.clear();
    form.OnFileOpenMenuItemClick();

    EXPECT_EQ(form.Memo->toPlainText(), u"MAIN\n\n; caf\uFFFD\n\tEND\n"_s);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(namedPlaces(boxes.texts[0], u"  line, column "_s),
              (QStringList{u"1, 5: a carriage return (CR) without a line feed"_s,
                           u"3, 6: bytes that no supported encoding reads"_s}));
}

} // namespace
