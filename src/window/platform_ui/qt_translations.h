// Switching Qt's own dialog and button texts between Japanese and English.
#pragma once

// Qt's own texts (the standard buttons of message boxes, the file, font and print dialogs)
// in the program's language: Japanese (0) installs Qt's Japanese translation, English (1)
// removes it. Without the translation files installed Qt's texts stay English.
// Returns whether Qt's Japanese texts are in use afterwards.
bool UseQtTranslations(int lang);
