// Building the head of a diagnostic and appending it with its explanation lines.
#include "assembler/checks/finding.h"

#include "assembler/checks/finding_ledger.h"
#include "foundation/tool.h"

namespace finding {

// English heads put the line word before the number and Japanese heads put it after; any kind that
// falls through the switch, Error included, gets the error head.
QString Head(const Tool& tool, bool english, Kind kind, int line)
{
    // Shown 1-based: a 0-based line of 4 reads as 5.
    const QString n = QString::number(line + 1);
    switch (kind) {
    case Kind::Warning:
        return english ? tool.WarningHeadE + tool.LineWordE + n
                       : tool.WarningHeadJ + n + tool.LineWordJ;
    case Kind::Note:
        return english ? tool.NoteHeadE + tool.LineWordE + n : tool.NoteHeadJ + n + tool.LineWordJ;
    case Kind::Memo:
        return english ? tool.MemoHeadE + tool.LineWordE + n : tool.MemoHeadJ + n + tool.LineWordJ;
    case Kind::Error:
        break;
    }
    return english ? tool.ErrorHeadE + tool.LineWordE + n : tool.ErrorHeadJ + n + tool.LineWordJ;
}

void AppendTo(QStringList& list, const Tool& tool, const QString& head, const QStringList& lines)
{
    list.append(head);
    for (const QString& line : lines)
        list.append(tool.Indent + line);
}

void Explain(Tool& tool, const QStringList& lines)
{
    for (const QString& line : lines)
        tool.mslMsg.append(tool.Indent + line);
}

void Append(Tool& tool, const QString& head, const QStringList& lines)
{
    AppendTo(tool.mslMsg, tool, head, lines);
}

// Must run after the finding's lines are appended, because a ledger compares the lines added since
// its mark; a taken-back repeat leaves every counter as it was.
void Count(Tool& tool, Kind kind)
{
    FindingLedger* ledger = FindingLedger::active();
    if (ledger && ledger->takeBackRepeat(tool, kind))
        return;
    switch (kind) {
    case Kind::Error:
        ++tool.ErrorKazu;
        break;
    case Kind::Warning:
        ++tool.WarningKazu;
        break;
    case Kind::Note:
        ++tool.NoteKazu;
        break;
    case Kind::Memo:
        ++tool.MemoKazu;
        break;
    }
    // The mark records the error count, so follow has to come after the increment: before it, the
    // next finding would see a changed count and be treated as following an error counted outside
    // this function.
    if (ledger)
        ledger->follow(tool);
}

} // namespace finding
