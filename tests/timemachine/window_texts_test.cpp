// Tests of the time machine settings dialog's layout: its titles show whole in both languages.
#include "foundation/asm_setting.h"
#include "support/clipped_texts.h"
#include "support/quiet_form.h"
#include "timemachine/rollback_settei_form.h"
#include "timemachine/time_machine_fixture.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Saves the assembler's English flag and the controller's language, and restores both in the
// destructor, so a later test sees the languages it had before.
class TimeMachineWindowTexts : public TimeMachineFixture {
protected:
    TimeMachineWindowTexts()
        : savedEnglish(pAsmSetting->IsEnglish()), savedLanguage(controller->getLanguage())
    {
    }
    ~TimeMachineWindowTexts() override
    {
        pAsmSetting->SetEnglish(savedEnglish);
        controller->setLanguage(savedLanguage);
    }
    // The settings dialog takes its language from the assembler settings, the control box
    // from the controller.
    void useLanguage(int english)
    {
        pAsmSetting->SetEnglish(english);
        controller->setLanguage(english);
    }

    IsolatedSettings settingsFile;
    int savedEnglish;
    int savedLanguage;
};

// For each language, the group title must fit inside the group box. Its rect must lie within the
// box, its left edge plus the text's advance must not pass the box's width, and the box must lie
// within the dialog.
TEST_F(TimeMachineWindowTexts, TheStepGroupShowsItsWholeTitleInBothLanguages)
{
    for (int english : {0, 1}) {
        SCOPED_TRACE(english ? "English" : "Japanese");
        useLanguage(english);
        TRollBackSetteiForm dialog;
        dialog.show();
        const QGroupBox* box = dialog.RbKazuSetGroupBox;
        ASSERT_EQ(box->title(), u"The maximum step number to go back in time."_s);
        const QRect title = clipped::groupBoxTitleRect(box);
        EXPECT_TRUE(box->rect().contains(title)) << "title " << title.x() << "+" << title.width()
                                                 << " in a box " << box->width() << " wide";
        EXPECT_LE(title.left() + box->fontMetrics().horizontalAdvance(box->title()), box->width());
        EXPECT_TRUE(dialog.rect().contains(box->geometry()));
    }
}

// processEvents lets the layout react to the hidden step group before the power group's and the OK
// button's geometry are compared with those taken before.
TEST_F(TimeMachineWindowTexts, SwitchingThePowerOffKeepsTheOtherControlsInPlace)
{
    TRollBackSetteiForm dialog;
    dialog.show();
    const QRect power = dialog.PowerSupplyGroupBox->geometry();
    const QRect ok = dialog.OkBitBtn->geometry();
    dialog.OffRadioButtonMouseDown();
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog.RbKazuSetGroupBox->isVisible());
    EXPECT_EQ(dialog.PowerSupplyGroupBox->geometry(), power);
    EXPECT_EQ(dialog.OkBitBtn->geometry(), ok);
}

} // namespace
