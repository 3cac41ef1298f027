// The save that keeps the bytes of unedited lines, over about 1 MiB of source with stray bytes
// and mixed line ends: an ordinary edit (a line put in near the top, one edited near the end)
// with the editor's origins and without them, every line reversed, 100,000 equal lines with a
// line put in at the top and one edited in the middle, every other line edited (a Replace All)
// and half the file pasted in as new lines.
#include "platform/line_keeper.h"
#include "platform/text_codec.h"

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

enum Shape {
    OrdinaryWithOrigins,
    OrdinaryAligned,
    ShiftJisWithOrigins,
    Reversed,
    EqualLines,
    EveryOtherEdited,
    HalfPasted
};

// The file's lines as the editor holds them, and its bytes: UTF-8 with a stray byte and a CR LF
// every 50th line, or Shift_JIS.
struct File {
    QStringList lines;
    QByteArray bytes;
};

File sourceFile(bool shiftJis)
{
    File file;
    for (int i = 0; file.bytes.size() < (1 << 20); ++i) {
        const QString line = u"L"_s + QString::number(i) + u"\tLD\tGR1,DATA"_s +
                             QString::number(i) + u",GR2\t; 値を足す"_s;
        const bool stray = i % 50 == 7;
        file.lines.append(stray ? line + QChar::ReplacementCharacter : line);
        const QByteArray bytes =
            shiftJis ? encodeText(line, TextEncoding::ShiftJis) : line.toUtf8();
        file.bytes += bytes + (stray ? "\x80" : "") + (i % 50 == 3 ? "\r\n" : "\n");
    }
    file.lines.append(QString());
    return file;
}

File equalLines()
{
    File file;
    for (int i = 0; i < 100'000; ++i) {
        file.lines.append(u"\tRET"_s);
        file.bytes += i % 50 == 3 ? "\tRET\r\n" : "\tRET\n";
    }
    file.lines.append(QString());
    return file;
}

void BM_SaveKeepingLines(benchmark::State& state)
{
    const Shape shape = Shape(state.range(0));
    const File file = shape == EqualLines ? equalLines() : sourceFile(shape == ShiftJisWithOrigins);
    const TextEncoding encoding =
        shape == ShiftJisWithOrigins ? TextEncoding::ShiftJis : TextEncoding::Utf8;
    QStringList lines = file.lines;
    std::vector<qsizetype> origins(std::size_t(lines.size()));
    for (std::size_t i = 0; i < origins.size(); ++i)
        origins[i] = qsizetype(i);
    if (shape == Reversed) {
        std::reverse(lines.begin(), lines.end());
        origins.clear();
    } else if (shape == EveryOtherEdited) {
        for (qsizetype i = 0; i < lines.size(); i += 2)
            lines[i] += u" X"_s;
    } else if (shape == HalfPasted) {
        const qsizetype half = lines.size() / 2;
        for (qsizetype i = 0; i < half; ++i) {
            lines.insert(1, u"\tLD\tGR2,="_s + QString::number(i));
            origins.insert(origins.begin() + 1, kNoOrigin);
        }
    } else {
        const qsizetype edited = shape == EqualLines ? lines.size() / 2 : lines.size() - 10;
        lines[edited] += u" X"_s;
        lines.insert(3, QString());
        origins.insert(origins.begin() + 3, kNoOrigin);
        if (shape == OrdinaryAligned || shape == EqualLines)
            origins.clear();
    }
    const QString text = lines.join(u'\n');
    for (auto _ : state) {
        std::optional<KeptBytes> kept =
            bytesKeepingLines(text, file.bytes, encoding, u"\n"_s, origins);
        if (!kept)
            state.SkipWithError("not kept");
        benchmark::DoNotOptimize(kept);
    }
    state.SetBytesProcessed(state.iterations() * file.bytes.size());
}

} // namespace

BENCHMARK(BM_SaveKeepingLines)
    ->ArgName("shape")
    ->DenseRange(OrdinaryWithOrigins, HalfPasted)
    ->Unit(benchmark::kMillisecond);
