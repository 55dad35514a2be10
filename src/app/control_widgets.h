// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <utility>

#include "form/controls.h"

class QKeyEvent;
class QMouseEvent;

// One widget kind per control kind. Each widget is built from its control's layout row and
// shows the control's current state; none of them knows any campaign rule.
namespace marvek {

// Arial bold at a size in points as laid out at 96 dots per inch. The size is set in pixels so
// that text keeps its place in boxes laid out in pixels, whatever the screen's font DPI.
QFont controlFont(double points);

// Whether Space or Enter, as the keyboard gives them, press a control.
bool isPressKey(const QKeyEvent* event);

// Twips to the view's logical pixels.
constexpr int pixels(int twips) {
    return twips / twipsPerPixel;
}

// A label: single-line box border, centred plain text, its own back and fore colour.
//
// A label that reacts to a click (setPressHandler) is also pressed from the keyboard: it is in
// the tab order while nothing covers it, and Space or Enter press it, as does the press action
// a screen reader offers.
class CaptionLabel final : public QLabel {
public:
    CaptionLabel(const Label& label, QWidget* parent);
    void showState(const Label& label);

    void setPressHandler(std::function<void()> press);
    bool isPressable() const { return static_cast<bool>(press_); }
    void press();
    // Out of the tab order while a panel or a covering label lies over it.
    void setCovered(bool covered);

    // A caption wider than the label is cut at the right with "…", the whole caption shown
    // as the tooltip; text() and the accessible name keep it whole.
    void setElidedAtRight(bool elided);

    // What a screen reader is told besides the caption, and the heading that labels it.
    void setAccessibleTexts(std::function<QString()> describe, QWidget* heading);
    QString describedAs() const { return describe_ ? describe_() : QString(); }
    QWidget* heading() const { return heading_; }

protected:
    // The border is a plain black line one logical pixel wide, whatever the fore colour of
    // the text and the screen's scale.
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateFocusPolicy();
    void updateElided();
    int textWidth();

    // The back and fore colour the palette shows now.
    std::optional<std::pair<Colour, Colour>> shownColours_;
    std::function<void()> press_;
    bool covered_ = false;
    bool elidedAtRight_ = false;
    QString elided_;  // what is drawn instead of a caption too wide, empty when it fits
    struct Measured {
        QString text;
        int width = 0;
    };
    std::array<Measured, 2> measured_;
    std::function<QString()> describe_;
    QWidget* heading_ = nullptr;
};

// A button. Enter presses the focused button as Space does; no button is the default one.
class ControlButton final : public QPushButton {
public:
    ControlButton(const Button& button, QWidget* parent);
    void showState(const Button& button);
    // Out of the tab order while an open panel lies over it.
    void setCovered(bool covered);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int focusRequestsSeen_ = 0;
};

// The name box: one centred line; typing is forwarded by the window, not here.
class NameBox final : public QLineEdit {
public:
    NameBox(const TextBox& box, QWidget* parent);
    void showState(const TextBox& box);
    // Out of the tab order while an open panel lies over it.
    void setCovered(bool covered);

private:
    void updateFocusPolicy();

    int focusRequestsSeen_ = 0;
    bool tabStop_ = true;
    bool covered_ = false;
};

// A panel: black back and the toolkit's frame; hiding it hides everything in it.
class PanelFrame final : public QFrame {
public:
    PanelFrame(const marvek::Panel& panel, QWidget* parent);
    void showState(const marvek::Panel& panel);
};

}  // namespace marvek
