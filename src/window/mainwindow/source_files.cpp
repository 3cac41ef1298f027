// Reading, saving and choosing source files, and the boxes when that fails.
#include "mainwindow/source_files.h"

#include "foundation/lang_flag.h"
#include "mainwindow/file_dialogs.h"
#include "mainwindow/start_looks.h"
#include "mainwindow/unanswered_folder.h"
#include "platform/data_files.h"
#include "platform/file_read.h"
#include "platform/message_box.h"
#include "platform/safe_write.h"
#include "platform/text_trim.h"
#include "platform_ui/busy_pointer.h"
#include "platform_ui/editor_text.h"
#include "platform_ui/tool_vcl_widgets.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString kTemplateNote = u"(A template file to make a new program.)"_s;

// The folder part of a path, without its last separator.
QString folderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return QString();
    return slash == 0 ? u"/"_s : path.left(slash);
}

bool readWholeFile(const QString& path, QByteArray* bytes, Reason* error)
{
    return readFileBytes(path, bytes, error);
}

QString saveFailedText(const QString& path, const Reason& reason, int langFlag)
{
    // The old file is untouched; the text must not look saved.
    return langFlag != 0
               ? u"The file could not be saved.\n%1\n%2\n"
                 u"The text stays in the editor, still marked as modified."_s.arg(path,
                                                                                  reason.english)
               : u"ファイルを保存できませんでした。\n%1\n%2\n"
                 u"テキストはエディタに残り、変更ありのままです。"_s.arg(path, reason.japanese);
}

QString savedAsUtf8Text(const QString& path, int langFlag)
{
    // Shift_JIS would have turned some characters into substitutes.
    return langFlag != 0 ? u"Some characters cannot be written in Shift_JIS,\n"
                           u"so the file was saved in UTF-8.\n%1"_s.arg(path)
                         : u"Shift_JIS で表せない文字があるため、\n"
                           u"UTF-8 で保存しました。\n%1"_s.arg(path);
}

// Why bytes of a loaded file stand as a replacement character: told only as it is, so a file
// whose bytes Shift_JIS reads is never said to be read by no encoding.
QString unreadableKindText(UnreadableKind kind, TextEncoding encoding, bool english)
{
    switch (kind) {
    case UnreadableKind::InNoEncoding:
        break;
    case UnreadableKind::NotInItsEncoding: {
        const QString name = encoding == TextEncoding::ShiftJis ? u"Shift_JIS"_s
                             : isUtf16(encoding)                ? u"UTF-16"_s
                                                                : u"UTF-8"_s;
        return english ? u"bytes that %1 does not read"_s.arg(name)
                       : u"%1 では読めないバイト"_s.arg(name);
    }
    case UnreadableKind::CutOffAtEnd:
        return english ? u"a character cut off at the end of the file"_s
                       : u"ファイルの末尾で途切れた文字"_s;
    }
    return english ? u"bytes that no supported encoding reads"_s
                   : u"対応するどの文字コードでも読めないバイト"_s;
}

// What a character of a loaded text turns into on the way through the editor
// and back to the file; empty for one that is kept. Bytes that were not read are told apart
// (unreadableKindText()).
QString unkeptKind(const QString& text, qsizetype i, bool english)
{
    const char16_t u = text.at(i).unicode();
    if (u == u'\r')
        return english ? u"a carriage return (CR) without a line feed"_s
                       : u"改行 (LF) を伴わない復帰 (CR)"_s;
    if (u == 0x2029)
        return english ? u"a paragraph separator (U+2029)"_s : u"段落区切り (U+2029)"_s;
    // The editor keeps these two for marks of its own and shows them as line breaks.
    if (u == 0xFDD0 || u == 0xFDD1) {
        const QString code = QString::number(int(u), 16).toUpper();
        return english ? u"a noncharacter (U+"_s + code + u')' : u"非文字 (U+"_s + code + u')';
    }
    const bool high = QChar::isHighSurrogate(u);
    const bool low = QChar::isLowSurrogate(u);
    const bool paired = (high && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ||
                        (low && i > 0 && text.at(i - 1).isHighSurrogate());
    if ((high || low) && !paired)
        return english ? u"an unpaired surrogate"_s : u"対になっていないサロゲート"_s;
    return QString();
}

QString unkeptCharactersText(const QStringList& entries, int more, const QString& path,
                             bool english)
{
    QString list = entries.join(u'\n');
    if (more > 0)
        list += english ? u"\n... and %1 more"_s.arg(more) : u"\n... ほか %1 か所"_s.arg(more);
    return english ? u"Some characters of this file cannot be kept as they are; "
                     u"saving will change them.\n%1\n%2\n"
                     u"The file stays as it is unless the text is saved."_s.arg(path, list)
                   : u"このファイルには、そのままでは保てない文字があります。"
                     u"保存するとそれらは変わります。\n%1\n%2\n"
                     u"テキストを保存しない限り、ファイルはそのままです。"_s.arg(path, list);
}

// Told when a file is loaded whose save was cut short: the text being saved may exist nowhere
// else, so it is kept, and the user is told where.
QString leftoverSavesOfText(const QString& path, const QStringList& left, int langFlag)
{
    const QString list = left.join(u'\n');
    return langFlag != 0
               ? u"A save of this file did not finish: the text being saved was left in a "
                 u"file of its own, which is kept, as it may be the only copy of that "
                 u"text.\n%1\nText left behind:\n%2\n"
                 u"The editor shows the file as it is. To see the text left behind, "_s.arg(path,
                                                                                            list) +
                     openLeftoverText(langFlag)
               : u"このファイルの保存が終わっていません。保存中のテキストが別のファイルに"
                 u"残っています。そのテキストのただ一つの写しかもしれないので、削除せずに"
                 u"残してあります。\n%1\n残っているテキスト：\n%2\n"
                 u"エディタに表示しているのは、いまのファイルです。残っているテキストを"
                 u"見るには、"_s.arg(path, list) +
                     openLeftoverText(langFlag);
}

// A load asked for while a program runs, by whatever command: the run steps over the text it
// was assembled from, so that text stays.
QString notLoadedDuringRunText(const QString& path, int langFlag)
{
    return langFlag != 0 ? u"The file is not loaded into the editor while a program runs:\n%1\n"
                           u"The editor keeps the text the program was assembled from. "
                           u"Open the file once the run has ended."_s.arg(path)
                         : u"プログラムの実行中は、ファイルをエディタに読み込みません：\n%1\n"
                           u"エディタは、プログラムをアセンブルしたテキストを保ちます。"
                           u"ファイルは実行が終わってから開いてください。"_s.arg(path);
}

QString temporaryNameText(const QString& path, int langFlag)
{
    return langFlag != 0 ? u"This name is kept for the files a save writes before it is done, "
                           u"so no text is saved under it:\n%1\nChoose another name."_s.arg(path)
                         : u"この名前は、保存が終わるまで書くファイルのための名前なので、"
                           u"テキストをこの名前では保存しません：\n%1\n"
                           u"別の名前を選んでください。"_s.arg(path);
}

} // namespace

// How to reach a text that a cut-short save left in a file of its own.
QString openLeftoverText(int langFlag)
{
    return langFlag != 0 ? u"open that file (its name begins with a dot, so the open dialog may "
                           u"hide it: type its name) and save it under a name of your own."_s
                         : u"そのファイルを開き（名前がドットで始まるので、開くダイアログ"
                           u"では隠れていることがあります。名前を入力してください）、自分の名前を"
                           u"付けて保存してください。"_s;
}

QString notTextFileText(const QString& path, int langFlag)
{
    // Opening it would show garbage, and a save would destroy the file.
    return langFlag != 0 ? u"This file is not a text file, so it is not opened.\n%1\n"
                           u"It holds NUL bytes, or mostly bytes that no supported encoding "
                           u"(UTF-8, UTF-16, Shift_JIS) reads."_s.arg(path)
                         : u"このファイルはテキストファイルではないので、開きません。\n%1\n"
                           u"NUL バイトを含むか、対応する文字コード（UTF-8、UTF-16、Shift_JIS）で"
                           u"読めないバイトがほとんどです。"_s.arg(path);
}

namespace {

// Told of a path that holds a folder, a FIFO, a socket or a device: it is there, and is never
// read (a FIFO would wait for a writer).
QString notRegularFileText(const QString& path, int langFlag)
{
    const bool english = langFlag != 0;
    return (english ? u"This file is not opened.\n"_s : u"このファイルは開きません。\n"_s) + path +
           u'\n' + notRegularFileReason().text(english);
}

// A file's size against the largest the editor opens, after the file's path; a size of -1
// for one known only to pass it.
QString sizeAgainstOpenLimitText(const QString& path, qint64 size, int langFlag)
{
    const QString limit = QString::number(kMaxSourceFileBytes);
    if (size < 0)
        return (langFlag != 0
                    ? u"%1\nIt holds more than %2 bytes; files of up to %2 bytes are opened."_s
                    : u"%1\n%2 バイトを超えています。開くのは %2 バイトまでのファイルです。"_s)
            .arg(path, limit);
    const QString text = langFlag != 0
                             ? u"%1\nIt holds %2 bytes; files of up to %3 bytes are opened."_s
                             : u"%1\n%2 バイトあります。開くのは %3 バイトまでのファイルです。"_s;
    return text.arg(path, QString::number(size), limit);
}

} // namespace

QString tooLargeFileText(const QString& path, qint64 size, int langFlag)
{
    return (langFlag != 0 ? u"This file is too large to be a source, so it is not opened.\n"_s
                          : u"このファイルはソースとしては大きすぎるので、開きません。\n"_s) +
           sizeAgainstOpenLimitText(path, size, langFlag);
}

QString savedTooLargeText(const QString& path, qint64 size, int langFlag)
{
    return (langFlag != 0
                ? u"The file was saved, but it is too large to be opened again as a source.\n"_s
                : u"ファイルは保存しましたが、ソースとして開き直すには大きすぎます。\n"_s) +
           sizeAgainstOpenLimitText(path, size, langFlag);
}

QString savedAsUtf8NotMisreadText(const QString& path, int langFlag)
{
    // In Shift_JIS its bytes would open again as other characters, read as UTF-8.
    return langFlag != 0 ? u"In Shift_JIS this text would open again as other characters,\n"
                           u"so the file was saved in UTF-8.\n%1"_s.arg(path)
                         : u"Shift_JIS では開き直したときに別の文字として読まれるため、\n"
                           u"UTF-8 で保存しました。\n%1"_s.arg(path);
}

QString savedNotTextText(const QString& path, int langFlag)
{
    // A file read with its control codes kept can be cut down to little else.
    return langFlag != 0
               ? u"The file was saved, but it is mostly control codes, so it is not "
                 u"opened again as a text file.\n%1"_s.arg(path)
               : u"ファイルは保存しましたが、ほとんどが制御文字なので、テキストファイルとして"
                 u"開き直すことはできません。\n%1"_s.arg(path);
}

QString shippedFileText(const QString& path, int langFlag)
{
    return langFlag != 0 ? u"This file came with the program and is not changed:\n%1\n"
                           u"Save your text under a name of your own."_s.arg(path)
                         : u"このファイルはプログラムに付属するもので、変更しません：\n%1\n"
                           u"テキストは自分のファイル名を付けて保存してください。"_s.arg(path);
}

QString srcFolderPath(const QString& currentDir)
{
    return userSourceFolder(currentDir);
}

QString untitledFileName(int langFlag)
{
    return langFlag != 0 ? u"Untitled.txt"_s : u"無題.txt"_s;
}

QString fileNotFoundText(const QString& path)
{
    return u"The file is not found there.\nDir="_s + folderOf(path) + u"\nfilename="_s +
           LangFlag::FileNameOnly(path) + u"\nFileOpen1Accept(Sender), FileExists(), MainA"_s;
}

QString folderNotAnsweringText(const QString& folder, int langFlag)
{
    // The folder may be on a share that stopped answering: asking it would freeze the window.
    return langFlag != 0
               ? u"The folder %1 does not answer yet. Try again in a moment."_s.arg(folder)
               : u"フォルダ %1 がまだ応答しません。しばらくしてからもう一度お試しください。"_s.arg(
                     folder);
}

QString fileOpenErrorText(const QString& path)
{
    return u"Exception of File Open Error(EFOpenError)\n"_s + path + u"\n"_s +
           u"FileExAndMemoLoadFromFileMFA10  646EF4E8"_s;
}

SourceFileIo defaultSourceFileIo()
{
    return {readWholeFile, writeFileSafely};
}

namespace {

// Reads a file known to be there and regular, or taken for one.
SourceFileRead readRegularFile(const QString& path, const SourceFileIo::Read& read)
{
    SourceFileRead found{path, SourceFileRead::Found::Read, QFileInfo(path).size(), {}};
    // A file larger than any source is judged by its size and its first bytes alone: read
    // whole, it could hold the program and gigabytes of memory for a long time.
    if (found.size > kMaxSourceFileBytes) {
        found.found = SourceFileRead::Found::TooLarge;
        found.bytes = readFileHead(path, kTextProbeBytes);
        return found;
    }
    Reason error;
    if (!read(path, &found.bytes, &error)) {
        found.found = SourceFileRead::Found::Unreadable;
        // One that holds more than it tells (a file of the system's, one that grows while it
        // is read) is cut off by the read at the same bound, and judged as one that tells it.
        if (error.tooLarge) {
            found.found = SourceFileRead::Found::TooLarge;
            found.size = -1;
            found.bytes = readFileHead(path, kTextProbeBytes);
        }
    }
    return found;
}

} // namespace

SourceFileRead readSourceFile(const QString& path, const SourceFileIo::Read& read)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {path, SourceFileRead::Found::Missing, 0, {}};
    if (!info.isFile())
        return {path, SourceFileRead::Found::NotRegular, 0, {}};
    return readRegularFile(path, read);
}

class SourceFiles::LooksSide final : public StartLookedFiles {
public:
    explicit LooksSide(SourceFiles& files) : files_(files) {}

    QString currentDir() const override { return files_.currentDir(); }
    const QString& GetFilenameAtPresent() const override { return files_.FilenameAtPresent; }
    QString absoluteFolderOf(const QString& path) const override
    {
        return files_.absoluteFolderOf(path);
    }
    int langFlag() const override { return files_.lang(); }
    std::function<SourceFileRead(const QString&)> fileReader() const override
    {
        return [read = files_.io_.read](const QString& path) { return readSourceFile(path, read); };
    }
    bool boxMayComeUp() const override
    {
        const auto& mayComeUp = files_.window_.boxMayComeUp;
        return !mayComeUp || mayComeUp();
    }
    bool editorAsStartLeftIt(const QString& path) const override
    {
        const QPlainTextEdit* editor = files_.window_.editor;
        return files_.FilenameAtPresent == path && !files_.untitled_ && !files_.isModified() &&
               editor->document()->isEmpty() && !editorComposing(editor);
    }
    int loadStartFile(const SourceFileRead& found) override
    {
        files_.SetFilenameAtPresent(found.path);
        if (files_.loadRead(found) < 0)
            return -1;
        if (files_.window_.setStatusPath)
            files_.window_.setStatusPath(files_.FilenameAtPresent);
        return 0;
    }
    void startFileLoadedLate() override
    {
        if (files_.window_.startFileLoaded)
            files_.window_.startFileLoaded();
    }
    void passOverStartMiss() override
    {
        if (files_.FileMissCount == 0)
            files_.FileMissCount = 1;
    }
    bool leftoverNamed(const QString& path) const override
    {
        return files_.announcedLeftovers_.contains(path);
    }

private:
    SourceFiles& files_;
};

SourceFiles::SourceFiles(SourceFileWindow window, SourceFileIo io)
    : window_(std::move(window)), io_(std::move(io)),
      looksSide_(std::make_unique<LooksSide>(*this)),
      looks_(std::make_unique<StartLooks>(*looksSide_))
{
    if (!io_.read)
        io_.read = readWholeFile;
    if (!io_.write)
        io_.write = writeFileSafely;
}

SourceFiles::~SourceFiles() = default;

int SourceFiles::lang() const
{
    return window_.langFlag ? window_.langFlag() : 0;
}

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

bool SourceFiles::takeLoadedText(const QString& path, const DecodedText& decoded,
                                 const QByteArray& bytes, const QString& shown)
{
    if (refuseLoadDuringRun(path))
        return false;
    format_ = {decoded.encoding, detectLineEnding(decoded.text)};
    fileText_ = convertLineEndings(decoded.text, LineEnding::LF);
    fileBytes_ = bytes;
    bytesPath_ = path;
    window_.editor->setPlainText(shown);
    // A new text starts at its first column.
    window_.editor->horizontalScrollBar()->setValue(0);
    tellNewText();
    return true;
}

void SourceFiles::tellNewText() const
{
    if (window_.newText)
        window_.newText();
}

void SourceFiles::reportUnkeptCharacters(const DecodedText& decoded, const QString& path)
{
    constexpr int kListed = 10;
    const bool english = lang() != 0;
    const QString& text = decoded.text;
    const QList<UnreadPlace>& places = decoded.unread;
    qsizetype nextPlace = 0;
    QStringList entries;
    int more = 0;
    int line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\n') {
            ++line;
            lineStart = i + 1;
            continue;
        }
        // The editor's lines end in LF alone: a CR before one is part of the break.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            continue;
        QString kind;
        if (nextPlace < places.size() && places.at(nextPlace).textIndex == i)
            kind = unreadableKindText(places.at(nextPlace++).kind, decoded.encoding, english);
        else
            kind = unkeptKind(text, i, english);
        if (kind.isEmpty())
            continue;
        if (entries.size() == kListed) {
            ++more;
            continue;
        }
        const QString place = QString::number(line) + u", "_s + QString::number(i - lineStart + 1);
        entries.append((english ? u"  line, column "_s : u"  行, 桁 "_s) + place + u": "_s + kind);
    }
    if (!entries.isEmpty())
        MessageDlg(unkeptCharactersText(entries, more, path, english), MsgIcon::Warning, BtnOk);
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
    const BusyPointer busy;
    return loadRead(readSourceFile(path, io_.read));
}

bool SourceFiles::runHoldsEditor() const
{
    return window_.commandsHeld && window_.commandsHeld();
}

bool SourceFiles::refuseLoadDuringRun(const QString& path) const
{
    if (!runHoldsEditor())
        return false;
    MessageDlg(notLoadedDuringRunText(path, lang()), MsgIcon::Warning, BtnOk);
    return true;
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
    // A run's text is replaced by nothing, nor made writable.
    if (!takeLoadedText(path, decoded, found.bytes,
                        convertLineEndings(decoded.text, LineEnding::LF)))
        return -2;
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
    reportUnkeptCharacters(decoded, path);
    tellLeftoverSaves(path);
    return 0;
}

bool SourceFiles::decodeRead(const SourceFileRead& found, DecodedText* decoded)
{
    const QString& path = found.path;
    if (found.found == SourceFileRead::Found::TooLarge) {
        const bool text = looksLikeText(decodeText(found.bytes));
        MessageDlg(text ? tooLargeFileText(path, found.size, lang())
                        : notTextFileText(path, lang()),
                   MsgIcon::Warning, BtnOk);
        return false;
    }
    if (found.found != SourceFileRead::Found::Read) {
        ShowMessage(fileOpenErrorText(path));
        return false;
    }
    *decoded = decodeText(found.bytes);
    if (!looksLikeText(*decoded)) {
        MessageDlg(notTextFileText(path, lang()), MsgIcon::Warning, BtnOk);
        return false;
    }
    return true;
}

void SourceFiles::tellLeftoverSaves(const QString& path)
{
    const QStringList left = leftoverSavesOf(path);
    if (left.isEmpty())
        return;
    for (const QString& leftover : left)
        announcedLeftovers_.insert(QFileInfo(leftover).canonicalFilePath());
    MessageDlg(leftoverSavesOfText(path, left, lang()), MsgIcon::Warning, BtnOk);
}

int SourceFiles::LoadSrcTrimRight(const QString& path)
{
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
    const QByteArray& bytes = found.bytes;
    QStringList lines = convertLineEndings(decoded.text, LineEnding::LF).split(u'\n');
    for (QString& line : lines)
        line = trimRightBlanks(line);
    if (!takeLoadedText(path, decoded, bytes, lines.join(u'\n')))
        return -2;
    reportUnkeptCharacters(decoded, path);
    tellLeftoverSaves(path);
    return 0;
}

int SourceFiles::QuerySaveIfModified()
{
    if (!isModified())
        return 0;
    const bool english = controllerLang() != 0;
    const QString text = english ? u"Your source code has been modified.\n"
                                   u"Do you save the modified source code?"_s
                                 : u"ソースコードは変更されています。\n"
                                   u"変更を「上書き保存」しますか？"_s;
    const QString title =
        english ? u"Do you save the modified text?"_s : u"問い合わせ：テキスト変更の保存"_s;
    switch (askYesNoCancel(text, title, MsgIcon::None)) {
    case Choice::Yes:
        return FileSaveActionExecute() ? 0 : -1;
    case Choice::No:
        return 0;
    case Choice::Cancel:
        break;
    }
    return -1;
}

bool SourceFiles::fileCommandAllowed() const
{
    const bool enabled = window_.runAutoStepEnabled ? window_.runAutoStepEnabled() : true;
    return enabled && !runHoldsEditor();
}

bool SourceFiles::askSaveBeforeNew(const QString& englishTitle)
{
    if (!isModified())
        return true;
    const bool english = lang() != 0;
    const QString text = english ? u"Do you want to save changes?"_s
                                 : u"テキストに変更があります。\n保存をしますか？"_s;
    const QString title = english ? englishTitle : u"上書き保存しますか？"_s;
    switch (askYesNoCancel(text, title, MsgIcon::Question)) {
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
    if (!fileCommandAllowed() || !askSaveBeforeNew(u"Save and overwrite it or not?"_s))
        return;
    window_.editor->clear();
    // Unmodified before the controller's step, which would otherwise offer to
    // save the emptied text over the old file.
    window_.editor->document()->setModified(false);
    // The file is not made, so its folder is not asked for: the source folder as the start's
    // look found it, else "SRC" below the current folder.
    const QString path = QDir(looks_->knownSourceFolder()).filePath(untitledFileName(lang()));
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
    if (!fileCommandAllowed() || !askSaveBeforeNew(u"Overwrite it or not?"_s))
        return;
    // A source folder that has not answered is not written: the template is named there and
    // waits in the editor, modified, for a save.
    const bool unanswered = looks_->sourceFolderUnanswered();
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
        window_.setMainCaption(u"  "_s, kTemplateNote);
    if (window_.setStatusPath)
        window_.setStatusPath(FilenameAtPresent + u"     "_s + kTemplateNote);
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
    if (runHoldsEditor()) {
        ShowMessage(u"You cannnot open a file now.\nBecause the comet2 is running.\n"
                    u"FileOpenBeforeExecute(Sender)"_s);
        return;
    }
    if (QuerySaveIfModified() < 0)
        return;
    FileDialogRequest request;
    request.parent = dialogParent();
    request.title = u"ファイル（ソースコード）を開く"_s;
    request.filter = u"ソース|*.txt;*.asm|すべてのファイル|*.*"_s;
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

QString SourceFiles::absoluteFolderOf(const QString& path) const
{
    return QDir(currentDir()).absoluteFilePath(folderOf(path));
}

bool SourceFiles::refuseInUnansweredFolder(const QString& path) const
{
    if (path.isEmpty())
        return false;
    const QString holder = readFolderRule().holderOf(QDir(currentDir()).absoluteFilePath(path));
    if (holder.isEmpty())
        return false;
    MessageDlg(folderNotAnsweringText(holder, lang()), MsgIcon::Warning, BtnOk);
    return true;
}

QString SourceFiles::sourceFolderAsNamed() const
{
    return looks_->sourceFolderUnanswered() ? looks_->startSourceFolder()
                                            : srcFolderPath(currentDir());
}

bool SourceFiles::shippedFile(const QString& path) const
{
    if (path.isEmpty())
        return false;
    // Asking whether a file in a place that has not answered came with the program would wait.
    const UnansweredFolder rule = readFolderRule();
    return !rule.holds(QDir(currentDir()).absoluteFilePath(path)) &&
           isShippedFile(path, answeringDataPlaces(rule));
}

DataPlaces SourceFiles::answeringDataPlaces(const UnansweredFolder& rule)
{
    DataPlaces places = dataPlaces();
    if (rule.isEmpty())
        return places;
    // Telling a shipped file means finding where each data folder really lies, which asks it:
    // one the rule holds (the user's data folder on a share that stops answering) is left out,
    // from both lists, so that none of the others is taken for it.
    const auto held = [&rule](const QString& folder) {
        return !folder.isEmpty() && rule.holds(QDir(folder).absolutePath());
    };
    places.folders.removeIf(held);
    places.own.removeIf(held);
    return places;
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

bool SourceFiles::needsSaveAs() const
{
    // A text neither read from the current file nor written to it (the start refused that
    // file: not text, unreadable) is not that file's text and must not replace it; a file
    // that came with the program is read, never written, and so is the text a save left
    // behind. The names are judged before the file is asked: a text that is not the file's
    // asks nothing of a folder that may not answer.
    const bool textOfTheFile = bytesPath_ == FilenameAtPresent;
    return FilenameAtPresent.isEmpty() || untitled_ || !textOfTheFile ||
           isTemporarySaveName(FilenameAtPresent) || !QFileInfo(FilenameAtPresent).isFile() ||
           shippedFile(FilenameAtPresent);
}

bool SourceFiles::FileSaveActionExecute()
{
    // An unedited text is what its file already holds: writing it again could
    // only overwrite another program's changes or bytes the editor cannot keep.
    if (!isModified())
        return true;
    // A text without a file of its own would otherwise be dropped silently,
    // or written over whatever file carries the untitled name.
    if (needsSaveAs()) {
        if (shippedFile(FilenameAtPresent))
            MessageDlg(shippedFileText(FilenameAtPresent, lang()), MsgIcon::Information, BtnOk);
        if (!FileSaveAs1Execute())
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
    const bool english = lang() != 0;
    const QString text =
        english ? u"The file on disk is not what the editor read or saved last:\n%1\n"
                  u"Another program may have changed it.\n\n"
                  u"Do you overwrite it with the text in the editor?\n"
                  u"Yes: overwrite the file.\n"
                  u"No: keep the file as it is and load it into the editor."_s.arg(path)
                : u"ディスク上のファイルは、エディタが最後に読み込んだか保存した内容と"
                  u"違います：\n%1\nほかのプログラムが変更した可能性があります。\n\n"
                  u"エディタのテキストで上書きしますか？\n"
                  u"はい：ファイルを上書きする。\n"
                  u"いいえ：ファイルをそのまま残し、エディタに読み込む。"_s.arg(path);
    const QString title =
        english ? u"The file has changed on disk"_s : u"確認：ディスク上のファイルの変更"_s;
    switch (askYesNoCancel(text, title, MsgIcon::Warning)) {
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
    FileDialogRequest request;
    request.parent = dialogParent();
    request.filter = u"ソースコード　テキスト　ファイル|*.txt;*.asm|すべてのファイル|*.*"_s;
    request.defaultSuffix = u"txt"_s;
    // A file that came with the program offers its name in the user's own folder.
    const bool shipped = shippedFile(FilenameAtPresent);
    request.folder = FilenameAtPresent.isEmpty() || shipped ? sourceFolderAsNamed()
                                                            : folderOf(FilenameAtPresent);
    // The folder of new sources is made when missing, so the name offered there can be saved.
    // Only a place it can be is asked about: a file elsewhere asks nothing of it, nor does a
    // dialog while the source folder has not answered.
    if (!looks_->sourceFolderUnanswered() && mayBeUserSourceFolder(request.folder, currentDir()) &&
        request.folder == srcFolderPath(currentDir()))
        QDir().mkpath(request.folder);
    request.fileName = FilenameAtPresent.isEmpty() ? u"Untitled.txt"_s
                       : shipped ? request.folder + u'/' + LangFlag::FileNameOnly(FilenameAtPresent)
                                 : FilenameAtPresent;
    const FileDialogFunction choose =
        window_.chooseSaveFile ? window_.chooseSaveFile : chooseSaveFileWithDialog;
    const QString path = choose(request);
    return !path.isEmpty() && FileSaveAs1Accept(path);
}

bool SourceFiles::FileSaveAs1Accept(const QString& path)
{
    if (shippedFile(path)) {
        MessageDlg(shippedFileText(path, lang()), MsgIcon::Information, BtnOk);
        return false;
    }
    // The look for what a cut-short save left behind takes a file of that name for one.
    if (isTemporarySaveName(path)) {
        MessageDlg(temporaryNameText(path, lang()), MsgIcon::Information, BtnOk);
        return false;
    }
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
    QByteArray bytes;
    if (!bytesPath_.isEmpty() && text == fileText_) {
        bytes = fileBytes_;
    } else {
        const QString stored = convertLineEndings(text, format.lineEnding);
        if (format.encoding == TextEncoding::ShiftJis &&
            !canEncode(stored, TextEncoding::ShiftJis)) {
            format.encoding = TextEncoding::Utf8Bom;
            fellBackToUtf8 = true;
        }
        bytes = encodeText(stored, format.encoding);
        // An encoding without a mark is told by its bytes alone, which can tell another: UTF-16
        // of Japanese only on one line shows no sign of UTF-16, a leading U+FEFF in UTF-8 reads
        // as a mark, and Shift_JIS half-width kana can read as UTF-8. Such a text takes an
        // encoding whose mark tells it, so it opens as it was written.
        DecodedText reread = decodeText(bytes);
        if (reread.text != stored) {
            readAsUtf8 = format.encoding == TextEncoding::ShiftJis;
            format.encoding = markedEncoding(format.encoding);
            bytes = encodeText(stored, format.encoding);
            reread = decodeText(bytes);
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
    // Written whole all the same: the text is the user's, and none of it may be lost.
    if (bytes.size() > kMaxSourceFileBytes)
        MessageDlg(savedTooLargeText(path, bytes.size(), lang()), MsgIcon::Warning, BtnOk);
    else if (!opensAsText)
        MessageDlg(savedNotTextText(path, lang()), MsgIcon::Warning, BtnOk);
    return true;
}
