// Tests of the main window's print commands: run state, ranges, PDF fallback and file names.
#include "controller/tmainform.h"
#include "platform/reason.h"
#include "platform/string_grid.h"
#include "platform_ui/string_grid_view.h"
#include "printing/memory_print.h"
#include "printing/print_commands.h"
#include "printing/print_job.h"
#include "support/quiet_form.h"
#include "support/recording_print_target.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

#include "file_limits.h"
#include "support/pointer_shown.h"

using namespace Qt::StringLiterals;

namespace {

// The main window with its prints going to recorders.
class PrintCommandsTest : public ::testing::Test, protected QuietForm {
protected:
    PrintCommandsTest() : QuietForm(MsgYes)
    {
        previousFactory = setPrintTargetFactory([this](QWidget*, int) {
            ++targetsMade;
            return std::make_unique<RecordingPrintTarget>(record, 1);
        });
        recordingDialog = [this](const PrintDialogRequest& request) {
            requests.push_back(request);
            PrintDialogAnswer answer;
            answer.accepted = acceptDialog;
            answer.range = range;
            answer.fromPage = from;
            answer.toPage = to;
            answer.target = std::make_unique<RecordingPrintTarget>(record, 1);
            return answer;
        };
        previousDialog = setPrintDialogHook(recordingDialog);
    }
    ~PrintCommandsTest() override
    {
        // The dialog remembers its range choice: put back the first one, the selection.
        currentRunState().place(CommandGuard{0});
        acceptDialog = true;
        range = PrintRangeChoice::Selection;
        setPrintDialogHook(recordingDialog);
        form.OnMrySelectPrintMEenuItemClick();
        setPrintTargetFactory(previousFactory);
        setPrintDialogHook(previousDialog);
    }

    QStringList memoryRows() const
    {
        QStringList rows;
        for (const PrintedLine& line : record.allLines())
            if (line.text.startsWith(u"#0"_s))
                rows.append(line.text.left(5));
        return rows;
    }

    PrintTargetFactory previousFactory;
    PrintDialogHook previousDialog;
    PrintDialogHook recordingDialog;
    PrintRecord record;
    int targetsMade = 0;
    std::vector<PrintDialogRequest> requests;
    bool acceptDialog = true;
    PrintRangeChoice range = PrintRangeChoice::PageRange;
    int from = 2;
    int to = 3;
};

TEST_F(PrintCommandsTest, MemoryPrintsDoNothingDuringARun)
{
    for (int state : {2, 3, 4}) {
        currentRunState().place(CommandGuard{state});
        form.OnMryPrintMenuItemClick();
        form.OnMrySelectPrintMEenuItemClick();
    }
    EXPECT_EQ(targetsMade, 0);
    EXPECT_TRUE(requests.empty());
}

TEST_F(PrintCommandsTest, AllMemoryPrintReadsTheGridsAndFreesTheEditor)
{
    MainForm->SetMaxDefinedMemory(0);
    form.MryStrGrid->grid()->setCell(1, 4, u"#0004"_s);
    form.Memo->setReadOnly(true);
    form.OnMryPrintMenuItemClick();
    EXPECT_EQ(targetsMade, 1);
    EXPECT_TRUE(record.ended);
    EXPECT_TRUE(memoryRows().contains(u"#0004"_s));
    EXPECT_FALSE(form.Memo->isReadOnly());
}

TEST_F(PrintCommandsTest, DialogRangeIsClampedAndItsChoiceKept)
{
    MainForm->SetMaxDefinedMemory(7);
    for (int row = 0; row < 20; ++row)
        form.MryStrGrid->grid()->setCell(1, row,
                                         u"#"_s + QString::number(row).rightJustified(4, u'0'));
    form.OnMrySelectPrintMEenuItemClick();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].minPage, 1);
    EXPECT_EQ(requests[0].maxPage, 12);
    EXPECT_EQ(requests[0].fromPage, 1);
    EXPECT_EQ(requests[0].toPage, 12); // 100 is past what exists
    EXPECT_EQ(requests[0].range, PrintRangeChoice::Selection);
    EXPECT_EQ(memoryRows(), (QStringList{u"#0002"_s, u"#0003"_s}));

    record = PrintRecord();
    MainForm->SetMaxDefinedMemory(200);
    acceptDialog = false;
    form.Memo->setReadOnly(true);
    form.OnMrySelectPrintMEenuItemClick();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].toPage, 100);
    EXPECT_EQ(requests[1].range, PrintRangeChoice::PageRange); // the last choice
    EXPECT_FALSE(record.begun);
    EXPECT_FALSE(form.Memo->isReadOnly());
}

TEST_F(PrintCommandsTest, SourcePrintWorksDuringARunAndKeepsTheEditorReadOnly)
{
    form.Memo->setPlainText(u"MAIN\tSTART\n\tRET\n\tEND"_s);
    currentRunState().place(CommandGuard{3});
    form.OnScodePrintMenuItemClick();
    EXPECT_TRUE(record.ended);
    EXPECT_EQ(record.allLines().back().text, u"       END"_s);
    EXPECT_TRUE(form.Memo->isReadOnly());

    currentRunState().place(CommandGuard{0});
    form.OnScodePrintMenuItemClick();
    EXPECT_FALSE(form.Memo->isReadOnly());
}

// The print reads the lines the editor holds: a no-break space and a line separator inside a
// line are printed as they are, on that line, and the lines after it keep their places.
TEST_F(PrintCommandsTest, SourcePrintKeepsEachLineAsTheEditorHoldsIt)
{
    form.Memo->setPlainText(u"msg\tdc\t'a\u00A0b' ; note\u2028next\n\tend"_s);
    form.OnScodePrintMenuItemClick();
    ASSERT_TRUE(record.ended);
    const std::vector<PrintedLine> lines = record.allLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].text, u"msg    dc 'a\u00A0b' ; note\u2028next"_s);
    EXPECT_EQ(lines.back().text, u"       end"_s);
}

// A print shows the busy pointer of work that Esc can stop while it prints, and none after it,
// printed or stopped; the box that says it was stopped is not under it.
TEST_F(PrintCommandsTest, APrintShowsTheBusyPointerOnlyWhileItPrints)
{
    form.Memo->setPlainText(u"MAIN\tSTART\n\tNOP\n\tRET\n\tEND"_s);
    for (bool stopped : {false, true}) {
        SCOPED_TRACE(stopped);
        std::vector<std::optional<Qt::CursorShape>> during;
        std::vector<std::optional<Qt::CursorShape>> inBoxes;
        record = PrintRecord();
        record.afterLine = [&](int) {
            during.push_back(pointerShown());
            if (stopped && during.size() == 1)
                AbortActivePrint();
        };
        const MessageHook previous = setMessageHook([&](const MessageRequest&) {
            inBoxes.push_back(pointerShown());
            return MsgOk;
        });
        form.OnScodePrintMenuItemClick();
        setMessageHook(previous);
        // The fixture prints again when it ends.
        record.afterLine = {};
        EXPECT_EQ(record.aborted, stopped);
        ASSERT_FALSE(during.empty());
        for (const auto& p : during)
            EXPECT_EQ(p, Qt::BusyCursor);
        EXPECT_EQ(inBoxes.empty(), !stopped);
        for (const auto& p : inBoxes)
            EXPECT_EQ(p, std::nullopt);
        EXPECT_EQ(pointerShown(), std::nullopt);
    }
}

} // namespace

namespace {

// A PDF in a folder that is not there names the system's reason, as a save there does.
TEST_F(PrintCommandsTest, PdfThatCannotBeWrittenIsReported)
{
    const PrintTargetFactory recorder = setPrintTargetFactory(
        [](QWidget*, int) { return PrinterTarget::pdf(u"/nonexistent-folder/memory.pdf"_s); });
    boxes.texts.clear();
    form.SetLangFlag(1);
    form.OnMryPrintMenuItemClick();
    EXPECT_EQ(boxes.texts,
              QStringList{u"The print could not be made: the PDF file could not be written.\n"
                          u"/nonexistent-folder/memory.pdf\nNo such file or directory\n"
                          u"No file was made."_s});
    setPrintTargetFactory(recorder);
}

// A PDF cut short, as on a full disk, keeps the older file and says so in the window's language.
TEST_F(PrintCommandsTest, PdfCutShortKeepsTheOlderFileAndSaysSo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"prog.pdf"_s);
    const QByteArray older = "%PDF-1.4\nthe older print\n%%EOF\n";
    const auto fileBytes = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(older);
    }
    const PrintTargetFactory recorder =
        setPrintTargetFactory([path](QWidget*, int) { return PrinterTarget::pdf(path); });
    struct Case {
        int langFlag;
        QString text;
    };
    // The system's reason, as a save cut short by the same limit tells it.
    const Reason tooLarge = Reason::fromErrno(EFBIG);
    const Case cases[] = {
        {1, u"The print could not be made: the PDF file could not be written.\n"_s + path +
                u"\nFile too large\nThe file is left as it was."_s},
        {0, u"印刷できませんでした。PDF ファイルを書き込めませんでした。\n"_s + path + u'\n' +
                tooLarge.japanese + u"\nファイルは元のままです。"_s}};
    for (const Case& c : cases) {
        boxes.texts.clear();
        form.SetLangFlag(c.langFlag);
        {
            const FileSizeLimit full(1024);
            form.OnMryPrintMenuItemClick();
        }
        EXPECT_EQ(boxes.texts, QStringList{c.text});
        EXPECT_EQ(fileBytes(), older);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"prog.pdf"_s});
    }
    setPrintTargetFactory(recorder);
}

// A PDF cut short under a new name makes no file, and the box says none was made rather than
// that a file is left as it was; so for the source print and the memory print.
TEST_F(PrintCommandsTest, PdfCutShortUnderANewNameSaysNoFileWasMade)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"mem_new.pdf"_s);
    const PrintTargetFactory recorder =
        setPrintTargetFactory([path](QWidget*, int) { return PrinterTarget::pdf(path); });
    form.Memo->setPlainText(u"MAIN\tSTART\n\tRET\n\tEND"_s);
    struct Case {
        void (TMForm::*command)();
        int langFlag;
        QString text;
    };
    const QString english = u"The print could not be made: the PDF file could not be written.\n"_s +
                            path + u"\nFile too large\nNo file was made."_s;
    const QString japanese = u"印刷できませんでした。PDF ファイルを書き込めませんでした。\n"_s +
                             path + u'\n' + Reason::fromErrno(EFBIG).japanese +
                             u"\nファイルは作られていません。"_s;
    const Case cases[] = {{&TMForm::OnMryPrintMenuItemClick, 1, english},
                          {&TMForm::OnMryPrintMenuItemClick, 0, japanese},
                          {&TMForm::OnScodePrintMenuItemClick, 1, english},
                          {&TMForm::OnScodePrintMenuItemClick, 0, japanese}};
    for (const Case& c : cases) {
        boxes.texts.clear();
        form.SetLangFlag(c.langFlag);
        {
            const FileSizeLimit full(1024);
            (form.*c.command)();
        }
        EXPECT_EQ(boxes.texts, QStringList{c.text});
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
    setPrintTargetFactory(recorder);
}

} // namespace

namespace {

// Two source files: the memory comes from the first, the editor holds the second.
class PrintedFileTest : public PrintCommandsTest {
protected:
    PrintedFileTest()
    {
        assembledPath = dir.filePath(u"assembled.txt"_s);
        openPath = dir.filePath(u"opened.asm"_s);
        write(assembledPath, "MAIN\tSTART\n\tLD\tGR1,=5\n\tRET\n\tEND\n");
        write(openPath, "OTHER\tSTART\n\tRET\n\tEND\n");
        form.SetLangFlag(1);
        open(assembledPath);
        form.AssembleAction->trigger();
        open(openPath);
    }

    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    void open(const QString& path)
    {
        form.files().chooseOpenFile() = [path](const FileDialogRequest&) { return path; };
        form.OnFileOpenMenuItemClick();
        ASSERT_EQ(form.GetFilenameAtPresent(), path);
    }

    // The PDF questions the prints ask with no printer installed, each answered by a cancel.
    std::vector<FileDialogRequest> pdfQuestionsOf(const std::function<void()>& prints)
    {
        std::vector<FileDialogRequest> asked;
        const PrintTargetFactory recorder = setPrintTargetFactory({});
        const DefaultTargetParts real =
            setDefaultTargetParts({[] { return std::unique_ptr<PrintTarget>(); },
                                   [&asked](const FileDialogRequest& request) {
                                       asked.push_back(request);
                                       return QString();
                                   }});
        prints();
        setDefaultTargetParts(real);
        setPrintTargetFactory(recorder);
        return asked;
    }

    QString assembledPath;
    QString openPath;
};

TEST_F(PrintedFileTest, MemoryPrintNamesTheFileTheMemoryCameFrom)
{
    ASSERT_EQ(form.iAsmErrorKazu, 0);
    form.OnMryPrintMenuItemClick();
    ASSERT_TRUE(record.ended);
    EXPECT_TRUE(record.title.startsWith(u"assembled.txt"_s)) << record.title.toStdString();
    const std::vector<PrintedLine> lines = record.allLines();
    ASSERT_GT(lines.size(), 3u);
    // Outside the current folder: the name, then the full path.
    EXPECT_EQ(lines[1].text, u"Src File: assembled.txt"_s);
    EXPECT_EQ(lines[2].text, assembledPath);
    for (const PrintedLine& line : lines)
        EXPECT_FALSE(line.text.contains(u"opened"_s)) << line.text.toStdString();

    // The source print names the text it prints.
    record = PrintRecord();
    form.OnScodePrintMenuItemClick();
    EXPECT_TRUE(record.title.startsWith(u"opened.asm"_s)) << record.title.toStdString();
}

// An assembly that finds errors leaves the memory as the last good one made it: the print of the
// memory, and the PDF question without a printer, still name the file that program came from.
TEST_F(PrintedFileTest, AFailedAssemblyLeavesTheMemoryPrintNamingTheFileItCameFrom)
{
    const QString brokenPath = dir.filePath(u"broken.asm"_s);
    write(brokenPath, "BROKEN\tSTART\n\tLD\tGR9,=5\n\tRET\n\tEND\n");
    open(assembledPath);
    form.AssembleAction->trigger();
    ASSERT_EQ(form.iAsmErrorKazu, 0);
    form.MryPrintMenuItem->trigger();
    ASSERT_TRUE(record.ended);
    const QStringList assembledRows = memoryRows();
    ASSERT_FALSE(assembledRows.isEmpty());

    open(brokenPath);
    form.AssembleAction->trigger();
    ASSERT_GT(form.iAsmErrorKazu, 0);
    record = PrintRecord();
    form.MryPrintMenuItem->trigger();
    ASSERT_TRUE(record.ended);
    EXPECT_EQ(memoryRows(), assembledRows);
    EXPECT_TRUE(record.title.startsWith(u"assembled.txt"_s)) << record.title.toStdString();
    const std::vector<PrintedLine> lines = record.allLines();
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines[1].text, u"Src File: assembled.txt"_s);
    EXPECT_EQ(lines[2].text, assembledPath);

    const std::vector<FileDialogRequest> asked =
        pdfQuestionsOf([this] { form.MryPrintMenuItem->trigger(); });
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].fileName, dir.filePath(u"assembled.pdf"_s));
}

// After an assembly no row of the memory list is selected: the print of the selection says so in
// the window's language and prints nothing; the rows a student then selects are printed.
TEST_F(PrintedFileTest, APrintOfTheSelectionWithNoRowSelectedSaysSoAndPrintsNothing)
{
    ASSERT_EQ(form.iAsmErrorKazu, 0);
    range = PrintRangeChoice::Selection;
    for (int lang : {0, 1}) {
        SCOPED_TRACE(lang);
        form.SetLangFlag(lang);
        boxes.texts.clear();
        record = PrintRecord();
        form.OnMrySelectPrintMEenuItemClick();
        EXPECT_FALSE(record.begun);
        EXPECT_EQ(boxes.texts, QStringList{noRowSelectedText(lang)});
    }

    StringGridView* view = form.MryStrGrid;
    view->selectionModel()->select(
        QItemSelection(view->model()->index(1, 1), view->model()->index(2, 3)),
        QItemSelectionModel::ClearAndSelect);
    const GridRect selected = view->grid()->selection();
    ASSERT_EQ(selected.Bottom - selected.Top, 1);
    boxes.texts.clear();
    record = PrintRecord();
    form.OnMrySelectPrintMEenuItemClick();
    EXPECT_TRUE(record.ended);
    EXPECT_EQ(memoryRows(), (QStringList{view->grid()->cell(1, selected.Top).left(5),
                                         view->grid()->cell(1, selected.Bottom).left(5)}));
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u' ').toStdString();
}

// Without a printer the PDF question offers the printed file's name with ".pdf", in its folder.
TEST_F(PrintedFileTest, WithoutAPrinterThePdfQuestionOffersTheSourcesName)
{
    const std::vector<FileDialogRequest> asked = pdfQuestionsOf([this] {
        form.OnMryPrintMenuItemClick();
        form.OnScodePrintMenuItemClick();
    });
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].fileName, dir.filePath(u"assembled.pdf"_s));
    EXPECT_EQ(asked[0].folder, dir.path());
    EXPECT_EQ(asked[0].defaultSuffix, u"pdf"_s);
    EXPECT_EQ(asked[0].title, u"No printer: print to a PDF file"_s);
    EXPECT_EQ(asked[1].fileName, dir.filePath(u"opened.pdf"_s));
    EXPECT_FALSE(record.begun);
    // A text without a file gets no name.
    EXPECT_TRUE(pdfFileRequest(nullptr, 1, QString()).fileName.isEmpty());
}

} // namespace

namespace {

// Without a printer the PDF question offers the source's own name with ".pdf" whatever the
// name holds (a double quote, which the question's name field would otherwise cut at, and
// the characters a shell treats specially), and accepting it writes the PDF under that name.
TEST_F(PrintCommandsTest, ThePdfOfASourceIsNamedAfterItWhateverItsNameHolds)
{
    const QString names[] = {u"x\".txt"_s, u"say \"hi\".asm"_s, u"it's.txt"_s,
                             u"a;b|c&d $x `y`.txt"_s, u"[x]*?~.txt"_s};
    const PrintTargetFactory recorder = setPrintTargetFactory({});
    const DefaultTargetParts real =
        setDefaultTargetParts({[] { return std::unique_ptr<PrintTarget>(); }, {}});
    dialogs.answer = [](QDialog& dialog) { QMetaObject::invokeMethod(&dialog, "accept"); };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QTemporaryDir folder;
        const QString source = folder.filePath(name);
        {
            QFile file(source);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("MAIN\tSTART\n\tRET\n\tEND\n");
        }
        form.files().chooseOpenFile() = [source](const FileDialogRequest&) {
            return source;
        };
        form.OnFileOpenMenuItemClick();
        ASSERT_EQ(form.GetFilenameAtPresent(), source);

        form.OnScodePrintMenuItemClick();

        const QString pdfName = QFileInfo(source).completeBaseName() + u".pdf"_s;
        QStringList written = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        written.sort();
        QStringList expected{name, pdfName};
        expected.sort();
        EXPECT_EQ(written, expected);
        QFile pdf(folder.filePath(pdfName));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pdf.readAll().startsWith("%PDF-"));
    }
    setDefaultTargetParts(real);
    setPrintTargetFactory(recorder);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
}

// Without a printer the part print's dialog opens on a PDF file named after the source, in its
// folder, and printing the chosen addresses writes that file as the file-mode mask allows.
TEST_F(PrintedFileTest, WithoutAPrinterThePartPrintWritesAPdf)
{
    const PrintDialogHook recorder = setPrintDialogHook({});
    const DefaultTargetParts real =
        setDefaultTargetParts({[] { return std::unique_ptr<PrintTarget>(); }, {}});
    QString offeredPrinter;
    QString offeredFile;
    dialogs.answer = [&](QDialog& dialog) {
        const auto* printers = dialog.findChild<QComboBox*>(u"printers"_s);
        const auto* file = dialog.findChild<QLineEdit*>(u"filename"_s);
        auto* range = dialog.findChild<QRadioButton*>(u"printRange"_s);
        auto* from = dialog.findChild<QSpinBox*>(u"from"_s);
        auto* to = dialog.findChild<QSpinBox*>(u"to"_s);
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        ASSERT_TRUE(printers && file && range && from && to && buttons);
        offeredPrinter = printers->currentText();
        offeredFile = file->text();
        range->click();
        from->setValue(1);
        to->setValue(2);
        buttons->button(QDialogButtonBox::Ok)->click();
    };
    {
        const Umask mask(022);
        form.OnMrySelectPrintMEenuItemClick();
    }
    setDefaultTargetParts(real);
    setPrintDialogHook(recorder);

    const QString pdfPath = dir.filePath(u"assembled.pdf"_s);
    EXPECT_EQ(dialogs.names, QStringList{u"MryPrintDlg1"_s});
    EXPECT_EQ(offeredPrinter, u"Print to File (PDF)"_s);
    EXPECT_EQ(offeredFile, pdfPath);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u' ').toStdString();
    QFile pdf(pdfPath);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(permissionBits(QFile::encodeName(pdfPath).constData()), 0644);
    EXPECT_FALSE(form.Memo->isReadOnly());
}

} // namespace
