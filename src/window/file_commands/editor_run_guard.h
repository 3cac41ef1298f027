// The run guard of the file commands: a run of any kind (step, automatic or fast), running or
// paused, steps over the text it was assembled from, so nothing replaces that text while it lasts. Each question takes
// the window's answers as the file commands hold them (SourceFileWindow).
#pragma once

#include <QString>
#include <functional>

// Whether a run holds the editor, as the run state's question tells it; no run when it is empty.
bool runHoldsEditor(const std::function<bool()>& commandsHeld);

// The door of every load, asked before anything else: while a run holds the editor, nothing is
// read, told or counted, and one box says so in the window's language (langFlag 0: Japanese);
// true then.
bool refuseLoadDuringRun(const std::function<bool()>& commandsHeld, const QString& path,
                         int langFlag);

// Whether New and New from template may go on: the automatic-step command is on (taken as on
// when its question is empty) and no run holds the editor.
bool fileCommandAllowed(const std::function<bool()>& runAutoStepEnabled,
                        const std::function<bool()>& commandsHeld);
