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

TEST(Limits, EachLimitIsWrittenOnceInTheLimitsHeader)
{
    const QStringList numbers = {QString::number(kScannedLines), QString::number(kMaxSourceLines),
                                 QString::number(kMemoryWords), QString::number(kReadGuard),
                                 QString::number(kRiskyXorReadGuard)};
    const QRegularExpression bare(u"(?<![\\w.#])("_s + numbers.join(u'|') + u")(?![\\w.])"_s);
    const QString root = QStringLiteral(VORKENTA_SOURCE_DIR "/src/core");
    QStringList found;
    int files = 0;
    QDirIterator it(root, {u"*.h"_s, u"*.cpp"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(u"/foundation/limits.h"))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
        ++files;
        const QStringList lines = codeOnly(QString::fromUtf8(file.readAll())).split(u'\n');
        for (int l = 0; l < lines.size(); ++l)
            if (bare.match(lines[l]).hasMatch())
                found << path.mid(root.size() + 1) + u':' + QString::number(l + 1) + u": "_s +
                             lines[l].trimmed();
    }
    EXPECT_GT(files, 100);
    EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join(u'\n'));
}

// The blanking keeps numbers in code and drops those in texts and comments.
TEST(Limits, OnlyCodeIsJudged)
{
    EXPECT_EQ(codeOnly(u"int a = 6800; // 350\nf(u\"6797\"_s, '3');"_s).simplified(),
              u"int a = 6800; f(u _s, );"_s);
}

} // namespace
