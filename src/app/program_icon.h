// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace marvek {

// Makes the program's icon, carried inside it, the icon of all its windows and message boxes:
// the one of the menu entry `desktopEntry`. Before its first image the toolkit reads the
// description of every image plugin it has, and left to find the format by itself it loads
// each plugin too: together more than all the program's own work of a start. So the icon is
// read as PNG, on a thread of its own, while the window is built; the toolkit waits for it
// when it first needs it, as it makes the first window. Called once the toolkit has started.
void setProgramIcon(const QString& desktopEntry);

}  // namespace marvek
