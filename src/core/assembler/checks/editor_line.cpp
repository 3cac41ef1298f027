// Reading an editor line through the controller, or through the reader a test installed.
#include "assembler/checks/editor_line.h"

#include "foundation/main_window_view.h"

#include <utility>

namespace editor_line {

namespace {

Reader& installed()
{
    static Reader reader;
    return reader;
}

QString fromEditor(int line)
{
    return currentView().GetMemoLine(line);
}

} // namespace

QString Read(int line)
{
    const Reader& reader = installed();
    return reader ? reader(line) : fromEditor(line);
}

Reader SetReader(Reader reader)
{
    return std::exchange(installed(), std::move(reader));
}

} // namespace editor_line
