// Random and mutated sources through the whole Assemble command: whatever the text,
// the command ends, reads no table outside its bounds (the sanitizers watch) and shows
// no box about an internal error.
//
// Half the inputs, every other one of each half (inputs 0, 1, 4, 5, 8, 9, ... of the
// sequence), are also assembled twice more by the driver, which must leave the same result
// both times: nothing of one assembly leaks into the next.
//
// VORKENTA_FUZZ_INPUTS sets the number of inputs (a few thousand by default) and
// VORKENTA_FUZZ_SEED the start of the random sequence.
#include "assemble_fixture.h"
#include "foundation/run_state.h"
#include "link_outcome.h"

#include <QDir>
#include <QFile>
#include <random>

using namespace Qt::StringLiterals;

namespace {

long envNumber(const char* name, long fallback)
{
    bool ok = false;
    const long n = qEnvironmentVariable(name).toLong(&ok);
    return ok && n > 0 ? n : fallback;
}

// Sources written by us and the shipped samples: the seeds of the mutations.
QList<QStringList> corpus()
{
    QList<QStringList> sources;
    const QDir data(QStringLiteral(VORKENTA_TEST_DATA_DIR));
    for (const QString& name : data.entryList({u"*.txt"_s}, QDir::Files))
        if (!name.startsWith(u"sum_"_s) || name == u"sum_utf8_lf.txt"_s)
            sources << fileLines(data.filePath(name));
    const QDir samples(QStringLiteral(VORKENTA_SOURCE_DIR "/SRC"));
    for (const QString& name : {u"CopyVorkentaENU.txt"_s, u"CopyVorkentaJPN.txt"_s})
        sources << fileLines(samples.filePath(name));
    sources << QStringList{u"MAIN    START   BEGIN"_s,
                           u"BEGIN   LAD     GR1,0"_s,
                           u"        LD      GR2,=10"_s,
                           u"LOOP    ADDA    GR1,GR2"_s,
                           u"        SUBA    GR2,=1"_s,
                           u"        JPL     LOOP"_s,
                           u"        CALL    SUB"_s,
                           u"        IN      BUF,LEN"_s,
                           u"        OUT     BUF,LEN"_s,
                           u"        RPUSH"_s,
                           u"        RPOP"_s,
                           u"        LAD     GR3,SUB"_s,
                           u"        RET"_s,
                           u"BUF     DS      256"_s,
                           u"LEN     DS      1"_s,
                           u"ZERO    DS      0"_s,
                           u"TXT     DC      'It''s',#FFFF,-5,LOOP"_s,
                           u"        END"_s,
                           u"SUB     START"_s,
                           u"        SLL     GR1,2"_s,
                           u"        POP     GR1"_s,
                           u"        PUSH    0,GR1"_s,
                           u"        SVC     1"_s,
                           u"        RET"_s,
                           u"        END"_s};
    return sources;
}

// Pieces a line can be made of, near misses included.
const QStringList kTokens = {
    u"START"_s, u"END"_s,     u"RET"_s,  u"NOP"_s,   u"LD"_s,          u"ST"_s,     u"LAD"_s,
    u"ADDA"_s,  u"SUBL"_s,    u"CPA"_s,  u"SLA"_s,   u"SRL"_s,         u"JUMP"_s,   u"JMI"_s,
    u"PUSH"_s,  u"POP"_s,     u"CALL"_s, u"SVC"_s,   u"IN"_s,          u"OUT"_s,    u"RPUSH"_s,
    u"RPOP"_s,  u"DC"_s,      u"DS"_s,   u"GR0"_s,   u"GR7"_s,         u"GR8"_s,    u"gr1"_s,
    u"GRO"_s,   u"MAIN"_s,    u"SUB"_s,  u"LOOP"_s,  u"A1234567890"_s, u"=#FFFF"_s, u"=-32769"_s,
    u"='x'"_s,  u"'ab''c'"_s, u"'"_s,    u"#12G4"_s, u"65536"_s,       u"-1"_s,     u"0"_s,
    u","_s,     u";"_s,       u" "_s,    u"\t"_s,    u"\u3000"_s,      u"Ａ"_s,     u"，"_s,
    u"."_s,     u"="_s,       u"#"_s,    u"+"_s,     u"O"_s,           u"9999"_s,
};

class SourceFuzzer {
public:
    explicit SourceFuzzer(unsigned seed) : rng_(seed) {}

    QStringList next(const QList<QStringList>& seeds)
    {
        if (pick(4) == 0)
            return randomSource();
        QStringList lines = seeds[pick(static_cast<int>(seeds.size()))];
        const int edits = 1 + pick(6);
        for (int i = 0; i < edits; ++i)
            mutate(lines);
        return lines;
    }

    int pick(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }

private:
    QString token() { return kTokens[pick(static_cast<int>(kTokens.size()))]; }

    QChar randomChar()
    {
        static const char16_t kChars[] = u"AZaz09 \t,;'=#+-.:\u3000\uFF21\uFF10\u00E9\uFFFF\u0001";
        return QChar(kChars[pick(static_cast<int>(std::size(kChars)) - 1)]);
    }

    QString randomLine()
    {
        QString line;
        const int n = pick(8);
        for (int i = 0; i < n; ++i)
            line += token() + (pick(3) ? u" "_s : QString());
        return line;
    }

    QStringList randomSource()
    {
        QStringList lines;
        const int n = pick(3) == 0 ? pick(360) : pick(40);
        for (int i = 0; i < n; ++i)
            lines << randomLine();
        return lines;
    }

    void mutate(QStringList& lines)
    {
        if (lines.isEmpty()) {
            lines << randomLine();
            return;
        }
        const int l = pick(static_cast<int>(lines.size()));
        QString& line = lines[l];
        const int at = pick(static_cast<int>(line.size()) + 1);
        switch (pick(9)) {
        case 0:
            line.insert(at, randomChar());
            break;
        case 1:
            if (!line.isEmpty())
                line.remove(std::min<qsizetype>(at, line.size() - 1), 1);
            break;
        case 2:
            line.insert(at, token());
            break;
        case 3:
            lines.insert(l, randomLine());
            break;
        case 4:
            lines.removeAt(l);
            break;
        case 5:
            lines.insert(l, lines[l]);
            break;
        case 6:
            line.truncate(at);
            break;
        case 7:
            line += QString(pick(150), randomChar());
            break;
        default:
            lines.swapItemsAt(l, pick(static_cast<int>(lines.size())));
            break;
        }
    }

    std::mt19937 rng_;
};

} // namespace

// The inputs are one random sequence in two halves (every other input), so ctest runs the
// halves side by side; each half still draws every input to keep the sequence.
class AssembleFuzz : public AssembleCommandTest, public ::testing::WithParamInterface<int> {};

TEST_P(AssembleFuzz, RandomAndMutatedSourcesNeverCrashHangOrShowAnInternalBox)
{
    const long inputs = envNumber("VORKENTA_FUZZ_INPUTS", 3000);
    const unsigned seed = static_cast<unsigned>(envNumber("VORKENTA_FUZZ_SEED", 20261212));
    const int half = GetParam();
    const QList<QStringList> seeds = corpus();
    ASSERT_GE(seeds.size(), 5);
    SourceFuzzer fuzzer(seed);
    long assembled = 0;
    long failed = 0;
    long compared = 0;
    int language = -1;
    int languageShown = -1;
    for (long i = 0; i < inputs; ++i) {
        const QStringList source = fuzzer.next(seeds);
        // The options that change what the assembler does, and both languages.
        const bool compact = fuzzer.pick(2);
        const bool retSemicolon = fuzzer.pick(2);
        const bool gr1SpaceComma = fuzzer.pick(2);
        const int offsetIndex = fuzzer.pick(3);
        if (fuzzer.pick(8) == 0)
            language = fuzzer.pick(2);
        if (i % 2 != half)
            continue;
        pAsmSetting->SetCompactAssembleFlag(compact);
        pAsmSetting->SetRetSemiColonErrorFlag(retSemicolon);
        pAsmSetting->SetGR1SpaceCommaErrorFlag(gr1SpaceComma);
        MainForm->SetBinCodeOffsetIndex(offsetIndex);
        if (language != languageShown) {
            setLanguage(language == 1);
            languageShown = language;
        }
        assemble(source);
        ASSERT_TRUE(boxes.texts.isEmpty()) << "input " << i << ":\n"
                                           << source.join(u'\n').toStdString() << "\nbox:\n"
                                           << boxes.texts.join(u'\n').toStdString();
        ASSERT_NE(MainForm->mm, nullptr);
        ASSERT_GE(form.iAsmErrorKazu, 0);
        ASSERT_LE(MainForm->mm->get_max_memory(), comet2::kMaxMemory);
        ASSERT_EQ(currentRunState().AtWork(), Work::Ready);
        (form.iAsmErrorKazu == 0 ? assembled : failed) += 1;
        // Two assemblies of one source agree, on every other input of each half.
        if ((i / 2) % 2 == 0) {
            ++compared;
            const Outcome first = assembleByDriver();
            const Outcome second = assembleByDriver();
            if (!(first == second)) {
                expectSameOutcome(first, second);
                FAIL() << "input " << i << ":\n" << source.join(u'\n').toStdString();
            }
        }
    }
    RecordProperty("assembled", static_cast<int>(assembled));
    RecordProperty("failed", static_cast<int>(failed));
    RecordProperty("compared", static_cast<int>(compared));
    // Those of this half whose place in the sequence is half, half + 4, half + 8, ...
    EXPECT_EQ(compared, (inputs - half + 3) / 4);
    // The inputs reach the loader as well as the checks' refusals.
    const long tried = assembled + failed;
    EXPECT_GT(assembled, tried / 100);
    EXPECT_GT(failed, tried / 2);
}

INSTANTIATE_TEST_SUITE_P(Halves, AssembleFuzz, ::testing::Values(0, 1));
