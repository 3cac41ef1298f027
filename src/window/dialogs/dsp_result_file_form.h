// The result window of a file search, whose rows open the files they name.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

class QLabel;
class QMouseEvent;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class StringGridView;

// What a click in the result window does to the main window.
struct ResultWindowServices {
    // Loads a file into the editor; below 0 when it was not loaded, kKeptText when the
    // editor's text was kept because its save failed (the window then stays open).
    std::function<int(const QString& path)> load;
    static constexpr int kKeptText = -3;
    // Puts a path at the head of the recent-file list.
    std::function<void(const QString& path)> addRecent;
    QPlainTextEdit* editor = nullptr; // where the first matching line is selected
    // Shows the editor's caret position, after the file has opened.
    std::function<void()> showCaret;
};

// The files a search found, one row each (number, name, full path) with the searched folder.
// A click on a file's row opens that file in the editor, after a text search with its first
// matching line selected, and closes the window.
class TDspResultFileForm : public QDialog {
    Q_OBJECT
public:
    // langFlag: 1 English. firstLines: per file its first matching line (a text search), or
    // none (a name search); it must outlive the window.
    TDspResultFileForm(QWidget* parent, int langFlag, ResultWindowServices services,
                       const std::vector<int>* firstLines);

    QLabel* SearchLabel = nullptr;
    QLabel* MainTargetDirLabel = nullptr;
    QLabel* DspCntLabel = nullptr;
    StringGridView* ResultStrGrid = nullptr;
    QLabel* MsgLabel = nullptr;
    QPushButton* CloseBitBtn = nullptr;
    QPushButton* HelpBitBtn = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    void SetFilePathList(const QStringList& paths);
    void SetFilenameList(const QStringList& names);
    // Fills the grid and the count label from the two lists.
    void WriteIntoStrGrid();
    void SetSearchedDir(const QString& folder);
    // Sizes the name column from the names and the path column from the paths, headings
    // included, each as wide as its widest text, so no name or path is cut.
    void SizeColumnsToTexts();
    // The status bar names the files the search could not read and the places it passed
    // over as not answering yet, says how many files it passed over as too large and whether
    // it was stopped before its end; its tool tip holds each of these notes whole, one a line.
    void SetUnreadableFiles(const QStringList& paths);
    void SetNotAnswering(const QStringList& paths);
    void SetPassedOver(int files);
    void SetStopped(bool stopped);
    QString GetSearchedDir() const { return searchedDir_; }

    // Opens the file of grid row row (1 for the first file); other rows do nothing.
    void OpenRow(int row);

    // The count label's text for n files.
    static QString matchCountText(int n, int langFlag);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetCaptionsENU();
    void showSearchNotes();
    // The width that shows every text of a grid column whole.
    int textColumnWidth(int col) const;

    int langFlag_;
    ResultWindowServices services_;
    const std::vector<int>* firstLines_;
    QStringList FilePathStl;
    QStringList FilenameStl;
    QString searchedDir_;
    QStringList unreadable_;
    QStringList notAnswering_;
    int passedOver_ = 0;
    bool stopped_ = false;
};

// The status text that names the files a search could not read; empty for none.
QString unreadableFilesText(const QStringList& paths, int langFlag);
// The status text that names the places a search passed over unread because they have not
// answered yet; empty for none.
QString notAnsweringPlacesText(const QStringList& paths, int langFlag);
// The text that says how many files the text search passed over as larger than the editor
// opens; empty for none.
QString passedOverText(int files, int langFlag);
// The text of a search stopped before its end.
QString stoppedSearchText(int langFlag);

// The failure box of a click on a file that can no longer be loaded.
QString resultOpenFailedText();
