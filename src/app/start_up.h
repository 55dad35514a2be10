// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace marvek {

class MainWindow;
class MarvekCar;

// Opens the window maximised and active, so that Esc works from the first moment even where
// no window manager activates it, then runs the window's load (form_show), finishes an entry
// into the hall of fame cut short (interrupted_entry.h) and puts the focus where the tab order
// begins.
void startUp(MainWindow& window, MarvekCar& form);

}  // namespace marvek
