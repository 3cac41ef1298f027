// A recorder that takes every address the program opens instead of the desktop.
#pragma once

#include "platform_ui/url_opener.h"

#include <QList>
#include <QUrl>

// Takes every address the program opens while it lives, instead of the desktop, and answers
// with the result given.
class UrlRecorder {
public:
    explicit UrlRecorder(bool result = true)
        : previous_(setUrlOpener([this, result](const QUrl& url) {
              urls.append(url);
              return result;
          }))
    {
    }
    ~UrlRecorder() { setUrlOpener(previous_); }
    UrlRecorder(const UrlRecorder&) = delete;
    UrlRecorder& operator=(const UrlRecorder&) = delete;

    QList<QUrl> urls;

private:
    UrlOpener previous_;
};
