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

// Aligns one range after another, with what it knows of each line number kept between them,
// so that aligning many small ranges costs no more than their sizes.
class Aligner {
public:
    explicit Aligner(std::size_t numbers) : seen_(numbers) {}

    void align(std::span<const int> was, qsizetype wasFrom, qsizetype wasTo,
               std::span<const int> now, qsizetype nowFrom, qsizetype nowTo,
               std::span<qsizetype> match)
    {
        // Each round reads its range once; inputs made to peel one line a round stop here.
        const qsizetype budget = 8 * ((wasTo - wasFrom) + (nowTo - nowFrom)) + 4096;
        qsizetype spent = 0;
        todo_.assign(1, {wasFrom, wasTo, nowFrom, nowTo});
        while (!todo_.empty()) {
            Range r = todo_.back();
            todo_.pop_back();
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
            alignRound(was, now, r, match);
        }
    }

private:
    // The lines found once on each side of the range, matched in their longest run in order;
    // the ranges between them are left to do.
    void alignRound(std::span<const int> was, std::span<const int> now, const Range& r,
                    std::span<qsizetype> match)
    {
        ++round_;
        for (qsizetype i = r.wasFrom; i < r.wasTo; ++i) {
            Seen& s = seen_[std::size_t(was[std::size_t(i)])];
            if (s.round != round_)
                s = {round_, 0, 0, 0};
            ++s.onWas;
        }
        for (qsizetype j = r.nowFrom; j < r.nowTo; ++j) {
            const auto number = std::size_t(now[std::size_t(j)]);
            if (number >= seen_.size() || seen_[number].round != round_)
                continue;
            Seen& s = seen_[number];
            ++s.onNow;
            s.nowAt = j;
        }
        pairs_.clear();
        for (qsizetype i = r.wasFrom; i < r.wasTo; ++i) {
            const Seen& s = seen_[std::size_t(was[std::size_t(i)])];
            if (s.onWas == 1 && s.onNow == 1)
                pairs_.emplace_back(i, s.nowAt);
        }
        if (pairs_.empty())
            return;
        // The longest run of those pairs in order on both sides, by patience sorting.
        tails_.clear();
        before_.assign(pairs_.size(), -1);
        for (std::size_t k = 0; k < pairs_.size(); ++k) {
            const auto at = std::lower_bound(
                tails_.begin(), tails_.end(), pairs_[k].second,
                [&](std::size_t t, qsizetype value) { return pairs_[t].second < value; });
            if (at != tails_.begin())
                before_[k] = std::ptrdiff_t(*(at - 1));
            if (at == tails_.end())
                tails_.push_back(k);
            else
                *at = k;
        }
        chain_.clear();
        for (std::ptrdiff_t k = std::ptrdiff_t(tails_.back()); k >= 0; k = before_[std::size_t(k)])
            chain_.push_back(std::size_t(k));
        qsizetype wasAt = r.wasFrom;
        qsizetype nowAt = r.nowFrom;
        for (auto k = chain_.rbegin(); k != chain_.rend(); ++k) {
            const auto [i, j] = pairs_[*k];
            match[std::size_t(j)] = i;
            if (wasAt < i && nowAt < j)
                todo_.push_back({wasAt, i, nowAt, j});
            wasAt = i + 1;
            nowAt = j + 1;
        }
        if (wasAt < r.wasTo && nowAt < r.nowTo)
            todo_.push_back({wasAt, r.wasTo, nowAt, r.nowTo});
    }

    std::vector<Seen> seen_;
    int round_ = 0;
    std::vector<Range> todo_;
    std::vector<std::pair<qsizetype, qsizetype>> pairs_;
    std::vector<std::size_t> tails_;
    std::vector<std::ptrdiff_t> before_;
    std::vector<std::size_t> chain_;
};

} // namespace

void alignLines(std::span<const int> was, qsizetype wasFrom, qsizetype wasTo,
                std::span<const int> now, qsizetype nowFrom, qsizetype nowTo,
                std::span<qsizetype> match)
{
    int most = -1;
    for (qsizetype i = wasFrom; i < wasTo; ++i)
        most = std::max(most, was[std::size_t(i)]);
    Aligner(std::size_t(most + 1)).align(was, wasFrom, wasTo, now, nowFrom, nowTo, match);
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
    Aligner aligner{std::size_t(count)};
    for (const auto& [j, i] : anchors) {
        if (nowAt < j && wasAt < i)
            aligner.align(was, wasAt, i, now, nowAt, j, match);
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
