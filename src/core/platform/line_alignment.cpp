// Patience matching of lines: common ends, then the lines found once on each side in their
// longest run in order, and again between them, with a bound on the work; and the matching of
// a text's lines with the editor's marks of where they came from.
#include "platform/line_alignment.h"

#include <QHash>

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

namespace {

// Between the lines matched so far, in order, each line left takes the next line of was of its
// number that is left there: lines found more than once (empty ones, RET), which the alignment
// leaves to their places.
void matchEqualBetween(std::span<const int> was, std::span<const int> now,
                       std::vector<qsizetype>& match)
{
    const qsizetype nowCount = qsizetype(now.size());
    const qsizetype wasCount = qsizetype(was.size());
    QHash<int, std::vector<qsizetype>> left;
    qsizetype nowAt = 0;
    qsizetype wasAt = 0;
    for (qsizetype j = 0; j <= nowCount; ++j) {
        if (j < nowCount && match[std::size_t(j)] < 0)
            continue;
        const qsizetype wasTo = j < nowCount ? match[std::size_t(j)] : wasCount;
        if (nowAt < j && wasAt < wasTo) {
            left.clear();
            for (qsizetype i = wasTo; i-- > wasAt;)
                left[was[std::size_t(i)]].push_back(i);
            qsizetype last = wasAt - 1;
            for (qsizetype k = nowAt; k < j; ++k) {
                const auto lines = left.find(now[std::size_t(k)]);
                if (lines == left.end())
                    continue;
                // Lines before the last one taken would break the order.
                while (!lines->empty() && lines->back() <= last)
                    lines->pop_back();
                if (lines->empty())
                    continue;
                last = lines->back();
                lines->pop_back();
                match[std::size_t(k)] = last;
            }
        }
        nowAt = j + 1;
        wasAt = wasTo + 1;
    }
}

} // namespace

LineMatch matchLines(std::span<const int> was, std::span<const int> now, int count,
                     std::span<const qsizetype> origins)
{
    const std::size_t wasCount = was.size();
    const std::size_t nowCount = now.size();
    LineMatch out{std::vector<qsizetype>(nowCount, kNoOrigin),
                  std::vector<qsizetype>(nowCount, kNoOrigin), std::vector<bool>(wasCount, false)};
    std::vector<qsizetype>& match = out.match;
    // The lines the editor kept whose text is their line's, in order: certain.
    std::vector<qsizetype> hint(nowCount, kNoOrigin);
    std::vector<std::pair<qsizetype, qsizetype>> anchors;
    if (origins.size() == nowCount) {
        qsizetype last = -1;
        for (std::size_t j = 0; j < nowCount; ++j) {
            const qsizetype o = origins[j];
            if (o < 0 || o >= qsizetype(wasCount))
                continue;
            if (o > last && was[std::size_t(o)] == now[j]) {
                match[j] = o;
                last = o;
                anchors.emplace_back(qsizetype(j), o);
            } else {
                hint[j] = o;
            }
        }
    }
    // Between them, the lines nothing places are matched by their text in order; a line whose
    // text is no longer its origin's is one of them, as its text may have gone on in another.
    anchors.emplace_back(qsizetype(nowCount), qsizetype(wasCount));
    qsizetype nowAt = 0;
    qsizetype wasAt = 0;
    for (const auto& [j, i] : anchors) {
        if (nowAt < j && wasAt < i)
            alignLines(was, wasAt, i, now, nowAt, j, match);
        nowAt = j + 1;
        wasAt = i + 1;
    }
    matchEqualBetween(was, now, match);
    std::vector<bool>& taken = out.taken;
    for (qsizetype m : match)
        if (m >= 0)
            taken[std::size_t(m)] = true;
    // An edited line stands for its origin when no line is that line.
    for (std::size_t j = 0; j < nowCount; ++j) {
        const qsizetype h = hint[j];
        if (match[j] < 0 && h >= 0 && !taken[std::size_t(h)]) {
            match[j] = h;
            taken[std::size_t(h)] = true;
        }
    }
    // A line moved elsewhere is found by its text; a copy of a line takes its bytes.
    std::vector<qsizetype> firstFree(std::size_t(count), kNoOrigin);
    std::vector<qsizetype> firstAny(std::size_t(count), kNoOrigin);
    std::vector<qsizetype> nextFree(wasCount, kNoOrigin);
    for (std::size_t i = wasCount; i-- > 0;) {
        const auto number = std::size_t(was[i]);
        firstAny[number] = qsizetype(i);
        if (!taken[i]) {
            nextFree[i] = firstFree[number];
            firstFree[number] = qsizetype(i);
        }
    }
    for (std::size_t j = 0; j < nowCount; ++j) {
        if (match[j] >= 0)
            continue;
        const auto number = std::size_t(now[j]);
        if (const qsizetype i = firstFree[number]; i >= 0) {
            match[j] = i;
            taken[std::size_t(i)] = true;
            firstFree[number] = nextFree[std::size_t(i)];
        } else {
            out.copy[j] = firstAny[number];
        }
    }
    return out;
}
