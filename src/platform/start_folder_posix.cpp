// SPDX-License-Identifier: GPL-3.0-or-later
#include <errno.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "platform/start_folder.h"

namespace marvek::native {

StartFolder startFolder() {
    StartFolder folder;
    folder.path = QDir::currentPath();
    QByteArray name(4096, Qt::Uninitialized);
    while (::getcwd(name.data(), static_cast<size_t>(name.size())) == nullptr) {
        if (errno != ERANGE)
            return folder;  // gone, or not to be read: the toolkit's name is all there is
        name.resize(name.size() * 2);
    }
    name.truncate(static_cast<qsizetype>(qstrlen(name.constData())));
    // The toolkit names files by their UTF-8 text: a name that does not come back as it
    // was names another file.
    if (QFile::encodeName(QFile::decodeName(name)) != name)
        folder.unnamableAs = escapedUtf8(name);
    return folder;
}

}  // namespace marvek::native
