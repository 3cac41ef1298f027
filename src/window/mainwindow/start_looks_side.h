// The start's looks reach the file commands through this alone: what they may ask and change
// there, and no more.
#pragma once

#include "mainwindow/source_files.h"
#include "mainwindow/start_looks.h"

class SourceFiles::LooksSide final : public StartLookedFiles {
public:
    explicit LooksSide(SourceFiles& files) : files_(files) {}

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
