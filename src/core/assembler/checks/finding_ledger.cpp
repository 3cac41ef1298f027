// Telling a finding that an earlier run of the checks listed from a new one.
#include "assembler/checks/finding_ledger.h"

#include "foundation/tool.h"

namespace {

// The kind of the lines a run leaves after its last counted finding.
constexpr QChar kUncountedTag = u'-';

// The lines of a finding, the list they are in and the checker, as one text.
QString keyOf(qsizetype checker, QChar kindTag, const QStringList& main, qsizetype mainFrom,
              const QStringList& limited, qsizetype limitedFrom)
{
    QString key(QChar(static_cast<char16_t>(u'0' + checker)));
    key += kindTag;
    for (qsizetype i = mainFrom; i < main.size(); ++i)
        key += u'\n' + main.at(i);
    // A separator no line holds keeps a main line apart from a limited one.
    key += QChar(0xFFFF);
    for (qsizetype i = limitedFrom; i < limited.size(); ++i)
        key += u'\n' + limited.at(i);
    return key;
}

QChar tagOf(finding::Kind kind)
{
    switch (kind) {
    case finding::Kind::Warning:
        return u'W';
    case finding::Kind::Note:
        return u'N';
    case finding::Kind::Memo:
        return u'M';
    case finding::Kind::Error:
        break;
    }
    return u'E';
}

} // namespace

FindingLedger::Run::Run(FindingLedger& ledger, std::span<Tool* const> checkers) : ledger(ledger)
{
    ledger.seenThisRun.clear();
    ledger.marks.clear();
    for (Tool* tool : checkers) {
        if (!tool)
            continue;
        Mark mark{tool, 0, 0, 0};
        setMark(mark);
        ledger.marks.push_back(mark);
    }
    current = &ledger;
}

FindingLedger::Run::~Run()
{
    current = nullptr;
    for (Mark& mark : ledger.marks)
        ledger.takeBack(mark, kUncountedTag);
}

FindingLedger::Mark* FindingLedger::markOf(const Tool& tool)
{
    for (Mark& mark : marks)
        if (mark.tool == &tool)
            return &mark;
    return nullptr;
}

void FindingLedger::setMark(Mark& mark)
{
    mark.main = mark.tool->mslMsg.size();
    mark.limited = mark.tool->mslMsgLimited.size();
    mark.errors = mark.tool->ErrorKazu;
}

bool FindingLedger::takeBack(Mark& mark, QChar kindTag)
{
    Tool& tool = *mark.tool;
    // An error counted outside finding::Count put its lines among these: they stay.
    // Lines removed by hand since the mark leave nothing to compare.
    if (tool.ErrorKazu != mark.errors || tool.mslMsg.size() < mark.main ||
        tool.mslMsgLimited.size() < mark.limited) {
        setMark(mark);
        return false;
    }
    if (tool.mslMsg.size() == mark.main && tool.mslMsgLimited.size() == mark.limited &&
        kindTag == kUncountedTag)
        return false;
    const QString key = keyOf(&mark - marks.data(), kindTag, tool.mslMsg, mark.main,
                              tool.mslMsgLimited, mark.limited);
    const int seen = ++seenThisRun[key];
    int& times = listed[key];
    if (seen <= times) {
        tool.mslMsg.resize(mark.main);
        tool.mslMsgLimited.resize(mark.limited);
        return true;
    }
    times = seen;
    setMark(mark);
    return false;
}

bool FindingLedger::takeBackRepeat(Tool& tool, finding::Kind kind)
{
    Mark* mark = markOf(tool);
    if (!mark || kind == finding::Kind::Error)
        return false;
    return takeBack(*mark, tagOf(kind));
}

void FindingLedger::follow(Tool& tool)
{
    if (Mark* mark = markOf(tool))
        setMark(*mark);
}
