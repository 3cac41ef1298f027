// The Assemble command on a source of 330 lines in six programs: every pass, the
// link and load, the message grids and the memory grid's refill.
#include "controller/tmainform.h"
#include "machine/comet2.h"
#include "mainwindow/tmform.h"
#include "platform/app_paths.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// Six programs of 55 lines; each calls the next, so none is left unreferenced.
QStringList source330()
{
    QStringList lines;
    for (int p = 0; p < 6; ++p) {
        const QString n = QString::number(p);
        QStringList prg;
        prg << u"        LAD     GR1,0"_s << u"LOOP"_s + n + u"   LD      GR2,DATA"_s + n;
        for (int i = 0; i < 11; ++i)
            prg << u"        ADDA    GR1,GR2"_s << u"        ST      GR1,BUF"_s + n
                << u"        LAD     GR3,1,GR1"_s << u"        SUBA    GR2,=1"_s;
        prg << u"        JNZ     LOOP"_s + n;
        if (p < 5)
            prg << u"        CALL    PRG"_s + QString::number(p + 1) << u"        RET"_s;
        else
            prg << u"        OUT     BUF"_s + n + u",LEN"_s + n << u"        RET"_s
                << u"LEN"_s + n + u"    DC      2"_s;
        prg << u"DATA"_s + n + u"   DC      3,#00FF,'AB'"_s << u"BUF"_s + n + u"    DS      10"_s;
        // Padding to 55 lines per program.
        while (prg.size() < 53)
            prg.insert(1, u"        NOP"_s);
        lines << u"PRG"_s + n + u"    START"_s << prg << u"        END"_s;
    }
    return lines;
}

// edited: the text changes before every assembly (outside the timing), so the
// command's save writes the file each time, as after a student's edit.
void assembleCommand(benchmark::State& state, bool edited)
{
    QTemporaryDir dir;
    setProgramIniPath(dir.filePath(u"vorkenta.ini"_s));
    const MessageHook previous = setMessageHook([](const MessageRequest&) { return MsgOk; });
    TMForm::firstPaintCount = 1;
    {
        TMForm form;
        form.SetFilenameAtPresent(dir.filePath(u"six.txt"_s));
        QFile file(form.GetFilenameAtPresent());
        file.open(QIODevice::WriteOnly);
        file.close();
        QStringList lines = source330();
        form.Memo->setPlainText(lines.join(u'\n'));
        bool flip = false;
        for (auto _ : state) {
            if (edited) {
                state.PauseTiming();
                flip = !flip;
                lines[1] =
                    flip ? u"        LAD     GR1,0   ; edited"_s : u"        LAD     GR1,0"_s;
                form.Memo->setPlainText(lines.join(u'\n'));
                state.ResumeTiming();
            }
            form.AssembleActionExecute();
            benchmark::DoNotOptimize(MainForm->mm);
        }
        if (form.iAsmErrorKazu != 0 || lines.size() != 330 || !MainForm->mm ||
            MainForm->mm->get_max_memory() < 300)
            state.SkipWithError("the source did not assemble cleanly");
    }
    setMessageHook(previous);
    setProgramIniPath(QString());
}
void BM_AssembleCommand330Lines(benchmark::State& state)
{
    assembleCommand(state, false);
}
BENCHMARK(BM_AssembleCommand330Lines)->Unit(benchmark::kMillisecond);

void BM_AssembleCommand330LinesEditedEachTime(benchmark::State& state)
{
    assembleCommand(state, true);
}
BENCHMARK(BM_AssembleCommand330LinesEditedEachTime)->Unit(benchmark::kMillisecond);

} // namespace
