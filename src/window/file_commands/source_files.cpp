// The file commands on the editor: load, save, save as, new, new from template and open.
#include "file_commands/source_files.h"

#include "file_commands/editor_run_guard.h"
#include "file_commands/file_command_texts.h"
#include "file_commands/file_dialogs.h"
#include "file_commands/start_side.h"
#include "file_commands/unkept_characters.h"
#include "folder_rule/unanswered_folder.h"
#include "foundation/lang_flag.h"
#include "platform/data_files.h"
#include "platform/file_read.h"
#include "platform/line_ends.h"
#include "platform/line_keeper.h"
#include "platform/link_walk.h"
#include "platform/message_box.h"
#include "platform/safe_write.h"
#include "platform/text_trim.h"
#include "platform_ui/busy_pointer.h"
#include "platform_ui/editor_text.h"
#include "platform_ui/held_bytes.h"
#include "platform_ui/tool_vcl_widgets.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <algorithm>
#include <iterator>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// A file's text, as read, as the editor holds it: its lines ended by LF, a line break the
// editor made at U+2029 (written back as one) among them.
QString asEditorText(const QString& read)
{
    return withLfBreaks(read).replace(QChar::ParagraphSeparator, u'\n');
}

} // namespace

QString srcFolderPath(const QString& currentDir)
{
    return userSourceFolder(currentDir);
}

bool refusedAsKeptName(const QString& path, int langFlag)
{
    if (!isTemporarySaveName(path))
        return false;
    MessageDlg(temporaryNameText(path, langFlag), MsgIcon::Information, BtnOk);
    return true;
}

SourceFiles::SourceFiles(SourceFileWindow window, SourceFileIo io)
    : window_(std::move(window)), io_(std::move(io)), looksSide_(makeStartSide(*this))
{
    if (!io_.read)
        io_.read = defaultSourceFileIo().read;
    if (!io_.write)
        io_.write = defaultSourceFileIo().write;
}

SourceFiles::~SourceFiles() = default;

int SourceFiles::controllerLang() const
{
    return window_.controllerLangFlag ? window_.controllerLangFlag() : lang();
}

QString SourceFiles::currentDir() const
{
    return window_.currentDir ? window_.currentDir() : QDir::currentPath();
}

QWidget* SourceFiles::dialogParent() const
{
    return window_.dialogParent ? window_.dialogParent : window_.editor;
}

int SourceFiles::SetFilenameAtPresent(const QString& path)
{
    FilenameAtPresent = path;
    FilenameCopy = path;
    untitled_ = false;
    if (path.isEmpty()) {
        FilenameOnly.clear();
        FilenameRelative.clear();
        return 0;
    }
    FilenameOnly = LangFlag::FileNameOnly(path);
    FilenameRelative = LangFlag::PathFromCurrentDir(path, currentDir());
    return 1;
}

bool SourceFiles::isModified() const
{
    return window_.editor->document()->isModified();
}

void SourceFiles::setModified(bool modified)
{
    window_.editor->document()->setModified(modified);
    if (window_.setSaveButtonEnabled)
        window_.setSaveButtonEnabled(modified);
}

void SourceFiles::takeLoadedText(const QString& path, const DecodedText& decoded,
                                 const QByteArray& bytes, const QString& shown)
{
    format_ = {decoded.encoding, detectLineEnding(decoded.text)};
    fileText_ = convertLineEndings(decoded.text, LineEnding::LF);
    fileBytes_ = bytes;
    bytesPath_ = path;
    setTextCarryingNothing(window_.editor, shown);
    carryHeldBytes(window_.editor, shown,
                   heldBytesOf(bytes, decoded.encoding, lineBreakText(format_.lineEnding)),
                   decoded.encoding);
    // A new text starts at its first column.
    window_.editor->horizontalScrollBar()->setValue(0);
    tellNewText();
}

void SourceFiles::tellNewText() const
{
    if (window_.newText)
        window_.newText();
}

void SourceFiles::startNewText()
{
    format_ = SourceFormat();
    fileText_.clear();
    fileBytes_.clear();
    bytesPath_.clear();
}

int SourceFiles::FileExAndMemoLoadFromFile(const QString& path)
{
    if (refuseLoadDuringRun(window_.commandsHeld, path, lang()))
        return -2;
    const BusyPointer busy;
    const SourceFileRead found = readSourceFile(path, io_.read);
    const int loaded = loadRead(found);
    if (loaded == 0)
        tellLeftoverSaves(found.path);
    return loaded;
}

int SourceFiles::loadRead(const SourceFileRead& found)
{
    const QString& path = found.path;
    switch (found.found) {
    case SourceFileRead::Found::Missing:
        if (FileMissCount == 0) {
            FileMissCount = 1;
        } else {
            ShowMessage(fileNotFoundText(path));
            ++FileMissCount;
        }
        return -1;
    case SourceFileRead::Found::NotRegular:
        MessageDlg(notRegularFileText(path, lang()), MsgIcon::Warning, BtnOk);
        return -2;
    default:
        break;
    }
    DecodedText decoded;
    if (!decodeRead(found, &decoded))
        return -2;
    takeLoadedText(path, decoded, found.bytes, withLfBreaks(decoded.text));
    window_.editor->setReadOnly(false);
    setModified(false);
    SetFilenameAtPresent(path);
    if (window_.dspTitleCasl2)
        window_.dspTitleCasl2(QString(), path);
    if (window_.setMainCaption)
        window_.setMainCaption(QString(), QString());
    if (window_.setStatusPath)
        window_.setStatusPath(FilenameAtPresent);
    if (window_.readWriteRecentFile)
        window_.readWriteRecentFile(path);
    if (window_.setStateLabel)
        window_.setStateLabel(QString());
    setModified(false);
    reportUnkeptCharacters(lang(), decoded, path);
    return 0;
}

bool SourceFiles::decodeRead(const SourceFileRead& found, DecodedText* decoded)
{
    const QString& path = found.path;
    if (found.found == SourceFileRead::Found::TooLarge) {
        const bool text = looksLikeText(decodeText(found.bytes));
        MessageDlg(text ? tooLargeFileText(path, found.size, lang())
                        : notOpenedAsTextText(path, found.bytes, lang()),
                   MsgIcon::Warning, BtnOk);
        return false;
    }
    if (found.found != SourceFileRead::Found::Read) {
        ShowMessage(fileOpenErrorText(path));
        return false;
    }
    *decoded = decodeText(found.bytes);
    if (!looksLikeText(*decoded)) {
        MessageDlg(notOpenedAsTextText(path, found.bytes, lang()), MsgIcon::Warning, BtnOk);
        return false;
    }
    return true;
}

int SourceFiles::loadStartRead(const SourceFileRead& found)
{
    // Nothing reaches this during a run: the start's file goes only into the editor as the start
    // left it, empty, and a run neither begins from an empty text nor changes the editor's.
    if (refuseLoadDuringRun(window_.commandsHeld, found.path, lang()))
        return -1;
    SetFilenameAtPresent(found.path);
    if (loadRead(found) < 0)
        return -1;
    if (window_.setStatusPath)
        window_.setStatusPath(FilenameAtPresent);
    return 0;
}

void SourceFiles::passOverStartMiss()
{
    if (FileMissCount == 0)
        FileMissCount = 1;
}

void SourceFiles::tellLeftoverSaves(const QString& path)
{
    nameLeftoverSaves(path, leftoverSavesOf(path));
}

void SourceFiles::nameLeftoverSaves(const QString& path, const QStringList& left)
{
    if (left.isEmpty())
        return;
    for (const QString& leftover : left)
        announcedLeftovers_.insert(QFileInfo(leftover).canonicalFilePath());
    MessageDlg(leftoverSavesOfText(path, left, lang()), MsgIcon::Warning, BtnOk);
}

int SourceFiles::LoadSrcTrimRight(const QString& path)
{
    // Nothing reaches this during a run: the recent-file command, its one caller, does nothing
    // while the automatic-step command is off, which it is as long as a run holds the editor.
    if (refuseLoadDuringRun(window_.commandsHeld, path, lang()))
        return -2;
    const BusyPointer busy;
    const SourceFileRead found = readSourceFile(path, io_.read);
    if (found.found == SourceFileRead::Found::NotRegular) {
        MessageDlg(notRegularFileText(path, lang()), MsgIcon::Warning, BtnOk);
        return -2;
    }
    // A file gone since the list was looked at cannot be opened: decodeRead() says so.
    DecodedText decoded;
    if (!decodeRead(found, &decoded))
        return -2;
    QStringList lines = withLfBreaks(decoded.text).split(u'\n');
    for (QString& line : lines)
        line = trimRightBlanks(line);
    takeLoadedText(path, decoded, found.bytes, lines.join(u'\n'));
    reportUnkeptCharacters(lang(), decoded, path);
    tellLeftoverSaves(path);
    return 0;
}

int SourceFiles::QuerySaveIfModified(const UnansweredFolder* rule)
{
    if (!isModified())
        return 0;
    const int langFlag = controllerLang();
    switch (askYesNoCancel(saveModifiedQuestionText(langFlag), saveModifiedQuestionTitle(langFlag),
                           MsgIcon::None)) {
    case Choice::Yes:
        return FileSaveActionExecute(rule) ? 0 : -1;
    case Choice::No:
        return 0;
    case Choice::Cancel:
        break;
    }
    return -1;
}

bool SourceFiles::askSaveBeforeNew(bool fromTemplate)
{
    if (!isModified())
        return true;
    switch (askYesNoCancel(saveBeforeNewText(lang()), saveBeforeNewTitle(fromTemplate, lang()),
                           MsgIcon::Question)) {
    case Choice::Yes:
        // A text the user wanted kept is not thrown away when its save did not happen.
        return FileSaveActionExecute();
    case Choice::No:
        return true;
    case Choice::Cancel:
        break;
    }
    return false;
}

void SourceFiles::FileNew1ActionExecute()
{
    if (!fileCommandAllowed(window_.runAutoStepEnabled, window_.commandsHeld) ||
        !askSaveBeforeNew(false))
        return;
    setTextCarryingNothing(window_.editor, QString());
    // Unmodified before the controller's step, which would otherwise offer to
    // save the emptied text over the old file.
    window_.editor->document()->setModified(false);
    // The file is not made, so its folder is not asked for: the source folder as the start's
    // look found it, else "SRC" below the current folder.
    const QString path = QDir(knownSourceFolder()).filePath(untitledFileName(lang()));
    if (window_.fileNewCmd)
        window_.fileNewCmd();
    SetFilenameAtPresent(path);
    startNewText();
    untitled_ = true;
    if (window_.setMainCaption)
        window_.setMainCaption(QString(), QString());
    if (window_.setStatusPath)
        window_.setStatusPath(FilenameAtPresent);
    if (window_.setStateLabel)
        window_.setStateLabel(QString());
    setModified(false);
    tellNewText();
    if (window_.clearMessages)
        window_.clearMessages();
}

void SourceFiles::OnFileNewTemplateToolButtonClick()
{
    if (!fileCommandAllowed(window_.runAutoStepEnabled, window_.commandsHeld) ||
        !askSaveBeforeNew(true))
        return;
    // A source folder that has not answered is not written: the template is named there and
    // waits in the editor, modified, for a save.
    const bool unanswered = sourceFolderUnanswered();
    const QString folder = unanswered ? looks_->startSourceFolder() : srcFolderPath(currentDir());
    LangFlag* maker = window_.templateMaker ? window_.templateMaker : pUiLang;
    NewTemplateText(*maker, window_.editor, folder + u"/NewProgram.txt"_s);
    startNewText();
    const QString path = unanswered ? folder + u"/NewProgram.txt"_s : templatePath(folder);
    bool written = false;
    if (!unanswered) {
        // A fresh working folder has no "SRC" yet.
        QDir().mkpath(folder);
        written = writeEditorTo(path);
    }
    SetFilenameAtPresent(path);
    if (window_.setMainCaption)
        window_.setMainCaption(u"  "_s, templateNoteText());
    if (window_.setStatusPath)
        window_.setStatusPath(FilenameAtPresent + u"     "_s + templateNoteText());
    if (window_.setStateLabel)
        window_.setStateLabel(QString());
    setModified(!written);
    tellNewText();
    if (window_.clearMessages)
        window_.clearMessages();
}

void SourceFiles::OnFileOpenMenuItemClick()
{
    if (window_.runAutoStepEnabled && !window_.runAutoStepEnabled())
        return;
    if (runHoldsEditor(window_.commandsHeld)) {
        ShowMessage(openDuringRunText());
        return;
    }
    // One rule for the save it may ask for and for its dialog.
    const UnansweredFolder rule = readFolderRule();
    if (QuerySaveIfModified(&rule) < 0)
        return;
    FileDialogRequest request;
    request.rule = &rule;
    request.parent = dialogParent();
    request.title = openDialogTitle();
    request.filter = openDialogFilter();
    request.defaultSuffix = u"txt"_s;
    // Named as they are: the dialog shows them where the folder rule lets it.
    request.fileName = FilenameAtPresent;
    request.folder =
        FilenameAtPresent.isEmpty() ? sourceFolderAsNamed() : folderOf(FilenameAtPresent);
    const FileDialogFunction choose =
        window_.chooseOpenFile ? window_.chooseOpenFile : chooseOpenFileWithDialog;
    const QString path = choose(request);
    if (!path.isEmpty())
        FileExAndMemoLoadFromFile(path);
    if (window_.clearMessages)
        window_.clearMessages();
}

bool SourceFiles::refuseInUnansweredFolder(const QString& path, const UnansweredFolder& rule) const
{
    if (path.isEmpty())
        return false;
    const QString holder = rule.holderOf(QDir(currentDir()).absoluteFilePath(path));
    if (holder.isEmpty())
        return false;
    MessageDlg(folderNotAnsweringText(holder, lang()), MsgIcon::Warning, BtnOk);
    return true;
}

QString SourceFiles::sourceFolderAsNamed() const
{
    return sourceFolderUnanswered() ? looks_->startSourceFolder() : srcFolderPath(currentDir());
}

bool SourceFiles::sourceFolderUnanswered() const
{
    return looks_ && looks_->sourceFolderUnanswered();
}

QString SourceFiles::knownSourceFolder() const
{
    return looks_ ? looks_->knownSourceFolder() : sourceFolderInStartFolder(currentDir());
}

bool SourceFiles::shippedFile(const QString& path, const UnansweredFolder& rule) const
{
    if (path.isEmpty())
        return false;
    // Asking whether a file in a place that has not answered came with the program would wait.
    return !rule.holds(QDir(currentDir()).absoluteFilePath(path)) &&
           isShippedFile(path, answeringDataPlaces(rule));
}

QString SourceFiles::templatePath(const QString& folder) const
{
    // "NewProgram.txt" is taken again only while it holds the template: a program saved
    // there is kept, and the next free "NewProgram<n>.txt" is used instead.
    const QString text = editorText(window_.editor);
    QString path;
    for (int n = 1; n <= 10000; ++n) {
        path = folder + (n == 1 ? u"/NewProgram.txt"_s : u"/NewProgram%1.txt"_s.arg(n));
        const QFileInfo info(path);
        if (!info.exists())
            return path;
        QByteArray bytes;
        Reason error;
        if (info.isFile() && io_.read(path, &bytes, &error) &&
            convertLineEndings(decodeText(bytes).text, LineEnding::LF) == text)
            return path;
    }
    return path;
}

bool SourceFiles::needsSaveAs(const UnansweredFolder& rule) const
{
    // A text neither read from the current file nor written to it (the start refused that
    // file: not text, unreadable) is not that file's text and must not replace it; a file
    // that came with the program is read, never written, and so is the text a save left
    // behind. The names are judged before the file is asked: a text that is not the file's
    // asks nothing of a folder that may not answer.
    const bool textOfTheFile = bytesPath_ == FilenameAtPresent;
    return FilenameAtPresent.isEmpty() || untitled_ || !textOfTheFile ||
           isTemporarySaveName(FilenameAtPresent) || !QFileInfo(FilenameAtPresent).isFile() ||
           shippedFile(FilenameAtPresent, rule);
}

bool SourceFiles::FileSaveActionExecute(const UnansweredFolder* rule)
{
    // An unedited text is what its file already holds: writing it again could
    // only overwrite another program's changes or bytes the editor cannot keep.
    if (!isModified())
        return true;
    if (rule)
        return save(*rule);
    return save(readFolderRule());
}

bool SourceFiles::save(const UnansweredFolder& rule)
{
    // A text without a file of its own would otherwise be dropped silently,
    // or written over whatever file carries the untitled name.
    if (needsSaveAs(rule)) {
        const bool shipped = shippedFile(FilenameAtPresent, rule);
        if (shipped)
            MessageDlg(shippedFileText(FilenameAtPresent, lang()), MsgIcon::Information, BtnOk);
        if (!saveAs(rule, shipped))
            return false;
    } else {
        const DiskAnswer answer = askIfChangedOnDisk(FilenameAtPresent);
        if (answer == DiskAnswer::Reloaded)
            return true;
        if (answer == DiskAnswer::Failed || !writeEditorTo(FilenameAtPresent))
            return false;
    }
    if (window_.setStatusPath)
        window_.setStatusPath(FilenameAtPresent);
    if (window_.setMainCaption)
        window_.setMainCaption(QString(), QString());
    setModified(false);
    return true;
}

bool SourceFiles::changedOnDisk(const QString& path) const
{
    // A file never read into the editor is known only when it is empty.
    const QByteArray known = bytesPath_ == path ? fileBytes_ : QByteArray();
    if (QFileInfo(path).size() != known.size())
        return true;
    if (known.isEmpty())
        return false;
    const BusyPointer busy;
    // The time alone is not trusted: a change within one clock tick keeps it.
    QByteArray now;
    Reason error;
    // An unreadable file is left to the write, which says why it fails.
    return io_.read(path, &now, &error) && now != known;
}

SourceFiles::DiskAnswer SourceFiles::askIfChangedOnDisk(const QString& path)
{
    if (!changedOnDisk(path))
        return DiskAnswer::Write;
    switch (askYesNoCancel(changedOnDiskText(path, lang()), changedOnDiskTitle(lang()),
                           MsgIcon::Warning)) {
    case Choice::Yes:
        return DiskAnswer::Write;
    case Choice::No:
        return FileExAndMemoLoadFromFile(path) == 0 ? DiskAnswer::Reloaded : DiskAnswer::Failed;
    case Choice::Cancel:
        break;
    }
    // Neither the file nor the editor's text changes: the text stays modified.
    return DiskAnswer::Failed;
}

bool SourceFiles::FileSaveAs1Execute()
{
    const UnansweredFolder rule = readFolderRule();
    return saveAs(rule, shippedFile(FilenameAtPresent, rule));
}

bool SourceFiles::saveAs(const UnansweredFolder& rule, bool shipped)
{
    FileDialogRequest request;
    request.rule = &rule;
    request.parent = dialogParent();
    request.filter = saveAsDialogFilter();
    request.defaultSuffix = u"txt"_s;
    // A file that came with the program offers its name in the user's own folder.
    request.folder = FilenameAtPresent.isEmpty() || shipped ? sourceFolderAsNamed()
                                                            : folderOf(FilenameAtPresent);
    // The folder of new sources is made when missing, so the name offered there can be saved.
    // Only a place it can be is asked about: a file elsewhere asks nothing of it, nor does a
    // dialog while the source folder has not answered.
    if (!sourceFolderUnanswered() && mayBeUserSourceFolder(request.folder, currentDir()) &&
        request.folder == srcFolderPath(currentDir()))
        QDir().mkpath(request.folder);
    request.fileName = FilenameAtPresent.isEmpty() ? u"Untitled.txt"_s
                       : shipped ? request.folder + u'/' + LangFlag::FileNameOnly(FilenameAtPresent)
                                 : FilenameAtPresent;
    const FileDialogFunction choose =
        window_.chooseSaveFile ? window_.chooseSaveFile : chooseSaveFileWithDialog;
    const QString path = choose(request);
    return !path.isEmpty() && FileSaveAs1Accept(path, rule);
}

bool SourceFiles::FileSaveAs1Accept(const QString& path, const UnansweredFolder& rule)
{
    if (shippedFile(path, rule)) {
        MessageDlg(shippedFileText(path, lang()), MsgIcon::Information, BtnOk);
        return false;
    }
    if (refusedAsKeptName(path, lang()))
        return false;
    if (!writeEditorTo(path))
        return false;
    SetFilenameAtPresent(path);
    if (window_.dspTitleCasl2)
        window_.dspTitleCasl2(QString(), path);
    if (window_.setStatusPath)
        window_.setStatusPath(FilenameAtPresent);
    return true;
}

bool SourceFiles::writeEditorTo(const QString& path)
{
    const BusyPointer busy;
    const QString text = editorText(window_.editor);
    SourceFormat format = format_;
    bool fellBackToUtf8 = false;
    bool readAsUtf8 = false;
    // Bytes as they were read opened as text.
    bool opensAsText = true;
    bool markAdded = false;
    QByteArray bytes;
    if (!bytesPath_.isEmpty() && text == fileText_) {
        bytes = fileBytes_;
    } else {
        // Each character and line break is written as it was read where it carries its bytes,
        // as long as the file reads back as the text in the same encoding, or with its mark.
        DecodedText reread;
        bool kept = false;
        const ShiftJisCodes codes = format.encoding == TextEncoding::ShiftJis
                                        ? shiftJisCodesOf(fileBytes_)
                                        : ShiftJisCodes();
        // Lines whose carried bytes read otherwise where they now stand are written from their
        // text, a few rounds at most: lines that other lines' bytes would misread show in the
        // next.
        // Bytes that read as the same text in another encoding (none at all, say) stay as they
        // are, and the file keeps its encoding for the next save.
        const auto keptAs = [&](const QByteArray& body, TextEncoding encoding) {
            QByteArray candidate = encodeText(QString(), encoding) + body;
            reread = decodeText(candidate);
            if ((encoding != format.encoding && reread.encoding != encoding) ||
                asEditorText(reread.text) != text)
                return false;
            bytes = std::move(candidate);
            format.encoding = encoding;
            return true;
        };
        // Without a mark the bytes can read as another encoding: UTF-8 whose stray bytes read
        // as Shift_JIS once no other line tells UTF-8, UTF-16 that shows no NUL.
        const bool unmarked = format.encoding == TextEncoding::Utf8 ||
                              format.encoding == TextEncoding::Utf16LEUnmarked ||
                              format.encoding == TextEncoding::Utf16BEUnmarked;
        std::vector<std::size_t> afresh;
        for (int round = 0; round < 4 && !kept; ++round) {
            const std::optional<QByteArray> body = editorBytes(
                window_.editor, format.encoding, lineBreakText(format.lineEnding), codes, afresh);
            if (!body || (kept = keptAs(*body, format.encoding)))
                break;
            const std::vector<std::size_t> other = linesOtherwise(asEditorText(reread.text), text);
            if (unmarked && keptAs(*body, markedEncoding(format.encoding))) {
                kept = markAdded = true;
                break;
            }
            if (other.empty() ||
                std::includes(afresh.begin(), afresh.end(), other.begin(), other.end()))
                break;
            std::vector<std::size_t> both;
            std::set_union(afresh.begin(), afresh.end(), other.begin(), other.end(),
                           std::back_inserter(both));
            afresh = std::move(both);
        }
        if (!kept) {
            const QString stored = convertLineEndings(text, format.lineEnding);
            if (format.encoding == TextEncoding::ShiftJis &&
                !canEncode(stored, TextEncoding::ShiftJis)) {
                format.encoding = TextEncoding::Utf8Bom;
                fellBackToUtf8 = true;
            }
            bytes = encodeText(stored, format.encoding, fileBytes_);
            // An encoding without a mark is told by its bytes alone, which can tell another:
            // UTF-16 of Japanese only on one line shows no sign of UTF-16, a leading U+FEFF in
            // UTF-8 reads as a mark, and Shift_JIS half-width kana can read as UTF-8. Such a
            // text takes an encoding whose mark tells it, so it opens as it was written.
            reread = decodeText(bytes);
            if (reread.text != stored) {
                readAsUtf8 = format.encoding == TextEncoding::ShiftJis;
                markAdded = !readAsUtf8 && !fellBackToUtf8;
                format.encoding = markedEncoding(format.encoding);
                bytes = encodeText(stored, format.encoding);
                reread = decodeText(bytes);
            }
        }
        opensAsText = looksLikeText(reread);
    }
    Reason error;
    if (!io_.write(path, bytes, &error)) {
        MessageDlg(saveFailedText(path, error, lang()), MsgIcon::Error, BtnOk);
        return false;
    }
    format_ = format;
    fileText_ = text;
    fileBytes_ = bytes;
    bytesPath_ = path;
    if (fellBackToUtf8)
        MessageDlg(savedAsUtf8Text(path, lang()), MsgIcon::Information, BtnOk);
    else if (readAsUtf8)
        MessageDlg(savedAsUtf8NotMisreadText(path, lang()), MsgIcon::Information, BtnOk);
    else if (markAdded)
        MessageDlg(savedWithMarkText(path, isUtf16(format.encoding), lang()), MsgIcon::Information,
                   BtnOk);
    // Written whole all the same: the text is the user's, and none of it may be lost.
    if (bytes.size() > kMaxSourceFileBytes)
        MessageDlg(savedTooLargeText(path, bytes.size(), lang()), MsgIcon::Warning, BtnOk);
    else if (!opensAsText)
        MessageDlg(savedNotTextText(path, lang()), MsgIcon::Warning, BtnOk);
    return true;
}
