// The driver of one command: resets, a new machine, the passes of the assembler
// in their fixed order, and the link and load of a source without errors.
#include "assembler/pipeline/game.h"

#include "assembler/intake/take_prg_out.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"
#include "assembler/pipeline/label_list.h"
#include "assembler/pipeline/listing_views.h"
#include "assembler/pipeline/prg_table.h"
#include "foundation/asm_setting.h"
#include "foundation/run_state.h"
#include "foundation/time_vcl.h"
#include "machine/assembly_listing.h"
#include "machine/comet2.h"
#include "machine/main_window_view.h"
#include "platform/string_grid.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The machine the current view holds; Assemble and CheckEachPrg ask for it after the prologue has
// renewed it, and it may be null, which the display steps of Assemble allow for.
comet2* currentMachine()
{
    return currentView().CurrentMachine();
}

} // namespace

Game::Game() : Game(PreparedSource{})
{
}

Game::Game(PreparedSource source) : source_(std::move(source))
{
    // The language is fixed once per driver from the setting and handed to three checker objects
    // at the start of every Assemble call; the debug summary there reads the setting itself.
    DriverEnglishFlag = pAsmSetting->IsEnglish() != 0 ? 1 : 0;
    ClearMsg();
}

Game::~Game() = default;

void Game::ClearMsgs()
{
    // Only the driver's own four counters and two lists are cleared; the checker objects keep
    // theirs, and those are what ErrorTotal adds up.
    ErrorKazu = WarningKazu = NoteKazu = MemoKazu = 0;
    mslMsg.clear();
    mslMsgLimited.clear();
}

int Game::ErrorTotal() const
{
    // Any nonzero counter among the five stops Assemble at its next check; warnings, notes and
    // memos never enter this sum.
    return pCorrectScode->ErrorKazu + pTakePrgOut->ErrorKazu + pBasicData->ErrorKazu +
           pLabelList->ErrorKazu + pPrgTable->ErrorKazu;
}

int Game::AssemblePrologue(bool fastRun)
{
    MainWindowView& view = currentView();
    // Reset once per command, before the loop of Assemble calls and not inside it, so what the
    // first call leaves reaches the second.
    pTakePrgOut->FileInGuard = 0;
    writableAssemblyListing().TakeEditorLines(source_.editorLines);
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
    view.RenewMachine();
    // Starting at 5656 makes Assemble run at least once. A clean source gives 0 on the first call;
    // one with errors gives 5656 and then 9999, and 9999 is returned.
    int r = kErrorsFound;
    // A source with errors ends in the second call: it finds the source already read.
    while (r == kErrorsFound)
        r = Assemble();
    return r;
}

int Game::AssembleOnly()
{
    // The prologue returns only 0 or 9999, so anything else is a finished assembly; the label list
    // and checker state are cleared again before the run state is told it is done.
    if (AssemblePrologue(false) == kStopped)
        return kStopped;
    pLabelList->ClearLS2();
    pCorrectScode->ResetCS();
    currentRunState().assemblerDone();
    return kAssembled;
}

int Game::stopAfterRepeatedRead()
{
    // Clears the checker and label state before marking the run stopped, as the end of a clean
    // AssembleOnly does, and takes the end time.
    pCorrectScode->ResetCS();
    pLabelList->ClearLS2();
    currentRunState().assemblerStopped();
    pTimeVcl->AssembleEndTime();
    return kStopped;
}

void Game::InitPrgInUse()
{
    // Called after SetPrgKazuToAll and before SetStartEndLinesToAll; it reads start lines and the
    // program count from the per-file data only.
    TBasicData& bd = *pBasicData;
    const int s = bd.GetStartLine(0);
    bd.AddPrgRefKazu(0, 1);
    // The start line can lie outside the line arrays, so the checker's count is set only for a
    // valid index; SetRefKazu does its own range check.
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
    // A pass that returns 0 yet counted an error still stops: each step below tests both its
    // result and this total.
    auto stopped = [this] { return ErrorTotal() > 0; };

    bd.SetEnglishFlag(DriverEnglishFlag);
    tpo.SetEnglishFlag(DriverEnglishFlag);
    cs.SetEnglishFlag(DriverEnglishFlag);

    // What the previous call found; on the first call of a command nothing.
    if (pAsmSetting->IsEnglish() != 0)
        DspDebugMsgENU(u"to be corrected. "_s);
    else
        DspDebugMsgJPN(u" 個の エラー があるので修正が必要です。 "_s);

    // The resets come after the summary above, which reports what the previous call left; each
    // call then starts its passes with zero counters and an empty ledger.
    ClearMsgs();
    findingLedger.clear();
    bd.ResetBD();
    tpo.ResetTPO();
    cs.ResetAll();
    // The checkers read the editor's line count and lines from the source they are handed.
    cs.TakeSource(source_);
    ls.SrcLineKazu = source_.editorLineCount();
    pVersionText->Reset();
    table.ResetPrgTable();
    pTimeVcl->AssembleStart();

    // FileIn's result picks the case: 6 or more is a repeated read and ends the command with 9999,
    // 1 to 5 are errors and give 5656, 0 goes on; so 2 gives 5656 and 7 gives 9999.
    const int read = tpo.FileIn(&bd, source_);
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
    // The program count and the start and end lines are spread to the other objects here, before
    // the per-program loop reads them.
    tpo.SetPrgKazuToAll();
    InitPrgInUse();
    tpo.SetStartEndLinesToAll();
    if (tpo.CkNo_RET_AllPrg() != 0 || stopped())
        return kErrorsFound;
    if (tpo.CkStartEndSemiCol(&bd) != 0 || stopped())
        return kErrorsFound;

    AssemblyListing& listing = writableAssemblyListing();
    listing.ResetLineTexts(source_.editorLineCount());
    // This loop takes the setting's count; the per-file count replaces it below, once the names
    // have been checked.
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
    // From here on the setting, the table and the checker all use the count found in the file.
    pAsmSetting->SetPrgKazu(inFile);
    table.SetPrgKazuInFile(inFile);
    cs.SetPrgKazuInFile(inFile);
    if (stopped())
        return kErrorsFound;
    if (CheckEachPrg() != 0 || stopped())
        return kErrorsFound;
    if (table.CkPrgNameDouble() != 0 || stopped())
        return kErrorsFound;

    // Labels are copied into both objects before the label list collects them, and program names
    // are copied before the duplicate-name check of the per-file data.
    CopyLabelsToBDandLS();
    ls.CollectLabels();
    ls.CollectLabelsFromBD();
    bd.CopyPrgNames();
    if (bd.CkPrgNameDouble_newBD() != 0 || stopped())
        return kErrorsFound;
    listing.SetBdLines(EditedRowsOfLines(bd, source_.editorLineCount()));
    if (stopped())
        return kErrorsFound;
    if (bd.SetAbAdrAtStart() != 0 || stopped())
        return kErrorsFound;
    // The label warnings raise WarningKazu only, so they never stop the assembly by themselves;
    // the test after them catches any error the unreferenced-program check counted.
    ls.CkUnreferencedLabels();
    bd.CkUnreferencedPrg();
    if (stopped())
        return kErrorsFound;
    cs.CopyLabelsToBD(&bd);

    // mm can be null: LinkAndLoad receives it as is, and the memory displays below run only when
    // it is set.
    comet2* mm = currentMachine();
    if (LinkAndLoad(mm) != 0 || stopped())
        return kErrorsFound;
    // The listing's views are built only after a load without errors, from the rows set above and
    // the editor's lines.
    BuildSourceViews(listing, source_.editorLines);
    MainWindowView& view = currentView();
    pTimeVcl->AssembleEndTime();

    view.DspTitleCasl2(DriverEnglishFlag ? u"Assembled!"_s : u"アセンブル完了"_s, QString());
    if (DriverEnglishFlag)
        DspSuccessMsgENU(u"Successfully Assembled!"_s);
    else
        DspSuccessMsgJPN(u"アセンブル完了"_s);
    // One panel row per message the driver holds now, plus one.
    view.SetMsgWarnPanelRows(static_cast<int>(mslMsg.size()) + 1);
    pTimeVcl->AssembleEndTime();
    if (stopped())
        return kErrorsFound;

    // After the load the labels are collected again so each entry gets its placed address, and the
    // reference counts are refreshed.
    ApplyMryShokika(mm);
    ls.CollectLabels();
    ls.SetLineRefAndAdr();
    if (mm) {
        mm->DspMryStrGrid();
        // A grid left scrolled elsewhere, by an earlier source, shows the new program.
        view.ScrollMryStrGrid(view.GetBinCodeOffsetPoint());
        view.SetMaxDefinedMemory(mm->get_max_memory());
        MakeLabelTable(mm);
    }
    pTimeVcl->LinkEnd();
    // Row 1, column 0 of the message grid gets the success text with the read, assemble and link
    // times taken above.
    view.GetMsgStrGrid().setCell(
        1, 0,
        u"Successfully Assembled!  "_s + u"("_s + pTimeVcl->TimeDiffText("ReadFileTime") + u", "_s +
            pTimeVcl->TimeDiffText("AssembleTime") + u", "_s + pTimeVcl->TimeDiffText("LinkTime") +
            u")=(Read File,  Assemble,  Link and Display) Time,  "_s);
    return kAssembled;
}

int Game::CheckEachPrg()
{
    CorrectScode& cs = *pCorrectScode;
    TBasicData& bd = *pBasicData;
    PrgTable& table = *pPrgTable;
    auto stopped = [this] { return ErrorTotal() > 0; };
    const auto checkers = CheckerObjects();
    // The ledger run lives for this call; since Assemble clears the ledger once per call, it
    // remembers findings only within one assembly.
    const FindingLedger::Run run(findingLedger, checkers);
    int r = 0;
    const int prgKazu = bd.GetPrgKazuInFile();
    for (int n = 0; n < prgKazu; ++n) {
        // Per-program DC and literal state is cleared before each program, so no values carry over
        // from the previous one.
        cs.ResetDcPerPrg();
        cs.ClearDcMryVal();
        cs.ClearLiteMryVal();
        cs.CopyStartEndFromBD(n, &bd);
        bd.SetPrgNrAtPresent(n);
        cs.SetPrgNrAtPresent(n);

        // Two ways out: a check's nonzero result is returned as it is, while errors counted under
        // a zero result return 0; the caller stops on either because it also tests ErrorTotal.
        if ((r = cs.StartEnd(n, &bd)) != 0)
            return r;
        if (stopped())
            return 0;
        // FindDefLine stops only on a negative result or a counted error; a non-negative one goes
        // on.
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
        // All names are set once, with the last program, when every program's own name has been
        // set.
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
        // The result is kept only when errors are counted; otherwise the later checks overwrite
        // it.
        r = cs.dcds_memory_in(n);
        if (stopped())
            return r;
        cs.SetLabelRelAdr(n);
        // Here and in CkMaxMemory only a positive result stops; zero or negative goes on.
        if ((r = cs.AdrCkByOpcode(n, &bd)) > 0 || stopped())
            return r;
        cs.DetUnLinkedPrg(n);
        if ((r = cs.CkMaxMemory(n)) > 0 || stopped())
            return r;

        // Only programs in use get a size, an address, label addresses and collected labels; the
        // others are checked but not placed.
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
    // 0 with no program in the file; otherwise the last CkMaxMemory result, which is 0 or negative
    // here, and a negative one also stops the caller since it tests for nonzero.
    return r;
}

int Game::LinkAndLoad(comet2* machine)
{
    CorrectScode& cs = *pCorrectScode;
    TBasicData& bd = *pBasicData;
    PrgTable& table = *pPrgTable;
    // With 3 programs the check pass below runs 3 times, 9 program checks in all; with none,
    // nothing is loaded or checked and the result is 0.
    const int n = bd.GetPrgKazuInFile();
    for (int p = 0; p < n; ++p)
        if (bd.IsPrgInUse(p))
            SetMemoryAbAdr(p, machine);
    cs.ClearDcLineKazu();
    cs.ClearOperandDc();
    // Every run checks all programs again, now with their start addresses, so the
    // second words that name another program get the placed addresses. Its
    // findings were listed by the check pass: only a new one is listed.
    for (int run = 0; run < n; ++run)
        if (CheckEachPrg() != 0 || ErrorTotal() > 0)
            return kErrorsFound;
    cs.CkUndefAdrConstOfLAD();
    // The second load is the one that stays.
    for (int p = 0; p < n; ++p)
        if (bd.IsPrgInUse(p))
            SetMemoryAbAdr(p, machine);
    // Labels are marked and call address constants checked only after the second load, program by
    // program.
    for (int p = 0; p < n; ++p)
        if (bd.IsPrgInUse(p))
            table.MarkRefLabels(p);
    for (int p = 0; p < n; ++p)
        if (bd.IsPrgInUse(p))
            table.CkCallAdrConst(p);
    // 0 even if these last checks counted errors; Assemble tests ErrorTotal after the call.
    return 0;
}
