// Tests of the real message boxes on screen, shown whenever no hook answers.
#include "platform_ui/message_box_widgets.h"
#include "support/modal_steps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(MessageBox, RealBoxAnswersWithTheButtonPressed)
{
    // Press "No" on the box as soon as it is shown.
    const ModalSteps steps({modalStep<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(box.text(), u"Save?"_s);
        box.button(QMessageBox::No)->click();
    })});
    EXPECT_EQ(MessageDlg(u"Save?"_s, MsgIcon::Question, BtnYes | BtnNo | BtnCancel), MsgNo);
}

// Esc and the close button leave a box without an answer: Cancel, never the No that the box
// itself takes for Esc, so a caller can tell a dismissal from a No.
TEST(MessageBox, RealBoxLeftWithEscOrItsCloseButtonAnswersCancel)
{
    struct Case {
        const char* name;
        int buttons;
        bool escape; // else the close button
    };
    const Case cases[] = {
        {"Esc on Yes/No/Cancel", BtnYes | BtnNo | BtnCancel, true},
        {"Esc on Yes/No", BtnYes | BtnNo, true},
        {"close on Yes/No/Cancel", BtnYes | BtnNo | BtnCancel, false},
        {"close on Yes/No", BtnYes | BtnNo, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool shown = false;
        const ModalSteps steps({modalStep<QMessageBox>([&](QMessageBox& box) {
            shown = true;
            if (c.escape)
                QTest::keyClick(&box, Qt::Key_Escape);
            else
                box.close();
            // A box the key or the close left open is answered, so the test cannot hang.
            if (box.isVisible())
                box.button(QMessageBox::Yes)->click();
        })});
        EXPECT_EQ(MessageDlg(u"Save?"_s, MsgIcon::Question, c.buttons), MsgCancel);
        EXPECT_TRUE(shown);
    }
}

} // namespace
