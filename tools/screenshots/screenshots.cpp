// Takes the pictures: run build/test/tools/screenshots/vorkenta_screenshots, optionally with
// VORKENTA_SCREENSHOT_DIR naming the folder for the PNG files.
#include "dialogs/eff_adr_cnt_form.h"
#include "dialogs/in_form.h"
#include "dialogs/language_holders.h"
#include "dialogs/out_form.h"
#include "platform_ui/panel_status_bar.h"
#include "platform/string_grid.h"
#include "platform_ui/string_grid_view.h"
#include "support/quiet_form.h"
#include "support/small_windows.h"
#include "support/window_language.h"
#include "timemachine/rollback_settei_form.h"
#include "timemachine/time_machine_fixture.h"
#include "timemachine/tm_ctrl_box_form.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The folder for the pictures, made when missing.
QString shotPath(const QString& name)
{
    // When VORKENTA_SCREENSHOT_DIR is unset or empty, the pictures go to a "screenshots" folder
    // under the current working directory.
    QString dir = qEnvironmentVariable("VORKENTA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        dir = QDir::current().filePath(u"screenshots"_s);
    // mkpath also creates every missing parent folder and succeeds when the folder already exists;
    // its result is not checked, so a folder that cannot be made shows up only as a failed save.
    QDir().mkpath(dir);
    return QDir(dir).filePath(name);
}

void save(QWidget& widget, const QString& name)
{
    const QString path = shotPath(name);
    // grab paints the widget into a pixmap, and save picks the format from the ".png" suffix; a
    // failed save is a non-fatal expectation, so the test goes on and reports the path.
    EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
}

// The main window as a student sees it after an assembly.
TEST(Screenshots, MainWindowAfterAnAssembly)
{
    QuietForm q;
    TMForm& form = q.form;
    form.SetFilenameAtPresent(q.dir.filePath(u"shown.txt"_s));
    form.resize(1280, 800);
    form.show();
    form.setWindowTitle(u"CASL2/COMET2 Vorkenta   "_s);
    form.setEditPanelWidth(440);
    form.arrangeEditors(true);
    form.Memo->setPlainText(u"PGM\tSTART\n\tLD\tGR1,A\n\tADDA\tGR1,B\n\tST\tGR1,C\n\tRET\n"
                            u"A\tDC\t3\nB\tDC\t4\nC\tDS\t1\n\tEND\n"_s);
    StringGrid* mry = form.MryStrGrid->grid();
    mry->setFixedRows(0);
    for (int row = 0; row < 40; ++row) {
        // Fills column 1 with four-digit upper-case hex labels, so row 26 gives "#001A", and
        // column 2 with the decimal row number.
        mry->setCell(1, row, u"#%1"_s.arg(row, 4, 16, QLatin1Char('0')).toUpper());
        mry->setCell(2, row, QString::number(row));
    }
    // Row 0 gets "PR" and rows 1 to 10 get "GR0" to "GR9".
    for (int row = 0; row < 11; ++row)
        form.RegAStrGrid->grid()->setCell(2, row, row == 0 ? u"PR"_s : u"GR%1"_s.arg(row - 1));
    form.MsgStrGrid->grid()->setCell(1, 0, u"アセンブル終了：エラーはありません。"_s);
    form.StatusBar1->setPanelText(1, u"1 行 1 文字"_s);
    form.StatusBar1->setPanelText(2, u"SRC/sample.txt"_s);
    form.StatusBar2->setPanelText(0, u"ソースコードを記述するエディタ"_s);
    MainViewServices quiet;
    // A lambda that does nothing, so any Beep that ShowMachineLayout calls makes no sound.
    quiet.Beep = [] {};
    form.ShowMachineLayout(0, 0, 0, 0, quiet);
    // Lets queued layout and repaint work run before grab captures the form.
    QCoreApplication::processEvents();
    save(form, u"main_window.png"_s);
}

// What a student sees right after start-up.
TEST(Screenshots, MainWindowAfterTheFirstPaint)
{
    QuietForm q;
    TMForm& form = q.form;
    const QString path = q.dir.filePath(u"sum.txt"_s);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("SUM\tSTART\n\tLD\tGR1,A\n\tADDA\tGR1,B\n\tST\tGR1,C\n\tRET\nA\tDC\t3\nB\tDC\t4\n"
            "C\tDS\t1\n\tEND\n");
    f.close();
    form.SetFilenameAtPresent(path);
    form.resize(1280, 800);
    form.show();
    // The counter is a static member shared by every TMForm, so earlier tests may have raised it;
    // it is zeroed just before OnFormPaint runs.
    TMForm::firstPaintCount = 0;
    form.OnFormPaint();
    QCoreApplication::processEvents();
    save(form, u"after_first_paint.png"_s);
}

// The main window in both languages.
TEST(Screenshots, MainWindowInBothLanguages)
{
    QuietForm q;
    TMForm& form = q.form;
    form.resize(1280, 800);
    form.show();
    form.OnMenuItemJPNClick();
    save(form, u"mform_ja.png"_s);
    // Each save runs right after its language switch, so the two pictures differ only in language.
    form.OnMenuItemENUClick();
    save(form, u"mform_en.png"_s);
}

TEST(Screenshots, EffectiveAddressWindow)
{
    IsolatedSettings settingsFile;
    LanguageHolders languages;
    QWidget owner;
    owner.setGeometry(100, 100, 1000, 700);
    auto* window = new TEffAdrCntForm(&owner);
    TEffAdrCntForm* previous = EffAdrCntForm;
    EffAdrCntForm = window;
    DspEffAdr(0x1234);
    DspEffAdrCnt(65);
    window->show();
    save(*window, u"eff_adr_cnt_form.png"_s);
    EffAdrCntForm = previous;
}

TEST(Screenshots, InAndOutWindows)
{
    LanguageHolders languages;
    MessageRecorder boxes;
    // With no owner, nothing else deletes the dialog, so unique_ptr frees it at the end of the
    // test.
    std::unique_ptr<TInForm> in(TInForm::CreateNoOwner());
    in->InEdit->setText(u"Vorkenta"_s);
    in->show();
    save(*in, u"in_form.png"_s);
    std::unique_ptr<TOutForm1> out(TOutForm1::CreateNoOwner());
    out->SetOutputText(u"HELLO, COMET2"_s);
    out->show();
    save(*out, u"out_form.png"_s);
}

// Every dialog and small window, in both languages, as "<name>_ja.png" and "<name>_en.png".
TEST(Screenshots, SmallWindowsInBothLanguages)
{
    QuietForm q;
    // The flag is passed straight to useWindowLanguage: 0 gives the "_ja" names and 1 gives the
    // "_en" names.
    for (int english : {0, 1}) {
        useWindowLanguage(q.form, english);
        for (const SmallWindow& w : smallWindows()) {
            std::unique_ptr<QWidget> window(w.make(&q.form));
            window->show();
            // Delivers events already posted to the queue, such as layout requests, before the
            // window is grabbed.
            QCoreApplication::sendPostedEvents();
            save(*window, QString::fromLatin1(w.name) + (english ? u"_en.png"_s : u"_ja.png"_s));
            window->hide();
        }
    }
}

// An empty subclass gives these tests their own suite name while reusing the fixture's form and
// controller.
class TimeMachineShots : public TimeMachineFixture {};

TEST_F(TimeMachineShots, ControlBox)
{
    TTMCtrlBoxForm box(&form);
    controller->setLanguage(0);
    box.show();
    save(box, u"tm_ctrl_box.png"_s);
}

TEST_F(TimeMachineShots, RollbackSettings)
{
    // Declared before the dialog, so it is destroyed after it and covers the dialog's whole
    // lifetime.
    IsolatedSettings settingsFile;
    TRollBackSetteiForm dialog;
    dialog.show();
    save(dialog, u"rollback_settei.png"_s);
}

} // namespace
