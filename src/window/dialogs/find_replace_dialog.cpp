// Finding and replacing text in the editor, and the find and replace dialogs.
#include "dialogs/find_replace_dialog.h"

#include "dialogs/dialog_parts.h"
#include "platform_ui/busy_pointer.h"
#include "platform/message_box.h"
#include "platform/text_codec.h"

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
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QTextDocument::FindFlags findFlags(const FindOptions& options)
{
    QTextDocument::FindFlags flags;
    if (options.matchCase)
        flags |= QTextDocument::FindCaseSensitively;
    if (options.wholeWord)
        flags |= QTextDocument::FindWholeWords;
    if (!options.down)
        flags |= QTextDocument::FindBackward;
    return flags;
}

// The flags of a search downwards, whichever direction the options name.
QTextDocument::FindFlags downwardFlags(const FindOptions& options)
{
    return findFlags({options.matchCase, options.wholeWord, true});
}

} // namespace

QString notFoundText(const QString& text, int langFlag)
{
    return langFlag == 1 ? u"Cannot find \""_s + text + u"\"."_s
                         : u"「"_s + text + u"」が見つかりません。"_s;
}

bool findInEditor(QPlainTextEdit* editor, const QString& text, const FindOptions& options,
                  bool fromTop)
{
    if (!editor || text.isEmpty())
        return false;
    const QTextDocument* doc = editor->document();
    const QTextCursor found = fromTop ? doc->find(text, 0, downwardFlags(options))
                                      : doc->find(text, editor->textCursor(), findFlags(options));
    if (found.isNull())
        return false;
    editor->setTextCursor(found);
    editor->ensureCursorVisible();
    return true;
}

namespace {

// Whether insertText() would turn the character into a line break (U+FDD0 and U+FDD1 are the
// document's marks of frames).
bool breaksLine(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) ||
           c == QChar(0xFDD1);
}

// The replacement with each of its line breaks as one '\n', CR LF counting as one break as
// insertText() counts it: copies of it written side by side then break where copies written
// one by one would, where "\r" and "\n" of two neighbours would join.
QString withPlainBreaks(const QString& replacement)
{
    QString plain;
    plain.reserve(replacement.size());
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement.at(i);
        if (c == u'\r' && i + 1 < replacement.size() && replacement.at(i + 1) == u'\n')
            continue;
        plain += breaksLine(c) ? QChar(u'\n') : c;
    }
    return plain;
}

// Replace All over one line of the document. Each line is read once and searched as the
// document's own find would search it after every replacement: from behind the last
// replacement on, so a replacement holding the text is not replaced again, with a whole word
// judged against the replaced text in front of it, and a part of a word skipped with the one
// character behind it. Runs of matches are written in one insertion each, which keeps the
// time in proportion to the line's length and the undo steps few, and the ends of the editor's
// selection end where one insertion per match would leave them.
class LineReplacer {
public:
    LineReplacer(QPlainTextEdit* editor, const QString& text, const QString& replacement,
                 const FindOptions& options)
        : editor_(editor), text_(text), replacement_(replacement),
          sensitivity_(options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive),
          wholeWord_(options.wholeWord), written_(withPlainBreaks(replacement)),
          edit_(editor->document())
    {
    }

    // Replaces the matches of the line starting at the document's position start, which
    // holds raw; the number replaced. The position behind the line afterwards is next.
    int replaceIn(int start, const QString& raw, int* next)
    {
        start_ = start;
        raw_ = &raw;
        moved_ = 0;
        // The document's find sees no-break spaces as blanks.
        const QString line =
            raw.contains(QChar::Nbsp) ? QString(raw).replace(QChar::Nbsp, u' ') : raw;
        int count = 0;
        QChar before;       // the character in front of the unsearched rest; none at the start
        qsizetype kept = 0; // where the rest of the line, as it was, begins
        for (qsizetype from = 0; from <= line.size();) {
            const qsizetype at = line.indexOf(text_, from, sensitivity_);
            if (at < 0)
                break;
            const qsizetype end = at + text_.size();
            if (wholeWord_) {
                const QChar left = at > kept ? line.at(at - 1) : before;
                if (left.isLetterOrNumber() ||
                    (end < line.size() && line.at(end).isLetterOrNumber())) {
                    from = end + 1;
                    continue;
                }
            }
            take(at, end);
            if (!replacement_.isEmpty())
                before = replacement_.back();
            else if (at > kept)
                before = line.at(at - 1);
            kept = end;
            from = end;
            ++count;
        }
        flush();
        *next = start_ + int(raw.size()) + moved_ + 1;
        return count;
    }

private:
    // Where a character of the line as it was stands in the document now.
    int position(qsizetype index) const { return start_ + int(index) + moved_; }

    // Whether the caret or the anchor of the editor's selection stands from from to to.
    bool endWithin(int from, int to) const
    {
        const QTextCursor caret = editor_->textCursor();
        return (caret.position() >= from && caret.position() <= to) ||
               (caret.anchor() >= from && caret.anchor() <= to);
    }

    void take(qsizetype at, qsizetype end)
    {
        // Undo leaves the caret behind the first insertion it takes back, which is the first
        // match's alone, as it would be with one insertion per match.
        if (!wroteAny_) {
            flush();
            write(at, end, written_);
            wroteAny_ = true;
            return;
        }
        // An end of the selection that touches a match, at its place or its end, goes behind
        // the replacement, and so on behind the next match if that one follows right after.
        // A run's insertion carries such an end behind the whole run, so the run stops there.
        if (carries_ && at != runEnd_)
            flush();
        // An end in the gap in front of this match stays where it is.
        if (runStart_ >= 0 && !carries_ && endWithin(position(runEnd_) + 1, position(at) - 1))
            flush();
        if (endWithin(position(at), position(end)))
            carries_ = true;
        if (runStart_ < 0)
            runStart_ = at;
        else
            run_ += QStringView(*raw_).sliced(runEnd_, at - runEnd_);
        run_ += written_;
        runEnd_ = end;
    }

    void flush()
    {
        carries_ = false;
        if (runStart_ < 0)
            return;
        write(runStart_, runEnd_, run_);
        runStart_ = -1;
        run_.clear();
    }

    // Puts what in the place of the line's characters from at to end, as they were.
    void write(qsizetype at, qsizetype end, const QString& what)
    {
        edit_.setPosition(position(at));
        edit_.setPosition(position(end), QTextCursor::KeepAnchor);
        edit_.insertText(what);
        moved_ = edit_.position() - start_ - int(end);
    }

    QPlainTextEdit* editor_;
    const QString& text_;
    const QString& replacement_;
    Qt::CaseSensitivity sensitivity_;
    bool wholeWord_;
    const QString written_; // the replacement as written into the document
    QTextCursor edit_;

    int start_ = 0;
    const QString* raw_ = nullptr;
    int moved_ = 0; // how far the replacements so far have moved the rest of the line
    // The run of matches not yet written: from runStart_ (-1 for none) to runEnd_ of the
    // line as it was, to become run_.
    qsizetype runStart_ = -1;
    qsizetype runEnd_ = 0;
    QString run_;
    bool wroteAny_ = false;
    // The run holds an end of the selection, which its insertion carries behind it.
    bool carries_ = false;
};

} // namespace

int replaceAllInEditor(QPlainTextEdit* editor, const QString& text, const QString& replacement,
                       const FindOptions& options)
{
    if (!editor || text.isEmpty())
        return 0;
    QTextDocument* doc = editor->document();
    LineReplacer replacer(editor, text, replacement, options);
    int count = 0;
    QTextCursor block(doc);
    block.beginEditBlock();
    // A line is found by its position: a replacement holding line breaks makes new lines.
    int start = 0;
    for (QTextBlock line = doc->begin(); line.isValid(); line = doc->findBlock(start))
        count += replacer.replaceIn(start, line.text(), &start);
    block.endEditBlock();
    return count;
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
    DownRadioButton->setChecked(true);
    auto* directionRow = new QHBoxLayout(DirectionGroupBox);
    directionRow->addWidget(UpRadioButton);
    directionRow->addWidget(DownRadioButton);

    FindNextButton = makeDialogButton(this, "FindNextButton", QString());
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
    column->addWidget(StatusBar1);

    // The replace dialog always looks downwards.
    const bool replacing = mode == Mode::Replace;
    ReplaceWithLabel->setVisible(replacing);
    ReplaceTextEdit->setVisible(replacing);
    ReplaceButton->setVisible(replacing);
    ReplaceAllButton->setVisible(replacing);
    DirectionGroupBox->setVisible(!replacing);
    FindTextEdit->setMinimumWidth(220);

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
    SetCaptions();
}

void FindReplaceDialog::SetCaptions()
{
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
    return {MatchCaseCheckBox->isChecked(), WholeWordCheckBox->isChecked(),
            mode_ == Mode::Replace || DownRadioButton->isChecked()};
}

void FindReplaceDialog::showNotFound()
{
    MessageDlg(notFoundText(findText(), mainWindowLangFlag()), MsgIcon::Information, BtnOk);
}

bool FindReplaceDialog::FindNext()
{
    if (findText().isEmpty())
        return false;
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
    const QTextCursor match =
        editor_->document()->find(findText(), selection.selectionStart(), downwardFlags(options()));
    const bool replacing = selection.hasSelection() && !match.isNull() &&
                           match.selectionStart() == selection.selectionStart() &&
                           match.selectionEnd() == selection.selectionEnd();
    if (replacing) {
        selection.insertText(replacementText());
        editor_->setTextCursor(selection);
        emit editorChanged();
    }
    FindNext();
    return replacing;
}

int FindReplaceDialog::ReplaceAll()
{
    if (findText().isEmpty() || refuseReadOnly())
        return 0;
    const BusyPointer busy;
    const int count = replaceAllInEditor(editor_, findText(), replacementText(), options());
    if (count == 0) {
        showNotFound();
        return 0;
    }
    emit editorChanged();
    StatusBar1->showMessage(mainWindowLangFlag() == 1
                                ? QString::number(count) + u" replaced."_s
                                : QString::number(count) + u" 個所を置換しました。"_s);
    return count;
}
