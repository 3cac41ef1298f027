// Tests of the display style form: the saved style, OK, Apply, Cancel, captions and hints.
#include "dialogs/style_set_form.h"
#include "foundation/run_state.h"

#include "controller/tmainform.h"
#include "mainwindow/tmform.h"
#include "platform_ui/hints.h"
#include "platform_ui/panel_status_bar.h"
#include "platform_ui/string_grid_view.h"
#include "settings/settings_access.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "support/quiet_form.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// save writes the selected item and the style flag together, and savedItemIndex reads back only
// the item.
class StyleSetFormTest : public ::testing::Test {
protected:
    QuietForm q;

    void save(int itemIndex, int styleFlag)
    {
        settings::SettingsAccess ini;
        ini.write(settings::MryDspStyleRadioGroup::ItemIndex, itemIndex);
        ini.write(settings::DspStyle::StyleFlag, styleFlag);
        ini.finish();
    }
    static int savedItemIndex()
    {
        return settings::SettingsAccess().read(settings::MryDspStyleRadioGroup::ItemIndex);
    }
};

// 3 lies past the last item, item 2, and -1 lies before the first; both fall back to item 0, while
// the valid 1 is kept.
TEST_F(StyleSetFormTest, SavedIndexOutsideTheItemsSelectsTheDigits)
{
    for (int saved : {3, -1, 1}) {
        SCOPED_TRACE(saved);
        save(saved, 3);
        TStyleSetForm d(&q.form);
        d.FormShow();
        EXPECT_EQ(d.itemIndex(), saved == 1 ? 1 : 0);
    }
}

// Showing the form copies the saved flag 7 both into the controller's StyleFlag and into the
// form's own flag.
TEST_F(StyleSetFormTest, ShowingReadsTheStyleFlagIntoTheController)
{
    save(2, 7);
    TStyleSetForm d(&q.form);
    d.FormShow();
    EXPECT_EQ(MainForm->StyleFlag, 7);
    EXPECT_EQ(d.GetStyleFlag(), 7);
    EXPECT_EQ(d.itemIndex(), 2);
}

// OK saves item 1, passes it to the controller, widens bit column 5 to 275 and brings the busy
// state from Working back to Ready. It never calls the assemble hook, which is counted here.
TEST_F(StyleSetFormTest, OkSavesTheStyleAndSetsTheBitColumnsWithoutAssembling)
{
    TStyleSetForm d(&q.form);
    int assembled = 0;
    d.assemble = [&] { ++assembled; };
    d.FormShow();
    d.item(1)->setChecked(true);
    currentRunState().place(Busy::Working);
    d.OkBitBtnClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(savedItemIndex(), 1);
    EXPECT_EQ(MainForm->GetMryDspStyle(), 1);
    EXPECT_EQ(q.form.MryStrGrid->colWidth(5), 275);
    EXPECT_EQ(currentRunState().BusyState(), Busy::Ready);
    EXPECT_EQ(assembled, 0);
}

// Apply calls the assemble hook and saves the item. An error count of 2 shows the error panel,
// collapses the register panel to width 0 and cuts the Memo hint to "|". With 0 errors the panel
// hides, the width returns and the full Japanese hint comes back.
TEST_F(StyleSetFormTest, ApplyAssemblesAndShowsTheViewByTheErrorTotal)
{
    q.form.OnMenuItemJPNClick();
    TStyleSetForm d(&q.form);
    int errors = 2;
    d.assemble = [&] { MainForm->AsmErrorKazu = errors; };
    d.FormShow();
    d.item(2)->setChecked(true);
    d.AppliedBitBtnClick();
    EXPECT_EQ(savedItemIndex(), 2);
    EXPECT_FALSE(q.form.MsgErrorPanel->isHidden());
    EXPECT_EQ(q.form.regMryMainPanelWidth(), 0);
    EXPECT_EQ(hintOf(q.form.Memo), u"|"_s);

    errors = 0;
    d.AppliedBitBtnClick();
    EXPECT_TRUE(q.form.MsgErrorPanel->isHidden());
    EXPECT_NE(q.form.regMryMainPanelWidth(), 0);
    EXPECT_TRUE(hintOf(q.form.Memo).startsWith(u"|カーソルのある行を"_s));
    EXPECT_EQ(currentRunState().BusyState(), Busy::Ready);
    // Cancel after Apply keeps what Apply saved.
    d.CancelBitBtnClick();
    EXPECT_EQ(savedItemIndex(), 2);
}

// The saved flag -4 makes OK show one message box and hand 1 to the controller. After the menu
// item returns, the global StyleSetForm is null.
TEST_F(StyleSetFormTest, NegativeFlagGivesTheMessageAndOneToTheControllerAfterOk)
{
    save(0, -4);
    q.dialogs.answer = [](QDialog& dialog) {
        auto& d = dynamic_cast<TStyleSetForm&>(dialog);
        d.grab().save(QDir::temp().filePath(u"style_set_form.png"_s));
        d.OkBitBtn->click();
    };
    q.form.OnStyleMenuItemClick();
    EXPECT_EQ(q.dialogs.names, QStringList{u"StyleSetForm"_s});
    EXPECT_EQ(StyleSetForm, nullptr);
    ASSERT_EQ(q.boxes.texts.size(), 1);
    EXPECT_EQ(q.boxes.texts[0], u"Error: TSytleSetForm::iStyleFlag has not been set yet!\n"
                                u"iStyleFlag=1 has been set for a default value."_s);
    EXPECT_EQ(MainForm->StyleFlag, 1);
}

// Showing the form replaces the controller's 9 with the saved 5, and Cancel does not bring back 9.
TEST_F(StyleSetFormTest, CancelLeavesTheControllersFlagAsShowingReadIt)
{
    save(0, 5);
    MainForm->SetStyleFlag(9);
    q.dialogs.answer = [](QDialog& dialog) {
        dynamic_cast<TStyleSetForm&>(dialog).CancelBitBtn->click();
    };
    q.form.OnStyleMenuItemClick();
    EXPECT_EQ(MainForm->StyleFlag, 5);
}

// 2 is CommandGuard::StepMode, and in that state the menu item opens no dialog.
TEST_F(StyleSetFormTest, MenuItemDoesNothingDuringARun)
{
    currentRunState().place(CommandGuard{2});
    q.form.OnStyleMenuItemClick();
    EXPECT_TRUE(q.dialogs.names.isEmpty());
}

// Even in English the window title stays Japanese and the status tip of item 0 stays Japanese,
// while the buttons and the group title follow the language.
TEST_F(StyleSetFormTest, EnglishCaptionsAndTheItemHints)
{
    q.form.OnMenuItemENUClick();
    TStyleSetForm d(&q.form);
    d.FormShow();
    EXPECT_EQ(d.windowTitle(), u"表示スタイルの設定"_s);
    EXPECT_EQ(d.MryDspStyleRadioGroup->title(), u"Display Style in Memory Area."_s);
    EXPECT_EQ(d.AppliedBitBtn->text(), u"&Apply"_s);
    EXPECT_EQ(d.CancelBitBtn->text(), u"&Cancel"_s);
    EXPECT_EQ(d.OkBitBtn->text(), u"O&K"_s);
    EXPECT_EQ(d.item(1)->text(), u"　○●○● ○●●○"_s);
    EXPECT_EQ(d.item(0)->statusTip(), u"通常はこちらの設定を推奨します。"_s);
    EXPECT_TRUE(hintOf(d.item(2)).isEmpty());

    q.form.OnMenuItemJPNClick();
    TStyleSetForm d2(&q.form);
    d2.FormShow();
    EXPECT_EQ(d2.AppliedBitBtn->text(), u"適用する(&A)"_s);
    EXPECT_EQ(d2.MryDspStyleRadioGroup->title(), u"メモリ領域の表示スタイル"_s);
}

// Creating the form alone is enough to route the application hint to panel 0 of the main window's
// StatusBar2.
TEST_F(StyleSetFormTest, TheApplicationsHintGoesToTheMainWindowsSecondStatusBar)
{
    TStyleSetForm d(&q.form);
    ApplicationHint::instance().setCurrent(u"over a control"_s);
    EXPECT_EQ(q.form.StatusBar2->panelText(0), u"over a control"_s);
}

} // namespace
