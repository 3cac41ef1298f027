// Tests that the windows the main window places open inside the screen's available area.
#include "controller/tmainform.h"
#include "dialogs/dsp_result_file_form.h"
#include "dialogs/eff_adr_cnt_form.h"
#include "mainwindow/tmform.h"
#include "support/quiet_form.h"
#include "timemachine/tm_ctrl_box_form.h"

#include <QScopedValueRollback>
#include <QScreen>
#include <gtest/gtest.h>
#include <string>

using namespace Qt::StringLiterals;

namespace {

std::string text(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

// Inside the area, or, for a window larger than the area, from its left and top edges.
void expectOnScreen(const QWidget& window)
{
    const QRect area = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    EXPECT_GE(frame.left(), area.left()) << text(frame) << " in " << text(area);
    EXPECT_GE(frame.top(), area.top()) << text(frame) << " in " << text(area);
    if (frame.width() <= area.width()) {
        EXPECT_LE(frame.right(), area.right()) << text(frame) << " in " << text(area);
    }
    if (frame.height() <= area.height()) {
        EXPECT_LE(frame.bottom(), area.bottom()) << text(frame) << " in " << text(area);
    }
}

class WindowPlacement : public ::testing::Test {
protected:
    WindowPlacement()
    {
        form.resize(700, 500);
        form.show();
    }
    QuietForm quiet;
    TMForm& form = quiet.form;
};

TEST_F(WindowPlacement, TheFindResultWindowWiderThanTheClientPanelOpensOnTheScreen)
{
    TDspResultFileForm window(&form, 1, ResultWindowServices(), nullptr);
    // Centred over the client panel, its left edge would be left of the screen.
    ASSERT_LT(form.NonCtrlPanel->width() / 2 - window.frameGeometry().width() / 2, 0);
    form.PlaceDialog(&window, 1, 5);
    window.show();
    expectOnScreen(window);
}

TEST_F(WindowPlacement, TheControlBoxUnderALowEffectiveAddressWindowStaysOnTheScreen)
{
    TEffAdrCntForm eff(&form);
    TTMCtrlBoxForm box(&form);
    const QScopedValueRollback<TEffAdrCntForm*> effWindow(EffAdrCntForm, &eff);
    const QScopedValueRollback<TTMCtrlBoxForm*> controlBox(TMCtrlBoxForm, &box);
    eff.show();
    const QRect area = eff.screen()->availableGeometry();
    eff.move(area.right() - eff.frameGeometry().width() / 2,
             area.bottom() - eff.frameGeometry().height() / 2);
    MainForm->ShowTMCtrlBox(nullptr);
    expectOnScreen(box);
    box.hide();
}

} // namespace
