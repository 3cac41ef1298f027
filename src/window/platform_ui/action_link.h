// The links that make a menu item or a tool button follow the action it stands for.
#pragma once

class QAction;
class QToolButton;

// Links a menu item or a tool button to the action it stands for. On linking, the control takes the
// action's caption, shortcut, hints and enabled, visible and checked states, except those it has
// set itself (a caption of its own, a shortcut of its own, a disabled or hidden state). Later
// changes of the action reach the control only where the control still agreed with the action, so a
// menu item disabled on its own keeps its state when the action changes. Triggering the control
// triggers the action, which does nothing while the action is disabled.
//
// The link lives as a child of the control and ends with it or with the action.
void linkMenuItemToAction(QAction* item, QAction* action);

// A tool button carries no shortcut and shows no caption; it follows the action's caption,
// enabled and checked states and hints. A button placed in a tool bar is shown and hidden
// through the tool bar's action for it (toolBarAction), which then follows the action's
// visibility.
void linkToolButtonToAction(QToolButton* button, QAction* action, QAction* toolBarAction = nullptr);
