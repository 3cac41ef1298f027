// A print target that records the lines each page receives, for the print tests.
#pragma once

#include "printing/print_target.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

struct PrintedLine {
    int x = 0;
    int y = 0;
    QString text;
    bool operator==(const PrintedLine&) const = default;
};

// What a recorded job received, kept by the test while the print owns the target.
struct PrintRecord {
    QString title;
    QString fontFamily;
    int fontSize = 0;
    bool begun = false;
    bool ended = false;
    bool aborted = false;
    std::vector<std::vector<PrintedLine>> pages;
    // Called after every line drawn, with the number of lines so far.
    std::function<void(int)> afterLine;

    int lineCount() const
    {
        int n = 0;
        for (const auto& page : pages)
            n += int(page.size());
        return n;
    }
    std::vector<PrintedLine> allLines() const
    {
        std::vector<PrintedLine> all;
        for (const auto& page : pages)
            all.insert(all.end(), page.begin(), page.end());
        return all;
    }
};

// A print target that keeps the lines each page receives, with a line height and a page
// height of the test's choosing.
class RecordingPrintTarget : public PrintTarget {
public:
    RecordingPrintTarget(PrintRecord& record, int lineHeight = 10, int pageHeight = 100000)
        : record_(record), lineHeight_(lineHeight), pageHeight_(pageHeight)
    {
    }

    bool begin(const QString& title) override
    {
        record_.title = title;
        record_.begun = true;
        record_.pages.assign(1, {});
        return true;
    }
    void setFont(const QString& family, int pointSize) override
    {
        record_.fontFamily = family;
        record_.fontSize = pointSize;
    }
    int fontPointSize() const override { return record_.fontSize; }
    int textHeight(const QString&) const override { return lineHeight_; }
    int pageHeight() const override { return pageHeight_; }
    void textOut(int x, int y, const QString& text) override
    {
        record_.pages.back().push_back({x, y, text});
        if (record_.afterLine)
            record_.afterLine(record_.lineCount());
    }
    void newPage() override { record_.pages.emplace_back(); }
    bool end() override
    {
        record_.ended = true;
        return true;
    }
    void abort() override { record_.aborted = true; }
    bool aborted() const override { return record_.aborted; }
    bool printing() const override { return record_.begun && !record_.ended && !record_.aborted; }

private:
    PrintRecord& record_;
    int lineHeight_;
    int pageHeight_;
};
