// Start-up of the main window up to its first paint, with a source of 330 lines.
#include "mainwindow/tmform.h"
#include "platform/app_paths.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray source330()
{
    QByteArray text = "MAIN\tSTART\n";
    for (int i = 0; i < 164; ++i)
        text += "\tLD\tGR1,DATA\n\tADDA\tGR1,=1\n";
    text += "\tRET\nDATA\tDC\t0\n\tEND\n";
    return text;
}

void BM_StartToFirstPaint(benchmark::State& state)
{
    QTemporaryDir dir;
    setProgramIniPath(dir.filePath(u"vorkenta.ini"_s));
    const QString path = dir.filePath(u"long.txt"_s);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(source330());
    file.close();
    const MessageHook previous = setMessageHook([](const MessageRequest&) { return MsgOk; });
    for (auto _ : state) {
        TMForm::firstPaintCount = 0;
        TMForm form;
        form.SetFilenameAtPresent(path);
        form.resize(1280, 800);
        form.show();
        form.OnFormPaint();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(form.Memo);
        state.PauseTiming();
        form.close();
        state.ResumeTiming();
    }
    setMessageHook(previous);
    setProgramIniPath(QString());
}
BENCHMARK(BM_StartToFirstPaint)->Unit(benchmark::kMillisecond);

} // namespace
