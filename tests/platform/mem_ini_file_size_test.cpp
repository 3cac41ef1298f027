// Tests of the in-memory settings file's size bound: what is written is never more than a
// reading takes, and a file the reading refuses is never written over.
#include "platform/mem_ini_file.h"

#include "platform/text_codec.h"

#include "support/temp_ini.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using MemIniFileSizeTest = TempIniTest;

// More than any file of these tests.
constexpr qint64 kRoomy = 1 << 20;

} // namespace

// A write is measured in the bytes it puts on the disk, in the file's own encoding, against
// the bound the reading applies: a file of exactly that many bytes is written, one a byte
// larger is not, and the file there stays as it was, byte for byte, with nothing beside it.
TEST_F(MemIniFileSizeTest, AWriteIsMadeUpToTheBoundAndNotAByteBeyond)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> original; // none: no file yet
        std::function<void(MemIniFile&)> change;
    };
    const auto addText = [](MemIniFile& ini) {
        ini.WriteString(u"InOutMacro"_s, u"IN_EditText"_s, u"図形 and more"_s);
    };
    const Case cases[] = {
        {"a key added", QByteArray("[MForm]\nLang=ENU\n"), addText},
        {"no file yet", std::nullopt, addText},
        {"a value that grows", QByteArray("[InOutMacro]\r\nIN_EditText=x\r\n"), addText},
        // Twice the bytes of its text: a bound applied to the text would let it pass.
        {"UTF-16", encodeText(u"[MForm]\nLang=ENU\n"_s, TextEncoding::Utf16LE), addText},
        // Shift_JIS lacks the character, so the file turns into UTF-8 and grows with it.
        {"Shift_JIS that turns into UTF-8",
         encodeText(u"[FindInFiles]\nInputEditText=図形\n"_s, TextEncoding::ShiftJis),
         [](MemIniFile& ini) { ini.WriteString(u"Search"_s, u"Text"_s, u"é"_s); }},
        // The copy kept before such a file is written is not made for a write that is not.
        {"a line that cannot be read", QByteArray("[MForm]\nLang=ENU\nno key here\n"), addText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reset = [&] {
            QDir(dir.path()).removeRecursively();
            QDir().mkpath(dir.path());
            if (c.original)
                putFile(*c.original);
        };
        // What the write makes when nothing bounds it.
        reset();
        qint64 made = 0;
        {
            MemIniFile ini(path(), kRoomy);
            c.change(ini);
            ASSERT_TRUE(ini.UpdateFile()) << ini.lastError().english.toStdString();
            made = QFileInfo(path()).size();
            ASSERT_GT(made, c.original.value_or(QByteArray()).size());
        }
        const QByteArray written = fileBytes();

        reset();
        {
            MemIniFile ini(path(), made - 1);
            ASSERT_TRUE(ini.readError().isEmpty()) << ini.readError().english.toStdString();
            c.change(ini);
            EXPECT_FALSE(ini.UpdateFile());
            EXPECT_EQ(ini.refusedFileBytes(), made);
            EXPECT_EQ(ini.lastError().english,
                      u"The file would grow to %1 bytes, more than the %2 bytes "
                      u"it is read with, so it is not written."_s.arg(made)
                          .arg(made - 1));
            EXPECT_TRUE(ini.keptCopyPath().isEmpty());
        }
        if (c.original) {
            EXPECT_EQ(fileBytes(), *c.original);
        }
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(left, c.original ? QStringList{u"vorkenta.ini"_s} : QStringList{});

        reset();
        {
            MemIniFile ini(path(), made);
            c.change(ini);
            EXPECT_TRUE(ini.UpdateFile()) << ini.lastError().english.toStdString();
            EXPECT_EQ(ini.refusedFileBytes(), 0);
        }
        EXPECT_EQ(fileBytes(), written);
        EXPECT_TRUE(MemIniFile(path(), made).readError().isEmpty());
    }
}

// A file of exactly the bound is read, and written again when it changes within the bound;
// one a byte larger is not read, and then never written, whatever the write would hold.
TEST_F(MemIniFileSizeTest, AFileIsReadUpToTheBoundAndOneBeyondIsNeverWritten)
{
    const QByteArray original = "[MemoPanel]\nWidth=300\n";
    const qint64 size = original.size();
    struct Case {
        const char* name;
        qint64 bound;
        bool read;
    };
    for (const Case& c : {Case{"at the bound", size, true}, Case{"a byte over", size - 1, false}}) {
        SCOPED_TRACE(c.name);
        putFile(original);
        MemIniFile ini(path(), c.bound);
        EXPECT_EQ(ini.readError().isEmpty(), c.read) << ini.readError().english.toStdString();
        EXPECT_EQ(ini.ReadInteger(u"MemoPanel"_s, u"Width"_s, 500), c.read ? 300 : 500);
        ini.WriteInteger(u"MemoPanel"_s, u"Width"_s, 400);
        EXPECT_EQ(ini.UpdateFile(), c.read);
        // Refused as unread, not as too large: the box that says so came at the start.
        EXPECT_EQ(ini.refusedFileBytes(), 0);
        EXPECT_EQ(fileBytes(), c.read ? "[MemoPanel]\nWidth=400\n" : original);
    }
}

// A write refused for its size leaves the copy as changed: once a later change makes it fit,
// the file takes it all, and nothing of the refused write is lost or doubled.
TEST_F(MemIniFileSizeTest, ARefusedWriteIsMadeOnceTheFileFits)
{
    putFile("[MForm]\nLang=ENU\n");
    MemIniFile ini(path(), 80);
    ini.WriteString(u"InOutMacro"_s, u"IN_EditText"_s, QString(100, u'x'));
    ini.WriteInteger(u"MemoPanel"_s, u"Width"_s, 300);
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_EQ(fileText(), "[MForm]\nLang=ENU\n");
    ini.WriteString(u"InOutMacro"_s, u"IN_EditText"_s, u"x"_s);
    ASSERT_TRUE(ini.UpdateFile()) << ini.lastError().english.toStdString();
    EXPECT_EQ(ini.refusedFileBytes(), 0);
    EXPECT_EQ(fileText(), "[MForm]\nLang=ENU\n\n[InOutMacro]\nIN_EditText=x\n\n"
                          "[MemoPanel]\nWidth=300\n");
}

// After a write refused for its size the file is built again only when a change could take
// off the bytes it has too many: not for the same copy, a key added or a short value changed;
// but for a long value cut short, a key deleted or a section erased, and in every case when
// the refused write had to leave the file's own encoding. Whatever is built or not, the
// outcome is that of a copy that made the same changes without the refusal between them.
TEST_F(MemIniFileSizeTest, ARefusedWriteIsBuiltAgainOnlyWhenAChangeCouldMakeItFit)
{
    const QString notes = u"図形"_s + QString(200, u'n');
    const auto original = [&](TextEncoding encoding) {
        return encodeText(u"[MForm]\nLang=ENU\n\n[Notes]\nText="_s + notes + u'\n', encoding);
    };
    struct Change {
        const char* name;
        std::function<void(MemIniFile&)> make;
        bool builds; // when the refused write was in the file's own encoding
    };
    const Change changes[] = {
        {"nothing", [](MemIniFile&) {}, false},
        {"a key added", [](MemIniFile& ini) { ini.WriteInteger(u"MemoPanel"_s, u"Width"_s, 300); },
         false},
        {"a short value changed",
         [](MemIniFile& ini) { ini.WriteString(u"MForm"_s, u"Lang"_s, u"JPN"_s); }, false},
        {"a long value cut short",
         [](MemIniFile& ini) { ini.WriteString(u"Notes"_s, u"Text"_s, u"x"_s); }, true},
        {"a key deleted", [](MemIniFile& ini) { ini.DeleteKey(u"MForm"_s, u"Lang"_s); }, true},
        {"a section erased", [](MemIniFile& ini) { ini.EraseSection(u"Notes"_s); }, true},
    };
    struct Case {
        const char* name;
        TextEncoding encoding;
        QString refused; // the value whose write is refused
        bool ownEncoding;
    };
    const QString longValue(60, u'x');
    const Case cases[] = {
        {"UTF-8", TextEncoding::Utf8, longValue, true},
        {"UTF-8 with its mark", TextEncoding::Utf8Bom, longValue, true},
        {"UTF-16LE", TextEncoding::Utf16LE, longValue, true},
        {"UTF-16BE", TextEncoding::Utf16BE, longValue, true},
        {"Shift_JIS", TextEncoding::ShiftJis, longValue, true},
        // Shift_JIS lacks the character: the refused write was in UTF-8.
        {"Shift_JIS turned into UTF-8", TextEncoding::ShiftJis, longValue + u"é"_s, false},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = original(c.encoding);
        const qint64 bound = bytes.size() + 10;
        const auto refuse = [&](MemIniFile& ini) {
            ini.WriteString(u"InOutMacro"_s, u"IN_EditText"_s, c.refused);
        };
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(c.name) + ", " + change.name);
            // What a copy makes of the same changes with no refusal between them.
            putFile(bytes);
            bool fits = false;
            QByteArray made;
            {
                MemIniFile ini(path(), bound);
                refuse(ini);
                change.make(ini);
                fits = ini.UpdateFile();
                made = fileBytes();
            }
            putFile(bytes);
            MemIniFile ini(path(), bound);
            refuse(ini);
            ASSERT_FALSE(ini.UpdateFile());
            const int builds = iniFileTraffic().builds;
            change.make(ini);
            EXPECT_EQ(ini.UpdateFile(), fits) << ini.lastError().english.toStdString();
            EXPECT_EQ(
                iniFileTraffic().builds - builds,
                change.builds || (!c.ownEncoding && std::string(change.name) != "nothing") ? 1 : 0);
            EXPECT_EQ(fileBytes(), made);
            if (!fits) {
                EXPECT_GT(ini.refusedFileBytes(), bound);
            }
        }
    }
}
