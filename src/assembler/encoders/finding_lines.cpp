/*
 * Builds head lines for CorrectScode findings in the checker's current language. Each head comes
 * from linemsg with the line's kind, and withSubject attaches an optional subject.
 */
#include "assembler/encoders/finding_lines.h"

#include "assembler/encoders/line_messages.h"
#include "assembler/pipeline/correct_scode.h"

namespace finding_lines {

namespace {

// An empty subject returns the head unchanged. Otherwise English inserts ColonBlank before the
// subject and Japanese appends it directly.
QString withSubject(const CorrectScode& cs, const QString& head, const QString& subject)
{
    if (subject.isEmpty())
        return head;
    return cs.GetEnglishFlag() ? head + cs.ColonBlank + subject : head + subject;
}

} // namespace

QString errorHead(const CorrectScode& cs, int line, const QString& subject)
{
    return withSubject(cs, linemsg::errorHead(cs, cs.GetEnglishFlag(), line), subject);
}

QString warningHead(const CorrectScode& cs, int line, const QString& subject)
{
    return withSubject(cs, linemsg::warningHead(cs, cs.GetEnglishFlag(), line), subject);
}

QString noteHead(const CorrectScode& cs, int line, const QString& subject)
{
    return withSubject(cs, linemsg::noteHead(cs, cs.GetEnglishFlag(), line), subject);
}

} // namespace finding_lines
