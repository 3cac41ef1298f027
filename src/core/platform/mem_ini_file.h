// An ini file held in memory, read whole and written back whole.
#pragma once

#include "platform/reason.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// The program's own settings take a few kilobytes; this leaves room for hundreds of times as
// much (notes kept in the file) while a start and a close with a file at the bound stay
// quick, since each real change builds and writes the whole file. A larger file is taken for
// something else and not read, and no write makes one, or the next start would not read it.
inline constexpr qint64 kMaxSettingsFileBytes = qint64(1) << 20;

// An ini file held in memory: the constructor reads the whole file, the readers and writers
// work on the copy, and UpdateFile writes it all back at once. Section and key names are
// compared without regard to case and keep their spelling and order; sections and keys that
// nobody reads survive a write. The file keeps the text encoding and the line breaks (LF,
// CR LF or CR) it was read with; a new file is UTF-8 with LF. A UTF-8 file is kept as bytes:
// a stray byte that is no UTF-8 stays where it is, and a value that holds one reads with
// U+FFFD in its place. What is written reads back as it was read: a file that the next
// reading would judge in another encoding is written in one it cannot mistake
// (fallbackEncoding(): UTF-8 or UTF-16 with its byte-order mark, Shift_JIS as UTF-8), and so is a
// Shift_JIS file with a character Shift_JIS lacks. A file in Shift_JIS or UTF-16 keeps the bytes
// of each line that a write leaves as it was read, its codes and its line end included
// (bytesKeepingLines()). Only a regular file is read:
// anything else in its place (a FIFO, a device, a folder), or a file of more than
// maxFileBytes bytes, is not read and never overwritten; and no write makes a file of more
// than maxFileBytes bytes.
class MemIniFile {
public:
    explicit MemIniFile(const QString& fileName, qint64 maxFileBytes = kMaxSettingsFileBytes);
    ~MemIniFile();
    MemIniFile(const MemIniFile&) = delete;
    MemIniFile& operator=(const MemIniFile&) = delete;

    QString FileName() const;

    QString ReadString(const QString& section, const QString& ident, const QString& def) const;
    // Decimal, or hexadecimal after "0x"; anything else gives def.
    int ReadInteger(const QString& section, const QString& ident, int def) const;
    // Read as an integer; any number but 0 is true.
    bool ReadBool(const QString& section, const QString& ident, bool def) const;

    void WriteString(const QString& section, const QString& ident, const QString& value);
    void WriteInteger(const QString& section, const QString& ident, int value);
    // Written as 1 or 0.
    void WriteBool(const QString& section, const QString& ident, bool value);
    void WriteDateTime(const QString& section, const QString& ident, const QDateTime& value);

    // A section without keys counts as absent.
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& ident) const;
    // The key names of a section, in file order.
    QStringList ReadSection(const QString& section) const;
    void DeleteKey(const QString& section, const QString& ident);
    void EraseSection(const QString& section);

    // Writes the whole file through a temporary file, so a failed write keeps
    // the old one. False when the file could not be written. A file that already holds
    // what the copy would write (read and not changed since, or written) is left alone;
    // a missing one is made. A write of more than maxFileBytes() bytes is not made: the
    // file stays as the last write made it, or as it was read, byte for byte. After such a
    // refusal the file is not built again until a change could make it fit: the same copy,
    // or one changed only in ways that cannot take off the bytes it has too many (keys and
    // values added, values changed by fewer bytes), is refused at once; a deleted key or
    // section builds it again.
    bool UpdateFile();
    // The most bytes the file is read with and written with.
    qint64 maxFileBytes() const;
    // How many bytes the last write would have written when it was not made for passing
    // maxFileBytes() (when refused at once after a change, the fewest it could have written);
    // 0 when the last write was not refused so.
    qint64 refusedFileBytes() const;
    // Why the last read or write failed; empty when it did not.
    Reason lastError() const;
    // Why the file was not read (it is then never overwritten); empty when it was read or
    // was missing.
    Reason readError() const;
    // The lines of the file that could not be read and were left out, numbered from 1 as CR,
    // LF and CR LF each end a line: a line with a NUL byte, a line that is neither blank, a
    // comment, a section nor a key with a value, a section heading with text after its ']',
    // in a file that is decoded (Shift_JIS, UTF-16) a line whose bytes its text does not stand
    // for (decodeLines()), and after a section heading that could not be read, every line but
    // a blank one up to the next heading that could. The lines after them are read. Such a
    // file is written back only after a copy of it as it was is kept beside it; that copy is
    // tried once, and when it cannot be made the file is not written.
    QList<int> unreadLines() const;
    // Where that copy was kept; empty while none was made.
    QString keptCopyPath() const;
    // Whether this copy has written its file: the file then holds what the last write made,
    // and not what was read.
    bool wroteFile() const;

private:
    // A change to the copy that takes off at most takenOff bytes of the file in any encoding,
    // or an uncounted number when negative.
    void markChanged(qint64 takenOff);
    // The fewest bytes the file could be built with, when a write was refused for its size
    // and nothing since could make it fit; 0 when it has to be built to tell.
    qint64 leastSizeAfterRefusal() const;
    bool refuseForSize(qint64 bytes);

    struct Impl;
    std::unique_ptr<Impl> d;
};

// How many times the in-memory ini files of this process have read their file, built its
// bytes for a write, and written it: tests count them.
struct IniFileTraffic {
    int reads = 0;
    int builds = 0;
    int writes = 0;
};
IniFileTraffic iniFileTraffic();
