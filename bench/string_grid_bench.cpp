// Benchmarks of filling a large string grid and rewriting a column through its view.
#include "platform/string_grid.h"
#include "platform_ui/string_grid_view.h"

#include <QApplication>
#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// Texts made once, so the loop measures the grid and not number formatting.
QStringList rowTexts(int rows, int salt)
{
    QStringList texts;
    texts.reserve(rows);
    for (int row = 0; row < rows; ++row)
        texts.append(QString::number(row * 7 + salt));
    return texts;
}

// A full memory grid written cell by cell, no view attached.
void BM_FillMemoryGrid(benchmark::State& state)
{
    const QStringList even = rowTexts(7000, 0);
    const QStringList odd = rowTexts(7000, 1);
    StringGrid grid(35, 7000);
    bool flip = false;
    for (auto _ : state) {
        const QStringList& texts = flip ? odd : even;
        flip = !flip;
        for (int row = 0; row < 7000; ++row)
            for (int col = 0; col < 35; ++col)
                grid.setCell(col, row, texts[row]);
    }
    state.SetItemsProcessed(state.iterations() * 7000 * 35);
}
BENCHMARK(BM_FillMemoryGrid)->Unit(benchmark::kMillisecond);

// One column of every row rewritten while a shown view watches, then one event-loop turn
// so that the view takes the changes and repaints.
void BM_RewriteColumnWithView(benchmark::State& state)
{
    const QStringList even = rowTexts(7000, 0);
    const QStringList odd = rowTexts(7000, 1);
    StringGrid grid(35, 7000);
    StringGridView view(&grid);
    view.resize(800, 600);
    view.show();
    QCoreApplication::processEvents();
    bool flip = false;
    for (auto _ : state) {
        const QStringList& texts = flip ? odd : even;
        flip = !flip;
        for (int row = 0; row < 7000; ++row)
            grid.setCell(8, row, texts[row]);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * 7000);
}
BENCHMARK(BM_RewriteColumnWithView)->Unit(benchmark::kMillisecond);

} // namespace
