// Lines of two versions of a text matched in order, as a diff matches them, for lines that
// nothing else tells the place of.
#pragma once

#include <QtGlobal>
#include <span>
#include <vector>

// A line that came from no line of the other text, or whose line nothing tells.
inline constexpr qsizetype kNoOrigin = -1;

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

// Which line of was each line of now is, or stands for.
struct LineMatch {
    // Of each line of now, the line of was it is (of equal number) or stands for (an edited
    // line), or kNoOrigin for a new one.
    std::vector<qsizetype> match;
    // Of each new line, a line of was of its number, whose bytes a copy of it takes; kNoOrigin
    // for none.
    std::vector<qsizetype> copy;
    // Of each line of was, whether a line of now is it or stands for it.
    std::vector<bool> taken;
};

// Matches the lines of now, whose numbers lie below count, with those of was. origins, when it
// holds one number for each line of now, tells where the editor kept each line from
// (kNoOrigin for one it cannot tell): a line whose number is its origin's is that line, in
// order. Between those, the lines are aligned (alignLines()), then lines of one number taken
// in order; an edited line stands for its origin when no line is that line; a line left is a
// line moved there when a line of its number is left, else a copy of one.
LineMatch matchLines(std::span<const int> was, std::span<const int> now, int count,
                     std::span<const qsizetype> origins);

// Numbers for the lines of two texts, equal for equal lines: first was's, then now's.
template <typename Line, typename Hash>
std::pair<std::vector<int>, std::vector<int>>
lineNumbers(const std::vector<Line>& was, const std::vector<Line>& now, Hash& numbers)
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
