// The find and replace dialogs.
#include "dialogs/find_replace_dialog.h"

#include "dialogs/dialog_parts.h"
#include "dialogs/editor_search.h"
#include "platform/message_box.h"
#include "platform/text_codec.h"
#include "platform_ui/busy_pointer.h"
#include "platform_ui/held_bytes.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTextCursor>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// A langFlag of 1 gives the English sentence and any other value gives the Japanese one; for
// example, "abc" with flag 1 gives Cannot find "abc".
QString notFoundText(const QString& text, int langFlag)
{
    return langFlag == 1 ? u"Cannot find \""_s + text + u"\"."_s
                         : u"「"_s + text + u"」が見つかりません。"_s;
}

FindReplaceDialog::FindReplaceDialog(QPlainTextEdit* editor, Mode mode, const QString& findText,
                                     QWidget* parent)
    : HintDialog(parent), editor_(editor), mode_(mode)
{
    setObjectName(mode == Mode::Replace ? u"ReplaceDialog"_s : u"FindDialog"_s);
    setHelpKeyword(this, u"検索と置換"_s);
    setModal(false);

    FindWhatLabel = makeLabel(this, "FindWhatLabel");
    FindTextEdit = new QLineEdit(findText, this);
    FindTextEdit->setObjectName(u"FindTextEdit"_s);
    FindWhatLabel->setBuddy(FindTextEdit);
    ReplaceWithLabel = makeLabel(this, "ReplaceWithLabel");
    ReplaceTextEdit = new QLineEdit(this);
    ReplaceTextEdit->setObjectName(u"ReplaceTextEdit"_s);
    ReplaceWithLabel->setBuddy(ReplaceTextEdit);

    WholeWordCheckBox = new QCheckBox(this);
    WholeWordCheckBox->setObjectName(u"WholeWordCheckBox"_s);
    MatchCaseCheckBox = new QCheckBox(this);
    MatchCaseCheckBox->setObjectName(u"MatchCaseCheckBox"_s);
    DirectionGroupBox = new QGroupBox(this);
    DirectionGroupBox->setObjectName(u"DirectionGroupBox"_s);
    UpRadioButton = new QRadioButton(DirectionGroupBox);
    UpRadioButton->setObjectName(u"UpRadioButton"_s);
    DownRadioButton = new QRadioButton(DirectionGroupBox);
    DownRadioButton->setObjectName(u"DownRadioButton"_s);
    // Down is the starting direction. In replace mode the direction box is hidden, and options()
    // treats the search as downward whatever the radio buttons say.
    DownRadioButton->setChecked(true);
    auto* directionRow = new QHBoxLayout(DirectionGroupBox);
    directionRow->addWidget(UpRadioButton);
    directionRow->addWidget(DownRadioButton);

    FindNextButton = makeDialogButton(this, "FindNextButton", QString());
    // As the default button, Find Next answers Enter typed in the find field.
    FindNextButton->setDefault(true);
    ReplaceButton = makeDialogButton(this, "ReplaceButton", QString());
    ReplaceAllButton = makeDialogButton(this, "ReplaceAllButton", QString());
    CancelButton = makeDialogButton(this, "CancelButton", QString());

    auto* fields = new QGridLayout;
    fields->addWidget(FindWhatLabel, 0, 0);
    fields->addWidget(FindTextEdit, 0, 1);
    fields->addWidget(ReplaceWithLabel, 1, 0);
    fields->addWidget(ReplaceTextEdit, 1, 1);
    auto* options = new QGridLayout;
    options->addWidget(WholeWordCheckBox, 0, 0);
    options->addWidget(MatchCaseCheckBox, 1, 0);
    options->addWidget(DirectionGroupBox, 0, 1, 2, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(options);
    left->addStretch();
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(FindNextButton);
    buttons->addWidget(ReplaceButton);
    buttons->addWidget(ReplaceAllButton);
    buttons->addWidget(CancelButton);
    buttons->addStretch();
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(buttons);
    auto* column = new QVBoxLayout(this);
    column->addLayout(body);
    // StatusBar1 is not made in this class; it comes from HintDialog and sits under the buttons
    // and fields.
    column->addWidget(StatusBar1);

    // The replace dialog always looks downwards.
    const bool replacing = mode == Mode::Replace;
    // Find mode hides every replace-only widget and shows the direction box; replace mode does the
    // reverse.
    ReplaceWithLabel->setVisible(replacing);
    ReplaceTextEdit->setVisible(replacing);
    ReplaceButton->setVisible(replacing);
    ReplaceAllButton->setVisible(replacing);
    DirectionGroupBox->setVisible(!replacing);
    FindTextEdit->setMinimumWidth(220);

    // The three command buttons stay disabled while the find field is empty. The call just after
    // the connect sets their first state from the findText passed in.
    auto enableButtons = [this] {
        const bool any = !FindTextEdit->text().isEmpty();
        FindNextButton->setEnabled(any);
        ReplaceButton->setEnabled(any);
        ReplaceAllButton->setEnabled(any);
    };
    connect(FindTextEdit, &QLineEdit::textChanged, this, enableButtons);
    enableButtons();
    connect(FindNextButton, &QPushButton::clicked, this, &FindReplaceDialog::FindNext);
    connect(ReplaceButton, &QPushButton::clicked, this, &FindReplaceDialog::ReplaceOne);
    connect(ReplaceAllButton, &QPushButton::clicked, this, &FindReplaceDialog::ReplaceAll);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Runs last because it writes to every widget made above; until then the buttons made by
    // makeDialogButton have empty captions.
    SetCaptions();
}

void FindReplaceDialog::SetCaptions()
{
    // Only a flag of 1 picks English; every other value keeps the Japanese captions.
    const bool english = mainWindowLangFlag() == 1;
    if (mode_ == Mode::Replace)
        setWindowTitle(english ? u"Replace"_s : u"置換"_s);
    else
        setWindowTitle(english ? u"Find"_s : u"検索"_s);
    FindWhatLabel->setText(english ? u"Fi&nd what:"_s : u"検索する文字列(&N):"_s);
    ReplaceWithLabel->setText(english ? u"Re&place with:"_s : u"置換後の文字列(&P):"_s);
    WholeWordCheckBox->setText(english ? u"Match &whole word only"_s : u"単語単位で探す(&W)"_s);
    MatchCaseCheckBox->setText(english ? u"Match &case"_s : u"大文字と小文字を区別する(&C)"_s);
    DirectionGroupBox->setTitle(english ? u"Direction"_s : u"検索する方向"_s);
    UpRadioButton->setText(english ? u"&Up"_s : u"上へ(&U)"_s);
    DownRadioButton->setText(english ? u"&Down"_s : u"下へ(&D)"_s);
    FindNextButton->setText(english ? u"&Find Next"_s : u"次を検索(&F)"_s);
    ReplaceButton->setText(english ? u"&Replace"_s : u"置換して次に(&R)"_s);
    ReplaceAllButton->setText(english ? u"Replace &All"_s : u"すべて置換(&A)"_s);
    CancelButton->setText(english ? u"Cancel"_s : u"キャンセル"_s);
}

// The captions are refreshed on each show because the main window's language may change while the
// dialog is hidden. Focus and select-all come after the base show, so the next keystroke replaces
// the previous search text.
void FindReplaceDialog::showEvent(QShowEvent* event)
{
    SetCaptions();
    StatusBar1->clearMessage();
    HintDialog::showEvent(event);
    FindTextEdit->setFocus();
    FindTextEdit->selectAll();
}

void FindReplaceDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        SetCaptions();
    HintDialog::changeEvent(event);
}

QString FindReplaceDialog::findText() const
{
    return FindTextEdit->text();
}

QString FindReplaceDialog::replacementText() const
{
    // A line field keeps a NUL pasted into it; the editor, which is what is saved, takes none.
    return withStrayControlsMarked(ReplaceTextEdit->text());
}

FindOptions FindReplaceDialog::options() const
{
    // Fields are given in the order match case, whole word, downward. Replace mode always searches
    // downward.
    return {MatchCaseCheckBox->isChecked(), WholeWordCheckBox->isChecked(),
            mode_ == Mode::Replace || DownRadioButton->isChecked()};
}

void FindReplaceDialog::showNotFound()
{
    MessageDlg(notFoundText(findText(), mainWindowLangFlag()), MsgIcon::Information, BtnOk);
}

bool FindReplaceDialog::FindNext()
{
    // An empty search returns false without showing a box.
    if (findText().isEmpty())
        return false;
    // The fromTop_ flag is read and cleared before searching, so startAtTop affects exactly one
    // search, even one that fails.
    const bool fromTop = fromTop_;
    fromTop_ = false;
    StatusBar1->clearMessage();
    if (findInEditor(editor_, findText(), options(), fromTop)) {
        emit editorChanged();
        return true;
    }
    showNotFound();
    return false;
}

bool FindReplaceDialog::refuseReadOnly()
{
    // Returns false when there is no editor or it is writable, so the caller goes on. Returns
    // true, after a status message and a beep, only when the editor is read-only.
    if (!editor_ || !editor_->isReadOnly())
        return false;
    // The assembled program is shown from this text, so it stays as it is until editing resumes.
    StatusBar1->showMessage(mainWindowLangFlag() == 1
                                ? u"The source cannot be changed now: nothing was replaced."_s
                                : u"今はソースを変更できないため、置換しませんでした。"_s);
    QApplication::beep();
    return true;
}

bool FindReplaceDialog::ReplaceOne()
{
    if (findText().isEmpty() || !editor_ || refuseReadOnly())
        return false;
    QTextCursor selection = editor_->textCursor();
    // The selection counts as a match only when a search from its start finds exactly it.
    const QTextCursor match = findInDocument(editor_->document(), findText(),
                                             selection.selectionStart(), options().downward());
    // For example, a selection covering 10–13 that a search from 10 also matches at 10–13 is
    // replaced. A selection of 10–14 whose match ends at 13 is left alone and only searched past.
    const bool replacing = selection.hasSelection() && !match.isNull() &&
                           match.selectionStart() == selection.selectionStart() &&
                           match.selectionEnd() == selection.selectionEnd();
    if (replacing) {
        selection.insertText(replacementText(), withoutHeldBytes(selection.charFormat()));
        // Putting the cursor back leaves the editor's caret just after the inserted text, with no
        // selection, before the next search.
        editor_->setTextCursor(selection);
        emit editorChanged();
    }
    // The search runs whether or not anything was replaced, so a first press on a non-matching
    // selection only finds. The return value reports only the replacement.
    FindNext();
    return replacing;
}

int FindReplaceDialog::ReplaceAll()
{
    if (findText().isEmpty() || refuseReadOnly())
        return 0;
    // Held for the rest of the call, which covers the whole replacement pass.
    const BusyPointer busy;
    const int count = replaceAllInEditor(editor_, findText(), replacementText(), options());
    // When nothing is replaced, the not-found box is shown and no signal or status message
    // follows.
    if (count == 0) {
        showNotFound();
        return 0;
    }
    emit editorChanged();
    // For example, 3 replacements in English show "3 replaced.".
    StatusBar1->showMessage(mainWindowLangFlag() == 1
                                ? QString::number(count) + u" replaced."_s
                                : QString::number(count) + u" 個所を置換しました。"_s);
    return count;
}
