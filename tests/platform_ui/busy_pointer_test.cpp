// Tests of the busy pointer: shown while it lives, lifted while a box or dialog asks the user.
#include "platform_ui/busy_pointer.h"
#include "platform/message_box.h"
#include "platform_ui/modal_dialog.h"
#include "support/modal_recorder.h"
#include "support/modal_steps.h"
#include "support/pointer_shown.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

TEST(BusyPointer, ShowsWhileItLivesAndNestsWithoutLosingTheOuterOne)
{
    {
        const BusyPointer busy;
        EXPECT_EQ(pointerShown(), Qt::WaitCursor);
        {
            const BusyPointer stoppable(BusyPointer::Kind::Stoppable);
            EXPECT_EQ(pointerShown(), Qt::BusyCursor);
        }
        EXPECT_EQ(pointerShown(), Qt::WaitCursor);
    }
    EXPECT_EQ(pointerShown(), std::nullopt);
}

// A box is answered by the user, so no busy pointer hangs over it, whoever answers it; the
// pointer of the command comes back after it.
TEST(BusyPointer, IsLiftedWhileAMessageBoxAsksAndComesBackAfter)
{
    std::vector<std::optional<Qt::CursorShape>> inBoxes;
    const MessageHook previous = setMessageHook([&](const MessageRequest&) {
        inBoxes.push_back(pointerShown());
        return MsgOk;
    });
    {
        const BusyPointer busy;
        {
            const BusyPointer inner(BusyPointer::Kind::Stoppable);
            ShowMessage(u"one"_s);
            EXPECT_EQ(pointerShown(), Qt::BusyCursor);
        }
        ShowMessage(u"two"_s);
        EXPECT_EQ(pointerShown(), Qt::WaitCursor);
    }
    setMessageHook(previous);
    EXPECT_EQ(inBoxes, (std::vector<std::optional<Qt::CursorShape>>{std::nullopt, std::nullopt}));
    EXPECT_EQ(pointerShown(), std::nullopt);
}

// The box on screen, answered by a click, is lifted as a hook's box is.
TEST(BusyPointer, IsLiftedOverTheRealBoxOnScreen)
{
    std::optional<Qt::CursorShape> inBox = Qt::WaitCursor;
    bool shown = false;
    {
        const BusyPointer busy;
        const ModalSteps steps({modalStep<QMessageBox>([&](QMessageBox& box) {
            shown = true;
            inBox = pointerShown();
            box.button(QMessageBox::Ok)->click();
        })});
        EXPECT_EQ(MessageDlg(u"Done."_s, MsgIcon::Information, BtnOk), MsgOk);
        EXPECT_EQ(pointerShown(), Qt::WaitCursor);
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(inBox, std::nullopt);
}

// A modal dialog is lifted too, and a command run from it shows its own busy pointer there.
TEST(BusyPointer, IsLiftedWhileAModalDialogWaitsYetShowsForACommandRunFromIt)
{
    std::optional<Qt::CursorShape> inDialog = Qt::WaitCursor;
    std::optional<Qt::CursorShape> inCommand;
    std::optional<Qt::CursorShape> afterCommand = Qt::WaitCursor;
    {
        ModalRecorder dialogs([&](QDialog&) {
            inDialog = pointerShown();
            {
                const BusyPointer command;
                inCommand = pointerShown();
            }
            afterCommand = pointerShown();
        });
        const BusyPointer busy;
        QDialog dialog;
        execModal(dialog);
        EXPECT_EQ(pointerShown(), Qt::WaitCursor);
    }
    EXPECT_EQ(inDialog, std::nullopt);
    EXPECT_EQ(inCommand, Qt::WaitCursor);
    EXPECT_EQ(afterCommand, std::nullopt);
    EXPECT_EQ(pointerShown(), std::nullopt);
}

} // namespace
