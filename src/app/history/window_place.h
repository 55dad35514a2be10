// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

// Where the history window opens the first time: beside what the main window shows, on the
// same screen, whole.
namespace marvek::history_view {

// `used` is the part of the screen the main window's controls take, `screen` the screen's
// free area. The window goes right of the controls where it fits, else left of them, else
// against the screen's right edge; never larger than the screen.
QRect besideMainWindow(QRect used, QSize size, QRect screen);

// `place` moved and shrunk as little as needed to lie whole on `screen`.
QRect onScreen(QRect place, QRect screen);

}  // namespace marvek::history_view
