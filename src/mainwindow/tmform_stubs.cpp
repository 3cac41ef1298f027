/*
 * Gives TMForm's menu, tool-button, action, editor, grid, track-bar, timer, button and hint
 * handlers bodies that do nothing. Every handler returns at once and touches no member, so
 * connecting or calling any of them in any order leaves the form as it was. Parameters are unnamed
 * because no body reads them.
 */
#include "mainwindow/tmform.h"

// Handlers whose work lives in other parts of the window; empty until their owners fill them.
// clang-format off

void TMForm::ImportTxtMenuItemClick() {}
// Menu-item handlers: choosing any of these menu entries runs no code, so the form, editor text
// and settings stay as they were.
void TMForm::OnCommentMenuItemClick() {}
void TMForm::OnGoToLineMenuItemClick() {}
void TMForm::OnStyleMenuItemClick() {}
void TMForm::RegMryIniSetMenuItemClick() {}
void TMForm::BinaryCodeOffsetMenuItemClick() {}
void TMForm::RunRiskyFastMenuItemClick() {}
void TMForm::OnReWriteMryValMenuItemClick() {}
void TMForm::OnReWriteRegValMenuItemClick() {}
void TMForm::OnClockCtrlBoxMenuItemClick() {}
void TMForm::OnClockCtrlBoxSetteiMenuItemClick() {}
void TMForm::OnMenuItemHelpJPNClick() {}
void TMForm::MenuItemHelpENUClick() {}
void TMForm::OnlineHelpMenuItemClick() {}
void TMForm::MenuItemHtmlHelpClick() {}
void TMForm::OnAboutBoxGlobalAreaMenuItemClick() {}
void TMForm::AboutBox1MenuItemClick() {}
void TMForm::HelpAboutMenuItemClick() {}
// Tool-button handlers run no code, even where a menu item or action of a similar name exists.
// Pressing such a button therefore does not reach those handlers either.
void TMForm::OnHaultToolButtonClick() {}
void TMForm::OnRollBackToolButtonClick() {}
void TMForm::OnHelpToolButtonClick() {}
void TMForm::GoToLineToolButtonClick() {}
void TMForm::MoveToMryAdrToolButtonClick() {}
void TMForm::MoveToMryValToolButtonClick() {}
void TMForm::MenuItem_0Click() {}
void TMForm::OnCopytheselectedmessagesonclick1Click() {}

// The BeforeExecute, Accept, Cancel and Close handlers of the file, search, print-setup and font
// dialogs read nothing from their dialog. Accepting one therefore stores no file name, font or
// search text on the form.
void TMForm::FileOpen1BeforeExecute() {}
void TMForm::OnFileOpen1Accept() {}
void TMForm::FileSaveAs1BeforeExecute() {}
void TMForm::FileSaveAs1Accept() {}
void TMForm::OnSearchReplace1Accept() {}
void TMForm::OnSearchReplace1ReplaceDialogClose() {}
void TMForm::FileSrcPrintSetup1BeforeExecute() {}
void TMForm::FileSrcPrintSetup1Accept() {}
// Execute handlers of the assemble, run, step, go-to and upper-case actions start no assembly or
// run and change no text.
void TMForm::AssembleActionExecute() {}
void TMForm::SettingOfAssemblerActionExecute() {}
void TMForm::HelpTopicSearch1Execute() {}
void TMForm::HelpOnHelp1Execute() {}
void TMForm::HelpContextAction1Execute() {}
void TMForm::DspEffAdrCntActionExecute() {}
void TMForm::RunFastActionExecute() {}
void TMForm::RunAutoStepActionExecute() {}
void TMForm::RunAutoStepAgainActionExecute() {}
void TMForm::RunOneStepActionExecute() {}
void TMForm::KExitActionExecute() {}
void TMForm::GotoLineActionExecute() {}
void TMForm::MoveToMryAdrActionExecute() {}
void TMForm::MoveToMryValActionExecute() {}
void TMForm::AllLineUpperCaseActionExecute() {}
void TMForm::ALineUpperCaseActionExecute() {}
void TMForm::OnDialogFontEdit1BeforeExecute() {}
void TMForm::OnDialogFontEdit1Accept() {}
void TMForm::ONDialogFontEdit1Cancel() {}

// The editor handlers, for both the memo and the rich edit, ignore the key and mouse events they
// receive. None of them accepts or changes an event.
void TMForm::OnMemoChange() {}
void TMForm::OnMemoClick() {}
void TMForm::OnMemoDblClick() {}
void TMForm::OnMemoEnter() {}
void TMForm::OnMemoKeyDown(QKeyEvent*) {}
void TMForm::OnMemoKeyUp(QKeyEvent*) {}
void TMForm::OnMemoMouseActivate() {}
void TMForm::OnMemoMouseDown(QMouseEvent*) {}
void TMForm::OnMemoMouseEnter() {}
void TMForm::OnRichEditChange() {}
void TMForm::OnRichEditClick() {}
void TMForm::OnRichEditDblClick() {}
void TMForm::OnRichEditEnter() {}
void TMForm::OnRichEditKeyDown(QKeyEvent*) {}
void TMForm::OnRichEditKeyUp(QKeyEvent*) {}
void TMForm::OnRichEditMouseActivate() {}
void TMForm::OnRichEditMouseDown(QMouseEvent*) {}
void TMForm::OnRichEditMouseEnter() {}

void TMForm::OnMryStrGridClick() {}
void TMForm::OnMryStrGridDblClick() {}
// Draw-cell handlers receive a painter, two ints, the cell rectangle and the draw state, and paint
// nothing with them.
void TMForm::On_MryStrGridDrawCell(QPainter*, int, int, const QRect&, GridDrawState) {}
void TMForm::OnMryStrGridEnter() {}
// The QString passed by reference is left untouched, so the caller's string keeps whatever it held
// before the call.
void TMForm::OnMryStrGridGetEditText(int, int, QString&) {}
void TMForm::OnMryStrGridKeyDown(QKeyEvent*) {}
void TMForm::OnMryStrGridKeyUp(QKeyEvent*) {}
void TMForm::OnMryStrGridMouseDown(QMouseEvent*) {}
void TMForm::OnMryStrGridMouseEnter() {}
void TMForm::OnMryStrGridMouseMove(QMouseEvent*) {}
void TMForm::OnMryStrGridMouseUp(QMouseEvent*) {}
void TMForm::OnMryStrGridMouseWheelDown(QWheelEvent*) {}
void TMForm::OnMryStrGridMouseWheelUp(QWheelEvent*) {}
void TMForm::OnRegAStrGridDrawCell(QPainter*, int, int, const QRect&, GridDrawState) {}
void TMForm::OnRegAStrGridGetEditText(int, int, QString&) {}
void TMForm::RegAStrGridKeyDown(QKeyEvent*) {}
void TMForm::RegAStrGridKeyUp(QKeyEvent*) {}
void TMForm::OnRegAStrGridMouseMove(QMouseEvent*) {}
void TMForm::OnEventStackStrGridDrawCell(QPainter*, int, int, const QRect&, GridDrawState) {}
void TMForm::OnStackStrGridKeyUp(QKeyEvent*) {}
void TMForm::OnStackStrGridTopLeftChanged() {}
void TMForm::OnMsgStrGridMouseDown(QMouseEvent*) {}
void TMForm::OnMsgWarnStrGridMouseUp(QMouseEvent*) {}
void TMForm::MsgStrGridMouseWheelDown(QWheelEvent*) {}
void TMForm::MsgStrGridMouseWheelUp(QWheelEvent*) {}
void TMForm::OnMsgErrorStrGridKeyUp(QKeyEvent*) {}
void TMForm::OnMsgErrorStrGridMouseDown(QMouseEvent*) {}
void TMForm::OnMsgErrorStrGridMouseEnter() {}
void TMForm::OnMsgErrorStrGridMouseUp(QMouseEvent*) {}
void TMForm::OnMsgErrorStrGridMouseWheelDown(QWheelEvent*) {}
void TMForm::OnMsgErrorStrGridMouseWheelUp(QWheelEvent*) {}

// The track-bar, label, timer, bit-button and hint handlers likewise do nothing. A timer connected
// to one fires without effect.
void TMForm::OnSpeedTrackBarChange() {}
void TMForm::OnSpeedTrackBarKeyUp(QKeyEvent*) {}
void TMForm::OnRunKazuLabelMouseEnter() {}
void TMForm::uTimerTimer() {}
void TMForm::uIN_TimerTimer() {}
void TMForm::StateTimerTimer() {}
void TMForm::EffAdrCntBitBtnClick() {}
void TMForm::RollBackBitBtnClick() {}
void TMForm::ApplicationEvents1Hint() {}
void TMForm::OnApplicationEvents1ShowHint() {}
// clang-format on
