// How the docked splitter keeps its docked pane's extent and gives the rest to the other.
#include "platform_ui/dock_splitter.h"

#include <QLayout>
#include <QPalette>
#include <algorithm>

DockSplitter::DockSplitter(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent)
{
    setChildrenCollapsible(false);
    connect(this, &QSplitter::splitterMoved, this, &DockSplitter::onMoved);
}

void DockSplitter::setPanes(QWidget* first, QWidget* second, int dockedIndex)
{
    dockedIndex_ = dockedIndex == 0 ? 0 : 1;
    for (QWidget* pane : {first, second}) {
        // The pane's layout would otherwise impose its contents' minimum, and a docked
        // panel of 3 pixels, as the views use, could not be had.
        if (QLayout* layout = pane->layout())
            layout->setSizeConstraint(QLayout::SetNoConstraint);
        pane->setMinimumSize(0, 0);
        QSizePolicy policy = pane->sizePolicy();
        if (orientation() == Qt::Horizontal)
            policy.setHorizontalPolicy(QSizePolicy::Ignored);
        else
            policy.setVerticalPolicy(QSizePolicy::Ignored);
        pane->setSizePolicy(policy);
        addWidget(pane);
    }
    // Only the filling pane stretches, so a resize leaves the docked one as it is.
    setStretchFactor(dockedIndex_, 0);
    setStretchFactor(1 - dockedIndex_, 1);
    applyExtent();
}

QWidget* DockSplitter::dockedPane() const
{
    return count() == 2 ? widget(dockedIndex_) : nullptr;
}

void DockSplitter::setDockedExtent(int extent)
{
    extent_ = std::max(extent, 0);
    applyExtent();
}

int DockSplitter::dockedExtent() const
{
    const QWidget* pane = dockedPane();
    if (!pane)
        return extent_;
    if (pane->isHidden())
        return 0;
    if (!shown_)
        return extent_;
    return sizes().value(dockedIndex_);
}

void DockSplitter::setHandleColor(const QColor& color)
{
    handleColor_ = color;
    for (int i = 0; i < count(); ++i) {
        QSplitterHandle* h = handle(i);
        QPalette pal = h->palette();
        pal.setColor(QPalette::Window, color);
        h->setPalette(pal);
        h->setAutoFillBackground(true);
    }
}

QSplitterHandle* DockSplitter::createHandle()
{
    QSplitterHandle* h = QSplitter::createHandle();
    if (handleColor_.isValid()) {
        QPalette pal = h->palette();
        pal.setColor(QPalette::Window, handleColor_);
        h->setPalette(pal);
        h->setAutoFillBackground(true);
    }
    return h;
}

void DockSplitter::showEvent(QShowEvent* event)
{
    shown_ = true;
    QSplitter::showEvent(event);
}

int DockSplitter::available() const
{
    const QRect r = contentsRect();
    return (orientation() == Qt::Horizontal ? r.width() : r.height()) - handleWidth();
}

void DockSplitter::applyExtent()
{
    if (count() != 2)
        return;
    // The filling pane's size only weighs its stretch, but it must not be 0, or the
    // splitter would share the room out evenly.
    QList<int> list(2);
    list[dockedIndex_] = extent_;
    list[1 - dockedIndex_] = std::max(available() - extent_, 1);
    setSizes(list);
}

void DockSplitter::onMoved()
{
    if (count() != 2)
        return;
    const QList<int> list = sizes();
    int docked = list.value(dockedIndex_);
    const int fill = list.value(1 - dockedIndex_);
    if (docked < minPaneExtent_)
        docked = minPaneExtent_;
    if (fill < minPaneExtent_)
        docked -= minPaneExtent_ - fill;
    docked = std::max(docked, 0);
    extent_ = docked;
    if (docked != list.value(dockedIndex_))
        applyExtent();
}
