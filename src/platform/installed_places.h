// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace marvek::native {

// The folders of the system where an installed copy of the program keeps what comes with it
// (the player's guide, a read-me document), beside the program's own folder: on Linux the
// shared data folders ("marvek-general" in each of the desktop's data folders, and the install
// prefix's); none on Windows, where everything that comes with the program lies beside it. One
// implementation per system (installed_places_posix.cpp, installed_places_windows.cpp).
QStringList installedDataFolders();

}  // namespace marvek::native
