// Texts of the run-time boxes that the controller shows on the machine's behalf.
#pragma once

#include <QString>

// Texts of the run-time boxes that the controller shows on the machine's behalf.
namespace runmsg {

// The stack-overflow stop, in the interface language, ending in the caller's tag.
QString stackOverflowText(bool english, const QString& tag);
QString stackOverflowCaption(bool english);

} // namespace runmsg
