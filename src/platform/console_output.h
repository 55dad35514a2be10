// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace marvek::native {

enum class OutputStream { Standard, Error };

// Writes `text` on the program's standard output or standard error. A console shows it as
// its own characters, whatever its code page; a file or a pipe gets it in UTF-8 on Windows
// and in the locale's encoding elsewhere. One implementation per system
// (console_output_posix.cpp, console_output_windows.cpp).
void writeOutput(OutputStream stream, const QString& text);

}  // namespace marvek::native
