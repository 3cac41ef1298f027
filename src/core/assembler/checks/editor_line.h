// The text of a source line as the editor shows it, for notes that point at a column.
#pragma once

#include <QString>
#include <functional>

// The text of a source line as the editor shows it, for notes that point at a
// column of the whole line. By default it comes from the main window's editor
// through the controller; tests install a reader of their own.
namespace editor_line {

using Reader = std::function<QString(int line)>;

// The 0-based editor line; empty when there is no such line or no editor.
QString Read(int line);

// Installs a reader; an empty one brings back the editor. Returns the reader replaced.
Reader SetReader(Reader reader);

} // namespace editor_line
