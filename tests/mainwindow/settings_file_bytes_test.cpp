// Tests of the settings file through the program's own start and close: a line it cannot
// read, a section heading it cannot read, line breaks of every kind, a disk too full for the
// copy of the file, bytes that are no UTF-8 or no text in the file's encoding, and an empty
// text written by hand.
#include "controller/tmainform.h"
#include "dialogs/find_filename_form.h"
#include "platform/mem_ini_file.h"
#include "platform/text_codec.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/program_run.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Runs of the program whose settings file holds bytes the reader must take with care.
class SettingsFileBytesTest : public ProgramRunTest {
protected:
    // Sources for the recent-file list, in the test's folder.
    QStringList putRecentFiles(int count) const
    {
        QStringList paths;
        for (int i = 0; i < count; ++i) {
            paths.append(dir.filePath(u"recent%1.txt"_s.arg(i)));
            writeBytes(paths.back(), "MAIN\tSTART\n\tRET\n\tEND\n");
        }
        return paths;
    }

    // The files of the test's folder, hidden ones included.
    QStringList folderFiles() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

struct BoxLanguage {
    const char* lang;
    // How the box on lines left out starts, and how it names them.
    QString said;
    QString lines;
};

const BoxLanguage kEnglish{"ENU", u"Some lines of the settings file could not be read"_s,
                           u"\nLines: "_s};
const BoxLanguage kJapanese{"JPN", u"設定ファイルに読めない行があった"_s, u"\n行："_s};

// The editor's background as drawn.
QColor editorBackground(TMForm& form)
{
    return form.Memo->viewport()->grab().toImage().pixelColor(2, 2);
}

// A NUL byte inside an early value costs that value alone: the seven recent files, the IN
// text and the font size that follow it are read, kept and written back at the close. The
// file as it was is kept beside it before the first write, and one box in the language the
// file names says so and where; the next start says nothing.
TEST_F(SettingsFileBytesTest, ANulByteInAValueCostsThatValueAlone)
{
    struct Case {
        const char* lang;
        QString said;
    };
    const Case cases[] = {
        {"ENU", u"Some lines of the settings file could not be read"_s},
        {"JPN", u"設定ファイルに読めない行があった"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        const QStringList recent = putRecentFiles(7);
        QByteArray original = "[MForm]\nLang=" + QByteArray(c.lang) +
                              "\n[File]\nFilenameAtPresent=" + recent[0].toUtf8() +
                              "\n[Last]\nFileName=" + recent[0].toUtf8() + "\nDate Time=1/2/24" +
                              QByteArray(1, '\0') + " 3:04 PM\n" + "[OpenMenuItems]\n";
        for (int i = 0; i < recent.size(); ++i)
            original += QByteArray::number(i) + '=' + recent[i].toUtf8() + '\n';
        original += "[InOutMacro]\nIN_EditText=Hello class\n[Memo->Font]\nSize=20\n";
        putFile(original);
        boxes.texts.clear();

        run([&](TMForm& form) {
            EXPECT_EQ(MainForm->GetIN_EditText(), u"Hello class"_s);
            EXPECT_EQ(form.Memo->font().pointSize(), 20);
            for (int i = 0; i < recent.size(); ++i) {
                ASSERT_NE(form.dropDownMenuItem(i), nullptr) << i;
                EXPECT_EQ(form.dropDownMenuItem(i)->text(), recent[i]);
            }
        });

        const QString kept = path() + u".bak"_s;
        EXPECT_EQ(bytesOf(kept), original);
        ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(u'\n').toStdString();
        EXPECT_TRUE(boxes.texts[0].startsWith(c.said)) << boxes.texts[0].toStdString();
        EXPECT_TRUE(boxes.texts[0].contains(path() + u'\n')) << boxes.texts[0].toStdString();
        EXPECT_TRUE(boxes.texts[0].contains(kept)) << boxes.texts[0].toStdString();
        const MemIniFile written(path());
        EXPECT_TRUE(written.unreadLines().isEmpty());
        EXPECT_EQ(written.ReadString(u"InOutMacro"_s, u"IN_EditText"_s, {}), u"Hello class"_s);
        EXPECT_EQ(written.ReadInteger(u"Memo->Font"_s, u"Size"_s, 0), 20);
        for (int i = 0; i < recent.size(); ++i)
            EXPECT_EQ(written.ReadString(u"OpenMenuItems"_s, QString::number(i), {}), recent[i]);

        boxes.texts.clear();
        run();
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
        EXPECT_EQ(bytesOf(kept), original);
    }
}

// A section heading that cannot be read (a NUL byte in it, no ']', text after it) takes the
// keys under it out with it up to the next heading: none of them is read into the section
// before it, where the black font colour would have made the editor black on black, and the
// box names each of those lines. A byte-order mark in front of a heading, later in the file or
// doubled at its start, leaves the heading as it reads.
TEST_F(SettingsFileBytesTest, AHeadingThatCannotBeReadTakesItsKeysOutWithIt)
{
    struct Case {
        const char* name;
        QByteArray lead;
        QByteArray heading;
        bool headingRead;
    };
    const Case cases[] = {
        {"NUL", {}, "[Memo->Font" + QByteArray(1, '\0') + "]", false},
        {"no bracket", {}, "[Memo->Font", false},
        {"bracket alone", {}, "Memo->Font]", false},
        {"mark before a heading", {}, "\xEF\xBB\xBF[Memo->Font]", true},
        {"mark doubled at the start", "\xEF\xBB\xBF\xEF\xBB\xBF", "[Memo->Font]", true},
        {"text after the bracket", {}, "[Memo->Font]Size=20", false},
        {"comment after the bracket", {}, "[Memo->Font] ; the editor's font", false},
    };
    // Light yellow, as the setting stores blue, green and red.
    const QColor yellow(0xFF, 0xFF, 0xC0);
    for (const Case& c : cases) {
        for (const BoxLanguage& language : {kEnglish, kJapanese}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(language.lang);
            QDir(dir.path()).removeRecursively();
            QDir().mkpath(dir.path());
            const QByteArray original = c.lead + "[MForm]\nLang=" + language.lang +
                                        "\n[Memo]\nColor=12648447\n" + c.heading +
                                        "\nColor=0\n\nSize=20\n[InOutMacro]\n"
                                        "IN_EditText=Hello class\n";
            putFile(original);
            boxes.texts.clear();

            run([&](TMForm& form) {
                EXPECT_EQ(editorBackground(form), yellow);
                EXPECT_EQ(form.Memo->font().pointSize(), c.headingRead ? 20 : 14);
                EXPECT_EQ(MainForm->GetIN_EditText(), u"Hello class"_s);
            });

            const MemIniFile written(path());
            EXPECT_EQ(written.ReadInteger(u"Memo"_s, u"Color"_s, 0), 12648447) << fileText();
            EXPECT_EQ(written.ReadInteger(u"Memo->Font"_s, u"Size"_s, 0), c.headingRead ? 20 : 14);
            EXPECT_EQ(written.ReadString(u"InOutMacro"_s, u"IN_EditText"_s, {}), u"Hello class"_s);
            if (c.headingRead) {
                EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
                EXPECT_EQ(folderFiles(), QStringList{u"vorkenta.ini"_s});
                continue;
            }
            EXPECT_EQ(bytesOf(path() + u".bak"_s), original);
            ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(u'\n').toStdString();
            EXPECT_TRUE(boxes.texts[0].startsWith(language.said)) << boxes.texts[0].toStdString();
            EXPECT_TRUE(boxes.texts[0].contains(language.lines + u"5, 6, 8\n"_s))
                << boxes.texts[0].toStdString();
        }
    }
}

// A heading with a key written after its bracket is a line that cannot be read: the keys under
// it are left out with it, a box names both lines and the file as it was is kept beside it,
// where the key and the heading's own line stay as they were written.
TEST_F(SettingsFileBytesTest, AHeadingWithAKeyAfterItsBracketIsToldAndKept)
{
    const QByteArray original = "[MForm]Lang=JPN\nMemo=0\n[InOutMacro]\nIN_EditText=Hello class\n";
    putFile(original);

    run([](TMForm& form) {
        EXPECT_EQ(MainForm->GetIN_EditText(), u"Hello class"_s);
        EXPECT_EQ(form.GetMemoInUse(), 1);
    });

    EXPECT_EQ(bytesOf(path() + u".bak"_s), original);
    ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(u'\n').toStdString();
    EXPECT_TRUE(boxes.texts[0].startsWith(kEnglish.said) ||
                boxes.texts[0].startsWith(kJapanese.said))
        << boxes.texts[0].toStdString();
    EXPECT_TRUE(boxes.texts[0].contains(u"1, 2\n"_s)) << boxes.texts[0].toStdString();
    EXPECT_FALSE(fileBytes().contains("]Lang")) << fileText();
    boxes.texts.clear();
    run();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
}

// A file whose bytes do not all decode in the encoding it is judged in: in Shift_JIS a byte
// pair that is no character, or a line of UTF-8 among Shift_JIS comments (a path, which
// Shift_JIS would read as other characters), is a line that cannot be read, named in the box, with
// the file kept beside it and written back in Shift_JIS; a UTF-8 file whose only sign of UTF-8 is a
// mark in front of a heading is written with the mark at its start. Either way the next start reads
// every value as this one did, and says nothing.
TEST_F(SettingsFileBytesTest, BytesThatDoNotDecodeAreToldAndTheFileReadsBackTheSame)
{
    const QByteArray sjisComment =
        "; " + encodeText(u"先生のメモ"_s, TextEncoding::ShiftJis) + "\r\n";
    const QByteArray head = "[MForm]\r\nLang=JPN\r\n";
    struct Case {
        const char* name;
        QByteArray text;
        // The lines the box names, none for no box.
        QString lines;
        QString inText;
        TextEncoding written;
    };
    const Case cases[] = {
        {"byte pair that is no character",
         head + sjisComment + "[InOutMacro]\r\nIN_EditText=" +
             encodeText(u"図形テスト"_s, TextEncoding::ShiftJis) + "\r\nNote=\x85\x40\xEB\x40x\r\n",
         u"6"_s, u"図形テスト"_s, TextEncoding::ShiftJis},
        {"UTF-8 line among Shift_JIS comments",
         sjisComment + sjisComment + head +
             "[InOutMacro]\r\nIN_EditText=" + u"/home/a/図形.txt"_s.toUtf8() + "\r\n",
         u"6"_s, u"Vorkenta"_s, TextEncoding::ShiftJis},
        {"mark in front of a heading",
         "[MForm]\nLang=JPN\n\xEF\xBB\xBF[InOutMacro]\nIN_EditText=" +
             encodeText(u"テスト"_s, TextEncoding::ShiftJis) + "\n",
         QString(), u"\uFFFDe\uFFFDX\uFFFDg"_s, TextEncoding::Utf8Bom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        putFile(c.text);
        boxes.texts.clear();

        run([&](TMForm&) { EXPECT_EQ(MainForm->GetIN_EditText(), c.inText); });

        if (c.lines.isEmpty()) {
            EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
            EXPECT_EQ(folderFiles(), QStringList{u"vorkenta.ini"_s});
        } else {
            ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(u'\n').toStdString();
            EXPECT_TRUE(boxes.texts[0].startsWith(kJapanese.said)) << boxes.texts[0].toStdString();
            EXPECT_TRUE(boxes.texts[0].contains(kJapanese.lines + c.lines + u'\n'))
                << boxes.texts[0].toStdString();
            EXPECT_EQ(bytesOf(path() + u".bak"_s), c.text);
        }
        const QByteArray written = fileBytes();
        const DecodedText decoded = decodeText(written);
        EXPECT_EQ(decoded.encoding, c.written);
        EXPECT_FALSE(written.contains("\xEF\xBF\xBD")) << written.toHex(' ').toStdString();

        boxes.texts.clear();
        run([&](TMForm&) { EXPECT_EQ(MainForm->GetIN_EditText(), c.inText); });
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
    }
}

// CR, LF and CR LF each end a line, alone or mixed: a line with no key in a file of any of
// them costs that line alone, the box names it by the number an editor shows, and the file
// is written back with the line breaks it had: each line the write leaves keeps its own.
TEST_F(SettingsFileBytesTest, EveryKindOfLineBreakEndsALine)
{
    struct Case {
        const char* name;
        QList<QByteArray> breaks;
        QByteArray writtenBreak;
        BoxLanguage language;
    };
    const Case cases[] = {
        {"CR", {"\r"}, "\r", kEnglish},
        {"CR", {"\r"}, "\r", kJapanese},
        {"CR LF", {"\r\n"}, "\r\n", kEnglish},
        {"mixed", {"\n", "\r", "\r\n"}, "\n", kJapanese},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(c.language.lang);
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        const QByteArray lines[] = {
            "[MForm]",
            "Lang=" + QByteArray(c.language.lang),
            "[Memo->Font]",
            "Size=20",
            "a note without a key",
            "[InOutMacro]",
            "IN_EditText=Hello class",
        };
        QByteArray original;
        for (qsizetype i = 0; i < qsizetype(std::size(lines)); ++i)
            original += lines[i] + c.breaks.at(i % c.breaks.size());
        putFile(original);
        boxes.texts.clear();

        run([](TMForm& form) {
            EXPECT_EQ(form.Memo->font().pointSize(), 20);
            EXPECT_EQ(MainForm->GetIN_EditText(), u"Hello class"_s);
        });

        ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(u'\n').toStdString();
        EXPECT_TRUE(boxes.texts[0].startsWith(c.language.said)) << boxes.texts[0].toStdString();
        EXPECT_TRUE(boxes.texts[0].contains(c.language.lines + u"5\n"_s))
            << boxes.texts[0].toStdString();
        EXPECT_EQ(bytesOf(path() + u".bak"_s), original);
        QByteArray written = fileBytes();
        // Lines the write leaves as they were keep their own breaks; new ones take the first.
        const QByteArray inOut = "[InOutMacro]" + c.breaks.at(5 % c.breaks.size()) +
                                 "IN_EditText=Hello class" + c.breaks.at(6 % c.breaks.size());
        EXPECT_TRUE(written.contains(inOut)) << fileText();
        if (c.breaks.size() == 1) {
            written.replace(c.writtenBreak, "");
            EXPECT_FALSE(written.contains('\r') || written.contains('\n')) << fileText();
        }
        const MemIniFile read(path());
        EXPECT_TRUE(read.unreadLines().isEmpty());
        EXPECT_EQ(read.ReadString(u"MForm"_s, u"Lang"_s, {}), QString::fromUtf8(c.language.lang));
        EXPECT_EQ(read.ReadInteger(u"Memo->Font"_s, u"Size"_s, 0), 20);
    }
}

// A disk too full for the copy of a file with a line left out: the start tries the copy once,
// leaves nothing of it behind and writes nothing, even when space is freed later in the run;
// the next start with space makes the copy under the first free name and writes the file. A
// copy there already holding the file's bytes serves again.
TEST_F(SettingsFileBytesTest, ADiskTooFullForTheCopyLeavesNothingAndALaterStartWorks)
{
    const QByteArray original = "[MForm]\nLang=ENU\na note without a key\n"
                                "[InOutMacro]\nIN_EditText=Hello class\n";
    putFile(original);
    writeBytes(path() + u".bak"_s, "the user's own");

    std::optional<FileSizeLimit> full(std::in_place, 8);
    run([&](TMForm&) { full.reset(); });
    EXPECT_EQ(fileBytes(), original);
    EXPECT_EQ(folderFiles(), (QStringList{u"vorkenta.ini"_s, u"vorkenta.ini.bak"_s}));
    ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(u'\n').toStdString();
    // The file names its language, so the box speaks that one alone.
    EXPECT_TRUE(boxes.texts[0].startsWith(u"The settings file cannot be written"_s))
        << boxes.texts[0].toStdString();
    EXPECT_FALSE(boxes.texts[0].contains(u"設定ファイル"_s)) << boxes.texts[0].toStdString();

    for (const bool copyThere : {false, true}) {
        SCOPED_TRACE(copyThere);
        putFile(original);
        QFile::remove(path() + u".bak2"_s);
        if (copyThere)
            writeBytes(path() + u".bak2"_s, original);
        boxes.texts.clear();
        run();
        EXPECT_EQ(folderFiles(),
                  (QStringList{u"vorkenta.ini"_s, u"vorkenta.ini.bak"_s, u"vorkenta.ini.bak2"_s}));
        EXPECT_EQ(bytesOf(path() + u".bak"_s), "the user's own");
        EXPECT_EQ(bytesOf(path() + u".bak2"_s), original);
        ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(u'\n').toStdString();
        EXPECT_TRUE(boxes.texts[0].startsWith(kEnglish.said)) << boxes.texts[0].toStdString();
        EXPECT_TRUE(boxes.texts[0].contains(path() + u".bak2"_s)) << boxes.texts[0].toStdString();
        EXPECT_FALSE(fileBytes().contains("a note without a key")) << fileText();
    }
}

// A UTF-8 settings file with a stray byte and a comment in Shift_JIS is read as UTF-8: the
// find-in-files dialog and the IN text show the Japanese values, and after the close every
// line of the file is there byte for byte, the stray bytes included.
TEST_F(SettingsFileBytesTest, AUtf8FileWithStrayBytesIsReadAsUtf8AndKeepsThem)
{
    const QByteArray lines[] = {
        "; \xFF stray",
        "; " + encodeText(u"先生のメモ：図形テストを探す"_s, TextEncoding::ShiftJis),
        "[MForm]",
        "Lang=JPN",
        "[FindInFiles]",
        u"InputEditText=図形テスト"_s.toUtf8(),
        "[InOutMacro]",
        u"IN_EditText=図形テスト"_s.toUtf8(),
    };
    QByteArray original;
    for (const QByteArray& line : lines)
        original += line + '\n';
    putFile(original);
    QString shownInFind;
    const FindDialogRunner previous = setFindDialogRunner([&](TFindFilenameForm& dialog) {
        shownInFind = dialog.InputEdit->text();
        return 0;
    });
    run([](TMForm& form) {
        EXPECT_EQ(MainForm->GetIN_EditText(), u"図形テスト"_s);
        form.FindAFileInFilesMenuItem->trigger();
    });
    setFindDialogRunner(previous);
    EXPECT_EQ(shownInFind, u"図形テスト"_s);
    const QByteArray after = fileBytes();
    for (const QByteArray& line : lines)
        EXPECT_TRUE(after.contains(line + '\n')) << line.toHex(' ').toStdString();
    EXPECT_EQ(decodeText(after).encoding, TextEncoding::Utf8);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
}

// A teacher who writes an empty pair of quotes means an empty text, and it stays so.
TEST_F(SettingsFileBytesTest, AnEmptyPairOfQuotesIsAnEmptyInText)
{
    putFile("[InOutMacro]\nIN_EditText=\"\"\n");
    run([](TMForm&) { EXPECT_EQ(MainForm->GetIN_EditText(), QString()); });
    run([](TMForm&) { EXPECT_EQ(MainForm->GetIN_EditText(), QString()); });
    // The file keeps what the teacher wrote.
    EXPECT_TRUE(fileBytes().contains("[InOutMacro]\nIN_EditText=\"\"\n")) << fileText();
}

} // namespace
