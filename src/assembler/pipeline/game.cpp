// The driver of one command: resets, a new machine, the passes of the assembler
// in their fixed order, and the link and load of a source without errors.
#include "assembler/pipeline/game.h"

#include "assembler/intake/take_prg_out.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"
#include "assembler/pipeline/label_list.h"
#include "assembler/pipeline/prg_table.h"
#include "foundation/asm_setting.h"
#include "foundation/main_window_view.h"
#include "foundation/time_vcl.h"
#include "machine/comet2.h"
#include "platform/string_grid.h"

#include <algorithm>
#include <array>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

comet2* currentMachine()
{
    MainWindowView* view = mainWindowView();
    return view ? view->CurrentMachine() : nullptr;
}

// What one check pass adds to: the message lists and counters of every checker
// and the reference counts. The pass reads none of them except through the
// error total and the set of referenced programs, so two runs that start with
// the same referenced programs and add the same findings do exactly the same.
struct PassTally {
    struct Lists {
        QStringList msg;
        QStringList limited;
        int counters[4] = {};
    };
    std::array<Lists, 6> tools;
    std::array<int, CorrectScode::kLineSlots> lineRefs{};
    std::array<int, TBasicData::kPrgSlots> prgRefs{};
    std::array<int, TBasicData::kPrgSlots> inUse{};
    std::array<int, LabelList::kRowSlots> labelRefs{};
};

// Whether the same programs are referenced at both tallies (a count above 0).
bool sameReferenced(const PassTally& a, const PassTally& b)
{
    for (size_t p = 0; p < a.prgRefs.size(); ++p)
        if ((a.prgRefs[p] != 0) != (b.prgRefs[p] != 0))
            return false;
    return true;
}

std::array<Tool*, 6> checkers(Game& driver)
{
    return {pCorrectScode, pTakePrgOut, pBasicData, pLabelList, pPrgTable, &driver};
}

PassTally takeTally(Game& driver)
{
    PassTally t;
    const std::array<Tool*, 6> tools = checkers(driver);
    for (size_t i = 0; i < tools.size(); ++i) {
        // Implicitly shared: the copies cost nothing until the lists grow.
        t.tools[i].msg = tools[i]->mslMsg;
        t.tools[i].limited = tools[i]->mslMsgLimited;
        t.tools[i].counters[0] = tools[i]->ErrorKazu;
        t.tools[i].counters[1] = tools[i]->WarningKazu;
        t.tools[i].counters[2] = tools[i]->NoteKazu;
        t.tools[i].counters[3] = tools[i]->MemoKazu;
    }
    t.lineRefs = pCorrectScode->RefKazu;
    for (int p = 0; p < TBasicData::kPrgSlots; ++p) {
        t.prgRefs[p] = pBasicData->GetPrgRefKazu(p);
        t.inUse[p] = pPrgTable->Record(p).InUse;
    }
    for (int l = 0; l < LabelList::kRowSlots; ++l)
        t.labelRefs[l] = pLabelList->GetLineRefKazu(l);
    return t;
}

// The lines a pass appended to a list, or nothing with false when it did more than append.
bool appended(const QStringList& before, const QStringList& after, QStringList& added)
{
    if (after.size() < before.size() || !std::equal(before.begin(), before.end(), after.begin()))
        return false;
    added = after.mid(before.size());
    return true;
}

// The additions of the pass from a to b, when it only appended and added.
struct PassEffect {
    std::array<QStringList, 6> msg;
    std::array<QStringList, 6> limited;
    std::array<std::array<int, 4>, 6> counters{};
};

bool effectOf(const PassTally& a, const PassTally& b, PassEffect& e)
{
    for (size_t i = 0; i < a.tools.size(); ++i) {
        if (!appended(a.tools[i].msg, b.tools[i].msg, e.msg[i]) ||
            !appended(a.tools[i].limited, b.tools[i].limited, e.limited[i]))
            return false;
        for (int c = 0; c < 4; ++c)
            e.counters[i][c] = b.tools[i].counters[c] - a.tools[i].counters[c];
    }
    return true;
}

bool sameEffect(const PassEffect& x, const PassEffect& y)
{
    return x.msg == y.msg && x.limited == y.limited && x.counters == y.counters;
}

// Adds what `runs` more passes like the one from `last` to `now` would add. Every
// count a pass touches moves by the same step in each of them (a count the pass
// sets moves by 0), so the counts are carried on by that step.
bool replayPasses(Game& driver, const PassTally& last, const PassTally& now,
                  const PassEffect& effect, int runs)
{
    // A reference count is read back through 16 bits; stay well inside them.
    constexpr int kSafeCount = 0x4000;
    auto carried = [runs](int before, int after) {
        return static_cast<long long>(after) + static_cast<long long>(runs) * (after - before);
    };
    for (size_t l = 0; l < now.lineRefs.size(); ++l)
        if (std::llabs(carried(last.lineRefs[l], now.lineRefs[l])) >= kSafeCount)
            return false;
    for (size_t l = 0; l < now.labelRefs.size(); ++l)
        if (std::llabs(carried(last.labelRefs[l], now.labelRefs[l])) >= kSafeCount)
            return false;
    for (size_t p = 0; p < now.prgRefs.size(); ++p)
        if (std::llabs(carried(last.prgRefs[p], now.prgRefs[p])) >= kSafeCount ||
            std::llabs(carried(last.inUse[p], now.inUse[p])) >= kSafeCount)
            return false;

    const std::array<Tool*, 6> tools = checkers(driver);
    for (size_t i = 0; i < tools.size(); ++i) {
        Tool& t = *tools[i];
        for (int r = 0; r < runs; ++r) {
            t.mslMsg += effect.msg[i];
            t.mslMsgLimited += effect.limited[i];
        }
        t.ErrorKazu += runs * effect.counters[i][0];
        t.WarningKazu += runs * effect.counters[i][1];
        t.NoteKazu += runs * effect.counters[i][2];
        t.MemoKazu += runs * effect.counters[i][3];
    }
    for (size_t l = 0; l < now.lineRefs.size(); ++l)
        pCorrectScode->RefKazu[l] = static_cast<int>(carried(last.lineRefs[l], now.lineRefs[l]));
    for (int l = 0; l < LabelList::kRowSlots; ++l)
        pLabelList->SetRefKazu(l, static_cast<int>(carried(last.labelRefs[l], now.labelRefs[l])));
    for (int p = 0; p < TBasicData::kPrgSlots; ++p) {
        pBasicData->AddPrgRefKazu(
            p, static_cast<int>(carried(last.prgRefs[p], now.prgRefs[p]) - now.prgRefs[p]));
        pPrgTable->Record(p).InUse = static_cast<int>(carried(last.inUse[p], now.inUse[p]));
    }
    return true;
}

} // namespace

bool Game::FullLinkRuns = false;
int Game::RepeatedLinkRunsAdded = 0;

Game::Game()
{
    DriverEnglishFlag = pAsmSetting->IsEnglish() != 0 ? 1 : 0;
    ClearMsg();
}

Game::~Game() = default;

void Game::ClearMsgs()
{
    ErrorKazu = WarningKazu = NoteKazu = MemoKazu = 0;
    mslMsg.clear();
    mslMsgLimited.clear();
}

int Game::ErrorTotal() const
{
    return pCorrectScode->ErrorKazu + pTakePrgOut->ErrorKazu + pBasicData->ErrorKazu +
           pLabelList->ErrorKazu + pPrgTable->ErrorKazu;
}

int Game::AssemblePrologue(bool fastRun)
{
    MainWindowView* view = mainWindowView();
    if (view) {
        view->SetFileInGuard(0);
        view->ClearMemoSpans();
    }
    pCorrectScode->ResetCS();
    if (fastRun)
        pLabelList->ClearLS2();
    pBasicData->ResetBD();
    pTakePrgOut->ResetTPO();
    pTakePrgOut->ResetLangAndMsg();
    pCorrectScode->ResetAll();
    pCorrectScode->ResetBeforeAssemble();
    pLabelList->ClearLS();
    pLabelList->ResetLS();
    if (view)
        view->RenewMachine();
    int r = kErrorsFound;
    // A source with errors ends in the second call: it finds the source already read.
    while (r == kErrorsFound)
        r = Assemble();
    return r;
}

int Game::AssembleOnly()
{
    if (AssemblePrologue(false) == kStopped)
        return kStopped;
    pLabelList->ClearLS2();
    pCorrectScode->ResetCS();
    if (MainWindowView* view = mainWindowView())
        view->SetBusyState(1);
    return kAssembled;
}

int Game::stopAfterRepeatedRead()
{
    pCorrectScode->ResetCS();
    pLabelList->ClearLS2();
    if (MainWindowView* view = mainWindowView()) {
        view->SetAtWork(1);
        view->SetRunMode(1);
    }
    pTimeVcl->AssembleEndTime();
    return kStopped;
}

void Game::InitPrgInUse()
{
    TBasicData& bd = *pBasicData;
    const int s = bd.GetStartLine(0);
    bd.AddPrgRefKazu(0, 1);
    if (CorrectScode::IsLineIndex(s))
        pCorrectScode->RefKazu[s] = 1;
    pLabelList->SetRefKazu(s, 1);
    ::PrgRecord& first = pPrgTable->Record(0);
    first.Line = s;
    first.InUse = 1;
    for (int p = 0; p < bd.GetPrgKazuInFile(); ++p)
        pPrgTable->Record(p).Line = bd.GetStartLine(p);
}

int Game::Assemble()
{
    CorrectScode& cs = *pCorrectScode;
    TBasicData& bd = *pBasicData;
    TakePrgOut& tpo = *pTakePrgOut;
    LabelList& ls = *pLabelList;
    PrgTable& table = *pPrgTable;
    auto stopped = [this] { return ErrorTotal() > 0; };

    bd.SetEnglishFlag(DriverEnglishFlag);
    tpo.SetEnglishFlag(DriverEnglishFlag);
    cs.SetEnglishFlag(DriverEnglishFlag);

    // What the previous call found; on the first call of a command nothing.
    if (pAsmSetting->IsEnglish() != 0)
        DspDebugMsgENU(u"to be corrected. "_s);
    else
        DspDebugMsgJPN(u" 個の エラー があるので修正が必要です。 "_s);

    ClearMsgs();
    bd.ResetBD();
    tpo.ResetTPO();
    cs.ResetAll();
    pVersionText->Reset();
    table.ResetPrgTable();
    pTimeVcl->AssembleStart();

    const int read = tpo.FileIn(&bd);
    if (read >= 6)
        return stopAfterRepeatedRead();
    if (read >= 1)
        return kErrorsFound;
    if (tpo.EditSrcLines(&bd) > 0 || stopped())
        return kErrorsFound;
    if (tpo.CkStartEndAriNasi(&bd) != 0 || stopped())
        return kErrorsFound;
    if (tpo.CkStartEndKazu(&bd) != 0 || stopped())
        return kErrorsFound;
    tpo.SetPrgKazuToAll();
    InitPrgInUse();
    tpo.SetStartEndLinesToAll();
    if (tpo.CkNo_RET_AllPrg() != 0 || stopped())
        return kErrorsFound;
    if (tpo.CkStartEndSemiCol(&bd) != 0 || stopped())
        return kErrorsFound;

    MainWindowView* view = mainWindowView();
    if (view)
        view->ResetLineTexts();
    const int prgKazu = pAsmSetting->GetPrgKazu();
    for (int n = 0; n < prgKazu; ++n) {
        bd.SetPrgNrAtPresent(n);
        cs.SetPrgNrAtPresent(n);
        cs.CopyStartEndFromBD(n, &bd);
        cs.StartEnd(n, &bd);
    }
    if (stopped())
        return kErrorsFound;
    cs.CkCodeBetweenPrgs(&bd);
    if (stopped())
        return kErrorsFound;
    // Every violation counts an error, so the last program's result and the
    // error total together stop for any of them.
    int nameCheck = 0;
    for (int n = 0; n < prgKazu; ++n)
        nameCheck = cs.CkStartPrgName(n);
    if (nameCheck != 0 || stopped())
        return kErrorsFound;

    const int inFile = bd.GetPrgKazuInFile();
    pAsmSetting->SetPrgKazu(inFile);
    table.SetPrgKazuInFile(inFile);
    cs.SetPrgKazuInFile(inFile);
    if (stopped())
        return kErrorsFound;
    if (CheckEachPrg() != 0 || stopped())
        return kErrorsFound;
    if (table.CkPrgNameDouble() != 0 || stopped())
        return kErrorsFound;

    CopyLabelsToBDandLS();
    ls.CollectLabels();
    ls.CollectLabelsFromBD();
    bd.CopyPrgNames();
    if (bd.CkPrgNameDouble_newBD() != 0 || stopped())
        return kErrorsFound;
    if (view)
        view->CopyBdLines(&bd);
    if (stopped())
        return kErrorsFound;
    if (bd.SetAbAdrAtStart() != 0 || stopped())
        return kErrorsFound;
    ls.CkUnreferencedLabels();
    bd.CkUnreferencedPrg();
    if (stopped())
        return kErrorsFound;
    cs.CopyLabelsToBD(&bd);

    comet2* mm = currentMachine();
    if (LinkAndLoad(mm) != 0 || stopped())
        return kErrorsFound;
    if (view)
        view->BuildSourceViews();
    pTimeVcl->AssembleEndTime();

    if (view)
        view->DspTitleCasl2(DriverEnglishFlag ? u"Assembled!"_s : u"アセンブル完了"_s, QString());
    if (DriverEnglishFlag)
        DspSuccessMsgENU(u"Successfully Assembled!"_s);
    else
        DspSuccessMsgJPN(u"アセンブル完了"_s);
    if (view)
        view->SetMsgWarnPanelRows(static_cast<int>(mslMsg.size()) + 1);
    pTimeVcl->AssembleEndTime();
    if (stopped())
        return kErrorsFound;

    ApplyMryShokika(mm);
    ls.CollectLabels();
    ls.SetLineRefAndAdr();
    if (mm) {
        mm->DspMryStrGrid();
        if (view) {
            // A grid left scrolled elsewhere, by an earlier source, shows the new program.
            view->ScrollMryStrGrid(view->GetBinCodeOffsetPoint());
            view->SetMaxDefinedMemory(mm->get_max_memory());
        }
        MakeLabelTable(mm);
    }
    pTimeVcl->LinkEnd();
    if (StringGrid* grid = view ? view->GetMsgStrGrid() : nullptr)
        grid->setCell(1, 0,
                      u"Successfully Assembled!  "_s + u"("_s +
                          pTimeVcl->TimeDiffText("ReadFileTime") + u", "_s +
                          pTimeVcl->TimeDiffText("AssembleTime") + u", "_s +
                          pTimeVcl->TimeDiffText("LinkTime") +
                          u")=(Read File,  Assemble,  Link and Display) Time,  "_s);
    return kAssembled;
}

int Game::CheckEachPrg()
{
    CorrectScode& cs = *pCorrectScode;
    TBasicData& bd = *pBasicData;
    PrgTable& table = *pPrgTable;
    auto stopped = [this] { return ErrorTotal() > 0; };
    int r = 0;
    const int prgKazu = bd.GetPrgKazuInFile();
    for (int n = 0; n < prgKazu; ++n) {
        cs.ResetDcPerPrg();
        cs.ClearDcMryVal();
        cs.ClearLiteMryVal();
        cs.CopyStartEndFromBD(n, &bd);
        bd.SetPrgNrAtPresent(n);
        cs.SetPrgNrAtPresent(n);

        if ((r = cs.StartEnd(n, &bd)) != 0)
            return r;
        if (stopped())
            return 0;
        if ((r = cs.FindDefLine(n, &bd)) < 0 || stopped())
            return r;
        cs.EditLiteralBlanks(n, &bd);
        bd.CopySrcRowsOfPrg(n);
        cs.CutComment(n, &bd);
        if ((r = cs.CkLabel(n)) != 0)
            return r;
        if (stopped())
            return 0;
        if ((r = cs.CkLabelDouble(n)) != 0)
            return r;
        if (stopped())
            return 0;
        bd.CopyLabels();
        bd.SetPrgName(n);
        if (n == prgKazu - 1)
            bd.SetAllPrgNames();
        if ((r = cs.CkOpcodeField(n, &bd)) != 0)
            return r;
        if (stopped())
            return 0;
        if ((r = cs.CkNopSemiColon(n)) != 0)
            return r;
        if (stopped())
            return 0;
        cs.CkLiteral(n, &bd);
        cs.EditLiteralStr(n, &bd);
        cs.SetOprndField(n, &bd);
        cs.SplitOprnds(n);
        cs.OpCk(n);
        if (stopped())
            return 0;
        if ((r = cs.CkStrConst(n, &bd)) != 0)
            return r;
        if (stopped())
            return 0;
        if ((r = cs.CkDCDS(n, &bd)) != 0)
            return r;
        if (stopped())
            return 0;
        if ((r = cs.DcdsWordKazu(n, &bd)) != 0 || stopped())
            return r;
        r = cs.dcds_memory_in(n);
        if (stopped())
            return r;
        cs.SetLabelRelAdr(n);
        if ((r = cs.AdrCkByOpcode(n, &bd)) > 0 || stopped())
            return r;
        cs.DetUnLinkedPrg(n);
        if ((r = cs.CkMaxMemory(n)) > 0 || stopped())
            return r;

        if (bd.IsPrgInUse(n)) {
            const int size = GetMrySize(n, currentMachine());
            table.SetPrgAbAdr(n);
            table.Record(n).MrySize = size;
            cs.CkStartPrgName(n);
            cs.SetPrgDcWordKazu(n, cs.GetDcWordKazu());
            cs.SetPrgLiteWordKazu(n, cs.GetLiteWordKazu());
            table.CopyDcMryVal(n);
            table.CopyLiteMryVal(n);
            cs.SetLabelAbAdr(n);
            pLabelList->CollectLabelsOfPrg(n);
        }
    }
    return r;
}

int Game::LinkAndLoad(comet2* machine)
{
    CorrectScode& cs = *pCorrectScode;
    TBasicData& bd = *pBasicData;
    PrgTable& table = *pPrgTable;
    const int n = bd.GetPrgKazuInFile();
    for (int p = 0; p < n; ++p)
        if (bd.IsPrgInUse(p))
            SetMemoryAbAdr(p, machine);
    cs.ClearDcLineKazu();
    cs.ClearOperandDc();
    // Every run checks all programs again, now with their start addresses, so the
    // second words that name another program get the placed addresses. Once two
    // runs have started from the same referenced programs and added the same
    // findings, the rest would repeat the second exactly: their findings and
    // counts are added without checking the source again.
    RepeatedLinkRunsAdded = 0;
    PassTally before = takeTally(*this);
    PassTally beforePrevious; // the tally before the run before
    PassEffect previous;
    bool previousKnown = false;
    for (int run = 0; run < n; ++run) {
        if (CheckEachPrg() != 0 || ErrorTotal() > 0)
            return kErrorsFound;
        if (FullLinkRuns || run + 1 >= n)
            continue;
        PassTally now = takeTally(*this);
        PassEffect effect;
        const bool known = effectOf(before, now, effect);
        if (run >= 1 && known && previousKnown && sameEffect(previous, effect) &&
            sameReferenced(before, beforePrevious) && sameReferenced(now, before) &&
            replayPasses(*this, before, now, effect, n - 1 - run)) {
            RepeatedLinkRunsAdded = n - 1 - run;
            break;
        }
        previous = std::move(effect);
        previousKnown = known;
        beforePrevious = before;
        before = std::move(now);
    }
    cs.CkUndefAdrConstOfLAD();
    // The second load is the one that stays.
    for (int p = 0; p < n; ++p)
        if (bd.IsPrgInUse(p))
            SetMemoryAbAdr(p, machine);
    for (int p = 0; p < n; ++p)
        if (bd.IsPrgInUse(p))
            table.MarkRefLabels(p);
    for (int p = 0; p < n; ++p)
        if (bd.IsPrgInUse(p))
            table.CkCallAdrConst(p);
    return 0;
}
