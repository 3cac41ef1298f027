// Why a file could not be read or written, in both languages of the program.
#include "platform/reason.h"

#include <QChar>
#include <algorithm>
#include <cstring>
#include <locale.h>

using namespace Qt::StringLiterals;

namespace {

// The C library's messages as a locale gives them, in UTF-8; none when the system has no such
// locale. The character type goes with them, or a library would turn Japanese into "?".
locale_t messagesOf(const char* name)
{
    return ::newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, name, locale_t(nullptr));
}

QString wordingIn(locale_t locale, int errnum)
{
    return locale ? QString::fromUtf8(::strerror_l(errnum, locale)) : QString();
}

// Every Japanese message of the library writes kana; the user's list of message languages
// (LANGUAGE), which the library reads before a locale's own name, may give another language's.
bool writesKana(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.script() == QChar::Script_Hiragana || c.script() == QChar::Script_Katakana;
    });
}

} // namespace

Reason Reason::fromErrno(int errnum)
{
    if (errnum == 0)
        return {};
    // Made once and kept for the run, whatever locale the program runs under.
    static const locale_t english = messagesOf("C");
    static const locale_t japanese = messagesOf("ja_JP.UTF-8");
    Reason reason;
    reason.english = wordingIn(english, errnum);
    reason.japanese = wordingIn(japanese, errnum);
    // Told in English alone: a number the library knows no words for, and a reason it has no
    // Japanese words for, or gives in another language.
    if (!writesKana(reason.japanese) || reason.english.startsWith(u"Unknown error"_s))
        reason.japanese = reason.english;
    return reason;
}

QString Reason::bothTexts() const
{
    return english == japanese ? english : japanese + u'\n' + english;
}
