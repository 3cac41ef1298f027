// Tests of the find-file dialog: settings, name and text searches, result window and messages.
#include "dialogs/find_filename_form.h"
#include "platform/line_ends.h"
#include "platform/string_grid.h"
#include "platform/text_codec.h"
#include "platform_ui/string_grid_view.h"
#include "settings/settings_access.h"
#include "support/help_set.h"
#include "support/message_recorder.h"
#include "support/shown_tool_tip.h"
#include "support/temp_ini.h"
#include "support/user_permissions.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The margins a grid cell keeps on both sides of its text.
constexpr int kCellMargins = 6;

// Writes bytes to path after creating its parent folders, which are everything before the last
// slash: "…/SRC/sub/Exam2018_1.txt" makes "…/SRC/sub" first. The ASSERT returns only from this
// helper, so a caller keeps running after a failed open.
void put(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(path.left(path.lastIndexOf(u'/')));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// What the result window showed when it was opened.
struct ShownResult {
    QString title;
    QString count;
    QString folder;
    QString status;
    QString statusToolTip;
    QStringList rows; // "number|name|path"
    // Width of the grid's name column (column 1) as the window laid it out; tests compare it with
    // widestName plus kCellMargins.
    int nameWidth = 0;
    int pathWidth = 0;
    // The widest text of the name and path columns, headings included, in the grid's font.
    int widestName = 0;
    int widestPath = 0;
    // Stays -1 when no result window was shown; otherwise holds window.result() read after onShown
    // ran.
    int answer = -1;
};

// Builds a work folder whose SRC holds four files, and services that stand in for the current and
// profile folders, the editor's load, the recent list and the result window. Each test drives a
// TFindFilenameForm through these and reads the outcome back from shown, loaded, recent and boxes.
class FindDialogTest : public TempIniTest {
protected:
    void SetUp() override
    {
        // The base SetUp comes first, since dir and the ini file used below come from TempIniTest.
        TempIniTest::SetUp();
        cwd = dir.filePath(u"work"_s);
        src = cwd + u"/SRC"_s;
        // Sum.txt's second line has two leading and two trailing blanks, which the selection test
        // depends on.
        put(src + u"/Sum.txt"_s, "MAIN\tSTART\n  LAD GR1,0  \n\tRET\n");
        put(src + u"/sample.asm"_s, "; START here\n");
        // START also sits in notes.doc, but the expected rows of the text searches never list it.
        put(src + u"/notes.doc"_s, "START\n");
        put(src + u"/sub/Exam2018_1.txt"_s, "x\n");
        // The current folder is dir/work, so the "SRC" folder choice resolves to src.
        services.currentDir = [this] { return cwd; };
        services.profileDir = [this] { return dir.filePath(u"home"_s); };
        services.result.editor = &editor;
        // Records each path asked for, returns -2 when it cannot be opened, else decodes the
        // bytes, turns line ends into LF, puts the text in the editor and returns 0.
        services.result.load = [this](const QString& path) {
            loaded.append(path);
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return -2;
            editor.setPlainText(
                convertLineEndings(decodeText(file.readAll()).text, LineEnding::LF));
            return 0;
        };
        services.result.addRecent = [this](const QString& path) { recent.append(path); };
        // Shows the window without a modal loop, copies everything it displays into shown, runs
        // the test's onShown clicks, then returns the window's result as the answer the search
        // sees.
        services.showResult = [this](TDspResultFileForm& window) {
            window.show();
            shown.title = window.windowTitle();
            shown.count = window.DspCntLabel->text();
            shown.folder = window.MainTargetDirLabel->text();
            shown.status = window.StatusBar1->currentMessage();
            shown.statusToolTip = window.StatusBar1->toolTip();
            const StringGrid* grid = window.ResultStrGrid->grid();
            // Row 0 is the heading row, so listed rows start at 1; the width loop below starts at
            // 0 because headings count too.
            for (int row = 1; row < grid->rowCount(); ++row)
                shown.rows.append(grid->cell(0, row) + u'|' + grid->cell(1, row) + u'|' +
                                  grid->cell(2, row));
            shown.nameWidth = window.ResultStrGrid->colWidth(1);
            shown.pathWidth = window.ResultStrGrid->colWidth(2);
            // Measured in the grid's own font so the widest texts and the column widths are in the
            // same units.
            const QFontMetrics metrics(window.ResultStrGrid->font());
            for (int row = 0; row < grid->rowCount(); ++row) {
                shown.widestName =
                    std::max(shown.widestName, metrics.horizontalAdvance(grid->cell(1, row)));
                shown.widestPath =
                    std::max(shown.widestPath, metrics.horizontalAdvance(grid->cell(2, row)));
            }
            // Runs after the copy, so a click that closes the window cannot change what was
            // recorded, and result() below sees the answer the click gave.
            if (onShown)
                onShown(window);
            shown.answer = window.result();
            return shown.answer;
        };
    }

    // In these tests language 0 gives the Japanese texts and 1 the English ones.
    std::unique_ptr<TFindFilenameForm> dialog(int lang = 0)
    {
        return std::make_unique<TFindFilenameForm>(nullptr, lang, services);
    }
    // Runs a search as OK does, with the clue and folder given; asUser, with the files'
    // permissions holding as for a user while it runs.
    void search(bool byName, const QString& text, int lang = 0, bool asUser = false)
    {
        // Set before the dialog is built, so the result window speaks the same language as the
        // dialog.
        services.resultLangFlag = lang;
        auto d = dialog(lang);
        (byName ? d->FNameRadioButton : d->StrRadioButton)->setChecked(true);
        (byName ? d->FractionFilenameEdit : d->InputEdit)->setText(text);
        // The guard lives until the function returns, so the user's permissions hold only for the
        // search run by OkBitBtnClick.
        std::optional<UserPermissions> user;
        if (asUser)
            user.emplace();
        // Runs the whole search, including showResult and any message box, before returning.
        d->OkBitBtnClick();
    }
    // The walk passes over the entries of the source folder with these names, as places that
    // do not answer yet.
    void passOverInSrc(const QStringList& names)
    {
        // Every folder gets the same predicate. It decodes the raw entry path and strips src plus
        // its slash: with src "/t/work/SRC", "/t/work/SRC/zone" becomes "zone" and is passed over,
        // while "/t/work/SRC/zone/in.txt" is not named.
        services.judgeFolder = [this, names](const QString&) -> std::optional<FindPassOver> {
            return FindPassOver([this, names](const QByteArray& path) {
                return names.contains(QFile::decodeName(path).mid(src.size() + 1));
            });
        };
    }
    // Clicks the centre of a cell as a user would; row 0 is the heading row.
    static void clickCell(TDspResultFileForm& window, int col, int row)
    {
        StringGridView* view = window.ResultStrGrid;
        const QRect rect = view->visualRect(view->gridModel()->indexOfCell(col, row));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    }

    QString cwd;
    QString src;
    FindInFilesServices services;
    QPlainTextEdit editor;
    // Every path handed to load, in order.
    QStringList loaded;
    QStringList recent;
    ShownResult shown;
    // Empty unless a test sets it; runs inside showResult while the window is shown.
    std::function<void(TDspResultFileForm&)> onShown;
    // Records message boxes in place of showing them; texts holds their text, requests the full
    // request with caption and icon.
    MessageRecorder boxes;
};

// Changes every setting and cancels, then a second dialog in English must read them back from the
// ini file.
TEST_F(FindDialogTest, SettingsHaveDefaultsAndAreKeptAfterCancel)
{
    {
        auto d = dialog();
        EXPECT_EQ(d->FractionFilenameEdit->text(), u"Exam2018"_s);
        EXPECT_EQ(d->InputEdit->text(), u"図形"_s);
        EXPECT_TRUE(d->FNameRadioButton->isChecked());
        EXPECT_FALSE(d->StrRadioButton->isChecked());
        EXPECT_TRUE(d->SrcDirRadioButton->isChecked());
        EXPECT_FALSE(d->ProfileRadioButton->isChecked());
        d->StrRadioButton->setChecked(true);
        d->ProfileRadioButton->setChecked(true);
        d->InputEdit->setText(u"LAD GR1"_s);
        d->FractionFilenameEdit->setText(u"Sum"_s);
        // Rejected rather than accepted, so no search runs and the file shows settings are written
        // on cancel too.
        d->reject();
    }
    // Read after the first dialog was destroyed at the end of the block.
    const std::string text = fileText();
    EXPECT_NE(text.find("[FindInFiles]"), std::string::npos);
    EXPECT_NE(text.find("InputEditText=LAD GR1"), std::string::npos) << text;
    EXPECT_NE(text.find("FNameRadioButtonChecked=0"), std::string::npos) << text;
    EXPECT_NE(text.find("ProfileRadioButtonChecked=1"), std::string::npos) << text;
    auto d = dialog(1);
    EXPECT_EQ(d->InputEdit->text(), u"LAD GR1"_s);
    EXPECT_EQ(d->FractionFilenameEdit->text(), u"Sum"_s);
    EXPECT_TRUE(d->StrRadioButton->isChecked());
    EXPECT_TRUE(d->ProfileRadioButton->isChecked());
    EXPECT_EQ(d->windowTitle(), u"Find File in Files"_s);
    EXPECT_EQ(d->SrcDirRadioButton->text(), u"\"SRC\" folder (Recommended)"_s);
    EXPECT_EQ(d->InputEdit->statusTip(),
              u"Input a specific string written in a file to search. "_s);
    EXPECT_TRUE(d->InputEdit->toolTip().isEmpty());
}

TEST_F(FindDialogTest, NoFolderChoiceFallsBackToSrcAndNoClueIsReported)
{
    // Neither clue radio is saved as checked and SRC is off; the dialog falls back to SRC, but OK
    // has no kind of search to run and only the error box results.
    putFile("[FindInFiles]\nFNameRadioButtonChecked=0\nSrcDirRadioButtonChecked=0\n");
    auto d = dialog();
    EXPECT_TRUE(d->SrcDirRadioButton->isChecked());
    EXPECT_FALSE(d->FNameRadioButton->isChecked());
    d->OkBitBtnClick();
    EXPECT_EQ(boxes.texts, QStringList{u"Error of else!\nFindFilename_Form\n29932BC9FB67"_s});
}

TEST_F(FindDialogTest, NameSearchShowsTheRowsAndOpensTheClickedFile)
{
    // The heading and the blank area under the last row must leave the window open; the click on
    // row 1's path then opens that file.
    onShown = [](TDspResultFileForm& window) {
        // A heading or the empty grid below the last file does nothing.
        clickCell(window, 1, 0);
        QTest::mouseClick(window.ResultStrGrid->viewport(), Qt::LeftButton, {},
                          QPoint(10, window.ResultStrGrid->viewport()->height() - 2));
        EXPECT_TRUE(window.isVisible());
        clickCell(window, 2, 1);
    };
    // The clue has blanks around it and still finds Exam2018_1.txt.
    search(true, u"  Exam2018 "_s);
    const QString path = src + u"/sub/Exam2018_1.txt"_s;
    EXPECT_EQ(shown.rows, QStringList{u"1|Exam2018_1.txt|"_s + path});
    EXPECT_EQ(shown.count, u"1 個の該当ファイルがありました。"_s);
    EXPECT_EQ(shown.folder, src);
    // At least the widest text plus both margins, so no name or heading is cut.
    EXPECT_GE(shown.nameWidth, shown.widestName + kCellMargins);
    EXPECT_GE(shown.pathWidth, shown.widestPath + kCellMargins);
    EXPECT_EQ(shown.answer, QDialog::Accepted);
    EXPECT_EQ(loaded, QStringList{path});
    EXPECT_EQ(recent, QStringList{path});
    // A name search loads the file without selecting any line.
    EXPECT_FALSE(editor.textCursor().hasSelection());
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(FindDialogTest, TextSearchSelectsTheFirstMatchingLineFromTheNumberColumn)
{
    onShown = [](TDspResultFileForm& window) {
        QHeaderView* numbers = window.ResultStrGrid->verticalHeader();
        // Five pixels inside the first row's number, in the vertical header's viewport.
        const int y = numbers->sectionViewportPosition(0) + 5;
        QTest::mouseClick(numbers->viewport(), Qt::LeftButton, {}, QPoint(5, y));
    };
    search(false, u"LAD"_s, 1);
    EXPECT_EQ(shown.title, u"Find Result Window"_s);
    EXPECT_EQ(shown.rows, QStringList{u"1|Sum.txt|"_s + src + u"/Sum.txt"_s});
    EXPECT_EQ(shown.count, u"There is 1 file matched."_s);
    EXPECT_GE(shown.pathWidth, shown.widestPath + kCellMargins);
    ASSERT_EQ(loaded.size(), 1);
    // Leading blanks belong to the selection, trailing ones not.
    EXPECT_EQ(editor.textCursor().selectedText(), u"  LAD GR1,0"_s);
}

TEST_F(FindDialogTest, TextSearchListsEverySourceFileHoldingTheText)
{
    // A hidden folder, a hidden file and a link of SRC into itself: only .h.cas is expected, and
    // the loop must not list any file twice.
    put(src + u"/.hidden/h.txt"_s, "START\n");
    put(src + u"/.h.cas"_s, "START\n");
    QFile::link(src, src + u"/sub/loop"_s);
    search(false, u"START"_s, 1);
    EXPECT_EQ(shown.rows, (QStringList{u"1|.h.cas|"_s + src + u"/.h.cas"_s,
                                       u"2|sample.asm|"_s + src + u"/sample.asm"_s,
                                       u"3|Sum.txt|"_s + src + u"/Sum.txt"_s}));
    EXPECT_EQ(shown.count, u"There are 3 files matched."_s);
    // Nothing was unreadable or passed over, so the status bar stays empty.
    EXPECT_TRUE(shown.status.isEmpty());
}

// A text search lists a file only where the editor's Find, opened on it, finds the text: between
// whole characters, as the Unicode rules tell them on a line of any script.
TEST_F(FindDialogTest, TextSearchListsAFileOnlyForWholeCharacters)
{
    const struct {
        const char* name;
        QString line;
        QString find;
        bool listed;
    } cases[] = {
        {"half a flag after an emoji", u"; 👍🇯🇵"_s, u"🇯"_s, false},
        {"the flag after an emoji", u"; 👍🇯🇵"_s, u"🇯🇵"_s, true},
        {"an emoji without its skin tone", u"; ก 👍🏽"_s, u"👍"_s, false},
        {"the first of a family", u"; สวัสดี 👨\u200D👩\u200D👧"_s, u"👨"_s, false},
        {"the digit of a keycap", u"; ก 1\uFE0F\u20E3"_s, u"1"_s, false},
        {"half a pair beside Bengali", u"; ক 𠮷"_s, QString(QChar(0xD842)), false},
        {"the pair beside Bengali", u"; ক 𠮷"_s, u"𠮷"_s, true},
        {"part of a conjunct", u"; क्ष"_s, u"क्"_s, false},
    };
    const QString path = src + u"/chars.txt"_s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same file is rewritten for each case with a CRLF ending, and shown is reset so rows
        // of an earlier case cannot pass.
        put(path, (c.line + u"\r\n"_s).toUtf8());
        shown = ShownResult();
        search(false, c.find, 1);
        EXPECT_EQ(shown.rows.contains(u"1|chars.txt|"_s + path), c.listed) << shown.rows.join(u' ').toStdString();
    }
}

TEST_F(FindDialogTest, EachResultColumnIsAsWideAsItsOwnLongestText)
{
    struct Case {
        const char* name;
        QString file; // below SRC
        bool byName;
        QString clue;
    };
    // Each file is found both by its name and by its text, so both kinds of search must size the
    // columns.
    const Case cases[] = {
        {"a deep folder, by name", u"course/week_one/loops/and/more/loops/x1.txt"_s, true, u"x1"_s},
        {"a deep folder, by text", u"course/week_one/loops/and/more/loops/x1.txt"_s, false,
         u"LOOP1"_s},
        {"a long name, by name", u"a_rather_long_program_name_for_loops_x2.txt"_s, true, u"x2"_s},
        {"a long name, by text", u"a_rather_long_program_name_for_loops_x2.txt"_s, false,
         u"LOOP2"_s},
    };
    // Written once; cases 0 and 1 share one file, cases 2 and 3 the other.
    put(src + u"/"_s + cases[0].file, "LOOP1\tSTART\n");
    put(src + u"/"_s + cases[2].file, "LOOP2\tSTART\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown = ShownResult();
        search(c.byName, c.clue);
        // Exactly one row: none of the clues matches a fixture file.
        ASSERT_EQ(shown.rows.size(), 1);
        EXPECT_TRUE(shown.rows[0].endsWith(u"/SRC/"_s + c.file)) << shown.rows[0].toStdString();
        EXPECT_GE(shown.nameWidth, shown.widestName + kCellMargins);
        EXPECT_GE(shown.pathWidth, shown.widestPath + kCellMargins);
    }
}

TEST_F(FindDialogTest, UnreadableFileIsNamedInTheResultStatus)
{
    put(src + u"/gone.txt"_s, "START\n");
    // The file disappears between the walk and its read.
    const FindFileReader read = defaultFindFileReader();
    services.readFile = [read](const QString& path, const QString& text, int* line, Reason* error,
                               const std::function<bool()>& goOn) {
        if (path.endsWith(u"/gone.txt"_s))
            QFile::remove(path);
        return read(path, text, line, error, goOn);
    };
    search(false, u"START"_s);
    // The two rows are other files holding START; gone.txt appears only in the status.
    EXPECT_EQ(shown.rows.size(), 2);
    EXPECT_EQ(shown.status,
              u"読み込めなかったので検索していないファイル： "_s + src + u"/gone.txt"_s);
    // Paths in the English note are joined by two blanks.
    EXPECT_EQ(unreadableFilesText({u"/a"_s, u"/b"_s}, 1),
              u"Not searched, could not be read: /a  /b"_s);
}

// A search names the files it could not read (one closed to the user) and the places it passed
// over as not answering yet each in a note of its own, the places in the order of the rows, a
// name that looks like markup too; the status bar's tool tip holds each note whole, one a line,
// as it shows them.
TEST_F(FindDialogTest, PlacesNotAnsweringHaveANoteOfTheirOwnBesideTheUnreadable)
{
    // Names with markup in them must still be shown as plain text.
    put(src + u"/<i>secret.txt"_s, "START\n");
    put(src + u"/zone/in.txt"_s, "START\n");
    put(src + u"/<b>away/in.txt"_s, "START\n");
    // Only the owner's write bit is left, so under the user's permissions the file cannot be read.
    ASSERT_TRUE(QFile::setPermissions(src + u"/<i>secret.txt"_s, QFileDevice::WriteOwner));
    // The tree is open to others, as a user's folders are; the file alone is closed.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), kFolderOpenToUsers));
    // Named as the window names it: the folder a user may not write is not chosen as the
    // source folder.
    services.sourceFolder = [this] { return src; };
    // zone and <b>away are passed over, so their in.txt files are never read.
    passOverInSrc({u"zone"_s, u"<b>away"_s});
    struct Case {
        int lang;
        QString unreadable;
        QString notAnswering;
    };
    const Case cases[] = {
        {1, u"Not searched, could not be read: %1/<i>secret.txt"_s,
         u"Not searched, not answering yet: %1/<b>away  %1/zone"_s},
        {0, u"読み込めなかったので検索していないファイル： %1/<i>secret.txt"_s,
         u"まだ応答しないので検索していない場所： %1/<b>away  %1/zone"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        shown = {};
        // asUser, so the closed file really fails to open during the search.
        search(false, u"START"_s, c.lang, true);
        const QString unreadable = c.unreadable.arg(src);
        const QString notAnswering = c.notAnswering.arg(src);
        EXPECT_EQ(shown.rows.size(), 2) << boxes.texts.join(u'\n').toStdString();
        // The status joins the two notes with three blanks; the tool tip puts each note on its own
        // line, and <b>away comes before zone.
        EXPECT_EQ(shown.status, unreadable + u"   "_s + notAnswering);
        EXPECT_EQ(shownToolTip(shown.statusToolTip), unreadable + u'\n' + notAnswering);
    }
}

// A search that ends without a window, as it found nothing or the folder held nothing but
// places passed over, says in its box which places it did not search.
TEST_F(FindDialogTest, ABoxWithoutAWindowNamesThePlacesNotAnswering)
{
    // zone is the only place passed over; its file holds START but is never read.
    put(src + u"/zone/in.txt"_s, "START\n");
    passOverInSrc({u"zone"_s});
    const QString note = u"\nNot searched, not answering yet: "_s + src + u"/zone"_s;
    const QString noteJa = u"\nまだ応答しないので検索していない場所： "_s + src + u"/zone"_s;
    // Both searches find nothing, and each box ends with the note on the place passed over.
    search(true, u"zz"_s, 1);
    search(false, u"zz"_s, 0);
    EXPECT_EQ(boxes.texts,
              (QStringList{u"Filename: zz\nDirectory: "_s + src +
                               u"\nThe file is not found there.  70879AA6"_s + note,
                           u"指定の文字列（ zz ）が書き込まれたファイルが指定のフォルダにひとつも"
                           u"存在しません。\n"_s +
                               src + u"\n55538E72"_s + noteJa}));
    // With the fixture files gone, SRC holds only zone, which is passed over, so the text search
    // finds the folder empty.
    for (const char* file : {"Sum.txt", "sample.asm", "notes.doc", "sub/Exam2018_1.txt"})
        ASSERT_TRUE(QFile::remove(src + u'/' + QString::fromLatin1(file)));
    // Cleared so index 0 is the box of the search that follows.
    boxes.requests.clear();
    search(false, u"zz"_s, 1);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, u"The folder is empty.\n2. 8832551B"_s + note);
    EXPECT_TRUE(shown.rows.isEmpty());
}

TEST_F(FindDialogTest, MessagesWhenTheSearchEndsWithoutAWindow)
{
    struct Case {
        const char* name;
        bool byName;
        int lang;
        const char* text;
        QString expected;
        QString caption;
    };
    // The blanks of " zz " stay in the messages as typed.
    const Case noMatch[] = {
        {"name, Japanese", true, 0, " zz ",
         u"指定のファイル名( zz )を持つ\n該当するファイルが指定のフォルダにひとつも存在しません。\n"_s +
             src,
         QString()},
        {"name, English", true, 1, " zz ",
         u"Filename:  zz \nDirectory: "_s + src + u"\nThe file is not found there.  70879AA6"_s,
         QString()},
        {"text, Japanese", false, 0, " zz ",
         u"指定の文字列（ zz ）が書き込まれたファイルが指定のフォルダにひとつも存在しません。\n"_s +
             src + u"\n55538E72"_s,
         QString()},
        {"text, English", false, 1, "zz",
         u"There is not any matched file there.\nString: zz\nFolder: "_s + src + u"\n55538E71"_s,
         QString()},
    };
    for (const Case& c : noMatch) {
        boxes.texts.clear();
        search(c.byName, QString::fromUtf8(c.text), c.lang);
        EXPECT_EQ(boxes.texts, QStringList{c.expected}) << c.name;
    }

    // Without SRC, the name and the text search each report the missing folder in their own
    // wording.
    QDir(src).removeRecursively();
    boxes.texts.clear();
    search(true, QString());
    search(false, QString());
    EXPECT_EQ(boxes.texts, (QStringList{u"Error: The folder does not exist.\n"_s + src,
                                        u"Error1:\nThe folder does not exist.\n"_s + src}));

    // SRC again, holding only an empty folder: three empty-folder boxes, each with its own
    // caption, the last an information box.
    QDir().mkpath(src + u"/empty"_s);
    boxes.requests.clear();
    search(true, QString(), 1);
    search(false, QString(), 1);
    search(false, QString(), 0);
    ASSERT_EQ(boxes.requests.size(), 3);
    EXPECT_EQ(boxes.requests[0].text,
              u"The folder is empty.\nCC8927BA  ImportAllSubDirScodeTxt!"_s);
    EXPECT_EQ(boxes.requests[0].caption, u"ファイルがないので中止します。"_s);
    EXPECT_EQ(boxes.requests[1].text, u"The folder is empty.\n2. 8832551B"_s);
    EXPECT_EQ(boxes.requests[1].caption, u"Error!"_s);
    EXPECT_EQ(
        boxes.requests[2].text,
        u"フォルダの中にファイルがひとつもなく空っぽなので終了します。\n拡張子を変更するファイルを"
        u"フォルダの中に入れてから再試行してください。\n2. 8832551A"_s);
    EXPECT_EQ(boxes.requests[2].icon, MsgIcon::Information);
    EXPECT_TRUE(shown.rows.isEmpty());
}

TEST_F(FindDialogTest, UserFolderOfTheTextSearchIsChosenOrFallsBackToSrc)
{
    const QString other = dir.filePath(u"other"_s);
    put(other + u"/x.txt"_s, "LAD\n");
    QString chosen;
    // An empty path stands for the user closing the folder chooser without a choice.
    services.chooseFolder = [&chosen](QWidget*) { return chosen; };
    {
        auto d = dialog();
        d->StrRadioButton->setChecked(true);
        d->ProfileRadioButton->setChecked(true);
        d->InputEdit->setText(u"LAD"_s);
        d->OkBitBtnClick();
    }
    // No folder was chosen, so a box says SRC is taken instead, and the search runs there.
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, u"ディレクトリの選択を行わなかったので\nSRCフォルダを選択した"
                                      u"ものとみなします。\nFindFilename_Form   67AA7C124F62"_s);
    EXPECT_EQ(boxes.requests[0].caption, u"インポートの中止"_s);
    EXPECT_EQ(shown.folder, src);

    // The second dialog reads the text clue and user-folder choice kept by the first and searches
    // the chosen folder.
    chosen = other;
    shown = ShownResult();
    {
        auto d = dialog();
        d->OkBitBtnClick(); // the settings kept the text clue and the user folder
    }
    EXPECT_EQ(shown.rows, QStringList{u"1|x.txt|"_s + other + u"/x.txt"_s});
}

TEST_F(FindDialogTest, NameSearchInTheUserFolderUsesTheHomeFolder)
{
    // The default name clue Exam2018 finds this file under the profile folder; an empty file is
    // enough for a name search.
    put(dir.filePath(u"home/prog/Exam2018.asm"_s), "");
    auto d = dialog();
    d->ProfileRadioButton->setChecked(true);
    d->OkBitBtnClick();
    EXPECT_EQ(shown.rows.size(), 1);
    EXPECT_EQ(shown.folder, dir.filePath(u"home"_s));
}

TEST_F(FindDialogTest, FileThatCannotBeLoadedAnymoreClosesTheWindowWithAMessage)
{
    // The found file is removed before its row is opened, so load returns -2, the window ends
    // rejected with a box, and nothing reaches recent.
    onShown = [this](TDspResultFileForm& window) {
        QFile::remove(src + u"/sub/Exam2018_1.txt"_s);
        window.OpenRow(1);
    };
    search(true, u"Exam"_s);
    EXPECT_EQ(shown.answer, QDialog::Rejected);
    EXPECT_EQ(boxes.texts, QStringList{resultOpenFailedText()});
    EXPECT_TRUE(recent.isEmpty());
}

TEST(ResultWindowTexts, CountLabel)
{
    // The first argument is the count, the second the language: English has singular and plural,
    // Japanese one form.
    EXPECT_EQ(TDspResultFileForm::matchCountText(1, 1), u"There is 1 file matched."_s);
    EXPECT_EQ(TDspResultFileForm::matchCountText(2, 1), u"There are 2 files matched."_s);
    EXPECT_EQ(TDspResultFileForm::matchCountText(12, 0), u"12 個の該当ファイルがありました。"_s);
}

} // namespace

namespace {

// The extensions the help page names for the search by a symbol, in both languages.
QStringList helpPageExtensions(bool english)
{
    // Reads find_files.html from the language's help folder and returns the codes the helper
    // collects under the id "extensions".
    return helpset::codesWithId(
        helpset::readText(helpset::languageDir(english) + u"/find_files.html"_s), u"extensions"_s);
}

// The help page: the search by a part of filename lists files of every extension, the search
// by a symbol reads exactly the extensions the page names.
TEST_F(FindDialogTest, TheHelpPageNamesTheExtensionsEachSearchTakes)
{
    // Both language pages must name the same extensions.
    const QStringList extensions = helpPageExtensions(true);
    EXPECT_EQ(extensions, helpPageExtensions(false));
    ASSERT_GE(extensions.size(), 4);
    // The page's extensions and others a source might have.
    QStringList all = extensions;
    // Extra extensions a source might have; duplicates of the page's list are dropped so each
    // probe file is written once.
    all << u".txt"_s << u".asl"_s << u".asm"_s << u".cas"_s << u".casl"_s << u".s"_s << u".src"_s
        << u".dat"_s << u".html"_s;
    all.removeDuplicates();
    QStringList expected;
    // Each probe file holds PROBEWORD, but the text search is expected to list only those whose
    // extension the page names.
    for (const QString& ext : all) {
        put(src + u"/probe"_s + ext, "PROBEWORD\n");
        if (extensions.contains(ext))
            expected << u"probe"_s + ext;
    }
    expected.sort();

    search(false, u"PROBEWORD"_s, 1);
    QStringList names;
    for (const QString& row : shown.rows)
        names << row.section(u'|', 1, 1);
    names.sort();
    EXPECT_EQ(names, expected);

    shown = ShownResult();
    // The name clue "probe" matches no fixture file, so every probe file and no other must be
    // listed, whatever its extension.
    search(true, u"probe"_s, 1);
    EXPECT_EQ(shown.rows.size(), all.size()) << shown.rows.join(u'\n').toStdString();
}

} // namespace
