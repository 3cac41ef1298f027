// Tests of the main window's captions in both languages, switched at run time or at start-up.
#include "controller/tmainform.h"
#include "foundation/asm_setting.h"
#include "foundation/lang_flag.h"
#include "foundation/time_vcl.h"
#include "foundation/tool_vcl.h"
#include "platform/mem_ini_file.h"
#include "support/qt_print.h"
#include "support/quiet_form.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <array>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The text a user sees on a control, whatever kind of control it is.
QString captionOf(const TMForm& form, const char* name)
{
    // Lookups run from menu to generic button; a name that matches nothing yields a marker text,
    // so a missing control fails the comparison with a readable value.
    const QString objectName = QString::fromLatin1(name);
    // A menu and its menu action share the name: ask the menu first.
    if (auto* menu = form.findChild<QMenu*>(objectName))
        return menu->title();
    if (auto* item = form.findChild<QAction*>(objectName))
        return item->text();
    if (auto* label = form.findChild<QLabel*>(objectName))
        return label->text();
    if (auto* box = form.findChild<QGroupBox*>(objectName))
        return box->title();
    if (auto* button = form.findChild<QAbstractButton*>(objectName))
        return button->text();
    return u"<no control>"_s;
}

// One row of the table: a trace label, the control's object name and the caption expected in each
// language.
struct CaptionCase {
    const char* name;
    const char* control;
    QString japanese;
    QString english;
};

// Rows whose two columns are equal check controls the switch must leave alone, or whose text is
// the same in both sets.
const CaptionCase kCaptions[] = {
    {"top-level menu", "FileMenuItem", u"ファイル (&F)"_s, u"File (&F)"_s},
    {"menu item", "FileExitMenuItem", u"すべて終了 (&X)"_s, u"Exit (&X)"_s},
    {"menu item linked to an action", "AllLinesUpperCaseMenuItem",
     u"全行を小文字から大文字に変換する (&O)"_s, u"Change all the text to UPPERCASE (&U)"_s},
    {"language item keeps its typo", "MenuItemJPN", u"日本語表示 (&N)"_s, u"Japnanese (&J)"_s},
    {"item in neither set keeps its layout caption", "CommentMenuItem",
     u"選択行のコメントの切り替え"_s, u"選択行のコメントの切り替え"_s},
    {"group box", "TraceGroupBox", u"自動 スクロール"_s, u"Auto-Scrolling in Runtime"_s},
    {"check box without a Japanese row gets its layout caption back", "StackCheckBox",
     u"スタック"_s, u"Stack Area"_s},
    {"button with line breaks", "EffAdrCntBitBtn", u"実効アドレス表示を起動"_s,
     u"Effective Address\n\nand\n\nthe pointed Value"_s},
    {"label with the same text in both", "jKazuLabel", u"Clock and Time Counter\nClock Frequency"_s,
     u"Clock and Time Counter\nClock Frequency"_s},
};

// The Yes button of a new message box as a user reads it, without its mnemonic mark.
QString standardYesText()
{
    // A new box on each call, so the button text reflects whatever Qt translation is installed at
    // that moment; removing '&' turns "&Yes" into "Yes".
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    return box.button(QMessageBox::Yes)->text().remove(u'&');
}

// The holders are process-wide; each test leaves them as it found them.
class Captions : public ::testing::Test {
protected:
    // Saves the four holders in a fixed order; TearDown restores them by the same indexes, so the
    // two lists must stay aligned.
    void SetUp() override
    {
        saved_ = {pToolVcl->IsEnglish(), pTimeVcl->IsEnglish(), pUiLang->GetLang(),
                  pAsmSetting->IsEnglish()};
    }
    void TearDown() override
    {
        pToolVcl->SetEnglish(saved_[0]);
        pTimeVcl->SetEnglish(saved_[1]);
        pUiLang->SetLang(saved_[2]);
        pAsmSetting->SetEnglish(saved_[3]);
    }

    // Every language holder must agree with the form: the form's flag, the controller's and the
    // four process-wide ones, with 0 for Japanese and 1 for English.
    static void expectHolders(const TMForm& form, int lang)
    {
        EXPECT_EQ(form.GetLangFlag(), lang);
        EXPECT_EQ(MainForm->getLanguage(), lang);
        EXPECT_EQ(pToolVcl->IsEnglish(), lang);
        EXPECT_EQ(pTimeVcl->IsEnglish(), lang);
        EXPECT_EQ(pUiLang->GetLang(), lang);
        EXPECT_EQ(pAsmSetting->IsEnglish(), lang);
        // The marks follow the language even while both items are hidden.
        EXPECT_EQ(form.MenuItemJPN->isChecked(), lang == 0);
        EXPECT_EQ(form.MenuItemENU->isChecked(), lang == 1);
        EXPECT_FALSE(form.MenuItemJPN->isVisible());
    }

    // Compares every table row against the column for lang; the trace names the row that fails.
    static void expectCaptions(const TMForm& form, int lang)
    {
        for (const CaptionCase& c : kCaptions) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(captionOf(form, c.control), lang ? c.english : c.japanese);
        }
    }

private:
    std::array<int, 4> saved_{};
};

TEST_F(Captions, SwitchingBackAndForthRewritesCaptionsAndEveryHolder)
{
    QuietForm q;
    TMForm& form = q.form;
    // Kept to show that no amount of switching touches the window title.
    const QString title = form.windowTitle();

    // The way a user does it; a click on the item already checked unchecks it first.
    form.MenuItemJPN->trigger();
    expectHolders(form, 0);
    expectCaptions(form, 0);

    form.MenuItemENU->trigger();
    expectHolders(form, 1);
    expectCaptions(form, 1);
    // The state label is not in the table; in English it reads the comet2 caption.
    EXPECT_EQ(captionOf(form, "StateLabel"), u"State of comet2"_s);

    form.MenuItemJPN->trigger();
    expectHolders(form, 0);
    expectCaptions(form, 0);
    // Switching back does not rewrite the shortcut, which stays Ctrl+Shift+O though the English
    // caption's mnemonic is U.
    EXPECT_EQ(form.AllLinesUpperCaseMenuItem->shortcut(), QKeySequence(u"Ctrl+Shift+O"_s));

    // Two triggers on the English item in a row must still leave every holder in English.
    form.MenuItemENU->trigger();
    form.MenuItemENU->trigger();
    expectHolders(form, 1);

    EXPECT_EQ(form.windowTitle(), title);
    // None of the switches may raise a message box.
    EXPECT_TRUE(q.boxes.texts.isEmpty());
}

TEST_F(Captions, StateLabelKeepsTheStateItShowsWhenSwitchedToJapanese)
{
    QuietForm q;
    TMForm& form = q.form;
    // Calls the handlers directly, without the menu items, so the check marks play no part here.
    form.OnMenuItemENUClick();
    form.StateLabel->setText(u"Running"_s);
    // A state text in place of the layout caption must survive the switch to Japanese.
    form.OnMenuItemJPNClick();
    EXPECT_EQ(form.StateLabel->text(), u"Running"_s);
}

TEST_F(Captions, EnglishFromTheSettingsFileIsAppliedAtStartUp)
{
    // The settings file is written and flushed in its own scope before the form exists, so the
    // constructor reads Lang=ENU at start-up.
    IsolatedSettings settings;
    {
        MemIniFile ini(settings.iniPath());
        ini.WriteString(u"MForm"_s, u"Lang"_s, u"ENU"_s);
        ASSERT_TRUE(ini.UpdateFile());
    }
    NoStartupLoad noLoad;
    MessageRecorder boxes;
    // Built after the file is written, so its constructor sees the setting.
    TMForm form;
    expectHolders(form, 1);
    expectCaptions(form, 1);
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(Captions, JapaneseFromTheSettingsFileIsAppliedAtStartUp)
{
    IsolatedSettings settings;
    {
        MemIniFile ini(settings.iniPath());
        ini.WriteString(u"MForm"_s, u"Lang"_s, u"JPN"_s);
        ASSERT_TRUE(ini.UpdateFile());
    }
    NoStartupLoad noLoad;
    MessageRecorder boxes;
    TMForm form;
    expectHolders(form, 0);
    expectCaptions(form, 0);
    // Qt's own buttons start in Japanese as well.
    EXPECT_EQ(standardYesText(), u"はい(Y)"_s);
}

TEST_F(Captions, QtButtonsFollowTheLanguageSwitch)
{
    QuietForm q;
    q.form.MenuItemJPN->trigger();
    EXPECT_EQ(standardYesText(), u"はい(Y)"_s);
    q.form.MenuItemENU->trigger();
    EXPECT_EQ(standardYesText(), u"Yes"_s);
    q.form.MenuItemJPN->trigger();
    EXPECT_EQ(standardYesText(), u"はい(Y)"_s);
}

TEST_F(Captions, LanguageItemsAreShownAsTheSettingsSayAndWrittenBack)
{
    struct ItemsCase {
        const char* name;
        bool japanese;
        bool english;
        QString bothShownKey;
    };
    // The written-back key depends only on whether both items are shown: the last two cases expect
    // the same text.
    const ItemsCase cases[] = {
        {"both shown", true, true, u"#A1890"_s},
        {"only the Japanese item shown", true, false, u"0xA8250"_s},
        {"both hidden", false, false, u"0xA8250"_s},
    };
    // Each case gets its own isolated settings, so no case reads what an earlier one wrote back.
    for (const ItemsCase& c : cases) {
        SCOPED_TRACE(c.name);
        IsolatedSettings settings;
        {
            MemIniFile ini(settings.iniPath());
            ini.WriteBool(u"MenuItem"_s, u"MenuItemJPN"_s, c.japanese);
            ini.WriteBool(u"MenuItem"_s, u"MenuItemENU"_s, c.english);
            ASSERT_TRUE(ini.UpdateFile());
        }
        {
            // The form lives in this block so it is closed and destroyed before the file is read
            // back.
            NoStartupLoad noLoad;
            MessageRecorder boxes;
            TMForm form;
            // A hidden item takes no room in the opened menu.
            EXPECT_EQ(form.ViewMenuItem->actionGeometry(form.MenuItemJPN).isEmpty(), !c.japanese);
            EXPECT_EQ(form.ViewMenuItem->actionGeometry(form.MenuItemENU).isEmpty(), !c.english);
            // The close query must agree before OnFormClose runs, and the items' states are then
            // read back from the file below.
            ASSERT_TRUE(form.OnFormCloseQuery());
            form.OnFormClose();
        }
        const MemIniFile ini(settings.iniPath());
        // The defaults are the opposite of the expected values, so a key left unwritten fails the
        // check instead of passing by its default.
        EXPECT_EQ(ini.ReadBool(u"MenuItem"_s, u"MenuItemJPN"_s, !c.japanese), c.japanese);
        EXPECT_EQ(ini.ReadBool(u"MenuItem"_s, u"MenuItemENU"_s, !c.english), c.english);
        EXPECT_EQ(ini.ReadString(u"System"_s, u"MenuItemLang->Visible"_s, {}), c.bothShownKey);
    }
}

} // namespace
