// Operations several windows share on their controls, and the recent-file menu's file names.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class PanelStatusBar;
class StringGrid;
class StringGridView;
struct GridDrawState;

// Operations several windows share on their controls, with a language flag
// of its own and the file names behind the recent-file drop-down menu.
class CToolVcl {
public:
    CToolVcl();

    // Stored as given; any value but 0 reads as English.
    void SetEnglish(int flag) { englishFlag_ = flag; }
    int IsEnglish() const { return englishFlag_; }

    std::array<QString, 20> RecentFileNameW;

    // The selected cells as text (TAB between cells, CR LF after every row),
    // also put on the clipboard.
    QString ToClipboard(const StringGrid& grid) const;

    // The caret's line and column into the status bar's second panel.
    void MemoCaretPos(const QPlainTextEdit* editor, PanelStatusBar* statusBar) const;
    void ShowMemoCaretPos(const QPlainTextEdit* editor, PanelStatusBar* statusBar) const
    {
        MemoCaretPos(editor, statusBar);
    }

    // Paints a selected cell flat in the colour given, its text in white.
    void DrawGridCellFlat(const StringGridView* view, QPainter* painter, const QColor& colour,
                          int col, int row, const QRect& rect, const GridDrawState& state) const;

    // -1 for a negative row; else the row becomes the top row unless it is in view already.
    int ScrollGridToRow(StringGrid& grid, int row) const;
    // Columns 1 to 6 of the row become the selection.
    void SelectGridRow(StringGrid& grid, int row) const;

    static QString NormalizeNumText(const QString& text);
    // The 16-bit value of the box's text; the box is rewritten in the notation typed.
    static int GetEditNum(QLineEdit* edit);
    // Reads a number and reports the conversion in the label.
    static int NumTextToLabel(const QString& text, QLabel* label);
    static int NumEditToLabel(QLineEdit* edit, QLabel* label);

    template <class... Args> QString MsgSrcPos(const Args&...) const { return {}; }

    // Full-width characters outside constants and comments become blanks, and
    // lines that begin with a mnemonic are indented.
    void ZenToHanSpaceMemo(QPlainTextEdit* editor) const;

private:
    int englishFlag_ = 0;
};

QString ZenToHanSpaceAtSrc(const QString& line);
QString IndentOpcodeLine(const QString& line);

extern CToolVcl* pToolVcl;
