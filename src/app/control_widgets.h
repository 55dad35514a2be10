#pragma once

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>
#include <utility>

#include "form/controls.h"

// One widget kind per control kind. Each widget is built from its control's layout row and
// shows the control's current state; none of them knows any campaign rule.
namespace marvek {

// Arial bold at a size in points as laid out at 96 dots per inch. The size is set in pixels so
// that text keeps its place in boxes laid out in pixels, whatever the screen's font DPI.
QFont controlFont(double points);

// Twips to the view's logical pixels.
constexpr int pixels(int twips) {
    return twips / twipsPerPixel;
}

// A label: single-line box border, centred plain text, its own back and fore colour.
class CaptionLabel final : public QLabel {
public:
    CaptionLabel(const Label& label, QWidget* parent);
    void showState(const Label& label);

protected:
    // The border is the toolkit's plain black line, whatever the fore colour of the text.
    void paintEvent(QPaintEvent* event) override;

private:
    // The back and fore colour the palette shows now.
    std::optional<std::pair<Colour, Colour>> shownColours_;
};

class ControlButton final : public QPushButton {
public:
    ControlButton(const Button& button, QWidget* parent);
    void showState(const Button& button);
};

// The name box: one centred line; typing is forwarded by the window, not here.
class NameBox final : public QLineEdit {
public:
    NameBox(const TextBox& box, QWidget* parent);
    void showState(const TextBox& box);

private:
    int focusRequestsSeen_ = 0;
};

// A panel: black back and the toolkit's frame; hiding it hides everything in it.
class PanelFrame final : public QFrame {
public:
    PanelFrame(const marvek::Panel& panel, QWidget* parent);
    void showState(const marvek::Panel& panel);
};

}  // namespace marvek
