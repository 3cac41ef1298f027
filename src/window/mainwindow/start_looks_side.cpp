// The file commands' side of the start's looks.
#include "mainwindow/start_looks_side.h"

#include "mainwindow/file_command_texts.h"
#include "mainwindow/source_files.h"
#include "platform/link_walk.h"
#include "platform_ui/editor_text.h"

#include <QDir>
#include <QPlainTextEdit>

// Each question the start's looks ask is handed to the file commands, held by reference, so the
// looks reach those commands only through their public members.
QString StartLooksSide::currentDir() const
{
    return files_.currentDir();
}

const QString& StartLooksSide::GetFilenameAtPresent() const
{
    return files_.GetFilenameAtPresent();
}

QString StartLooksSide::absoluteFolderOf(const QString& path) const
{
    // A relative path is first made absolute against the commands' current directory, so folderOf
    // works on the full path.
    return folderOf(QDir(files_.currentDir()).absoluteFilePath(path));
}

int StartLooksSide::langFlag() const
{
    return files_.lang();
}

std::function<SourceFileRead(const QString&)> StartLooksSide::fileReader() const
{
    // The commands' read function is copied into the reader when it is made, so the reader keeps
    // that function.
    return [read = files_.io().read](const QString& path) { return readSourceFile(path, read); };
}

bool StartLooksSide::boxMayComeUp() const
{
    const auto& mayComeUp = files_.window().boxMayComeUp;
    // An unset check puts no bar on the box.
    return !mayComeUp || mayComeUp();
}

bool StartLooksSide::editorAsStartLeftIt(const QString& path) const
{
    const QPlainTextEdit* editor = files_.window().editor;
    // A matching name alone is not enough: an edit, an untitled buffer, any text or an unfinished
    // input composition means the user has already taken over the editor.
    return files_.GetFilenameAtPresent() == path && !files_.untitled() && !files_.isModified() &&
           editor->document()->isEmpty() && !editorComposing(editor);
}

int StartLooksSide::loadStartFile(const SourceFileRead& found)
{
    return files_.loadStartRead(found);
}

void StartLooksSide::startFileLoadedLate()
{
    // An unset callback is skipped.
    if (files_.window().startFileLoaded)
        files_.window().startFileLoaded();
}

void StartLooksSide::passOverStartMiss()
{
    files_.passOverStartMiss();
}

bool StartLooksSide::leftoverNamed(const QString& path) const
{
    return files_.leftoverNamed(path);
}
