// The editor's find and replace dialogs and the searches in the editor's text they run.
#pragma once

#include "dialogs/dialog_support.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// How a text is looked for in the editor.
struct FindOptions {
    bool matchCase = false;
    bool wholeWord = false;
    bool down = true;
};

// Looks for text from the editor's selection on (down: from its end, up: from its start) or,
// with fromTop, from the first character on. A match becomes the selection; false when there
// is none, and the selection stays.
bool findInEditor(QPlainTextEdit* editor, const QString& text, const FindOptions& options,
                  bool fromTop = false);
// Replaces every match in the whole text as one undo step; the number replaced.
int replaceAllInEditor(QPlainTextEdit* editor, const QString& text, const QString& replacement,
                       const FindOptions& options);

// The find dialog of the editor, also its replace dialog in replace mode, which shows the
// replace field and its buttons and looks downwards only. It is modeless and stays over the
// window that owns it; its captions follow the main window's language each time it is shown.
class FindReplaceDialog : public HintDialog {
    Q_OBJECT
public:
    enum class Mode { Find, Replace };

    FindReplaceDialog(QPlainTextEdit* editor, Mode mode, const QString& findText,
                      QWidget* parent = nullptr);

    QLabel* FindWhatLabel = nullptr;
    QLineEdit* FindTextEdit = nullptr;
    QLabel* ReplaceWithLabel = nullptr;
    QLineEdit* ReplaceTextEdit = nullptr;
    QCheckBox* WholeWordCheckBox = nullptr;
    QCheckBox* MatchCaseCheckBox = nullptr;
    QGroupBox* DirectionGroupBox = nullptr;
    QRadioButton* UpRadioButton = nullptr;
    QRadioButton* DownRadioButton = nullptr;
    QPushButton* FindNextButton = nullptr;
    QPushButton* ReplaceButton = nullptr;
    QPushButton* ReplaceAllButton = nullptr;
    QPushButton* CancelButton = nullptr;

    Mode mode() const { return mode_; }
    QString findText() const;
    // What a replacement writes into the editor.
    QString replacementText() const;
    FindOptions options() const;
    // The next search starts at the top of the text, once.
    void startAtTop() { fromTop_ = true; }

    // The dialog's commands. A search that finds nothing says so in a box.
    bool FindNext();
    // Replaces the selection when it is a match, then looks for the next one; true when
    // something was replaced. Nothing changes while the editor is read-only.
    bool ReplaceOne();
    // The number replaced, also shown in the status bar.
    int ReplaceAll();

    // The captions of the main window's language.
    void SetCaptions();

signals:
    // A command has moved the editor's caret or changed its text.
    void editorChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showNotFound();
    bool refuseReadOnly();

    QPlainTextEdit* editor_;
    Mode mode_;
    bool fromTop_ = false;
};

// The box that says the text is not there.
QString notFoundText(const QString& text, int langFlag);
