// Patience matching of lines: common ends, then the lines found once on each side in their
// longest run in order, and again between them, with a bound on the work.
#include "platform/line_alignment.h"

#include <algorithm>

namespace {

struct Range {
    qsizetype wasFrom;
    qsizetype wasTo;
    qsizetype nowFrom;
    qsizetype nowTo;
};

// What a round knows of each line number: how often it stands on each side, and where last.
struct Seen {
    int round = -1;
    int onWas = 0;
    int onNow = 0;
    qsizetype nowAt = 0;
};

} // namespace

void alignLines(std::span<const int> was, qsizetype wasFrom, qsizetype wasTo,
                std::span<const int> now, qsizetype nowFrom, qsizetype nowTo,
                std::span<qsizetype> match)
{
    int most = -1;
    for (qsizetype i = wasFrom; i < wasTo; ++i)
        most = std::max(most, was[std::size_t(i)]);
    std::vector<Seen> seen(std::size_t(most + 1));
    // Each round reads its range once; inputs made to peel one line a round stop here.
    const qsizetype budget = 8 * ((wasTo - wasFrom) + (nowTo - nowFrom)) + 4096;
    qsizetype spent = 0;
    int round = 0;
    std::vector<Range> todo{{wasFrom, wasTo, nowFrom, nowTo}};
    std::vector<std::pair<qsizetype, qsizetype>> pairs;
    std::vector<std::size_t> tails;
    std::vector<std::ptrdiff_t> before;
    std::vector<std::size_t> chain;
    while (!todo.empty()) {
        Range r = todo.back();
        todo.pop_back();
        while (r.wasFrom < r.wasTo && r.nowFrom < r.nowTo &&
               was[std::size_t(r.wasFrom)] == now[std::size_t(r.nowFrom)])
            match[std::size_t(r.nowFrom++)] = r.wasFrom++;
        while (r.wasFrom < r.wasTo && r.nowFrom < r.nowTo &&
               was[std::size_t(r.wasTo - 1)] == now[std::size_t(r.nowTo - 1)])
            match[std::size_t(--r.nowTo)] = --r.wasTo;
        if (r.wasFrom == r.wasTo || r.nowFrom == r.nowTo)
            continue;
        spent += (r.wasTo - r.wasFrom) + (r.nowTo - r.nowFrom);
        if (spent > budget)
            continue;
        ++round;
        for (qsizetype i = r.wasFrom; i < r.wasTo; ++i) {
            Seen& s = seen[std::size_t(was[std::size_t(i)])];
            if (s.round != round)
                s = {round, 0, 0, 0};
            ++s.onWas;
        }
        for (qsizetype j = r.nowFrom; j < r.nowTo; ++j) {
            const int number = now[std::size_t(j)];
            if (number > most || seen[std::size_t(number)].round != round)
                continue;
            Seen& s = seen[std::size_t(number)];
            ++s.onNow;
            s.nowAt = j;
        }
        pairs.clear();
        for (qsizetype i = r.wasFrom; i < r.wasTo; ++i) {
            const Seen& s = seen[std::size_t(was[std::size_t(i)])];
            if (s.onWas == 1 && s.onNow == 1)
                pairs.emplace_back(i, s.nowAt);
        }
        if (pairs.empty())
            continue;
        // The longest run of those pairs in order on both sides, by patience sorting.
        tails.clear();
        before.assign(pairs.size(), -1);
        for (std::size_t k = 0; k < pairs.size(); ++k) {
            const auto at = std::lower_bound(
                tails.begin(), tails.end(), pairs[k].second,
                [&](std::size_t t, qsizetype value) { return pairs[t].second < value; });
            if (at != tails.begin())
                before[k] = std::ptrdiff_t(*(at - 1));
            if (at == tails.end())
                tails.push_back(k);
            else
                *at = k;
        }
        chain.clear();
        for (std::ptrdiff_t k = std::ptrdiff_t(tails.back()); k >= 0; k = before[std::size_t(k)])
            chain.push_back(std::size_t(k));
        qsizetype wasAt = r.wasFrom;
        qsizetype nowAt = r.nowFrom;
        for (auto k = chain.rbegin(); k != chain.rend(); ++k) {
            const auto [i, j] = pairs[*k];
            match[std::size_t(j)] = i;
            if (wasAt < i && nowAt < j)
                todo.push_back({wasAt, i, nowAt, j});
            wasAt = i + 1;
            nowAt = j + 1;
        }
        if (wasAt < r.wasTo && nowAt < r.nowTo)
            todo.push_back({wasAt, r.wasTo, nowAt, r.nowTo});
    }
}
