// Where a line goes on the print's page, and when a row starts a new page.
#include "printing/print_page.h"

#include "printing/print_target.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int kTop = 200;
constexpr int kBottomMargin = 400;
} // namespace

PrintPage::PrintPage(PrintTarget& target, int x, const QString& measured)
    : target_(target), x_(x), height_(0)
{
    target_.setFont(u"MS Gothic"_s, 10);
    height_ = target_.textHeight(measured);
}

void PrintPage::lineAt(int l, const QString& text)
{
    target_.textOut(x_, kTop + l * height_, text);
}

void PrintPage::rowAtL(const QString& text)
{
    // In 64 bits: a tall job must not wrap the position around.
    if (qint64(target_.pageHeight()) - kBottomMargin < kTop + qint64(L) * height_) {
        target_.newPage();
        L = 0;
    }
    lineAt(L, text);
}

void PrintPage::fileLines(const QString& label, const QString& relative, const QString& nameOnly,
                          const QString& fullPath)
{
    if (!relative.isEmpty()) {
        lineAt(2, label + relative);
        L = 4;
        return;
    }
    lineAt(2, label + nameOnly);
    lineAt(3, fullPath);
    L = 5;
}
