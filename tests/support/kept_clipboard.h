// Puts the clipboard back as a test found it, for tests that offer their own.
#pragma once

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>

// Copies what the clipboard offers as it is made and offers that copy again as it goes.
class KeptClipboard {
public:
    KeptClipboard()
    {
        if (const QMimeData* offered = QGuiApplication::clipboard()->mimeData())
            for (const QString& format : offered->formats())
                kept_.setData(format, offered->data(format));
    }
    ~KeptClipboard()
    {
        auto* again = new QMimeData;
        for (const QString& format : kept_.formats())
            again->setData(format, kept_.data(format));
        QGuiApplication::clipboard()->setMimeData(again);
    }
    KeptClipboard(const KeptClipboard&) = delete;
    KeptClipboard& operator=(const KeptClipboard&) = delete;

private:
    QMimeData kept_;
};
