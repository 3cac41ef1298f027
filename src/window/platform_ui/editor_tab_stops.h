// Tab stops of an editor measured in characters of its font rather than in pixels.
#pragma once

class QPlainTextEdit;

// Sets the editor's tab stops every `characters` character widths of the face it draws with (the
// face it falls back to when the named one is missing), now and after every change of its font
// (a font set on it, its size, a screen of another resolution). A character width is a digit's,
// which every digit shares: in a fixed-pitch face every character and the blank have it too, so a
// TAB lines up with that many blanks; in a proportional face, whose blank is narrow, a stop is
// still about as many capitals wide, so the labels of a program keep its columns.
void keepTabStopsInCharacters(QPlainTextEdit* editor, int characters);
