// Filling the search result window and opening a file when its row is clicked.
#include "dialogs/dsp_result_file_form.h"

#include "dialogs/dialog_support.h"
#include "platform/message_box.h"
#include "platform/string_grid.h"
#include "platform_ui/string_grid_view.h"
#include "platform/file_read.h"
#include "platform/text_trim.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

QString resultOpenFailedText()
{
    return u"Error!\nFail to open the file.\nCheck it and ResultStrGrid.\n1. DspResultFile_Form\n"
           u"2. FileEx...MemoLoadFromFileMFA10\n3. E638C35A5A64"_s;
}

TDspResultFileForm::TDspResultFileForm(QWidget* parent, int langFlag, ResultWindowServices services,
                                       const std::vector<int>* firstLines)
    : QDialog(parent), langFlag_(langFlag), services_(std::move(services)), firstLines_(firstLines)
{
    setObjectName(u"DspResultFileForm"_s);
    setWindowTitle(u"ファイル検索の結果"_s);
    resize(989, 279);

    SearchLabel = new QLabel(u"検索したディレクトリ："_s, this);
    SearchLabel->setObjectName(u"SearchLabel"_s);
    MainTargetDirLabel = new QLabel(this);
    MainTargetDirLabel->setObjectName(u"MainTargetDirLabel"_s);
    DspCntLabel = new QLabel(this);
    DspCntLabel->setObjectName(u"DspCntLabel"_s);

    // Row 0 and column 0 are fixed. setCell takes the column first: row 0 holds the three
    // headings, and column 0 holds the numbers that WriteIntoStrGrid writes.
    auto* grid = new StringGrid(5, 2, this);
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    ResultStrGrid = new StringGridView(grid, this);
    ResultStrGrid->setObjectName(u"ResultStrGrid"_s);
    ResultStrGrid->setDefaultRowHeight(20);
    QFont font(u"ＭＳ ゴシック"_s);
    font.setPixelSize(12);
    ResultStrGrid->setFont(font);
    ResultStrGrid->setColWidth(0, 33);
    ResultStrGrid->setColWidth(1, 60);
    ResultStrGrid->setColWidth(2, 4000);
    grid->setCell(0, 0, u"Nr."_s);
    grid->setCell(1, 0, u"Filename"_s);
    grid->setCell(2, 0, u"Full Path of the file"_s);
    // The numbers sit in the fixed column, which the view draws in its row header.
    ResultStrGrid->viewport()->installEventFilter(this);
    ResultStrGrid->verticalHeader()->viewport()->installEventFilter(this);

    MsgLabel = new QLabel(
        u"希望のファイル名、ファイルパスをマウスでクリックすると、そのファイルが開きます。"_s,
        this);
    MsgLabel->setObjectName(u"MsgLabel"_s);
    QFont bold = MsgLabel->font();
    bold.setBold(true);
    MsgLabel->setFont(bold);

    CloseBitBtn = new QPushButton(u"&Close"_s, this);
    CloseBitBtn->setObjectName(u"CloseBitBtn"_s);
    // Close gives Accepted, the same result as a row that opened its file.
    connect(CloseBitBtn, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    HelpBitBtn = new QPushButton(u"&Help"_s, this);
    HelpBitBtn->setObjectName(u"HelpBitBtn"_s);
    connect(HelpBitBtn, &QPushButton::clicked, this,
            [] { openDialogHelp(u"ファイル検索の結果"_s, 0); });
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    StatusBar1->setSizeGripEnabled(false);

    auto* top = new QHBoxLayout;
    top->addWidget(SearchLabel);
    top->addWidget(MainTargetDirLabel, 1);
    top->addWidget(DspCntLabel);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MsgLabel, 1);
    buttons->addWidget(CloseBitBtn);
    buttons->addWidget(HelpBitBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ResultStrGrid, 1);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);

    // The Japanese captions are set above; only langFlag 1 replaces them, and any other value
    // keeps Japanese.
    if (langFlag_ == 1)
        SetCaptionsENU();
}

void TDspResultFileForm::SetCaptionsENU()
{
    setWindowTitle(u"Find Result Window"_s);
    MsgLabel->setText(
        u"Click on a filename or a file path, the file will open on the source code editor."_s);
}

void TDspResultFileForm::SetFilePathList(const QStringList& paths)
{
    FilePathStl = paths;
    // One row per path plus the heading row; the cells stay empty until WriteIntoStrGrid.
    ResultStrGrid->grid()->setRowCount(int(paths.size()) + 1);
}

void TDspResultFileForm::SetFilenameList(const QStringList& names)
{
    FilenameStl = names;
}

QString TDspResultFileForm::matchCountText(int n, int langFlag)
{
    // For n 1 this gives "There is 1 file matched.", and for n 3 "There are 3 files matched.".
    // Japanese has one form for every n, 0 included.
    if (langFlag == 1)
        return n == 1 ? u"There is "_s + u"1"_s + u" file matched."_s
                      : u"There are "_s + QString::number(n) + u" files matched."_s;
    return QString::number(n) + u" 個の該当ファイルがありました。"_s;
}

void TDspResultFileForm::WriteIntoStrGrid()
{
    StringGrid* grid = ResultStrGrid->grid();
    // The path list alone sets the row count. value() gives an empty string past the end, so a
    // shorter name list leaves blank name cells, and extra names are never shown. Row r shows
    // entry r-1, so the numbers start at 1.
    const int n = int(FilePathStl.size());
    grid->setRowCount(n + 1);
    for (int r = 1; r <= n; ++r) {
        grid->setCell(0, r, QString::number(r));
        grid->setCell(1, r, FilenameStl.value(r - 1));
        grid->setCell(2, r, FilePathStl.value(r - 1));
    }
    DspCntLabel->setText(matchCountText(n, langFlag_));
}

void TDspResultFileForm::SetSearchedDir(const QString& folder)
{
    searchedDir_ = folder;
}

int TDspResultFileForm::textColumnWidth(int col) const
{
    // Room for the cell's margins on both sides of the text.
    constexpr int kTextPadding = 16;
    const StringGrid* grid = ResultStrGrid->grid();
    const QFontMetrics metrics(ResultStrGrid->font());
    int widest = 0;
    // Every row is measured, the heading row 0 included, in the view's font. For example, a widest
    // text of 200 gives 216.
    for (int row = 0; row < grid->rowCount(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(grid->cell(col, row)));
    return widest + kTextPadding;
}

void TDspResultFileForm::SizeColumnsToTexts()
{
    // Column 0 keeps its fixed width of 33.
    ResultStrGrid->setColWidth(1, textColumnWidth(1));
    ResultStrGrid->setColWidth(2, textColumnWidth(2));
}

namespace {

// A note that names paths: its lead, then the paths two blanks apart; empty for none.
QString pathsNote(const QString& lead, const QStringList& paths)
{
    // For example, lead "L: " with paths a and b gives "L: a  b".
    return paths.isEmpty() ? QString() : lead + paths.join(u"  "_s);
}

// A tool tip that shows the lines as they are: a path such as "<b>x" would otherwise make Qt
// take the text for markup and drop part of it. The lines wrap where the screen ends.
QString plainLinesToolTip(const QStringList& lines)
{
    if (lines.isEmpty())
        return QString();
    // Escaping after the join makes < and & show as themselves, and pre-wrap turns each newline
    // into a line break.
    return u"<p style=\"white-space:pre-wrap\">"_s + lines.join(u'\n').toHtmlEscaped() + u"</p>"_s;
}

} // namespace

QString unreadableFilesText(const QStringList& paths, int langFlag)
{
    return pathsNote(langFlag == 1 ? u"Not searched, could not be read: "_s
                                   : u"読み込めなかったので検索していないファイル： "_s,
                     paths);
}

QString notAnsweringPlacesText(const QStringList& paths, int langFlag)
{
    return pathsNote(langFlag == 1 ? u"Not searched, not answering yet: "_s
                                   : u"まだ応答しないので検索していない場所： "_s,
                     paths);
}

QString passedOverText(int files, int langFlag)
{
    // Zero or a negative count gives an empty text, so showSearchNotes drops the note.
    if (files <= 0)
        return QString();
    const QString limit = QString::number(kMaxSourceFileBytes);
    if (langFlag == 1)
        return files == 1
                   ? u"Not searched, larger than a source (over %1 bytes): 1 file"_s.arg(limit)
                   : u"Not searched, larger than a source (over %1 bytes): %2 files"_s.arg(limit)
                         .arg(files);
    return u"ソースとしては大きすぎるので検索していないファイル（%1 バイト超）： %2 個"_s.arg(limit)
        .arg(files);
}

QString stoppedSearchText(int langFlag)
{
    return langFlag == 1 ? u"The search was stopped: these are the files found before it."_s
                         : u"検索を中止しました。中止までに見つかったファイルです。"_s;
}

void TDspResultFileForm::SetUnreadableFiles(const QStringList& paths)
{
    unreadable_ = paths;
    // Each setter stores its part and rebuilds the whole message, so they may come in any order,
    // and a later call replaces the earlier value.
    showSearchNotes();
}

void TDspResultFileForm::SetNotAnswering(const QStringList& paths)
{
    notAnswering_ = paths;
    showSearchNotes();
}

void TDspResultFileForm::SetPassedOver(int files)
{
    passedOver_ = files;
    showSearchNotes();
}

void TDspResultFileForm::SetStopped(bool stopped)
{
    stopped_ = stopped;
    showSearchNotes();
}

void TDspResultFileForm::showSearchNotes()
{
    QStringList notes;
    // The note order is: stopped, too large, unreadable, not answering. Empty notes are skipped,
    // so no blank gaps appear between the three-blank separators.
    if (stopped_)
        notes.append(stoppedSearchText(langFlag_));
    for (const QString& note :
         {passedOverText(passedOver_, langFlag_), unreadableFilesText(unreadable_, langFlag_),
          notAnsweringPlacesText(notAnswering_, langFlag_)})
        if (!note.isEmpty())
            notes.append(note);
    StatusBar1->showMessage(notes.join(u"   "_s));
    // A long list runs past the window's edge; the tool tip shows every note whole.
    StatusBar1->setToolTip(plainLinesToolTip(notes));
}

void TDspResultFileForm::showEvent(QShowEvent* event)
{
    // The folder is read at each show, so SetSearchedDir must come before showing; a change while
    // the window is shown appears only at the next show.
    MainTargetDirLabel->setText(GetSearchedDir());
    QDialog::showEvent(event);
}

bool TDspResultFileForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only a button release opens a file; presses, moves and all other events pass on.
    if (event->type() != QEvent::MouseButtonRelease)
        return QDialog::eventFilter(watched, event);
    const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (watched == ResultStrGrid->viewport()) {
        // Below the last row or right of the last column there is no cell, and nothing opens.
        const QPoint cell = ResultStrGrid->cellAt(pos);
        if (cell.y() >= 0)
            OpenRow(cell.y());
    } else if (watched == ResultStrGrid->verticalHeader()->viewport()) {
        // Header sections count the non-fixed rows from 0, so adding fixedRows gives the grid row.
        // With one fixed row, section 0 opens row 1, the first file.
        const int section = ResultStrGrid->verticalHeader()->logicalIndexAt(pos.y());
        if (section >= 0)
            OpenRow(section + ResultStrGrid->grid()->fixedRows());
    }
    // The release is never consumed here; it goes on to the view after the row is handled.
    return QDialog::eventFilter(watched, event);
}

void TDspResultFileForm::OpenRow(int row)
{
    // Row 0 is the heading row, and rows past the list have no file.
    if (row < 1 || row > FilePathStl.size())
        return;
    // The path as the search found it: a name may end in blanks here.
    const QString path = FilePathStl[row - 1];
    // With no load function the result is -1, which counts as a failure and brings up the failure
    // box.
    const int loaded = services_.load ? services_.load(path) : -1;
    // The failed save has said why; the user may fix it and click again.
    if (loaded == ResultWindowServices::kKeptText)
        return;
    // Any negative result other than kKeptText shows the box and closes the window with Rejected.
    if (loaded < 0) {
        ShowMessage(resultOpenFailedText());
        done(QDialog::Rejected);
        return;
    }
    if (services_.addRecent)
        services_.addRecent(path);
    // firstLines_ is null after a name search. The size check leaves a row past the end of the
    // line list without a selection; the stored value is used as a block number of the editor's
    // document.
    if (firstLines_ && services_.editor && row - 1 < int(firstLines_->size())) {
        const QTextBlock block =
            services_.editor->document()->findBlockByNumber((*firstLines_)[row - 1]);
        if (block.isValid()) {
            // Leading blanks belong to the selection, trailing ones do not.
            const int length = int(trimRightBlanks(block.text()).size());
            // The anchor stays at the block's start while the position moves to the end of the
            // trimmed text. For example, "  ab  " selects "  ab".
            QTextCursor cursor(block);
            cursor.setPosition(block.position() + length, QTextCursor::KeepAnchor);
            services_.editor->setTextCursor(cursor);
        }
    }
    // Placing the caret at the end of a long line scrolls the editor sideways; the lines are
    // read from their start.
    if (services_.editor)
        services_.editor->horizontalScrollBar()->setValue(0);
    if (services_.showCaret)
        services_.showCaret();
    // Accepted after a successful open; the failure path above closes with Rejected.
    done(QDialog::Accepted);
}
