// Printing the source's lines, with trailing blanks cut and TABs expanded.
#include "printing/source_print.h"

#include "foundation/lang_flag.h"
#include "platform/text_trim.h"
#include "printing/print_job.h"
#include "printing/print_page.h"
#include "printing/print_target.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int kSourceLeft = 500;
constexpr int kTabWidth = 7;
} // namespace

QString sourcePrintLine(const QString& line)
{
    return LangFlag::TabToSpace(trimRightBlanks(line), kTabWidth);
}

PrintOutcome PrintSrcCode(PrintTarget& target, const SourcePrintSource& source)
{
    // A failed begin returns before any job or page exists, so nothing is drawn and end() is never
    // called.
    if (!target.begin(source.fileOnly + u"：ソースコードの印刷"_s))
        return PrintOutcome::NotStarted;
    PrintJob job(target, [&source] { return source.abortLanguage; });
    job.setPollInterval(source.pollMs);
    // value(0) yields an empty string for a source with no lines instead of reading past the list.
    PrintPage page(target, kSourceLeft, source.lines.value(0));

    // An empty dateTimeStamp function leaves the bare label.
    const QString stamp = source.dateTimeStamp ? source.dateTimeStamp(u"印刷  "_s) : u"印刷  "_s;
    page.lineAt(0, QString(40, u' ') + stamp + u"fontsize="_s +
                       QString::number(target.fontPointSize()));
    page.fileLines(u"ファイル名："_s, source.fileRelative, source.fileOnly, source.fileCopy);

    // Every line is converted before the first row is drawn, so the loop below only checks for a
    // cancel and places rows.
    QStringList printed;
    printed.reserve(source.lines.size());
    for (const QString& line : source.lines)
        printed.append(sourcePrintLine(line));
    for (const QString& line : printed) {
        if (job.cancelled())
            return PrintOutcome::Cancelled;
        page.rowAtL(line);
        ++page.L;
    }
    // A cancel seen after the last row still returns Cancelled, and end() is not called.
    if (job.cancelled())
        return PrintOutcome::Cancelled;
    return target.end() ? PrintOutcome::Printed : PrintOutcome::Failed;
}
