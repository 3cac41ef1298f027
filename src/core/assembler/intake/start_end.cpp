// The START and END checks: presence, counts, order, neighbours and full-width blanks.
#include "assembler/checks/zenkaku.h"
#include "assembler/intake/source_rows.h"
#include "assembler/intake/take_prg_out.h"
#include "assembler/pipeline/basic_data.h"
#include "foundation/asm_setting.h"
#include "foundation/limits.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The START and END tables of the per-file data hold this many lines before
// their end mark; a file with more programs is refused anyway, so only the
// counts of the extra lines matter.
constexpr int kTableLines = 10;
// Written into the START table of the per-file data right after the last START line it keeps; the
// order check also uses it as the next START of the last program, so that program's END only has
// to lie below it.
constexpr int kStartEndMark = 65535;
// Written into the END table right after the last END line it keeps.
constexpr int kEndEndMark = -1;

// Callers pass a row index plus one, so messages show line numbers counted from 1.
QString num(int n)
{
    return QString::number(n);
}

// The head line of the first and of the second START check alike.
QString startNotFoundHead(const Tool& tool, bool english)
{
    // The two checks differ in how they search for START but report a missing one under the same
    // head line.
    return english ? tool.ErrorHeadE + u"START assembler instruction is not found anywhere."_s
                   : tool.ErrorHeadJ + u"START アセンブラ命令 が どこにもない。"_s;
}

// The head line of the first and of the second END check alike.
QString endNotFoundHead(const Tool& tool, bool english)
{
    return english ? tool.ErrorHeadE + u"END assembler instruction is not found anywhere."_s
                   : tool.ErrorHeadJ + u"END アセンブラ命令 が どこにもない。"_s;
}

// The closing lines shared by the too-many-START and the too-many-END errors.
void appendPrgLimitLines(const Tool& tool, bool english, int limit, QStringList& list)
{
    // English and Japanese each take two lines, with the limit in the second line.
    if (english) {
        list.append(tool.Indent + u"The number of the programs is limited to "_s);
        list.append(tool.Indent + num(limit) + u" in one file. "_s);
    } else {
        list.append(tool.Indent + u"このアセンブラでは、一つのファイルの中のプログラムの数は "_s);
        list.append(tool.Indent + num(limit) + u" 個までに制限しています。"_s);
    }
}

// Closes each full-width-space note of a START or END line.
QString markExplainLine(const Tool& tool)
{
    return tool.Indent + u"The mark * shows a position where there is the full-width space."_s;
}

} // namespace

// A loose first pass over the rows. HasLooseWord accepts the word after any character, so
// "LBLSTART" counts as well as "LBL START". Returns 1 without START, 3 without END, 4 when the
// last START lies after the last END, and 0 otherwise. Each failure adds one to ErrorKazu and
// stops the check. With no per-file data RowCount is 0, so the method returns 1 before it reads a
// row.
int TakePrgOut::CkStartEndAriNasi(TBasicData* bd)
{
    // Both positions are reset first, so values from an earlier program never survive into this
    // pass.
    StartLineAtPresent = 0;
    EndLineAtPresent = kScannedLines;
    const int rowCount = intake::RowCount(bd);

    bool found = false;
    for (int r = 0; r < rowCount; ++r) {
        // The scan does not stop at a match, so StartLineAtPresent ends on the last START row; the
        // END scan below works the same way.
        if (intake::HasLooseWord(bd->SrcRow[r], u"START"_s)) {
            StartLineAtPresent = r;
            found = true;
        }
    }
    if (!found) {
        mslMsg.append(startNotFoundHead(*this, english()));
        if (english()) {
            mslMsg.append(Indent + u"START statement must be written in uppercase."_s);
            mslMsg.append(Indent +
                          u"A space is expected at the both ends of START assembler statement."_s);
            mslMsg.append(Indent + u"(Spec. of CASL2: 2.1 (4) )"_s);
            mslMsg.append(Indent +
                          u"There must be one START assembler instruction in one programme."_s);
            mslMsg.append(u"START defines the top line of a program."_s);
        } else {
            mslMsg.append(Indent + u"英大文字で START アセンブラ命令を記述する。"_s);
            mslMsg.append(Indent + u"START の文字の左右に一個以上の空白を置くこと。"_s);
            mslMsg.append(Indent + u"（２．１　言語の仕様（４）オペランドなし　の場合）"_s);
            mslMsg.append(Indent +
                          u"ひとつのプログラムには一個の START アセンブラ命令が必要です。"_s);
            mslMsg.append(u"START 命令は、プログラムの先頭行を定義する。"_s);
        }
        ErrorKazu += 1;
        return 1;
    }

    found = false;
    for (int r = 0; r < rowCount; ++r) {
        if (intake::HasLooseWord(bd->SrcRow[r], u"END"_s)) {
            EndLineAtPresent = r;
            found = true;
        }
    }
    if (!found) {
        mslMsg.append(endNotFoundHead(*this, english()));
        if (english()) {
            mslMsg.append(Indent + u"END assembler statement must be written in uppercase."_s);
            mslMsg.append(Indent + u"A space is expected at the both ends of END directive."_s);
            mslMsg.append(u"END defines the last line of a program."_s);
        } else {
            mslMsg.append(Indent + u"英大文字で END アセンブラ命令を記述する。"_s);
            mslMsg.append(Indent + u"END の文字の左右に一個以上の空白を置くこと。"_s);
            mslMsg.append(u"END 命令は、プログラムの最終行であることを定義する。"_s);
        }
        ErrorKazu += 1;
        return 3;
    }

    if (StartLineAtPresent <= EndLineAtPresent)
        return 0;
    const int n = StartLineAtPresent;
    if (english()) {
        mslMsg.append(ErrorHeadE + LineWordE + num(n + 1));
        mslMsg.append(Indent + u"END is expected to follow START."_s);
    } else {
        mslMsg.append(ErrorHeadJ + num(n + 1) + LineWordJ);
        mslMsg.append(Indent + u"START アセンブラ命令 の後の行に END アセンブラ命令が必要です。"_s);
    }
    ErrorKazu += 1;
    return 4;
}

// A strict pass. HasWordLine needs an ASCII blank before the word, so a row that begins with START
// or END never matches. Every match is collected, and the first ten are written to the tables of
// the per-file data. Returns 1 without START, 3 without END, and 2 when the counts differ.
// Otherwise it returns 0, even after label, limit, order or stray-code errors, which only add to
// ErrorKazu. With no per-file data w is 0, so the method returns 1 before any row is read.
int TakePrgOut::CkStartEndKazu(TBasicData* bd)
{
    StartLineAtPresent = 0;
    EndLineAtPresent = kScannedLines;
    const int rowCount = intake::RowCount(bd);

    // Every START and END line is counted; the tables keep the first ten.
    std::vector<int> starts;
    std::vector<int> ends;
    for (int r = 0; r < rowCount; ++r) {
        if (intake::HasWordLine(bd->SrcRow[r], u"START"_s)) {
            StartLineAtPresent = r;
            starts.push_back(r);
        }
    }
    // With 3 START rows, slots 0 to 2 take the rows and slot 3 takes the mark. With 12, slots 0 to
    // 9 take rows and the mark goes in slot 10; the other two only add to the count.
    const int w = static_cast<int>(starts.size());
    if (bd) {
        for (int k = 0; k < w && k < kTableLines; ++k)
            bd->SetStartLine(k, starts[k]);
        bd->SetStartLine(std::min(w, kTableLines), kStartEndMark);
    }
    // Before returning, the two extra checks look for START glued to a ';' or to a full-width
    // blank. Such rows are not found by the strict search, or are found with the wrong neighbour.
    if (w == 0) {
        mslMsg.append(startNotFoundHead(*this, english()));
        if (english()) {
            mslMsg.append(Indent +
                          u"A space is expected at the both ends of the START statement."_s);
            mslMsg.append(Indent + u"If an operator have operands, a space is expected"_s +
                          u"at the right side of the operator."_s);
            mslMsg.append(Indent + u"(Spec. of CASL2: 2.1 (4))"_s);
        } else {
            mslMsg.append(Indent + u"START の左と右に空白が必要です。"_s);
            mslMsg.append(Indent + u"オペランドをとる命令の右には空白が必要"_s);
            mslMsg.append(Indent + u"(CASL2 の仕様２．１の（４）)。"_s);
        }
        ErrorKazu += 1;
        CkWordWithBadNeighbour(bd, u"START;"_s);
        CkZenKakuSpaceAtWord(bd, u"START"_s);
        return 1;
    }

    // Only the last START line is asked for its label.
    if (bd->SrcRow[StartLineAtPresent].startsWith(u' ')) {
        const int n = StartLineAtPresent;
        if (english()) {
            mslMsg.append(ErrorHeadE + LineWordE + num(n + 1));
            mslMsg.append(
                Indent +
                u"A label is expected at the left side of the START asssembler instruction."_s);
            mslMsg.append(Indent + u"The label is called \"Programme Name.\""_s);
        } else {
            mslMsg.append(ErrorHeadJ + num(n + 1) + LineWordJ);
            mslMsg.append(u"START アセンブラ命令の左にプログラム名（ラベル）が必要。"_s);
        }
        ErrorKazu += 1;
    }

    // This is the same strict search as for START. Its results go to the END table, and
    // EndLineAtPresent ends on the last match.
    for (int r = 0; r < rowCount; ++r) {
        if (intake::HasWordLine(bd->SrcRow[r], u"END"_s)) {
            EndLineAtPresent = r;
            ends.push_back(r);
        }
    }
    const int i = static_cast<int>(ends.size());
    if (bd) {
        for (int k = 0; k < i && k < kTableLines; ++k)
            bd->SetEndLine(k, ends[k]);
        bd->SetEndLine(std::min(i, kTableLines), kEndEndMark);
    }
    if (i == 0) {
        mslMsg.append(endNotFoundHead(*this, english()));
        if (english()) {
            mslMsg.append(Indent + u"A space is expected at the left side of END."_s);
            mslMsg.append(Indent +
                          u"Otherwise, the END assembler instruction would not be effective."_s);
        } else {
            mslMsg.append(Indent + u"END の左に空白が必要である。"_s);
        }
        ErrorKazu += 1;
        CkWordWithBadNeighbour(bd, u"END;"_s);
        CkZenKakuSpaceAtWord(bd, u"END"_s);
        return 3;
    }

    // The last END line must not carry a label.
    const QString& endRow = bd->SrcRow[EndLineAtPresent];
    // An END row that starts with anything IsTabOrBlank rejects is taken to carry a label. If that
    // first character is U+3000, the ideographic space, a second error follows, so such a row adds
    // 2 to ErrorKazu.
    if (!endRow.isEmpty() && !IsTabOrBlank(endRow[0])) {
        const QString n = num(EndLineAtPresent + 1);
        if (english()) {
            mslMsg.append(ErrorHeadE + LineWordE + n + ColonBlank + endRow);
            mslMsg.append(
                Indent +
                u"A label is of no use at the left side of the END assembler instruction."_s);
        } else {
            mslMsg.append(ErrorHeadJ + n + LineWordJ + endRow);
            mslMsg.append(Indent + u"END アセンブラ命令の左のラベルは不要である。"_s);
        }
        if (endRow[0].unicode() == 0x3000) {
            if (english()) {
                mslMsg.append(ErrorHeadE + LineWordE + n + ColonBlank + endRow);
                mslMsg.append(
                    Indent +
                    u"A full-width space is found at the left side of END assembler instruction."_s);
                mslMsg.append(Indent + u"A full-width space cannot be used in CASL2."_s);
                mslMsg.append(
                    Indent +
                    u"It should be deleted or it should be replaced with a 1-byte space."_s);
            } else {
                mslMsg.append(ErrorHeadJ + n + LineWordJ + endRow);
                mslMsg.append(Indent + u"END アセンブラ命令の左に全角の空白文字がある。"_s);
                mslMsg.append(Indent + u"全角の空白文字は使えないので削除する。"_s);
                mslMsg.append(Indent + u"あるいは、半角の空白文字に置き換えること。"_s);
            }
            ErrorKazu += 1;
        }
        ErrorKazu += 1;
    }

    // Too many programs is reported, but the check goes on, so the count and order errors below
    // can be reported as well.
    if (w > kMaxPrgs) {
        if (english()) {
            mslMsg.append(ErrorHeadE + u"There are "_s + num(w) + u" assembler instructions."_s);
            mslMsg.append(Indent + u"Please reduce the number of START insturctions."_s);
        } else {
            mslMsg.append(ErrorHeadJ + num(w) + u" 個の START アセンブラ命令 がある。"_s);
            mslMsg.append(Indent + u"START アセンブラ命令の数を減らす必要がある。"_s);
        }
        appendPrgLimitLines(*this, english(), kMaxPrgs, mslMsg);
        ErrorKazu += 1;
    }
    if (i > kMaxPrgs) {
        if (english()) {
            mslMsg.append(ErrorHeadE + num(i) + u" END assembler instructions are found."_s);
            mslMsg.append(Indent + u"Please reduce the number of the END instructions."_s);
        } else {
            mslMsg.append(ErrorHeadJ + num(i) + u" 個の END アセンブラ命令がある。"_s);
            mslMsg.append(Indent + u"END アセンブラ命令の数を減らす必要がある。"_s);
        }
        appendPrgLimitLines(*this, english(), kMaxPrgs, mslMsg);
        ErrorKazu += 1;
    }

    // Unequal counts return here because the order loop below pairs starts[k] with ends[k] and
    // needs both lists to be the same size. The full-width search targets the word with fewer
    // matches, START when w < i and END otherwise.
    if (w != i) {
        if (english()) {
            mslMsg.append(ErrorHeadE + u"The program is not correctly closed. "_s);
            mslMsg.append(Indent +
                          u"The number of START is different from that of END in the file."_s);
            mslMsg.append(Indent + u"Both of them should be the same in number."_s);
            mslMsg.append(w == 1 ? Indent + u"There is "_s + num(1) +
                                       u" START assembler instruction in the file."_s
                                 : Indent + u"There are "_s + num(w) +
                                       u" START assembler instructions in the file."_s);
            mslMsg.append(
                i == 1
                    ? Indent + u"There is "_s + num(1) + u" END assembler instruction there."_s
                    : Indent + u"There are "_s + num(i) + u" END assembler instructions there."_s);
        } else {
            mslMsg.append(ErrorHeadJ + u"プログラムが正しく閉じていない。"_s);
            mslMsg.append(Indent + u"START 命令の個数と END 命令の個数が異なる。"_s);
            mslMsg.append(Indent + u"START と END アセンブラ命令は同数のはずです。"_s);
            mslMsg.append(Indent + u"START アセンブラ命令 がソースコードの中に全部で "_s + num(w) +
                          u" 個ある。 "_s);
            mslMsg.append(Indent + u"END アセンブラ命令 がソースコードの中に全部で "_s + num(i) +
                          u" 個ある。 "_s);
        }
        ErrorKazu += 1;
        CkZenKakuSpaceAtWord(bd, w < i ? u"START"_s : u"END"_s);
        return 2;
    }

    // Each program must satisfy START < END < next START.
    for (int k = 0; k < i; ++k) {
        const int s = starts[k];
        const int e = ends[k];
        const int next = k + 1 < w ? starts[k + 1] : kStartEndMark;
        if (s >= e)
            addOutOfOrder(e);
        if (e >= next)
            addOutOfOrder(e);
    }

    // w is at least 1 here, because w == 0 returned earlier and w equals i. So starts[0] and
    // ends[w - 1] exist. Beyond the limit, PrgKazu and the setting keep their old values.
    if (w <= kMaxPrgs) {
        PrgKazu = w;
        pAsmSetting->SetPrgKazu(w);
        if (bd)
            bd->SetPrgKazuInFile(w);
        FirstStartLine = starts[0];
        LastEndLine = ends[w - 1];
        if (english())
            mslMsg.append(w == 1 ? u"One program is found in the file."_s
                                 : u"There are "_s + num(w) + u" programes in the file."_s);
        else
            mslMsg.append(num(w) + u" 個のプログラムがある。"_s);
        mslMsg.append(QString());
    }

    // An empty row, or one that holds a single blank or TAB, is skipped. A row of two blanks is
    // reported. Only the first offending row is reported, and returning here also skips the check
    // after END.
    for (int r = 0; r < starts[0]; ++r) {
        const QString& row = bd->SrcRow[r];
        if (row.isEmpty() || (IsTabOrBlank(row[0]) && row.size() == 1))
            continue;
        if (english()) {
            mslMsg.append(ErrorHeadE + LineWordE + num(r + 1));
            mslMsg.append(Indent +
                          u"There are some source code before START assembler instruction."_s);
        } else {
            mslMsg.append(ErrorHeadJ + num(r + 1) + LineWordJ +
                          u"START アセンブラ開始命令 の前の行に"_s);
            mslMsg.append(Indent + u"ソースコードの記述がある。"_s);
        }
        ErrorKazu += 1;
        return 0;
    }

    // The rows after the last END are scanned, but only while that END lies before SrcLineKazu.
    // Empty rows and a lone ASCII blank are skipped, but a lone TAB is not. Only the first
    // offending row is reported.
    if (EndLineAtPresent < SrcLineKazu) {
        for (int r = EndLineAtPresent + 1; r < rowCount; ++r) {
            const QString& row = bd->SrcRow[r];
            if (row.isEmpty() || row == u" "_s)
                continue;
            if (english()) {
                mslMsg.append(ErrorHeadE + LineWordE + num(r + 1));
                mslMsg.append(Indent + u"Premature of source file:"_s);
                mslMsg.append(Indent +
                              u"There are some source code after END assembler instruction."_s);
            } else {
                mslMsg.append(ErrorHeadJ + num(r + 1) + LineWordJ +
                              u"END アセンブラ終了命令 の後の行に"_s);
                mslMsg.append(Indent + u"コメント以外の記述がある。"_s);
            }
            ErrorKazu += 1;
            return 0;
        }
    }
    return 0;
}

// Reports at the END row of the pair, not at its START, and adds one error per call.
void TakePrgOut::addOutOfOrder(int e)
{
    if (english()) {
        mslMsg.append(ErrorHeadE + LineWordE + num(e + 1));
        mslMsg.append(Indent + u"START and END are out of order."_s);
    } else {
        mslMsg.append(ErrorHeadJ + num(e + 1) + LineWordJ);
        mslMsg.append(Indent + u"START と END アセンブラ命令 が逆順です。"_s);
    }
    ErrorKazu += 1;
}

// This is a plain substring search with no word bounds. Only the first row that holds the text is
// reported, and the result is then 1. It returns 0 when no row holds the text.
int TakePrgOut::CkWordWithBadNeighbour(TBasicData* bd, const QString& word)
{
    const int rowCount = intake::RowCount(bd);
    for (int r = 0; r < rowCount; ++r) {
        const QString& row = bd->SrcRow[r];
        if (!row.contains(word))
            continue;
        const QString c = num(r + 1);
        if (english()) {
            mslMsg.append(ErrorHeadE + LineWordE + c + ColonBlank + QuoteText(row));
            mslMsg.append(Indent + QuoteText(word) + u" is found in "_s + QuoteText(row) + u", "_s);
            mslMsg.append(
                Indent +
                u"but an unknown character is also found at the right or left side of the "_s +
                QuoteText(word) + u"."_s);
            mslMsg.append(Indent + u"A half-width space is expected at the both ends of "_s + word +
                          u" instruction."_s);
        } else {
            mslMsg.append(ErrorHeadJ + c + LineWordJ + QuoteText(row));
            mslMsg.append(Indent + word + u" の文字はあるがその前または後に不明の文字がある。"_s);
            mslMsg.append(Indent + word + u" の文字の前後に半角空白が１個以上必要です。"_s);
        }
        ErrorKazu += 1;
        return 1;
    }
    return 0;
}

// The search runs in two passes, first for a U+3000 blank before the word, then for one after it.
// Each matching row in each pass adds a note, so a row with both gets two notes. The explaining
// block is added once, after all notes, if any were written. Always returns 0.
int TakePrgOut::CkZenKakuSpaceAtWord(TBasicData* bd, const QString& word)
{
    const int rowCount = intake::RowCount(bd);
    const QString zenSpace(QChar(0x3000));
    const QString mark = u"＊"_s;
    int notes = 0;
    for (int r = 0; r < rowCount; ++r) {
        if (!bd->SrcRow[r].contains(zenSpace + word))
            continue;
        const QString c = num(r + 1);
        if (english()) {
            mslMsg.append(NoteHeadE + LineWordE + c + ColonBlank + mark + word);
            mslMsg.append(Indent + u"A full-width space is found at the left side of the "_s +
                          word + u" statement.  "_s);
            mslMsg.append(markExplainLine(*this));
        } else {
            mslMsg.append(NoteHeadJ + c + LineWordJ + mark + word);
            mslMsg.append(Indent + word + u" 命令の左に全角空白文字がある。 ＊ の位置にある。"_s);
        }
        NoteKazu += 1;
        ++notes;
    }
    for (int r = 0; r < rowCount; ++r) {
        if (!bd->SrcRow[r].contains(word + zenSpace))
            continue;
        const QString c = num(r + 1);
        if (english()) {
            mslMsg.append(NoteHeadE + LineWordE + c + ColonBlank + word + mark);
            mslMsg.append(Indent + u"A full-width space is found at the right side of "_s + word +
                          u" instruction."_s);
            mslMsg.append(markExplainLine(*this));
        } else {
            mslMsg.append(NoteHeadJ + c + LineWordJ + word + mark);
            mslMsg.append(Indent + word + u" 命令の右に全角空白文字がある。 ＊ の位置にある。"_s);
        }
        NoteKazu += 1;
        ++notes;
    }
    if (notes > 0)
        ZenKakuExplainMsg(mslMsg);
    return 0;
}

// English gets three fixed lines. Japanese takes its lines from zenkaku::JapaneseMendSpaceLines,
// each indented.
void TakePrgOut::ZenKakuExplainMsg(QStringList& list) const
{
    if (english()) {
        list.append(Indent +
                    u"Multi-byte characters cannot be used in CASL2 (except for comments). "_s);
        list.append(Indent + u"Your code should be described in half-width characters."_s);
        list.append(Indent + u"They should be deleted or repalced with half-width spaces."_s);
        return;
    }
    for (const QString& line : zenkaku::JapaneseMendSpaceLines())
        list.append(Indent + line);
}
