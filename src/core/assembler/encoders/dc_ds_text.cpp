// Scanning a quoted constant and taking its characters.
#include "assembler/encoders/dc_ds_text.h"

namespace dcds {

Quoted scanQuoted(const QString& text, qsizetype open)
{
    // Reading starts just after the opening apostrophe: for 'It''s' opened at 0, the doubled pair
    // at 3 is stepped over and the lone apostrophe at 6 gives {7, true}.
    qsizetype i = open + 1;
    while (!isEnd(text, i)) {
        if (text.at(i) != u'\'') {
            ++i;
        } else if (at(text, i + 1) == u'\'') {
            i += 2;
        } else {
            return {i + 1, true};
        }
    }
    return {i, false};
}

QString quotedChars(const QString& constant)
{
    QString chars;
    // Index 0 is taken as the opening apostrophe, so 'a''b' yields a'b, and an unclosed constant
    // yields everything after it.
    for (qsizetype i = 1; i < constant.size(); ++i) {
        if (constant.at(i) != u'\'') {
            chars.append(constant.at(i));
        } else if (at(constant, i + 1) == u'\'') {
            chars.append(u'\'');
            ++i;
        } else {
            break;
        }
    }
    return chars;
}

} // namespace dcds
