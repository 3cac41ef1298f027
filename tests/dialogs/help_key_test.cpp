// Tests of the help key: F1 in every dialog with a Help button opens what the button opens,
// a disabled button refuses it, and a window without one opens the contents.
#include "dialogs/dsp_result_file_form.h"
#include "dialogs/eff_adr_cnt_form.h"
#include "dialogs/find_filename_form.h"
#include "dialogs/find_value_dialog.h"
#include "dialogs/help_pages.h"
#include "dialogs/in_form.h"
#include "dialogs/initial_values_dialog.h"
#include "dialogs/move_to_address_dialog.h"
#include "dialogs/offset_dialog.h"
#include "dialogs/out_form.h"
#include "dialogs/setting_assembler_dialog.h"
#include "dialogs/style_set_form.h"
#include "timemachine/rollback_settei_form.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "support/help_folder.h"
#include "support/help_key.h"
#include "support/help_set.h"
#include "support/quiet_form.h"
#include "support/url_recorder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class HelpKey : public ::testing::Test {
protected:
    HelpKey()
    {
        for (const QString& page : helpset::pages(true))
            EXPECT_TRUE(folder.putPage(page));
    }

    void language(bool english)
    {
        if (english)
            q.form.OnMenuItemENUClick();
        else
            q.form.OnMenuItemJPNClick();
    }

    // The addresses F1 and then the Help button open in a dialog as the user meets it.
    template <class Dialog, class... Args>
    std::pair<QList<QUrl>, QList<QUrl>> keyAndButton(QPushButton* Dialog::*button, Args... args)
    {
        Dialog dialog(args...);
        dialog.show();
        opened.urls.clear();
        pressHelpKey(dialog);
        const QList<QUrl> byKey = opened.urls;
        opened.urls.clear();
        (dialog.*button)->click();
        dialog.hide();
        return {byKey, opened.urls};
    }

    HelpFolder folder;
    QuietForm q;
    UrlRecorder opened;
};

TEST_F(HelpKey, InEveryDialogWithAHelpButtonF1OpensWhatTheButtonOpens)
{
    TMForm* f = &q.form;
    for (bool english : {false, true}) {
        SCOPED_TRACE(english);
        language(english);
        const std::vector<int> noLines;
        const std::pair<QList<QUrl>, QList<QUrl>> results[] = {
            keyAndButton(&TSettingAssemblerDialog20::HelpBitBtn, f),
            keyAndButton(&TStyleSetForm::HelpBitBtn, f),
            keyAndButton(&TRegMryIniSetForm::HelpBitBtn, f),
            keyAndButton(&TMryOffsetForm::HelpBitBtn, f),
            keyAndButton(&TFindFilenameForm::HelpBitBtn, f, english ? 1 : 0),
            keyAndButton(&TRollBackSetteiForm::HelpBitBtn, f),
            keyAndButton(&TInForm::HelpButton, f),
            keyAndButton(&TOutForm1::HelpButton1, f),
            keyAndButton(&TMoveToAdrForm::HelpBitBtn, f),
            keyAndButton(&TMoveToMryValForm::HelpBitBtn, f),
            keyAndButton(&TDspResultFileForm::HelpBitBtn, f, english ? 1 : 0,
                         ResultWindowServices{}, &noLines),
        };
        for (const auto& [byKey, byButton] : results) {
            ASSERT_EQ(byButton.size(), 1);
            EXPECT_EQ(byKey, byButton);
            // Neither falls back on the contents.
            EXPECT_NE(byKey.value(0), folder.pageUrl(help::contentsPage(), english));
        }
    }
    EXPECT_TRUE(q.boxes.texts.isEmpty());
}

TEST_F(HelpKey, ADisabledHelpButtonRefusesTheKeyAsWell)
{
    // Winding back shows the IN window again with its Help button disabled.
    int shown = 0;
    q.dialogs.answer = [&](QDialog& dialog) {
        ++shown;
        pressHelpKey(dialog);
    };
    ReplayInWindow(u"abc"_s);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(opened.urls.isEmpty());
    EXPECT_TRUE(q.boxes.texts.isEmpty());
}

TEST_F(HelpKey, AWindowWithoutAHelpButtonAndTheMainWindowOpenTheContents)
{
    for (bool english : {false, true}) {
        SCOPED_TRACE(english);
        language(english);
        opened.urls.clear();
        // The effective-address window has neither a Help button nor a topic of its own.
        TEffAdrCntForm effAdr(&q.form);
        effAdr.show();
        pressHelpKey(effAdr);
        effAdr.hide();
        q.form.resize(1280, 800);
        q.form.show();
        q.form.Memo->setFocus();
        pressHelpKey(q.form);
        // The main window's own Help tool button opens another page: the key is not it.
        EXPECT_TRUE(q.form.HelpToolButton->isVisible());
        EXPECT_EQ(opened.urls, (QList<QUrl>{folder.pageUrl(help::contentsPage(), english),
                                            folder.pageUrl(help::contentsPage(), english)}));
    }
    EXPECT_TRUE(q.boxes.texts.isEmpty());
}

} // namespace
