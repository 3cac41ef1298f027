// Following the editor's font with its tab stops.
#include "platform_ui/editor_tab_stops.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QObject>
#include <QPlainTextEdit>
#include <cmath>

namespace {

void setTabStops(QPlainTextEdit* editor, int characters)
{
    // Measured in the face the editor draws with and kept fractional: a stop rounded to whole
    // pixels would drift from the characters by a pixel every few stops.
    const qreal width = QFontMetricsF(editor->font(), editor).horizontalAdvance(QLatin1Char('0'));
    const qreal distance = characters * width;
    // A font without a width to count in keeps the stops it has.
    if (std::isfinite(distance) && distance > 0)
        editor->setTabStopDistance(distance);
}

// Sets the stops again whenever the editor's font changes, whichever way it was changed.
class TabStopFollower : public QObject {
public:
    TabStopFollower(QPlainTextEdit* editor, int characters)
        : QObject(editor), editor_(editor), characters_(characters)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == editor_ && event->type() == QEvent::FontChange)
            setTabStops(editor_, characters_);
        return false;
    }

private:
    QPlainTextEdit* editor_;
    int characters_;
};

} // namespace

void keepTabStopsInCharacters(QPlainTextEdit* editor, int characters)
{
    editor->installEventFilter(new TabStopFollower(editor, characters));
    setTabStops(editor, characters);
}
