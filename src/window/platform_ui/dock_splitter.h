// A two-pane splitter whose docked pane keeps its extent when the splitter is resized.
#pragma once

#include <QColor>
#include <QSplitter>

// A splitter of two panes in which one pane is docked: it keeps its extent (its width in
// a horizontal splitter, its height in a vertical one) when the splitter is resized, and
// the other pane takes whatever is left. The program
// may give the docked pane any extent, down to 0, before or after the splitter is shown;
// only a drag of the handle is held to the minimum pane extent.
class DockSplitter : public QSplitter {
    Q_OBJECT
public:
    explicit DockSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);

    // The two panes, first the left or upper one; dockedIndex (0 or 1) names the docked one.
    // Both panes lose their own minimum along the splitter, so that a small extent holds.
    void setPanes(QWidget* first, QWidget* second, int dockedIndex);
    QWidget* dockedPane() const;

    // Negative extents count as 0.
    void setDockedExtent(int extent);
    // The docked pane's extent as shown; before the splitter has been shown, the one asked
    // for. A hidden docked pane has extent 0.
    int dockedExtent() const;

    // Least extent a drag leaves to either pane.
    void setMinimumPaneExtent(int extent) { minPaneExtent_ = extent < 0 ? 0 : extent; }
    int minimumPaneExtent() const { return minPaneExtent_; }

    void setHandleColor(const QColor& color);

protected:
    QSplitterHandle* createHandle() override;
    void showEvent(QShowEvent* event) override;

private:
    void applyExtent();
    void onMoved();
    int available() const;

    int dockedIndex_ = 1;
    int extent_ = 0;
    int minPaneExtent_ = 0;
    // Until the first show the panes have no real sizes to read.
    bool shown_ = false;
    QColor handleColor_;
};
