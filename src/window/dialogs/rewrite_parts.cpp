// Reading a typed number, the result lines and the pause guard of the rewrite dialogs.
#include "dialogs/rewrite_parts.h"

#include "dialogs/dialog_support.h"
#include "platform/message_box.h"
#include "platform/text_trim.h"

#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

// Each refusal shows its box and returns with the matching fault. The edit keeps the last text
// written to it, so the user sees the trimmed or cleaned form. The one exception is a blank edit,
// which is reset to texts.blankReset.
TypedNumber readTypedNumber(QLineEdit* edit, const TypedNumberTexts& texts, bool english)
{
    TypedNumber typed;
    const QString trimmed = trimBlanks(edit->text());
    edit->setText(trimmed);
    if (trimmed.isEmpty()) {
        ShowMessage(texts.blank);
        edit->setText(texts.blankReset);
        typed.fault = TypedNumberFault::Blank;
        return typed;
    }
    typed.cleaned = cleanTypedNumber(trimmed);
    edit->setText(typed.cleaned.text);
    if (typed.cleaned.text.isEmpty()) {
        ShowMessage(texts.noNumber);
        typed.fault = TypedNumberFault::NoNumber;
        return typed;
    }
    // The size counts the leading #, so only four hex digits pass. For example, "#05F7" has 5
    // characters and is read, while "#5F7" has 4 and is refused.
    if (typed.cleaned.kind == NumText::kHexHash && typed.cleaned.text.size() != 5) {
        MessageBoxW(texts.hexDigits, u"注意：４桁で記述すること"_s, MsgIcon::Information);
        typed.fault = TypedNumberFault::HexDigits;
        return typed;
    }
    if (!readCleanedNumber(typed.cleaned.text, typed.value)) {
        ShowMessage(notANumberText(typed.cleaned.text, english));
        typed.fault = TypedNumberFault::NotANumber;
    }
    return typed;
}

void showRewriteResult(QLabel* result, QLabel* advice, QLabel* ready, const QString& done,
                       const QColor& doneColour, const QString& state, const QColor& stateColour)
{
    setLabel(result, done, doneColour);
    advice->setText(u"目視で確認すると安心です。"_s);
    setLabel(ready, state, stateColour);
}

void openRewriteInPause(const std::function<void()>& open, const QString& englishNote,
                        const QString& japaneseNote)
{
    if (openInPause(open))
        return;
    // Any non-zero controllerLanguage picks the English note and caption. A true from openInPause
    // has already returned above, so no note is shown then.
    const bool english = controllerLanguage() != 0;
    MessageBoxW(english ? englishNote : japaneseNote, english ? u"Note"_s : u"注意"_s,
                MsgIcon::Information);
}
