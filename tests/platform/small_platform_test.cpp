// Tests of the small platform pieces: random, trim, system facts, settings path, locks.
#include "platform/app_paths.h"
#include "platform/random.h"
#include "platform/single_instance.h"
#include "platform/system_facts.h"
#include "platform/text_trim.h"
#include "support/qt_print.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Each of the 1000 draws must stay within 0 to 32767, and each value is recorded so the run can be
// replayed.
TEST(Random, StaysBelow32768AndRepeatsAfterASeed)
{
    seedRandom(7);
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i) {
        const int v = randomInt();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
        first.push_back(v);
    }
    // Seeding with 7 again restarts the sequence, so every later draw must equal the value
    // recorded at the same step.
    seedRandom(7);
    for (int v : first)
        ASSERT_EQ(randomInt(), v);
}

TEST(TextTrim, KeepsTheFullWidthBlank)
{
    EXPECT_EQ(trimBlanks(u" \t a b \r\n"_s), u"a b"_s);
    // U+3000 is not one of the blanks that are trimmed, so a string bounded by it comes back
    // unchanged, while space, tab, CR and LF are stripped from both ends.
    EXPECT_EQ(trimBlanks(u"\u3000a\u3000"_s), u"\u3000a\u3000"_s);
    EXPECT_EQ(trimRightBlanks(u"  a \n\n"_s), u"  a"_s);
    // A string of blanks only trims to nothing at all.
    EXPECT_EQ(trimBlanks(u"   "_s), QString());
}

TEST(SystemFacts, LanguageIdentifiers)
{
    struct Case {
        const char16_t* locale;
        int id;
    };
    // Each locale name must map to the id beside it; C.UTF-8 and an empty name both give 1033, the
    // same id as en_US.
    for (const Case& c : {Case{u"ja_JP.UTF-8", 1041}, Case{u"en_US.UTF-8", 1033},
                          Case{u"en_GB", 2057}, Case{u"C.UTF-8", 1033}, Case{u"", 1033}})
        EXPECT_EQ(langIDFromLocaleName(QString::fromUtf16(c.locale)), c.id);
}

TEST(SystemFacts, JapaneseFromTheFirstLocaleVariableSet)
{
    // The three variables are saved here so the end of the test can put them back.
    const QByteArray saved[] = {qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG")};
    qunsetenv("LC_ALL");
    qputenv("LC_MESSAGES", "ja_JP.UTF-8");
    qputenv("LANG", "en_US.UTF-8");
    // With LC_ALL unset, the user language follows LC_MESSAGES, yet the system id is expected to
    // be 1033 and not follow it.
    EXPECT_TRUE(isJapaneseLocale());
    EXPECT_EQ(userDefaultLangID(), 1041);
    EXPECT_EQ(systemDefaultLangID(), 1033);
    // LC_ALL is set to C.UTF-8 while LC_MESSAGES still names Japanese, and the Japanese check must
    // then be false.
    qputenv("LC_ALL", "C.UTF-8");
    EXPECT_FALSE(isJapaneseLocale());
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (int i = 0; i < 3; ++i) {
        // A variable that was set to an empty string is unset here, not restored as empty.
        if (saved[i].isEmpty())
            qunsetenv(names[i]);
        else
            qputenv(names[i], saved[i]);
    }
}

TEST(SystemFacts, MachineFacts)
{
    EXPECT_FALSE(computerName().isEmpty());
    EXPECT_FALSE(userName().isEmpty());
    EXPECT_GE(numberOfProcessors(), 1);
    // windowsVersion() is expected to have no value where these tests run.
    EXPECT_FALSE(windowsVersion().has_value());
}

TEST(AppPaths, IniInTheUsersConfigFolder)
{
    // The test run keeps to Qt's test folders, away from the user's own settings.
    ASSERT_TRUE(QStandardPaths::isTestModeEnabled());
    // Under Qt's test mode this folder lies among the test folders, and the ini path must be
    // exactly this folder plus vorkenta.ini.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    EXPECT_EQ(programIniPath(), folder + u"/vorkenta.ini"_s);
    // The folder is there before anything is written into it.
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // The ini path must not lie inside the folder of the executable.
    EXPECT_FALSE(programIniPath().startsWith(QCoreApplication::applicationDirPath()));
    setProgramIniPath(u"/tmp/x.ini"_s);
    EXPECT_EQ(programIniPath(), u"/tmp/x.ini"_s);
    // An empty path is passed to undo the override before the test ends.
    setProgramIniPath(QString());
}

TEST(SingleInstanceLock, SecondHolderIsRefusedUntilTheFirstLetsGo)
{
    // The temporary directory keeps the lock file apart from any real instance and is removed when
    // the test ends.
    QTemporaryDir dir;
    const QString name = u"{DDD86778-135F-409D-9282-E10EA71466F5}"_s;
    auto first = std::make_unique<SingleInstanceLock>(name, dir.path());
    ASSERT_TRUE(first->tryLock());
    SingleInstanceLock second(name, dir.path());
    EXPECT_FALSE(second.tryLock());
    // Destroying the first holder releases its lock, so a retry by the same second object
    // succeeds.
    first.reset();
    EXPECT_TRUE(second.tryLock());
}

TEST(SingleInstanceLock, StaleLockOfADeadProcessIsTakenOver)
{
    QTemporaryDir dir;
    const QString name = u"stale"_s;
    // probe is made first only to learn the lock file's path, which the file below is written to
    // before probe tries to lock.
    SingleInstanceLock probe(name, dir.path());
    // A lock file naming a process that does not run.
    QFile f(probe.fileName());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The last line is this machine's host name, so the file reads as a lock held on this machine.
    f.write("999999\nvorkenta\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    f.close();
    EXPECT_TRUE(probe.tryLock());
}

} // namespace
