// Benchmarks of the editor's search over about 1 MB: Find Next from the top to the last match,
// in a source where each match stands between ASCII characters, in Japanese prose where each
// stands between kana and kanji, and in a source whose comments hold Thai and emoji, which need
// the break iterator; and Replace All over the prose and over that source. Then one long line at
// two lengths, whose times keep the ratio of the lengths when the search is linear: Replace All
// whose every replacement joins the character in front, which grows to the whole line, and Find
// Up of a flag's second half in a run of flags, which finds none.
#include "dialogs/editor_search.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

QString repeated(const QString& line, qsizetype size)
{
    QString text;
    while (text.size() < size)
        text += line;
    return text;
}

// Every match, one Find Next after another. A first untimed pass lets the document settle, which
// makes the first pass over a fresh document several times slower than the next ones.
void findEveryMatch(benchmark::State& state, const QString& line, const QString& find,
                    const FindOptions& options)
{
    const QTextDocument doc(repeated(line, 1'000'000));
    const auto countMatches = [&] {
        int count = 0;
        for (QTextCursor found = findInDocument(&doc, find, 0, options); !found.isNull();
             found = findInDocument(&doc, find, found.selectionEnd(), options))
            ++count;
        return count;
    };
    int count = countMatches();
    for (auto _ : state)
        count = countMatches();
    state.counters["found"] = count;
}

void BM_FindNextLabelInSource(benchmark::State& state)
{
    findEveryMatch(state, u"\tLD\tGR1,DATA\t; 面積を求める\n"_s, u"data"_s,
                   FindOptions{false, true, true});
}
BENCHMARK(BM_FindNextLabelInSource)->Unit(benchmark::kMillisecond);

const QString kProse = u"面積を求める。縦と横を掛けた面積を表示する。\n"_s;

void BM_FindNextInJapaneseProse(benchmark::State& state)
{
    findEveryMatch(state, kProse, u"面積"_s, FindOptions{});
}
BENCHMARK(BM_FindNextInJapaneseProse)->Unit(benchmark::kMillisecond);

const QString kThaiAndEmojiSource = u"\tLD\tGR1,DATA\t; ก 👍🏽 สวัสดี 🇯🇵 DATA\n"_s;

void BM_FindNextBesideThaiAndEmoji(benchmark::State& state)
{
    findEveryMatch(state, kThaiAndEmojiSource, u"data"_s, FindOptions{false, true, true});
}
BENCHMARK(BM_FindNextBesideThaiAndEmoji)->Unit(benchmark::kMillisecond);

void replaceEveryMatch(benchmark::State& state, const QString& text, const QString& find,
                       const QString& replacement, const FindOptions& options)
{
    QPlainTextEdit editor;
    int count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editor.setPlainText(text);
        state.ResumeTiming();
        count = replaceAllInEditor(&editor, find, replacement, options);
    }
    state.counters["replaced"] = count;
}

void BM_ReplaceAllInJapaneseProse(benchmark::State& state)
{
    replaceEveryMatch(state, repeated(kProse, 1'000'000), u"面積"_s, u"S"_s, FindOptions{});
}
BENCHMARK(BM_ReplaceAllInJapaneseProse)->Unit(benchmark::kMillisecond);

void BM_ReplaceAllBesideThaiAndEmoji(benchmark::State& state)
{
    replaceEveryMatch(state, repeated(kThaiAndEmojiSource, 1'000'000), u"data"_s, u"VALUE"_s,
                      FindOptions{false, true, true});
}
BENCHMARK(BM_ReplaceAllBesideThaiAndEmoji)->Unit(benchmark::kMillisecond);

// A line of part repeated as many times as the benchmark's argument.
QString lineOf(benchmark::State& state, const QString& part)
{
    return part.repeated(qsizetype(state.range(0)));
}

// 😀 and a blank, each blank replaced by a zero-width joiner: the line becomes one emoji sequence.
void BM_ReplaceAllJoiningEmoji(benchmark::State& state)
{
    replaceEveryMatch(state, lineOf(state, u"😀 "_s), u" "_s, u"\u200D"_s,
                      FindOptions{true, false, true});
}
BENCHMARK(BM_ReplaceAllJoiningEmoji)->Arg(16'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// a and Thai letters, each replaced by a combining acute accent: the line becomes one a.
void BM_ReplaceAllJoiningMarks(benchmark::State& state)
{
    replaceEveryMatch(state, u"a"_s + lineOf(state, u"ก"_s), u"ก"_s, u"\u0301"_s,
                      FindOptions{true, false, true});
}
BENCHMARK(BM_ReplaceAllJoiningMarks)->Arg(16'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// One press of Find Up from the end of a line of 🇯🇵 for 🇵, which stands inside every flag.
void BM_FindUpInARunOfFlags(benchmark::State& state)
{
    const QTextDocument doc(lineOf(state, u"🇯🇵"_s));
    const FindOptions up{true, false, false};
    bool found = false;
    for (auto _ : state)
        found = !findInDocument(&doc, u"🇵"_s, doc.characterCount() - 1, up).isNull();
    state.counters["found"] = found;
}
BENCHMARK(BM_FindUpInARunOfFlags)->Arg(16'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
