// Benchmarks of the editor's search over about 1 MB: Find Next from the top to the last match,
// in a source where each match stands between ASCII characters, in Japanese prose where each
// stands between kana and kanji, and in a source whose comments hold Thai and emoji, which need
// the break iterator; and Replace All over the prose and over that source.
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

void replaceEveryMatch(benchmark::State& state, const QString& line, const QString& find,
                       const QString& replacement, const FindOptions& options)
{
    QPlainTextEdit editor;
    const QString text = repeated(line, 1'000'000);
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
    replaceEveryMatch(state, kProse, u"面積"_s, u"S"_s, FindOptions{});
}
BENCHMARK(BM_ReplaceAllInJapaneseProse)->Unit(benchmark::kMillisecond);

void BM_ReplaceAllBesideThaiAndEmoji(benchmark::State& state)
{
    replaceEveryMatch(state, kThaiAndEmojiSource, u"data"_s, u"VALUE"_s,
                      FindOptions{false, true, true});
}
BENCHMARK(BM_ReplaceAllBesideThaiAndEmoji)->Unit(benchmark::kMillisecond);

} // namespace
