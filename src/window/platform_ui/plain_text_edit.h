// The program's multi-line text fields: Qt's plain-text editor, whose pastes and drops take the
// offered text once and insert it as plain text, whose copies and moves keep the text as it is,
// and which takes no text while read-only.
#pragma once

#include <QPlainTextEdit>

class QInputMethodEvent;
class QKeyEvent;
class QMimeData;

// Every paste reaches insertFromMimeData: the paste keys, the Edit menu and tool bar (through
// paste()), the context menu, the middle button's paste of the selection, and a drop. Qt's own
// insertion reads the first format the clipboard offers without asking whether it offers any,
// and a clipboard or selection whose owner has gone offers none: that read ended the program.
// Here only the text is asked for, once; none is no paste, with nothing said. A read-only field
// takes no paste, whichever way it comes, and the text of another program or field never brings
// in a NUL or another stray control code (withStrayControlsMarked); the field's own text, cut,
// copied or dragged and put back in it, comes back as it was. A copy, a cut and a drag offer the
// selected text as the field holds it, as plain text and as HTML (createMimeDataFromSelection).
class PlainTextEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit PlainTextEdit(QWidget* parent = nullptr);

    // Cut as Ctrl+X cuts: the selection to the clipboard, then removed keeping line ends.
    void cutKeepingLineEnds();

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Cuts the field's selection: a PlainTextEdit's keeping its lines' ends (cutKeepingLineEnds()).
void cutText(QPlainTextEdit* field);
