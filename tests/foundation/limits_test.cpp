// Each limit a user meets is written once, in foundation/limits.h: no other file of the core
// writes its number as code. Numbers in texts and comments are the users' to read.
#include "foundation/limits.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The source with its comments, string and character literals blanked, lines kept. A quote
// after a digit separates digits.
QString codeOnly(const QString& source)
{
    QString out = source;
    qsizetype i = 0;
    const qsizetype n = out.size();
    const auto blank = [&out](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to; ++k)
            if (out[k] != u'\n')
                out[k] = u' ';
    };
    while (i < n) {
        if (out.mid(i, 2) == u"//") {
            qsizetype end = out.indexOf(u'\n', i);
            end = end < 0 ? n : end;
            blank(i, end);
            i = end;
        } else if (out.mid(i, 2) == u"/*") {
            qsizetype end = out.indexOf(u"*/", i + 2);
            end = end < 0 ? n : end + 2;
            blank(i, end);
            i = end;
        } else if (out[i] == u'"' || (out[i] == u'\'' && (i == 0 || !out[i - 1].isDigit()))) {
            const QChar quote = out[i];
            qsizetype end = i + 1;
            while (end < n && out[end] != quote)
                end += out[end] == u'\\' ? 2 : 1;
            blank(i, std::min(end + 1, n));
            i = end + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// The lines of the core files below folder (in src/core) that write one of the numbers as
// code, as "file:line: text"; files counts the files read.
QStringList bareNumbersIn(const QString& folder, const QList<int>& limits, int* files)
{
    QStringList numbers;
    for (const int limit : limits)
        numbers << QString::number(limit);
    const QRegularExpression bare(u"(?<![\\w.#])("_s + numbers.join(u'|') + u")(?![\\w.])"_s);
    const QString core = QStringLiteral(VORKENTA_SOURCE_DIR "/src/core");
    QStringList found;
    *files = 0;
    QDirIterator it(core + u'/' + folder, {u"*.h"_s, u"*.cpp"_s}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(u"/foundation/limits.h"))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            found << path + u": unreadable"_s;
            continue;
        }
        ++*files;
        const QStringList lines = codeOnly(QString::fromUtf8(file.readAll())).split(u'\n');
        for (int l = 0; l < lines.size(); ++l)
            if (bare.match(lines[l]).hasMatch())
                found << path.mid(core.size() + 1) + u':' + QString::number(l + 1) + u": "_s +
                             lines[l].trimmed();
    }
    return found;
}

TEST(Limits, EachLimitIsWrittenOnceInTheLimitsHeader)
{
    int files = 0;
    const QStringList found = bareNumbersIn(
        u"."_s, {kScannedLines, kMaxSourceLines, kMemoryWords, kReadGuard, kRiskyXorReadGuard},
        &files);
    EXPECT_GT(files, 100);
    EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join(u'\n'));
}

// The line and DC limits are looked for in the assembler, the only part that reads source
// lines and DC operands: elsewhere in the core 100 counts other things (tries, ticks, records).
TEST(Limits, TheAssemblerWritesItsLineAndDcLimitsOnlyThroughTheHeader)
{
    int files = 0;
    const QStringList found =
        bareNumbersIn(u"assembler"_s, {kMaxLineChars, kMaxDcOperands}, &files);
    EXPECT_GT(files, 40);
    EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join(u'\n'));
}

// The blanking keeps numbers in code and drops those in texts and comments.
TEST(Limits, OnlyCodeIsJudged)
{
    EXPECT_EQ(codeOnly(u"int a = 6800; // 350\nf(u\"6797\"_s, '3');"_s).simplified(),
              u"int a = 6800; f(u _s, );"_s);
}

} // namespace
