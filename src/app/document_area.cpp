// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/document_area.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include "app/control_widgets.h"

namespace marvek {

namespace {

constexpr int iconSize = 32;
constexpr int margin = 3;

// The desktop's own document icon; a plain file icon where the desktop has no icon theme.
QIcon documentIcon(const QStyle* style) {
    return QIcon::fromTheme(QStringLiteral("x-office-document"),
                            style->standardIcon(QStyle::SP_FileIcon));
}

// The largest font up to the icon-caption size in which the caption fits the area's width.
// Every property is fixed, so that the painter does not fill in the unset ones from the
// window's bold font and draw a wider caption than the one measured here.
QFont captionFont(const QString& caption, int width) {
    QFont font = QApplication::font();
    font.setResolveMask(QFont::AllPropertiesResolved);
    for (int size = 11; size > 6; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(caption) <= width)
            break;
    }
    return font;
}

}  // namespace

DocumentArea::DocumentArea(const ObjectArea& area, QWidget* parent)
    : QFrame(parent), caption_(QString::fromLatin1(area.layout().caption)) {
    const LayoutEntry& layout = area.layout();
    QPalette palette = QApplication::palette(this);
    palette.setResolveMask(~QPalette::ResolveMask(0));
    setPalette(palette);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // From the keyboard only, as the clickable labels.
    setFocusPolicy(Qt::TabFocus);
    // What it shows is its name.
    setAccessibleName(caption_);
    setGeometry(pixels(layout.left), pixels(layout.top), pixels(layout.width),
                pixels(layout.height));
    setToolTip(QStringLiteral("MarvekHOF.doc"));
}

void DocumentArea::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect inside = contentsRect().adjusted(margin, margin, -margin, -margin);
    const QPixmap icon = documentIcon(style()).pixmap(iconSize, iconSize);
    const QSize iconShown = icon.deviceIndependentSize().toSize();
    painter.drawPixmap(inside.left() + (inside.width() - iconShown.width()) / 2, inside.top(),
                       icon);
    const QRect captionRect(inside.left(), inside.top() + iconSize, inside.width(),
                            inside.height() - iconSize);
    painter.setFont(captionFont(caption_, inside.width()));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(captionRect, Qt::AlignHCenter | Qt::AlignVCenter, caption_);
}

void DocumentArea::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        event->accept();
        Q_EMIT openRequested();
        return;
    }
    QFrame::mouseDoubleClickEvent(event);
}

void DocumentArea::keyPressEvent(QKeyEvent* event) {
    if (isPressKey(event)) {
        event->accept();
        if (!event->isAutoRepeat())
            press();
        return;
    }
    QFrame::keyPressEvent(event);
}

void DocumentArea::setCovered(bool covered) {
    setFocusPolicy(covered ? Qt::NoFocus : Qt::TabFocus);
}

}  // namespace marvek
