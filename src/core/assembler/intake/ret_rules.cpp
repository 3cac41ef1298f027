// The RET rules of each program, and the semicolon rule of START and END lines.
#include "assembler/intake/source_rows.h"
#include "assembler/intake/take_prg_out.h"
#include "assembler/pipeline/basic_data.h"
#include "foundation/asm_setting.h"
#include "foundation/limits.h"

using namespace Qt::StringLiterals;

namespace {

// Shared by the warning and the error on a RET glued to its comment.
const QString kJpRetSemiColon = u"RET;   RET 命令の直後にコメント記号（;）がある。 "_s;

// A nonzero setting makes RET;, START; and END; errors. At zero, START; and END; pass and RET;
// only draws a warning.
bool retGluedIsError()
{
    return pAsmSetting->GetRetSemiColonErrorFlag() != 0;
}

} // namespace

// Runs CkNo_RET for programs 0 to PrgKazu-1 in order, and each call writes its own findings. The
// value returned is that of the last program, or 0 when PrgKazu is zero or less.
int TakePrgOut::CkNo_RET_AllPrg()
{
    int result = 0;
    for (int k = 0; k < PrgKazu; ++k)
        result = CkNo_RET(k);
    return result;
}

// Searches program k from its START row to just before its END row for the first row containing "
// RET", and decides on that row alone. It returns 0 without a message when the row has " RET " or
// lacks " RET;". When RET is glued to ';' it gives an error (returning 1) or a warning (returning
// 0). When no row matches, it warns at the END row.
int TakePrgOut::CkNo_RET(int k)
{
    TBasicData* bd = pBasicData;
    // Without basic data nothing is checked and 0 is returned.
    if (!bd)
        return 0;
    const int rowCount = intake::RowCount(bd);
    const int s = bd->GetStartLine(k);
    const int e = bd->GetEndLine(k);
    // The END row itself is not searched.
    for (int r = std::max(s, 0); r < e && r < rowCount; ++r) {
        const QString& row = bd->SrcRow[r];
        // Every form below contains " RET": most rows are passed over with one search.
        if (!row.contains(u" RET"_s))
            continue;
        // Example: " RET;x" has " RET;" but not " RET ", so it is glued. " RET ;x" has " RET " and
        // " RETX" lacks " RET;", so both return 0.
        const bool glued = row.contains(u" RET;"_s);
        // Only this first matching row decides; later rows of the program are never looked at.
        if (row.contains(u" RET "_s) || !glued)
            return 0;
        const QString line = QString::number(r + 1);
        if (retGluedIsError()) {
            if (english()) {
                mslMsg.append(ErrorHeadE + LineWordE + line + Indent + u"RET;"_s);
                mslMsg.append(
                    Indent +
                    u"A space is expected at just the right side of the RET opcode.  Error: RET;    Good!: RET ; ."_s);
            } else {
                mslMsg.append(ErrorHeadJ + line + LineWordJ + Indent + kJpRetSemiColon);
                mslMsg.append(Indent + u"RET ;コメント　のように修正記述する。"_s);
            }
            // The spec note follows the RET error in both languages.
            pVersionText->AddMsg_SpecOfCASL2(mslMsg);
            ErrorKazu += 1;
            return 1;
        }
        if (english()) {
            mslMsg.append(
                WarningHeadE + LineWordE + line + u"   RET;  "_s + Indent +
                u"A space is expected at the right side of the RET opcode.  Not RET; , but RET ;  (Spec. of CASL2 2.1 (4))."_s);
        } else {
            mslMsg.append(WarningHeadJ + line + LineWordJ + kJpRetSemiColon + Indent +
                          u"RET 命令の直後に空白を書き入れる必要がある。 "_s);
            mslMsg.append(
                Indent +
                u"正：　RET ;コメント  (CASL2 の仕様 2.1 (4)　オペランドをとらない命令語(RET, RPUSH, RPOP, NOP, START) の直後には空白を書き入れる。)"_s);
        }
        WarningKazu += 1;
        // The full-width blank check on RET runs on the warning paths, not after the error.
        CkZenKakuSpaceAtWord(bd, u"RET"_s);
        return 0;
    }

    // Reached only when no row of the program contains " RET". The END row and the program are
    // both shown 1-based, so program 0 appears as 1.
    const QString line = QString::number(e + 1);
    const QString prg = QString::number(k + 1);
    if (english()) {
        mslMsg.append(
            WarningHeadE + LineWordE + line + Indent +
            u"RET opcode is not found anywhere in Nr. "_s + prg +
            u" program.  It may run out of control.  Or it may go into an infinite loop."_s);
        mslMsg.append(Indent +
                      u"Is this your intention?  Otherwise, you should review the code again.  "_s);
    } else {
        mslMsg.append(WarningHeadJ + line + LineWordJ + Indent + prg +
                      u" 番目のプログラム  RET 命令が一つもない。 暴走の可能性が大きい。 "_s +
                      u"あるいは、無限ループに入り、実行が終了しない。"_s);
        mslMsg.append(Indent + u"意図的でなければ RET 命令を書き入れる修正が必要です。"_s);
    }
    WarningKazu += 1;
    CkZenKakuSpaceAtWord(bd, u"RET"_s);
    return 0;
}

// Sets StartLineAtPresent to 0 and EndLineAtPresent to kScannedLines first, so they are set even
// when no check runs. The search covers every row of the source, not one program. It returns -1
// with one error at the first START; row or, failing that, the first END; row.
int TakePrgOut::CkStartEndSemiCol(TBasicData* bd)
{
    StartLineAtPresent = 0;
    EndLineAtPresent = kScannedLines;
    const int rowCount = intake::RowCount(bd);
    // Glued to ';' is allowed unless the option makes it an error.
    if (rowCount == 0 || !retGluedIsError())
        return 0;

    // START; is looked for in all rows before END; is looked for at all.
    for (int r = 0; r < rowCount; ++r) {
        if (!bd->SrcRow[r].contains(u" START;"_s))
            continue;
        const QString line = QString::number(r + 1);
        if (english()) {
            mslMsg.append(ErrorHeadE + LineWordE + line + ColonBlank + u"\"START;\"   "_s);
            mslMsg.append(
                Indent +
                u"A space is expected at the right side of the START assembler instruction."_s);
            mslMsg.append(Indent + u"Good!: START ;comment      Error: START;comment"_s);
        } else {
            mslMsg.append(ErrorHeadJ + line + LineWordJ +
                          u"\"START;\"    START アセンブラ命令 の直後に空白が一個必要です。"_s);
            mslMsg.append(Indent + u"START ;コメント　のように修正する。"_s);
        }
        pVersionText->AddMsg_SpecOfCASL2(mslMsg);
        ErrorKazu += 1;
        // Returning here leaves any END; row unreported in this call.
        return -1;
    }

    for (int r = 0; r < rowCount; ++r) {
        if (!bd->SrcRow[r].contains(u" END;"_s))
            continue;
        const QString line = QString::number(r + 1);
        if (english()) {
            mslMsg.append(ErrorHeadE + LineWordE + line + ColonBlank + u"\"END;\"   "_s);
            mslMsg.append(Indent +
                          u"A space is expected at the right side of END assembler instruction."_s);
            mslMsg.append(Indent + u"Good!: END ; comment      Error: END; comment"_s);
            // In English the spec note comes after the END message; the Japanese branch writes its
            // own spec lines and a settings hint instead.
            pVersionText->AddMsg_SpecOfCASL2(mslMsg);
        } else {
            mslMsg.append(ErrorHeadJ + line + LineWordJ +
                          u"\"END;\"    END アセンブラ命令 の直後に空白が一個必要です。"_s);
            mslMsg.append(Indent + u"END ;コメント　のように修正する。"_s);
            mslMsg.append(Indent + u"--------------------------"_s);
            mslMsg.append(u"CASL2 の仕様：　言語の仕様 ２．１の（４） によると、"_s);
            mslMsg.append(
                u"オペランドをとらない命令(RET, NOP, RPUSH, RPOP,START, END) の直後の右には空白が必要です。"_s);
            mslMsg.append(
                u"アセンブラの設定を変更できる。（推奨） メニューバーの「アセンブラ」--> 「アセンブラの設定」"_s);
            mslMsg.append(u"--> 5. の項目にチェックマークを外す。"_s);
            mslMsg.append(u"(CASL2 Vorkenta の独自仕様)"_s);
        }
        ErrorKazu += 1;
        return -1;
    }
    return 0;
}
