// Following the editor's font with its tab stops.
#include "platform/editor_tab_stops.h"

#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QObject>
#include <QPlainTextEdit>
#include <cmath>

namespace {

void setTabStops(QPlainTextEdit* editor, double characters)
{
    // A font without a width to count in keeps the stops it has.
    const double distance = characters * tabCharacterWidth(editor->font(), editor);
    if (std::isfinite(distance) && distance > 0)
        editor->setTabStopDistance(distance);
}

// Sets the stops again whenever the editor's font changes, whichever way it was changed.
class TabStopFollower : public QObject {
public:
    TabStopFollower(QPlainTextEdit* editor, double characters)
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
    double characters_;
};

} // namespace

double tabCharacterWidth(const QFont& font, const QPaintDevice* device)
{
    return QFontMetricsF(font, device).horizontalAdvance(QLatin1Char('0'));
}

void keepTabStopsInCharacters(QPlainTextEdit* editor, double characters)
{
    editor->installEventFilter(new TabStopFollower(editor, characters));
    setTabStops(editor, characters);
}
