// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QStandardPaths>

#include "platform/installed_places.h"

namespace marvek::native {

// The toolkit's folders come first, in its own order, and the install prefix's last; none is
// checked to exist, and one named twice stays twice.
QStringList installedDataFolders() {
    QStringList folders;
    for (const QString& shared :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders.append(QDir(shared).filePath(QStringLiteral("marvek-general")));
    folders.append(QStringLiteral(MARVEK_INSTALL_DATADIR));
    return folders;
}

}  // namespace marvek::native
