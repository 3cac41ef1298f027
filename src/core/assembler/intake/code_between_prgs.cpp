// The error on code that stands between the END of one program and the START of the next.
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"
#include "platform/text_trim.h"

using namespace Qt::StringLiterals;

// Reports the first non-blank row between one program's END and the next program's START, then
// returns -1 at once, so each call reports at most one such row. Returns 0 when there is no such
// row, no bd, or fewer than two programs.
int CorrectScode::CkCodeBetweenPrgs(TBasicData* bd)
{
    if (!bd)
        return 0;
    const int n = bd->GetPrgKazuInFile();
    if (n < 2)
        return 0;
    for (int i = 0; i + 1 < n; ++i) {
        const int next = bd->GetStartLine(i + 1);
        // Scans the rows from the one after END up to the one before the next START; the
        // IsRowIndex test stops the scan at the end of the row table.
        for (int j = bd->GetEndLine(i) + 1; j < next; ++j) {
            if (!TBasicData::IsRowIndex(j))
                break;
            const QString& row = bd->SrcRow[j];
            const QString text = trimBlanks(row);
            if (text.isEmpty())
                continue;
            const QString line = QString::number(j + 1);
            if (GetEnglishFlag()) {
                mslMsg.append(ErrorHeadE + LineWordE + line + ColonBlank + text);
                mslMsg.append(
                    Indent +
                    u"Some unexpected source code appears between END and START instructions."_s);
                mslMsg.append(
                    Indent +
                    u"It should be commented out using a semicolon (;) at the beginning of the line."_s);
            } else {
                mslMsg.append(ErrorHeadJ + line + LineWordJ + text);
                mslMsg.append(Indent + u"プログラムとプログラムの間にソースコードがある。"_s);
                mslMsg.append(Indent +
                              u"END 命令と次のプログラムの STRAT 命令の間に不明の文字がある。"_s);
                mslMsg.append(Indent + u"コメント記号(;)を前置する、あるいは、削除する。"_s);
            }
            ErrorKazu += 1;
            DetZenKakuMojiShurui(row, j, -1);
            return -1;
        }
    }
    return 0;
}
