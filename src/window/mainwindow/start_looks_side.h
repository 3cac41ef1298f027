// The file commands as the start's looks reach them: what the looks may ask and change there,
// and no more, through the commands' public members alone.
#pragma once

#include "mainwindow/source_file_read.h"
#include "mainwindow/start_looks.h"

#include <QString>
#include <functional>

class SourceFiles;

class StartLooksSide final : public StartLookedFiles {
public:
    explicit StartLooksSide(SourceFiles& files) : files_(files) {}

    QString currentDir() const override;
    const QString& GetFilenameAtPresent() const override;
    QString absoluteFolderOf(const QString& path) const override;
    int langFlag() const override;
    std::function<SourceFileRead(const QString&)> fileReader() const override;
    bool boxMayComeUp() const override;
    bool editorAsStartLeftIt(const QString& path) const override;
    int loadStartFile(const SourceFileRead& found) override;
    void startFileLoadedLate() override;
    void passOverStartMiss() override;
    bool leftoverNamed(const QString& path) const override;

private:
    SourceFiles& files_;
};
