// The computer's description in section System of the settings file, for the About command.
#pragma once

namespace settings {

// Writes the nine keys of the computer's description and flushes the file.
// False when the file could not be written.
bool WriteSystemIni();

} // namespace settings
