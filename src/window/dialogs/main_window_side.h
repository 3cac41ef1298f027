// The main window as the small windows reach it: what they read and set of its controller, and
// the window itself, which owns and places them. The controller and the window implement these
// and register themselves as they are made and go, as the core's view is registered
// (machine/main_window_view.h); with none registered a dialog acts as without a main window.
// Names are the controller's and the window's own.
#pragma once

#include "settings/num_text.h"

#include <QString>
#include <array>

class QPlainTextEdit;
class QWidget;
class StringGrid;
class comet2;

// What the small windows ask of the main window's controller.
class DialogController {
public:
    virtual ~DialogController() = default;

    // The controller's language word: 0 Japanese, 1 English.
    virtual int getLanguage() = 0;
    // The machine of the current command; none between runs.
    virtual comet2* CurrentMachine() = 0;
    // The pause of an automatic-step run: one step, resume and forced stop are all enabled, as
    // menu items and as tool buttons.
    virtual bool RunIsPaused() const = 0;
    // Whether the automatic-step run may begin: its tool button is enabled.
    virtual bool AutoStepEnabled() const = 0;
    // A dialog's long hint, shown in the main window's upper status bar too.
    virtual void EchoLongHint(const QString& hint) = 0;

    // The memory grid: its cells (none without a window), scrolling, and the grids a
    // rewrite writes a word to.
    virtual StringGrid* MemoryGrid() const = 0;
    virtual void ScrollMryStrGrid(int row) = 0;
    virtual StringGrid& GetMryStrGrid() = 0;
    virtual StringGrid& GetStackStrGrid() = 0;

    // The editor: none without a window; its lines, a line selected, and the caret's place
    // shown in the status bar.
    virtual QPlainTextEdit* Editor() const = 0;
    virtual int GetMemoLineCount() const = 0;
    virtual void SelectMemoLine(int line) = 0;
    virtual void ShowCaretPosition() = 0;

    // The typed initial values of memory, DS areas and registers, in that order, and the kind
    // of fill chosen for each (0 to 4).
    virtual std::array<NumText, 3> TypedInitialValues() const = 0;
    virtual void SetTypedInitialValues(const std::array<NumText, 3>& values) = 0;
    virtual void SetMrySetRadioGroup(int kind) = 0;
    virtual void SetDSmSetRadioGroup(int kind) = 0;
    virtual void SetRegSetRadioGroup(int kind) = 0;

    // Where the code is placed and the initial SP, by a choice 0 to 2.
    virtual int GetBinCodeOffsetIndex() const = 0;
    virtual int GetStackAreaOffsetIndex() const = 0;
    virtual void SetBinCodeOffsetIndex(int index) = 0;
    virtual void SetStackAreaOffsetIndex(int index) = 0;

    // The bit-drawing style of the memory display.
    virtual void SetStyleFlag(int flag) = 0;
    virtual void SetStyleFlagByMenu(int flag) = 0;
    virtual void SetMryDspStyle(int style) = 0;
};

// What the small windows ask of the main window itself.
class DialogWindow {
public:
    virtual ~DialogWindow() = default;

    // The owner of the dialogs.
    virtual QWidget* DialogOwner() = 0;
    // Puts a dialog at a/b of the window's height, centred over its panel.
    virtual void PlaceDialog(QWidget* dialog, int a, int b) = 0;
    // The window's language flag: 0 Japanese, 1 English.
    virtual int GetLangFlag() const = 0;
    // The Assemble command, and the layout of the last assembly's outcome shown again.
    virtual void AssembleActionExecute() = 0;
    virtual void ShowLayoutOfLastAssembly() = 0;
};

// The registered controller and window; none until the main window registers them.
DialogController* dialogController();
void setDialogController(DialogController* controller);
DialogWindow* dialogWindow();
void setDialogWindow(DialogWindow* window);
