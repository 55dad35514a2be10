// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <span>

// Where the history window opens the first time: on the main window's screen, whole, clear of
// what the player keeps using in the main window while the history is open.
namespace marvek::history_view {

// What the first place is chosen from, in screen coordinates: the screen's free area, the
// main window's frame and the controls of it that are kept clear (the name, LB, BAT and OK),
// and the window's wanted and smallest sizes (with its frame).
struct PlaceRequest {
    QRect screen;
    QRect mainWindow;
    std::span<const QRect> controls;
    QSize wanted;
    QSize minimum;
};

// Beside or below the whole main window where the wanted size fits there; else beside, below
// or above the controls, at the wanted size where it fits and else as large as the room there
// allows, never under the smallest size; else at the wanted size where it covers the least of
// the controls. It
// stands against the main window's top beside it, against its left edge below or above it;
// never larger than the screen, and always whole on it. The larger place wins, and of two as
// large the one clear of the main window, then the first of right, left, below and above.
QRect firstPlace(const PlaceRequest& request);

// `place` moved and shrunk as little as needed to lie whole on `screen`.
QRect onScreen(QRect place, QRect screen);

}  // namespace marvek::history_view
