// A status bar of numbered text panels.
#pragma once

#include <QStatusBar>
#include <QString>
#include <vector>

class QLabel;

// A status bar of numbered text panels, each set on its own by its number. A text never widens
// a panel, its bar or the window: a panel shows what fits, cut with an ellipsis, and then holds
// the whole text as its tool tip.
class PanelStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit PanelStatusBar(int panelCount = 3, QWidget* parent = nullptr);

    int panelCount() const { return static_cast<int>(panels_.size()); }
    // Panels outside the bar are ignored.
    void setPanelText(int index, const QString& text);
    // The whole text, as set.
    QString panelText(int index) const;
    // What the panel shows at its present width.
    QString shownPanelText(int index) const;
    void setPanelWidth(int index, int width);

private:
    std::vector<QLabel*> panels_;
};
