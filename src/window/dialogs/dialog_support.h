// What the program's dialogs share: input limits, help, placing, showing and radio groups.
#pragma once

#include "platform_ui/hints.h"
#include "platform_ui/modal_dialog.h"

#include <QDialog>
#include <QGroupBox>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QAction;
class QBoxLayout;
class comet2;
class QButtonGroup;
class QPushButton;
class QColor;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStatusBar;
class QWidget;

// Limits what the user types into an edit, as a typing limit only: a text set by the program
// stays whole even when it is longer. digitsOnly refuses anything but "0" to "9".
void limitTypedInput(QLineEdit* edit, int maxLength, bool digitsOnly = false);

// The main window's language flag (0 Japanese, 1 English); the controller's without a window.
int mainWindowLangFlag();
// The controller's language word (0 Japanese, 1 English); 0 without a controller.
int controllerLanguage();

// Help of a dialog by keyword or context number: the help pages, unless a test set a hook.
using DialogHelpHook = std::function<void(const QString& keyword, int context)>;
DialogHelpHook setDialogHelpHook(DialogHelpHook hook);
void openDialogHelp(const QString& keyword, int context);

// F1, the desktop's help key, pressed anywhere in the program opens the help of the window it
// is pressed in. A window with a Help button (named "Help...", as every dialog names it)
// answers as if the button were clicked, so key and button open the same page in the same
// language and a disabled button refuses both; a window without one opens the topic it was
// given (setHelpKeyword); the main window and every other window trigger `contents`. Works while `mainWindow` lives.
void installHelpKey(QWidget* mainWindow, QAction* contents);
// The help topic F1 opens in a window without a Help button, instead of the contents.
void setHelpKeyword(QWidget* window, const QString& keyword);

// Puts a dialog at a/b of the main window's height, centred over its panel; nothing without
// a main window.
void placeDialog(QWidget* dialog, int a, int b);

// The main window, owner of the dialogs; none in tests without one.
QWidget* mainWindow();
// Shows a modeless dialog at a sixth of the main window's height and brings it to the front.
void showAndPlace(QDialog* dialog);

// The modal dialogs made for one use: made with the main window as owner, reachable through
// their global while they run, placed at a/b of the window's height (not placed when a is 0),
// run and freed. Returns the dialog's result.
template <class Form> int showModalOnce(Form*& global, int a = 0, int b = 0)
{
    int result = 0;
    {
        Form form(mainWindow());
        global = &form;
        if (a > 0)
            placeDialog(&form, a, b);
        result = execModal(form);
    }
    global = nullptr;
    return result;
}

// The modeless dialogs that live as long as the main window: made at their first showing,
// then only shown again, placed at a sixth of the window's height.
template <class Form> void showModeless(Form*& global)
{
    if (!global) {
        global = new Form(mainWindow());
        QObject::connect(global, &QObject::destroyed, [&global] { global = nullptr; });
    }
    showAndPlace(global);
}

// A named label, and a named button added to a row of buttons.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text = QString());
QPushButton* addButton(QWidget* parent, QBoxLayout* row, const char* name, const QString& text);

// Sets a label's text and its text colour.
void setLabel(QLabel* label, const QString& text, const QColor& colour);

// A dialog whose status bar StatusBar1 shows the long hint of the control under the mouse;
// with echoToMainWindow the main window's StatusBar2 shows it as well.
class HintDialog : public QDialog {
    Q_OBJECT
public:
    explicit HintDialog(QWidget* parent = nullptr, bool echoToMainWindow = false);
    QStatusBar* StatusBar1 = nullptr;

protected:
    bool event(QEvent* event) override;

private:
    bool echo_ = false;
};

// A titled group of radio buttons, one chosen at most; ItemIndex -1 when none is.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& title, const QStringList& items, int columns = 1,
               QWidget* parent = nullptr);
    int ItemIndex() const;
    // An index outside the items chooses none.
    void SetItemIndex(int index);
    int count() const { return static_cast<int>(buttons_.size()); }
    QRadioButton* item(int index) const;
    // New texts for the buttons in order; the choice is cleared, as new items have none.
    void SetItems(const QStringList& items);

signals:
    void clicked();

private:
    QButtonGroup* group_ = nullptr;
    std::vector<QRadioButton*> buttons_;
};

// The controller's machine; none between runs.
comet2* currentMachine();

// Opens a rewrite dialog: in a pause with a machine it runs open; in a pause without a
// machine nothing happens. False outside a pause, where the caller explains why.
bool openInPause(const std::function<void()>& open);

// The pause of an automatic-step run: one step, resume and forced stop are all enabled, as
// menu items and as tool buttons.
bool runIsPaused();
