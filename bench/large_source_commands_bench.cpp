// The window's commands on the largest source the editor opens, 1 MB of comment lines, each
// with the event-loop turn in which the window shows what it made: which of them can take over
// half a second, and so show the busy pointer.
#include "file_commands/source_files.h"
#include "mainwindow/tmform.h"
#include "platform/app_paths.h"
#include "platform/file_read.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Lines of "; " and 70 letters, as many as fit in the largest source; or instruction lines.
QByteArray largestSource(bool code = false)
{
    const QByteArray line = code ? QByteArray("\tLD\tGR1,DATA\t; ") + QByteArray(55, 'x') + '\n'
                                 : "; " + QByteArray(70, 'x') + '\n';
    QByteArray text;
    while (text.size() + line.size() <= kMaxSourceFileBytes)
        text += line;
    return text;
}

// A shown main window whose file holds the largest source; every box is answered at once.
class LargeSourceWindow {
public:
    explicit LargeSourceWindow(bool code = false)
        : previous_(setMessageHook([](const MessageRequest&) { return MsgOk; }))
    {
        setProgramIniPath(dir.filePath(u"vorkenta.ini"_s));
        TMForm::firstPaintCount = 1;
        form = std::make_unique<TMForm>();
        path = dir.filePath(u"large.txt"_s);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(largestSource(code));
        file.close();
        form->resize(1280, 800);
        form->show();
        QCoreApplication::processEvents();
    }
    ~LargeSourceWindow()
    {
        form.reset();
        setMessageHook(previous_);
        setProgramIniPath(QString());
    }
    LargeSourceWindow(const LargeSourceWindow&) = delete;
    LargeSourceWindow& operator=(const LargeSourceWindow&) = delete;

    // Times the command after the untimed step that readies each run of it.
    void time(benchmark::State& state, const std::function<void()>& ready,
              const std::function<void()>& command)
    {
        for (auto _ : state) {
            state.PauseTiming();
            ready();
            QCoreApplication::processEvents();
            state.ResumeTiming();
            command();
            QCoreApplication::processEvents();
        }
    }
    void load() { form->files().FileExAndMemoLoadFromFile(path); }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<TMForm> form;

private:
    MessageHook previous_;
};

void BM_OpenLargestSource(benchmark::State& state)
{
    LargeSourceWindow w;
    w.time(
        state, [&] { w.form->Memo->clear(); }, [&] { w.load(); });
}
BENCHMARK(BM_OpenLargestSource)->Unit(benchmark::kMillisecond);

void BM_SaveLargestSourceEdited(benchmark::State& state)
{
    LargeSourceWindow w;
    w.load();
    bool flip = false;
    w.time(
        state,
        [&] {
            // One letter changed, so the save writes the whole text.
            QTextCursor cursor(w.form->Memo->document());
            cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 3);
            cursor.insertText((flip = !flip) ? u"; y"_s : u"; x"_s);
        },
        [&] { w.form->FileSaveActionExecute(); });
}
BENCHMARK(BM_SaveLargestSourceEdited)->Unit(benchmark::kMillisecond);

void BM_AssembleLargestSource(benchmark::State& state)
{
    LargeSourceWindow w(state.range(0) != 0);
    w.load();
    w.time(
        state, [] {}, [&] { w.form->AssembleActionExecute(); });
}
BENCHMARK(BM_AssembleLargestSource)->ArgName("code")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AllLinesUpperCaseLargestSource(benchmark::State& state)
{
    LargeSourceWindow w;
    w.time(
        state, [&] { w.load(); }, [&] { w.form->AllLineUpperCaseActionExecute(); });
}
BENCHMARK(BM_AllLinesUpperCaseLargestSource)->Unit(benchmark::kMillisecond);

void BM_ZenToHanSpaceLargestSource(benchmark::State& state)
{
    LargeSourceWindow w;
    w.time(
        state, [&] { w.load(); }, [&] { w.form->ZenToHanSpaceActionExecute(); });
}
BENCHMARK(BM_ZenToHanSpaceLargestSource)->Unit(benchmark::kMillisecond);

} // namespace
