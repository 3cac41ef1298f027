// Tests of the supervisor calls: OUT text, IN text in fast, automatic and step runs, unknown codes.
#include "foundation/run_state.h"
#include "machine/machine_fixture.h"

#include "machine/undefined_svc_counts.h"
#include "machine/word_text.h"

using namespace Qt::StringLiterals;

namespace {

class SvcTest : public MachineFixture {
protected:
    SvcTest()
    {
        // Each OUT window call is appended in order, so a test can compare the whole sequence of
        // shown texts.
        view.onShowOutWindow = [this](const QString& text) { outTexts.append(text); };
        // The IN prompt records the default text it was offered and answers with typed, which
        // stays empty unless a test sets it before the call.
        view.onAskInText = [this](const QString& defaultText) {
            inDefaults.append(defaultText);
            return typed;
        };
        // Each count the machine reports through onDspINMoved is kept in order.
        view.onDspINMoved = [this](int n) { moved.push_back(n); };
    }

    QStringList outTexts;
    QStringList inDefaults;
    QString typed;
    std::vector<int> moved;
};

// Memory 100 on holds 'A', 'B', U+3042, 'D'; GR1 gives the start and GR2 the address of the length
// word at 200. Length 3 gives the first three, a length of 0 or below gives an empty text, and a
// start of 6799 reads 6799 and then the clamped slot, both zero here.
TEST_F(SvcTest, OutShowsTheCountedCharactersCappedAndClamped)
{
    comet2& m = newMachine();
    load(100, {'A', 'B', 0x3042, 'D'});
    struct Case {
        int length;
        int gr1;
        QString text;
    };
    const Case cases[] = {
        {3, 100, u"ABあ"_s},
        {0, 100, QString()},
        {-4, 100, QString()},
        {2, 6799, QString(2, QChar(0))},
    };
    for (const Case& c : cases) {
        // The length word is rewritten on each pass because GR2 keeps pointing at 200.
        load(200, {c.length});
        m.SetRegWord(1, c.gr1);
        m.SetRegWord(2, 200);
        EXPECT_EQ(m.svcOutText(), c.text) << c.length;
    }
    // A length past 279, or a start set below 0 by hand, reads through the clamp.
    load(200, {5000});
    m.SetRegWord(1, 6790);
    EXPECT_EQ(m.svcOutText().size(), comet2::kMaxOutChars);
    // GR1 at -3 clamps to the slot kMaxMemory, so setting only that slot to 'Z' makes all three
    // characters 'Z'.
    m.SetRegWord(1, -3);
    load(200, {3});
    m.SetMryVal(comet2::kMaxMemory, 'Z');
    EXPECT_EQ(m.svcOutText(), u"ZZZ"_s);
    // Only the fast and step handlers reach the OUT window, each once; the svcOutText calls above
    // show nothing there.
    m.svc5f0(2);
    m.svc5f0Step(2);
    EXPECT_EQ(outTexts, (QStringList{u"ZZZ"_s, u"ZZZ"_s}));
}

// GR1 is the buffer (100) and GR2 the length word (90). The 300 typed characters are cut to 256,
// so the length word is 256, the last character lands at 355 and 356 stays 0. The prompt was
// offered the view's last text, and the accepted text replaces it.
TEST_F(SvcTest, FastInWritesTheLengthAndEveryCharacterAtOnce)
{
    comet2& m = newMachine();
    view.inEditText = u"last"_s;
    typed = QString(300, u'x');
    m.SetRegWord(1, 100);
    m.SetRegWord(2, 90);
    m.svc5f0(0xBB01);
    EXPECT_EQ(inDefaults, QStringList{u"last"_s});
    EXPECT_EQ(m.GetMryVal(90), 256) << "an input is cut to 256 characters";
    EXPECT_EQ(m.GetMryVal(100 + 255), 'x');
    EXPECT_EQ(m.GetMryVal(100 + 256), 0);
    EXPECT_EQ(view.inEditText, QString(256, u'x'));
    EXPECT_EQ(mry()->cell(memgrid::kWordCol, 100), wordtext::wordColumnText('x'));
}

// From Paused the step handler returns 0, switches the run kind to InTextPerStep and leaves the IN
// timer off. From Ready with OneInstruction it returns -1, keeps the run kind and shows one error
// box quoting the address and the AtWork value.
TEST_F(SvcTest, StepModeWaitsForPressesAndAWrongStateIsReported)
{
    comet2& m = newMachine();
    typed = u"a"_s;
    currentRunState().place(Work::Paused);
    EXPECT_EQ(m.svc5f0Step(0xBB01), 0);
    EXPECT_EQ(currentRunState().RunKind(), StepKind::InTextPerStep);
    EXPECT_FALSE(view.inTimerOn);
    currentRunState().place(Work::Ready);
    currentRunState().place(StepKind::OneInstruction);
    EXPECT_EQ(m.svc5f0Step(0xBB01), -1);
    EXPECT_EQ(currentRunState().RunKind(), StepKind::OneInstruction);
    EXPECT_EQ(boxes.texts,
              QStringList{u"Error of else!\nThe adrEf=#BB01\nAtWork=1\nThe value of "
                          u"'AtWork' is not suitable.\n\nmSVC5f0...   4BE3DDE91BEF"_s});
}

// Each handler counts the undefined codes of the whole process, across machines and languages:
// the first two get a notice, the third none. Each case starts as a new process would, with no
// code met, whichever case ran before it.
class UndefinedSvcTest : public SvcTest, public ::testing::WithParamInterface<int> {};

// Builds the expected fast-run notice: language 1 gives the English text and any other value the
// Japanese one; count is how many undefined codes the fast handler has met so far.
QString fastNotice(int language, int count)
{
    return language == 1 ? u"svc 3 is not defined in instructions.\nIt works as NOP does.\n"_s +
                               QString::number(count) + u" 456\nsvc5f0(); mSVC5f0  7E2052EE"_s
                         : u"svc 3 は仕様に記述がないので、\nCASL2 Vorkenta では NOP "
                           u"命令と同じ動作をします。\n"_s +
                               QString::number(count) + u" 456\nsvc5f0(); mSVC5f0  7E205263"_s;
}

// Builds the expected step-run notice, with the code written as the four hex digits in hex and the
// step handler's running count.
QString stepNotice(int language, int count, const QString& hex)
{
    return language == 1 ? u"svc #"_s + hex +
                               u" is not defined by the CASL2 Specifications.\nSo it does the "
                               u"same operation that NOP does on comet2.\n"_s +
                               QString::number(count) + u" 26C72EE9"_s
                         : u"svc #"_s + hex +
                               u" は仕様に記述がないので、\nCASL2 Vorkenta では NOP "
                               u"命令と同じ動作をします。\n"_s +
                               QString::number(count) + u" 26C72ED9"_s;
}

// Sequence: fast 3 and step 3 in the first language, each at count 1. A new machine then runs fast
// 3 and step 0xFFFF at count 2 in the second language, and fast 3 and step 3 again at count 3. So
// four boxes appear, and each handler ends at 3.
TEST_P(UndefinedSvcTest, CodesAreAnnouncedTwicePerHandler)
{
    ASSERT_EQ(undefinedSvcCounts(), UndefinedSvcCounts{}) << "a count left by another test";
    const int first = GetParam();
    // 1 - first flips 1 to 0 and 0 to 1, so the second machine always uses the other language.
    const int second = 1 - first;
    view.setLanguage(first);
    // The machine takes its language from the view when it is built, which is why a new machine
    // follows each setLanguage.
    newMachine();
    EXPECT_EQ(machine->isEnglish(), first);
    machine->svc5f0(3);
    machine->svc5f0Step(3);
    view.setLanguage(second);
    newMachine();
    machine->svc5f0(3);
    machine->svc5f0Step(0xFFFF);
    machine->svc5f0(3);
    machine->svc5f0Step(3);
    EXPECT_EQ(boxes.texts, (QStringList{fastNotice(first, 1), stepNotice(first, 1, u"0003"_s),
                                        fastNotice(second, 2), stepNotice(second, 2, u"FFFF"_s)}));
    ASSERT_EQ(boxes.requests.size(), 4);
    // The fast run's caption is the same in both languages.
    const auto stepCaption = [](int language) { return language == 1 ? u"Note!"_s : u"注意！"_s; };
    EXPECT_EQ(boxes.requests[0].caption, u"注意！"_s);
    EXPECT_EQ(boxes.requests[1].caption, stepCaption(first));
    EXPECT_EQ(boxes.requests[3].caption, stepCaption(second));
    EXPECT_EQ(boxes.requests[0].icon, MsgIcon::Information);
    // The third code of each handler is still counted although it shows no box.
    EXPECT_EQ(undefinedSvcCounts(), (UndefinedSvcCounts{3, 3}));
}

// Runs the test once with English first (1) and once with Japanese first (0); the name generator
// labels each run.
INSTANTIATE_TEST_SUITE_P(EitherLanguageFirst, UndefinedSvcTest, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 1 ? "EnglishFirst" : "JapaneseFirst";
                         });

} // namespace
