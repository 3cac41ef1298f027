// Benchmarks of Replace All in a shown editor: one long line against as many characters of
// short lines, the replacement alone and with the event-loop turn in which the editor lays
// out and paints what it made, beside the same turn for a text merely put into the editor.
#include "dialogs/editor_search.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

QPlainTextEdit& shownEditor()
{
    static QPlainTextEdit* editor = [] {
        auto* made = new QPlainTextEdit;
        made->setLineWrapMode(QPlainTextEdit::NoWrap);
        made->resize(800, 600);
        made->show();
        return made;
    }();
    return *editor;
}

QString oneLongLine(qsizetype size)
{
    return QString(size, u'a');
}

// Lines of 63 "a" and their line break, as many characters as asked for.
QString shortLines(qsizetype size)
{
    const QString line = QString(63, u'a') + u'\n';
    QString text;
    while (text.size() < size)
        text += line;
    return text;
}

// Replace All over the text, as one undo step, with the caret at the start of the text; the
// text is put back untimed. With paint, the editor's layout and painting of the result are
// timed too.
void replaceAllTimed(benchmark::State& state, const QString& text, const QString& find,
                     const QString& replacement, const FindOptions& options, bool paint)
{
    QPlainTextEdit& editor = shownEditor();
    int count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editor.setPlainText(text);
        QApplication::processEvents();
        state.ResumeTiming();
        count = replaceAllInEditor(&editor, find, replacement, options);
        if (paint)
            QApplication::processEvents();
    }
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
    state.counters["replaced"] = count;
}

// Every "a" of the text becomes "aaaa".
void replaceEveryA(benchmark::State& state, const QString& text, bool paint)
{
    replaceAllTimed(state, text, u"a"_s, u"aaaa"_s, FindOptions{}, paint);
}

void BM_ReplaceAllOneLongLine(benchmark::State& state)
{
    replaceEveryA(state, oneLongLine(state.range(0)), false);
}
BENCHMARK(BM_ReplaceAllOneLongLine)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

void BM_ReplaceAllShortLines(benchmark::State& state)
{
    replaceEveryA(state, shortLines(state.range(0)), false);
}
BENCHMARK(BM_ReplaceAllShortLines)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_ReplaceAllOneLongLineShown(benchmark::State& state)
{
    replaceEveryA(state, oneLongLine(state.range(0)), true);
}
BENCHMARK(BM_ReplaceAllOneLongLineShown)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_ReplaceAllShortLinesShown(benchmark::State& state)
{
    replaceEveryA(state, shortLines(state.range(0)), true);
}
BENCHMARK(BM_ReplaceAllShortLinesShown)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// What the editor itself takes to lay out and paint a line as long as the one the long-line
// Replace All makes: setting the text and one event-loop turn.
void BM_ShowOneLongLine(benchmark::State& state)
{
    QPlainTextEdit& editor = shownEditor();
    const QString text = oneLongLine(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        editor.clear();
        QApplication::processEvents();
        state.ResumeTiming();
        editor.setPlainText(text);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ShowOneLongLine)->Arg(400'000)->Unit(benchmark::kMillisecond);

// A source of 1 MB with one match in each of its lines, as a rename of a label would be.
void BM_ReplaceAllLabelInSource(benchmark::State& state)
{
    const QString line = u"\tLD\tGR1,DATA\t; 面積を求める\n"_s;
    QString text;
    while (text.size() < state.range(0))
        text += line;
    replaceAllTimed(state, text, u"data"_s, u"AREA"_s, FindOptions{false, true, true}, true);
}
BENCHMARK(BM_ReplaceAllLabelInSource)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// A source of comment lines, each "; " and 70 "x", about 1 MB: every "x" replaced by two
// characters, with and without a line break between them.
QString commentLines()
{
    const QString line = u"; "_s + QString(70, u'x') + u'\n';
    QString text;
    for (int i = 0; i < 14'552; ++i)
        text += line;
    return text;
}

void BM_ReplaceAllInCommentLines(benchmark::State& state)
{
    replaceAllTimed(state, commentLines(), u"x"_s, state.range(0) ? u"a\nb"_s : u"ab"_s,
                    FindOptions{}, true);
}
BENCHMARK(BM_ReplaceAllInCommentLines)
    ->ArgName("lineBreak")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The one Undo step that takes such a Replace All back, laid out and painted.
void BM_UndoReplaceAllInCommentLines(benchmark::State& state)
{
    QPlainTextEdit& editor = shownEditor();
    const QString text = commentLines();
    const QString replacement = state.range(0) ? u"a\nb"_s : u"ab"_s;
    for (auto _ : state) {
        state.PauseTiming();
        editor.setPlainText(text);
        replaceAllInEditor(&editor, u"x"_s, replacement, FindOptions{});
        QApplication::processEvents();
        state.ResumeTiming();
        editor.undo();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_UndoReplaceAllInCommentLines)
    ->ArgName("lineBreak")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// What the editor itself takes to hold the text that Replace All with a line break makes of
// the comment lines, about a million lines: setting it in place of the comment lines, with no
// undo step, and one event-loop turn. Replace All cannot take less than this.
void BM_ShowCommentLinesReplaced(benchmark::State& state)
{
    QPlainTextEdit& editor = shownEditor();
    const QString text = commentLines();
    const QString replaced = QString(text).replace(u'x', u"a\nb"_s);
    for (auto _ : state) {
        state.PauseTiming();
        editor.setPlainText(text);
        QApplication::processEvents();
        state.ResumeTiming();
        editor.setPlainText(replaced);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ShowCommentLinesReplaced)->Unit(benchmark::kMillisecond);

} // namespace
