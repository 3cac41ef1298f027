// What the two rewrite dialogs share: reading a typed number, the lines a write leaves and the
// guard that opens them only in a pause.
#pragma once

#include "settings/num_text.h"

#include <QString>
#include <functional>

class QColor;
class QLabel;
class QLineEdit;

// Why a typed number was refused, after the box that said so.
enum class TypedNumberFault { None, Blank, NoNumber, HexDigits, NotANumber };

// The texts of the boxes a refused number shows, in each dialog's own words.
struct TypedNumberTexts {
    QString blank;      // the edit held only blanks
    QString blankReset; // what the edit shows after a blank one
    QString noNumber;   // nothing was left after cleaning
    QString hexDigits;  // a #-number not of four digits
};

struct TypedNumber {
    TypedNumberFault fault = TypedNumberFault::None;
    CleanedNumber cleaned;
    int value = 0;
};

// The edit's text trimmed and cleaned in place, then read; a refused text shows its box.
TypedNumber readTypedNumber(QLineEdit* edit, const TypedNumberTexts& texts, bool english);

// The lines a write or a restore leaves: what was done, the advice to look for oneself, and the
// dialog's state.
void showRewriteResult(QLabel* result, QLabel* advice, QLabel* ready, const QString& done,
                       const QColor& doneColour, const QString& state, const QColor& stateColour);

// Opens a rewrite dialog while a run is paused; at any other time a note in the main window's
// language says when rewriting is possible.
void openRewriteInPause(const std::function<void()>& open, const QString& englishNote,
                        const QString& japaneseNote);
