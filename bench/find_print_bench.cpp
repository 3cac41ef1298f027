// Benchmarks of find in files over a source tree and a big file, and of printing memory to PDF.
#include "dialogs/find_in_files.h"
#include "folder_rule/unanswered_folder.h"
#include "platform/message_box.h"
#include "platform/string_grid.h"
#include "printing/memory_print.h"
#include "printing/print_target.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

// 100 folders of 100 small sources each; every tenth holds the searched text on its last line.
class SourceTree {
public:
    SourceTree()
    {
        for (int d = 0; d < 100; ++d) {
            const QString folder = dir.filePath(u"SRC/prog"_s + QString::number(d));
            QDir().mkpath(folder);
            for (int f = 0; f < 100; ++f) {
                QFile file(folder + u"/Exam"_s + QString::number(f) + u".txt"_s);
                file.open(QIODevice::WriteOnly);
                file.write("MAIN\tSTART\n\tLAD GR1,0\n\tLD GR2,DATA\n\tRET\nDATA\tDC 5\n");
                if (f % 10 == 0)
                    file.write("; 図形\n");
                file.write("\tEND\n");
            }
        }
    }
    QString root() const { return dir.filePath(u"SRC"_s); }

private:
    QTemporaryDir dir;
};

void BM_FindInFilesByText(benchmark::State& state)
{
    static SourceTree tree;
    const FindFileReader read = defaultFindFileReader();
    int found = 0;
    for (auto _ : state) {
        FoundFiles files = walkFolderTree(tree.root());
        keepFilesHoldingText(files, u"図形"_s, read);
        found = files.count();
        benchmark::DoNotOptimize(found);
    }
    state.counters["files"] = 10000;
    state.counters["found"] = found;
}
BENCHMARK(BM_FindInFilesByText)->Unit(benchmark::kMillisecond);

void BM_FindInFilesByName(benchmark::State& state)
{
    static SourceTree tree;
    for (auto _ : state) {
        FoundFiles files = walkFolderTree(tree.root());
        keepNamesContaining(files, u"Exam9"_s);
        benchmark::DoNotOptimize(files.count());
    }
}
BENCHMARK(BM_FindInFilesByName)->Unit(benchmark::kMillisecond);

// The same search while the source folder lies on a share that has not answered, among the
// 300 mounts a desktop may list: every entry of the walk is asked whether it is passed over,
// with the folder rule made once for the walk, as the program makes it.
void BM_FindInFilesByNamePassingOverAShare(benchmark::State& state)
{
    static SourceTree tree;
    const QTemporaryDir elsewhere;
    QDir().mkpath(elsewhere.filePath(u"share/SRC"_s));
    QByteArray text = "21 1 254:0 / / rw - ext4 /dev/vda rw\n";
    for (int i = 0; i < 300; ++i)
        text += QByteArray::number(22 + i) + " 21 0:" + QByteArray::number(100 + i % 30) +
                " / /run/media/mount" + QByteArray::number(i) + " rw - tmpfs tmpfs rw\n";
    text += "400 21 0:77 / " + QFile::encodeName(elsewhere.filePath(u"share"_s)) +
            " rw - nfs4 server:/export rw\n";
    const MountTable table = MountTable::parse(text);
    for (auto _ : state) {
        const UnansweredFolder bound({elsewhere.filePath(u"share/SRC"_s)}, table);
        FoundFiles files = walkFolderTree(
            tree.root(), {}, [&bound](const QByteArray& path) { return bound.passesOver(path); });
        keepNamesContaining(files, u"Exam9"_s);
        benchmark::DoNotOptimize(files.count());
    }
}
BENCHMARK(BM_FindInFilesByNamePassingOverAShare)->Unit(benchmark::kMillisecond);

// One generated source of 128 MB whose only match is on its last line.
class BigSource {
public:
    BigSource()
    {
        QFile file(path());
        file.open(QIODevice::WriteOnly);
        const QByteArray line = "\tLAD GR1,0 ; 面積を求める\r\n";
        QByteArray block;
        for (int i = 0; i < 4096; ++i)
            block += line;
        while (file.size() < (qint64(128) << 20))
            file.write(block);
        file.write("; 図形\r\n");
        bytes_ = file.size();
    }
    QString path() const { return dir.filePath(u"big.txt"_s); }
    qint64 bytes() const { return bytes_; }

private:
    QTemporaryDir dir;
    qint64 bytes_ = 0;
};

long peakMemoryKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The text search's look into one big file: its speed, and how much the process's peak
// memory grows while it runs, which stays near two pieces whatever the file's size.
void BM_FindInOneBigFile(benchmark::State& state)
{
    static BigSource source;
    const long before = peakMemoryKb();
    int line = -1;
    for (auto _ : state) {
        if (!firstLineInFile(source.path(), u"図形"_s, &line, nullptr))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(line);
    }
    state.SetBytesProcessed(state.iterations() * source.bytes());
    state.counters["peak_growth_MB"] = double(peakMemoryKb() - before) / 1024.0;
    state.counters["peak_MB"] = double(peakMemoryKb()) / 1024.0;
}
BENCHMARK(BM_FindInOneBigFile)->Unit(benchmark::kMillisecond);

// All 6,800 words in use printed to a PDF file, with texts like the memory grid's.
void BM_PrintAllMemoryToPdf(benchmark::State& state)
{
    StringGrid mry(35, 7000);
    StringGrid reg(10, 11);
    StringGrid stack(20, 500);
    for (int row = 0; row < 7000; ++row) {
        const QString hex = QString::number(row, 16).toUpper().rightJustified(4, u'0');
        mry.setCell(1, row, u"#"_s + hex);
        mry.setCell(2, row, QString::number(row));
        mry.setCell(4, row, u"  #"_s + hex + u"  "_s + QString::number(row));
        mry.setCell(5, row, u" 0000 0000 0000 0000"_s);
        mry.setCell(7, row, u"\tLAD GR1,0"_s);
    }
    MemoryPrintSource source;
    source.MryStrGrid = &mry;
    source.RegAStrGrid = &reg;
    source.StackStrGrid = &stack;
    source.maxDefinedMemory = 6795; // rows 0 to 6799
    source.minStackPointer = 0xFFFF;
    source.fileOnly = u"bench.txt"_s;
    const MessageHook previous = setMessageHook([](const MessageRequest&) { return MsgYes; });
    QTemporaryDir dir;
    const QString path = dir.filePath(u"memory.pdf"_s);
    qint64 bytes = 0;
    for (auto _ : state) {
        auto target = PrinterTarget::pdf(path);
        if (PrintMryAllCells(*target, source) != PrintOutcome::Printed)
            state.SkipWithError("print failed");
        bytes = QFile(path).size();
    }
    setMessageHook(previous);
    state.counters["pdf_bytes"] = double(bytes);
}
BENCHMARK(BM_PrintAllMemoryToPdf)->Unit(benchmark::kMillisecond);

} // namespace
