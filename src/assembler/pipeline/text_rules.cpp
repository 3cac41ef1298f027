/*
 * Provides one shared empty QString, built on first use.
 */
#include "assembler/pipeline/text_rules.h"

const QString& emptyText()
{
    static const QString empty;
    return empty;
}
