// Building the head of a diagnostic and appending it with its explanation lines.
#include "assembler/checks/finding.h"

#include "foundation/tool.h"

namespace finding {

QString Head(const Tool& tool, bool english, Kind kind, int line)
{
    const QString n = QString::number(line + 1);
    switch (kind) {
    case Kind::Warning:
        return english ? tool.WarningHeadE + tool.LineWordE + n
                       : tool.WarningHeadJ + n + tool.LineWordJ;
    case Kind::Note:
        return english ? tool.NoteHeadE + tool.LineWordE + n : tool.NoteHeadJ + n + tool.LineWordJ;
    case Kind::Error:
        break;
    }
    return english ? tool.ErrorHeadE + tool.LineWordE + n : tool.ErrorHeadJ + n + tool.LineWordJ;
}

// The head goes in unindented. Each explanation line is prefixed with tool.Indent, and an empty
// list appends only the head.
void AppendTo(QStringList& list, const Tool& tool, const QString& head, const QStringList& lines)
{
    list.append(head);
    for (const QString& line : lines)
        list.append(tool.Indent + line);
}

// No head line is added; the lines join whatever head came before in mslMsg.
void Explain(Tool& tool, const QStringList& lines)
{
    for (const QString& line : lines)
        tool.mslMsg.append(tool.Indent + line);
}

// Same as AppendTo, aimed at the tool's own mslMsg.
void Append(Tool& tool, const QString& head, const QStringList& lines)
{
    AppendTo(tool.mslMsg, tool, head, lines);
}

} // namespace finding
