/*
 * Each head function only forwards to finding::Head with its own kind. addExplanation appends
 * indented lines to mslMsg, as finding::Explain does.
 */
#include "assembler/encoders/line_messages.h"

#include "assembler/checks/finding.h"
#include "foundation/tool.h"

namespace linemsg {

QString errorHead(const Tool& tool, bool english, int line)
{
    return finding::Head(tool, english, finding::Kind::Error, line);
}

QString warningHead(const Tool& tool, bool english, int line)
{
    return finding::Head(tool, english, finding::Kind::Warning, line);
}

QString noteHead(const Tool& tool, bool english, int line)
{
    return finding::Head(tool, english, finding::Kind::Note, line);
}

// Adds no head line and changes no error count.
void addExplanation(Tool& tool, const QStringList& lines)
{
    for (const QString& text : lines)
        tool.mslMsg.append(tool.Indent + text);
}

} // namespace linemsg
