// Walking a folder tree in order and looking for a name part or a text in its files.
#include "dialogs/find_in_files.h"

#include "platform/file_read.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;
namespace fs = std::filesystem;

namespace {

struct Folder {
    QString path;
    QStringList files; // names
};

QString decodePath(const fs::path& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

// Asks goOn, if there is one, until it has said no once.
class StopAsker {
public:
    StopAsker(const FindGoOn& goOn, bool stopped) : goOn_(goOn), stopped_(stopped) {}
    bool goOn(const FindProgress& progress)
    {
        if (!stopped_ && goOn_ && !goOn_(progress))
            stopped_ = true;
        return !stopped_;
    }
    bool stopped() const { return stopped_; }

private:
    const FindGoOn& goOn_;
    bool stopped_;
};

// Depth first, every entry of a folder looked at once; false when a stop was asked for.
bool walk(const fs::path& dir, const QString& dirText, std::vector<Folder>& folders,
          FoundFiles& found, StopAsker& asker, int& listed, const FindPassOver& passOver)
{
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) {
        found.unreadable.append(dirText);
        return true;
    }
    folders.push_back({dirText, {}});
    const size_t self = folders.size() - 1;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) {
            found.unreadable.append(dirText);
            break;
        }
        if (!asker.goOn({listed, -1, 0}))
            return false;
        const fs::directory_entry& entry = *it;
        const QString name = decodePath(entry.path().filename());
        // Asked before its type: even that may wait on a folder that does not answer.
        if (passOver && passOver(QByteArray::fromStdString(entry.path().native()))) {
            found.notAnswering.append(dirText + u'/' + name);
            continue;
        }
        std::error_code typeError;
        if (entry.is_symlink(typeError)) {
            // A link counts by what it points to, but a linked folder is never entered.
            if (entry.is_regular_file(typeError)) {
                folders[self].files.append(name);
                ++listed;
            }
            continue;
        }
        if (entry.is_directory(typeError)) {
            if (!name.startsWith(u'.') &&
                !walk(entry.path(), dirText + u'/' + name, folders, found, asker, listed, passOver))
                return false;
        } else if (entry.is_regular_file(typeError)) {
            folders[self].files.append(name);
            ++listed;
        }
    }
    return true;
}

} // namespace

FindFileReader defaultFindFileReader()
{
    return [](const QString& path, const QString& text, int* line, Reason* error,
              const std::function<bool()>& goOn) {
        return firstLineInFile(path, text, line, error, kFindPieceBytes, goOn);
    };
}

void FoundFiles::keepIf(const std::function<bool(int index, int* firstLine)>& keep)
{
    // One pass that moves the kept entries down, in order.
    int kept = 0;
    std::vector<int> lines;
    lines.reserve(paths.size());
    for (int i = 0; i < count(); ++i) {
        int line = -1;
        if (!keep(i, &line))
            continue;
        if (kept != i) {
            paths[kept] = std::move(paths[i]);
            names[kept] = std::move(names[i]);
        }
        lines.push_back(line);
        ++kept;
    }
    paths.resize(kept);
    names.resize(kept);
    firstLines = std::move(lines);
}

bool findOrderLess(const QString& a, const QString& b)
{
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
}

FoundFiles walkFolderTree(const QString& folder, const FindGoOn& goOn,
                          const FindPassOver& passOver)
{
    FoundFiles found;
    std::vector<Folder> folders;
    QString root = folder;
    while (root.size() > 1 && root.endsWith(u'/'))
        root.chop(1);
    StopAsker asker(goOn, false);
    int listed = 0;
    found.stopped = !walk(fs::path(QFile::encodeName(root).toStdString()), root, folders, found,
                          asker, listed, passOver);
    // The entries come in the system's order; the note names them in the order of the rows.
    std::sort(found.notAnswering.begin(), found.notAnswering.end(), findOrderLess);
    // The searched folder is a prefix of every other path, so it stays first.
    std::sort(folders.begin(), folders.end(),
              [](const Folder& a, const Folder& b) { return findOrderLess(a.path, b.path); });
    const QString separator = root == u"/"_s ? QString() : u"/"_s;
    for (Folder& f : folders) {
        std::sort(f.files.begin(), f.files.end(), findOrderLess);
        for (const QString& name : f.files) {
            found.paths.append(f.path + separator + name);
            found.names.append(name);
        }
    }
    return found;
}

void keepNamesContaining(FoundFiles& found, const QString& text)
{
    found.keepIf([&](int i, int*) { return found.names[i].contains(text, Qt::CaseSensitive); });
}

bool hasSourceExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    const QStringView ext = QStringView(name).mid(dot);
    for (const QStringView known : {u".txt", u".asl", u".asm", u".cas", u".casl"})
        if (ext.compare(known, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int firstLineContaining(const QString& text, const QString& needle)
{
    const QStringView all(text);
    qsizetype start = 0;
    int line = 0;
    while (start < all.size()) {
        qsizetype end = all.indexOf(u'\n', start);
        const qsizetype next = end < 0 ? all.size() : end + 1;
        if (end < 0)
            end = all.size();
        QStringView body = all.mid(start, end - start);
        if (end < all.size() && body.endsWith(u'\r'))
            body.chop(1);
        if (body.contains(needle, Qt::CaseSensitive))
            return line;
        start = next;
        ++line;
    }
    return -1;
}

namespace {

// firstLineContaining() over text that comes in pieces: only the end of the current line that
// a match still to come can share is kept.
class FirstLineScan {
public:
    explicit FirstLineScan(const QString& needle) : needle_(needle) {}

    void reset()
    {
        line_ = 0;
        found_ = -1;
        tail_.clear();
        lineHasText_ = false;
    }

    // False once a line holds the needle.
    bool take(QStringView text)
    {
        qsizetype start = 0;
        while (start < text.size()) {
            const qsizetype lf = text.indexOf(u'\n', start);
            if (lf < 0)
                return keepOpenLine(text.sliced(start));
            QStringView body = text.sliced(start, lf - start);
            if (!tail_.isEmpty()) {
                tail_ += body;
                body = tail_;
            }
            if (body.endsWith(u'\r'))
                body.chop(1);
            if (body.contains(needle_, Qt::CaseSensitive)) {
                found_ = line_;
                return false;
            }
            ++line_;
            tail_.clear();
            lineHasText_ = false;
            start = lf + 1;
        }
        return true;
    }

    // The answer once the text has ended; a last line without a line break keeps its CR.
    int finish() const
    {
        if (found_ < 0 && lineHasText_ && tail_.contains(needle_, Qt::CaseSensitive))
            return line_;
        return found_;
    }

private:
    // Part of a line whose end has not come yet.
    bool keepOpenLine(QStringView part)
    {
        lineHasText_ = true;
        tail_ += part;
        // A CR at the end waits: it belongs to the line only when no LF follows it.
        const bool heldCr = tail_.endsWith(u'\r');
        const QStringView seen = QStringView(tail_).chopped(heldCr ? 1 : 0);
        if (seen.contains(needle_, Qt::CaseSensitive)) {
            found_ = line_;
            return false;
        }
        const qsizetype keep = std::max<qsizetype>(needle_.size() - 1, 0) + (heldCr ? 1 : 0);
        if (tail_.size() > keep)
            tail_.remove(0, tail_.size() - keep);
        return true;
    }

    const QString needle_;
    int line_ = 0;
    int found_ = -1;
    QString tail_; // the end of the current line
    bool lineHasText_ = false;
};

} // namespace

bool firstLineInFile(const QString& path, const QString& needle, int* line, Reason* error,
                     qsizetype pieceBytes, const std::function<bool()>& goOn)
{
    FirstLineScan scan(needle);
    TextPieceSink sink;
    sink.begin = [&](TextEncoding) { scan.reset(); };
    sink.take = [&](QStringView text) { return (!goOn || goOn()) && scan.take(text); };
    if (!readTextPieces(path, sink, error, pieceBytes))
        return false;
    if (line)
        *line = scan.finish();
    return true;
}

void keepFilesHoldingText(FoundFiles& found, const QString& text, const FindFileReader& read,
                          const FindGoOn& goOn)
{
    // After a walk that was stopped, no file is read.
    StopAsker asker(goOn, found.stopped);
    FindProgress progress{0, found.count(), 0};
    const std::function<bool()> readGoesOn = [&] { return asker.goOn(progress); };
    found.keepIf([&](int i, int* line) {
        progress.done = i;
        if (!asker.goOn(progress) || !hasSourceExtension(found.names[i]))
            return false;
        // Larger than the editor opens: not worth the time it takes to read.
        if (QFileInfo(found.paths[i]).size() > kMaxSourceFileBytes) {
            ++found.passedOver;
            return false;
        }
        Reason error;
        const bool readOk = read(found.paths[i], text, line, &error, readGoesOn);
        // A file whose reading was cut short is not known to hold the text.
        if (asker.stopped())
            return false;
        // One that held more than it told is passed over as one that tells it.
        if (!readOk && error.tooLarge) {
            ++found.passedOver;
            *line = -1;
            return false;
        }
        if (!readOk) {
            found.unreadable.append(found.paths[i]);
            *line = -1;
            return false;
        }
        if (*line < 0)
            return false;
        ++progress.found;
        return true;
    });
    found.stopped = asker.stopped();
}
