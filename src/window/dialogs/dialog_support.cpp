// The shared dialog helpers: typing limits, the help hook, placing and the paused-run checks.
#include "dialogs/dialog_support.h"

#include "dialogs/help_pages.h"
#include "dialogs/main_window_side.h"
#include "platform_ui/modal_dialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QVBoxLayout>
#include <QValidator>

using namespace Qt::StringLiterals;

namespace {

// Returns only Acceptable or Invalid, never Intermediate, so a keystroke that would pass maxLength
// or add a non-digit is refused outright. For example, with maxLength 3, typing a fourth character
// into "123" leaves "123".
class TypedInputValidator : public QValidator {
public:
    TypedInputValidator(int maxLength, bool digitsOnly, QObject* parent)
        : QValidator(parent), maxLength_(maxLength), digitsOnly_(digitsOnly)
    {
    }
    State validate(QString& input, int&) const override
    {
        if (input.size() > maxLength_)
            return Invalid;
        if (digitsOnly_)
            for (QChar c : input)
                if (c < u'0' || c > u'9')
                    return Invalid;
        return Acceptable;
    }

private:
    int maxLength_;
    bool digitsOnly_;
};

// A function-local static, so the hook exists on first use whatever the order of static
// initialisation. It stays empty until setDialogHelpHook installs one.
DialogHelpHook& helpHook()
{
    static DialogHelpHook hook;
    return hook;
}

// The property that carries a window's help topic for the help key.
constexpr const char* kHelpKeywordProperty = "vorkentaHelpKeyword";

// The window's own Help button: shown in it, not in a window it owns.
QAbstractButton* helpButtonOf(QWidget* window)
{
    // findChildren also returns buttons of dialogs this window owns. Comparing button->window()
    // keeps only this window's own buttons, and isVisibleTo skips hidden ones. The first match in
    // findChildren order wins.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->window() == window && button->objectName().startsWith(u"Help"_s) &&
            button->isVisibleTo(window))
            return button;
    return nullptr;
}

// Watches the keys of the whole application for the help key; the main window owns it.
class HelpKeyFilter : public QObject {
public:
    HelpKeyFilter(QWidget* mainWindow, QAction* contents)
        : QObject(mainWindow), mainWindow_(mainWindow), contents_(contents)
    {
        // The filter sits on the application, so it sees key presses in every window, not only the
        // main window.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A key reaches the window system's window before its widget: the widget tells the
        // window it was pressed in.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->matches(QKeySequence::HelpContents))
            return false;
        // A held key opens its page once.
        if (key->isAutoRepeat())
            return true;
        QWidget* window = static_cast<QWidget*>(watched)->window();
        // The main window, or any other window with neither a visible Help button nor a keyword,
        // falls through to the contents action below.
        if (window != mainWindow_) {
            // A disabled Help button ignores the click, and so the key: that window's help is
            // off.
            if (QAbstractButton* button = helpButtonOf(window)) {
                // On a disabled button click() does nothing, yet the key is still consumed, so the
                // contents do not open in its place.
                button->click();
                return true;
            }
            const QString keyword = window->property(kHelpKeywordProperty).toString();
            if (!keyword.isEmpty()) {
                openDialogHelp(keyword, 0);
                return true;
            }
        }
        contents_->trigger();
        return true;
    }

private:
    QWidget* mainWindow_;
    QAction* contents_;
};

} // namespace

void placeDialog(QWidget* dialog, int a, int b)
{
    if (DialogWindow* window = dialogWindow())
        window->PlaceDialog(dialog, a, b);
}

QWidget* mainWindow()
{
    DialogWindow* window = dialogWindow();
    return window ? window->DialogOwner() : nullptr;
}

void showAndPlace(QDialog* dialog)
{
    dialog->show();
    placeDialog(dialog, 1, 6);
    // show() alone does not bring an already visible dialog forward, so raise and activateWindow
    // bring a modeless dialog that is shown again back in front.
    dialog->raise();
    dialog->activateWindow();
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QPushButton* addButton(QWidget* parent, QBoxLayout* row, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    row->addWidget(button);
    return button;
}

void setLabel(QLabel* label, const QString& text, const QColor& colour)
{
    QPalette palette = label->palette();
    // Only WindowText changes, the role QLabel draws its text with; the other roles stay as
    // inherited.
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setText(text);
}

void limitTypedInput(QLineEdit* edit, int maxLength, bool digitsOnly)
{
    // The validator is parented to the edit and is deleted with it.
    edit->setValidator(new TypedInputValidator(maxLength, digitsOnly, edit));
}

int mainWindowLangFlag()
{
    // The main window's flag comes first; the controller's language is used only when there is no
    // window, and 0 when neither exists.
    if (const DialogWindow* window = dialogWindow())
        return window->GetLangFlag();
    return controllerLanguage();
}

int controllerLanguage()
{
    DialogController* controller = dialogController();
    return controller ? controller->getLanguage() : 0;
}

// Returns the replaced hook so a test can restore it. An empty function sends help back to the
// help pages.
DialogHelpHook setDialogHelpHook(DialogHelpHook hook)
{
    DialogHelpHook previous = std::move(helpHook());
    helpHook() = std::move(hook);
    return previous;
}

void openDialogHelp(const QString& keyword, int context)
{
    if (helpHook()) {
        helpHook()(keyword, context);
        return;
    }
    // Any non-zero language counts as English.
    const bool english = controllerLanguage() != 0;
    // The topic's own page first, then the context's; with neither, the box names the topic.
    const bool byKeyword = !keyword.isEmpty() && (!help::pageOfKeyword(keyword).isEmpty() ||
                                                  help::pageOfContext(context).isEmpty());
    if (byKeyword)
        help::showKeyword(keyword, english);
    else
        help::showContext(context, english);
}

void installHelpKey(QWidget* mainWindow, QAction* contents)
{
    // The filter is parented to mainWindow and deleted with it, and Qt drops a deleted filter from
    // the application.
    new HelpKeyFilter(mainWindow, contents);
}

void setHelpKeyword(QWidget* window, const QString& keyword)
{
    window->setProperty(kHelpKeywordProperty, keyword);
}

HintDialog::HintDialog(QWidget* parent, bool echoToMainWindow)
    : QDialog(parent), echo_(echoToMainWindow)
{
    // The bar is made here but not added to any layout.
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    StatusBar1->setSizeGripEnabled(false);
}

bool HintDialog::event(QEvent* event)
{
    // Qt sends StatusTip up to the window when the mouse enters a widget with a status tip, and an
    // empty tip when it leaves, which clears the bar. Returning true stops it there.
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        StatusBar1->showMessage(tip);
        DialogController* controller = dialogController();
        if (echo_ && controller)
            controller->EchoLongHint(tip);
        return true;
    }
    return QDialog::event(event);
}

RadioGroup::RadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(title, parent), group_(new QButtonGroup(this))
{
    auto* layout = new QGridLayout(this);
    // Each button's id is its item index, so checkedId gives the index directly. Buttons fill the
    // grid row by row; for example, five items in two columns put index 4 at row 2, column 0. A
    // column count of 0 or below counts as 1.
    const int cols = columns > 0 ? columns : 1;
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        group_->addButton(button, i);
        layout->addWidget(button, i / cols, i % cols);
        buttons_.push_back(button);
    }
    // idClicked comes only from user clicks, so SetItemIndex never emits clicked.
    connect(group_, &QButtonGroup::idClicked, this, [this] { emit clicked(); });
}

int RadioGroup::ItemIndex() const
{
    return group_->checkedId();
}

void RadioGroup::SetItemIndex(int index)
{
    if (index >= 0 && index < count()) {
        buttons_[index]->setChecked(true);
        return;
    }
    // An exclusive group will not uncheck its checked button, so exclusivity is off while clearing
    // and back on afterwards.
    group_->setExclusive(false);
    for (QRadioButton* b : buttons_)
        b->setChecked(false);
    group_->setExclusive(true);
}

QRadioButton* RadioGroup::item(int index) const
{
    return index >= 0 && index < count() ? buttons_[index] : nullptr;
}

void RadioGroup::SetItems(const QStringList& items)
{
    // Only as many texts as there are buttons are used. Extra texts are ignored, and buttons
    // without a new text keep their old one.
    for (int i = 0; i < count() && i < items.size(); ++i)
        buttons_[i]->setText(items[i]);
    SetItemIndex(-1);
}

comet2* currentMachine()
{
    DialogController* controller = dialogController();
    return controller ? controller->CurrentMachine() : nullptr;
}

bool openInPause(const std::function<void()>& open)
{
    if (!runIsPaused())
        return false;
    // True is returned in every pause, whether or not open ran.
    if (currentMachine())
        open();
    return true;
}

bool runIsPaused()
{
    const DialogController* controller = dialogController();
    return controller && controller->RunIsPaused();
}
