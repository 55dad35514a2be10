// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "platform/folder_lock.h"

namespace marvek {

// One program per data folder: two windows on one campaign would each save over the other's
// battles. The lock is held by the system for the program's life, on a file in the data folder
// that is removed when it ends; one left by a program that died (killed, or a power cut), or
// anything else in its place, is taken over.
class DataFolderLock {
public:
    static inline const QString fileName = QStringLiteral(".marvek-general.lock");

    explicit DataFolderLock(const QString& folder);

    // Unavailable: no lock file can be made (a read-only folder, a full disk). The program
    // goes on, since it cannot save there either and says so at every save; where the system
    // locks the folder itself, a second program is still kept out.
    using Outcome = native::FolderLock::Outcome;
    Outcome take() { return lock_.take(); }

    QString path() const { return lock_.path(); }

private:
    native::FolderLock lock_;
};

// The warning of a second start in a folder already open.
QString alreadyOpenWarning(const QString& folder);

// The warning of a start in a folder whose name is not text, shown as `escapedName`.
QString unnamableFolderWarning(const QString& escapedName);

}  // namespace marvek
