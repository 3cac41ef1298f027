// Start-up of the main window up to its first paint, with a source of 330 lines, and its close:
// with an empty "SRC" and with one of 100,000 files, with 1,000 texts that saves cut short left
// there, up to the box that names them, and with the source's folder on a share that takes a
// second to answer.
#include "mainwindow/tmform.h"
#include "platform/app_paths.h"
#include "platform/message_box.h"
#include "platform/safe_write.h"
#include "start/start_looks.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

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

void writeFile(const QByteArray& path, const QByteArray& bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    if (::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
        benchmark::DoNotOptimize(fd);
    ::close(fd);
}

// A working folder with a settings file, the 330-line source and a "SRC" of files, some of
// whose saves were cut short 20 minutes ago and left a text that their file does not hold.
class WorkFolder {
public:
    WorkFolder(int files, int leftovers)
    {
        source_ = dir_.filePath(u"long.txt"_s);
        writeFile(QFile::encodeName(source_), source330());
        QDir(dir_.path()).mkdir(u"SRC"_s);
        const QByteArray src = QFile::encodeName(dir_.filePath(u"SRC"_s));
        const timespec aged[2] = {{::time(nullptr) - 20 * 60, 0}, {::time(nullptr) - 20 * 60, 0}};
        for (int i = 0; i < files; ++i) {
            const QByteArray file = src + "/prog" + QByteArray::number(i) + ".txt";
            writeFile(file, "MAIN\tSTART\n\tRET\n\tEND\n");
            if (i >= leftovers)
                continue;
            const QByteArray left =
                QFile::encodeName(temporarySavePath(QFile::decodeName(file), 1));
            writeFile(left, "MAIN\tSTART\n\tNOP\n\tRET\n\tEND\n");
            ::utimensat(AT_FDCWD, left.constData(), aged, 0);
        }
    }

    QString path() const { return dir_.path(); }
    QString iniPath() const { return dir_.filePath(u"vorkenta.ini"_s); }
    const QString& source() const { return source_; }

    // One folder of each size for the whole run: 100,000 files take a while to make.
    static const WorkFolder& of(int files, int leftovers)
    {
        static std::map<std::pair<int, int>, std::unique_ptr<WorkFolder>> made;
        auto& folder = made[{files, leftovers}];
        if (!folder)
            folder = std::make_unique<WorkFolder>(files, leftovers);
        return *folder;
    }

private:
    QTemporaryDir dir_;
    QString source_;
};

// The program started in a working folder, its settings file there, its boxes answered OK.
class StartedIn {
public:
    explicit StartedIn(const WorkFolder& folder) : saved_(QDir::currentPath())
    {
        QDir::setCurrent(folder.path());
        setProgramIniPath(folder.iniPath());
        previous_ = setMessageHook([this](const MessageRequest&) {
            ++boxes;
            return MsgOk;
        });
    }
    ~StartedIn()
    {
        setMessageHook(previous_);
        setProgramIniPath(QString());
        QDir::setCurrent(saved_);
    }
    StartedIn(const StartedIn&) = delete;
    StartedIn& operator=(const StartedIn&) = delete;

    int boxes = 0;

private:
    QString saved_;
    MessageHook previous_;
};

// The window made and shown with the source, up to the end of its first paint's load; the look
// for leftovers reads folders through leftoversIn when one is given.
std::unique_ptr<TMForm>
startWindow(const WorkFolder& folder,
            std::function<QList<LeftoverSave>(const QString&)> leftoversIn = {})
{
    TMForm::firstPaintCount = 0;
    auto form = std::make_unique<TMForm>();
    if (leftoversIn)
        form->startLooks().leftoverReader() = std::move(leftoversIn);
    form->SetFilenameAtPresent(folder.source());
    form->resize(1280, 800);
    form->show();
    form->OnFormPaint();
    QCoreApplication::processEvents();
    return form;
}

void closeWindow(std::unique_ptr<TMForm> form)
{
    form->close();
    form.reset();
}

// Times starts up to the end of the first paint's load; the closes are not timed.
void timeStarts(benchmark::State& state, const WorkFolder& folder,
                const std::function<QList<LeftoverSave>(const QString&)>& leftoversIn = {})
{
    StartedIn started(folder);
    for (auto _ : state) {
        auto form = startWindow(folder, leftoversIn);
        benchmark::DoNotOptimize(form->Memo);
        state.PauseTiming();
        closeWindow(std::move(form));
        state.ResumeTiming();
    }
}

void BM_StartToFirstPaint(benchmark::State& state)
{
    timeStarts(state, WorkFolder::of(int(state.range(0)), 0));
}
BENCHMARK(BM_StartToFirstPaint)
    ->ArgName("srcFiles")
    ->Arg(0)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void BM_CloseAfterStart(benchmark::State& state)
{
    const WorkFolder& folder = WorkFolder::of(int(state.range(0)), 0);
    StartedIn started(folder);
    for (auto _ : state) {
        state.PauseTiming();
        auto form = startWindow(folder);
        state.ResumeTiming();
        closeWindow(std::move(form));
    }
}
BENCHMARK(BM_CloseAfterStart)
    ->ArgName("srcFiles")
    ->Arg(0)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// Until the window answers, with the source's folder on a share that takes a second to be
// read; the look at start for what saves cut short left reads it.
void BM_StartWithASlowFolder(benchmark::State& state)
{
    const WorkFolder& folder = WorkFolder::of(0, 0);
    const QString slow = QFileInfo(folder.source()).canonicalPath();
    timeStarts(state, folder, [slow](const QString& real) {
        if (real == slow)
            std::this_thread::sleep_for(std::chrono::seconds(1));
        return keptLeftoverSavesIn(real);
    });
}
BENCHMARK(BM_StartWithASlowFolder)->Iterations(5)->Unit(benchmark::kMillisecond);

// From the making of the window until the box that names the 1,000 leftovers is answered; the
// counter "answers" is the time until the window answers after its first paint's load.
void BM_StartUntilLeftoverBox(benchmark::State& state)
{
    const WorkFolder& folder = WorkFolder::of(int(state.range(0)), int(state.range(1)));
    StartedIn started(folder);
    double answers = 0;
    for (auto _ : state) {
        started.boxes = 0;
        const auto begin = std::chrono::steady_clock::now();
        auto form = startWindow(folder);
        answers +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                .count();
        while (started.boxes == 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.PauseTiming();
        closeWindow(std::move(form));
        state.ResumeTiming();
    }
    state.counters["answers_ms"] = answers / double(state.iterations());
}
BENCHMARK(BM_StartUntilLeftoverBox)
    ->ArgNames({"srcFiles", "leftovers"})
    ->Args({100000, 1000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
