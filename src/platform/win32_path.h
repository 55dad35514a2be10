// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>

namespace marvek::native {

// The name by which the wide Win32 calls reach `path`: absolute, with backslashes and the
// "\\?\" prefix that lifts the limit of 260 characters, as the toolkit's own file calls reach
// it, so that both mean the same file. A device path ("\\.\NUL") stays as it is.
std::wstring win32Path(const QString& path);

}  // namespace marvek::native
