// The dialog that finds files in a folder tree by part of their name or by a text in them.
#pragma once

#include "dialogs/dsp_result_file_form.h"
#include "dialogs/find_in_files.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

// What the find dialog needs from the program; every member has a default.
struct FindInFilesServices {
    std::function<QString()> currentDir; // QDir::currentPath()
    std::function<QString()> profileDir; // the user's home folder
    // The source folder a search walks; srcFolderPath() of currentDir by default.
    std::function<QString()> sourceFolder;
    // Judges a search of folder as it begins, by one folder rule: none after the box of a folder
    // that must not be asked now, else what its walk passes over (walkFolderTree). By default
    // every folder is walked and nothing passed over.
    std::function<std::optional<FindPassOver>(const QString& folder)> judgeFolder;
    std::function<QString(QWidget*)> chooseFolder; // a folder dialog; empty when cancelled
    FindFileReader readFile;                       // the text search's file reader
    // Shows the filled result window modally; exec() by default.
    std::function<int(TDspResultFileForm&)> showResult;
    // Places the result window (PlaceDialog with 1/5 over the main window).
    std::function<void(QWidget*)> placeResult;
    ResultWindowServices result;
    int resultLangFlag = 0; // the main window's language, for the result window
};

// The dialog that finds files in a folder tree by a part of their name or by a text written in
// them, and shows the hits in the result window. Its texts and choices are kept in the
// settings file between uses.
class TFindFilenameForm : public QDialog {
    Q_OBJECT
public:
    // langFlag: 1 English (CToolVcl::IsEnglish).
    TFindFilenameForm(QWidget* parent, int langFlag, FindInFilesServices services = {});
    // Writes the dialog's settings, whether it was closed with OK or Cancel.
    ~TFindFilenameForm() override;

    QGroupBox* FindFileGroupBox = nullptr;
    QRadioButton* FNameRadioButton = nullptr;
    QLabel* FractionFilenameLabel = nullptr;
    QLineEdit* FractionFilenameEdit = nullptr;
    QRadioButton* StrRadioButton = nullptr;
    QLabel* InputLabel = nullptr;
    QLineEdit* InputEdit = nullptr;
    QGroupBox* DirSetGroupBox = nullptr;
    QRadioButton* SrcDirRadioButton = nullptr;
    QRadioButton* ProfileRadioButton = nullptr;
    QPushButton* OkBitBtn = nullptr;
    QPushButton* CancelBitBtn = nullptr;
    QPushButton* HelpBitBtn = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    // The search of the chosen clue; the dialog then closes with OK.
    void OkBitBtnClick();
    void SearchByFilenameFraction();
    void SearchByStringInFiles();
    // The folder of the text search in the user's folders; the SRC folder when cancelled.
    void ChooseFolder();

    void SetSearchText(const QString& text);
    QString GetSearchText() const { return searchText_; }
    QString GetSearchedDir() const { return searchedDir_; }
    // The first matching line of each listed file during a text search; none otherwise.
    const std::vector<int>* FirstMatchLines() const { return firstLines_.get(); }

    void ReadIniFile();
    void WriteIniFile() const;

    // While a search runs, Esc, Cancel and a close of the dialog (QDialog::closeEvent comes
    // here) end the search, which then shows what it found so far; otherwise they close it.
    void reject() override;

protected:
    bool event(QEvent* event) override;

private:
    void SetCaptionsENU();
    void SetHints(bool english);
    QString srcFolder() const;
    // The folder walk; false after its message when the search ends there.
    bool walkSearchedFolder(FoundFiles& found, bool textSearch);
    void showResultWindow(const FoundFiles& found);
    // The search's look at the window: now and then it shows the progress and lets the
    // window's events in; false once a stop was asked for.
    bool searchGoesOn(const FindProgress& progress);
    // The dialog while a search runs: its choices and OK locked, Cancel stopping the search.
    class SearchRunning;

    int langFlag_;
    FindInFilesServices services_;
    QString searchedDir_;
    QString searchText_;
    std::unique_ptr<std::vector<int>> firstLines_;
    bool searching_ = false;
    bool stopAsked_ = false;
    long lastLookMs_ = 0;
};

// The status line of a running search.
QString searchProgressText(const FindProgress& progress, int langFlag);

// Shows the dialog modally (exec() by default); tests answer it without a modal loop.
using FindDialogRunner = std::function<int(TFindFilenameForm&)>;
// Replaces the runner and returns the one before; an empty one restores exec().
FindDialogRunner setFindDialogRunner(FindDialogRunner runner);

// The command: the dialog for one use over the main window, with the window's services.
void RunFindFilenameForm(QWidget* form, FindInFilesServices services);
