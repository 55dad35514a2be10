// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/installed_places.h"

namespace marvek::native {

QStringList installedDataFolders() {
    return {};
}

}  // namespace marvek::native
