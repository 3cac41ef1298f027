// Where a printout goes, line by line: a printer, a PDF file or a test's recorder.
#pragma once

#include "platform/reason.h"

#include <QString>
#include <memory>

class QPrinter;

// Where a printout goes, line by line. The prints address it in the printer's pixels: a line
// is drawn with its top-left corner at (x, y), and a page holds pageHeight() pixels. Tests put
// a recorder here; the program a printer or a PDF file.
class PrintTarget {
public:
    virtual ~PrintTarget() = default;

    // Starts the job; false when it cannot be started (nothing was sent).
    virtual bool begin(const QString& title) = 0;
    virtual void setFont(const QString& family, int pointSize) = 0;
    // The size of the font in use, in points.
    virtual int fontPointSize() const = 0;
    // Height of one line of text in the font in use.
    virtual int textHeight(const QString& text) const = 0;
    // The printable height of a page.
    virtual int pageHeight() const = 0;
    virtual void textOut(int x, int y, const QString& text) = 0;
    virtual void newPage() = 0;
    // Finishes the job, which is then printed; false when that failed.
    virtual bool end() = 0;
    // Cancels the job: nothing of it reaches the paper or the file.
    virtual void abort() = 0;
    virtual bool aborted() const = 0;
    // Begun and neither ended nor aborted.
    virtual bool printing() const = 0;
    // The file a job that ended could not write whole, left as it was before; empty for none.
    virtual QString unwrittenFile() const { return QString(); }
    // Whether something stood at unwrittenFile() when the job failed, so it was left as it was;
    // otherwise no file was made there.
    virtual bool unwrittenFileKept() const { return false; }
    // Why that file could not be written, as the system tells it.
    virtual Reason unwrittenReason() const { return {}; }
};

// Dots per inch at which the prints lay out their pixel positions.
inline constexpr int kPrintResolution = 600;

// A printer through QPainter. A PDF printer writes the file in memory, and when the job ends
// with the whole file there, writes it as a source is saved, as a print (writePrintSafely): the
// file at the end of the name's links is replaced, every link kept, and a failed write keeps the
// older file and tells the system's reason. An aborted job or a full disk leaves no partial
// file; what a print killed during its write leaves is the next print's to remove.
class PrinterTarget : public PrintTarget {
public:
    explicit PrinterTarget(std::unique_ptr<QPrinter> printer);
    ~PrinterTarget() override;

    // The PDF file at path.
    static std::unique_ptr<PrinterTarget> pdf(const QString& path);
    // The system's default printer; none when no printer is installed.
    static std::unique_ptr<PrinterTarget> defaultPrinter();

    bool begin(const QString& title) override;
    void setFont(const QString& family, int pointSize) override;
    int fontPointSize() const override;
    int textHeight(const QString& text) const override;
    int pageHeight() const override;
    void textOut(int x, int y, const QString& text) override;
    void newPage() override;
    bool end() override;
    void abort() override;
    bool aborted() const override { return aborted_; }
    bool printing() const override;
    QString unwrittenFile() const override { return unwritten_ ? finalPath_ : QString(); }
    bool unwrittenFileKept() const override { return unwritten_ && kept_; }
    Reason unwrittenReason() const override { return unwritten_ ? reason_ : Reason(); }

    // The file a PDF job writes; empty for a printer.
    QString outputFile() const { return finalPath_; }

private:
    struct Painting;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<Painting> painting_;
    void closePdfFile();

    QString finalPath_;
    // The PDF in memory while a PDF job runs; -1 for none.
    int pdfFd_ = -1;
    Reason reason_;
    bool aborted_ = false;
    bool ended_ = false;
    bool unwritten_ = false;
    bool kept_ = false;
};
