// A recorder that answers every message box while it lives and keeps what the boxes said.
#pragma once

#include "platform/message_box.h"
#include "support/qt_print.h"

#include <QStringList>

// Answers every message box while it lives and keeps what the boxes said.
class MessageRecorder {
public:
    explicit MessageRecorder(int answer = MsgOk)
        : previous_(setMessageHook([this, answer](const MessageRequest& request) {
              requests.append(request);
              texts.append(request.text);
              return answer;
          }))
    {
    }
    ~MessageRecorder() { setMessageHook(previous_); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    QList<MessageRequest> requests;
    QStringList texts;

private:
    MessageHook previous_;
};
