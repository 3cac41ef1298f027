// The printer and PDF targets of a printout.
#include "printing/print_target.h"

#include "platform/safe_write.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cerrno>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Whether bytes are a PDF written whole. The PDF writer does not report a failed write, so the
// bytes themselves must show it: a PDF starts with "%PDF-" and its last line is "%%EOF".
bool isWholePdf(const QByteArray& bytes)
{
    constexpr qsizetype tailBytes = 64;
    return bytes.startsWith("%PDF-") &&
           bytes.last(std::min(bytes.size(), tailBytes)).trimmed().endsWith("%%EOF");
}

// The bytes of the file open as fd, from its start; false with errno set when it cannot be read.
bool readAll(int fd, QByteArray* bytes)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return false;
    bytes->resize(qsizetype(status.st_size));
    qsizetype done = 0;
    while (done < bytes->size()) {
        const ssize_t n = ::pread(fd, bytes->data() + done, size_t(bytes->size() - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        done += n;
    }
    bytes->resize(done);
    return true;
}

// Why the PDF in the file open as fd stopped short, as far as the system tells: the one
// cause it tells again is the process's limit on a file's size, which refuses the file one
// byte more.
Reason cutShortReason(int fd)
{
    struct stat status {};
    if (::fstat(fd, &status) == 0 && ::ftruncate(fd, status.st_size + 1) != 0)
        if (const Reason reason = Reason::fromErrno(errno); !reason.isEmpty())
            return reason;
    return notAllWrittenReason();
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
    closePdfFile();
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
    reason_.clear();
    finalPath_.clear();
    closePdfFile();
    if (printer_->outputFormat() == QPrinter::PdfFormat) {
        finalPath_ = printer_->outputFileName();
        if (finalPath_.isEmpty())
            return false;
        // The job writes into memory, then through the safe write of a source save: the file
        // at the end of the name's links is replaced whole or not at all, and a job cut short
        // leaves nothing on the disk.
        pdfFd_ = ::memfd_create("vorkenta-print", MFD_CLOEXEC);
        if (pdfFd_ < 0)
            return false;
        printer_->setOutputFileName(u"/proc/self/fd/"_s + QString::number(pdfFd_));
    }
    if (!painting_->painter.begin(printer_.get())) {
        if (pdfFd_ >= 0) {
            closePdfFile();
            printer_->setOutputFileName(finalPath_);
        }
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
    if (pdfFd_ < 0)
        return ok;
    printer_->setOutputFileName(finalPath_);
    QByteArray bytes;
    bool placed = false;
    if (!readAll(pdfFd_, &bytes))
        reason_ = Reason::fromErrno(errno);
    else if (!ok || !isWholePdf(bytes))
        reason_ = cutShortReason(pdfFd_);
    else
        placed = writePrintSafely(finalPath_, bytes, &reason_);
    closePdfFile();
    unwritten_ = !placed;
    // A link to nowhere is left as it was too.
    const QFileInfo final(finalPath_);
    kept_ = !placed && (final.exists() || final.isSymLink());
    return placed;
}

void PrinterTarget::abort()
{
    if (aborted_ || ended_)
        return;
    aborted_ = true;
    if (pdfFd_ < 0)
        printer_->abort();
    if (painting_->painter.isActive())
        painting_->painter.end();
    if (pdfFd_ >= 0) {
        closePdfFile();
        printer_->setOutputFileName(finalPath_);
    }
}

void PrinterTarget::closePdfFile()
{
    if (pdfFd_ >= 0)
        ::close(pdfFd_);
    pdfFd_ = -1;
}

bool PrinterTarget::printing() const
{
    return painting_->painter.isActive() && !aborted_ && !ended_;
}
