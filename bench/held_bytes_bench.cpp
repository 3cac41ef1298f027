// Benchmarks of the bytes the editor's text carries, over a source of about 1 MiB (100,000
// lines) whose every fiftieth line holds a stray byte and another ends in CR LF: the marks put
// on at opening, the save's bytes from the editor in UTF-8 and Shift_JIS, and one character
// typed in the middle of the text and taken back, which the marks must leave instant.
#include "platform/line_keeper.h"
#include "platform/text_codec.h"
#include "platform_ui/held_bytes.h"
#include "platform_ui/plain_text_edit.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray sourceBytes(bool shiftJis)
{
    QByteArray bytes;
    for (int i = 0; i < 100'000; ++i) {
        const QString line = u"\tLD\tGR1,A"_s + QString::number(i) + u"\t; 合計 "_s;
        bytes += shiftJis ? encodeText(line, TextEncoding::ShiftJis) : line.toUtf8();
        bytes += i % 50 == 7 ? "\x80" : "";
        bytes += i % 50 == 3 ? "\r\n" : "\n";
    }
    return bytes;
}

struct Opened {
    explicit Opened(bool shiftJis) : bytes(sourceBytes(shiftJis))
    {
        decoded = decodeText(bytes);
        shown = withLfBreaksOf(decoded.text);
        editor.setPlainText(shown);
    }
    static QString withLfBreaksOf(QString text) { return text.replace(u"\r\n"_s, u"\n"_s); }
    void mark()
    {
        carryHeldBytes(&editor, shown, heldBytesOf(bytes, decoded.encoding, u"\n"_s),
                       decoded.encoding);
    }
    QByteArray bytes;
    DecodedText decoded;
    QString shown;
    PlainTextEdit editor;
};

void BM_MarkAtOpening(benchmark::State& state)
{
    Opened opened(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        opened.editor.setPlainText(opened.shown);
        state.ResumeTiming();
        opened.mark();
    }
    state.SetBytesProcessed(state.iterations() * opened.bytes.size());
}

void BM_SaveBytesFromEditor(benchmark::State& state)
{
    Opened opened(state.range(0) != 0);
    opened.mark();
    const ShiftJisCodes codes =
        state.range(0) != 0 ? shiftJisCodesOf(opened.bytes) : ShiftJisCodes();
    for (auto _ : state) {
        std::optional<QByteArray> bytes =
            editorBytes(&opened.editor, opened.decoded.encoding, u"\n"_s, codes);
        if (!bytes || *bytes != opened.bytes)
            state.SkipWithError("not the bytes read");
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * opened.bytes.size());
}

void BM_TypeAndUndoInTheMiddle(benchmark::State& state)
{
    Opened opened(true);
    opened.mark();
    QTextDocument* doc = opened.editor.document();
    const QTextBlock middle = doc->findBlockByNumber(50'007);
    for (auto _ : state) {
        QTextCursor cursor(doc);
        cursor.setPosition(middle.position() + middle.length() - 1);
        opened.editor.setTextCursor(cursor);
        opened.editor.textCursor().insertText(u"x"_s);
        doc->undo();
    }
}

} // namespace

BENCHMARK(BM_MarkAtOpening)->ArgName("shiftJis")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBytesFromEditor)
    ->ArgName("shiftJis")
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeAndUndoInTheMiddle)->Unit(benchmark::kMicrosecond);
