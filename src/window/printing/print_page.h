// The line grid the prints share: where each line of a page is drawn.
#pragma once

#include <QString>

class PrintTarget;

// The line grid the prints share: line L of a page is drawn at y = 200 + L x H, H being the
// height of the measured text in the print font ("MS Gothic", 10 points), all lines at one x.
// A row that would pass the printable height less 400 starts a new page at L = 0.
class PrintPage {
public:
    // Sets the print font on the target and measures H with the text given.
    PrintPage(PrintTarget& target, int x, const QString& measured);

    int L = 0;
    int lineHeight() const { return height_; }

    // Draws at line l without the page test (headers and headings).
    void lineAt(int l, const QString& text);
    // A row: the page test, then the text at L.
    void rowAtL(const QString& text);
    // The file lines from L = 2: the label with the relative path; when the file lies outside
    // the current folder, the label with the name and the full path below. L is then the line
    // after a blank one.
    void fileLines(const QString& label, const QString& relative, const QString& nameOnly,
                   const QString& fullPath);

private:
    PrintTarget& target_;
    int x_;
    int height_;
};
