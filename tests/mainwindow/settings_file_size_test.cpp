// Tests of the settings file's size through the program's own start, dialogs and close: no
// write makes a file that the next start would refuse as too large, and the user is told.
#include "mainwindow/tmform.h"
#include "platform/mem_ini_file.h"
#include "settings/setting_assembler_dialog.h"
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

    // The one box of a refused write, exactly, with the size the write would have made; the
    // size is taken from the box, as which of the close's writes comes first is no matter.
    void expectTooLargeBox(const QString& text, qint64 bound) const
    {
        const QRegularExpressionMatch size =
            QRegularExpression(u"\\nIt would hold (\\d+) bytes"_s).match(text);
        ASSERT_TRUE(size.hasMatch()) << text.toStdString();
        const qint64 bytes = size.captured(1).toLongLong();
        EXPECT_GT(bytes, bound);
        EXPECT_EQ(text,
                  u"設定ファイルが次の起動で読み込めない大きさになるため、書き込みません。"
                  u"ファイルは元のままで、設定の変更は保存されません：\n"
                  u"The settings file would grow too large for the next start to read, so it is "
                  u"not written: it stays as it was, and changes to the settings will not be "
                  u"kept:\n"_s +
                      path() +
                      u"\n書き込むと %1 バイトになり、起動時に読み込める %2 バイトを超えます。"
                      u"ファイルを手で小さくすると、また保存されます。\n"
                      u"It would hold %1 bytes, more than the %2 bytes a start reads. Once the "
                      u"file is made smaller by hand, the settings are kept again."_s.arg(bytes)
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

// Around the bound a start reads with: a file a byte over it is not read and never written;
// one at it is read, and what the close adds to it is not written, nor what the assembler
// settings dialog adds, but one box says why and the window closes; a close whose file ends
// at the bound is written, and says nothing.
TEST_F(SettingsFileSizeTest, AWriteTheNextStartWouldRefuseIsNotMadeAndABoxSaysWhy)
{
    enum class Told { Unread, TooLarge, Nothing };
    struct Case {
        const char* name;
        qint64 bound;
        bool useDialog;
        Told told;
        QByteArray after;
    };
    const qint64 start = started.size();
    const Case cases[] = {
        {"a file a byte over the bound", start - 1, false, Told::Unread, started},
        {"the close's keys past the bound", start, false, Told::TooLarge, started},
        {"the dialog's keys past the bound", start + 20, true, Told::TooLarge, started},
        {"the close ending at the bound", closed.size(), false, Told::Nothing, closed},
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
        expectTooLargeBox(boxes.texts[0], c.bound);
        // The dialog's write is told when it is refused; the close's when the window closes.
        EXPECT_EQ(toldBeforeClose.size(), c.useDialog ? 1 : 0);
        EXPECT_EQ(beforeClose, started);
    }
}

// The bound itself, with the program's own session and close: a file of exactly 64 MB is read,
// the keys the close would add are not written, the file stays as it was, and one box says so.
TEST_F(SettingsFileSizeTest, AFileAtTheRealBoundStaysAsItWasAfterTheClose)
{
    const QByteArray head = started + "\n[Notes]\nText=";
    QByteArray original = head + QByteArray(kMaxSettingsFileBytes - head.size() - 1, 'x') + '\n';
    ASSERT_EQ(original.size(), kMaxSettingsFileBytes);
    putFile(original);
    QStringList toldAtStart;
    run([&](TMForm&) { toldAtStart = boxes.texts; });
    EXPECT_TRUE(toldAtStart.isEmpty()) << toldAtStart.join(u'\n').toStdString();
    ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(u'\n').left(2000).toStdString();
    expectTooLargeBox(boxes.texts[0], kMaxSettingsFileBytes);
    // Compared whole, not shown: a failure would print 64 MB.
    EXPECT_TRUE(fileBytes() == original);
}

} // namespace
