// What the assembler asks of the main window: its language and the source it prepared.
#pragma once

#include <QStringList>

// The source lines as the main window prepared them for the assembler, and
// the number of lines its editor holds (which can differ).
struct PreparedSource {
    QStringList lines;
    int editorLineCount = 0;
};

// What the assembler asks of the main window: the language it shows and the
// source it prepared. The window registers itself when it is made; the
// assembler never sees a widget.
class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;
    // 1 English, 0 Japanese.
    virtual int GetLangFlag() const = 0;
    virtual PreparedSource PreparedSourceForAssembler() const = 0;
};

// The registered window, or null (the assembler then runs without one).
MainWindowLink* mainWindowLink();
void setMainWindowLink(MainWindowLink* link);

// The window's language as 0 or 1; without a window, the controller's, and
// without either, fallback.
int mainWindowLangFlag(int fallback);
// The window's prepared lines; none without a window.
PreparedSource preparedSourceOfMainWindow();
