// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <array>

// The keyboard focus drawn clearly on every background of the window: a ring two pixels wide
// just outside the focused control, in a colour that stands out at least 3:1 from the window's
// or panel's back colour around it. The toolkit's own focus marks on the dark green window and
// the black panels are faint; the ring lies in the gap that the layout leaves between controls.
// Where a control touches the window's edge ("READ ME" in the corner), the ring's side there
// lies just inside the control instead, in a colour that stands out from the control's face.
// As on the web's focus-visible: a click that gives a control the focus draws no ring; the
// keyboard (and the window moving the focus itself) does.
namespace marvek {

// Contrast ratio of two colours for text and marks on screens, from 1 (same) to 21.
double contrastRatio(QColor a, QColor b);

class FocusRing final : public QWidget {
public:
    static constexpr int thickness = 2;

    // Follows the focus among the children of `window`; it lies above all of them and takes
    // no clicks.
    explicit FocusRing(QWidget* window);

    // The ring's colour around a control whose container has the back colour `background`.
    static QColor colourOn(QColor background);

    QWidget* target() const { return target_; }
    // Learns how the focus comes to `control`: by a click or otherwise.
    void watch(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow(QWidget* focus);
    void place();

    struct Band {
        QRect place;  // in the ring's coordinates
        QColor colour;
    };

    QPointer<QWidget> target_;
    bool fromKeyboard_ = true;
    std::array<Band, 4> bands_;
};

}  // namespace marvek
