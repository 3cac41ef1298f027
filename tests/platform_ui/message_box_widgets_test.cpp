// Tests of the real message boxes on screen, shown whenever no hook answers.
#include "platform/message_box_widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(MessageBox, RealBoxAnswersWithTheButtonPressed)
{
    // Press "No" on the box as soon as it is shown.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                EXPECT_EQ(box->text(), u"Save?"_s);
                box->button(QMessageBox::No)->click();
            }
        }
    });
    EXPECT_EQ(MessageDlg(u"Save?"_s, MsgIcon::Question, BtnYes | BtnNo | BtnCancel), MsgNo);
}

} // namespace
