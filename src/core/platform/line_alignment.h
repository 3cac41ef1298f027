// Lines of two versions of a text matched in order, as a diff matches them, for lines that
// nothing else tells the place of.
#pragma once

#include <QtGlobal>
#include <span>
#include <vector>

// Lines are told by number: equal lines have equal numbers (lineNumbers()).
//
// Matches the lines now[nowFrom, nowTo) with the lines was[wasFrom, wasTo) of equal number,
// in order, and sets match[j] = i for each line j of now matched with line i of was; others
// are left as they are. As many lines are kept in order as the way of patience diffs finds:
// the common start and end, then the lines found once on each side, their longest run in
// order, and the same again between those. Never a line's first equal further on alone, so one
// line inserted or a run of equal lines moves no other line. The work is bounded: in a few
// times the lines' count the matching stops and leaves what it has not reached unmatched.
void alignLines(std::span<const int> was, qsizetype wasFrom, qsizetype wasTo,
                std::span<const int> now, qsizetype nowFrom, qsizetype nowTo,
                std::span<qsizetype> match);

// Numbers for the lines of two texts, equal for equal lines: first was's, then now's.
template <typename Line, typename Hash>
std::pair<std::vector<int>, std::vector<int>> lineNumbers(const std::vector<Line>& was,
                                                          const std::vector<Line>& now,
                                                          Hash& numbers)
{
    std::pair<std::vector<int>, std::vector<int>> out;
    out.first.reserve(was.size());
    out.second.reserve(now.size());
    const auto numberOf = [&](const Line& line) {
        auto at = numbers.find(line);
        if (at == numbers.end())
            at = numbers.insert(line, int(numbers.size()));
        return *at;
    };
    for (const Line& line : was)
        out.first.push_back(numberOf(line));
    for (const Line& line : now)
        out.second.push_back(numberOf(line));
    return out;
}
