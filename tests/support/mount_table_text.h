// Mount tables given as text, as the kernel writes them, so that a test needs no real mount.
#pragma once

#include "folder_rule/mount_table.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QThread>
#include <atomic>
#include <initializer_list>
#include <memory>
#include <utility>

// One mount of a table: the folder root of the file system device, shown at mountPoint.
struct TableMount {
    QString mountPoint;
    QByteArray device;
    QString root = QStringLiteral("/");
};

// A path as the table writes it: a blank, a tab, a line end and a backslash as octal codes.
inline QByteArray mountTablePath(const QString& path)
{
    QByteArray written;
    for (const char byte : QFile::encodeName(path)) {
        if (byte == ' ' || byte == '\t' || byte == '\n' || byte == '\\')
            written +=
                '\\' +
                QByteArray::number(int(static_cast<unsigned char>(byte)), 8).rightJustified(3, '0');
        else
            written += byte;
    }
    return written;
}

// The table of a machine whose root file system (device 254:0) holds every folder but those
// mounts, listed after it in their order.
inline QByteArray mountTableText(std::initializer_list<TableMount> mounts = {})
{
    QByteArray text = "21 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n";
    int id = 22;
    for (const TableMount& mount : mounts)
        text += QByteArray::number(id++) + " 21 " + mount.device + ' ' +
                mountTablePath(mount.root) + ' ' + mountTablePath(mount.mountPoint) +
                " rw,relatime shared:1 - nfs4 server:/export rw\n";
    return text;
}

// While it lives, the program reads that text for the system's mount table, and it counts the
// reads the window thread makes (the looks' threads read it when they will).
class MountTableText {
public:
    explicit MountTableText(QByteArray text)
        : previous_(setMountTableSource([text = std::move(text), reads = windowReads_] {
              if (QThread::currentThread() == QCoreApplication::instance()->thread())
                  ++*reads;
              return text;
          }))
    {
    }
    ~MountTableText() { setMountTableSource(std::move(previous_)); }
    MountTableText(const MountTableText&) = delete;
    MountTableText& operator=(const MountTableText&) = delete;

    int windowThreadReads() const { return *windowReads_; }

private:
    // Declared first: the source made below holds it.
    std::shared_ptr<std::atomic<int>> windowReads_ = std::make_shared<std::atomic<int>>(0);
    MountTableSource previous_;
};
