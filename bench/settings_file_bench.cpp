// Reading and writing a large settings file: the in-memory ini file alone for files of
// several sizes and shapes, whose times should grow with the file's size, and the start and
// the close of the main window with a file of 300,000 sections.
#include "mainwindow/program_entry.h"
#include "mainwindow/tmform.h"
#include "platform/app_paths.h"
#include "platform/mem_ini_file.h"
#include "platform/message_box.h"
#include "platform/text_codec.h"
#include "settings/settings_access.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

enum Shape {
    // A section of one key each, LF, as the program writes them.
    Sections,
    // The same with CR LF line breaks.
    SectionsCrLf,
    // One section of as many keys.
    Keys,
    // Sections with Japanese values in Shift_JIS.
    ShiftJis,
    // Sections in UTF-16 with its mark.
    Utf16,
    // Sections with a line that cannot be read every hundred sections.
    Damaged,
    // Shift_JIS sections with a byte pair that is no character every hundred sections.
    ShiftJisUndecodable,
};

// About 18 bytes a section in UTF-8, so 300,000 sections make 5.4 MB.
QByteArray settingsBytes(Shape shape, int count)
{
    const bool japanese = shape == ShiftJis || shape == ShiftJisUndecodable;
    QString text;
    text.reserve(qsizetype(count) * 19);
    if (shape == Keys)
        text += u"[S]\n"_s;
    for (int i = 0; i < count; ++i) {
        const QString number = QString::number(i).rightJustified(6, u'0');
        if (shape == Keys) {
            text += u"k"_s + number + u"=v"_s + number + u'\n';
            continue;
        }
        text += u"[S"_s + number + u"]\nk="_s + (japanese ? u"値"_s : u"v"_s) + number.sliced(1) +
                u'\n';
        if (shape == Damaged && i % 100 == 0)
            text += u"a note\n"_s;
        if (shape == ShiftJisUndecodable && i % 100 == 0)
            text += u"Note=\uE000x\n"_s;
        text += u'\n';
    }
    if (shape == SectionsCrLf)
        text.replace(u"\n"_s, u"\r\n"_s);
    switch (shape) {
    case ShiftJis:
        return encodeText(text, TextEncoding::ShiftJis);
    case ShiftJisUndecodable: {
        // A private-use character stands for the pair that Shift_JIS has no character for.
        QByteArray bytes = encodeText(text, TextEncoding::ShiftJis);
        bytes.replace(encodeText(u"\uE000"_s, TextEncoding::ShiftJis), "\x85\x40");
        return bytes;
    }
    case Utf16:
        return encodeText(text, TextEncoding::Utf16LE);
    default:
        return text.toUtf8();
    }
}

void putFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("The benchmark's settings file could not be written.");
}

void BM_ReadSettingsFile(benchmark::State& state, Shape shape)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"vorkenta.ini"_s);
    const QByteArray bytes = settingsBytes(shape, int(state.range(0)));
    putFile(path, bytes);
    for (auto _ : state) {
        const MemIniFile ini(path);
        benchmark::DoNotOptimize(ini.ReadString(u"S000001"_s, u"k"_s, {}));
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// One changed value, then the whole file written back.
void BM_WriteSettingsFile(benchmark::State& state, Shape shape)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"vorkenta.ini"_s);
    const QByteArray bytes = settingsBytes(shape, int(state.range(0)));
    putFile(path, bytes);
    MemIniFile ini(path);
    int value = 0;
    for (auto _ : state) {
        ini.WriteInteger(u"MemoPanel"_s, u"Width"_s, ++value);
        if (!ini.UpdateFile())
            state.SkipWithError(ini.lastError().english.toStdString().c_str());
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void sizes(benchmark::internal::Benchmark* b)
{
    for (const int count : {37500, 75000, 150000, 300000})
        b->Arg(count);
    b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

BENCHMARK_CAPTURE(BM_ReadSettingsFile, sections, Sections)->Apply(sizes);
BENCHMARK_CAPTURE(BM_ReadSettingsFile, sections_crlf, SectionsCrLf)->Apply(sizes);
BENCHMARK_CAPTURE(BM_ReadSettingsFile, keys, Keys)->Apply(sizes);
BENCHMARK_CAPTURE(BM_ReadSettingsFile, shift_jis, ShiftJis)->Apply(sizes);
BENCHMARK_CAPTURE(BM_ReadSettingsFile, utf16, Utf16)->Apply(sizes);
BENCHMARK_CAPTURE(BM_ReadSettingsFile, damaged, Damaged)->Apply(sizes);
BENCHMARK_CAPTURE(BM_ReadSettingsFile, shift_jis_undecodable, ShiftJisUndecodable)->Apply(sizes);
BENCHMARK_CAPTURE(BM_WriteSettingsFile, sections, Sections)->Apply(sizes);
BENCHMARK_CAPTURE(BM_WriteSettingsFile, sections_crlf, SectionsCrLf)->Apply(sizes);
BENCHMARK_CAPTURE(BM_WriteSettingsFile, keys, Keys)->Apply(sizes);
BENCHMARK_CAPTURE(BM_WriteSettingsFile, shift_jis, ShiftJis)->Apply(sizes);
BENCHMARK_CAPTURE(BM_WriteSettingsFile, utf16, Utf16)->Apply(sizes);
BENCHMARK_CAPTURE(BM_WriteSettingsFile, damaged, Damaged)->Apply(sizes);
BENCHMARK_CAPTURE(BM_WriteSettingsFile, shift_jis_undecodable, ShiftJisUndecodable)->Apply(sizes);

// The program's start with a settings file of 300,000 sections, up to the main window's
// first paint, or its close from then on; each run starts from the same file.
void windowRun(benchmark::State& state, bool timeStart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"vorkenta.ini"_s);
    setProgramIniPath(path);
    const QByteArray bytes = settingsBytes(Sections, 300000);
    const MessageHook previous = setMessageHook([](const MessageRequest&) { return MsgOk; });
    for (auto _ : state) {
        state.PauseTiming();
        putFile(path, bytes);
        const settings::SettingsSession session;
        TMForm::firstPaintCount = 0;
        if (timeStart)
            state.ResumeTiming();
        const QPointer<TMForm> window = MakeStartWindows();
        window->showMaximized();
        for (int i = 0; i < 20 && TMForm::firstPaintCount == 0; ++i)
            QCoreApplication::processEvents();
        if (timeStart)
            state.PauseTiming();
        else
            state.ResumeTiming();
        window->close();
        delete window.data();
        if (!timeStart)
            state.PauseTiming();
        state.ResumeTiming();
    }
    setMessageHook(previous);
    setProgramIniPath(QString());
}

void BM_StartWithLargeSettingsFile(benchmark::State& state)
{
    windowRun(state, true);
}
BENCHMARK(BM_StartWithLargeSettingsFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CloseWithLargeSettingsFile(benchmark::State& state)
{
    windowRun(state, false);
}
BENCHMARK(BM_CloseWithLargeSettingsFile)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
