// Why a file could not be read or written, in both languages of the program.
#include "platform/reason.h"

QString Reason::bothTexts() const
{
    return english == japanese ? english : japanese + u'\n' + english;
}
