// Setting the texts and widths of the status bar's numbered panels.
#include "platform/panel_status_bar.h"

#include <QLabel>

PanelStatusBar::PanelStatusBar(int panelCount, QWidget* parent) : QStatusBar(parent)
{
    for (int i = 0; i < panelCount; ++i) {
        auto* label = new QLabel(this);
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
        panels_[index]->setText(text);
}

QString PanelStatusBar::panelText(int index) const
{
    if (index >= 0 && index < panelCount())
        return panels_[index]->text();
    return {};
}

void PanelStatusBar::setPanelWidth(int index, int width)
{
    if (index >= 0 && index < panelCount())
        panels_[index]->setMinimumWidth(width);
}
