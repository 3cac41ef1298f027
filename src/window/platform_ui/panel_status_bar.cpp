// Setting the texts and widths of the status bar's numbered panels.
#include "platform_ui/panel_status_bar.h"

#include <QLabel>
#include <QPainter>
#include <QStyle>

namespace {

// A panel that asks for no width of its own text: the bar and the window keep their size
// whatever the text, which is cut to the width the panel has.
class ElidedPanel : public QLabel {
public:
    explicit ElidedPanel(QWidget* parent) : QLabel(parent) {}

    QString shownText() const
    {
        // One line: a line break would put the rest below the bar's height.
        QString line = text();
        line.replace(u'\n', u' ');
        return fontMetrics().elidedText(line, Qt::ElideRight, textArea().width());
    }

    void setWholeText(const QString& text)
    {
        setText(text);
        showWholeTextAsToolTip();
    }

    QSize minimumSizeHint() const override
    {
        const QMargins frame = contentsMargins();
        return {frame.left() + frame.right(), QLabel::minimumSizeHint().height()};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        drawFrame(&painter);
        style()->drawItemText(&painter, textArea(),
                              QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                              isEnabled(), shownText(), foregroundRole());
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        showWholeTextAsToolTip();
    }

private:
    QRect textArea() const
    {
        return contentsRect().marginsRemoved(QMargins(margin(), 0, margin(), 0));
    }

    void showWholeTextAsToolTip()
    {
        const QString shown = shownText();
        setToolTip(shown == text() ? QString() : text());
    }
};

} // namespace

PanelStatusBar::PanelStatusBar(int panelCount, QWidget* parent) : QStatusBar(parent)
{
    for (int i = 0; i < panelCount; ++i) {
        auto* label = new ElidedPanel(this);
        label->setObjectName(QStringLiteral("Panel%1").arg(i));
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        // The last panel takes the space that is left.
        addWidget(label, i + 1 == panelCount ? 1 : 0);
        panels_.push_back(label);
    }
}

void PanelStatusBar::setPanelText(int index, const QString& text)
{
    if (index >= 0 && index < panelCount())
        static_cast<ElidedPanel*>(panels_[index])->setWholeText(text);
}

QString PanelStatusBar::panelText(int index) const
{
    if (index >= 0 && index < panelCount())
        return panels_[index]->text();
    return {};
}

QString PanelStatusBar::shownPanelText(int index) const
{
    if (index >= 0 && index < panelCount())
        return static_cast<const ElidedPanel*>(panels_[index])->shownText();
    return {};
}

void PanelStatusBar::setPanelWidth(int index, int width)
{
    if (index >= 0 && index < panelCount())
        panels_[index]->setMinimumWidth(width);
}
