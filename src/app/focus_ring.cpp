// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/focus_ring.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPainter>
#include <array>
#include <cmath>

namespace marvek {

namespace {

// Turns an sRGB channel from 0 to 255 into linear light from 0 to 1; the darkest values lie on a
// straight line, the rest on a power curve.
double channel(int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white gives 1.
double luminance(QColor colour) {
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
           0.0722 * channel(colour.blue());
}

}  // namespace

double contrastRatio(QColor a, QColor b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The 0.05
    // keeps black from dividing by zero: white on black is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor FocusRing::colourOn(QColor background) {
    // Yellow on the dark window and panels; black on anything light.
    const std::array<QColor, 2> candidates{QColor(255, 255, 0), QColor(0, 0, 0)};
    // On black, yellow gives about 19.6 and black 1, so yellow wins; on white, yellow gives about
    // 1.07 and black 21. A tie goes to yellow.
    return contrastRatio(candidates[0], background) >= contrastRatio(candidates[1], background)
               ? candidates[0]
               : candidates[1];
}

FocusRing::FocusRing(QWidget* window) : QWidget(window) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    window->installEventFilter(this);
    // The signal covers the whole application, so follow() also hears of focus in other windows,
    // and of null when no widget has it.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { follow(now); });
}

void FocusRing::watch(QWidget* control) {
    control->installEventFilter(this);
}

void FocusRing::follow(QWidget* focus) {
    // Only a widget inside the window becomes the target; the window itself, another window's
    // widget or null clears it.
    target_ =
        focus && focus != parentWidget() && parentWidget()->isAncestorOf(focus) ? focus : nullptr;
    if (!target_) {
        hide();
        return;
    }
    // Installing again only moves the filter to the front.
    target_->installEventFilter(this);
    place();
}

// Needs a target: follow() and eventFilter() call it only while there is one.
void FocusRing::place() {
    QWidget* around = target_->parentWidget();
    const QColor outside = colourOn(around->palette().color(around->backgroundRole()));
    const QColor inside = colourOn(target_->palette().color(target_->backgroundRole()));
    // A control that a small screen cuts off has its ring on the part that shows.
    const QRect control = QRect(target_->mapTo(parentWidget(), QPoint(0, 0)), target_->size())
                              .intersected(parentWidget()->rect());
    const QRect grown = control.adjusted(-thickness, -thickness, thickness, thickness);
    const QRect outer = grown.intersected(parentWidget()->rect());
    // A side cut off by the window's edge moves inside the control.
    QRect inner = control;
    const bool top = outer.top() > grown.top();
    const bool bottom = outer.bottom() < grown.bottom();
    const bool left = outer.left() > grown.left();
    const bool right = outer.right() < grown.right();
    // A 100x20 control at (0, 0) has its top and left cut off: the outer rectangle is 102x22 at
    // (0, 0), the inner one 98x18 at (2, 2).
    inner.adjust(left ? thickness : 0, top ? thickness : 0, right ? -thickness : 0,
                 bottom ? -thickness : 0);
    setGeometry(outer);
    const QPoint origin = outer.topLeft();
    const QRect o = outer.translated(-origin);
    const QRect i = inner.translated(-origin);
    // Top, bottom, left, right: the side bands run the full height, so they are painted over the
    // corners of the first two. QRect's right() and bottom() are the last pixel inside, hence the
    // + 1.
    bands_ = {{
        {QRect(o.left(), o.top(), o.width(), i.top() - o.top()), top ? inside : outside},
        {QRect(o.left(), i.bottom() + 1, o.width(), o.bottom() - i.bottom()),
         bottom ? inside : outside},
        {QRect(o.left(), o.top(), i.left() - o.left(), o.height()), left ? inside : outside},
        {QRect(i.right() + 1, o.top(), o.right() - i.right(), o.height()),
         right ? inside : outside},
    }};
    // Only the ring itself is the widget, so that nothing under its middle is drawn over.
    setMask(QRegion(o).subtracted(QRegion(i)));
    raise();
    // After a click the ring is still placed, but stays hidden.
    setVisible(fromKeyboard_);
    update();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    // Qt sends FocusIn before it emits focusChanged, so fromKeyboard_ is up to date when follow()
    // runs, provided the control already has this filter.
    if (event->type() == QEvent::FocusIn) {
        // Coming back to the window keeps the way the focus last came.
        switch (static_cast<QFocusEvent*>(event)->reason()) {
            case Qt::MouseFocusReason:
                fromKeyboard_ = false;
                break;
            case Qt::ActiveWindowFocusReason:
            case Qt::PopupFocusReason:
                break;
            default:
                fromKeyboard_ = true;
                break;
        }
    }
    // A new window size can change which sides of the ring are cut off.
    if (watched == parentWidget() && event->type() == QEvent::Resize && target_)
        place();
    if (watched == target_) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
                place();
                break;
            case QEvent::Hide:
                hide();
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (const Band& band : bands_)
        painter.fillRect(band.place, band.colour);
}

}  // namespace marvek
