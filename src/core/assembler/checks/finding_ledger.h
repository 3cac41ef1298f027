// The findings of one assembly's runs of the per-program checks, each listed once.
#pragma once

#include "assembler/checks/finding.h"

#include <QHash>
#include <QString>

#include <span>
#include <vector>

class Tool;

// The findings that one assembly's runs of the per-program checks have listed.
// The link step runs those checks again over every program to place the
// second words, and each run makes the same findings again: a run lists and
// counts only what no earlier run has listed.
//
// A finding is the lines a checker appended to its two lists since its last
// counted finding, together with its kind: the same text on another line, or
// another finding on the same line, is another finding. Identical findings of
// one run count separately, so a run drops a finding only while earlier runs
// listed it at least as often. A warning, note or memo is taken back out of
// the lists; errors and the findings that follow an error counted outside
// finding::Count stay as they are.
class FindingLedger {
public:
    // Forgets every finding: a new assembly begins.
    void clear() { listed.clear(); }

    // One run of the checks. While it lives, finding::Count asks the ledger;
    // at its end the lines appended after the run's last counted finding are
    // one more finding, without a kind.
    class Run {
    public:
        Run(FindingLedger& ledger, std::span<Tool* const> checkers);
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

    private:
        FindingLedger& ledger;
    };

    // The ledger of the run in progress, or none.
    static FindingLedger* active() { return current; }

    // For finding::Count, before it counts a finding of tool: true when the
    // lines just appended repeat a listed finding and have been removed.
    bool takeBackRepeat(Tool& tool, finding::Kind kind);
    // For finding::Count, after it counted: the next finding of tool begins here.
    void follow(Tool& tool);

private:
    // Where each checker's lists and error count stood after its last finding.
    struct Mark {
        Tool* tool;
        qsizetype main;
        qsizetype limited;
        int errors;
    };
    Mark* markOf(const Tool& tool);
    bool takeBack(Mark& mark, QChar kindTag);
    static void setMark(Mark& mark);

    QHash<QString, int> listed;
    QHash<QString, int> seenThisRun;
    std::vector<Mark> marks;
    inline static FindingLedger* current = nullptr;
};
