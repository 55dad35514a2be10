#include "app/control_widgets.h"

#include "app/qt_colour.h"

#include <QApplication>
#include <QColor>
#include <QPainter>
#include <QPalette>
#include <limits>
#include <optional>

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
    if (text() != label.caption())
        setText(label.caption());
    placeAt(this, layout, label.left(), label.width());
}

void CaptionLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QApplication::palette(this).color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

ControlButton::ControlButton(const Button& button, QWidget* parent) : QPushButton(parent) {
    setPalette(standardPalette(this));
    setFont(controlFont(pointsOf(button.layout())));
    // No button is the default one: Enter presses nothing by surprise.
    setAutoDefault(false);
    setDefault(false);
    placeAt(this, button.layout(), button.layout().left, button.layout().width);
    showState(button);
}

void ControlButton::showState(const Button& button) {
    // The scenario button's caption comes from the saved campaign; an ampersand in it is text.
    QString shown = button.caption();
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    if (text() != shown)
        setText(shown);
    setEnabled(button.isEnabled());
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
    // The name has no length limit; the toolkit's default one would cut a long name short.
    setMaxLength(std::numeric_limits<int>::max());
    placeAt(this, layout, layout.left, layout.width);
    focusRequestsSeen_ = box.state().focusRequests;
    showState(box);
}

void NameBox::showState(const TextBox& box) {
    if (text() != box.text())
        setText(box.text());
    setReadOnly(box.isLocked());
    // Out of the tab order it can still be clicked into, as before.
    setFocusPolicy(box.isTabStop() ? Qt::StrongFocus : Qt::ClickFocus);
    // Only a rise is a request: an undo that puts back an earlier count asks for nothing.
    const bool focusRequested = box.state().focusRequests > focusRequestsSeen_;
    focusRequestsSeen_ = box.state().focusRequests;
    if (focusRequested)
        setFocus(Qt::OtherFocusReason);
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
