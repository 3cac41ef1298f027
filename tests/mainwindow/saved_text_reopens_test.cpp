// What the window saves it opens again, to the same text, in every encoding and line end a file
// keeps: a text of mostly Japanese in UTF-16 without a mark included, whose NUL bytes are few.
// A file whose bytes its encoding does not all read opens in the encoding that reads them, with
// a box that names each place for what it is.
#include "file_commands/file_command_texts.h"
#include "file_commands/source_files.h"
#include "platform/line_ends.h"
#include "support/file_bytes.h"
#include "support/kana_shift_jis.h"
#include "support/quiet_form.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kComment = u"; これは合計を求めるプログラムの説明です"_s;

QString mostlyJapanese()
{
    QString text = u"SUM\tSTART\n"_s;
    for (int i = 0; i < 60; ++i)
        text += kComment + u'\n';
    return text + u"\tRET\t; 戻る\n\tEND\n"_s;
}

class SavedTextReopensTest : public ::testing::Test, protected QuietForm {
protected:
    SavedTextReopensTest() : path(dir.filePath(u"work.txt"_s)) {}

    void openChosen()
    {
        form.files().chooseOpenFile() = [this](const FileDialogRequest&) { return path; };
        form.OnFileOpenMenuItemClick();
    }

    // The editor's text as it stands, in the line breaks the editor keeps (LF).
    QString editorText() const { return form.Memo->toPlainText(); }

    // Saves the edited text, then opens the file again over another text; the boxes either
    // showed are the test's to check.
    void saveAndOpenAgain()
    {
        boxes.texts.clear();
        form.FileSaveAction->trigger();
        EXPECT_FALSE(form.Memo->document()->isModified());
        form.Memo->setPlainText(u"kept"_s);
        form.Memo->document()->setModified(false);
        openChosen();
    }

    const QString path;
};

TEST_F(SavedTextReopensTest, EveryEncodingAndLineEndOpensAgainAsItWasSaved)
{
    const struct {
        const char* name;
        QString text;
    } texts[] = {
        {"mostly Japanese", mostlyJapanese()},
        {"mostly ASCII", u"SUM\tSTART\n\tLAD\tGR1,0\t; 合計\n\tRET\n\tEND\n"_s},
        {"one line without a break", kComment},
        {"empty", QString()},
    };
    const TextEncoding encodings[] = {
        TextEncoding::Utf8,     TextEncoding::Utf8Bom,         TextEncoding::Utf16LE,
        TextEncoding::Utf16BE,  TextEncoding::Utf16LEUnmarked, TextEncoding::Utf16BEUnmarked,
        TextEncoding::ShiftJis,
    };
    for (const TextEncoding encoding : encodings) {
        for (const LineEnding ending : {LineEnding::LF, LineEnding::CRLF}) {
            for (const auto& t : texts) {
                SCOPED_TRACE(::testing::Message() << t.name << ", encoding " << int(encoding)
                                                  << ", CR LF " << (ending == LineEnding::CRLF));
                // A file that the window reads in this encoding and line end, so that the save
                // keeps them.
                writeBytes(path,
                           encodeText(convertLineEndings(u"; 合計\n\tEND\n"_s, ending), encoding));
                openChosen();
                ASSERT_EQ(form.files().format().encoding, encoding);
                ASSERT_EQ(form.files().format().lineEnding, ending);
                QTextCursor all(form.Memo->document());
                all.select(QTextCursor::Document);
                all.insertText(t.text);

                saveAndOpenAgain();

                EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
                const QByteArray saved = bytesOf(path);
                EXPECT_EQ(saved, encodeText(convertLineEndings(t.text, ending), encoding));
                EXPECT_EQ(editorText(), t.text);
                // An empty text shows no encoding without a mark, and a text without a break
                // no line end: those read back as the encoding and line end of a new file,
                // which write the same bytes.
                const SourceFormat read = form.files().format();
                const bool showsEncoding = !t.text.isEmpty() || encoding == TextEncoding::Utf8Bom ||
                                           encoding == TextEncoding::Utf16LE ||
                                           encoding == TextEncoding::Utf16BE;
                EXPECT_EQ(read.encoding, showsEncoding ? encoding : TextEncoding::Utf8);
                EXPECT_EQ(read.lineEnding, t.text.contains(u'\n') ? ending : LineEnding::LF);
                EXPECT_EQ(encodeText(convertLineEndings(t.text, read.lineEnding), read.encoding),
                          saved);
            }
        }
    }
}

TEST_F(SavedTextReopensTest, AFileWithoutAMarkGivenSixtyLinesOfJapaneseOpensAgain)
{
    writeBytes(path,
               bytesOf(QStringLiteral(VORKENTA_TEST_DATA_DIR) + u"/sum_utf16le_nomark_crlf.txt"_s));
    openChosen();
    ASSERT_EQ(form.files().format().encoding, TextEncoding::Utf16LEUnmarked);
    form.Memo->moveCursor(QTextCursor::End);
    form.Memo->insertPlainText((kComment + u'\n').repeated(60));
    const QString edited = editorText();
    ASSERT_EQ(edited.count(kComment), 60);

    saveAndOpenAgain();

    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
    EXPECT_EQ(editorText(), edited);
    EXPECT_EQ(form.files().format().encoding, TextEncoding::Utf16LEUnmarked);
    EXPECT_EQ(form.files().format().lineEnding, LineEnding::CRLF);
}

// Japanese alone on one line holds no NUL byte in UTF-16, so nothing in the bytes tells that
// encoding without its mark: the save gives it the mark rather than write a file that opens
// as other characters.
TEST_F(SavedTextReopensTest, JapaneseAloneWithoutABreakTakesTheMarkOfItsUtf16)
{
    const QString japanese = u"合計を求める"_s;
    const struct {
        TextEncoding read;
        TextEncoding written;
    } cases[] = {
        {TextEncoding::Utf16LEUnmarked, TextEncoding::Utf16LE},
        {TextEncoding::Utf16BEUnmarked, TextEncoding::Utf16BE},
        {TextEncoding::Utf8, TextEncoding::Utf8},
        {TextEncoding::ShiftJis, TextEncoding::ShiftJis},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.read));
        writeBytes(path, encodeText(u"; 合計\n\tEND\n"_s, c.read));
        openChosen();
        ASSERT_EQ(form.files().format().encoding, c.read);
        QTextCursor all(form.Memo->document());
        all.select(QTextCursor::Document);
        all.insertText(japanese);

        saveAndOpenAgain();

        // The mark a save adds is said.
        EXPECT_EQ(boxes.texts, c.written == c.read
                                   ? QStringList()
                                   : QStringList{savedWithMarkText(path, true, form.GetLangFlag())});
        EXPECT_EQ(bytesOf(path), encodeText(japanese, c.written));
        EXPECT_EQ(editorText(), japanese);
        EXPECT_EQ(form.files().format().encoding, c.written);
    }
}

// UTF-16 without a mark opens as its characters tell it, an emoji, a joiner or a square among
// mostly Japanese included; ASCII with a NUL, whose bytes read in pairs make ideographs, is
// refused as a file that is not text.
TEST_F(SavedTextReopensTest, UnmarkedUtf16OpensByItsCharactersAndAsciiWithANulDoesNot)
{
    const QString japanese = u"合計を求めるプログラム\U0001F600\n結果を表示する\u200D\u330D\n"_s;
    for (const TextEncoding encoding :
         {TextEncoding::Utf16LEUnmarked, TextEncoding::Utf16BEUnmarked}) {
        SCOPED_TRACE(int(encoding));
        writeBytes(path, encodeText(japanese, encoding));
        boxes.texts.clear();
        openChosen();

        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
        EXPECT_EQ(editorText(), japanese);
        EXPECT_EQ(form.files().format().encoding, encoding);
    }

    form.SetLangFlag(1);
    for (const QByteArray& ascii : {QByteArray("\tEND\n\0", 6), QByteArray("the\0", 4)}) {
        SCOPED_TRACE(ascii.toHex(' ').toStdString());
        writeBytes(path, ascii);
        form.Memo->setPlainText(u"kept"_s);
        form.Memo->document()->setModified(false);
        boxes.texts.clear();
        openChosen();

        EXPECT_EQ(boxes.texts, QStringList{notTextFileText(path, 1)});
        EXPECT_EQ(editorText(), u"kept"_s);
    }
}

// An encoding without a mark leaves the bytes to tell it, and some bytes tell another: a leading
// U+FEFF reads as the mark of UTF-8 or UTF-16, and half-width kana in Shift_JIS can read as UTF-8
// (ﾃｽ is C3 BD, which UTF-8 reads as ý). Such a text takes a mark that tells its encoding;
// Shift_JIS has none, so its text goes to UTF-8 with a mark, and the user is told.
TEST_F(SavedTextReopensTest, BytesThatWouldOpenAsOtherTextTakeAMarkThatTellsThem)
{
    const QString kana = u"MAIN\tSTART\n\tRET\t; ﾃｽ\n\tEND\n"_s;
    const QString leadingMark = u"\uFEFFMAIN\tSTART\n\tEND\n"_s;
    const struct {
        const char* name;
        TextEncoding read;
        QString text;
        TextEncoding written;
        bool told;
    } cases[] = {
        {"kana in Shift_JIS", TextEncoding::ShiftJis, kana, TextEncoding::Utf8Bom, true},
        {"a leading U+FEFF in UTF-8", TextEncoding::Utf8, leadingMark, TextEncoding::Utf8Bom,
         false},
        {"a leading U+FEFF in UTF-16LE", TextEncoding::Utf16LEUnmarked, leadingMark,
         TextEncoding::Utf16LE, false},
        {"a leading U+FEFF in UTF-16BE", TextEncoding::Utf16BEUnmarked, leadingMark,
         TextEncoding::Utf16BE, false},
        // 中止 is 2D 4E 62 6B in UTF-16LE: "-Nbk", ASCII with a NUL after its line break.
        {"a line of two ideographs whose bytes read as ASCII", TextEncoding::Utf16LEUnmarked,
         u"中止\n"_s, TextEncoding::Utf16LE, false},
    };
    for (const bool english : {true, false}) {
        form.SetLangFlag(english ? 1 : 0);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (english ? ", English" : ", Japanese"));
            writeBytes(path, encodeText(u"; 合計\n\tEND\n"_s, c.read));
            openChosen();
            ASSERT_EQ(form.files().format().encoding, c.read);
            QTextCursor all(form.Memo->document());
            all.select(QTextCursor::Document);
            all.insertText(c.text);
            // What the encoding read would have written opens as other text.
            ASSERT_NE(decodeText(encodeText(c.text, c.read)).text, c.text);

            boxes.texts.clear();
            form.FileSaveAction->trigger();
            const QStringList told = boxes.texts;
            EXPECT_FALSE(form.Memo->document()->isModified());
            form.Memo->setPlainText(u"kept"_s);
            form.Memo->document()->setModified(false);
            openChosen();

            // A mark added to UTF-8 or UTF-16 is said too.
            EXPECT_EQ(told, c.told ? QStringList{savedAsUtf8NotMisreadText(path, english ? 1 : 0)}
                                   : QStringList{savedWithMarkText(path, isUtf16(c.written),
                                                                   english ? 1 : 0)});
            EXPECT_EQ(bytesOf(path), encodeText(c.text, c.written));
            EXPECT_EQ(editorText(), c.text);
            EXPECT_EQ(form.files().format().encoding, c.written);
        }
    }
}

// A file read with its control codes kept can be cut down to them alone, which is not opened as
// text: the save writes the text whole and warns that the file will not open again.
TEST_F(SavedTextReopensTest, ASaveOfMostlyControlCodesWarnsThatTheFileWillNotOpenAgain)
{
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Japanese");
        form.SetLangFlag(english ? 1 : 0);
        writeBytes(path, "\x01"
                         "a\n");
        boxes.texts.clear();
        openChosen();
        ASSERT_EQ(editorText(), u"\u0001a\n"_s) << boxes.texts.join(u'\n').toStdString();
        form.Memo->moveCursor(QTextCursor::End);
        QTest::keyClick(form.Memo, Qt::Key_Backspace);
        QTest::keyClick(form.Memo, Qt::Key_Backspace);
        ASSERT_EQ(editorText(), u"\u0001"_s);

        boxes.texts.clear();
        form.FileSaveAction->trigger();

        EXPECT_EQ(boxes.texts, QStringList{savedNotTextText(path, english ? 1 : 0)});
        EXPECT_EQ(bytesOf(path), QByteArray("\x01"));
        EXPECT_FALSE(form.Memo->document()->isModified());
    }
}

// 﨑, 髙 and ⅰ in their NEC-selected codes (ED 95, EE E0, EE EF), which other programs write
// in other codes: an edited text saved keeps the codes the file had.
TEST_F(SavedTextReopensTest, ShiftJisKeepsItsNecSelectedCodesThroughAnEdit)
{
    const QByteArray nec("; \xED\x95\xEE\xE0\xEE\xEF\r\n\tEND\r\n");
    writeBytes(path, nec);
    openChosen();
    ASSERT_EQ(form.files().format().encoding, TextEncoding::ShiftJis);
    ASSERT_EQ(editorText(), u"; 﨑髙ⅰ\n\tEND\n"_s);
    form.Memo->moveCursor(QTextCursor::Start);
    form.Memo->insertPlainText(u"x"_s);

    saveAndOpenAgain();

    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
    EXPECT_EQ(bytesOf(path).toHex(' '), ("x" + nec).toHex(' '));
    EXPECT_EQ(editorText(), u"x; 﨑髙ⅰ\n\tEND\n"_s);
}

class UnreadBytesWindowTest : public ::testing::Test, protected QuietForm {
protected:
    UnreadBytesWindowTest() : path(dir.filePath(u"work.cas"_s))
    {
        form.files().chooseOpenFile() = [this](const FileDialogRequest&) { return path; };
    }

    void open(const QByteArray& bytes)
    {
        writeBytes(path, bytes);
        boxes.texts.clear();
        form.OnFileOpenMenuItemClick();
    }

    const QString path;
};

TEST_F(UnreadBytesWindowTest, ShiftJisWhoseKanaReadAsUtf8OpensAndSavesAsShiftJis)
{
    open(kKanaAndKanjiShiftJis);

    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
    EXPECT_EQ(form.files().format().encoding, TextEncoding::ShiftJis);
    EXPECT_EQ(form.Memo->toPlainText(), u"; ﾃｽ ﾏｲ\n; ﾒｲ ﾌｧ\nMAIN START\n; 漢字\n RET\n END\n"_s);

    form.Memo->moveCursor(QTextCursor::End);
    form.Memo->insertPlainText(u"; ｱ\n"_s);
    form.FileSaveAction->trigger();

    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
    EXPECT_EQ(bytesOf(path), kKanaAndKanjiShiftJis + "; \xB1\r\n");
}

// Each place the box names is named for what it is: bytes that another encoding reads are not
// said to be read by none, and a character the file's end cuts off shows and is named as such.
TEST_F(UnreadBytesWindowTest, TheBoxNamesEachUnreadPlaceForWhatItIs)
{
    const QString cutOff = u"a character cut off at the end of the file"_s;
    const QString byNone = u"bytes that no supported encoding reads"_s;
    // 'MAIN\tSTART\n\tRET\n\tEND\n' in UTF-16LE without a mark, less its last byte.
    const QByteArray utf16("M\0A\0I\0N\0\t\0S\0T\0A\0R\0T\0\n\0\t\0R\0E\0T\0\n\0\t\0E\0N\0D\0\n",
                           41);
    const QByteArray utf8Japanese = u"; 表示\n; 変数\n"_s.toUtf8();
    const struct {
        const char* name;
        QByteArray bytes;
        QString shown;
        QStringList named;
    } cases[] = {
        {"UTF-16LE less its last byte",
         utf16,
         u"MAIN\tSTART\n\tRET\n\tEND\uFFFD"_s,
         {u"3, 5: "_s + cutOff}},
        {"Shift_JIS ending in a lead byte",
         "MAIN\tSTART\r\n; \x8A\xBF\x83",
         u"MAIN\tSTART\n; 漢\uFFFD"_s,
         {u"2, 4: "_s + cutOff}},
        {"UTF-8 cut inside its last character",
         utf8Japanese + "; \xE6\xBC\xA2\xE5\xAD",
         u"; 表示\n; 変数\n; 漢\uFFFD"_s,
         {u"3, 4: "_s + cutOff}},
        {"UTF-8 cut inside its last character, the rest Japanese that Shift_JIS reads too",
         QByteArray("\tRET\n") + u"; gr1の値（文字）を出力する"_s.toUtf8().chopped(2),
         u"\tRET\n; gr1の値（文字）を出力す\uFFFD"_s,
         {u"2, 16: "_s + cutOff}},
        {"mostly Japanese UTF-16 without a mark and a byte too many",
         encodeText(u"；合計を求める\n；ループ"_s, TextEncoding::Utf16LEUnmarked) + 'x',
         u"；合計を求める\n；ループ\uFFFD"_s,
         {u"2, 5: "_s + cutOff}},
        {"UTF-8 with Shift_JIS pairs that end in ASCII",
         u"; 合計\n; テスト\n"_s.toUtf8() + "\tRET ; \x83"
                                            "e\x83X\x83g\n",
         u"; 合計\n; テスト\n\tRET ; \uFFFDe\uFFFDX\uFFFDg\n"_s,
         {u"3, 8: bytes that UTF-8 does not read"_s, u"3, 10: bytes that UTF-8 does not read"_s,
          u"3, 12: bytes that UTF-8 does not read"_s}},
        {"Shift_JIS with a character of UTF-8",
         "; \x8A\xBF\x8E\x9A\r\n; \x8D\x87\x8C\x76\r\n; \xCF\x80\r\n",
         u"; 漢字\n; 合計\n; ﾏ\uFFFD\n"_s,
         {u"3, 4: bytes that Shift_JIS does not read"_s}},
        {"Shift_JIS with a lead byte before DEL",
         "; \x8A\xBF\x8E\x9A\r\n; \x81\x7F\r\n",
         u"; 漢字\n; \uFFFD\u007F\n"_s,
         {u"2, 3: "_s + byNone}},
        {"UTF-8 with bytes of Shift_JIS",
         utf8Japanese + "; \xE5\x91\xE4\xBB\xA4\n",
         u"; 表示\n; 変数\n; \uFFFD\uFFFD令\n"_s,
         {u"3, 3: bytes that UTF-8 does not read"_s, u"3, 4: bytes that UTF-8 does not read"_s}},
        {"UTF-8 with a byte that no encoding reads",
         utf8Japanese + "; \xFF\xE8\xA1\xA8\n",
         u"; 表示\n; 変数\n; \uFFFD表\n"_s,
         {u"3, 3: "_s + byNone}},
        {"UTF-8 holding U+FFFD as a character beside a lost byte",
         utf8Japanese + "; \xEF\xBF\xBD\xFF\r\n",
         u"; 表示\n; 変数\n; \uFFFD\uFFFD\n"_s,
         {u"3, 4: "_s + byNone}},
    };
    form.SetLangFlag(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.bytes);
        EXPECT_EQ(form.Memo->toPlainText(), c.shown);
        ASSERT_EQ(boxes.texts.size(), 1);
        QStringList named;
        for (const QString& line : boxes.texts[0].split(u'\n'))
            if (line.startsWith(u"  line, column "_s))
                named.append(line.sliced(15));
        EXPECT_EQ(named, c.named) << boxes.texts[0].toStdString();
    }
}

// A UTF-8 file cut inside its last character opens as UTF-8, not as Shift_JIS read wrongly: an
// edit saved keeps its Japanese, and the bytes the end cut off are written back as they were
// read. The box speaks Japanese too.
TEST_F(UnreadBytesWindowTest, ACutUtf8FileOpensAndSavesAsUtf8)
{
    const QByteArray cut =
        QByteArray("\tRET\n") + u"; gr1の値（文字）を出力する"_s.toUtf8().chopped(2);
    form.SetLangFlag(0);
    open(cut);
    EXPECT_EQ(form.files().format().encoding, TextEncoding::Utf8);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains(u"  行, 桁 2, 16: ファイルの末尾で途切れた文字"_s))
        << boxes.texts[0].toStdString();

    form.Memo->moveCursor(QTextCursor::Start);
    form.Memo->insertPlainText(u"; 追加\n"_s);
    boxes.texts.clear();
    form.FileSaveAction->trigger();

    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
    EXPECT_EQ(bytesOf(path), u"; 追加\n"_s.toUtf8() + cut);
}

} // namespace
