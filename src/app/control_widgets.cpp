// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/control_widgets.h"

#include <QAccessible>
#include <QApplication>
#include <QColor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <limits>
#include <optional>

#include "app/qt_colour.h"

namespace marvek {

namespace {

// The toolkit's own palette for the widget's kind, every role fixed, so that nothing is taken
// over from the green window or a black panel around it.
QPalette standardPalette(const QWidget* widget) {
    QPalette palette = QApplication::palette(widget);
    palette.setResolveMask(~QPalette::ResolveMask(0));
    return palette;
}

// A colour the layout leaves to the toolkit stays the toolkit's until a reaction changes it.
std::optional<Colour> shownColour(const std::optional<Colour>& designed, Colour standardStandIn,
                                  Colour current) {
    if (!designed && current == standardStandIn)
        return std::nullopt;
    return current;
}

void setColour(QPalette& palette, QPalette::ColorRole role, const std::optional<Colour>& colour,
               const QPalette& standard) {
    palette.setColor(role, colour ? toQColor(*colour) : standard.color(role));
}

void placeAt(QWidget* widget, const LayoutEntry& layout, int left, int width) {
    widget->setGeometry(pixels(left), pixels(layout.top), pixels(width), pixels(layout.height));
}

double pointsOf(const LayoutEntry& layout) {
    return layout.points > 0 ? layout.points : windowLayout().points;
}

}  // namespace

bool isPressKey(const QKeyEvent* event) {
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    const int key = event->key();
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

QFont controlFont(double points) {
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(qRound(points * 96.0 / 72.0));
    return font;
}

CaptionLabel::CaptionLabel(const Label& label, QWidget* parent) : QLabel(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAlignment(Qt::AlignCenter);
    // Captions come from files and the name box; they are shown as typed, never as markup.
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
    setFont(controlFont(pointsOf(label.layout())));
    showState(label);
}

void CaptionLabel::showState(const Label& label) {
    const LayoutEntry& layout = label.layout();
    // Most changes are captions; building and comparing palettes would cost more than the rest.
    const std::pair wanted{label.backColour(), label.foreColour()};
    if (shownColours_ != wanted) {
        const QPalette standard = standardPalette(this);
        QPalette palette = standard;
        setColour(palette, QPalette::Window,
                  shownColour(layout.back, colours::white, label.backColour()), standard);
        setColour(palette, QPalette::WindowText,
                  shownColour(layout.fore, colours::black, label.foreColour()), standard);
        if (palette != this->palette())
            setPalette(palette);
        shownColours_ = wanted;
    }
    placeAt(this, layout, label.left(), label.width());
    if (text() != label.caption()) {
        setText(label.caption());
        if (elidedAtRight_)
            updateElided();
        // A counter's "-" is described as none; the description follows the caption.
        if (describe_ && QAccessible::isActive()) {
            QAccessibleEvent event(this, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void CaptionLabel::setPressHandler(std::function<void()> press) {
    press_ = std::move(press);
    updateFocusPolicy();
}

void CaptionLabel::press() {
    if (press_)
        press_();
}

void CaptionLabel::setCovered(bool covered) {
    covered_ = covered;
    updateFocusPolicy();
}

void CaptionLabel::updateFocusPolicy() {
    // From the keyboard only: a click on the label does not take the focus from the name box.
    setFocusPolicy(press_ && !covered_ ? Qt::TabFocus : Qt::NoFocus);
}

void CaptionLabel::setElidedAtRight(bool elided) {
    elidedAtRight_ = elided;
    updateElided();
}

int CaptionLabel::textWidth() {
    // Measuring a text costs more than the rest of showing it; the hall of fame shows the two
    // games' names in turn, so the last two measured are kept.
    for (const Measured& known : measured_)
        if (known.text == text())
            return known.width;
    measured_[1] = measured_[0];
    measured_[0] = {text(), fontMetrics().horizontalAdvance(text())};
    return measured_[0].width;
}

void CaptionLabel::updateElided() {
    const int room = contentsRect().width();
    const bool fits = !elidedAtRight_ || text().isEmpty() || textWidth() <= room;
    elided_ = fits ? QString() : fontMetrics().elidedText(text(), Qt::ElideRight, room);
    const QString tip = fits ? QString() : text();
    if (toolTip() != tip)
        setToolTip(tip);
    update();
}

void CaptionLabel::setAccessibleTexts(std::function<QString()> describe, QWidget* heading) {
    describe_ = std::move(describe);
    heading_ = heading;
}

void CaptionLabel::paintEvent(QPaintEvent* event) {
    if (elided_.isEmpty()) {
        QLabel::paintEvent(event);
    } else {
        QPainter caption(this);
        style()->drawItemText(&caption, contentsRect(), int(alignment()), palette(), isEnabled(),
                              elided_, foregroundRole());
        caption.end();
    }
    // The frame's line is painted over in black, edge by edge in device pixels: where the
    // toolkit draws the frame at any scale (its line as many device pixels wide as the scale
    // rounded, from the corner rounded), corners included, so that at a fractional scale too no
    // line of the text's colour is left beside the black one, nor black inside it.
    QPainter painter(this);
    const qreal ratio = painter.device()->devicePixelRatio();
    painter.scale(1 / ratio, 1 / ratio);
    const int w = qRound(width() * ratio);
    const int h = qRound(height() * ratio);
    const int t = qRound(lineWidth() * ratio);
    const QColor line = QApplication::palette(this).color(QPalette::WindowText);
    painter.fillRect(QRect(0, 0, w, t), line);
    painter.fillRect(QRect(0, h - t, w, t), line);
    painter.fillRect(QRect(0, 0, t, h), line);
    painter.fillRect(QRect(w - t, 0, t, h), line);
}

void CaptionLabel::mousePressEvent(QMouseEvent* event) {
    // The press is taken so that the release comes to the same label.
    if (press_ && event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void CaptionLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A click is a release over the label that was pressed.
    if (press_ && event->button() == Qt::LeftButton) {
        event->accept();
        if (rect().contains(event->position().toPoint()))
            press();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void CaptionLabel::keyPressEvent(QKeyEvent* event) {
    if (press_ && isPressKey(event)) {
        event->accept();
        if (!event->isAutoRepeat())
            press();
        return;
    }
    QLabel::keyPressEvent(event);
}

ControlButton::ControlButton(const Button& button, QWidget* parent) : QPushButton(parent) {
    setPalette(standardPalette(this));
    setFont(controlFont(pointsOf(button.layout())));
    // No button is the default one: Enter presses nothing by surprise.
    setAutoDefault(false);
    setDefault(false);
    placeAt(this, button.layout(), button.layout().left, button.layout().width);
    focusRequestsSeen_ = button.state().focusRequests;
    showState(button);
}

void ControlButton::showState(const Button& button) {
    // The scenario button's caption comes from the saved campaign; an ampersand in it is text.
    QString shown = button.caption();
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    if (text() != shown)
        setText(shown);
    setEnabled(button.isEnabled());
    // As for the name box: only a rise is a request.
    const bool focusRequested = button.state().focusRequests > focusRequestsSeen_;
    focusRequestsSeen_ = button.state().focusRequests;
    if (focusRequested)
        setFocus(Qt::OtherFocusReason);
}

void ControlButton::setCovered(bool covered) {
    setFocusPolicy(covered ? Qt::ClickFocus : Qt::StrongFocus);
}

void ControlButton::keyPressEvent(QKeyEvent* event) {
    // Space presses on its release, as the toolkit has it; Enter presses at once.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && isPressKey(event)) {
        event->accept();
        if (!event->isAutoRepeat() && isEnabled())
            click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

NameBox::NameBox(const TextBox& box, QWidget* parent) : QLineEdit(parent) {
    const LayoutEntry& layout = box.layout();
    const QPalette standard = standardPalette(this);
    QPalette palette = standard;
    setColour(palette, QPalette::Base, layout.back, standard);
    setColour(palette, QPalette::Text, layout.fore, standard);
    setPalette(palette);
    setFont(controlFont(pointsOf(layout)));
    setAlignment(Qt::AlignCenter);
    // The window keeps the name to what the data files hold and says so when it cuts a
    // paste; the toolkit's own limit would cut it silently, and shorter.
    setMaxLength(std::numeric_limits<int>::max());
    placeAt(this, layout, layout.left, layout.width);
    focusRequestsSeen_ = box.state().focusRequests;
    showState(box);
}

void NameBox::showState(const TextBox& box) {
    if (text() != box.text())
        setText(box.text());
    setReadOnly(box.isLocked());
    tabStop_ = box.isTabStop();
    updateFocusPolicy();
    // Only a rise is a request: an undo that puts back an earlier count asks for nothing.
    const bool focusRequested = box.state().focusRequests > focusRequestsSeen_;
    focusRequestsSeen_ = box.state().focusRequests;
    if (focusRequested)
        setFocus(Qt::OtherFocusReason);
}

void NameBox::setCovered(bool covered) {
    covered_ = covered;
    updateFocusPolicy();
}

void NameBox::updateFocusPolicy() {
    // Out of the tab order it can still be clicked into.
    setFocusPolicy(tabStop_ && !covered_ ? Qt::StrongFocus : Qt::ClickFocus);
}

PanelFrame::PanelFrame(const marvek::Panel& panel, QWidget* parent) : QFrame(parent) {
    const LayoutEntry& layout = panel.layout();
    QPalette palette = standardPalette(this);
    // Only the back colour shows: a panel has no caption for its fore colour or font.
    if (layout.back)
        palette.setColor(QPalette::Window, toQColor(*layout.back));
    setPalette(palette);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    placeAt(this, layout, layout.left, layout.width);
    showState(panel);
}

void PanelFrame::showState(const marvek::Panel& panel) {
    setVisible(panel.isVisible());
}

}  // namespace marvek
