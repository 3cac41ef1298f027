// Finds the texts of a window that its controls cut: a label, button or group-box title wider
// (or, for wrapped and multi-line labels, taller) than the room its control gives it, and a
// control that reaches past its parent's edge.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionGroupBox>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>

namespace clipped {

// A control's text as drawn: the "&" of a shortcut is not shown, a doubled one shows one.
inline QString shownText(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

inline int widestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The rectangle of a group box's title, as its style draws it.
inline QRect groupBoxTitleRect(const QGroupBox* box)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.features = box->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                        box);
}

inline QString describe(const QWidget* widget, const QString& text, const QString& why)
{
    return widget->objectName() + QStringLiteral(" \"") + text + QStringLiteral("\": ") + why;
}

// What cuts the text of one control; empty when it shows whole.
inline QString cutOf(const QWidget* widget)
{
    const QFontMetrics metrics = widget->fontMetrics();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        const QString text = label->text();
        if (text.isEmpty() || label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
            return QString();
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                          -label->margin(), -label->margin());
        if (label->wordWrap()) {
            const int needed = label->heightForWidth(label->width());
            return needed > label->height()
                       ? describe(label, text,
                                  QStringLiteral("needs %1 pixels of height, has %2")
                                      .arg(needed)
                                      .arg(label->height()))
                       : QString();
        }
        const QString shown = shownText(text);
        const int width = widestLine(metrics, shown);
        const int height = int(shown.count(QLatin1Char('\n')) + 1) * metrics.lineSpacing();
        if (width > room.width())
            return describe(label, text,
                            QStringLiteral("%1 pixels wide in %2").arg(width).arg(room.width()));
        if (height > room.height() + metrics.leading() + 1)
            return describe(label, text,
                            QStringLiteral("%1 pixels high in %2").arg(height).arg(room.height()));
        return QString();
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
        if (box->title().isEmpty())
            return QString();
        const QRect title = groupBoxTitleRect(box);
        const int width = metrics.horizontalAdvance(shownText(box->title()));
        // The style may draw the title in a rectangle as tight as its ink; the text's full
        // advance must still fit in the box from where the title starts.
        if (!box->rect().contains(title) || title.left() + width > box->width())
            return describe(box, box->title(),
                            QStringLiteral("title of %1 pixels at %2,%3 %4x%5 in a box %6 x %7")
                                .arg(width)
                                .arg(title.x())
                                .arg(title.y())
                                .arg(title.width())
                                .arg(title.height())
                                .arg(box->width())
                                .arg(box->height()));
        return QString();
    }
    if (qobject_cast<const QRadioButton*>(widget) || qobject_cast<const QCheckBox*>(widget)) {
        const auto* button = static_cast<const QAbstractButton*>(widget);
        const QString shown = shownText(button->text());
        if (shown.isEmpty())
            return QString();
        // The text is drawn in the room right of the indicator.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        const bool radio = qobject_cast<const QRadioButton*>(widget) != nullptr;
        const QRect room = button->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button);
        int needed = widestLine(metrics, shown);
        if (!button->icon().isNull())
            needed += button->iconSize().width() + 4;
        if (needed > room.width())
            return describe(
                button, button->text(),
                QStringLiteral("needs %1 pixels, has %2").arg(needed).arg(room.width()));
        return QString();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        const QString shown = shownText(button->text());
        if (shown.isEmpty())
            return QString();
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        int needed = widestLine(metrics, shown) + margin;
        if (!button->icon().isNull())
            needed += button->iconSize().width() + 4;
        if (needed > button->width())
            return describe(
                button, button->text(),
                QStringLiteral("needs %1 pixels, has %2").arg(needed).arg(button->width()));
        return QString();
    }
    return QString();
}

// Every cut text of window and the controls inside it that are shown, and every shown control
// with a text that reaches past the edge of the control holding it. The window's pending
// layouts are done first, as the event loop does before it paints.
inline QStringList clippedTexts(QWidget* window)
{
    QCoreApplication::sendPostedEvents();
    QStringList found;
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (const QWidget* widget : children) {
        if (!widget->isVisibleTo(window))
            continue;
        const QString cut = cutOf(widget);
        if (!cut.isEmpty())
            found.append(cut);
        // A control without a text cuts nothing where it reaches past the edge.
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            text = label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            text = button->text();
        else if (const auto* box = qobject_cast<const QGroupBox*>(widget))
            text = box->title();
        const bool hasText = !text.isEmpty();
        const QWidget* parent = widget->parentWidget();
        if (hasText && parent && !widget->isWindow() &&
            !parent->rect().contains(widget->geometry()))
            found.append(widget->objectName() + QStringLiteral(" reaches past the edge of ") +
                         parent->objectName());
    }
    return found;
}

} // namespace clipped
