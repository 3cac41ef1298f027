// Building diagnostic lines and filling the checkers' message lists and counters.
#include "foundation/tool.h"

#include "foundation/asm_setting.h"
#include "platform/message_box.h"
#include "platform/string_grid.h"

using namespace Qt::StringLiterals;

// Builds diagnostic lines in Japanese or English and fills the checker's message lists, then
// copies the main list into a grid column. The constructor fixes the head words of both languages.
// ClearMsg takes the language from the options record and empties both lists and the four
// counters, so it runs before each new check. The destructor releases the owned buffer, which
// balances one count of NewCount, and shows a box when the count does not end at zero.
Tool::Tool()
    : ErrorHeadJ(u"エラー： "_s), WarningHeadJ(u"警告： "_s), NoteHeadJ(u"注意： "_s),
      MemoHeadJ(u"Note： "_s), LineWordJ(u" 行目： "_s), ConstWordJ(u" 番目の定数： "_s),
      Indent(u"    "_s), ColonBlanks(u":  "_s), ErrorHeadE(u"Error: "_s),
      WarningHeadE(u"Warning: "_s), NoteHeadE(u"NOTE: "_s), MemoHeadE(u"NOTE: "_s),
      LineWordE(u"line="_s), ConstWordE(u"nd Constant: "_s), SpacedColon(u" : "_s),
      ColonBlank(u": "_s)
{
}

Tool::~Tool()
{
    if (OwnedBuf) {
        OwnedBuf.reset();
        --NewCount;
    }
    // Static checkers die after the application: the box then falls back to stderr.
    if (NewCount != 0)
        ShowMessage(u"Error! NewCount="_s + QString::number(NewCount) +
                    u"\nThe NewCount shold have been zero in ~Tool()."_s);
}

void Tool::ClearMsg()
{
    EnglishFlag = pAsmSetting->IsEnglish() ? 1 : 0;
    // NewCount is zeroed here while OwnedBuf is left as it is.
    NewCount = 0;
    ErrorKazu = 0;
    WarningKazu = 0;
    NoteKazu = 0;
    MemoKazu = 0;
    mslMsg.clear();
    mslMsgLimited.clear();
}

QString Tool::QuoteText(const QString& text) const
{
    return u" '"_s + text + u"' "_s;
}

QString Tool::ZenKakuCharMsg(int n, const QString& field) const
{
    if (EnglishFlag) {
        // Only 1, 2 and 3 get their own suffixes. Every other number takes "th", so 11 reads
        // "11th" and 22 reads "22th".
        const QString suffix = n == 1 ? u"st "_s : n == 2 ? u"nd "_s : n == 3 ? u"rd "_s : u"th "_s;
        return u"It is the "_s + QString::number(n) + suffix + u"character in "_s +
               QuoteText(field) + u"."_s;
    }
    return QuoteText(field) + u" の中の "_s + QString::number(n) +
           u" 番目の文字は ２バイトの全角である。"_s;
}

QString Tool::SpecRef(const QString& clause) const
{
    return u"(Spec. of CASL2: "_s + clause + u")"_s;
}

void Tool::AddFirstLinesOf(const QStringList& list, int n)
{
    // An n above the list's size copies the whole list. An n of 0 or below copies nothing.
    const int count = std::min<qsizetype>(n, list.size());
    for (int i = 0; i < count; ++i)
        mslMsg.append(list[i]);
}

void Tool::AddAllLinesOf(const QStringList& list)
{
    mslMsg.append(list);
}

void Tool::MsgListToGrid(StringGrid& grid, int col, int row) const
{
    const int lines = static_cast<int>(mslMsg.size());
    // For example, 3 lines at row 2 fill rows 2 to 4. Rows 5 to 29 are then blanked, as far as the
    // grid's row count reaches.
    for (int i = 0; i < lines && i < grid.rowCount(); ++i)
        grid.setCell(col, row + i, mslMsg[i]);
    // The bound is on the list index, not on the row written.
    for (int i = lines; i < lines + 25 && i < grid.rowCount(); ++i)
        grid.setCell(col, row + i, QString());
}

void Tool::MsgListToGridAll(StringGrid& grid, int col, int row) const
{
    // Nothing is blanked after the list here, so lines of an earlier, longer list stay in the
    // column.
    for (int i = 0; i < mslMsg.size(); ++i)
        grid.setCell(col, row + i, mslMsg[i]);
}
