// Pieces shared by the checks that resolve address constants against labels and program names.
#pragma once

#include "assembler/checks/finding.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <utility>
#include <vector>

class CorrectScode;
class Tool;

// Pieces shared by the checks that resolve address constants against the
// labels and program names of the file.
namespace adrref {

// A head line with its subject: "Error: line=N: subject" in English,
// "エラー： N 行目： subject" in Japanese.
QString HeadLine(const Tool& tool, bool english, finding::Kind kind, int line,
                 const QString& subject);

// The head line of an undefined address constant op; the Japanese subject
// ends in japaneseTail.
QString UndefinedHead(const Tool& tool, bool english, int line, const QString& op,
                      const QString& japaneseTail);

// The two explanation lines that only labels of the own program may serve
// as address constants.
QStringList OwnProgramOnlyLines(bool english);

// The lines from the START line of program p up to before its END line,
// clipped to the line tables.
struct Lines {
    int first = 0;
    int end = 0;
};
Lines LabelLines(const CorrectScode& cs, int p);

// The labels of the file in the order the label searches visit them (program
// by program, line by line), looked up by text. The address pass of a program
// builds one for its own run and hands it to the searches, as no label or
// program bound changes during it: every operand then costs a lookup instead
// of a walk over the line tables. The searches walk the tables without one.
// It points into the label texts, so it must not outlive the pass that built it.
class LabelIndex {
public:
    explicit LabelIndex(const CorrectScode& cs);
    LabelIndex(const LabelIndex&) = delete;
    LabelIndex& operator=(const LabelIndex&) = delete;

    // Whether the file is indexed; if so, line is the first line whose label is
    // op, over the programs in order, or -1.
    bool FirstInFile(const QString& op, int& line) const;

    // Whether program p is indexed; if so, line is its first line whose label is op, or -1.
    bool FirstInProgram(int p, const QString& op, int& line) const;

private:
    struct Entry {
        quint64 key; // the length and first characters, compared before the text
        QStringView text;
        int prg;
        int line;
    };
    // The entries whose text is op, in the order of the searches.
    std::pair<const Entry*, const Entry*> matches(const QString& op) const;

    bool indexed = false;
    int prgKazu = 0;
    std::vector<Entry> entries;
};

// The first line of program p whose label is op, whole and with case; -1 when
// none is. Looked up in labels when given, else found by a walk.
int FindLabelLine(const CorrectScode& cs, int p, const QString& op,
                  const LabelIndex* labels = nullptr);

// The label defined on line is referred to once more.
void AddLabelRef(CorrectScode& cs, int line);

// The sum of the word counts of the lines first up to before end.
int WordsBetween(const CorrectScode& cs, int first, int end);

} // namespace adrref
