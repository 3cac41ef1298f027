// Hints: a tooltip and a status-bar text in one string, and the application's current hint.
#pragma once

#include <QObject>
#include <QString>

// A hint is one text of two parts split at its first "|": the part before it is the tooltip,
// the part after it the longer status-bar text. A hint that starts with "|" has no tooltip;
// one without "|" serves as both.
QString shortHint(const QString& hint);
QString longHint(const QString& hint);

// Gives a widget or an action its hint: the short part becomes its tooltip, the long part its
// status tip, and the whole text is kept for hintOf().
void setHint(QObject* target, const QString& hint);
// The hint last given with setHint(), empty for none.
QString hintOf(const QObject* target);

// The application's current hint: the long part of the hint under the pointer, empty when the
// pointer is over nothing with a hint. Every window's status tips come here instead of their
// own status bars, so any window can show the hint where it likes by listening to changed().
class ApplicationHint : public QObject {
    Q_OBJECT
public:
    // The one instance; made and installed on the application on first use.
    static ApplicationHint& instance();

    QString current() const { return current_; }
    // What a status tip reports; also for tests.
    void setCurrent(const QString& longText);

signals:
    void changed(const QString& longText);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ApplicationHint();
    QString current_;
};
