// Tab stops of an editor measured in characters of its font rather than in pixels.
#pragma once

class QFont;
class QPaintDevice;
class QPlainTextEdit;

// The width a tab stop is counted in: the advance of a digit of font as drawn on device (the
// screen when none), which every digit shares and a capital comes near.
double tabCharacterWidth(const QFont& font, const QPaintDevice* device = nullptr);

// Sets the editor's tab stops characters wide in its font, now and after every change of its
// font (a font set on it, its size, a screen of another resolution), so columns that TABs line
// up stay lined up at any size.
void keepTabStopsInCharacters(QPlainTextEdit* editor, double characters);
