// The registered main-window view of the core.
#include "foundation/main_window_view.h"

namespace {
// Null until setMainWindowView() stores one; storing neither takes ownership nor deletes the view
// it replaces.
MainWindowView* registeredView = nullptr;
} // namespace

MainWindowView* mainWindowView()
{
    return registeredView;
}

void setMainWindowView(MainWindowView* view)
{
    registeredView = view;
}

int mainWindowLangFlag(int fallback)
{
    // Any nonzero flag becomes 1; without a view, fallback is returned unchanged.
    return registeredView ? (registeredView->GetLangFlag() != 0 ? 1 : 0) : fallback;
}

PreparedSource preparedSourceOfMainWindow()
{
    return registeredView ? registeredView->PreparedSourceForAssembler() : PreparedSource{};
}
