// Operations several windows share on their grids and texts, and the recent-file menu's file names.
#pragma once

#include <QString>
#include <array>

class StringGrid;

// Operations several windows share on their grids and texts, with a language
// flag of its own and the file names behind the recent-file drop-down menu.
// Its operations on widgets are in platform/tool_vcl_widgets.h.
class CToolVcl {
public:
    CToolVcl();

    // Stored as given; any value but 0 reads as English.
    void SetEnglish(int flag) { englishFlag_ = flag; }
    int IsEnglish() const { return englishFlag_; }

    std::array<QString, 20> RecentFileNameW;

    // -1 for a negative row; else the row becomes the top row unless it is in view already.
    int ScrollGridToRow(StringGrid& grid, int row) const;
    // Columns 1 to 6 of the row become the selection.
    void SelectGridRow(StringGrid& grid, int row) const;

    static QString NormalizeNumText(const QString& text);

    template <class... Args> QString MsgSrcPos(const Args&...) const { return {}; }

private:
    int englishFlag_ = 0;
};

// Full-width characters outside constants and comments become blanks.
QString ZenToHanSpaceAtSrc(const QString& line);
// A line that begins with a mnemonic gets a leading TAB.
QString IndentOpcodeLine(const QString& line);

extern CToolVcl* pToolVcl;
