// Tests of the main window's hints in both languages, status tips and the help commands.
#include "controller/tmainform.h"
#include "dialogs/help_pages.h"
#include "mainwindow/tmform.h"
#include "platform_ui/hints.h"
#include "platform_ui/panel_status_bar.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QToolButton>

#include "support/help_folder.h"
#include "support/quiet_form.h"
#include "support/url_recorder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each test gets a fresh form, which q owns. The tests read hintOf as a short part and a long part
// joined by '|', with the long part matching the status tip.
class HintSets : public ::testing::Test {
protected:
    QuietForm q;
    // f is bound to q's form, so q must stay declared before f, because members are initialised in
    // declaration order.
    TMForm& f = q.form;
};

// In English the item has no short hint and only a status text. In Japanese the same text goes to
// both the tool tip and the status tip.
TEST_F(HintSets, RiskyRunHintIsStatusTextOnlyInEnglishAndBothInJapanese)
{
    f.OnMenuItemENUClick();
    EXPECT_TRUE(shortHint(hintOf(f.RunRiskyFastMenuItem)).isEmpty());
    EXPECT_EQ(f.RunRiskyFastMenuItem->statusTip(),
              u"In the case your Vorkenta stops responding, call Task Manager with "
              u"Ctrl+Shift+Esc or Ctrl+Alt+Delete keys on, end the Vorkenta itself."_s);
    f.OnMenuItemJPNClick();
    const QString japanese =
        u"最速実行だがリスクがある。 "
        u"注意：暴走や無限ループから抜け出すことはできない。「Esc」キイは"
        u"機能しない。 固まった場合は「タスクバー」にある「タスクマネージャ」から「タスクの終了」を"
        u"選択する。"_s;
    EXPECT_EQ(f.RunRiskyFastMenuItem->toolTip(), japanese);
    EXPECT_EQ(f.RunRiskyFastMenuItem->statusTip(), japanese);
}

TEST_F(HintSets, RunAndAssembleHintsInBothLanguagesReachTheirControls)
{
    // The Japanese set is applied first, so the English assertions further down show that
    // switching back replaces these hints.
    f.OnMenuItemJPNClick();
    EXPECT_EQ(
        hintOf(f.AssembleAction),
        u"アセンブル|アセンブルボタン： 表示中のプログラム（ソースコード）を機械語（バイナリコー"
        u"ド）に変換します｡  ソースコードを自動保存した後アセンブルを行います。"_s);
    EXPECT_EQ(hintOf(f.RunAutoStepAgainAction),
              u"連続実行再開|連続実行再開ボタン： 連続実行を再開します。"_s);
    // Controls linked to an action follow its status text.
    EXPECT_EQ(f.RunAutoStepAgainMenuItem->statusTip(),
              u"連続実行再開ボタン： 連続実行を再開します。"_s);
    // The button has a hint of its own in the English set only, which the switch leaves.
    EXPECT_EQ(f.RunAutoStepAgainToolButton->toolTip(), u"Run again"_s);

    f.OnMenuItemENUClick();
    EXPECT_EQ(
        hintOf(f.KExitAction),
        u"Stop comet2|Stop running the comet2 or break all the comet2 to get out of an infinite "
        u"loop.  It works well in \"Run\" mode."_s);
    // The English set gives this menu item an empty short part before '|', so only the long part
    // after it reaches the status text.
    EXPECT_EQ(
        hintOf(f.AssembleMenuItem),
        u"|Press F4 key to assemble. 右隣の「実行」の場合も内部で必ず「アセンブル」の後「実行」"
        u"に移ります。"_s);
    EXPECT_EQ(f.HaultToolButton->toolTip(), u"Forced Termination of COMET2 in Running Fast"_s);
    EXPECT_EQ(f.RunOneStepMenuItem->statusTip(),
              u"The comet2 executes one machine code everyime you click on this button. "_s);
}

// Covers labels, grids and menu items whose long part is set with no short part.
TEST_F(HintSets, LabelsGridsAndJoinedTexts)
{
    f.OnMenuItemENUClick();
    // A hint of just "|" means both parts are empty, so the status tip is empty too.
    EXPECT_EQ(hintOf(f.jKazuLabel), u"|"_s);
    EXPECT_TRUE(f.jKazuLabel->statusTip().isEmpty());
    EXPECT_EQ(f.MsgErrorStrGrid->statusTip(),
              u"If an error message, such as \"Error: line=18:\", appears, click on the line, and "
              u"the indicated line will be highlighted."_s);
    EXPECT_EQ(hintOf(f.QueryPerformanceCountMenuItem),
              u"|(Recommended) QPC Query Performance Counter by MS Windows SDK "_s);
    f.OnMenuItemJPNClick();
    EXPECT_TRUE(f.jKazuLabel->statusTip().startsWith(u"仮想マシン COMET2は"_s));
    EXPECT_EQ(
        f.MsgStrGrid->statusTip(),
        u"「注意： 78 行目：・・・」と表示された場合、その行をクリックするとソースコードの該当行"
        u"と該当メモリが表示される｡"_s);
    EXPECT_EQ(hintOf(f.QueryPerformanceCountMenuItem),
              u"|推奨：QPC Query Performance Counter MS Windows SDK の関数です。"_s);
    EXPECT_TRUE(hintOf(f.Memo).startsWith(u"|ソースコードを記述するエディタ："_s));
}

// After each switch, a copied control must carry the same hint as its source in the language just
// chosen.
TEST_F(HintSets, CopiesTakeTheSourcesHintOfTheirLanguage)
{
    f.OnMenuItemENUClick();
    EXPECT_EQ(hintOf(f.EffAdrCntBitBtn), hintOf(f.DspEffAdrCntAction));
    EXPECT_EQ(hintOf(f.EffAdrCntToolButton), hintOf(f.DspEffAdrCntAction));
    EXPECT_EQ(hintOf(f.RollBackToolButton), hintOf(f.RollBackBitBtn));
    EXPECT_EQ(hintOf(f.GoToLineToolButton), hintOf(f.GoToLineMenuItem));
    EXPECT_EQ(hintOf(f.FileInFilesToolButton), hintOf(f.FindAFileInFilesMenuItem));
    EXPECT_EQ(hintOf(f.SearchFindAFileInFilesAction), hintOf(f.FindAFileInFilesMenuItem));
    f.OnMenuItemJPNClick();
    EXPECT_EQ(hintOf(f.RollBackBitBtn), hintOf(f.RollBackToolButton));
    EXPECT_EQ(hintOf(f.EffAdrCntBitBtn), hintOf(f.EffAdrCntToolButton));
    EXPECT_EQ(hintOf(f.UndoToolButton), hintOf(f.EditUndo1));
    EXPECT_EQ(hintOf(f.MoveToMryValToolButton), hintOf(f.MoveToMryValMenuItem));
}

// A hint that exists in only one language's set stays as it was across the switch, so the last set
// that named the control wins.
TEST_F(HintSets, ControlsOfOneSetOnlyKeepTheirHintAcrossTheSwitch)
{
    f.OnMenuItemJPNClick();
    // The check for a non-empty hint keeps the comparison below from passing on two empty strings.
    const QString findJapanese = hintOf(f.FindMenuItem);
    EXPECT_FALSE(findJapanese.isEmpty());
    f.OnMenuItemENUClick();
    EXPECT_EQ(hintOf(f.FindMenuItem), findJapanese);
    const QString cutEnglish = hintOf(f.CutToolButton);
    f.OnMenuItemJPNClick();
    EXPECT_EQ(hintOf(f.CutToolButton), cutEnglish);
}

// One row per case. code goes to SetMemoHint as a QChar. lang goes to setLanguage: the table uses
// 1 for English and 0 for Japanese.
struct MemoHint {
    const char* name;
    char16_t code;
    int lang;
    const char16_t* expected; // nullptr: the hint stays
};

class MemoHintTest : public HintSets, public ::testing::WithParamInterface<MemoHint> {};

TEST_P(MemoHintTest, EditorHintByCode)
{
    const MemoHint& c = GetParam();
    MainForm->setLanguage(c.lang);
    // Seeding "before" separates a code that sets an empty hint ("|") from one that changes
    // nothing.
    setHint(f.Memo, u"before"_s);
    MainForm->SetMemoHint(QChar(c.code));
    // A null expected value means the seeded hint must survive.
    EXPECT_EQ(hintOf(f.Memo), c.expected ? QString::fromUtf16(c.expected) : u"before"_s);
}

// Code '0' clears the hint in either language, since its row has no language-specific text. Code
// '3' leaves the editor's hint untouched.
const MemoHint kMemoHints[] = {
    {"NoneInEditorView", u'0', 1, u"|"},
    {"DoubleClickEnglish", u'1', 1,
     u"|Do double-clicking on a line of code, the coresponding address will be highlighted in "
     u"memory.  And vice versa with single-clicking."},
    {"DoubleClickJapanese", u'1', 0,
     u"|カーソルのある行をダブルクリックすると対応するメモリのアドレスとその内容が表示される｡  "
     u"逆はシングルクりックで可能。"},
    {"NextExecutedEnglish", u'2', 1,
     u"|The highlighted code is executed next.  At the same time, the highlighted general register "
     u"gets updated.  They are all synchronized in time. ソースコードとメモリとレジスタとその他は"
     u"連動して同時に実行する。 つまり同期（シンクロナイズ）している。"},
    {"NextExecutedJapanese", u'2', 0,
     u"|青色表示の行を次に実行する。  ソースコードとメモリとレジスタとその他は連動して同時に実行"
     u"される。 つまり同期（シンクロナイズ）している。"},
    {"OtherCodeChangesNothing", u'3', 0, nullptr},
};

// Each test takes its name from the row's name, so names must be unique and valid gtest
// identifiers.
INSTANTIATE_TEST_SUITE_P(Codes, MemoHintTest, ::testing::ValuesIn(kMemoHints),
                         [](const auto& info) { return std::string(info.param.name); });

// A status tip reaches only panel 0 of StatusBar2, and StatusBar1 keeps no message.
TEST_F(HintSets, StatusTipsGoToTheSecondStatusBarOnly)
{
    f.OnMenuItemENUClick();
    QStatusTipEvent over(f.MsgErrorStrGrid->statusTip());
    QApplication::sendEvent(f.MsgErrorStrGrid, &over);
    EXPECT_EQ(f.StatusBar2->panelText(0), f.MsgErrorStrGrid->statusTip());
    EXPECT_TRUE(f.StatusBar1->currentMessage().isEmpty());
    // The empty tip is sent to another widget, Memo, and still clears the panel. This shows the
    // panel follows the event's text, not the widget that sent it.
    QStatusTipEvent away{QString()};
    QApplication::sendEvent(f.Memo, &away);
    EXPECT_TRUE(f.StatusBar2->panelText(0).isEmpty());
}

// The help commands open local pages below the current folder, in the window's language, or
// say that none is there.
class HelpCommands : public HintSets {
protected:
    // ASSERT_TRUE here leaves only putPage. The calling test goes on, with the fatal failure
    // recorded.
    void putPage(const QString& page) { ASSERT_TRUE(folder_.putPage(page)); }
    QUrl pageUrl(const QString& page, bool english) const { return folder_.pageUrl(page, english); }
    // The flag picks the same menu handlers the user would click, so the hints and help pages
    // switch together.
    void setLanguage(bool english)
    {
        if (english)
            f.OnMenuItemENUClick();
        else
            f.OnMenuItemJPNClick();
    }

    // The tests read opened.urls as the pages the commands asked to open, in order.
    UrlRecorder opened;

private:
    HelpFolder folder_;
};

// All five pages exist, so every command should open a page and none should raise a box.
TEST_F(HelpCommands, KeywordContextAndContentsOpenTheirPages)
{
    for (const QString& page : {u"run.html"_s, u"introduction.html"_s, u"hardware.html"_s,
                                u"specifications.html"_s, u"index.html"_s})
        putPage(page);
    // The list is cleared each round, so the comparison covers only the seven commands of that
    // language.
    for (bool english : {false, true}) {
        SCOPED_TRACE(english);
        opened.urls.clear();
        setLanguage(english);
        f.HelpToolButton->click();
        f.HelpOnHelp1->trigger();
        f.MenuItemHelpJPN->trigger();
        f.MenuItemHelpENU->trigger();
        f.HelpTopicSearch1->trigger();
        f.HelpContextAction1->trigger();
        f.MenuItemHtmlHelpClick();
        // The two language-named items open the language their labels name, in either window.
        EXPECT_EQ(f.MenuItemHelpJPN->text(),
                  english ? u"View Help JPN (&H)"_s : u"日本語のヘルプ (&H)"_s);
        EXPECT_EQ(f.MenuItemHelpENU->text(),
                  english ? u"CASL2 Spec. ENU (&S)"_s : u"英語の CASL2 仕様書 (&E)"_s);
        EXPECT_EQ(
            opened.urls,
            (QList<QUrl>{pageUrl(u"run.html"_s, english), pageUrl(u"introduction.html"_s, english),
                         pageUrl(u"hardware.html"_s, false),
                         pageUrl(u"specifications.html"_s, true), pageUrl(u"index.html"_s, english),
                         pageUrl(u"index.html"_s, english), pageUrl(u"index.html"_s, english)}));
    }
    // No box came up in either language because every page was found.
    EXPECT_TRUE(q.boxes.texts.isEmpty());
}

// No pages exist, so the two commands each give a box, in the language in force when that command
// ran: Japanese first, then English.
TEST_F(HelpCommands, WithoutThePagesABoxSaysSoInTheWindowsLanguage)
{
    f.OnMenuItemJPNClick();
    f.HelpToolButton->click();
    f.OnMenuItemENUClick();
    f.MenuItemHtmlHelpClick();
    EXPECT_TRUE(opened.urls.isEmpty());
    ASSERT_EQ(q.boxes.texts.size(), 2);
    EXPECT_TRUE(q.boxes.texts[0].startsWith(u"このヘルプのページはありません：\n"_s));
    EXPECT_TRUE(q.boxes.texts[1].startsWith(u"This help page is not available:\n"_s));
}

TEST_F(HelpCommands, OnlineSupportOpensTheLocalSupportPageOfTheWindowsLanguage)
{
    putPage(u"support.html"_s);
    f.OnMenuItemENUClick();
    f.OnlineHelpMenuItem->trigger();
    f.OnMenuItemJPNClick();
    f.OnlineHelpMenuItem->trigger();
    EXPECT_EQ(opened.urls,
              (QList<QUrl>{pageUrl(u"support.html"_s, true), pageUrl(u"support.html"_s, false)}));
    // help::supportPageUrl must give the same URLs as the test folder's pageUrl for both
    // languages.
    EXPECT_EQ(opened.urls, (QList<QUrl>{help::supportPageUrl(true), help::supportPageUrl(false)}));
    EXPECT_TRUE(q.boxes.texts.isEmpty());
}

} // namespace
