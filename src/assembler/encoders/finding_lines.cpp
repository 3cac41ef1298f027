#include "assembler/encoders/finding_lines.h"

#include "assembler/checks/finding.h"
#include "assembler/pipeline/correct_scode.h"

namespace finding_lines {

namespace {

QString head(const CorrectScode& cs, finding::Kind kind, int line, const QString& subject)
{
    const bool english = cs.GetEnglishFlag();
    const QString text = finding::Head(cs, english, kind, line);
    if (subject.isEmpty())
        return text;
    return english ? text + cs.ColonBlank + subject : text + subject;
}

} // namespace

QString errorHead(const CorrectScode& cs, int line, const QString& subject)
{
    return head(cs, finding::Kind::Error, line, subject);
}

QString warningHead(const CorrectScode& cs, int line, const QString& subject)
{
    return head(cs, finding::Kind::Warning, line, subject);
}

QString noteHead(const CorrectScode& cs, int line, const QString& subject)
{
    return head(cs, finding::Kind::Note, line, subject);
}

void addIndented(CorrectScode& cs, const QStringList& lines)
{
    for (const QString& text : lines)
        cs.mslMsg.append(cs.Indent + text);
}

} // namespace finding_lines
