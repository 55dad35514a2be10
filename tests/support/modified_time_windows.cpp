// SPDX-License-Identifier: GPL-3.0-or-later
// A folder is opened for its times only with backup semantics, which the C library's calls
// (and so std::filesystem of MinGW) do not ask for.
#include <windows.h>

#include "platform/win32_path.h"
#include "support/modified_time.h"

namespace marvek::testing {

QString setModified(const QString& path, const QDateTime& when) {
    const HANDLE file = CreateFileW(native::win32Path(path).c_str(), FILE_WRITE_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return qt_error_string(static_cast<int>(GetLastError()));
    // FILETIME counts 100 ns from 1601-01-01.
    constexpr qint64 unixEpochIn1601 = 11644473600LL;
    const quint64 ticks =
        static_cast<quint64>(when.toSecsSinceEpoch() + unixEpochIn1601) * 10000000ULL;
    FILETIME time{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    const bool set = SetFileTime(file, nullptr, nullptr, &time);
    const DWORD error = GetLastError();
    CloseHandle(file);
    return set ? QString() : qt_error_string(static_cast<int>(error));
}

}  // namespace marvek::testing
