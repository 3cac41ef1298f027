// Tests that the main window's commands open the modal and search dialogs as they should.
#include "controller/tmainform.h"
#include "dialogs/find_value_dialog.h"
#include "dialogs/go_to_line_dialog.h"
#include "dialogs/initial_values_dialog.h"
#include "dialogs/move_to_address_dialog.h"
#include "dialogs/offset_dialog.h"
#include "support/quiet_form.h"

#include <QAction>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The menu items, actions and tool buttons of the main window reach their dialogs.
class MainWindowRoutes : public ::testing::Test {
protected:
    MainWindowRoutes()
    {
        // Records each dialog's object name and returns 0 in place of a modal run. The destructor
        // puts the previous hook back.
        previous = setModalHook([this](QDialog& d) {
            opened.append(d.objectName());
            return 0;
        });
    }
    ~MainWindowRoutes() override { setModalHook(previous); }

    QuietForm quiet;
    QStringList opened;
    ModalHook previous;
};

TEST_F(MainWindowRoutes, ModalDialogsOpenFromTheirCommands)
{
    TMForm& f = quiet.form;
    f.BinaryCodeOffsetMenuItem->trigger();
    f.GoToLineMenuItem->trigger();
    f.GoToLineToolButton->click();
    f.GotoLineAction->trigger();
    f.RegMryIniSetMenuItem->trigger();
    // The three go-to-line routes each open the dialog once, and the names follow the order of the
    // commands.
    EXPECT_EQ(opened, (QStringList{u"MryOffsetForm"_s, u"GoToLineForm"_s, u"GoToLineForm"_s,
                                   u"GoToLineForm"_s, u"RegMryIniSetForm"_s}));
}

TEST_F(MainWindowRoutes, RewritesOutsideAPauseOnlyExplain)
{
    TMForm& f = quiet.form;
    f.ReWriteMryValMenuItem->trigger();
    f.ReWriteRegValMenuItem->trigger();
    EXPECT_TRUE(opened.isEmpty());
    // Outside a pause, each rewrite command only shows one box and opens no dialog. The first box
    // may end in either code.
    ASSERT_EQ(quiet.boxes.requests.size(), 2);
    EXPECT_TRUE(quiet.boxes.requests[0].text.endsWith(u"6300111"_s) ||
                quiet.boxes.requests[0].text.endsWith(u"6300222"_s));
}

TEST_F(MainWindowRoutes, TheTwoSearchDialogsAreShownWithoutAModalRun)
{
    TMForm& f = quiet.form;
    // The search dialogs are shown without a modal run. Each is made, visible and parented to the
    // main form, while the hook records nothing.
    f.MoveToMryAdrAction->trigger();
    ASSERT_NE(MoveToAdrForm, nullptr);
    EXPECT_TRUE(MoveToAdrForm->isVisible());
    EXPECT_EQ(MoveToAdrForm->parent(), &f);
    f.MoveToMryValToolButton->click();
    ASSERT_NE(MoveToMryValForm, nullptr);
    EXPECT_TRUE(MoveToMryValForm->isVisible());
    EXPECT_TRUE(opened.isEmpty());
}

} // namespace
