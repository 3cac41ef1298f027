// How a menu item or a tool button follows its action and keeps the states it set itself.
#include "platform_ui/action_link.h"

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QToolButton>

namespace {

// One linked property: the action's value when last seen.
template <class T> struct Linked {
    // The action's value when the link last looked, which is not necessarily the control's value;
    // follow() compares both sides against it.
    T last;
    // Takes a new action value to the control when the control still agreed with the old.
    template <class ClientValue, class SetClient>
    void follow(const T& now, const ClientValue& clientValue, const SetClient& setClient)
    {
        // The changed() signal fires for any property, so every property that did not change stops
        // here.
        if (now == last)
            return;
        // The control follows only while it still shows the old action value. For example, with
        // last "Open", a control the code renamed "Load", and an action text that becomes "Open
        // file", the control keeps "Load".
        if (clientValue() == last)
            setClient(now);
        // This is updated even when the control was left alone, so the next change is measured
        // from the action's newest value.
        last = now;
    }
};

class MenuItemLink : public QObject {
public:
    // The link is a child of the item, so it goes away with the item.
    MenuItemLink(QAction* item, QAction* action) : QObject(item), item_(item), action_(action)
    {
        // The first copy fills only what the item lacks. Text and shortcuts are copied only when
        // empty, enabled and visible can only be lowered, checkable is only turned on, and checked
        // is only set on an unchecked item.
        if (item->text().isEmpty())
            item->setText(action->text());
        if (item->shortcuts().isEmpty())
            item->setShortcuts(action->shortcuts());
        if (item->isEnabled())
            item->setEnabled(action->isEnabled());
        if (item->isVisible())
            item->setVisible(action->isVisible());
        if (action->isCheckable())
            item->setCheckable(true);
        if (!item->isChecked())
            item->setChecked(action->isChecked());
        if (item->statusTip().isEmpty())
            item->setStatusTip(action->statusTip());
        // The action's values are recorded, not the item's, so an item that differed at link time
        // keeps its own value.
        text_.last = action->text();
        shortcuts_.last = action->shortcuts();
        enabled_.last = action->isEnabled();
        visible_.last = action->isVisible();
        checked_.last = action->isChecked();
        statusTip_.last = action->statusTip();
        // The tool tip is tracked for later changes even though it is not copied at link time.
        toolTip_.last = action->toolTip();
        connect(action, &QAction::changed, this, &MenuItemLink::follow);
        // The link deletes itself when the action goes; until then action_ reads as null.
        connect(action, &QObject::destroyed, this, &QObject::deleteLater);
        // The item's trigger is passed to the action, and nothing happens once the action is gone.
        connect(item, &QAction::triggered, this, [this] {
            if (action_)
                action_->trigger();
        });
    }

private:
    void follow()
    {
        // The guarded pointers are read once and checked, so the lambdas below capture plain
        // pointers that are live for this call.
        QAction* a = action_;
        QAction* c = item_;
        if (!a || !c)
            return;
        text_.follow(
            a->text(), [c] { return c->text(); }, [c](const QString& v) { c->setText(v); });
        shortcuts_.follow(
            a->shortcuts(), [c] { return c->shortcuts(); },
            [c](const QList<QKeySequence>& v) { c->setShortcuts(v); });
        enabled_.follow(
            a->isEnabled(), [c] { return c->isEnabled(); }, [c](bool v) { c->setEnabled(v); });
        visible_.follow(
            a->isVisible(), [c] { return c->isVisible(); }, [c](bool v) { c->setVisible(v); });
        checked_.follow(
            a->isChecked(), [c] { return c->isChecked(); }, [c](bool v) { c->setChecked(v); });
        statusTip_.follow(
            a->statusTip(), [c] { return c->statusTip(); },
            [c](const QString& v) { c->setStatusTip(v); });
        toolTip_.follow(
            a->toolTip(), [c] { return c->toolTip(); },
            [c](const QString& v) { c->setToolTip(v); });
    }

    // Guarded pointers, so a deleted item or action reads as null instead of dangling.
    QPointer<QAction> item_;
    QPointer<QAction> action_;
    Linked<QString> text_;
    Linked<QList<QKeySequence>> shortcuts_;
    Linked<bool> enabled_;
    Linked<bool> visible_;
    Linked<bool> checked_;
    Linked<QString> statusTip_;
    Linked<QString> toolTip_;
};

class ToolButtonLink : public QObject {
public:
    // Visibility goes through toolBarAction, which may be null, while every other state is set on
    // the button itself.
    ToolButtonLink(QToolButton* button, QAction* action, QAction* toolBarAction)
        : QObject(button), button_(button), action_(action), slot_(toolBarAction)
    {
        if (button->text().isEmpty())
            button->setText(action->text());
        // The test is the button's own enabled flag, so a button greyed only by a disabled parent
        // still takes the action's state.
        if (ownEnabled())
            button->setEnabled(action->isEnabled());
        if (slot_ && slot_->isVisible())
            slot_->setVisible(action->isVisible());
        if (action->isCheckable())
            button->setCheckable(true);
        if (!button->isChecked())
            button->setChecked(action->isChecked());
        if (button->toolTip().isEmpty())
            button->setToolTip(action->toolTip());
        if (button->statusTip().isEmpty())
            button->setStatusTip(action->statusTip());
        // The text is not tracked: the button's text is copied once at link time and never
        // followed.
        enabled_.last = action->isEnabled();
        visible_.last = action->isVisible();
        checked_.last = action->isChecked();
        statusTip_.last = action->statusTip();
        toolTip_.last = action->toolTip();
        connect(action, &QAction::changed, this, &ToolButtonLink::follow);
        connect(action, &QObject::destroyed, this, &QObject::deleteLater);
        // A click on the button triggers the action, while the action still exists.
        connect(button, &QToolButton::clicked, this, [this] {
            if (action_)
                action_->trigger();
        });
    }

private:
    // The button's own state, not the one its disabled parents give it.
    bool ownEnabled() const { return !button_->testAttribute(Qt::WA_ForceDisabled); }

    void follow()
    {
        QAction* a = action_;
        QToolButton* b = button_;
        if (!a || !b)
            return;
        // The comparison uses the button's own flag, for the same reason as in the constructor.
        enabled_.follow(
            a->isEnabled(), [this] { return ownEnabled(); }, [b](bool v) { b->setEnabled(v); });
        // With no toolbar action, visibility is not followed at all.
        if (QAction* s = slot_)
            visible_.follow(
                a->isVisible(), [s] { return s->isVisible(); }, [s](bool v) { s->setVisible(v); });
        checked_.follow(
            a->isChecked(), [b] { return b->isChecked(); }, [b](bool v) { b->setChecked(v); });
        statusTip_.follow(
            a->statusTip(), [b] { return b->statusTip(); },
            [b](const QString& v) { b->setStatusTip(v); });
        toolTip_.follow(
            a->toolTip(), [b] { return b->toolTip(); },
            [b](const QString& v) { b->setToolTip(v); });
    }

    QPointer<QToolButton> button_;
    QPointer<QAction> action_;
    QPointer<QAction> slot_;
    Linked<bool> enabled_;
    Linked<bool> visible_;
    Linked<bool> checked_;
    Linked<QString> statusTip_;
    Linked<QString> toolTip_;
};

} // namespace

// A null item or action links nothing. The link object is owned by the item through its QObject
// parent.
void linkMenuItemToAction(QAction* item, QAction* action)
{
    if (item && action)
        new MenuItemLink(item, action);
}

// A null button or action links nothing, while a null toolBarAction only leaves visibility
// unlinked.
void linkToolButtonToAction(QToolButton* button, QAction* action, QAction* toolBarAction)
{
    if (button && action)
        new ToolButtonLink(button, action, toolBarAction);
}
