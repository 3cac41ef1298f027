// Menu handlers that only hand over to the parts of the window that do their work.
#include "mainwindow/tmform.h"

#include "dialogs/find_value_dialog.h"
#include "dialogs/go_to_line_dialog.h"
#include "dialogs/initial_values_dialog.h"
#include "dialogs/move_to_address_dialog.h"
#include "dialogs/offset_dialog.h"
#include "dialogs/rewrite_memory_dialog.h"
#include "dialogs/rewrite_register_dialog.h"

// Handlers whose work lives in other parts of the window; empty until their owners fill them.
// clang-format off

void TMForm::ImportTxtMenuItemClick() {}
// The Go to line menu item and the Go to line tool button both open the same form through
// ShowGoToLineForm().
void TMForm::OnGoToLineMenuItemClick() { ShowGoToLineForm(); }
// The click hands over to RegMryIniSetGuard() rather than opening a form itself.
void TMForm::RegMryIniSetMenuItemClick() { RegMryIniSetGuard(); }
void TMForm::BinaryCodeOffsetMenuItemClick() { ShowMryOffsetForm(); }
// The memory and register rewrite items each hand over to their own guard call, not to a dialog
// directly.
void TMForm::OnReWriteMryValMenuItemClick() { ReWriteMryGuard(); }
void TMForm::OnReWriteRegValMenuItemClick() { ReWriteRegGuard(); }
void TMForm::GoToLineToolButtonClick() { ShowGoToLineForm(); }
void TMForm::MoveToMryAdrToolButtonClick() { ShowMoveToAdrForm(); }
void TMForm::MoveToMryValToolButtonClick() { ShowMoveToMryValForm(); }

// The file open, save-as, search-replace and print-setup hooks do nothing here, so those commands
// run with no extra step before or after them.
void TMForm::FileOpen1BeforeExecute() {}
void TMForm::OnFileOpen1Accept() {}
void TMForm::FileSaveAs1BeforeExecute() {}
void TMForm::FileSaveAs1Accept() {}
void TMForm::OnSearchReplace1Accept() {}
void TMForm::FileSrcPrintSetup1BeforeExecute() {}
void TMForm::FileSrcPrintSetup1Accept() {}
// The action goes through GoToLineDialog(), while the menu item and the tool button use
// ShowGoToLineForm().
void TMForm::GotoLineActionExecute() { GoToLineDialog(); }
void TMForm::MoveToMryAdrActionExecute() { ShowMoveToAdrForm(); }
void TMForm::MoveToMryValActionExecute() { ShowMoveToMryValForm(); }
void TMForm::ONDialogFontEdit1Cancel() {}

// The memo and rich-edit events are taken and dropped; the key and mouse events are ignored.
void TMForm::OnMemoChange() {}
void TMForm::OnMemoEnter() {}
void TMForm::OnMemoKeyDown(QKeyEvent*) {}
void TMForm::OnRichEditChange() {}
void TMForm::OnRichEditDblClick() {}
void TMForm::OnRichEditEnter() {}
void TMForm::OnRichEditKeyDown(QKeyEvent*) {}
void TMForm::OnRichEditKeyUp(QKeyEvent*) {}
void TMForm::OnRichEditMouseActivate() {}
void TMForm::OnRichEditMouseDown(QMouseEvent*) {}

// The grid handlers leave their arguments untouched: nothing is painted by
// OnRegAStrGridDrawCell(), and the QString& passed to the GetEditText handlers is not changed.
void TMForm::OnMryStrGridDblClick() {}
void TMForm::OnMryStrGridEnter() {}
void TMForm::OnMryStrGridGetEditText(int, int, QString&) {}
void TMForm::OnMryStrGridKeyUp(QKeyEvent*) {}
void TMForm::OnMryStrGridMouseEnter() {}
void TMForm::OnRegAStrGridDrawCell(QPainter*, int, int, const QRect&, GridDrawState) {}
void TMForm::OnRegAStrGridGetEditText(int, int, QString&) {}
void TMForm::RegAStrGridKeyUp(QKeyEvent*) {}
void TMForm::OnRegAStrGridMouseMove(QMouseEvent*) {}
void TMForm::OnStackStrGridKeyUp(QKeyEvent*) {}
void TMForm::OnStackStrGridTopLeftChanged() {}

void TMForm::OnRunKazuLabelMouseEnter() {}
void TMForm::OnApplicationEvents1ShowHint() {}
// clang-format on
