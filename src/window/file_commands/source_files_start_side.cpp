// The file commands' side of the start's looks: what the looks may ask and change there, and no
// more. A member class of the commands, so the commands hand it nothing of the window's beyond
// the editor and two of its answers.
#include "file_commands/source_files.h"

#include "file_commands/file_command_texts.h"
#include "file_commands/start_side.h"
#include "platform/link_walk.h"
#include "platform_ui/editor_text.h"

#include <QDir>
#include <QPlainTextEdit>

// Each answer is forwarded to the commands. As a member class it can also read the window's
// private hooks: the editor, boxMayComeUp and startFileLoaded.
class SourceFiles::StartSide final : public StartLookedFiles {
public:
    explicit StartSide(SourceFiles& files) : files_(files) {}

    QString currentDir() const override;
    const QString& GetFilenameAtPresent() const override;
    QString absoluteFolderOf(const QString& path) const override;
    int langFlag() const override;
    std::function<SourceFileRead(const QString&)> fileReader() const override;
    bool boxMayComeUp() const override;
    bool editorAsStartLeftIt(const QString& path) const override;
    int loadStartFile(const SourceFileRead& found) override;
    void nameLeftoverSaves(const QString& path, const QStringList& left) override;
    void startFileLoadedLate() override;
    void passOverStartMiss() override;
    bool leftoverNamed(const QString& path) const override;

private:
    // The commands own this side through looksSide_, made by makeStartSide with themselves, so the
    // reference lives as long as they do.
    SourceFiles& files_;
};

std::unique_ptr<StartLookedFiles> SourceFiles::makeStartSide(SourceFiles& files)
{
    return std::make_unique<StartSide>(files);
}

QString SourceFiles::StartSide::currentDir() const
{
    return files_.currentDir();
}

const QString& SourceFiles::StartSide::GetFilenameAtPresent() const
{
    return files_.GetFilenameAtPresent();
}

QString SourceFiles::StartSide::absoluteFolderOf(const QString& path) const
{
    // A relative path is joined to the current folder before its folder is taken: "a/b.txt" under
    // "/home/u" becomes "/home/u/a/b.txt".
    return folderOf(QDir(files_.currentDir()).absoluteFilePath(path));
}

int SourceFiles::StartSide::langFlag() const
{
    return files_.lang();
}

std::function<SourceFileRead(const QString&)> SourceFiles::StartSide::fileReader() const
{
    // The read function is copied into the lambda, so the reader never touches files_ off the
    // window thread. A later change through io() leaves a reader already handed out unchanged.
    return [read = files_.io().read](const QString& path) { return readSourceFile(path, read); };
}

bool SourceFiles::StartSide::boxMayComeUp() const
{
    const auto& mayComeUp = files_.window_.boxMayComeUp;
    // With no hook set, boxes may come up, as the window's default says.
    return !mayComeUp || mayComeUp();
}

bool SourceFiles::StartSide::editorAsStartLeftIt(const QString& path) const
{
    const QPlainTextEdit* editor = files_.window_.editor;
    // All five must hold. The same path, not a New name, unmodified, still empty, and no input
    // composing. Any typing, load or New since the start breaks one of them. The editor must be
    // set.
    return files_.GetFilenameAtPresent() == path && !files_.untitled() && !files_.isModified() &&
           editor->document()->isEmpty() && !editorComposing(editor);
}

int SourceFiles::StartSide::loadStartFile(const SourceFileRead& found)
{
    return files_.loadStartRead(found);
}

void SourceFiles::StartSide::nameLeftoverSaves(const QString& path, const QStringList& left)
{
    files_.nameLeftoverSaves(path, left);
}

void SourceFiles::StartSide::startFileLoadedLate()
{
    // Skipped when the window gives no step.
    if (files_.window_.startFileLoaded)
        files_.window_.startFileLoaded();
}

void SourceFiles::StartSide::passOverStartMiss()
{
    files_.passOverStartMiss();
}

bool SourceFiles::StartSide::leftoverNamed(const QString& path) const
{
    return files_.leftoverNamed(path);
}
