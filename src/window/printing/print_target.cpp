// The printer and PDF targets of a printout.
#include "printing/print_target.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr QLatin1StringView kPartEnd(".part");
constexpr int kTagLength = 6;

// The name of a part file for the file called name: name, a tag and ".part", with name cut
// short where the whole would not fit the file system's limit on a name's bytes.
QString partFileName(QString name, const QString& tag)
{
    const QString end = u'.' + tag + kPartEnd;
    const qsizetype room = NAME_MAX - QFile::encodeName(end).size();
    while (!name.isEmpty() && QFile::encodeName(name).size() > room) {
        name.chop(1);
        // A character outside the basic plane is never left half.
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    return name + end;
}

QString randomTag()
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString tag;
    for (int i = 0; i < kTagLength; ++i)
        tag += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return tag;
}

// Makes an empty part file beside finalPath and returns its path; empty when none could be
// made. It is made as any new file is, so its permissions are those the user's file-mode mask
// allows, and the PDF keeps them when it takes the final name.
QString createPartFile(const QString& finalPath)
{
    const QFileInfo info(finalPath);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path =
            info.absolutePath() + u'/' + partFileName(info.fileName(), randomTag());
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        if (errno != EEXIST)
            break;
    }
    return QString();
}

// Whether the PDF at path was written whole and is on the disk. The PDF writer does not
// report a failed write, as on a full disk, so the file itself must show it: a PDF starts
// with "%PDF-" and its last line is "%%EOF".
bool pdfWrittenWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || ::fsync(file.handle()) != 0)
        return false;
    if (file.read(5) != "%PDF-")
        return false;
    constexpr qint64 tailBytes = 64;
    return file.seek(std::max<qint64>(0, file.size() - tailBytes)) &&
           file.read(tailBytes).trimmed().endsWith("%%EOF");
}

} // namespace

struct PrinterTarget::Painting {
    QPainter painter;
    QFont font;
    int ascent = 0;
    int height = 0;
};

PrinterTarget::PrinterTarget(std::unique_ptr<QPrinter> printer)
    : printer_(std::move(printer)), painting_(std::make_unique<Painting>())
{
}

PrinterTarget::~PrinterTarget()
{
    // A job left open counts as cancelled: its file must not stay half written.
    if (printing())
        abort();
}

std::unique_ptr<PrinterTarget> PrinterTarget::pdf(const QString& path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return std::make_unique<PrinterTarget>(std::move(printer));
}

std::unique_ptr<PrinterTarget> PrinterTarget::defaultPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    return std::make_unique<PrinterTarget>(
        std::make_unique<QPrinter>(info, QPrinter::HighResolution));
}

bool PrinterTarget::begin(const QString& title)
{
    aborted_ = false;
    ended_ = false;
    printer_->setDocName(title);
    printer_->setResolution(kPrintResolution);
    unwritten_ = false;
    finalPath_.clear();
    partPath_.clear();
    if (printer_->outputFormat() == QPrinter::PdfFormat) {
        finalPath_ = printer_->outputFileName();
        if (finalPath_.isEmpty())
            return false;
        // The job writes a file of its own in the same folder, so the rename at the end
        // stays on one file system.
        partPath_ = createPartFile(finalPath_);
        if (partPath_.isEmpty())
            return false;
        printer_->setOutputFileName(partPath_);
    }
    if (!painting_->painter.begin(printer_.get())) {
        if (!partPath_.isEmpty())
            QFile::remove(partPath_);
        return false;
    }
    return true;
}

void PrinterTarget::setFont(const QString& family, int pointSize)
{
    painting_->font = QFont(family, pointSize);
    painting_->painter.setFont(painting_->font);
    const QFontMetrics metrics(painting_->font, printer_.get());
    painting_->ascent = metrics.ascent();
    painting_->height = metrics.height();
}

int PrinterTarget::fontPointSize() const
{
    return painting_->font.pointSize();
}

int PrinterTarget::textHeight(const QString&) const
{
    return painting_->height;
}

int PrinterTarget::pageHeight() const
{
    return printer_->height();
}

void PrinterTarget::textOut(int x, int y, const QString& text)
{
    // The position is the text's top-left corner; QPainter draws on the base line.
    painting_->painter.drawText(x, y + painting_->ascent, text);
}

void PrinterTarget::newPage()
{
    printer_->newPage();
}

bool PrinterTarget::end()
{
    if (!printing())
        return false;
    ended_ = true;
    const bool ok = painting_->painter.end();
    if (partPath_.isEmpty())
        return ok;
    // rename() replaces an older file of the same name in one step, and only with a whole PDF.
    const bool placed = ok && pdfWrittenWhole(partPath_) &&
                        std::rename(QFile::encodeName(partPath_).constData(),
                                    QFile::encodeName(finalPath_).constData()) == 0;
    if (!placed)
        QFile::remove(partPath_);
    unwritten_ = !placed;
    // A link to nowhere is left as it was too.
    const QFileInfo final(finalPath_);
    kept_ = !placed && (final.exists() || final.isSymLink());
    printer_->setOutputFileName(finalPath_);
    return placed;
}

void PrinterTarget::abort()
{
    if (aborted_ || ended_)
        return;
    aborted_ = true;
    if (partPath_.isEmpty())
        printer_->abort();
    if (painting_->painter.isActive())
        painting_->painter.end();
    if (!partPath_.isEmpty()) {
        QFile::remove(partPath_);
        printer_->setOutputFileName(finalPath_);
    }
}

bool PrinterTarget::printing() const
{
    return painting_->painter.isActive() && !aborted_ && !ended_;
}
