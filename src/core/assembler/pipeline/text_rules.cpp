// The one empty text that out-of-range accessors answer with.
#include "assembler/pipeline/text_rules.h"

const QString& emptyText()
{
    static const QString empty;
    return empty;
}
