// Tests of the settings file's size through the program's own start, dialogs and close: no
// write makes a file that the next start would refuse as too large, and the user is told.
#include "dialogs/setting_assembler_dialog.h"
#include "mainwindow/tmform.h"
#include "platform/mem_ini_file.h"
#include "support/modal_recorder.h"
#include "support/program_run.h"

#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SettingsFileSizeTest : public ProgramRunTest {
protected:
    void SetUp() override
    {
        ProgramRunTest::SetUp();
        // What a start writes into a missing file (a start from it leaves it as it is), and what a
        // close adds to it after a start from it.
        run([this](TMForm&) { started = fileBytes(); });
        putFile(started);
        run();
        closed = fileBytes();
        ASSERT_GT(closed.size(), started.size());
        boxes.texts.clear();
    }

    // The one box of a refused write in the English window, exactly, with what the file kept
    // and the size the write would have made; the size is taken from the box, as which of the
    // close's writes comes first is no matter.
    void expectTooLargeBox(const QString& text, qint64 bound, const QString& kept) const
    {
        const QRegularExpressionMatch size =
            QRegularExpression(u"\\nIt would hold (\\d+) bytes"_s).match(text);
        ASSERT_TRUE(size.hasMatch()) << text.toStdString();
        const qint64 bytes = size.captured(1).toLongLong();
        EXPECT_GT(bytes, bound);
        EXPECT_EQ(text, u"The settings file would grow too large for the next start to read, so "
                        u"it is not written:\n"_s +
                            path() + u'\n' + kept +
                            u"\nIt would hold %1 bytes, more than the %2 bytes a start reads. "
                            u"Once the file is made smaller by hand, the settings are kept "
                            u"again."_s.arg(bytes)
                                .arg(bound));
    }

    QByteArray started;
    QByteArray closed;
};

// Opens the assembler settings dialog through its menu item and presses OK, which writes the
// dialog's section.
void pressOkInAssemblerSettings(TMForm& form)
{
    ModalRecorder dialogs([](QDialog& dialog) {
        dynamic_cast<TSettingAssemblerDialog20&>(dialog).OkBitBtn->click();
    });
    form.SettingOfAssemblerAction->trigger();
    ASSERT_EQ(dialogs.names, QStringList{u"SettingAssemblerDialog20"_s});
}

const QString keptAsFound = u"The file stays as it was when the program started, and changes to "
                            u"the settings will not be kept."_s;
const QString keptLastWrite = u"The file keeps the settings as this run last wrote them; the "
                              u"changes since then will not be kept."_s;

// Around the bound a start reads with: a file a byte over it is not read and never written;
// one at it is read, and what the close adds to it is not written, nor what the assembler
// settings dialog adds, but one box says why and what the file holds, and the window closes;
// a close whose file ends at the bound is written, and says nothing.
TEST_F(SettingsFileSizeTest, AWriteTheNextStartWouldRefuseIsNotMadeAndABoxSaysWhy)
{
    // What the dialog's OK writes into the file a start left.
    QByteArray withDialog;
    putFile(started);
    run([&](TMForm& form) {
        pressOkInAssemblerSettings(form);
        withDialog = fileBytes();
    });
    ASSERT_GT(withDialog.size(), started.size());
    ASSERT_LT(withDialog.size(), closed.size());

    enum class Told { Unread, TooLarge, Nothing };
    struct Case {
        const char* name;
        qint64 bound;
        bool useDialog;
        Told told;
        QByteArray after;
        QString kept;
    };
    const qint64 start = started.size();
    const Case cases[] = {
        {"a file a byte over the bound", start - 1, false, Told::Unread, started, {}},
        {"the close's keys past the bound", start, false, Told::TooLarge, started, keptAsFound},
        {"the dialog's keys past the bound", start + 20, true, Told::TooLarge, started,
         keptAsFound},
        // The box says what the file holds: what the dialog wrote, not what the run found.
        {"the dialog's keys within the bound, the close's past it", withDialog.size(), true,
         Told::TooLarge, withDialog, keptLastWrite},
        {"the close ending at the bound", closed.size(), false, Told::Nothing, closed, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        putFile(started);
        boxes.texts.clear();
        QByteArray beforeClose;
        QStringList toldBeforeClose;
        run(
            [&](TMForm& form) {
                if (c.useDialog)
                    pressOkInAssemblerSettings(form);
                beforeClose = fileBytes();
                toldBeforeClose = boxes.texts;
            },
            c.bound);
        EXPECT_EQ(fileText(), c.after.toStdString());
        if (c.told == Told::Nothing) {
            EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
            continue;
        }
        EXPECT_EQ(boxes.texts.size(), 1) << boxes.texts.join(u'\n').toStdString();
        if (boxes.texts.isEmpty())
            continue;
        if (c.told == Told::Unread) {
            EXPECT_EQ(boxes.texts[0],
                      u"The settings file cannot be read, so the default settings are used and "
                      u"changes to them will not be kept:\n"_s +
                          path() + u"\nThe file is too large: %1 bytes."_s.arg(start));
            continue;
        }
        expectTooLargeBox(boxes.texts[0], c.bound, c.kept);
        // A refused write of the dialog is told when it is refused; the close's when the
        // window closes.
        EXPECT_EQ(toldBeforeClose.size(), c.useDialog && c.kept == keptAsFound ? 1 : 0);
        EXPECT_EQ(beforeClose, c.after);
    }
}

// The box of a refused write speaks the window's language alone: Japanese in a window whose
// settings say so.
TEST_F(SettingsFileSizeTest, TheBoxOfARefusedWriteSpeaksTheWindowsLanguage)
{
    // What a start makes of a file that names Japanese, which a start from it leaves as it is.
    putFile("[MForm]\nLang=JPN\n");
    QByteArray japanese;
    run([&](TMForm&) { japanese = fileBytes(); });
    putFile(japanese);
    boxes.texts.clear();
    run({}, japanese.size());
    EXPECT_EQ(fileBytes(), japanese);
    ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(u'\n').toStdString();
    const QRegularExpressionMatch size =
        QRegularExpression(u"\\n書き込むと (\\d+) バイト"_s).match(boxes.texts[0]);
    ASSERT_TRUE(size.hasMatch()) << boxes.texts[0].toStdString();
    EXPECT_EQ(boxes.texts[0],
              u"設定ファイルが次の起動で読み込めない大きさになるため、書き込みません：\n"_s +
                  path() +
                  u"\nファイルは起動したときのままで、設定の変更は保存されません。\n"
                  u"書き込むと %1 バイトになり、起動時に読み込める %2 バイトを超えます。"
                  u"ファイルを手で小さくすると、また保存されます。"_s.arg(size.captured(1))
                      .arg(japanese.size()));
}

// The bound itself, with the program's own session and close: a file of exactly that size is
// read, the keys the close would add are not written, the file stays as it was, one box says
// so, and the file is built for the close's first write alone.
TEST_F(SettingsFileSizeTest, AFileAtTheRealBoundStaysAsItWasAfterTheClose)
{
    const QByteArray head = started + "\n[Notes]\nText=";
    QByteArray original = head + QByteArray(kMaxSettingsFileBytes - head.size() - 1, 'x') + '\n';
    ASSERT_EQ(original.size(), kMaxSettingsFileBytes);
    putFile(original);
    QStringList toldAtStart;
    const int builds = iniFileTraffic().builds;
    run([&](TMForm&) { toldAtStart = boxes.texts; });
    EXPECT_TRUE(toldAtStart.isEmpty()) << toldAtStart.join(u'\n').toStdString();
    ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(u'\n').left(2000).toStdString();
    expectTooLargeBox(boxes.texts[0], kMaxSettingsFileBytes, keptAsFound);
    // Built once, for the close's first write: the later writes only add keys to a file that
    // is too large already.
    EXPECT_EQ(iniFileTraffic().builds - builds, 1);
    // Compared whole, not shown: a failure would print the whole file.
    EXPECT_TRUE(fileBytes() == original);
}

} // namespace
