// Tests that the help pages say what the program does: the first lesson's keys and what they
// show, the time machine's first steps, the stages of an assembly, START's words, the read limit
// of memory, the language at the first start and the settings keys the pages name.
#include "assemble_fixture.h"
#include "foundation/run_state.h"
#include "machine/assembly_listing.h"

#include "dialogs/dsp_result_file_form.h"
#include "dialogs/move_to_address_dialog.h"
#include "dialogs/msg_form.h"
#include "dialogs/rewrite_memory_dialog.h"
#include "dialogs/rewrite_register_dialog.h"
#include "dialogs/setting_assembler_dialog.h"
#include "mainwindow/program_entry.h"
#include "platform/mem_ini_file.h"
#include "printing/print_commands.h"
#include "support/help_set.h"
#include "support/recording_print_target.h"
#include "timemachine/run_windows.h"
#include "timemachine/tm_ctrl_box_form.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <clocale>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

QString pageText(const QString& page, bool english)
{
    return helpset::readText(helpset::languageDir(english) + u'/' + page);
}

using helpset::elementWithId;

// A section of a page: from the heading that carries the id to the next heading of its level.
QString sectionWithId(const QString& html, const QString& id)
{
    const int start = html.indexOf(u"<h2 id=\""_s + id + u"\">"_s);
    if (start < 0)
        return {};
    const int next = html.indexOf(u"<h2"_s, start + 1);
    return html.mid(start, next < 0 ? html.indexOf(u"</main>"_s, start) - start : next - start);
}

// The keys a passage tells the student to press, in order.
QStringList keysOf(const QString& passage)
{
    QStringList keys;
    static const QRegularExpression kbd(u"<kbd>([^<]*)</kbd>"_s);
    for (auto it = kbd.globalMatch(passage); it.hasNext();)
        keys << it.next().captured(1);
    return keys;
}

// The program of the first lesson as its page shows it.
QStringList lessonProgram(bool english)
{
    const QStringList examples = helpset::caslExamples(pageText(u"first_lesson.html"_s, english));
    if (examples.isEmpty())
        return {};
    return examples.first().trimmed().split(u'\n');
}

// A main window in the page's language with the time-machine box, on a program of a page.
class HelpTruthRun : public AssembleCommandTest {
protected:
    HelpTruthRun()
    {
        CreateRunWindows(&form);
        MainForm->SetRBonFlag(1);
    }
    ~HelpTruthRun() override
    {
        if (MainForm && MainForm->mm)
            form.KExitActionExecute();
        delete TMCtrlBoxForm;
    }

    // Types the lesson's program into the editor; the addresses are known after F5.
    void typeLesson(bool english)
    {
        setLanguage(english);
        lines = lessonProgram(english);
        ASSERT_FALSE(lines.isEmpty());
        form.Memo->setPlainText(lines.join(u'\n'));
    }

    // A key as the student presses it: the menu item that carries its shortcut.
    void press(const QString& key)
    {
        QAction* item = key == u"F4"_s   ? form.AssembleAction
                        : key == u"F5"_s ? form.RunAutoStepMenuItem
                        : key == u"F6"_s ? form.RunOneStepMenuItem
                        : key == u"F9"_s ? form.KExitMenuItem
                                         : nullptr;
        ASSERT_NE(item, nullptr) << "a key the test does not know: " << key.toStdString();
        ASSERT_EQ(item->shortcut(), QKeySequence(key));
        item->trigger();
    }
    // Types the lesson's program and presses the keys of the lesson's passage with the id.
    void pressTheKeysOfTheLesson(bool english, const QString& passage)
    {
        typeLesson(english);
        const QStringList keys =
            keysOf(elementWithId(pageText(u"first_lesson.html"_s, english), passage));
        ASSERT_FALSE(keys.isEmpty());
        for (const QString& key : keys)
            press(key);
    }

    int addressOfLine(const QString& head) const
    {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith(head))
                return assemblyListing().LineAdrOfLine(i);
        ADD_FAILURE() << "no line " << head.toStdString();
        return -1;
    }
    int start() const { return addressOfLine(u"MAIN "_s); }
    int pr() const { return MainForm->mm->GetPR(); }
    int gr1() const { return MainForm->mm->GetRegVal(1); }
    int c() const { return MainForm->mm->GetMryVal(addressOfLine(u"C "_s)); }

    QStringList lines;
};

TEST_F(HelpTruthRun, TheFirstLessonsStepFiveShowsWhatItSays)
{
    for (bool english : {true, false}) {
        SCOPED_TRACE(english);
        pressTheKeysOfTheLesson(english, u"step5-keys"_s);
        ASSERT_NE(MainForm->mm, nullptr);
        // Paused before the first instruction.
        EXPECT_EQ(currentRunState().AtWork(), Work::Paused);
        EXPECT_EQ(pr(), start());
        EXPECT_EQ(gr1(), 0);

        // START without an operand is one word, #0000, run as NOP: only PR moves on.
        EXPECT_EQ(MainForm->mm->GetMryVal(start()), 0x0000);
        EXPECT_EQ(addressOfLine(u"        LD "_s), start() + 1);
        press(u"F6"_s);
        EXPECT_EQ(pr(), start() + 1);
        EXPECT_EQ(gr1(), 0);

        press(u"F6"_s);
        EXPECT_EQ(gr1(), 3);
        press(u"F6"_s);
        EXPECT_EQ(gr1(), 7);
        EXPECT_NE(c(), 7);
        press(u"F6"_s);
        EXPECT_EQ(c(), 7);
        // RET ends the program with the end box, as at the end of step 4.
        press(u"F6"_s);
        EXPECT_EQ(MainForm->mm, nullptr);
        ASSERT_NE(MsgForm, nullptr);
        EXPECT_TRUE(MsgForm->isVisible());
        MsgForm->hide();
    }
}

TEST_F(HelpTruthRun, TheFirstLessonsStepSixWindsBackWhileGR1AndCHaveStepsLeft)
{
    for (bool english : {true, false}) {
        SCOPED_TRACE(english);
        pressTheKeysOfTheLesson(english, u"step6-keys"_s);
        ASSERT_NE(MainForm->mm, nullptr);
        // START's word has run and LD is next.
        EXPECT_EQ(pr(), start() + 1);
        EXPECT_EQ(gr1(), 0);

        // Opening the box while paused runs LD and ADDA first.
        form.RollBackBitBtn->click();
        ASSERT_TRUE(TMCtrlBoxForm->isVisible());
        EXPECT_EQ(gr1(), 7);
        EXPECT_NE(c(), 7);
        TMCtrlBoxForm->TimeGoesBackBitBtn->click();
        EXPECT_EQ(gr1(), 3);
        TMCtrlBoxForm->TimeGoesForwardBitBtn->click();
        EXPECT_EQ(gr1(), 7);
        EXPECT_NE(c(), 7);
        TMCtrlBoxForm->TimeGoesForwardBitBtn->click();
        EXPECT_EQ(c(), 7);

        // Closed, the box leaves the run paused, and F6 runs RET.
        TMCtrlBoxForm->close();
        ASSERT_NE(MainForm->mm, nullptr);
        press(u"F6"_s);
        EXPECT_EQ(MainForm->mm, nullptr);
        if (MsgForm)
            MsgForm->hide();
    }
}

// Opening the box executes one instruction of a running program and two of a paused one; so
// opened close to RET it ends the program.
TEST_F(HelpTruthRun, OpeningTheTimeMachineRunsOneOrTwoInstructionsFirst)
{
    struct Case {
        const char* name;
        int ticks;        // instructions of the automatic run before anything is pressed
        int stepsPaused;  // F6 presses after the pause (-1: not paused)
        const char* next; // the line that runs next when the box opens; "" when the run ended
    };
    const Case cases[] = {
        {"running at LD: pause and LD", 1, -1, "        ADDA "},
        {"paused at LD: LD and ADDA", 1, 0, "        ST "},
        {"paused at START: NOP and LD", 0, 0, "        ADDA "},
        {"running at RET: pause and RET", 4, -1, ""},
        {"paused at ST: ST and RET", 0, 3, ""},
        {"paused at RET: RET", 0, 4, ""},
    };
    typeLesson(true);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        press(u"F5"_s);
        ASSERT_NE(MainForm->mm, nullptr);
        for (int i = 0; i < k.ticks; ++i)
            form.uTimerTimer();
        if (k.stepsPaused >= 0) {
            press(u"F6"_s);
            for (int i = 0; i < k.stepsPaused; ++i)
                press(u"F6"_s);
        }
        form.RollBackBitBtn->click();
        if (*k.next) {
            ASSERT_NE(MainForm->mm, nullptr);
            EXPECT_EQ(pr(), addressOfLine(QString::fromLatin1(k.next)));
            EXPECT_TRUE(TMCtrlBoxForm->isVisible());
            TMCtrlBoxForm->close();
            form.KExitActionExecute();
        } else {
            EXPECT_EQ(MainForm->mm, nullptr);
            // The end of the run is another engineer's to mend; the next run starts afresh.
            TMCtrlBoxForm->hide();
            form.KExitActionExecute();
        }
        if (MsgForm)
            MsgForm->hide();
        EXPECT_EQ(MainForm->mm, nullptr);
    }
}

// With the power off the button pauses a running program, runs one instruction of a paused one,
// says so and opens no box.
TEST_F(HelpTruthRun, WithThePowerOffTheButtonStepsOnceAndOpensNoBox)
{
    typeLesson(true);
    MainForm->SetRBonFlag(0);
    press(u"F5"_s);
    form.uTimerTimer();
    ASSERT_NE(MainForm->mm, nullptr);
    form.RollBackBitBtn->click();
    EXPECT_EQ(pr(), addressOfLine(u"        LD "_s));
    form.RollBackBitBtn->click();
    EXPECT_EQ(pr(), addressOfLine(u"        ADDA "_s));
    EXPECT_FALSE(TMCtrlBoxForm->isVisible());
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_TRUE(boxes.texts[0].startsWith(u"Power Supply of the Time Machine is OFF"_s));
}

// The rewrite page: closing the time-machine box leaves a pause in which rewriting is refused,
// until one step (F6) makes it the usual pause.
TEST_F(HelpTruthRun, RewritingIsRefusedAfterTheTimeMachineBoxUntilOneStep)
{
    for (bool english : {true, false}) {
        SCOPED_TRACE(english);
        typeLesson(english);
        press(u"F5"_s);
        press(u"F6"_s);
        ASSERT_NE(MainForm->mm, nullptr);
        // The usual pause allows it.
        form.ReWriteMryValMenuItem->trigger();
        EXPECT_EQ(dialogs.names, QStringList{u"ReWriteMryForm"_s});

        form.RollBackBitBtn->click();
        ASSERT_TRUE(TMCtrlBoxForm->isVisible());
        TMCtrlBoxForm->close();
        boxes.texts.clear();
        dialogs.names.clear();
        form.ReWriteMryValMenuItem->trigger();
        form.ReWriteRegValMenuItem->trigger();
        EXPECT_TRUE(dialogs.names.isEmpty());
        ASSERT_EQ(boxes.texts.size(), 2);
        EXPECT_TRUE(boxes.texts[0].startsWith(english
                                                  ? u"You cannot rewrite a value of the memory"_s
                                                  : u"現在メモリの書き直しはできません。"_s));
        EXPECT_TRUE(boxes.texts[1].startsWith(english
                                                  ? u"You cannot rewrite a value of the general"_s
                                                  : u"現在レジスタの書き直しはできません。"_s));

        press(u"F6"_s);
        ASSERT_NE(MainForm->mm, nullptr);
        form.ReWriteMryValMenuItem->trigger();
        form.ReWriteRegValMenuItem->trigger();
        EXPECT_EQ(dialogs.names, (QStringList{u"ReWriteMryForm"_s, u"ReWriteRegValForm"_s}));
        form.KExitActionExecute();
        dialogs.names.clear();
        boxes.texts.clear();
    }
}

} // namespace

namespace {

using HelpTruthAssembly = AssembleCommandTest;

// The lines the error heads of the error list name.
QList<int> errorLines(const QStringList& rows)
{
    QList<int> found;
    static const QRegularExpression head(u"^Error: line=(\\d+):"_s);
    for (const QString& row : rows) {
        const auto m = head.match(row);
        if (m.hasMatch() && !found.contains(m.captured(1).toInt()))
            found << m.captured(1).toInt();
    }
    return found;
}

// The example of the stages: the first assembly names only the mistake of the earlier stage,
// the mended source the one of the later stage.
TEST_F(HelpTruthAssembly, AnAssemblyStopsAfterTheFirstStageThatFoundErrors)
{
    setLanguage(true);
    for (bool english : {true, false}) {
        SCOPED_TRACE(english);
        static const QRegularExpression pre(u"<pre class=\"casl-mistakes\">(.*?)</pre>"_s,
                                            QRegularExpression::DotMatchesEverythingOption);
        const QString html = pageText(u"messages.html"_s, english);
        QString source =
            helpset::unescapeHtml(pre.match(sectionWithId(html, u"stages"_s)).captured(1))
                .trimmed();
        ASSERT_TRUE(source.contains(u"        st      GR1,A"_s));
        assemble(source.split(u'\n'));
        EXPECT_EQ(errorLines(errorRows()), QList<int>{4}) << errorRows().join(u'\n').toStdString();

        source.replace(u"        st      GR1,A"_s, u"        ST      GR1,A"_s);
        assemble(source.split(u'\n'));
        EXPECT_EQ(errorLines(errorRows()), QList<int>{3}) << errorRows().join(u'\n').toStdString();

        source.replace(u"GR1,BB"_s, u"GR1,A"_s);
        assemble(source.split(u'\n'));
        EXPECT_EQ(form.iAsmErrorKazu, 0) << errorRows().join(u'\n').toStdString();
    }
}

// A START with an entry label is a JUMP to it: the words #6400 and the label's address.
TEST_F(HelpTruthAssembly, StartWithAnEntryIsAJumpToIt)
{
    for (bool english : {true, false}) {
        SCOPED_TRACE(english);
        const QStringList examples =
            helpset::caslExamples(pageText(u"pseudo_instructions.html"_s, english));
        ASSERT_EQ(examples.size(), 1);
        const QStringList source = examples.first().trimmed().split(u'\n');
        ASSERT_TRUE(source[0].startsWith(u"MAIN    START   BEGIN"_s));
        ASSERT_TRUE(source[1].startsWith(u"BEGIN "_s));
        assemble(source);
        ASSERT_NE(MainForm->mm, nullptr);
        const int start = assemblyListing().LineAdrOfLine(0);
        EXPECT_EQ(MainForm->mm->GetMryVal(start), 0x6400);
        EXPECT_EQ(MainForm->mm->GetMryVal(start + 1), assemblyListing().LineAdrOfLine(1));
        EXPECT_EQ(assemblyListing().LineAdrOfLine(1), start + 2);
    }
}

// The read limit the stop boxes page gives: every instruction it names reads the word below it
// and stops on it, in a step run and in a fast run.
TEST_F(HelpTruthAssembly, TheReadLimitOfTheStopBoxesPageIsThePrograms)
{
    const QStringList named{u"LD"_s, u"ADDL"_s, u"SUBL"_s, u"AND"_s,
                            u"OR"_s, u"XOR"_s,  u"CPA"_s,  u"CPL"_s};
    std::optional<int> limit;
    for (bool english : {true, false}) {
        const QString row = elementWithId(pageText(u"stop_boxes.html"_s, english), u"read-limit"_s);
        static const QRegularExpression number(u"\\b(\\d{4})\\b"_s);
        const auto first = number.match(row);
        ASSERT_TRUE(first.hasMatch()) << english;
        if (!limit)
            limit = first.captured(1).toInt();
        EXPECT_EQ(first.captured(1).toInt(), *limit) << english;
        for (const QString& op : named)
            EXPECT_TRUE(row.contains(op)) << op.toStdString() << " " << english;
    }
    ASSERT_TRUE(limit);
    EXPECT_EQ(*limit, comet2::kReadLimit + 1);

    // The first address each reader stops on, in a step run, a fast run and a risky fast run,
    // as the row says: its own limit for the eight, and the exceptions it names.
    struct Reader {
        QString op;
        int step, fast, risky;
    };
    std::vector<Reader> readers;
    for (const QString& op : named)
        readers.push_back({op, *limit, *limit, op == u"XOR"_s ? 6798 : *limit});
    for (const QString& op : {u"ADDA"_s, u"SUBA"_s})
        readers.push_back({op, 6801, *limit, *limit});

    setLanguage(true);
    enum Mode { Step, Fast, Risky };
    for (const Reader& r : readers)
        for (Mode mode : {Step, Fast, Risky}) {
            const int stopsAt = mode == Step ? r.step : mode == Fast ? r.fast : r.risky;
            for (int address : {stopsAt - 1, stopsAt}) {
                SCOPED_TRACE(
                    (r.op + u" "_s + QString::number(address) + u" mode "_s + QString::number(mode))
                        .toStdString());
                form.Memo->setPlainText(u"MAIN    START\n        "_s + r.op.leftJustified(8) +
                                        u"GR1,"_s + QString::number(address) +
                                        u"\n        RET\n        END"_s);
                boxes.texts.clear();
                if (mode == Fast) {
                    form.RunFastActionExecute();
                } else if (mode == Risky) {
                    form.RunRiskyFastMenuItemClick();
                } else {
                    form.RunAutoStepActionExecute();
                    for (int ticks = 0; MainForm->mm && ticks < 10; ++ticks)
                        form.uTimerTimer();
                }
                EXPECT_EQ(form.iAsmErrorKazu, 0);
                const bool stopped =
                    !boxes.texts.isEmpty() && boxes.texts.first().startsWith(u"OS"_s);
                EXPECT_EQ(stopped, address == stopsAt) << boxes.texts.join(u'\n').toStdString();
                if (MainForm->mm)
                    form.KExitActionExecute();
                if (MsgForm)
                    MsgForm->hide();
            }
        }
}

} // namespace

namespace {

// The locale variables the program reads, set for a while and then put back as they were.
class LocaleVariables {
public:
    LocaleVariables(const char* lcAll, const char* lcMessages, const char* lang)
    {
        const char* values[] = {lcAll, lcMessages, lang};
        for (int i = 0; i < 3; ++i) {
            saved_[i] = qgetenv(kNames[i]);
            wasSet_[i] = qEnvironmentVariableIsSet(kNames[i]);
            if (*values[i])
                qputenv(kNames[i], values[i]);
            else
                qunsetenv(kNames[i]);
        }
    }
    ~LocaleVariables()
    {
        for (int i = 0; i < 3; ++i) {
            if (wasSet_[i])
                qputenv(kNames[i], saved_[i]);
            else
                qunsetenv(kNames[i]);
        }
        std::setlocale(LC_ALL, "");
    }
    LocaleVariables(const LocaleVariables&) = delete;
    LocaleVariables& operator=(const LocaleVariables&) = delete;

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    QByteArray saved_[3];
    bool wasSet_[3] = {};
};

// The settings page: at the first start the first of LC_ALL, LC_MESSAGES and LANG that is set
// chooses, Japanese for "ja...".
TEST(HelpTruthLanguage, TheFirstStartTakesTheLanguageOfTheLocale)
{
    for (bool english : {true, false}) {
        const QString html = sectionWithId(pageText(u"settings.html"_s, english), u"language"_s);
        for (const QString& name : {u"LC_ALL"_s, u"LC_MESSAGES"_s, u"LANG"_s})
            EXPECT_TRUE(html.contains(u"<code>"_s + name + u"</code>"_s)) << english;
    }
    struct Case {
        const char *lcAll, *lcMessages, *lang;
        int langFlag;
    };
    const Case cases[] = {
        {"", "", "ja_JP.UTF-8", 0},
        {"", "ja_JP.UTF-8", "en_US.UTF-8", 0},
        {"ja_JP.UTF-8", "en_US.UTF-8", "en_US.UTF-8", 0},
        {"C.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", 1},
        {"", "", "en_US.UTF-8", 1},
        {"", "", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lcAll) + "|" + c.lcMessages + "|" + c.lang);
        LocaleVariables locale(c.lcAll, c.lcMessages, c.lang);
        IsolatedSettings firstStart;
        MessageRecorder boxes;
        TMForm form;
        EXPECT_EQ(form.GetLangFlag(), c.langFlag);
        EXPECT_EQ(MainForm->getLanguage(), c.langFlag);
        EXPECT_FALSE(form.MenuItemJPN->isVisible());
        EXPECT_FALSE(form.MenuItemENU->isVisible());
    }
}

// What a settings block of a page does to the window that starts with it.
struct SettingsBlock {
    const char* page;
    const char* block;
    std::function<void(TMForm&)> check;
};

QStringList iniBlocks(const QString& html)
{
    static const QRegularExpression pre(u"<pre class=\"ini\">(.*?)</pre>"_s,
                                        QRegularExpression::DotMatchesEverythingOption);
    QStringList blocks;
    for (auto it = pre.globalMatch(html); it.hasNext();)
        blocks << helpset::unescapeHtml(it.next().captured(1)).trimmed();
    return blocks;
}

// Every settings block the pages show, put into the settings file, does what its page says; a
// Japanese user's start makes the language block show its effect.
TEST(HelpTruthSettings, EachSettingsBlockOfThePagesDoesWhatItsPageSays)
{
    const SettingsBlock blocks[] = {
        {"rewrite.html", "[MenuItem]\nReWriteMryValMenuItem=1\nReWriteRegValMenuItem=1",
         [](TMForm& f) {
             EXPECT_TRUE(f.ReWriteMryValMenuItem->isVisible());
             EXPECT_TRUE(f.ReWriteRegValMenuItem->isVisible());
         }},
        {"settings.html", "[MenuItem]\nMenuItemJPN=1\nMenuItemENU=1",
         [](TMForm& f) {
             EXPECT_TRUE(f.MenuItemJPN->isVisible());
             EXPECT_TRUE(f.MenuItemENU->isVisible());
             EXPECT_EQ(f.GetLangFlag(), 0);
             f.MenuItemENU->trigger();
             EXPECT_EQ(f.GetLangFlag(), 1);
             EXPECT_EQ(MainForm->getLanguage(), 1);
         }},
        {"settings.html", "[MForm]\nLang=ENU",
         [](TMForm& f) {
             EXPECT_EQ(f.GetLangFlag(), 1);
             EXPECT_EQ(MainForm->getLanguage(), 1);
             EXPECT_EQ(f.FileMenuItem->title(), u"File (&F)"_s);
         }},
    };
    LocaleVariables japaneseUser("ja_JP.UTF-8", "", "");
    {
        // Without them the items are hidden and the language is the user's.
        IsolatedSettings defaults;
        MessageRecorder boxes;
        TMForm form;
        for (QAction* item : {form.ReWriteMryValMenuItem, form.ReWriteRegValMenuItem,
                              form.MenuItemJPN, form.MenuItemENU})
            EXPECT_FALSE(item->isVisible()) << item->objectName().toStdString();
        EXPECT_EQ(form.GetLangFlag(), 0);
    }
    int shown = 0;
    for (bool english : {true, false})
        shown += iniBlocks(pageText(u"settings.html"_s, english)).size() +
                 iniBlocks(pageText(u"rewrite.html"_s, english)).size();
    EXPECT_EQ(shown, 2 * int(std::size(blocks))) << "a block of a page this test does not know";
    for (const SettingsBlock& b : blocks)
        for (bool english : {true, false}) {
            SCOPED_TRACE((QString::fromLatin1(b.page) + u" "_s + QString::fromLatin1(b.block))
                             .toStdString());
            EXPECT_TRUE(iniBlocks(pageText(QString::fromLatin1(b.page), english))
                            .contains(QString::fromLatin1(b.block)))
                << english;
            IsolatedSettings settings;
            QFile file(settings.iniPath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(b.block) + '\n');
            file.close();
            MessageRecorder boxes;
            TMForm form;
            b.check(form);
            EXPECT_TRUE(boxes.texts.isEmpty());
        }
}

// The support page offers no mail: there is no address to write to.
TEST(HelpTruthSupport, NoPageOffersMail)
{
    for (bool english : {true, false})
        for (const QString& page : helpset::pages(english)) {
            const QString html = pageText(page, english);
            EXPECT_FALSE(html.contains(u"mail"_s, Qt::CaseInsensitive) ||
                         html.contains(u"メール"_s))
                << page.toStdString() << " " << english;
        }
}

} // namespace

namespace {

// The text of an element of a page without its tags, each run of blanks made one blank.
QString plainTextWithId(const QString& page, bool english, const QString& id)
{
    static const QRegularExpression tag(u"<[^>]*>"_s);
    return helpset::unescapeHtml(elementWithId(pageText(page, english), id).remove(tag))
        .simplified();
}

// The first line of a box, as a page quotes it, each run of blanks made one blank.
QString firstLine(const QString& text)
{
    return text.section(u'\n', 0, 0).simplified();
}

enum class StopRun { Automatic, Step, Fast, Risky };

const char* stopRunName(StopRun kind)
{
    switch (kind) {
    case StopRun::Automatic:
        return "automatic";
    case StopRun::Step:
        return "step";
    case StopRun::Fast:
        return "fast";
    case StopRun::Risky:
        return "risky";
    }
    return "";
}

constexpr StopRun kEveryRun[] = {StopRun::Automatic, StopRun::Step, StopRun::Fast, StopRun::Risky};

// The stop boxes page against the window: a program for each cause, run in each way.
class HelpTruthStops : public HelpTruthRun {
protected:
    // Runs the source to its end or stop; an automatic run by its timer, a step run by F6.
    void runSource(const QString& source, StopRun kind)
    {
        form.Memo->setPlainText(source);
        boxes.texts.clear();
        switch (kind) {
        case StopRun::Automatic:
            form.RunAutoStepActionExecute();
            for (int ticks = 0; MainForm->mm && ticks < 5000; ++ticks)
                form.uTimerTimer();
            break;
        case StopRun::Step:
            form.RunAutoStepActionExecute();
            for (int presses = 0; MainForm->mm && presses < 5000; ++presses)
                form.RunOneStepMenuItem->trigger();
            break;
        case StopRun::Fast:
            form.RunFastActionExecute();
            break;
        case StopRun::Risky:
            form.RunRiskyFastMenuItemClick();
            break;
        }
        ASSERT_EQ(form.iAsmErrorKazu, 0);
    }
    // Ends what the run left and forgets its boxes. A machine gone after a stack overflow
    // tells of it once more until a new machine starts afresh: an assembly makes one.
    void clearAfterRun()
    {
        if (MainForm->mm)
            form.KExitActionExecute();
        if (MsgForm)
            MsgForm->hide();
        form.Memo->setPlainText(u"MAIN    START\n        RET\n        END"_s);
        form.AssembleActionExecute();
        boxes.texts.clear();
    }
    bool endBoxShown() const { return MsgForm && MsgForm->isVisible(); }
    QString endBoxFirstLine() const { return firstLine(MsgForm->MsgLabel1->text()); }
};

// The texts of the <code> elements in the second cell of a row of the stops table.
QStringList boxBeginnings(bool english, const QString& row)
{
    const QString html = elementWithId(pageText(u"stop_boxes.html"_s, english), row);
    const QStringList cells = html.split(u"<td>"_s);
    if (cells.size() < 3)
        return {};
    QStringList codes = helpset::codeTexts(cells[2]);
    for (QString& code : codes)
        code = code.simplified();
    return codes;
}

// Each row of the stops table: its cause stops every run with a box that begins as the row
// says; in the fast runs the end box follows, in the others none does.
TEST_F(HelpTruthStops, EveryStopBoxBeginsAsTheTableSaysAndTheFastRunsEndAfterIt)
{
    struct Row {
        const char* id;
        QString source;
    };
    const Row rows[] = {
        {"read-limit", u"MAIN    START\n        LD      GR1,6796\n        RET\n        END"_s},
        {"run-beyond", u"MAIN    START\n        JUMP    6799\n        RET\n        END"_s},
        {"store-beyond", u"MAIN    START\n        ST      GR1,6800\n        RET\n        END"_s},
        {"stack-full", u"MAIN    START\nL       PUSH    0\n        JUMP    L\n        RET\n"
                       u"        END"_s},
        {"pop-over", u"MAIN    START\n        POP     GR1\n        POP     GR2\n        RET\n"
                     u"        END"_s},
        {"ret-over", u"MAIN    START\n        CALL    SUB\n        RET\nSUB     POP     GR1\n"
                     u"        RET\n        END"_s},
        {"no-instruction", u"MAIN    START\n        JUMP    D\n        RET\nD       DC      #FF00\n"
                           u"        END"_s},
    };
    QStringList fastEnds;
    for (bool english : {true, false}) {
        setLanguage(english);
        for (const Row& row : rows) {
            const QStringList begins = boxBeginnings(english, QString::fromLatin1(row.id));
            ASSERT_EQ(begins.size(), 2) << row.id << " " << english;
            const QStringList other = boxBeginnings(!english, QString::fromLatin1(row.id));
            ASSERT_EQ(other.size(), 2) << row.id << " " << english;
            // Each page quotes the other language's box too.
            EXPECT_EQ(begins[1], other[0]) << row.id;
            for (StopRun kind : kEveryRun) {
                SCOPED_TRACE(std::string(row.id) + " " + stopRunName(kind) + " " +
                             (english ? "en" : "ja"));
                runSource(row.source, kind);
                const bool stepping = kind == StopRun::Automatic || kind == StopRun::Step;
                // The time machine's own box comes first where it records the run.
                const int first = std::string(row.id) == "no-instruction" && stepping ? 1 : 0;
                ASSERT_GT(boxes.texts.size(), first) << boxes.texts.join(u'|').toStdString();
                EXPECT_TRUE(boxes.texts[first].simplified().startsWith(begins[0]))
                    << begins[0].toStdString() << "\n"
                    << boxes.texts[first].toStdString();
                EXPECT_EQ(endBoxShown(), !stepping);
                if (endBoxShown())
                    fastEnds << endBoxFirstLine();
                clearAfterRun();
            }
        }
    }
    // The paragraph under the table quotes the end boxes of the fast runs in both languages.
    fastEnds.removeDuplicates();
    EXPECT_EQ(fastEnds.size(), 4) << fastEnds.join(u'|').toStdString();
    for (bool english : {true, false}) {
        const QString paragraph = plainTextWithId(u"stop_boxes.html"_s, english, u"fast-end"_s);
        for (const QString& end : fastEnds)
            EXPECT_TRUE(paragraph.contains(end)) << end.toStdString() << " " << english;
    }
}

// One POP without a matching PUSH only takes SP to #10000: the program still ends normally.
TEST_F(HelpTruthStops, OneUnmatchedPopEndsTheProgramNormally)
{
    for (bool english : {true, false})
        EXPECT_TRUE(
            plainTextWithId(u"stop_boxes.html"_s, english, u"pop-over"_s).contains(u"#10000"_s));
    setLanguage(true);
    for (StopRun kind : kEveryRun) {
        SCOPED_TRACE(stopRunName(kind));
        runSource(u"MAIN    START\n        PUSH    1\n        POP     GR1\n        POP     GR2\n"
                  u"        LAD     GR3,5\n        RET\n        END"_s,
                  kind);
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'|').toStdString();
        ASSERT_TRUE(endBoxShown());
        EXPECT_TRUE(endBoxFirstLine().startsWith(u"The program has"_s));
        if (MainForm->mm) {
            EXPECT_EQ(MainForm->mm->GetSP(), 0x10000);
            EXPECT_EQ(MainForm->mm->GetRegVal(3), 5);
        }
        clearAfterRun();
    }
}

// The stack area takes 450 words from SP #FFFF, 445 from #FFFA and 435 from #FFF0: the PUSH
// that takes the last of them stops the run, in every way of running, as the pages say.
TEST_F(HelpTruthStops, TheStackAreaTakesTheWordsThePagesGiveForEachStartOfSP)
{
    struct Start {
        int sp;
        int words;
    };
    const Start starts[] = {{0xFFFF, 450}, {0xFFFA, 445}, {0xFFF0, 435}};
    for (bool english : {true, false})
        for (const char* where : {"stop_boxes.html#stack-full", "hardware.html#stack-words",
                                  "limits.html#stack-words"}) {
            const QString page = QString::fromLatin1(where).section(u'#', 0, 0);
            const QString id = QString::fromLatin1(where).section(u'#', 1);
            const QString text = plainTextWithId(page, english, id);
            for (const Start& s : starts) {
                EXPECT_TRUE(text.contains(u'#' + QString::number(s.sp, 16).toUpper()))
                    << where << " " << english;
                EXPECT_TRUE(text.contains(QString::number(s.words))) << where << " " << english;
            }
        }
    setLanguage(true);
    const QString pushes = u"MAIN    START\nL       PUSH    0\n        LAD     GR1,1,GR1\n"
                           u"        JUMP    L\n        RET\n        END"_s;
    for (const Start& s : starts)
        for (StopRun kind : kEveryRun) {
            SCOPED_TRACE(QString::number(s.sp, 16).toStdString() + " " + stopRunName(kind));
            MainForm->StackAreaOffsetPoint = s.sp;
            runSource(pushes, kind);
            ASSERT_FALSE(boxes.texts.isEmpty());
            EXPECT_TRUE(boxes.texts[0].startsWith(u"Termination of COMET2"_s));
            EXPECT_EQ(s.sp - MainForm->GetMinStackPointer(), s.words);
            // The fast runs keep the machine: every push before the last one went on.
            if (MainForm->mm) {
                EXPECT_EQ(MainForm->mm->GetRegVal(1), s.words - 1);
            }
            clearAfterRun();
        }
    MainForm->StackAreaOffsetPoint = 0xFFFF;
}

// Only the fast runs pause at the first store beyond the program's area; the automatic and
// step runs store there without a box.
TEST_F(HelpTruthStops, OnlyTheFastRunsWarnOfAStoreOutsideTheProgramsArea)
{
    QStringList warned;
    for (bool english : {true, false}) {
        setLanguage(english);
        for (StopRun kind : kEveryRun) {
            SCOPED_TRACE(std::string(stopRunName(kind)) + (english ? " en" : " ja"));
            runSource(u"MAIN    START\n        LAD     GR1,7\n        ST      GR1,6000\n"
                      u"        ST      GR1,6001\n        RET\n        END"_s,
                      kind);
            ASSERT_TRUE(endBoxShown());
            if (kind == StopRun::Automatic || kind == StopRun::Step) {
                EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'|').toStdString();
            } else {
                // One box for the first such store of the run, and the run goes on.
                ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(u'|').toStdString();
                warned << firstLine(boxes.texts[0]);
                ASSERT_NE(MainForm->mm, nullptr);
                EXPECT_EQ(MainForm->mm->GetMryVal(6000), 7);
                EXPECT_EQ(MainForm->mm->GetMryVal(6001), 7);
            }
            clearAfterRun();
        }
    }
    warned.removeDuplicates();
    ASSERT_EQ(warned.size(), 2);
    for (bool english : {true, false}) {
        const QString item = plainTextWithId(u"stop_boxes.html"_s, english, u"store-outside"_s);
        for (const QString& line : warned)
            EXPECT_TRUE(item.contains(line)) << line.toStdString() << " " << english;
    }
}

// A store at 6800 or above: in the automatic and step runs a second box, in English in both
// languages, follows the stop box, as the page quotes it; the fast runs show the stop box alone.
TEST_F(HelpTruthStops, AStoreBeyondMemoryInAStepRunBringsTheSecondBoxThePageQuotes)
{
    for (bool english : {true, false}) {
        setLanguage(english);
        const QString paragraph =
            plainTextWithId(u"stop_boxes.html"_s, english, u"store-second-box"_s);
        for (StopRun kind : kEveryRun) {
            SCOPED_TRACE(std::string(stopRunName(kind)) + (english ? " en" : " ja"));
            runSource(u"MAIN    START\n        ST      GR1,6800\n        RET\n        END"_s, kind);
            const bool stepping = kind == StopRun::Automatic || kind == StopRun::Step;
            ASSERT_EQ(boxes.texts.size(), stepping ? 2 : 1) << boxes.texts.join(u'|').toStdString();
            if (stepping) {
                // Its first two lines, as the page gives them.
                const QString second = boxes.texts[1].section(u'\n', 0, 1).simplified();
                EXPECT_TRUE(second.startsWith(u"An Error has occurred."_s)) << second.toStdString();
                EXPECT_TRUE(paragraph.contains(second)) << second.toStdString();
            }
            EXPECT_EQ(endBoxShown(), !stepping);
            clearAfterRun();
        }
    }
}

// The box of the full stack area comes twice at once in the automatic and step runs; after a
// fast run it comes again at the next assembly or run of another program, and only then.
TEST_F(HelpTruthStops, TheFullStackBoxComesAgainWhereThePageSays)
{
    const QString pushes =
        u"MAIN    START\nL       PUSH    0\n        JUMP    L\n        RET\n        END"_s;
    const QString other = u"OTHER   START\n        LAD     GR1,1\n        RET\n        END"_s;
    for (bool english : {true, false}) {
        setLanguage(english);
        const QString paragraph =
            plainTextWithId(u"stop_boxes.html"_s, english, u"stack-full-again"_s);
        for (StopRun kind : kEveryRun) {
            const bool stepping = kind == StopRun::Automatic || kind == StopRun::Step;
            for (bool nextIsRun : {false, true}) {
                SCOPED_TRACE(std::string(stopRunName(kind)) + (english ? " en" : " ja") +
                             (nextIsRun ? " run" : " assembly"));
                runSource(pushes, kind);
                ASSERT_EQ(boxes.texts.size(), stepping ? 2 : 1)
                    << boxes.texts.join(u'|').toStdString();
                const QString box = firstLine(boxes.texts[0]);
                EXPECT_TRUE(paragraph.contains(box)) << box.toStdString();
                for (const QString& text : boxes.texts)
                    EXPECT_EQ(firstLine(text), box);
                if (MsgForm)
                    MsgForm->hide();
                // Another program: the box of the earlier run comes once more in its turn.
                boxes.texts.clear();
                if (nextIsRun) {
                    runSource(other, StopRun::Step);
                } else {
                    form.Memo->setPlainText(other);
                    form.AssembleActionExecute();
                }
                ASSERT_EQ(boxes.texts.size(), stepping ? 0 : 1)
                    << boxes.texts.join(u'|').toStdString();
                if (!stepping) {
                    EXPECT_EQ(firstLine(boxes.texts[0]), box);
                }
                boxes.texts.clear();
                form.AssembleActionExecute();
                EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'|').toStdString();
                clearAfterRun();
            }
        }
    }
}

// Termination of comet2 (F9) ends an automatic or step run at once without a box; Esc or
// the halt button stops a fast run with the box the page quotes, and the end box follows.
TEST_F(HelpTruthStops, F9EndsAStepRunWithoutABoxAndEscStopsAFastRunWithTwo)
{
    const QString endless = u"MAIN    START\nL       JUMP    L\n        RET\n        END"_s;
    for (bool english : {true, false}) {
        SCOPED_TRACE(english);
        setLanguage(english);
        const QString paragraph = plainTextWithId(u"stop_boxes.html"_s, english, u"no-stop"_s);
        form.Memo->setPlainText(endless);
        boxes.texts.clear();
        form.RunAutoStepActionExecute();
        form.uTimerTimer();
        press(u"F9"_s);
        EXPECT_EQ(MainForm->mm, nullptr);
        EXPECT_FALSE(endBoxShown());
        form.RunAutoStepActionExecute();
        press(u"F6"_s);
        press(u"F6"_s);
        press(u"F9"_s);
        EXPECT_EQ(MainForm->mm, nullptr);
        EXPECT_FALSE(endBoxShown());
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'|').toStdString();

        const std::function<void()> stops[] = {
            [this] { form.HaultToolButton->click(); },
            [this] {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(form.Memo, &esc);
            },
        };
        for (const auto& stop : stops) {
            // Pressed at the run's first look at the window once it runs.
            QTimer presser;
            presser.setInterval(0);
            QObject::connect(&presser, &QTimer::timeout, [&] {
                if (form.HaultToolButton->isEnabled()) {
                    presser.stop();
                    stop();
                }
            });
            presser.start();
            runSource(endless, StopRun::Fast);
            presser.stop();
            ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(u'|').toStdString();
            EXPECT_TRUE(paragraph.contains(firstLine(boxes.texts[0])))
                << boxes.texts[0].toStdString();
            EXPECT_TRUE(endBoxShown());
            clearAfterRun();
        }
    }
}

} // namespace

namespace {

// The rewrite page: the memory keeps the lower 16 bits of a value, the register holds it at
// the end of its range with a warning box.
TEST_F(HelpTruthRun, RewritingATooLargeValueDoesWhatThePageSays)
{
    for (bool english : {true, false}) {
        const QString text = plainTextWithId(u"rewrite.html"_s, english, u"too-large"_s);
        for (const QString& said : {u"70000"_s, u"#1170"_s, u"65535"_s, u"#FFFF"_s})
            EXPECT_TRUE(text.contains(said)) << said.toStdString() << " " << english;
    }
    typeLesson(true);
    press(u"F5"_s);
    press(u"F6"_s);
    ASSERT_NE(MainForm->mm, nullptr);
    const int address = addressOfLine(u"C "_s);
    struct Write {
        bool memory;
        QString value;
        int expected; // the word or the register's 16 bits after the write
        bool boxed;
        int applies;
    };
    // A minus sign is taken away by the first Apply, which writes nothing.
    const Write writes[] = {
        {true, u"70000"_s, 0x1170, false, 1}, {false, u"70000"_s, 0xFFFF, true, 1},
        {true, u"-5"_s, 0x1170, false, 1},    {true, u"-5"_s, 5, false, 2},
        {false, u"-7"_s, 0xFFFF, false, 1},   {false, u"-7"_s, 7, false, 2},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(
            ((w.memory ? u"memory "_s : u"register "_s) + w.value + QString::number(w.applies))
                .toStdString());
        boxes.texts.clear();
        dialogs.answer = [&](QDialog& dialog) {
            if (auto* memory = dynamic_cast<TReWriteMryForm*>(&dialog)) {
                memory->AdrValEdit->setText(QString::number(address));
                memory->MryValEdit->setText(w.value);
                for (int i = 0; i < w.applies; ++i)
                    memory->ApplyBitBtn->click();
            } else if (auto* reg = dynamic_cast<TReWriteRegValForm*>(&dialog)) {
                reg->RegRadioGroup->item(TReWriteRegValForm::GR0 + 1)->click();
                reg->RegValEdit->setText(w.value);
                for (int i = 0; i < w.applies; ++i)
                    reg->SetBitBtn->click();
            }
        };
        (w.memory ? form.ReWriteMryValMenuItem : form.ReWriteRegValMenuItem)->trigger();
        ASSERT_FALSE(dialogs.names.isEmpty());
        const int now = w.memory ? MainForm->mm->GetMryVal(address) : gr1();
        EXPECT_EQ(now & 0xFFFF, w.expected);
        EXPECT_EQ(boxes.texts.size(), w.boxed ? 1 : 0) << boxes.texts.join(u'|').toStdString();
    }
    dialogs.answer = {};
}

// The print page: while a program runs or is paused, both memory prints are enabled and do
// nothing; once the run has ended they print.
TEST_F(HelpTruthRun, TheMemoryPrintsDoNothingWhileAProgramRunsOrIsPaused)
{
    int targets = 0;
    int printDialogs = 0;
    const PrintTargetFactory factory = setPrintTargetFactory([&](QWidget*, int) {
        ++targets;
        return std::unique_ptr<PrintTarget>();
    });
    const PrintDialogHook hook = setPrintDialogHook([&](const PrintDialogRequest&) {
        ++printDialogs;
        return PrintDialogAnswer();
    });
    for (bool english : {true, false})
        EXPECT_TRUE(plainTextWithId(u"print.html"_s, english, u"in-a-run"_s)
                        .contains(english ? u"stay enabled"_s : u"選べるまま"_s));
    typeLesson(true);
    press(u"F5"_s);
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused);
        if (paused)
            press(u"F6"_s);
        ASSERT_NE(MainForm->mm, nullptr);
        EXPECT_EQ(currentRunState().AtWork() == Work::Paused, paused);
        boxes.texts.clear();
        for (QAction* item : {form.MryPrintMenuItem, form.MrySelectPrintMEenuItem}) {
            EXPECT_TRUE(item->isEnabled());
            item->trigger();
        }
        EXPECT_EQ(targets, 0);
        EXPECT_EQ(printDialogs, 0);
        EXPECT_TRUE(boxes.texts.isEmpty());
    }
    press(u"F9"_s);
    form.MryPrintMenuItem->trigger();
    form.MrySelectPrintMEenuItem->trigger();
    EXPECT_EQ(targets, 1);
    EXPECT_EQ(printDialogs, 1);
    setPrintTargetFactory(factory);
    setPrintDialogHook(hook);
}

} // namespace

namespace {

// The <code> texts of an element of a page, unescaped, each run of blanks made one blank.
QStringList codesWithId(const QString& page, bool english, const QString& id)
{
    QStringList codes = helpset::codesWithId(pageText(page, english), id);
    for (QString& code : codes)
        code = code.simplified();
    return codes;
}

// A program around one line of code, with a word A where the line names it.
QStringList programAround(const QString& line)
{
    if (line.startsWith(u"START"_s))
        return {u"MAIN    "_s + line, u"        RET"_s, u"        END"_s};
    QStringList source{u"MAIN    START"_s, u"        "_s + line, u"        RET"_s};
    if (line.contains(u",A"_s))
        source << u"A       DC      1"_s;
    return source << u"        END"_s;
}

// The assembler settings page against the dialog as the window opens it and the assembler.
class HelpTruthAssemblerSettings : public HelpTruthRun {
protected:
    // Opens the dialog through its menu item, sets the boxes given (-1 leaves one as shown)
    // and presses the button.
    void useDialog(std::array<int, 6> wanted, QPushButton* TSettingAssemblerDialog20::*button,
                   std::array<bool, 6>* shown = nullptr)
    {
        dialogs.answer = [&](QDialog& dialog) {
            auto& d = dynamic_cast<TSettingAssemblerDialog20&>(dialog);
            QCheckBox* boxes[] = {
                d.CheckBoxGR1SpaceCommaError, d.CheckBoxNoFreeLineDCDS,
                d.CheckBoxCommentSemiColon,   d.CheckBoxMaxNoRefLabelWarnKazuAtDsp,
                d.CheckBoxCompactAssemble,    d.CheckBoxRetSemiColError};
            for (int i = 0; i < 6; ++i) {
                if (shown)
                    (*shown)[i] = boxes[i]->isChecked();
                if (wanted[i] >= 0)
                    boxes[i]->setChecked(wanted[i] != 0);
            }
            (d.*button)->click();
        };
        form.SettingOfAssemblerAction->trigger();
        dialogs.answer = {};
    }
    struct Found {
        int errors;
        int warnings;
    };
    Found assembleLines(const QStringList& source)
    {
        assemble(source);
        return {form.iAsmErrorKazu, MainForm->AsmWarningKazu};
    }
    // The rows of the message list that begin with the warning head.
    int shownWarnings() const
    {
        const QStringList rows = messageRows();
        return int(std::count_if(rows.begin(), rows.end(), [](const QString& row) {
            return row.startsWith(u"Warning: line="_s);
        }));
    }
};

// Boxes 1 to 3 change nothing, whatever OK keeps; box 6 does what its row says.
TEST_F(HelpTruthAssemblerSettings, BoxesOneToThreeChangeNothingAndBoxSixDoesWhatItsRowSays)
{
    setLanguage(true);
    for (bool english : {true, false})
        EXPECT_EQ(codesWithId(u"assembler_settings.html"_s, english, u"box3"_s),
                  (QStringList{u"LD GR1,GR2 comment"_s, u"LD GR1,A comment"_s}));
    const QString blankComma = codesWithId(u"assembler_settings.html"_s, true, u"box1"_s).value(0);
    ASSERT_EQ(blankComma, u"LD GR1 ,GR2"_s);
    const QStringList glued = codesWithId(u"assembler_settings.html"_s, true, u"box6"_s);
    EXPECT_EQ(glued, codesWithId(u"assembler_settings.html"_s, false, u"box6"_s));
    ASSERT_EQ(glued.size(), 6);
    const QStringList dcBetween{u"MAIN    START"_s, u"        LD      GR1,A"_s,
                                u"A       DC      1"_s, u"        RET"_s, u"        END"_s};
    for (int on : {1, 0}) {
        SCOPED_TRACE(on);
        std::array<bool, 6> shown{};
        useDialog({on, on, on, -1, -1, on}, &TSettingAssemblerDialog20::OkBitBtn, &shown);
        // The dialog opens with box 1 off and boxes 2 and 3 on, whatever was kept.
        EXPECT_FALSE(shown[0]);
        EXPECT_TRUE(shown[1]);
        EXPECT_TRUE(shown[2]);
        const Found comma = assembleLines(programAround(blankComma));
        EXPECT_EQ(comma.errors + comma.warnings, 0);
        EXPECT_EQ(assembleLines(programAround(u"LD      GR1,GR2 comment"_s)).errors, 0);
        EXPECT_GT(assembleLines(programAround(u"LD      GR1,A   comment"_s)).errors, 0);
        EXPECT_GT(assembleLines(dcBetween).errors, 0);
        // Box 6: on, each glued instruction is an error; off, RET; warns and the others pass.
        for (const QString& code : glued.mid(0, 5)) {
            SCOPED_TRACE(code.toStdString());
            QStringList source = programAround(code);
            if (code == u"RET;"_s)
                source.removeAt(2);
            const Found found = assembleLines(source);
            EXPECT_EQ(found.errors, on);
            EXPECT_EQ(found.warnings, !on && code == u"RET;"_s ? 1 : 0);
        }
    }
    EXPECT_EQ(glued[5], u"RET;"_s);
}

// Box 4 lifts the limit of three only from OK until the dialog opens again; box 5 is in force
// from OK, and an opening of the dialog puts its kept state in force even with Cancel.
TEST_F(HelpTruthAssemblerSettings, BoxesFourAndFiveHoldAsTheirRowsSay)
{
    setLanguage(true);
    const QStringList labels{u"MAIN    START"_s, u"L1      NOP"_s, u"L2      NOP"_s,
                             u"L3      NOP"_s,   u"L4      NOP"_s, u"L5      NOP"_s,
                             u"        RET"_s,   u"        END"_s};
    assemble(labels);
    EXPECT_EQ(shownWarnings(), 3);
    useDialog({-1, -1, -1, 0, -1, -1}, &TSettingAssemblerDialog20::OkBitBtn);
    assemble(labels);
    EXPECT_EQ(shownWarnings(), 5);
    useDialog({-1, -1, -1, -1, -1, -1}, &TSettingAssemblerDialog20::CancelBitBtn);
    assemble(labels);
    EXPECT_EQ(shownWarnings(), 3);

    const QStringList programs{u"MAIN    START"_s, u"        CALL    SUB"_s, u"        RET"_s,
                               u"        END"_s,   u"SUB     START"_s,       u"        RET"_s,
                               u"        END"_s,   u"UNUSED  START"_s,       u"        RET"_s,
                               u"        END"_s};
    const auto unusedPlaced = [&] {
        assemble(programs);
        return assemblyListing().LineAdrOfLine(8) < comet2::kMaxMemory;
    };
    EXPECT_TRUE(unusedPlaced());
    useDialog({-1, -1, -1, -1, 1, -1}, &TSettingAssemblerDialog20::OkBitBtn);
    EXPECT_FALSE(unusedPlaced());
    // Off in force, on kept: an opening with Cancel puts the kept state in force.
    pAsmSetting->SetCompactAssembleFlag(0);
    EXPECT_TRUE(unusedPlaced());
    useDialog({-1, -1, -1, -1, -1, -1}, &TSettingAssemblerDialog20::CancelBitBtn);
    EXPECT_FALSE(unusedPlaced());
    // Default puts the recommended boxes in force at once; Cancel after it undoes nothing.
    useDialog({-1, -1, -1, -1, -1, -1}, &TSettingAssemblerDialog20::DefaultBitBtn);
    EXPECT_TRUE(unusedPlaced());
}

// At a start the limit of three holds and box 5 is off whatever the file keeps; box 6 is in
// force as kept.
TEST(HelpTruthAssemblerStart, AStartTakesBoxSixFromTheFileAndSetsFourAndFiveAfresh)
{
    const AsmSetting saved = *pAsmSetting;
    {
        IsolatedSettings settings;
        QFile file(settings.iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Assembler]\nbRetSemiColonErrorFlag=1\nbCompactAssembleFlag=1\n"
                   "CheckBoxMaxNoRefLabelWarnKazuAtDsp->Checked=0\n");
        file.close();
        MessageRecorder boxes;
        NoStartupLoad noLoad;
        TMForm* window = MakeStartWindows();
        window->show();
        EXPECT_EQ(pAsmSetting->GetRetSemiColonErrorFlag(), 1);
        EXPECT_EQ(pAsmSetting->GetCompactAssembleFlag(), 0);
        EXPECT_EQ(pAsmSetting->GetMaxNoRefLabelWarnKazu(), 3);
        delete window;
    }
    *pAsmSetting = saved;
}

} // namespace

namespace {

// Step 2 of the first lesson: for the new file of step 1, F4 opens Save As first; Cancel
// assembles without saving. The stack list stays closed until its button or a run opens it.
TEST_F(HelpTruthRun, TheFirstLessonsStepTwoOpensSaveAsAndLeavesTheStackListClosed)
{
    for (bool english : {true, false}) {
        SCOPED_TRACE(english);
        setLanguage(english);
        const QString step = plainTextWithId(u"first_lesson.html"_s, english, u"step2"_s);
        EXPECT_TRUE(step.contains(english ? u"Save As"_s : u"名前を付けて保存"_s));
        EXPECT_TRUE(step.contains(u"Stack Area Open"_s));
        EXPECT_EQ(form.StackAreaOpenButton->text(), u"Stack Area Open"_s);
        int asked = 0;
        form.files().chooseSaveFile() = [&](const FileDialogRequest&) {
            ++asked;
            return QString();
        };
        form.FileNewMenuItem->trigger();
        // Typed, as a student puts the program in.
        form.Memo->insertPlainText(lessonProgram(english).join(u'\n'));
        ASSERT_TRUE(form.Memo->document()->isModified());
        press(u"F4"_s);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(form.iAsmErrorKazu, 0);
        ASSERT_NE(MainForm->mm, nullptr);
        // Unsaved, the text is the one assembled: a source line shows its words.
        int line = 0;
        while (assemblyListing().LineAdrOfLine(line) >= kMemoryWords)
            ASSERT_LT(++line, int(lessonProgram(english).size()));
        form.Memo->setTextCursor(QTextCursor(form.Memo->document()->findBlockByNumber(line)));
        form.MryStrGrid->grid()->setSelection(GridRect{});
        form.OnMemoDblClick();
        EXPECT_EQ(form.MryStrGrid->grid()->selection().Top, assemblyListing().LineAdrOfLine(line));

        const int row = form.StackStrGrid->defaultRowHeight();
        EXPECT_LT(form.mryStackPanelHeight(), row);
        form.StackAreaOpenButton->click();
        EXPECT_GE(form.mryStackPanelHeight(), 5 * row);
        form.StackAreaOpenButton->click();
        EXPECT_LE(form.mryStackPanelHeight(), row);
        form.files().chooseSaveFile() = [](const FileDialogRequest&) { return QString(); };
    }
    // A fast run that used the stack opens the list.
    form.Memo->setPlainText(u"MAIN    START\n        PUSH    0\n        POP     GR1\n"
                            u"        RET\n        END"_s);
    form.AssembleActionExecute();
    EXPECT_LT(form.mryStackPanelHeight(), form.StackStrGrid->defaultRowHeight());
    form.RunFastActionExecute();
    EXPECT_GE(form.mryStackPanelHeight(), 85);
    if (MsgForm)
        MsgForm->hide();
}

// The control panel's buttons the page names: the message list opens and closes again.
TEST_F(HelpTruthRun, TheControlPanelsTwoOpenButtonsAreThePagesOnes)
{
    for (bool english : {true, false}) {
        setLanguage(english);
        const QString row = plainTextWithId(u"main_window.html"_s, english, u"control-panel"_s);
        for (QPushButton* button : {form.StackAreaOpenButton, form.MsgStrGridOpenButton})
            EXPECT_TRUE(row.contains(u'"' + button->text() + u'"') ||
                        row.contains(u'「' + button->text() + u'」'))
                << button->text().toStdString() << " " << english;
    }
    const int before = form.msgWarnPanelHeight();
    form.MsgStrGridOpenButton->click();
    const int after = form.msgWarnPanelHeight();
    EXPECT_NE(after, before);
    form.MsgStrGridOpenButton->click();
    EXPECT_NE(form.msgWarnPanelHeight(), after);
}

// The texts the introduction says stay Japanese in the English window do so there; the two
// buttons it names are English in the Japanese window too.
TEST_F(HelpTruthRun, TheTextsTheIntroductionNamesStayJapaneseInTheEnglishWindow)
{
    static const QRegularExpression quoted(u"\"([^\"]+)\""_s);
    const QString item = plainTextWithId(u"introduction.html"_s, true, u"japanese-only"_s);
    const QString japaneseItem = plainTextWithId(u"introduction.html"_s, false, u"japanese-only"_s);
    QStringList quotes;
    for (auto it = quoted.globalMatch(item); it.hasNext();)
        quotes << it.next().captured(1);
    ASSERT_GE(quotes.size(), 8) << quotes.join(u'|').toStdString();
    for (const QString& q : quotes)
        EXPECT_TRUE(japaneseItem.contains(q)) << q.toStdString();
    // The menu items come first, the two buttons last.
    const auto title = std::find_if(quotes.begin(), quotes.end(),
                                    [](const QString& q) { return q.contains(u"->"_s); });
    ASSERT_NE(title, quotes.end());
    const QString pauseTitle = *title;
    const QStringList buttons = quotes.mid(quotes.size() - 2);

    setLanguage(true);
    QStringList menuTexts;
    for (QAction* action : form.findChildren<QAction*>())
        if (action->isVisible() && !action->menu())
            menuTexts << action->text().remove(u'&');
    for (const QString& q : quotes.mid(0, 5))
        EXPECT_TRUE(std::any_of(menuTexts.begin(), menuTexts.end(), [&](const QString& t) {
            return t.startsWith(q);
        })) << q.toStdString();
    // The title of the first pause of a run.
    typeLesson(true);
    press(u"F5"_s);
    press(u"F6"_s);
    EXPECT_TRUE(form.windowTitle().contains(pauseTitle)) << form.windowTitle().toStdString();
    press(u"F9"_s);
    // The head of the error on too many DC lines.
    QStringList source{u"MAIN    START"_s, u"        RET"_s};
    for (int i = 0; i < 60; ++i)
        source << u"D"_s + QString::number(i) + u"      DC      "_s + QString::number(i);
    source << u"        END"_s;
    form.Memo->setPlainText(source.join(u'\n'));
    form.AssembleActionExecute();
    const QStringList rows = errorRows();
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const QString& row) {
        return row.startsWith(u"エラー： "_s) && row.contains(u"DC"_s);
    })) << rows.join(u'\n').toStdString();
    setLanguage(false);
    EXPECT_EQ(form.StackAreaOpenButton->text(), buttons[0]);
    EXPECT_EQ(form.MsgStrGridOpenButton->text(), buttons[1]);
}

// The texts a window shows: its title and those of its labels, buttons and group boxes.
QStringList shownTexts(QWidget* window)
{
    QStringList texts{window->windowTitle()};
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        if (auto* label = qobject_cast<QLabel*>(w))
            texts << label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            texts << button->text();
        else if (auto* box = qobject_cast<QGroupBox*>(w))
            texts << box->title();
    }
    return texts;
}

// Each place where the introduction says a text stays Japanese in the English window shows
// one of the texts it quotes, as the English window draws that place.
TEST_F(HelpTruthRun, TheIntroductionQuotesAJapaneseTextOfEachPlaceItNames)
{
    static const QRegularExpression quoted(u"\"([^\"]+)\""_s);
    static const QRegularExpression japanese(u"[\\x{3000}-\\x{9fff}\\x{ff00}-\\x{ffef}]"_s);
    const QString japaneseItem = plainTextWithId(u"introduction.html"_s, false, u"japanese-only"_s);
    QStringList quotes;
    for (auto it =
             quoted.globalMatch(plainTextWithId(u"introduction.html"_s, true, u"japanese-only"_s));
         it.hasNext();) {
        const QString q = it.next().captured(1);
        if (q.contains(japanese) && japaneseItem.contains(q))
            quotes << q;
    }
    setLanguage(true);
    std::vector<std::pair<const char*, QStringList>> places;

    {
        TDspResultFileForm found(&form, form.GetLangFlag(), ResultWindowServices(), nullptr);
        found.show();
        places.push_back({"the window of the files found", shownTexts(&found)});
    }
    dialogs.answer = [&](QDialog& dialog) { places.push_back({"a dialog", shownTexts(&dialog)}); };
    form.StyleMenuItem->trigger();
    typeLesson(true);
    press(u"F5"_s);
    press(u"F6"_s);
    form.ReWriteRegValMenuItem->trigger();
    dialogs.answer = {};
    // The texts the introduction quotes whole, each checked against the one the place shows.
    std::vector<std::pair<const char*, QString>> wholeTexts;
    // The state label once the time machine's box is closed.
    form.RollBackBitBtn->click();
    ASSERT_TRUE(TMCtrlBoxForm->isVisible());
    TMCtrlBoxForm->close();
    wholeTexts.push_back(
        {"the state label after the time machine's box", form.StateLabel->text().trimmed()});
    press(u"F9"_s);
    ASSERT_EQ(places.size(), 3u) << dialogs.names.join(u'|').toStdString();
    places[1].first = "the display style dialog";
    places[2].first = "the rewrite register value dialog";

    // The stop box of a read at 6796.
    boxes.texts.clear();
    form.Memo->setPlainText(u"MAIN    START\n        LD      GR1,6796\n        RET\n        END"_s);
    form.RunFastActionExecute();
    places.push_back({"the stop box of a read at 6796", boxes.texts});
    if (MsgForm)
        MsgForm->hide();
    // The error on a DC line between instructions.
    form.Memo->setPlainText(
        u"MAIN    START\n        LD      GR1,A\nA       DC      1\n        RET\n        END"_s);
    form.AssembleActionExecute();
    ASSERT_GT(form.iAsmErrorKazu, 0);
    places.push_back({"the error on DC between instructions", errorRows()});

    // Print Part of Memory Area for a range of addresses, after an assembly.
    typeLesson(true);
    press(u"F4"_s);
    PrintRecord record;
    std::optional<PrintRangeChoice> rangeBefore;
    const PrintDialogHook hook = setPrintDialogHook([&](const PrintDialogRequest& request) {
        PrintDialogAnswer answer;
        answer.accepted = true;
        if (!rangeBefore) {
            rangeBefore = request.range;
            answer.range = PrintRangeChoice::PageRange;
            answer.fromPage = request.minPage;
            answer.toPage = request.toPage;
            answer.target = std::make_unique<RecordingPrintTarget>(record);
        } else {
            answer.range = *rangeBefore;
        }
        return answer;
    });
    form.MrySelectPrintMEenuItem->trigger();
    // The dialog offers the range the user chose last: a second print, of nothing, puts back
    // the choice found.
    form.MrySelectPrintMEenuItem->trigger();
    setPrintDialogHook(hook);
    QStringList printed{record.title};
    for (const PrintedLine& line : record.allLines())
        printed << line.text;
    places.push_back({"the print of a range of memory", printed});

    // The line under the address of Move to your specified address in memory: a number as the
    // introduction's example has it, then a text that is no number.
    const auto converted = std::find_if(quotes.begin(), quotes.end(),
                                        [](const QString& q) { return q.contains(u"１０進数"_s); });
    ASSERT_NE(converted, quotes.end());
    form.MoveToMryAdrMenuItem->trigger();
    ASSERT_NE(MoveToAdrForm, nullptr);
    ASSERT_TRUE(MoveToAdrForm->isVisible());
    for (const QString& typed : {converted->section(u'：', 0, 0), u"12x"_s}) {
        MoveToAdrForm->AdrEdit->setText(typed);
        MoveToAdrForm->OkBitBtn->click();
        wholeTexts.push_back(
            {"the line under the address after Move to", MoveToAdrForm->MsgLabel3->text()});
    }
    MoveToAdrForm->CancelBitBtn->click();

    for (const auto& [place, texts] : places) {
        const bool named = std::any_of(quotes.begin(), quotes.end(), [&](const QString& q) {
            return std::any_of(texts.begin(), texts.end(),
                               [&](const QString& t) { return t.contains(q); });
        });
        EXPECT_TRUE(named) << place << ":\n" << texts.join(u'\n').toStdString();
    }
    ASSERT_EQ(wholeTexts.size(), 3u);
    for (const auto& [place, text] : wholeTexts)
        EXPECT_TRUE(quotes.contains(text.simplified())) << place << ": " << text.toStdString();
}

// The heads the findings page names for a finding without a line, in each language.
TEST_F(HelpTruthRun, AFindingAboutTheWholeFileNamesNoLine)
{
    for (bool english : {true, false}) {
        SCOPED_TRACE(english);
        setLanguage(english);
        const QStringList codes = codesWithId(u"messages.html"_s, english, u"heads"_s);
        const auto head = std::find_if(codes.begin(), codes.end(),
                                       [](const QString& c) { return c.contains(u"START"_s); });
        ASSERT_NE(head, codes.end());
        form.Memo->setPlainText(
            u"        LD      GR1,A\n        RET\nA       DC      1\n        END"_s);
        form.AssembleActionExecute();
        const QStringList rows = errorRows();
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                                [&](const QString& row) { return row.simplified() == *head; }))
            << head->toStdString() << "\n"
            << rows.join(u'\n').toStdString();
    }
}

} // namespace
