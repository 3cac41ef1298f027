// The registered main-window link and the answers given without one.
#include "assembler/pipeline/main_window_link.h"

#include "mainwindow/tmainform.h"

namespace {
// The registered link is null until setMainWindowLink is called.
MainWindowLink* registeredLink = nullptr;
} // namespace

MainWindowLink* mainWindowLink()
{
    return registeredLink;
}

void setMainWindowLink(MainWindowLink* link)
{
    registeredLink = link;
}

int mainWindowLangFlag(int fallback)
{
    // The registered link is asked first, then MainForm, then fallback is used. Any nonzero
    // language maps to 1.
    if (registeredLink)
        return registeredLink->GetLangFlag() != 0 ? 1 : 0;
    if (MainForm)
        return MainForm->getLanguage() != 0 ? 1 : 0;
    return fallback;
}

PreparedSource preparedSourceOfMainWindow()
{
    // Without a link, the lines are empty and editorLineCount is 0.
    return registeredLink ? registeredLink->PreparedSourceForAssembler() : PreparedSource{};
}
