#include "assembler/encoders/line_messages.h"

#include "foundation/tool.h"

namespace linemsg {

namespace {
QString head(const QString& english, const QString& japanese, const Tool& tool, bool isEnglish,
             int line)
{
    const QString n = QString::number(line + 1);
    return isEnglish ? english + tool.LineWordE + n : japanese + n + tool.LineWordJ;
}
} // namespace

QString errorHead(const Tool& tool, bool english, int line)
{
    return head(tool.ErrorHeadE, tool.ErrorHeadJ, tool, english, line);
}

QString warningHead(const Tool& tool, bool english, int line)
{
    return head(tool.WarningHeadE, tool.WarningHeadJ, tool, english, line);
}

QString noteHead(const Tool& tool, bool english, int line)
{
    return head(tool.NoteHeadE, tool.NoteHeadJ, tool, english, line);
}

void addExplanation(Tool& tool, const QStringList& lines)
{
    for (const QString& text : lines)
        tool.mslMsg.append(tool.Indent + text);
}

} // namespace linemsg
