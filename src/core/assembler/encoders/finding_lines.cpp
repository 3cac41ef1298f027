// Building error, warning and note head lines in the checker's language.
#include "assembler/encoders/finding_lines.h"

#include "assembler/checks/finding.h"
#include "assembler/pipeline/correct_scode.h"

namespace finding_lines {

namespace {

QString withSubject(const CorrectScode& cs, const QString& head, const QString& subject)
{
    // With no subject, the head is returned alone.
    if (subject.isEmpty())
        return head;
    // English separates the subject with ColonBlank, while Japanese appends it directly.
    return cs.GetEnglishFlag() ? head + cs.ColonBlank + subject : head + subject;
}

} // namespace

QString errorHead(const CorrectScode& cs, int line, const QString& subject)
{
    // The three head builders differ only in the finding kind passed to finding::Head.
    return withSubject(cs, finding::Head(cs, cs.GetEnglishFlag(), finding::Kind::Error, line),
                       subject);
}

QString warningHead(const CorrectScode& cs, int line, const QString& subject)
{
    return withSubject(cs, finding::Head(cs, cs.GetEnglishFlag(), finding::Kind::Warning, line),
                       subject);
}

QString noteHead(const CorrectScode& cs, int line, const QString& subject)
{
    return withSubject(cs, finding::Head(cs, cs.GetEnglishFlag(), finding::Kind::Note, line),
                       subject);
}

} // namespace finding_lines
