// The real message boxes on screen, the default box the program sets at start.
#pragma once

#include "platform/message_box.h"

// One box on screen, modal; the answer is a MsgResult: the button pressed, or MsgCancel when
// the box was left with Esc or its close button. Without an application object no window can
// be shown, and the text goes to stderr.
int widgetMessageBox(const MessageRequest& request);

// Makes widgetMessageBox the default box, shown whenever no hook is set, and lifts the busy
// pointer while any box waits for its answer.
void installWidgetMessageBoxes();
