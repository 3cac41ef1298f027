// The printer and PDF targets of a printout.
#include "printing/print_target.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <cstdio>

using namespace Qt::StringLiterals;

// Holds the painter, the font and that font's metrics, measured on the printer as paint device by
// setFont(), so that textOut() and textHeight() use the same device units as pageHeight() without
// measuring again.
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

// The printer writes a PDF to path, but nothing is made there yet: begin() points the output at a
// part file beside it, and end() renames that file onto path.
std::unique_ptr<PrinterTarget> PrinterTarget::pdf(const QString& path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return std::make_unique<PrinterTarget>(std::move(printer));
}

// Null when the system names no default printer, so callers must check before printing.
std::unique_ptr<PrinterTarget> PrinterTarget::defaultPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    return std::make_unique<PrinterTarget>(
        std::make_unique<QPrinter>(info, QPrinter::HighResolution));
}

// Clears aborted_ and ended_ so one target can run job after job. For a PDF it keeps the wanted
// path in finalPath_ and sends the output to a part file. It returns false when the path is empty,
// the part file cannot be made, or the painter will not start.
bool PrinterTarget::begin(const QString& title)
{
    aborted_ = false;
    ended_ = false;
    printer_->setDocName(title);
    printer_->setResolution(kPrintResolution);
    finalPath_.clear();
    partPath_.clear();
    if (printer_->outputFormat() == QPrinter::PdfFormat) {
        finalPath_ = printer_->outputFileName();
        if (finalPath_.isEmpty())
            return false;
        // The job writes a file of its own in the same folder, so the rename at the end
        // stays on one file system.
        QTemporaryFile part(finalPath_ + u".XXXXXX.part"_s);
        // The QTemporaryFile object ends with this block; without this its file would be deleted
        // before the printer writes into it.
        part.setAutoRemove(false);
        if (!part.open())
            return false;
        partPath_ = part.fileName();
        part.close();
        printer_->setOutputFileName(partPath_);
    }
    if (!painting_->painter.begin(printer_.get())) {
        if (!partPath_.isEmpty())
            QFile::remove(partPath_);
        return false;
    }
    return true;
}

// QPainter takes a font only while it is active, so this is meant to follow a successful begin().
// ascent and height are cached in printer device units.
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

// Every line is as tall as the font's height, whatever its text.
int PrinterTarget::textHeight(const QString&) const
{
    return painting_->height;
}

int PrinterTarget::pageHeight() const
{
    return printer_->height();
}

// With an ascent of 40, textOut(0, 100, s) draws on the base line at y 140, so the text's top sits
// at 100.
void PrinterTarget::textOut(int x, int y, const QString& text)
{
    // The position is the text's top-left corner; QPainter draws on the base line.
    painting_->painter.drawText(x, y + painting_->ascent, text);
}

void PrinterTarget::newPage()
{
    printer_->newPage();
}

// ended_ is set before anything can fail, so a later abort() or the destructor leaves the job
// alone. A PDF part file is renamed onto finalPath_ only when the painter ended well; otherwise
// the part file is removed and any older file there stays as it was.
bool PrinterTarget::end()
{
    if (!printing())
        return false;
    ended_ = true;
    const bool ok = painting_->painter.end();
    if (partPath_.isEmpty())
        return ok;
    // rename() replaces an older file of the same name in one step.
    const bool placed = ok && std::rename(QFile::encodeName(partPath_).constData(),
                                          QFile::encodeName(finalPath_).constData()) == 0;
    if (!placed)
        QFile::remove(partPath_);
    // Puts the real path back, so the next begin() reads it as the target and not the part file's
    // name.
    printer_->setOutputFileName(finalPath_);
    return placed;
}

// Does nothing once the job was aborted or ended, so it can run twice without harm. A printer job
// is cancelled through QPrinter. A PDF job drops its part file and never touches the file at
// finalPath_.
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

// False before begin(), after end() and after abort().
bool PrinterTarget::printing() const
{
    return painting_->painter.isActive() && !aborted_ && !ended_;
}
