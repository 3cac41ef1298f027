// Walking a folder tree in order and looking for a name part or a text in its files.
#include "dialogs/find_in_files.h"

#include "dialogs/editor_search.h"
#include "platform/file_read.h"
#include "platform_ui/editor_text.h"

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

FoundFiles walkFolderTree(const QString& folder, const FindGoOn& goOn, const FindPassOver& passOver)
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

namespace {

// Whether a line holds the needle: the one rule of a match in the files' text, the editor's
// own (matchInLine()), so a match begins and ends between whole characters and what Find in
// Files names, Find finds in the opened file. Every line holds an empty needle.
bool lineHolds(QStringView line, const QString& needle)
{
    return needle.isEmpty() || matchInLine(line, needle, 0, FindOptions{true, false, true}) >= 0;
}

// The lines of a text that comes in pieces, each tested whole once its break has come. Lines
// end as the editor ends them (EditorLineWalk). A line is kept whole until it ends, which the
// bound on a file's size bounds.
class FirstLineScan {
public:
    explicit FirstLineScan(const QString& needle) : needle_(needle) {}

    void reset()
    {
        line_ = 0;
        found_ = -1;
        lines_.reset();
    }

    // False once a line holds the needle.
    bool take(QStringView text) { return lines_.walk(text, test_); }

    // The answer once the text has ended: a last line without a break counts when it holds a
    // character.
    int finish()
    {
        if (found_ < 0)
            lines_.finish(test_);
        return found_;
    }

private:
    const QString needle_;
    int line_ = 0;
    int found_ = -1;
    EditorLineWalk lines_;
    const EditorLineWalk::Taker test_ = [this](QStringView line, QStringView lineBreak) {
        if ((!line.isEmpty() || !lineBreak.isEmpty()) && lineHolds(line, needle_)) {
            found_ = line_;
            return false;
        }
        ++line_;
        return true;
    };
};

} // namespace

int firstLineContaining(const QString& text, const QString& needle)
{
    FirstLineScan scan(needle);
    scan.take(text);
    return scan.finish();
}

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
