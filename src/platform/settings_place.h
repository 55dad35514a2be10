// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace marvek::native {

// The file beside the program that makes a copy of it portable: the Windows zip carries it, an
// installed copy has none.
inline const QString portableMarkerName = QStringLiteral("portable.txt");
// The settings of a portable copy, beside the program.
inline const QString portableSettingsName = QStringLiteral("marvek-general.ini");

// Where the program keeps its settings, given the folder of the program itself: the file
// portableSettingsName in it on Windows when portableMarkerName lies there and the folder can
// be written, so that a copy carried on a stick leaves nothing in the registry; empty for the
// system's own place for the user's settings otherwise (the registry on Windows, ~/.config on
// Linux, whose build has no portable copy). One implementation per system
// (settings_place_posix.cpp, settings_place_windows.cpp).
QString portableSettingsFile(const QString& programFolder);

}  // namespace marvek::native
