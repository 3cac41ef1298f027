// Tests of the small platform pieces: random, trim, editor text, status bar, clipboard, locks.
#include "platform/app_paths.h"
#include "platform/clipboard.h"
#include "platform/editor_text.h"
#include "platform/panel_status_bar.h"
#include "platform/random.h"
#include "platform/single_instance.h"
#include "platform/system_facts.h"
#include "platform/text_trim.h"
#include "support/qt_print.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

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
    seedRandom(7);
    for (int v : first)
        ASSERT_EQ(randomInt(), v);
}

TEST(TextTrim, KeepsTheFullWidthBlank)
{
    EXPECT_EQ(trimBlanks(u" \t a b \r\n"_s), u"a b"_s);
    EXPECT_EQ(trimBlanks(u"\u3000a\u3000"_s), u"\u3000a\u3000"_s);
    EXPECT_EQ(trimRightBlanks(u"  a \n\n"_s), u"  a"_s);
    EXPECT_EQ(trimBlanks(u"   "_s), QString());
}

TEST(EditorText, LinesInAndOut)
{
    QPlainTextEdit editor;
    setEditorLines(&editor, {u"A"_s, QString(), u"\tB"_s});
    EXPECT_EQ(editorLines(&editor), (QStringList{u"A"_s, QString(), u"\tB"_s}));
    EXPECT_EQ(caretLine(&editor), 2);
    EXPECT_EQ(caretColumn(&editor), 2);
    editor.undo();
    EXPECT_TRUE(editor.toPlainText().isEmpty());
}

// The lines are kept between reads; every kind of change must be seen at the next one.
TEST(EditorText, LinesFollowEveryChangeOfTheText)
{
    QPlainTextEdit editor;
    editor.setPlainText(u"A\nB"_s);
    EXPECT_EQ(editorLines(&editor), (QStringList{u"A"_s, u"B"_s}));
    editor.setPlainText(u"C\nD"_s);
    EXPECT_EQ(editorLines(&editor), (QStringList{u"C"_s, u"D"_s}));
    QTextCursor cursor(editor.document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(u"E"_s);
    EXPECT_EQ(editorLines(&editor), (QStringList{u"C"_s, u"DE"_s}));
    editor.undo();
    EXPECT_EQ(editorLines(&editor), (QStringList{u"C"_s, u"D"_s}));
    setEditorLines(&editor, {u"F"_s});
    EXPECT_EQ(editorLines(&editor), QStringList{u"F"_s});
    // Another editor, and a document put in place of the first.
    QPlainTextEdit other;
    other.setPlainText(u"G"_s);
    EXPECT_EQ(editorLines(&other), QStringList{u"G"_s});
    EXPECT_EQ(editorLines(&editor), QStringList{u"F"_s});
    auto* replacement = new QTextDocument(u"H"_s, &editor);
    replacement->setDocumentLayout(new QPlainTextDocumentLayout(replacement));
    editor.setDocument(replacement);
    EXPECT_EQ(editorLines(&editor), QStringList{u"H"_s});
    editor.clear();
    EXPECT_EQ(editorLines(&editor), QStringList{QString()});
}

TEST(EditorText, ALineBreakAtTheEndOpensNoLine)
{
    struct Case {
        const char16_t* text;
        int lines;
    };
    for (const Case& c : {Case{u"", 0}, Case{u"A", 1}, Case{u"A\nB", 2}, Case{u"A\nB\n", 2},
                          Case{u"A\n\n", 2}, Case{u"\n", 1}, Case{u" ", 1}}) {
        QPlainTextEdit editor;
        editor.setPlainText(QString::fromUtf16(c.text));
        EXPECT_EQ(editorLineCount(&editor), c.lines) << editor.toPlainText().toStdString();
    }
}

TEST(PanelStatusBar, PanelsOutsideTheBarAreIgnored)
{
    PanelStatusBar bar(2);
    bar.setPanelText(1, u"(line, col)=(1, 1)"_s);
    bar.setPanelText(2, u"nowhere"_s);
    bar.setPanelText(-1, u"nowhere"_s);
    EXPECT_EQ(bar.panelText(1), u"(line, col)=(1, 1)"_s);
    EXPECT_TRUE(bar.panelText(5).isEmpty());
}

TEST(Clipboard, TextRoundTrips)
{
    ASSERT_TRUE(setClipboardText(u"コピー\r\n"_s));
    EXPECT_EQ(clipboardText(), u"コピー\r\n"_s);
}

TEST(SystemFacts, LanguageIdentifiers)
{
    struct Case {
        const char16_t* locale;
        int id;
    };
    for (const Case& c : {Case{u"ja_JP.UTF-8", 1041}, Case{u"en_US.UTF-8", 1033},
                          Case{u"en_GB", 2057}, Case{u"C.UTF-8", 1033}, Case{u"", 1033}})
        EXPECT_EQ(langIDFromLocaleName(QString::fromUtf16(c.locale)), c.id);
}

TEST(SystemFacts, JapaneseFromTheFirstLocaleVariableSet)
{
    const QByteArray saved[] = {qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG")};
    qunsetenv("LC_ALL");
    qputenv("LC_MESSAGES", "ja_JP.UTF-8");
    qputenv("LANG", "en_US.UTF-8");
    EXPECT_TRUE(isJapaneseLocale());
    EXPECT_EQ(userDefaultLangID(), 1041);
    EXPECT_EQ(systemDefaultLangID(), 1033);
    qputenv("LC_ALL", "C.UTF-8");
    EXPECT_FALSE(isJapaneseLocale());
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (int i = 0; i < 3; ++i) {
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
    EXPECT_FALSE(windowsVersion().has_value());
}

TEST(AppPaths, IniInTheUsersConfigFolder)
{
    // The test run keeps to Qt's test folders, away from the user's own settings.
    ASSERT_TRUE(QStandardPaths::isTestModeEnabled());
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    EXPECT_EQ(programIniPath(), folder + u"/vorkenta.ini"_s);
    // The folder is there before anything is written into it.
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_FALSE(programIniPath().startsWith(QCoreApplication::applicationDirPath()));
    setProgramIniPath(u"/tmp/x.ini"_s);
    EXPECT_EQ(programIniPath(), u"/tmp/x.ini"_s);
    setProgramIniPath(QString());
}

TEST(SingleInstanceLock, SecondHolderIsRefusedUntilTheFirstLetsGo)
{
    QTemporaryDir dir;
    const QString name = u"{DDD86778-135F-409D-9282-E10EA71466F5}"_s;
    auto first = std::make_unique<SingleInstanceLock>(name, dir.path());
    ASSERT_TRUE(first->tryLock());
    SingleInstanceLock second(name, dir.path());
    EXPECT_FALSE(second.tryLock());
    first.reset();
    EXPECT_TRUE(second.tryLock());
}

TEST(SingleInstanceLock, StaleLockOfADeadProcessIsTakenOver)
{
    QTemporaryDir dir;
    const QString name = u"stale"_s;
    SingleInstanceLock probe(name, dir.path());
    // A lock file naming a process that does not run.
    QFile f(probe.fileName());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("999999\nvorkenta\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    f.close();
    EXPECT_TRUE(probe.tryLock());
}

} // namespace
