// The program's start and close with a settings file just under the size a start reads, in
// each encoding the file may have and in three shapes, against a small file: on the file's
// first run (none of the program's keys in it yet, so the start and the close add them), on
// such a run of a file that leaves room for them (15/16 of the limit), and on a later run (the
// keys there).
// Each run times the start up to the first paint's load and the close, as counters in
// milliseconds; the whole run is the benchmark's time.
#include "mainwindow/program_entry.h"
#include "mainwindow/tmform.h"
#include "platform/app_paths.h"
#include "platform/mem_ini_file.h"
#include "platform/message_box.h"
#include "platform/text_codec.h"
#include "settings/settings_access.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace Qt::StringLiterals;

namespace {

enum class Shape {
    // As many sections of one short key each as the file holds (about 52,000 at 1 MB).
    Sections,
    // One section of as many short keys as the file holds (about 65,000 at 1 MB).
    Keys,
    // One section of one key whose value fills the file.
    Value,
};

enum class Run {
    // A file without the program's keys, just under the limit: what the run adds passes it.
    FirstAtLimit,
    // A file without the program's keys, of 15/16 of the limit: what the run adds is written.
    FirstRoomy,
    // A file with the program's keys, just under the limit.
    Later,
    // The program's keys alone.
    Small,
};

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point begin)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

void putFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("The benchmark's settings file could not be written.");
}

// One run of the program on the settings file at the program's path, its boxes answered.
// The times of its start and close go to *start and *close.
void runProgram(double* start, double* close)
{
    const settings::SettingsSession session;
    TMForm::firstPaintCount = 0;
    const Clock::time_point begin = Clock::now();
    const QPointer<TMForm> window = MakeStartWindows();
    window->showMaximized();
    for (int i = 0; i < 20 && TMForm::firstPaintCount == 0; ++i)
        QCoreApplication::processEvents();
    *start = msSince(begin);
    const Clock::time_point closing = Clock::now();
    window->close();
    delete window.data();
    *close = msSince(closing);
}

// A working folder with the program's settings file, the program started in it.
class Folder {
public:
    Folder() : saved_(QDir::currentPath())
    {
        QDir::setCurrent(dir_.path());
        setProgramIniPath(path());
        previous_ = setMessageHook([](const MessageRequest&) { return MsgOk; });
    }
    ~Folder()
    {
        setMessageHook(previous_);
        setProgramIniPath(QString());
        QDir::setCurrent(saved_);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    QString path() const { return dir_.filePath(u"vorkenta.ini"_s); }

private:
    QTemporaryDir dir_;
    QString saved_;
    MessageHook previous_;
};

// What runs of the program write into a missing file in the folder once it settles, as text.
QString programKeys(const Folder& folder)
{
    QFile::remove(folder.path());
    double start = 0;
    double close = 0;
    // The first run's close names files the second run's start puts in the recent list.
    for (int i = 0; i < 2; ++i)
        runProgram(&start, &close);
    QFile file(folder.path());
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The program wrote no settings file.");
    return QString::fromUtf8(file.readAll());
}

// The bytes of one character of the filler in the encoding: its text holds Japanese, so a
// Shift_JIS file is taken for one.
qsizetype unitBytes(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE ? 2 : 1;
}

// The bytes that the filler's one Japanese character takes beyond one unit, at most.
constexpr qsizetype kWideExtra = 2;

// The file's text: the head, then the shape's entries, then a padding key that brings the
// file's bytes in the encoding to within a few bytes under target.
QByteArray settingsFile(Shape shape, TextEncoding encoding, const QString& head, qint64 target)
{
    const qsizetype unit = unitBytes(encoding);
    QString text = head;
    text.reserve(qsizetype(target));
    // The room per entry, in characters, leaving some for the padding key.
    const qsizetype room = qsizetype(target / unit) - head.size() - 4096;
    const auto filler = [](qsizetype chars) {
        QString value = u"値"_s;
        while (value.size() < chars)
            value += u"0123456789abcdef"_s;
        return value.left(std::max<qsizetype>(chars, 1));
    };
    switch (shape) {
    case Shape::Sections: {
        // As many sections as fit with a value of a few characters each: the most small
        // sections a file at the bound can hold.
        const qsizetype kSections = room / 20;
        // "[S000000]\nk=" and "\n\n" around the value, in characters.
        const QString value = filler(room / kSections - 14 - kWideExtra);
        for (qsizetype i = 0; i < kSections; ++i)
            text += u"[S"_s + QString::number(i).rightJustified(6, u'0') + u"]\nk="_s + value +
                    u"\n\n"_s;
        break;
    }
    case Shape::Keys: {
        // As many keys as fit with a value of a few characters each.
        const qsizetype kKeys = room / 16;
        // "k0000000=" and "\n" around the value.
        const QString value = filler(room / kKeys - 10 - kWideExtra);
        text += u"[Notes]\n"_s;
        for (qsizetype i = 0; i < kKeys; ++i)
            text += u"k"_s + QString::number(i).rightJustified(7, u'0') + u'=' + value + u'\n';
        break;
    }
    case Shape::Value:
        text += u"[Notes]\nText="_s + filler(room) + u'\n';
        break;
    }
    QByteArray bytes = encodeText(text, encoding);
    const qint64 pad = (target - bytes.size()) / unit - 16;
    if (pad < 0)
        qFatal("The benchmark's filler is too large.");
    text += u"[Pad]\nText="_s + QString(qsizetype(pad), u'x') + u'\n';
    return encodeText(text, encoding);
}

void BM_RunWithSettingsAtLimit(benchmark::State& state, Shape shape, TextEncoding encoding, Run run)
{
    const Folder folder;
    // The keys name the folder's files, so a later run finds them as they are.
    const QString keys = programKeys(folder);
    const QString head =
        run == Run::FirstAtLimit || run == Run::FirstRoomy ? QString() : keys + u'\n';
    const qint64 target =
        run == Run::FirstRoomy ? kMaxSettingsFileBytes / 16 * 15 : kMaxSettingsFileBytes - 64;
    const QByteArray bytes = run == Run::Small ? encodeText(keys, encoding)
                                               : settingsFile(shape, encoding, head, target);
    double start = 0;
    double close = 0;
    for (auto _ : state) {
        putFile(folder.path(), bytes);
        double started = 0;
        double closed = 0;
        runProgram(&started, &closed);
        start += started;
        close += closed;
        state.SetIterationTime((started + closed) / 1000);
    }
    state.counters["bytes"] = double(bytes.size());
    state.counters["start_ms"] = start / double(state.iterations());
    state.counters["close_ms"] = close / double(state.iterations());
}

void registerAll()
{
    struct Named {
        const char* name;
        TextEncoding encoding;
    };
    const Named encodings[] = {
        {"utf8", TextEncoding::Utf8},          {"utf8bom", TextEncoding::Utf8Bom},
        {"utf16le", TextEncoding::Utf16LE},    {"utf16be", TextEncoding::Utf16BE},
        {"shift_jis", TextEncoding::ShiftJis},
    };
    const std::pair<const char*, Shape> shapes[] = {
        {"sections", Shape::Sections}, {"keys", Shape::Keys}, {"value", Shape::Value}};
    const std::pair<const char*, Run> runs[] = {{"first_at_limit", Run::FirstAtLimit},
                                                {"first_roomy", Run::FirstRoomy},
                                                {"later", Run::Later}};
    const auto add = [](const std::string& name, Shape shape, TextEncoding encoding, Run run) {
        benchmark::RegisterBenchmark(name.c_str(), BM_RunWithSettingsAtLimit, shape, encoding, run)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    };
    for (const Named& e : encodings)
        add(std::string("BM_RunWithSmallSettings/") + e.name, Shape::Value, e.encoding, Run::Small);
    for (const auto& [runName, run] : runs)
        for (const auto& [shapeName, shape] : shapes)
            for (const Named& e : encodings)
                add(std::string("BM_RunWithSettingsAtLimit/") + runName + '/' + shapeName + '/' +
                        e.name,
                    shape, e.encoding, run);
}

const bool registered = (registerAll(), true);

} // namespace
