// The marks of the editor's lines, kept in their blocks' user data: the blocks' user state is
// the assembly's mark of its own (markEditorLines()).
#include "platform_ui/line_origins.h"

#include <QPlainTextEdit>
#include <QSet>
#include <QTextBlock>
#include <QTextBlockUserData>
#include <QTextDocument>

namespace {

// A block's mark: the line it holds, or the line that went on in a block after it (moved),
// which it holds again when an Undo takes that block back into it.
class LineOrigin : public QTextBlockUserData {
public:
    LineOrigin(qsizetype line, bool moved) : line(line), moved(moved) {}
    const qsizetype line;
    const bool moved;
};

const char* const kFollowed = "vorkentaLineOriginsFollowed";

// Text inserted at a line's start with a break in it (Enter at the start, a line pasted above)
// leaves the line's block the part in front, and the line itself goes on in the block after
// the insertion: its mark goes with it. Enter on an empty line makes the new line the one
// after it, as Enter at the end of a line does.
void followInsertion(QTextDocument* doc, int position, int removed, int added)
{
    if (removed != 0 || added == 0)
        return;
    QTextBlock at = doc->findBlock(position);
    if (!at.isValid() || at.position() != position)
        return;
    QTextBlock line = doc->findBlock(position + added);
    if (!line.isValid() || line == at || (added == 1 && line.text().isEmpty()))
        return;
    const auto* origin = dynamic_cast<const LineOrigin*>(at.userData());
    if (!origin || origin->moved)
        return;
    const qsizetype number = origin->line;
    line.setUserData(new LineOrigin(number, false));
    at.setUserData(new LineOrigin(number, true));
}

} // namespace

void markLineOrigins(QPlainTextEdit* editor, QStringView text)
{
    QTextDocument* doc = editor->document();
    if (!doc->property(kFollowed).toBool()) {
        doc->setProperty(kFollowed, true);
        QObject::connect(doc, &QTextDocument::contentsChange, doc,
                         [doc](int position, int removed, int added) {
                             followInsertion(doc, position, removed, added);
                         });
    }
    // The blocks walked beside the text: a line of the text that the editor broke into more
    // blocks (at U+2029, say) marks its first block, and the blocks after it stand for no line
    // of their own. Where the two part ways, the blocks left are marked as none.
    qsizetype line = 0;
    qsizetype at = 0;
    bool first = true;
    bool along = true;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QString blockText = b.text();
        along = along && QStringView(text).sliced(at).startsWith(blockText);
        b.setUserData(along && first ? new LineOrigin(line, false) : nullptr);
        if (!along)
            continue;
        at += blockText.size();
        if (at < text.size()) {
            first = text[at] == u'\n';
            line += first ? 1 : 0;
            ++at;
        }
    }
}

std::vector<qsizetype> lineOrigins(const QPlainTextEdit* editor)
{
    const QTextDocument* doc = editor->document();
    std::vector<qsizetype> origins;
    origins.reserve(std::size_t(doc->blockCount()));
    std::vector<qsizetype> moved;
    QSet<qsizetype> held;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const auto* origin = dynamic_cast<const LineOrigin*>(b.userData());
        if (origin && origin->moved)
            moved.push_back(qsizetype(origins.size()));
        else if (origin)
            held.insert(origin->line);
        origins.push_back(origin ? origin->line : kNoOrigin);
    }
    // A line that went on elsewhere is held there; where that block went, its mark is back.
    for (qsizetype at : moved)
        if (held.contains(origins[std::size_t(at)]))
            origins[std::size_t(at)] = kNoOrigin;
    return origins;
}
