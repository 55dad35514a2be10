// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtGlobal>

#include "platform/settings_place.h"

namespace marvek::native {

// Empty without looking for the marker, so one lying there changes nothing.
QString portableSettingsFile(const QString& programFolder) {
    Q_UNUSED(programFolder);
    return {};
}

}  // namespace marvek::native
