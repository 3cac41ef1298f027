// The base of every checker: two message lists, four counters and the pieces of a diagnostic.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class StringGrid;

// The base of every checker of the assembler and of the assemble-and-run
// driver: two message lists, the four counters and the fixed pieces from
// which every diagnostic line is built. A diagnostic is one head line and
// continuation lines that begin with Indent; it raises exactly one counter.
class Tool {
public:
    Tool();
    ~Tool();
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    int EnglishFlag = 0;

    const QString ErrorHeadJ;
    const QString WarningHeadJ;
    const QString NoteHeadJ;
    const QString MemoHeadJ;
    const QString LineWordJ;
    const QString ConstWordJ;
    const QString Indent;
    const QString ColonBlanks;
    const QString ErrorHeadE;
    const QString WarningHeadE;
    const QString NoteHeadE;
    const QString MemoHeadE;
    const QString LineWordE;
    const QString ConstWordE;
    const QString SpacedColon;
    const QString ColonBlank;

    // Shown whole after an assembly.
    QStringList mslMsg;
    // Only its first lines are shown: the warnings that can come in large numbers.
    QStringList mslMsgLimited;

    int ErrorKazu = 0;
    int WarningKazu = 0;
    int NoteKazu = 0;
    int MemoKazu = 0;
    int SrcLineKazu = 0;

    std::unique_ptr<char16_t[]> OwnedBuf;
    // Buffers the object still owns; must be 0 when it is destroyed.
    int NewCount = 0;

    // Language from the options record, counters to 0, both lists emptied.
    void ClearMsg();

    static bool IsTabOrBlank(QChar c) { return c == u'\t' || c == u' '; }
    static bool IsTabOrBlank2(QChar c) { return IsTabOrBlank(c); }

    QString QuoteText(const QString& text) const;
    QString ZenKakuCharMsg(int n, const QString& field) const;
    QString SpecRef(const QString& clause) const;

    void AddFirstLinesOf(const QStringList& list, int n);
    void AddAllLinesOf(const QStringList& list);

    // Writes the main list into a column of a grid and blanks up to 25 rows
    // after it, so the rest of an earlier, longer list disappears.
    void MsgListToGrid(StringGrid& grid, int col, int row) const;
    void MsgListToGridAll(StringGrid& grid, int col, int row) const;

    // Location hooks the checkers call after a diagnostic: in this system
    // they record nothing.
    template <class... Args> QString SrcPosText(const Args&...) const { return {}; }
    template <class... Args> void AddSrcPosText(const Args&...) const {}
    template <class... Args> QString MsgSrcPos(const Args&...) const { return {}; }
    template <class... Args> QString MsgSrcPosTag(const Args&...) const { return {}; }
    template <class... Args> QString MsgSrcPosText(const Args&...) const { return {}; }
    template <class... Args> QString MsgSrcPosFunc(const Args&...) const { return {}; }
};

template <class... Args> void TraceMsgPlace(const Args&...) {}
