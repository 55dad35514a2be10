// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include "platform/settings_place.h"

namespace marvek::native {

namespace {

// Whether the settings can be written there: the file itself when it is there (as the
// toolkit's settings tell it before they write: not marked read-only), else a new file in the
// folder, tried rather than told from attributes, which say nothing of a folder's permissions
// on Windows.
bool writable(const QString& file) {
    const QFileInfo settings(file);
    if (settings.exists())
        return settings.isFile() && settings.isWritable();
    QTemporaryFile probe(settings.absolutePath() + QStringLiteral("/.marvek-XXXXXX"));
    return probe.open();
}

}  // namespace

QString portableSettingsFile(const QString& programFolder) {
    const QDir folder(programFolder);
    if (!QFileInfo(folder.filePath(portableMarkerName)).isFile())
        return {};
    const QString file = folder.filePath(portableSettingsName);
    return writable(file) ? file : QString();
}

}  // namespace marvek::native
