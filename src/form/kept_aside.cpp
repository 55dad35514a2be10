// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/kept_aside.h"

#include <QDateTime>
#include <QFileInfo>

#include "form/line_file.h"
#include "platform/native_files.h"

namespace marvek {

// Gives an unusable file a new name beside itself without overwriting anything. asideName() only
// looks for a free name and renames nothing, so a caller can show the name in a question first.
// keepAside() looks again, renames the file, then its companions, and returns the new name.
QString asideName(const QString& path, const QString& why) {
    const auto free = [](const QString& name) {
        const QFileInfo info(name);
        // exists() follows links, so a dangling link reports false although its name is taken;
        // isSymLink() catches that case.
        return !info.exists() && !info.isSymLink();
    };
    const QString plain = path + QLatin1Char('.') + why;
    if (free(plain))
        return plain;
    const QString dated =
        plain + QDateTime::currentDateTime().toString(QStringLiteral("-yyyy-MM-dd-HHmmss"));
    for (int n = 1; n <= 100; ++n) {
        const QString name = n == 1 ? dated : dated + QStringLiteral("-%1").arg(n);
        if (free(name))
            return name;
    }
    return QString();
}

QString keepAside(const QString& path, const QString& why, QString* error,
                  std::initializer_list<const char*> companionSuffixes) {
    const QString kept = asideName(path, why);
    if (kept.isEmpty()) {
        *error = QStringLiteral("no free name to keep it aside");
        return QString();
    }
    if (!renameAside(path, kept)) {
        *error = QStringLiteral("it could not be kept aside: %1").arg(native::lastError());
        return QString();
    }
    // A companion left behind would be taken for the next file's own: it goes with its file.
    for (const char* suffix : companionSuffixes) {
        const QString companion = path + QLatin1String(suffix);
        if (QFileInfo(companion).exists())
            renameAside(companion, kept + QLatin1String(suffix));
    }
    return kept;
}

}  // namespace marvek
