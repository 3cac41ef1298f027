// The shared tools' operations on widgets: clipboard, caret panel, flat cells, number boxes.
#pragma once

#include <QString>

class CToolVcl;
class LangFlag;
class PanelStatusBar;
class QColor;
class QLabel;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QRect;
class StringGrid;
class StringGridView;
struct GridDrawState;

// The selected cells as text (TAB between cells, CR LF after every row), also
// put on the clipboard; the boxes speak the tool's language.
QString ToClipboard(const CToolVcl& tool, const StringGrid& grid);

// The caret's line and column into the status bar's second panel, in the tool's language.
void MemoCaretPos(const CToolVcl& tool, const QPlainTextEdit* editor, PanelStatusBar* statusBar);
inline void ShowMemoCaretPos(const CToolVcl& tool, const QPlainTextEdit* editor,
                             PanelStatusBar* statusBar)
{
    MemoCaretPos(tool, editor, statusBar);
}

// Paints a selected cell flat in the colour given, its text in white.
void DrawGridCellFlat(const StringGridView* view, QPainter* painter, const QColor& colour, int col,
                      int row, const QRect& rect, const GridDrawState& state);

// The 16-bit value of the box's text; the box is rewritten in the notation typed.
int GetEditNum(QLineEdit* edit);
// Reads a number and reports the conversion in the label.
int NumTextToLabel(const QString& text, QLabel* label);
int NumEditToLabel(QLineEdit* edit, QLabel* label);

// Full-width characters outside constants and comments become blanks, and
// lines that begin with a mnemonic are indented. A read-only editor is left as it is.
void ZenToHanSpaceMemo(QPlainTextEdit* editor);

// Fills the editor with the language's new-program template; the number of earlier calls.
int NewTemplateText(LangFlag& lang, QPlainTextEdit* editor, const QString& path = QString());
