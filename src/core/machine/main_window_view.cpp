// The registered main-window view of the core, and the core's own view without a window.
#include "machine/main_window_view.h"

#include "foundation/limits.h"
#include "machine/comet2.h"
#include "machine/machine_grids.h"

#include <algorithm>

namespace {
MainWindowView* registeredView = nullptr;
} // namespace

NoWindowView::NoWindowView() = default;
NoWindowView::~NoWindowView() = default;

int NoWindowView::SetDS_Shokika(int* buffer, int bufferSize, int& writeIndex, int count)
{
    // A DS area holds zeros.
    const int start = std::clamp(writeIndex, 0, std::max(bufferSize, 0));
    const int n = std::clamp(count, 0, std::max(bufferSize, 0) - start);
    std::fill_n(buffer + start, n, 0);
    writeIndex = start + n;
    return n;
}

void NoWindowView::RenewMachine()
{
    machine_.reset();
    machine_ = std::make_unique<comet2>();
}

QString NoWindowView::WordToBinText(int value)
{
    return ToBinaryGroups(value);
}

void NoWindowView::Reset()
{
    machine_.reset();
}

NoWindowView& noWindowView()
{
    // Never destroyed: a machine it holds at exit must not outlive what its end calls.
    static NoWindowView* const view = new NoWindowView;
    return *view;
}

MainWindowView& currentView()
{
    return registeredView ? *registeredView : noWindowView();
}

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
    const int lang = currentView().GetLangFlag();
    return lang < 0 ? fallback : (lang != 0 ? 1 : 0);
}
