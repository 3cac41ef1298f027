// Reading a source file's bytes into text, and writing text back as Shift_JIS: about 1 MB of
// CASL II source with Japanese comments in each encoding the program reads, plain ASCII, and
// Shift_JIS with a damaged pair every hundred lines, which the reader walks again for its
// places.
#include "platform/text_codec.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

enum Shape { Utf8, ShiftJis, Ascii, Utf16, ShiftJisDamaged };

QString sourceText(bool japanese)
{
    QString text;
    for (int i = 0; text.size() < 400'000; ++i) {
        const QString n = QString::number(i);
        text += u"L"_s + n + u"\tLD\tGR1,DATA"_s + n + u",GR2\t; "_s +
                (japanese ? u"値を読み、ｶｳﾝﾀに足す"_s : u"load a value, add it"_s) + u'\n';
    }
    return text;
}

QByteArray sourceBytes(Shape shape)
{
    switch (shape) {
    case Utf8:
        return sourceText(true).toUtf8();
    case Ascii:
        return sourceText(false).toUtf8();
    case Utf16:
        return encodeText(sourceText(true), TextEncoding::Utf16LE);
    case ShiftJis:
    case ShiftJisDamaged:
        break;
    }
    QByteArray bytes = encodeText(sourceText(true), TextEncoding::ShiftJis);
    if (shape == ShiftJisDamaged) {
        // A lead byte followed by a byte no pair takes, every hundred lines.
        int line = 0;
        for (qsizetype i = 0; i < bytes.size(); ++i)
            if (bytes[i] == '\n' && ++line % 100 == 0 && i + 2 < bytes.size()) {
                bytes[i + 1] = char(0x81);
                bytes[i + 2] = char(0x7F);
            }
    }
    return bytes;
}

void BM_Decode(benchmark::State& state)
{
    const QByteArray bytes = sourceBytes(Shape(state.range(0)));
    for (auto _ : state) {
        DecodedText decoded = decodeText(bytes);
        benchmark::DoNotOptimize(decoded.text.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_Decode)
    ->ArgName("shape")
    ->Arg(Utf8)
    ->Arg(ShiftJis)
    ->Arg(Ascii)
    ->Arg(Utf16)
    ->Arg(ShiftJisDamaged)
    ->Unit(benchmark::kMillisecond);

void BM_EncodeShiftJis(benchmark::State& state)
{
    const QString text = sourceText(true);
    for (auto _ : state) {
        QByteArray bytes = encodeText(text, TextEncoding::ShiftJis);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_EncodeShiftJis)->Unit(benchmark::kMillisecond);

} // namespace
