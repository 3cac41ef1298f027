// The main window's help commands.
#include "mainwindow/tmform.h"

#include "dialogs/about_boxes.h"
#include "dialogs/help_pages.h"
#include "dialogs/setting_assembler_dialog.h"
#include "dialogs/style_set_form.h"
#include "platform_ui/modal_dialog.h"
#include "settings/system_ini.h"

using namespace Qt::StringLiterals;

// ---- Help ----

void TMForm::OnHelpToolButtonClick()
{
    // Any nonzero language flag opens the English help for the keyword, and zero opens the
    // Japanese one; the other help commands pass the flag the same way.
    help::showKeyword(u"実行"_s, GetLangFlag() != 0);
}

void TMForm::HelpOnHelp1Execute()
{
    help::showKeyword(u"はじめに Vorkenta"_s, GetLangFlag() != 0);
}

void TMForm::OnMenuItemHelpJPNClick()
{
    help::showKeyword(u"ハードウェアの仕様"_s, GetLangFlag() != 0);
}

void TMForm::MenuItemHelpENUClick()
{
    help::showKeyword(u"Index of Specifications"_s, GetLangFlag() != 0);
}

void TMForm::HelpTopicSearch1Execute()
{
    help::showContents(GetLangFlag() != 0);
}

void TMForm::HelpContextAction1Execute()
{
    help::showContext(40, GetLangFlag() != 0);
}

void TMForm::OnlineHelpMenuItemClick()
{
    help::openSupportPage(GetLangFlag() != 0);
}

void TMForm::MenuItemHtmlHelpClick()
{
    help::showHtmlHelp(GetLangFlag() != 0);
}

// ---- Settings dialogs ----

void TMForm::SettingOfAssemblerActionExecute()
{
    ShowSettingAssemblerDialog();
}

// The dialog is kept in SettingAssemblerDialog20 once made, so later calls reopen the same dialog
// with the values it last held.
void TMForm::ShowSettingAssemblerDialog()
{
    // The program entry makes the dialog at start; a window made without it makes its own.
    if (!SettingAssemblerDialog20)
        SettingAssemblerDialog20 = new TSettingAssemblerDialog20(this);
    PlaceDialog(SettingAssemblerDialog20, 1, 5);
    execModal(*SettingAssemblerDialog20);
}

void TMForm::OnStyleMenuItemClick()
{
    // While commands are held the style dialog does not open, and the click does nothing.
    if (currentRunState().commandsHeld())
        return;
    ShowStyleSetForm(this);
}

// ---- About boxes ----

namespace {

// Each call makes a new box on the stack with the form as its parent, places it and runs it
// modally; the box is destroyed when the call returns.
template <class Box> void showBox(TMForm& form)
{
    Box box(&form);
    form.PlaceDialog(&box, 1, 7);
    execModal(box);
}

} // namespace

void TMForm::ShowAboutBox1()
{
    showBox<TAboutBox1>(*this);
}

void TMForm::ShowAboutBox()
{
    showBox<TAboutBox>(*this);
}

void TMForm::ShowAboutBoxGA()
{
    showBox<TAboutBoxGA>(*this);
}

void TMForm::OnAboutBoxGlobalAreaMenuItemClick()
{
    ShowAboutBoxGA();
}

void TMForm::AboutBox1MenuItemClick()
{
    ShowAboutBox1();
}

void TMForm::HelpAboutMenuItemClick()
{
    // The system settings are written first, and then the two boxes come up one after the other:
    // the second opens only once the first is closed.
    settings::WriteSystemIni();
    ShowAboutBox1();
    ShowAboutBox();
}
