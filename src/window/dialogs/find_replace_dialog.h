// The editor's find and replace dialogs.
#pragma once

#include "dialogs/dialog_support.h"
#include "dialogs/editor_search.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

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
