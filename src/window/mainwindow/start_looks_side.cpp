// The file commands' side of the start's looks: what the looks may ask and change here, and no
// more.
#include "mainwindow/start_looks_side.h"

#include "platform_ui/editor_text.h"

#include <QPlainTextEdit>

QString SourceFiles::LooksSide::currentDir() const
{
    return files_.currentDir();
}

const QString& SourceFiles::LooksSide::GetFilenameAtPresent() const
{
    return files_.FilenameAtPresent;
}

QString SourceFiles::LooksSide::absoluteFolderOf(const QString& path) const
{
    return files_.absoluteFolderOf(path);
}

int SourceFiles::LooksSide::langFlag() const
{
    return files_.lang();
}

std::function<SourceFileRead(const QString&)> SourceFiles::LooksSide::fileReader() const
{
    return [read = files_.io_.read](const QString& path) { return readSourceFile(path, read); };
}

bool SourceFiles::LooksSide::boxMayComeUp() const
{
    const auto& mayComeUp = files_.window_.boxMayComeUp;
    return !mayComeUp || mayComeUp();
}

bool SourceFiles::LooksSide::editorAsStartLeftIt(const QString& path) const
{
    const QPlainTextEdit* editor = files_.window_.editor;
    return files_.FilenameAtPresent == path && !files_.untitled_ && !files_.isModified() &&
           editor->document()->isEmpty() && !editorComposing(editor);
}

int SourceFiles::LooksSide::loadStartFile(const SourceFileRead& found)
{
    if (files_.refuseLoadDuringRun(found.path))
        return -1;
    files_.SetFilenameAtPresent(found.path);
    if (files_.loadRead(found) < 0)
        return -1;
    if (files_.window_.setStatusPath)
        files_.window_.setStatusPath(files_.FilenameAtPresent);
    return 0;
}

void SourceFiles::LooksSide::startFileLoadedLate()
{
    if (files_.window_.startFileLoaded)
        files_.window_.startFileLoaded();
}

void SourceFiles::LooksSide::passOverStartMiss()
{
    if (files_.FileMissCount == 0)
        files_.FileMissCount = 1;
}

bool SourceFiles::LooksSide::leftoverNamed(const QString& path) const
{
    return files_.announcedLeftovers_.contains(path);
}
