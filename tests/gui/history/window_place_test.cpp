// SPDX-License-Identifier: GPL-3.0-or-later
// Where the history window first opens, worked out from the screen, the main window and its
// controls NAME, LB, BAT and OK: clear of the controls where there is room, else covering the
// least of them, and always whole on the screen.

#include "history_window/window_place.h"

#include <gtest/gtest.h>

#include <vector>

namespace marvek::history_view {
namespace {

// The main window's size and its name box, LB, BAT and OK, as laid out, at `at`.
constexpr QSize mainWindowSize(801, 561);
std::vector<QRect> controlsAt(QPoint at) {
    std::vector<QRect> controls{
        {200, 72, 153, 22}, {680, 72, 41, 20}, {680, 96, 41, 20}, {632, 120, 89, 22}};
    for (QRect& control : controls)
        control.translate(at);
    return controls;
}

struct Case {
    const char* name;
    QRect screen;
    QPoint mainWindowAt;
    QRect expected;
    QSize wanted = {1100, 760};
};

TEST(WindowPlace, ClearOfTheControlsWhereThereIsRoomElseCoveringLeast) {
    const QSize minimum(600, 480);
    const Case cases[] = {
        {"a wide screen: beside the main window", {0, 0, 1920, 1080}, {0, 0}, {809, 0, 1100, 760}},
        {"1280x1024: below the controls", {0, 0, 1280, 1024}, {0, 0}, {0, 150, 1100, 760}},
        {"the main window in the middle: below the controls, as high as the room",
         {0, 0, 1280, 1024},
         {240, 232},
         {180, 382, 1100, 642}},
        {"more room beside the controls than below them",
         {0, 0, 1680, 700},
         {0, 0},
         {729, 0, 951, 700}},
        {"a second screen", {1280, 0, 1920, 1080}, {1400, 100}, {1400, 250, 1100, 760}},
        {"no room clear of them: where it covers least, over LB and BAT and part of OK",
         {0, 0, 1280, 600},
         {0, 0},
         {680, 0, 600, 560},
         {600, 560}},
        {"too small a screen: the whole of it", {0, 0, 640, 512}, {0, 0}, {0, 0, 640, 512}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<QRect> controls = controlsAt(c.mainWindowAt);
        const QRect place = firstPlace(
            {c.screen, QRect(c.mainWindowAt, mainWindowSize), controls, c.wanted, minimum});
        EXPECT_EQ(place, c.expected);
        EXPECT_TRUE(c.screen.contains(place));
    }
}

TEST(WindowPlace, OnScreenMovesAndShrinksAsLittleAsNeeded) {
    const QRect screen(0, 0, 1280, 1024);
    EXPECT_EQ(onScreen({100, 100, 500, 400}, screen), QRect(100, 100, 500, 400));
    EXPECT_EQ(onScreen({-3000, 9000, 500, 400}, screen), QRect(0, 624, 500, 400));
    EXPECT_EQ(onScreen({200, 0, 5000, 4000}, screen), screen);
}

}  // namespace
}  // namespace marvek::history_view
