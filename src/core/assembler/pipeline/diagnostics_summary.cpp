// The driver gathers the findings of the five checker objects, adds a summary
// in the user's language and writes it into the two message grids.
#include "assembler/intake/take_prg_out.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"
#include "assembler/pipeline/game.h"
#include "assembler/pipeline/label_list.h"
#include "assembler/pipeline/prg_table.h"
#include "foundation/asm_setting.h"
#include "foundation/time_vcl.h"
#include "machine/main_window_view.h"
#include "platform/random.h"
#include "platform/string_grid.h"

#include <array>
#include <ctime>
#include <utility>

using namespace Qt::StringLiterals;

// One counter per tip routine, zero at start; tipDrawn raises the routine's counter on each call
// and never resets it.
int Game::TipCounter[Game::kTipRoutines] = {};

namespace {

// The read and assemble time differences in that order, followed by the key names so the reader
// can tell the two numbers apart.
QString timeLine()
{
    return u"("_s + pTimeVcl->TimeDiffText("ReadFileTime") + u", "_s +
           pTimeVcl->TimeDiffText("AssembleTime") + u")=(ReadFileTime, AssembleTime)"_s;
}

QString tipHeadJ()
{
    return u"メモ：　エラー、警告　文の中に「55 行目」と表示があれば、その行をクリックしてください。  "_s;
}

QString tipHeadE()
{
    return u"(Note: When you find, for example, a line of 'line=15' here, "_s;
}

} // namespace

// The order here fixes the order in which each object's messages reach the grids.
std::array<Tool*, 5> Game::CheckerObjects()
{
    return {pTakePrgOut, pCorrectScode, pBasicData, pLabelList, pPrgTable};
}

// Sums every object's four counters into the totals and zeroes them on the objects. It then
// gathers all full messages before any limited ones, and clears both lists on each object so that
// a later gather cannot show them twice. Always returns 0.
int Game::GatherMsgs()
{
    const auto objects = CheckerObjects();
    ErrorKazu = WarningKazu = NoteKazu = MemoKazu = 0;
    for (Tool* t : objects) {
        ErrorKazu += t->ErrorKazu;
        WarningKazu += t->WarningKazu;
        NoteKazu += t->NoteKazu;
        MemoKazu += t->MemoKazu;
        t->ErrorKazu = t->WarningKazu = t->NoteKazu = t->MemoKazu = 0;
    }
    // The window reads the error total from here when the command returns.
    currentView().SetAsmFindingKazu(ErrorKazu, WarningKazu, NoteKazu, MemoKazu);
    mslMsg.clear();
    for (Tool* t : objects)
        AddAllLinesOf(t->mslMsg);
    // The limit applies to each object on its own: with a setting of 10, two objects holding 30
    // limited lines each show 20 lines together. Any setting of 51 or more shows them all.
    const int shown = pAsmSetting->GetMaxNoRefLabelWarnKazu();
    for (Tool* t : objects) {
        if (shown >= 51)
            AddAllLinesOf(t->mslMsgLimited);
        else
            AddFirstLinesOf(t->mslMsgLimited, shown);
    }
    for (Tool* t : objects)
        t->mslMsg.clear();
    for (Tool* t : objects)
        t->mslMsgLimited.clear();
    return 0;
}

bool Game::tipDrawn(TipRoutine routine, int modulus) const
{
    // The counter is raised before the test. randomInt() % 2 can only match a remainder of 0 or 1,
    // so with modulus 15 only counts such as 15 or 16 can show the tip, and then on a coin flip.
    // Reseeding from the clock's seconds on each call gives the same draw to calls made within the
    // same second.
    const int c = ++TipCounter[routine];
    seedRandom(static_cast<unsigned>(std::time(nullptr)));
    return randomInt() % 2 == c % modulus;
}

// Names the non-error kinds that are present, then a closing suffix; empty when all three counts
// are zero.
QString Game::findingKindsText(bool english) const
{
    QString x;
    if (WarningKazu > 0)
        x += english ? u"Warnig "_s : u"警告 "_s;
    if (NoteKazu > 0)
        x += english ? u"Note "_s : u"注意 "_s;
    if (MemoKazu > 0)
        x += english ? u"Memo "_s : u"メモ "_s;
    if (!x.isEmpty())
        x += english ? u" : "_s : u"が ある。 下段に表示。"_s;
    return x;
}

void Game::appendCountLines(bool english)
{
    // Zero counts give no line. English puts the count after the words ("Note(s): 3") and Japanese
    // puts it before them.
    const std::array<std::pair<int, QString>, 3> lines = {{
        {WarningKazu, english ? u"Warning(s): "_s : u" 個の 警告 がある。 "_s},
        {NoteKazu, english ? u"Note(s): "_s : u" 個の 注意 がある。 "_s},
        {MemoKazu, english ? u"Memo(s): "_s : u" 個の メモ がある。 "_s},
    }};
    for (const auto& [count, words] : lines)
        if (count > 0)
            mslMsg.append(english ? words + QString::number(count)
                                  : QString::number(count) + words);
}

void Game::showTitle(bool english, bool toErrorGrid)
{
    // The title is blanked before the error grid is filled and set only afterwards. Both grids are
    // filled from the same gathered list.
    MainWindowView& form = currentView();
    // Every summary names success in the title: the error count shows in the grids.
    const QString text = english ? u"Successfully Assembled! "_s : u"アセンブル成功！   "_s;
    form.DspTitleCasl2(QString(), QString());
    if (toErrorGrid)
        MsgListToGrid(form.GetMsgErrorStrGrid(), 1, 0);
    form.DspTitleCasl2(text, findingKindsText(english));
    StringGrid& grid = form.GetMsgStrGrid();
    MsgListToGrid(grid, 1, 0);
    form.ParkGridSelection(&grid);
}

// The caller's text is ignored; the wording is fixed English.
void Game::DspDebugMsgENU(const QString&)
{
    pTimeVcl->AssembleEndTime();
    GatherMsgs();
    mslMsg.append(QString());
    // One error gives "1 error is detected."; three give "3 errors are detected."
    mslMsg.append(ErrorKazu == 1 ? u"1"_s + u" error is detected."_s
                                 : QString::number(ErrorKazu) + u" errors are detected."_s);
    mslMsg.append(QString());
    appendCountLines(true);
    mslMsg.append(u"Correct the code and assemble again."_s);
    mslMsg.append(timeLine());
    // The English routines draw with modulus 15 and the Japanese ones with 11.
    if (tipDrawn(TipDebugENU, 15)) {
        mslMsg.append(QString());
        mslMsg.append(tipHeadE());
        mslMsg.append(
            u"       click on the line of 'line=15', and the line 15 will be highlighted.)"_s);
    }
    showTitle(true, true);
}

void Game::DspDebugMsgJPN(const QString& text)
{
    pTimeVcl->AssembleEndTime();
    GatherMsgs();
    mslMsg.append(QString());
    // The caller's text follows the error count directly, so it carries its own spacing and
    // wording.
    mslMsg.append(u"* "_s + QString::number(ErrorKazu) + text);
    mslMsg.append(QString());
    appendCountLines(false);
    // The time line measures up to here.
    pTimeVcl->AssembleEndTime();
    mslMsg.append(u"修正の後再度アセンブルする。  "_s);
    mslMsg.append(timeLine());
    if (tipDrawn(TipDebugJPN, 11)) {
        mslMsg.append(QString());
        mslMsg.append(tipHeadJ());
        mslMsg.append(u"        55 行目に自動的に移動しハイライト表示します。　便利です。"_s);
    }
    showTitle(false, true);
}

// Success leaves the error grid untouched and writes no error line, only the counts of the other
// kinds.
void Game::DspSuccessMsgENU(const QString&)
{
    pTimeVcl->AssembleEndTime();
    GatherMsgs();
    mslMsg.append(QString());
    appendCountLines(true);
    if (tipDrawn(TipSuccessENU, 15))
        mslMsg.append(tipHeadE() +
                      u"click on the line of 'line=15', and the line 15 will be highlighted.)"_s);
    showTitle(true, false);
}

void Game::DspSuccessMsgJPN(const QString&)
{
    pTimeVcl->AssembleEndTime();
    GatherMsgs();
    mslMsg.append(QString());
    appendCountLines(false);
    if (tipDrawn(TipSuccessJPN, 11)) {
        mslMsg.append(QString());
        mslMsg.append(tipHeadJ() +
                      u"そうすると、55 行目に自動的に移動しハイライト表示します。 便利です。"_s);
    }
    showTitle(false, false);
}
