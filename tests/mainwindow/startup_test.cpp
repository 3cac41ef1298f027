// Tests of the start-up: the first load's boxes and settings numbers kept within their ranges.
#include "controller/tmainform.h"
#include "file_commands/file_command_texts.h"
#include "file_commands/source_files.h"
#include "foundation/limits.h"
#include "foundation/time_vcl.h"
#include "machine/comet2.h"
#include "mainwindow/program_entry.h"
#include "mainwindow/tmform.h"
#include "platform/mem_ini_file.h"
#include "platform/message_box.h"
#include "platform/safe_write.h"
#include "settings/settings_access.h"
#include "settings/settings_keys.h"
#include "support/message_recorder.h"
#include "support/qt_print.h"
#include "support/special_files.h"
#include "support/start_taken.h"
#include "support/temp_ini.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDialog>
#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSlider>
#include <QTextCursor>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Answers every box as a real one does: while it is open its event loop paints the window
// under it. The depth bound keeps a start that re-enters its load from recursing for good.
class PaintingBoxes {
public:
    PaintingBoxes()
        : previous_(setMessageHook([this](const MessageRequest& request) {
              texts.append(request.text);
              if (window && depth_ < kMaxDepth) {
                  ++depth_;
                  window->repaint();
                  QCoreApplication::processEvents();
                  --depth_;
              }
              return MsgOk;
          }))
    {
    }
    ~PaintingBoxes() { setMessageHook(previous_); }
    PaintingBoxes(const PaintingBoxes&) = delete;
    PaintingBoxes& operator=(const PaintingBoxes&) = delete;

    QWidget* window = nullptr;
    QStringList texts;

private:
    static constexpr int kMaxDepth = 4;
    int depth_ = 0;
    MessageHook previous_;
};

// A start of the program with a settings file of its own: the window is made, shown and
// painted, and the event loop runs until the first paint's load is done.
class StartupTest : public TempIniTest {
protected:
    void SetUp() override
    {
        TempIniTest::SetUp();
        savedPaintCount_ = TMForm::firstPaintCount;
        TMForm::firstPaintCount = 0;
    }
    void TearDown() override
    {
        form.reset();
        TMForm::firstPaintCount = savedPaintCount_;
        TempIniTest::TearDown();
    }

    void start()
    {
        form = std::make_unique<TMForm>();
        boxes.window = form.get();
        form->show();
        for (int i = 0; i < 20 && TMForm::firstPaintCount == 0; ++i)
            QCoreApplication::processEvents();
        ASSERT_GT(TMForm::firstPaintCount, 0) << "the window was never painted";
        // What the start reads off the window thread may come after its moment on a busy
        // machine, and is then taken as the first paint would have taken it.
        ASSERT_TRUE(waitForTheStart(*form));
    }

    // A source file in the test's folder, for the settings to name.
    QString putSource(const char* name, const QByteArray& text) const
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    PaintingBoxes boxes;
    std::unique_ptr<TMForm> form;

private:
    int savedPaintCount_ = 0;
};

TEST_F(StartupTest, ABoxShownByTheStartUpLoadAppearsOnce)
{
    struct Case {
        const char* name;
        QByteArray settings; // "%1": a readable source
        QString expectedBox;
    };
    const QString unreadable = u"/proc/self/mem"_s;
    {
        // A file that is there but cannot be read, even by the superuser.
        QFile probe(unreadable);
        if (!probe.open(QIODevice::ReadOnly) || (probe.readAll(), probe.error() == QFile::NoError))
            GTEST_SKIP() << "no file here that is there but cannot be read";
    }
    const Case cases[] = {
        {"the last file cannot be read", "[File]\nFilenameAtPresent=/proc/self/mem\n",
         fileOpenErrorText(unreadable)},
        {"the memory is filled with the typed value",
         "[File]\nFilenameAtPresent=%1\n[RegMryIniSetForm]\nMrySetRadioGroup=3\n",
         u"MryValEdit has been chosen!\nSetMryShokika(int index), ShokikaMry\nmLink"_s},
    };
    const QString source = putSource("start.txt", "MAIN\tSTART\n\tRET\n\tEND\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        putFile(QString::fromUtf8(c.settings).arg(source).toUtf8());
        TMForm::firstPaintCount = 0;
        boxes.texts.clear();
        start();
        EXPECT_EQ(boxes.texts, QStringList{c.expectedBox});
        // Later paints, a box's included, never load again.
        form->repaint();
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes.texts.size(), 1);
        form.reset();
    }
}

// A last file the start refuses is not the editor's file: a text typed afterwards is saved
// only to a file the user chooses, whatever the boxes are answered, and the refused file
// keeps its bytes.
TEST_F(StartupTest, ALastFileRefusedAtStartIsNeverWrittenOver)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"an image", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20)},
        {"text with NUL bytes", QByteArray("MAIN\tSTART\n\0\0\tRET\n\tEND\n", 23)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString refused = putSource("refused.txt", c.bytes);
        putFile(u"[File]\nFilenameAtPresent=%1\n"_s.arg(refused).toUtf8());
        TMForm::firstPaintCount = 0;
        boxes.texts.clear();
        start();
        EXPECT_EQ(boxes.texts, QStringList{notTextFileText(refused, form->GetLangFlag())});
        int saveDialogs = 0;
        form->files().chooseSaveFile() = [&saveDialogs](const FileDialogRequest&) {
            ++saveDialogs;
            return QString();
        };
        QTextCursor cursor(form->Memo->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(u"MAIN\tSTART\n\tRET\n\tEND\n"_s);
        {
            MessageRecorder yes(MsgYes);
            form->AssembleAction->trigger();
            form->FileSaveAction->trigger();
        }
        QFile file(refused);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.bytes);
        EXPECT_EQ(saveDialogs, 2);
        EXPECT_TRUE(form->Memo->document()->isModified());
        boxes.window = nullptr;
        form.reset();
    }
}

TEST_F(StartupTest, ADsChoiceTheDialogDoesNotOfferStartsWithZeroedDsAreas)
{
    const QString source =
        putSource("ds.txt", "MAIN\tSTART\n\tRET\nBUF\tDS\t2\nONE\tDC\t1\n\tEND\n");
    putFile(u"[File]\nFilenameAtPresent=%1\n[RegMryIniSetForm]\nDSmSetRadioGroup=5\n"_s.arg(source)
                .toUtf8());
    start();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
    EXPECT_EQ(MainForm->DSmSetRadioGroup, 0);
    ASSERT_NE(MainForm->mm, nullptr);
    const int base = MainForm->GetBinCodeOffsetPoint();
    // START's word, RET, the two DS words, then the DC.
    EXPECT_EQ(MainForm->mm->GetMryVal(base + 1), 0x8100);
    EXPECT_EQ(MainForm->mm->GetMryVal(base + 2), 0);
    EXPECT_EQ(MainForm->mm->GetMryVal(base + 3), 0);
    EXPECT_EQ(MainForm->mm->GetMryVal(base + 4), 1);
}

// A number read at start: values below, at and above the range its dialog offers, what the
// program makes of those outside it, and how to read the value in use.
struct KeyRange {
    const settings::IntKey& key;
    int below;
    int belowUsed;
    int lo;
    int hi;
    int above;
    int aboveUsed;
    std::function<int(TMForm&)> inUse;
};

int fontSize(TMForm& form)
{
    return form.Memo->font().pointSize();
}
int maxRBKazu(TMForm&)
{
    return MainForm->GetMaxRBKazu();
}
int mryChoice(TMForm&)
{
    return MainForm->MrySetRadioGroup;
}
int dsChoice(TMForm&)
{
    return MainForm->DSmSetRadioGroup;
}
int regChoice(TMForm&)
{
    return MainForm->RegSetRadioGroup;
}
int codeOffset(TMForm&)
{
    return MainForm->GetBinCodeOffsetIndex();
}
int initialSp(TMForm&)
{
    return MainForm->GetStackAreaOffsetIndex();
}
int bitStyle(TMForm&)
{
    return MainForm->GetMryDspStyle();
}
int speed(TMForm& form)
{
    return form.SpeedTrackBar->value();
}
int panelWidth(TMForm& form)
{
    EXPECT_EQ(MainForm->EditPanelWidth, form.editPanelWidth());
    return form.editPanelWidth();
}
int recentListSize(TMForm&)
{
    return MainForm->MaxItemNr;
}
int clockChoice(TMForm&)
{
    return pTimeVcl->GetTimeFunction();
}

using namespace settings;

const KeyRange kKeyRanges[] = {
    {MemoFont::Size, 0, MemoFont::MinSize, MemoFont::MinSize, MemoFont::MaxSize, 100000,
     MemoFont::MaxSize, fontSize},
    // The bound of roll-back records is used as written from 0 (none kept) up to what memory
    // can hold, not only the dialog's 10 to 10000.
    {TimeGoesBack::MaxRBKazu, -1, 0, 0, kMaxRbRecords, 2147483647, kMaxRbRecords, maxRBKazu},
    {RegMryIniSetForm::MrySetRadioGroup, -1, 0, 0, 4, 5, 0, mryChoice},
    {RegMryIniSetForm::DSmSetRadioGroup, -1, 0, 0, 4, 5, 0, dsChoice},
    {RegMryIniSetForm::RegSetRadioGroup, -1, 0, 0, 4, 5, 0, regChoice},
    {OffsetPoint::BinCodeOffsetRadioGroupItemIndex, -1, 0, 0, 2, 3, 0, codeOffset},
    {OffsetPoint::StackAreaOffsetRadioGroupItemIndex, -1, 0, 0, 2, 3, 0, initialSp},
    {MryDspStyleRadioGroup::ItemIndex, -1, 0, 0, 2, 3, 0, bitStyle},
    {SpeedTrackBar::Position, -1, 4, 0, 10, 11, 4, speed},
    {MemoPanel::Width, 99, 100, 100, 700, 701, 700, panelWidth},
    {OpenMenu2::MaxItemNr, 4, 9, 5, 9, 10, 9, recentListSize},
    {MForm::TimeFunction, -1, 0, 0, 2, 3, 0, clockChoice},
};

// Puts the elapsed-time clock choice back as it was.
class SavedClockChoice {
public:
    SavedClockChoice() : saved_(pTimeVcl->GetTimeFunction()) {}
    ~SavedClockChoice() { pTimeVcl->SetTimeFunction(static_cast<unsigned>(saved_)); }
    SavedClockChoice(const SavedClockChoice&) = delete;
    SavedClockChoice& operator=(const SavedClockChoice&) = delete;

private:
    int saved_;
};

using StartupSettingsTest = TempIniTest;

// One start for each column of the table, every key in the file at once. Without a show and
// a paint: the values are taken when the window is made, and the first show would set the
// clock choice again.
TEST_F(StartupSettingsTest, EveryNumberReadAtStartIsInTheRangeOfItsDialogAndIsWrittenBackSo)
{
    struct Column {
        const char* name;
        int KeyRange::*stored;
        int KeyRange::*used;
    };
    const Column columns[] = {
        {"below the range", &KeyRange::below, &KeyRange::belowUsed},
        {"at its low end", &KeyRange::lo, &KeyRange::lo},
        {"at its high end", &KeyRange::hi, &KeyRange::hi},
        {"above the range", &KeyRange::above, &KeyRange::aboveUsed},
    };
    SavedClockChoice clock;
    MessageRecorder boxes;
    for (const Column& column : columns) {
        SCOPED_TRACE(column.name);
        MemIniFile stored(path());
        for (const KeyRange& r : kKeyRanges)
            stored.WriteInteger(QString::fromLatin1(r.key.section), QString::fromLatin1(r.key.key),
                                r.*column.stored);
        ASSERT_TRUE(stored.UpdateFile());
        {
            TMForm form;
            for (const KeyRange& r : kKeyRanges)
                EXPECT_EQ(r.inUse(form), r.*column.used) << r.key.key;
            EXPECT_TRUE(form.close());
        }
        const MemIniFile written(path());
        for (const KeyRange& r : kKeyRanges)
            EXPECT_EQ(written.ReadInteger(QString::fromLatin1(r.key.section),
                                          QString::fromLatin1(r.key.key), -999),
                      r.*column.used)
                << r.key.key;
    }
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
}

// A settings file the program cannot use as it stands: every start still shows the window,
// assembles, uses numbers in range and writes numbers in range back, with at most one box.
TEST_F(StartupTest, ASettingsFileOfAnyShapeStartsTheProgramWithNumbersInRange)
{
    const auto everyKey = [](const char* value) {
        QByteArray text;
        for (const KeyRange& r : kKeyRanges)
            text += QByteArray("[") + r.key.section + "]\n" + r.key.key + "=" + value + "\n";
        return text;
    };
    struct Case {
        const char* name;
        QByteArray settings;
        bool folder = false;
    };
    const Case cases[] = {
        {"text where numbers belong", everyKey("abc")},
        {"empty values", everyKey("")},
        {"numbers beyond an int", everyKey("99999999999999999999")},
        {"negative numbers beyond an int", everyKey("-99999999999999999999")},
        {"a large hexadecimal number", everyKey("0xFFFFFFFFFF")},
        {"the smallest int", everyKey("-2147483648")},
        {"duplicate sections", everyKey("100000") + everyKey("-100000")},
        {"binary bytes", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\xFF\xFE\0\x01", 20)},
        {"a folder in the file's place", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path());
        QDir(path()).removeRecursively();
        if (c.folder)
            ASSERT_TRUE(QDir().mkpath(path()));
        else
            putFile(c.settings);
        TMForm::firstPaintCount = 0;
        boxes.texts.clear();
        start();
        ASSERT_NE(MainForm, nullptr);
        for (const KeyRange& r : kKeyRanges) {
            // A shown window's layout may narrow the panel below the width asked for.
            const int used =
                &r.key == &MemoPanel::Width ? MainForm->EditPanelWidth : r.inUse(*form);
            EXPECT_TRUE(used >= r.lo && used <= r.hi) << r.key.key << " " << used;
        }
        form->repaint();
        QCoreApplication::processEvents();
        EXPECT_LE(boxes.texts.size(), 1) << boxes.texts.join(u'\n').toStdString();
        EXPECT_TRUE(form->close());
        boxes.window = nullptr;
        form.reset();
        if (c.folder) {
            EXPECT_TRUE(QFileInfo(path()).isDir());
            continue;
        }
        const MemIniFile written(path());
        for (const KeyRange& r : kKeyRanges) {
            const QString section = QString::fromLatin1(r.key.section);
            const QString key = QString::fromLatin1(r.key.key);
            if (!written.ValueExists(section, key))
                continue;
            const int value = written.ReadInteger(section, key, r.lo - 1);
            EXPECT_TRUE(value >= r.lo && value <= r.hi) << r.key.key << " " << value;
        }
    }
}

// Something other than a settings file in its place: a FIFO would keep the start waiting
// for good, a device would fill the memory, and gigabytes are no settings. The program
// starts at once with the default settings, says once that they are not kept, and leaves
// the thing in the file's place alone.
TEST_F(StartupTest, SomethingElseInTheSettingsFilesPlaceStartsWithTheDefaultsAndOneBox)
{
    for (const SpecialFile& c : fifoDeviceAndHugeFile()) {
        SCOPED_TRACE(c.name);
        QFile::remove(path());
        c.make(path());
        TMForm::firstPaintCount = 0;
        boxes.texts.clear();
        {
            const settings::SettingsSession session;
            start();
            EXPECT_EQ(MainForm->MaxItemNr, 9);
            EXPECT_EQ(form->SpeedTrackBar->value(), 5);
            EXPECT_TRUE(form->close());
            boxes.window = nullptr;
            form.reset();
        }
        ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(u'\n').toStdString();
        EXPECT_TRUE(boxes.texts.at(0).startsWith(
            u"The settings file cannot be read, so the default settings are used and changes "
            u"to them will not be kept:\n"_s +
            path() + u'\n'))
            << boxes.texts.at(0).toStdString();
        EXPECT_EQ(fileType(path()), c.type);
    }
}

// However many windows read their settings at start, the run reads the settings file once,
// and it writes the file only when something in it changed: at start the date of the
// recent-file list's two updates, at exit nothing when the settings are as they were.
TEST_F(StartupTest, ARunReadsTheSettingsFileOnceAndWritesItOnlyWhenItChanged)
{
    IniFileTraffic atStart;
    IniFileTraffic atExit;
    const auto run = [&, this] {
        const settings::SettingsSession session;
        TMForm::firstPaintCount = 0;
        const IniFileTraffic before = iniFileTraffic();
        start();
        const IniFileTraffic started = iniFileTraffic();
        EXPECT_TRUE(form->close());
        boxes.window = nullptr;
        form.reset();
        atStart = {started.reads - before.reads, started.writes - before.writes};
        atExit = {iniFileTraffic().reads - started.reads, iniFileTraffic().writes - started.writes};
    };
    // The first run makes the file, the second stores the last file its start put first.
    run();
    run();
    run();
    EXPECT_EQ(atStart.reads, 1);
    EXPECT_LE(atStart.writes, 2);
    EXPECT_EQ(atExit.reads, 0);
    EXPECT_EQ(atExit.writes, 0);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
}

// A start and a close that change nothing leave the settings file as it was, byte for byte,
// however long ago the recent-file list was last changed: the file is read once and not
// written. The window is made and shown as the program makes it.
TEST_F(StartupTest, AStartAndCloseThatChangeNothingLeaveTheSettingsFileAsItWas)
{
    const auto run = [this] {
        const settings::SettingsSession session;
        TMForm::firstPaintCount = 0;
        // Closed, the window is deleted later; it goes now, inside the settings session.
        const QPointer<TMForm> window = MakeStartWindows();
        boxes.window = window.data();
        window->showMaximized();
        for (int i = 0; i < 20 && TMForm::firstPaintCount == 0; ++i)
            QCoreApplication::processEvents();
        ASSERT_GT(TMForm::firstPaintCount, 0) << "the window was never painted";
        ASSERT_TRUE(waitForTheStart(*window));
        EXPECT_TRUE(window->close());
        boxes.window = nullptr;
        delete window.data();
    };
    run();
    run();
    // The list was last changed on another day.
    QByteArray bytes = fileBytes();
    const qsizetype at = bytes.indexOf("Date Time=");
    ASSERT_GE(at, 0) << fileText();
    const qsizetype end = bytes.indexOf('\n', at);
    bytes.replace(at, end - at, "Date Time=1/2/24 3:04 PM");
    putFile(bytes);

    const IniFileTraffic before = iniFileTraffic();
    run();
    EXPECT_EQ(iniFileTraffic().reads - before.reads, 1);
    EXPECT_EQ(iniFileTraffic().writes - before.writes, 0);
    EXPECT_EQ(fileBytes(), bytes);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
}

// A text kept in the settings keeps the blanks at its ends from one run to the next.
TEST_F(StartupTest, TextsKeptInTheSettingsKeepTheirBlanks)
{
    const QString texts[] = {u"  Copy "_s, u"\"Vorkenta\""_s, u"\" 図形 \""_s};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        {
            const settings::SettingsSession session;
            TMForm::firstPaintCount = 0;
            start();
            MainForm->SetIN_EditText(text);
            EXPECT_TRUE(form->close());
            boxes.window = nullptr;
            form.reset();
        }
        const settings::SettingsSession session;
        TMForm::firstPaintCount = 0;
        start();
        EXPECT_EQ(MainForm->GetIN_EditText(), text);
        boxes.window = nullptr;
        form.reset();
    }
}

// A file whose name holds a line break could not be named again by one line of the settings
// file: it is left out of the recent-file list and the last file, which keep what they held.
TEST_F(StartupTest, AFileWhoseNameHoldsALineBreakIsLeftOutOfTheKeptNames)
{
    const QString plain = putSource("plain.cas", "MAIN\tSTART\n\tRET\n\tEND\n");
    const QString broken = dir.filePath(u"two\nlines.cas"_s);
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("MAIN\tSTART\n\tRET\n\tEND\n");
    }
    for (const QString& opened : {plain, broken}) {
        const settings::SettingsSession session;
        TMForm::firstPaintCount = 0;
        start();
        ASSERT_EQ(form->files().FileExAndMemoLoadFromFile(opened), 0);
        // The file is open all the same.
        EXPECT_EQ(form->GetFilenameAtPresent(), opened);
        EXPECT_EQ(form->dropDownMenuItem(0)->text(), plain);
        EXPECT_TRUE(form->close());
        boxes.window = nullptr;
        form.reset();
    }
    EXPECT_FALSE(fileBytes().contains("lines.cas")) << fileText();
    const MemIniFile ini(path());
    EXPECT_EQ(ini.ReadString(u"File"_s, u"FilenameAtPresent"_s, {}), plain);
    EXPECT_EQ(ini.ReadString(u"Last"_s, u"FileName"_s, {}), plain);
    EXPECT_EQ(ini.ReadString(u"OpenMenuItems"_s, u"0"_s, {}), plain);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
}

// The start clears away the temporary files that a program killed while writing the settings
// left beside them, and only those: not a young one, nor a file of the user's named
// ".vorkenta-" and a few letters.
TEST_F(StartupTest, TemporaryFilesLeftBesideTheSettingsGoAtStart)
{
    const auto put = [this](const QString& name, qint64 ageSeconds) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[MemoPanel]\nWid");
        ASSERT_TRUE(file.flush());
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-ageSeconds),
                                     QFileDevice::FileModificationTime));
    };
    const QString stale = QFileInfo(temporarySavePath(path(), 1)).fileName();
    const QString young = QFileInfo(temporarySavePath(path(), 2)).fileName();
    put(stale, 3600);
    put(young, 10);
    put(u".vorkenta-k2j9q"_s, 3600);
    put(u".vorkenta-keep.ini"_s, 3600);
    {
        const settings::SettingsSession session;
        start();
        boxes.window = nullptr;
        form.reset();
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(stale)));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(young)));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(u".vorkenta-k2j9q"_s)));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(u".vorkenta-keep.ini"_s)));
}

// A settings folder that cannot be written is told once, whatever fails to be written in
// the run, in the language the window speaks by then.
TEST_F(StartupTest, ASettingsFolderThatCannotBeWrittenIsToldOnce)
{
    putFile("a file, not a folder");
    const QString iniPath = path() + u"/vorkenta.ini"_s;
    setProgramIniPath(iniPath);
    {
        const settings::SettingsSession session;
        start();
        form->SpeedTrackBar->setValue(8);
        EXPECT_TRUE(form->close());
        boxes.window = nullptr;
        form.reset();
    }
    setProgramIniPath(path());
    ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(u'\n').toStdString();
    EXPECT_TRUE(boxes.texts.at(0).startsWith(
        u"The settings file cannot be written, so changes to the settings will not be kept:\n"_s +
        iniPath + u'\n'))
        << boxes.texts.at(0).toStdString();
    EXPECT_EQ(fileText(), "a file, not a folder");
}

TEST(SettingsRanges, FontSizesAreThoseTheFontDialogAccepts)
{
    QFontDialog dialog;
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    const QIntValidator* sizes = nullptr;
    for (const QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        if (const auto* v = qobject_cast<const QIntValidator*>(edit->validator()))
            sizes = v;
    ASSERT_NE(sizes, nullptr);
    EXPECT_EQ(sizes->bottom(), settings::MemoFont::MinSize);
    EXPECT_EQ(sizes->top(), settings::MemoFont::MaxSize);
}

} // namespace
