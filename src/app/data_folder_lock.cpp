// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data_folder_lock.h"

#include <QDir>

namespace marvek {

DataFolderLock::DataFolderLock(const QString& folder)
    : path_(QDir(folder).filePath(fileName)), lock_(path_) {
    // A lock is stale only when its program is gone: a campaign stays open for hours, and the
    // toolkit would otherwise call a lock stale after half a minute.
    lock_.setStaleLockTime(0);
}

DataFolderLock::Outcome DataFolderLock::take() {
    if (lock_.tryLock(0))
        return Outcome::Taken;
    return lock_.error() == QLockFile::LockFailedError ? Outcome::HeldByAnother
                                                       : Outcome::Unavailable;
}

QString alreadyOpenWarning(const QString& folder) {
    return QStringLiteral("THE CAMPAIGN IN %1 IS ALREADY OPEN IN ANOTHER WINDOW.")
        .arg(QDir::toNativeSeparators(folder));
}

}  // namespace marvek
