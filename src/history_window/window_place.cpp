// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/window_place.h"

#include <algorithm>
#include <array>
#include <optional>

namespace marvek::history_view {

namespace {

// Between the main window, or its controls, and the history window.
constexpr int gap = 8;

enum class Side { right, left, below, above };
constexpr std::array sides{Side::right, Side::left, Side::below, Side::above};

// The part of `screen` on `side` of `kept`, a gap away; empty where there is none.
QRect roomBeside(QRect kept, Side side, QRect screen) {
    QRect room = screen;
    switch (side) {
        case Side::right:
            room.setLeft(kept.right() + 1 + gap);
            break;
        case Side::left:
            room.setRight(kept.left() - 1 - gap);
            break;
        case Side::below:
            room.setTop(kept.bottom() + 1 + gap);
            break;
        case Side::above:
            room.setBottom(kept.top() - 1 - gap);
            break;
    }
    return room.intersected(screen);
}

// A window of `size` in `room` on `side` of what it keeps clear: against that, and beside it
// level with the main window's top, below or above it level with its left edge.
QRect placeIn(QRect room, Side side, QSize size, QRect mainWindow) {
    QRect place(room.topLeft(), size);
    if (side == Side::left)
        place.moveRight(room.right());
    if (side == Side::above)
        place.moveBottom(room.bottom());
    if (side == Side::right || side == Side::left)
        place.moveTop(std::clamp(mainWindow.top(), room.top(), room.bottom() - size.height() + 1));
    else
        place.moveLeft(std::clamp(mainWindow.left(), room.left(), room.right() - size.width() + 1));
    return place;
}

// A window of `size` on `side` of `kept`, a gap away, as placeIn has it, wherever that is.
QRect against(QRect kept, Side side, QSize size, QRect mainWindow) {
    QRect place(QPoint(mainWindow.left(), mainWindow.top()), size);
    switch (side) {
        case Side::right:
            place.moveLeft(kept.right() + 1 + gap);
            break;
        case Side::left:
            place.moveRight(kept.left() - 1 - gap);
            break;
        case Side::below:
            place.moveTop(kept.bottom() + 1 + gap);
            break;
        case Side::above:
            place.moveBottom(kept.top() - 1 - gap);
            break;
    }
    return place;
}

qint64 areaOf(QRect rect) {
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

qint64 coveredBy(QRect place, std::span<const QRect> controls) {
    qint64 covered = 0;
    for (const QRect& control : controls)
        covered += areaOf(place.intersected(control));
    return covered;
}

QRect boundingRect(std::span<const QRect> rects) {
    QRect bounds;
    for (const QRect& rect : rects)
        bounds |= rect;
    return bounds;
}

}  // namespace

QRect onScreen(QRect place, QRect screen) {
    place.setSize(place.size().boundedTo(screen.size()));
    place.moveLeft(std::clamp(place.left(), screen.left(), screen.right() - place.width() + 1));
    place.moveTop(std::clamp(place.top(), screen.top(), screen.bottom() - place.height() + 1));
    return place;
}

QRect firstPlace(const PlaceRequest& request) {
    const QRect screen = request.screen;
    const QSize wanted = request.wanted.boundedTo(screen.size());
    const QSize minimum = request.minimum.boundedTo(wanted);
    const QRect controls =
        request.controls.empty() ? request.mainWindow : boundingRect(request.controls);

    struct Found {
        QRect place;
        bool clearOfMainWindow;
    };
    std::optional<Found> best;
    const auto consider = [&](QRect place, bool clearOfMainWindow) {
        const qint64 area = areaOf(place);
        if (!best || area > areaOf(best->place) ||
            (area == areaOf(best->place) && clearOfMainWindow && !best->clearOfMainWindow))
            best = Found{place, clearOfMainWindow};
    };
    for (const Side side : sides) {
        const QRect room = roomBeside(request.mainWindow, side, screen);
        if (room.width() >= wanted.width() && room.height() >= wanted.height())
            consider(placeIn(room, side, wanted, request.mainWindow), true);
    }
    for (const Side side : sides) {
        const QRect room = roomBeside(controls, side, screen);
        if (room.width() >= minimum.width() && room.height() >= minimum.height())
            consider(placeIn(room, side, wanted.boundedTo(room.size()), request.mainWindow), false);
    }
    if (best)
        return best->place;

    // No room clear of the controls: at the wanted size, where it covers least of them.
    std::optional<QRect> least;
    qint64 leastCovered = 0;
    for (const Side side : sides) {
        const QRect place = onScreen(against(controls, side, wanted, request.mainWindow), screen);
        const qint64 covered = coveredBy(place, request.controls);
        if (!least || covered < leastCovered) {
            least = place;
            leastCovered = covered;
        }
    }
    return *least;
}

}  // namespace marvek::history_view
