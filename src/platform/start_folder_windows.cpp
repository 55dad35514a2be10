// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <QDir>
#include <vector>

#include "platform/start_folder.h"

namespace marvek::native {

namespace {

// Each half of a UTF-16 pair standing alone written as "\uNNNN".
QString escapedUtf16(const QString& name) {
    QString text;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        const bool paired =
            (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate());
        if (paired) {
            text += c;
            text += name[++i];
        } else if (c.isSurrogate()) {
            text += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            text += c;
        }
    }
    return text;
}

}  // namespace

StartFolder startFolder() {
    StartFolder folder;
    folder.path = QDir::currentPath();
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    if (size == 0)
        return folder;
    std::vector<wchar_t> name(size);
    const DWORD length = GetCurrentDirectoryW(size, name.data());
    if (length == 0 || length >= size)
        return folder;
    const QString text = QString::fromWCharArray(name.data(), static_cast<qsizetype>(length));
    // The history's database names its file in UTF-8, where half a pair has no place.
    if (!text.isValidUtf16())
        folder.unnamableAs = escapedUtf16(text);
    return folder;
}

}  // namespace marvek::native
