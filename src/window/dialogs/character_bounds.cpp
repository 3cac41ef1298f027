// Character bounds from ICU's character break iterator, with the pairs whose kinds tell it
// judged without it.
#include "dialogs/character_bounds.h"

#include <QChar>

#include <unicode/ubrk.h>
#include <unicode/uchar.h>

#include <climits>
#include <memory>
#include <type_traits>

static_assert(std::is_same_v<UChar, char16_t>, "ICU reads the text's UTF-16 where it stands");

namespace {

// Latin below the combining marks (U+0300), and Japanese punctuation, kana, kanji and full-width
// forms short of the voiced and semi-voiced marks that join the kana in front: no rule joins one
// to what follows it, nor, but for a prepended mark, a zero-width joiner or CR before LF, to what
// stands in front.
bool partsAlways(char32_t c)
{
    return c < 0x300 || (c >= 0x3000 && c < 0x302A) || (c >= 0x3040 && c < 0x3099) ||
           (c >= 0x309B && c < 0x3100) || (c >= 0x4E00 && c < 0xA000) ||
           (c >= 0xFF01 && c < 0xFF9E);
}

int breakKind(char32_t c)
{
    return u_getIntPropertyValue(UChar32(c), UCHAR_GRAPHEME_CLUSTER_BREAK);
}

bool isControl(int kind)
{
    return kind == U_GCB_CONTROL || kind == U_GCB_CR || kind == U_GCB_LF;
}

// The one iterator of the thread, opened once, which costs more than a line's search, and set
// on a text when an object needs it.
struct SharedIterator {
    struct Close {
        void operator()(UBreakIterator* it) const { ubrk_close(it); }
    };
    std::unique_ptr<UBreakIterator, Close> it;
    quint64 textOf = 0; // the id of the object whose text it holds
    quint64 lastId = 0;
};

SharedIterator& shared()
{
    thread_local SharedIterator iterator;
    if (!iterator.it) {
        UErrorCode status = U_ZERO_ERROR;
        iterator.it.reset(ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status));
        if (U_FAILURE(status))
            iterator.it.reset();
    }
    return iterator;
}

// The iterator on text, for the object id; null where ICU cannot give one or the text is too
// long for it.
UBreakIterator* iteratorOn(QStringView text, quint64 id)
{
    SharedIterator& iterator = shared();
    if (!iterator.it || text.size() > INT32_MAX)
        return nullptr;
    if (iterator.textOf != id) {
        UErrorCode status = U_ZERO_ERROR;
        ubrk_setText(iterator.it.get(), text.utf16(), int32_t(text.size()), &status);
        if (U_FAILURE(status)) {
            iterator.textOf = 0;
            return nullptr;
        }
        iterator.textOf = id;
    }
    return iterator.it.get();
}

} // namespace

std::optional<bool> partsBetween(char32_t before, char32_t after)
{
    if (before == u'\r' && after == u'\n')
        return false;
    if (partsAlways(before) && partsAlways(after))
        return true;
    const int beforeKind = breakKind(before);
    const int afterKind = breakKind(after);
    if (isControl(beforeKind) || isControl(afterKind))
        return true;
    // Marks and the joiner stay with whatever stands in front.
    if (afterKind == U_GCB_EXTEND || afterKind == U_GCB_ZWJ || afterKind == U_GCB_SPACING_MARK)
        return false;
    // A joiner may join an emoji such as © to the one in front of it.
    if (partsAlways(after) && beforeKind != U_GCB_ZWJ)
        return beforeKind != U_GCB_PREPEND;
    return std::nullopt;
}

CharacterBounds::CharacterBounds(QStringView text, qsizetype settled)
    : text_(text), settled_(settled), id_(++shared().lastId)
{
}

bool CharacterBounds::isBound(qsizetype index)
{
    if (index <= 0 || index >= text_.size())
        return true;
    if (text_[index - 1].isHighSurrogate() && text_[index].isLowSurrogate())
        return false;
    if (const std::optional<bool> parts =
            partsBetween(codePointAt(codePointStartBefore(index)), codePointAt(index)))
        return *parts;
    UBreakIterator* it = iteratorOn(text_, id_);
    // Without the iterator, every code point is a character.
    return !it || ubrk_isBoundary(it, int32_t(index));
}

char32_t CharacterBounds::baseBefore(qsizetype index)
{
    if (index <= 0)
        return 0;
    const qsizetype last = codePointStartBefore(index);
    if (isBound(last))
        return codePointAt(last);
    if (last <= settled_)
        return codePointAt(0);
    UBreakIterator* it = iteratorOn(text_, id_);
    return codePointAt(it ? ubrk_preceding(it, int32_t(index)) : last);
}

char32_t CharacterBounds::codePointAt(qsizetype index) const
{
    if (index >= text_.size())
        return 0;
    const QChar c = text_[index];
    if (c.isHighSurrogate() && index + 1 < text_.size() && text_[index + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text_[index + 1]);
    return c.unicode();
}

qsizetype CharacterBounds::codePointStartBefore(qsizetype index) const
{
    if (index >= 2 && text_[index - 1].isLowSurrogate() && text_[index - 2].isHighSurrogate())
        return index - 2;
    return index - 1;
}
