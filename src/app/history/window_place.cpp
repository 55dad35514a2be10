// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/history/window_place.h"

#include <algorithm>

namespace marvek::history_view {

namespace {

// Between the main window's controls and the history window.
constexpr int gap = 8;

}  // namespace

QRect onScreen(QRect place, QRect screen) {
    // Shrinking comes first: std::clamp needs a low bound no greater than its high one.
    place.setSize(place.size().boundedTo(screen.size()));
    // QRect::right() is left + width - 1, hence the + 1: 600 wide on 0..1919 gives left 1320 at
    // most.
    place.moveLeft(std::clamp(place.left(), screen.left(), screen.right() - place.width() + 1));
    place.moveTop(std::clamp(place.top(), screen.top(), screen.bottom() - place.height() + 1));
    return place;
}

QRect besideMainWindow(QRect used, QSize size, QRect screen) {
    size = size.boundedTo(screen.size());
    QRect place(QPoint(used.right() + 1 + gap, used.top()), size);
    if (place.right() > screen.right())
        place.moveRight(used.left() - 1 - gap);
    // Neither side had room, so the window may cover some controls.
    if (place.left() < screen.left())
        place.moveRight(screen.right());
    // The top came from `used` unchecked; a tall window is moved up here.
    return onScreen(place, screen);
}

}  // namespace marvek::history_view
