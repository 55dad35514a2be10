// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32_path.h"

#include <QDir>
#include <QFileInfo>

namespace marvek::native {

std::wstring win32Path(const QString& path) {
    const QString native = QDir::toNativeSeparators(path);
    if (native.startsWith(QLatin1String("\\\\.\\")) || native.startsWith(QLatin1String("\\\\?\\")))
        return native.toStdWString();
    // The prefix takes the name as it is: "." and ".." must be gone first.
    const QString absolute =
        QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (absolute.startsWith(QLatin1String("\\\\")))  // \\server\share\...
        return (QStringLiteral("\\\\?\\UNC\\") + absolute.mid(2)).toStdWString();
    return (QStringLiteral("\\\\?\\") + absolute).toStdWString();
}

}  // namespace marvek::native
