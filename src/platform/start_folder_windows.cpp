// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>
// windows.h first: the shell's header needs its types.
#include <knownfolders.h>
#include <shlobj.h>

#include <QDir>
#include <QFileInfo>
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

// The installer puts its uninstaller beside the program; the zip has none.
bool installed() {
    wchar_t program[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH * 4);
    if (length == 0 || length >= MAX_PATH * 4)
        return false;
    const QFileInfo programFile(QString::fromWCharArray(program, static_cast<qsizetype>(length)));
    return QFileInfo(programFile.dir().filePath(QStringLiteral("uninstall.exe"))).isFile();
}

// %APPDATA%\marvek-general, made when missing: QStandardPaths::AppDataLocation of a program
// named marvek-general, found before the toolkit knows the program's name.
QString applicationDataFolder() {
    PWSTR roaming = nullptr;
    QString folder;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &roaming) == S_OK)
        folder = QDir::fromNativeSeparators(QString::fromWCharArray(roaming)) +
                 QStringLiteral("/marvek-general");
    CoTaskMemFree(roaming);
    if (!folder.isEmpty() && !QDir().mkpath(folder))
        return {};
    return folder;
}

}  // namespace

StartFolder startFolder() {
    StartFolder folder;
    // An installed copy keeps the player's files in the user's application data folder,
    // however it is started: the folder it is installed in is not the player's to write, and
    // Documents is often synced by a tool that may lock or replace the history under it.
    if (installed()) {
        folder.path = applicationDataFolder();
        if (!folder.path.isEmpty())
            return folder;
    }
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
