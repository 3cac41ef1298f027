// Tests of the state label's colours as the window draws them: red after an assembly, the step
// run's red and black blink and the fast run's red and green blink, in both languages.
#include "assemble_fixture.h"
#include "support/fire_timer.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QTimer>
#include <set>

using namespace Qt::StringLiterals;

namespace {

enum class Ink { Red, Green, Black };

// Sorts a pixel by channel bounds that never overlap, so it matches at most one ink: (255,0,0) is
// Red, (0,128,0) is Green, (30,30,30) is Black, and a grey such as (128,128,128) or a light
// background is none of them.
bool isInk(QRgb pixel, Ink ink)
{
    const int r = qRed(pixel);
    const int g = qGreen(pixel);
    const int b = qBlue(pixel);
    switch (ink) {
    case Ink::Red:
        return r > 160 && g < 90 && b < 90;
    case Ink::Green:
        return g > 80 && r < 70 && b < 70;
    case Ink::Black:
        return r < 50 && g < 50 && b < 50;
    }
    // Reached only for a value outside the three enumerators.
    return false;
}

// The colours of the label's text as the label draws itself.
std::set<Ink> inksOf(QLabel* label)
{
    // Converted to RGB32 so every pixel reads as plain red, green and blue whatever format the
    // grab has.
    const QImage image = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A set: the result tells which inks appear anywhere in the label, not how many pixels carry
    // them.
    std::set<Ink> found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            for (Ink ink : {Ink::Red, Ink::Green, Ink::Black})
                if (isInk(image.pixel(x, y), ink))
                    found.insert(ink);
    return found;
}

const QStringList kLabelProgram = {
    u"MAIN    START"_s, u"        LD      GR1,DATA"_s, u"        ADDA    GR1,DATA"_s,
    u"        RET"_s,   u"DATA    DC      5"_s,        u"        END"_s};

// The parameter is the window language: true is English and false is Japanese, as the expected
// texts and the suite's names show.
class StateLabelColour : public AssembleCommandTest, public ::testing::WithParamInterface<bool> {
protected:
    StateLabelColour() { setLanguage(GetParam()); }
    // Ends a run whose machine is still there when the test finishes, through the window's exit
    // command.
    ~StateLabelColour() override
    {
        if (MainForm && MainForm->mm)
            form.KExitActionExecute();
    }
};

TEST_P(StateLabelColour, ASuccessfulAssemblyIsRedAndOneWithErrorsHasNoRed)
{
    assemble(kLabelProgram);
    EXPECT_EQ(form.StateLabel->text(), GetParam() ? u"  Assembled! "_s : u"  アセンブル済み "_s);
    const std::set<Ink> assembled = inksOf(form.StateLabel);
    EXPECT_TRUE(assembled.contains(Ink::Red));
    EXPECT_FALSE(assembled.contains(Ink::Black));

    assemble({u"MAIN    START"_s, u"        LDX     GR2,DATA"_s, u"        END"_s});
    // LDX is not accepted, so this assembly must report errors before its colours are checked.
    ASSERT_GT(form.iAsmErrorKazu, 0);
    EXPECT_FALSE(inksOf(form.StateLabel).contains(Ink::Red));
}

TEST_P(StateLabelColour, TheStepRunBlinksRedAndBlack)
{
    form.Memo->setPlainText(kLabelProgram.join(u'\n'));
    form.RunAutoStepMenuItem->trigger();
    ASSERT_NE(MainForm->mm, nullptr);
    form.RunOneStepMenuItem->trigger();
    ASSERT_NE(MainForm->mm, nullptr);
    // The step run's blink ticks once a second.
    EXPECT_EQ(form.StateTimer->interval(), 1000);
    // Two ticks show both colours, one on each tick.
    std::set<Ink> ticks[2];
    for (std::set<Ink>& tick : ticks) {
        fireTimeout(form.StateTimer);
        tick = inksOf(form.StateLabel);
    }
    // Each ink is in exactly one of the two ticks, so the colour changes on every tick.
    EXPECT_NE(ticks[0].contains(Ink::Red), ticks[1].contains(Ink::Red));
    EXPECT_NE(ticks[0].contains(Ink::Black), ticks[1].contains(Ink::Black));
    // Rules out a blank first tick paired with a second tick that holds both inks.
    EXPECT_TRUE(ticks[0].contains(Ink::Red) || ticks[0].contains(Ink::Black));
}

TEST_P(StateLabelColour, TheFastRunBlinksRedAndGreen)
{
    // The IN window holds the run, so the label is seen while the run goes on.
    const QStringList echo =
        fileLines(QStringLiteral(VORKENTA_TEST_DATA_DIR "/programs/echo_in_out.txt"));
    ASSERT_FALSE(echo.isEmpty());
    form.Memo->setPlainText(echo.join(u'\n'));
    std::set<Ink> ticks[2];
    int interval = 0;
    bool seen = false;
    // Runs while the IN dialog holds the fast run open, so the timer is read and fired mid-run;
    // seen keeps this to the first IN.
    dialogs.answer = [&](QDialog& dialog) {
        if (dialog.objectName() != u"InForm"_s || seen)
            return;
        seen = true;
        interval = form.StateTimer->interval();
        for (std::set<Ink>& tick : ticks) {
            fireTimeout(form.StateTimer);
            tick = inksOf(form.StateLabel);
        }
    };
    form.RunFastActionExecute();
    ASSERT_TRUE(seen);
    // The fast run blinks faster than the step run's 1000 ms.
    EXPECT_EQ(interval, 400);
    EXPECT_NE(ticks[0].contains(Ink::Red), ticks[1].contains(Ink::Red));
    EXPECT_NE(ticks[0].contains(Ink::Green), ticks[1].contains(Ink::Green));
    EXPECT_TRUE(ticks[0].contains(Ink::Red) || ticks[0].contains(Ink::Green));
}

INSTANTIATE_TEST_SUITE_P(Languages, StateLabelColour, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "English" : "Japanese");
                         });

} // namespace
