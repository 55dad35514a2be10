// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data_folder_lock.h"

#include <QDir>

namespace marvek {

// The lock is asked for by take(), a separate call, whose Outcome tells the caller how it went.
DataFolderLock::DataFolderLock(const QString& folder) : lock_(folder, fileName) {}

QString alreadyOpenWarning(const QString& folder) {
    return QStringLiteral("THE CAMPAIGN IN %1 IS ALREADY OPEN IN ANOTHER WINDOW.")
        .arg(QDir::toNativeSeparators(folder));
}

// `escapedName` is only put into the text here; on Windows each slash in it is shown as a
// backslash.
QString unnamableFolderWarning(const QString& escapedName) {
    return QStringLiteral(
               "THE NAME OF THE FOLDER %1 IS NOT VALID TEXT, SO THE PROGRAM CANNOT REACH ITS "
               "FILES. NOTHING WAS READ OR CHANGED. RENAME THE FOLDER OR START THE PROGRAM IN "
               "ANOTHER ONE.")
        .arg(QDir::toNativeSeparators(escapedName));
}

}  // namespace marvek
