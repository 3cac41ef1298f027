// Tests of the assembler settings dialog: its boxes, saved keys, captions, hints and help.
#include "dialogs/setting_assembler_dialog.h"

#include "dialogs/help_pages.h"
#include "foundation/asm_setting.h"
#include "mainwindow/tmform.h"
#include "platform_ui/hints.h"
#include "settings/settings_access.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include "support/help_folder.h"
#include "support/quiet_form.h"
#include "support/url_recorder.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Qt::StringLiterals;
namespace A = settings::Assembler;

namespace {

// Each test starts and ends with a fresh AsmSetting in the shared pAsmSetting, so option values
// set by one test cannot reach the next. q gives the form that every dialog takes as parent, and
// the tests read its dialogs, boxes and iniPath members.
class SettingAssemblerDialog : public ::testing::Test {
protected:
    void SetUp() override { *pAsmSetting = AsmSetting(); }
    void TearDown() override { *pAsmSetting = AsmSetting(); }

    QuietForm q;

    // The arguments follow the order of the six boxes, as savedKeys and boxes do, so the three
    // vectors compare element by element. Tests call this before building the dialog, because
    // creation reads the keys.
    void saveAssembler(bool gr1, bool dcds, bool comment, bool limit, bool compact, bool ret)
    {
        settings::SettingsAccess ini;
        ini.write(A::bGR1SpaceCommaErrorFlag, gr1);
        ini.write(A::bNoFreeLineDCDS_Flag, dcds);
        ini.write(A::bCommentSemiColonNeededFlag, comment);
        ini.write(A::CheckBoxMaxNoRefLabelWarnKazuAtDspChecked, limit);
        ini.write(A::bCompactAssembleFlag, compact);
        ini.write(A::bRetSemiColonErrorFlag, ret);
        ini.finish();
    }
    // The six keys as the file holds them, in the order of the boxes.
    static std::vector<bool> savedKeys()
    {
        const settings::SettingsAccess ini;
        return {ini.read(A::bGR1SpaceCommaErrorFlag),
                ini.read(A::bNoFreeLineDCDS_Flag),
                ini.read(A::bCommentSemiColonNeededFlag),
                ini.read(A::CheckBoxMaxNoRefLabelWarnKazuAtDspChecked),
                ini.read(A::bCompactAssembleFlag),
                ini.read(A::bRetSemiColonErrorFlag)};
    }
    // Reads the six boxes in the same order as saveAssembler and savedKeys, so the fourth entry is
    // the limit's box.
    static std::vector<bool> boxes(const TSettingAssemblerDialog20& d)
    {
        return {d.CheckBoxGR1SpaceCommaError->isChecked(),
                d.CheckBoxNoFreeLineDCDS->isChecked(),
                d.CheckBoxCommentSemiColon->isChecked(),
                d.CheckBoxMaxNoRefLabelWarnKazuAtDsp->isChecked(),
                d.CheckBoxCompactAssemble->isChecked(),
                d.CheckBoxRetSemiColError->isChecked()};
    }
    // Options 1, 2, 3, 5 and 6 of the record and its limit.
    static std::vector<int> record()
    {
        // This order differs from the boxes: the fourth entry is the compact flag and the limit
        // comes last. For example, after saving true, false, false, false, true, true, creation
        // yields {1, 0, 0, 1, 1, 3}: GR1 1, DCDS 0, comment 0, compact 1, RET 1, limit 3.
        return {pAsmSetting->GetGR1SpaceCommaErrorFlag(), pAsmSetting->GetNoFreeLineDCDS_Flag(),
                pAsmSetting->GetCommentSemiColonFlag(),   pAsmSetting->GetCompactAssembleFlag(),
                pAsmSetting->GetRetSemiColonErrorFlag(),  pAsmSetting->GetMaxNoRefLabelWarnKazu()};
    }
};

// With no saved section, showing the dialog gives the start values of AsmSetting (GR1 0, DCDS 1,
// comment 1, compact 0, RET 0) with box 4 checked, and leaves the message label empty.
TEST_F(SettingAssemblerDialog, WithoutTheSectionOpensWithTheRecommendedBoxes)
{
    TSettingAssemblerDialog20 d(&q.form);
    d.FormShow();
    EXPECT_EQ(boxes(d), (std::vector<bool>{false, true, true, true, false, false}));
    EXPECT_TRUE(d.MsgLabel->text().isEmpty());
}

// The 99 set before creation comes back as 3 although box 4 was saved off. Creation alone copies
// the saved flags into pAsmSetting and the boxes.
TEST_F(SettingAssemblerDialog, CreationPutsTheSavedOptionsIntoForceWithTheLimitThree)
{
    saveAssembler(true, false, false, false, true, true);
    pAsmSetting->SetMaxNoRefLabelWarnKazu(99);
    TSettingAssemblerDialog20 d(&q.form);
    EXPECT_EQ(record(), (std::vector<int>{1, 0, 0, 1, 1, 3}));
    EXPECT_EQ(boxes(d), (std::vector<bool>{true, false, false, false, true, true}));
}

// Showing the dialog sets boxes 1 to 3 to false, true, true whatever was saved, and boxes 4 to 6
// keep their saved values. The forced values stay in the record after Cancel, but the file keeps
// what was saved.
TEST_F(SettingAssemblerDialog, OpeningForcesOptionsOneToThreeEvenAfterCancel)
{
    saveAssembler(true, false, false, true, true, true);
    TSettingAssemblerDialog20 d(&q.form);
    d.FormShow();
    EXPECT_EQ(boxes(d), (std::vector<bool>{false, true, true, true, true, true}));
    d.CancelBitBtnClick();
    EXPECT_EQ(record(), (std::vector<int>{0, 1, 1, 1, 1, 3}));
    // Cancel wrote nothing.
    EXPECT_EQ(savedKeys(), (std::vector<bool>{true, false, false, true, true, true}));
}

// With box 4 off, OK leaves the limit at 99, which record shows as its last entry, while the start
// value is 3. The keys are saved exactly as the boxes stand.
TEST_F(SettingAssemblerDialog, OkWritesTheSixKeysAndTheLimitFollowsBoxFour)
{
    TSettingAssemblerDialog20 d(&q.form);
    d.FormShow();
    d.CheckBoxMaxNoRefLabelWarnKazuAtDsp->setChecked(false);
    d.CheckBoxRetSemiColError->setChecked(true);
    d.CheckBoxCompactAssemble->setChecked(true);
    d.OkBitBtnClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(savedKeys(), (std::vector<bool>{false, true, true, false, true, true}));
    EXPECT_EQ(record(), (std::vector<int>{0, 1, 1, 1, 1, 99}));
    // The raw file is read so that the stored key names, including the "->" in the box-4 key, and
    // the 0/1 values are checked as written.
    const QByteArray file = [this] {
        QFile f(q.iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EXPECT_TRUE(file.contains("CheckBoxMaxNoRefLabelWarnKazuAtDsp->Checked=0")) << file.data();
    EXPECT_TRUE(file.contains("bCommentSemiColonNeededFlag=1")) << file.data();

    // The next opening puts the limit back to 3 while box 4 shows off.
    d.FormShow();
    EXPECT_FALSE(d.CheckBoxMaxNoRefLabelWarnKazuAtDsp->isChecked());
    EXPECT_EQ(pAsmSetting->GetMaxNoRefLabelWarnKazu(), 3);
}

// Default puts the boxes back to the recommended set and saves them at once, so the Cancel that
// follows finds nothing to undo. The record then holds compact 0 and RET 0, and the 99 set earlier
// is back to 3.
TEST_F(SettingAssemblerDialog, DefaultSavesAtOnceAndCancelKeepsIt)
{
    saveAssembler(true, false, false, false, true, true);
    TSettingAssemblerDialog20 d(&q.form);
    d.FormShow();
    pAsmSetting->SetMaxNoRefLabelWarnKazu(99);
    d.DefaultBitBtnClick();
    EXPECT_EQ(savedKeys(), (std::vector<bool>{false, true, true, true, false, false}));
    d.CancelBitBtnClick();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(savedKeys(), (std::vector<bool>{false, true, true, true, false, false}));
    EXPECT_EQ(record(), (std::vector<int>{0, 1, 1, 0, 0, 3}));
}

// The language is switched through the main form's menu items, and each FormShow then reloads the
// captions and hints. The two contains checks differ only by one or two spaces after "する。", one
// for each language. Box 4 has no hint in either language.
TEST_F(SettingAssemblerDialog, CaptionsAndHintsFollowTheWindowsLanguage)
{
    TSettingAssemblerDialog20 d(&q.form);
    q.form.OnMenuItemENUClick();
    d.FormShow();
    EXPECT_EQ(d.windowTitle(), u"Assembler Settings"_s);
    EXPECT_EQ(d.CheckBoxCommentSemiColon->text(),
              u"3.  A semicolon (;) is needed in front of any comment line. \n"
              u"     (Recommended: Check the checkbox.)"_s);
    EXPECT_EQ(shortHint(hintOf(d.CheckBoxRetSemiColError)), u"Error: RET;  Good!: RET ;"_s);
    EXPECT_EQ(shortHint(hintOf(d.CheckBoxCompactAssemble)), u"No Link, No Bin Code"_s);
    EXPECT_TRUE(hintOf(d.CheckBoxCommentSemiColon).contains(u"する。 LD GR1,GR2 ;"_s));
    EXPECT_EQ(hintOf(d.CheckBoxNoFreeLineDCDS),
              u"|DC DSを END の前にまとめることを強制する。 （推奨：チェックマークを付ける）"_s);
    EXPECT_TRUE(hintOf(d.CheckBoxMaxNoRefLabelWarnKazuAtDsp).isEmpty());

    q.form.OnMenuItemJPNClick();
    d.FormShow();
    EXPECT_EQ(d.windowTitle(), u"アセンブラの設定"_s);
    EXPECT_EQ(d.CheckBoxCompactAssemble->text(),
              u"5.  呼び出し（リンク）のないプログラムはメインメモリに配置しない。 （中級者用）"_s);
    EXPECT_TRUE(shortHint(hintOf(d.CheckBoxRetSemiColError)).isEmpty());
    EXPECT_TRUE(hintOf(d.CheckBoxCommentSemiColon).contains(u"する。  LD GR1,GR2 ;"_s));
    EXPECT_EQ(d.HelpBitBtn->statusTip(), u"このダイアログの詳しい内容を読むことができます。"_s);
}

TEST_F(SettingAssemblerDialog, TheActionShowsTheDialogModallyInEveryRunState)
{
    // 4 is the value of CommandGuard::FastRun, so the action still opens the dialog during a fast
    // run.
    currentRunState().place(CommandGuard{4});
    // answer runs in place of the modal loop. It saves a picture of the dialog to the temp folder,
    // checks box 6 and presses OK, so the action's result can be checked afterwards.
    q.dialogs.answer = [](QDialog& dialog) {
        auto& d = dynamic_cast<TSettingAssemblerDialog20&>(dialog);
        d.grab().save(QDir::temp().filePath(u"assembler_settings.png"_s));
        d.CheckBoxRetSemiColError->setChecked(true);
        d.OkBitBtn->click();
    };
    q.form.SettingOfAssemblerAction->trigger();
    EXPECT_EQ(q.dialogs.names, QStringList{u"SettingAssemblerDialog20"_s});
    EXPECT_EQ(pAsmSetting->GetRetSemiColonErrorFlag(), 1);
    // The dialog lives on for the next opening.
    ASSERT_NE(SettingAssemblerDialog20, nullptr);
    EXPECT_TRUE(SettingAssemblerDialog20->CheckBoxRetSemiColError->isChecked());
}

} // namespace

namespace {

// The dialog's own status bar ignores the application hint set before show, and takes the hint set
// while the dialog is shown.
TEST_F(SettingAssemblerDialog, OwnStatusBarShowsTheHintWhileShown)
{
    TSettingAssemblerDialog20 d(&q.form);
    ApplicationHint::instance().setCurrent(u"hidden"_s);
    EXPECT_TRUE(d.StatusBar1->currentMessage().isEmpty());
    d.show();
    ApplicationHint::instance().setCurrent(d.DefaultBitBtn->statusTip());
    EXPECT_EQ(
        d.StatusBar1->currentMessage(),
        u"学習の初心者はこのデフォルトのボタンを押してデフォルトでの設定で学習をおすすめします。"_s);
}

// With no help page present, the click opens no URL and shows exactly one message box. Once the
// page for the keyword exists, the same click opens that page's URL.
TEST_F(SettingAssemblerDialog, HelpOpensItsPageOrSaysItIsMissing)
{
    HelpFolder folder;
    UrlRecorder opened;
    TSettingAssemblerDialog20 d(&q.form);
    d.HelpBitBtnClick();
    EXPECT_TRUE(opened.urls.isEmpty());
    ASSERT_EQ(q.boxes.texts.size(), 1);
    ASSERT_TRUE(folder.putPage(help::pageOfKeyword(u"アセンブラの設定"_s)));
    d.HelpBitBtnClick();
    EXPECT_EQ(opened.urls, QList<QUrl>{folder.pageUrl(help::pageOfKeyword(u"アセンブラの設定"_s))});
}

} // namespace
