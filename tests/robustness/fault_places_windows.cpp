// SPDX-License-Identifier: GPL-3.0-or-later
// The fault places on Windows, where the tests run under Wine: none can be made there, and each
// says why, so that the tests that need one skip with the reason.
#include "robustness/fault_places.h"

namespace marvek::robustness {

QString mountTinyFilesystem(const QString&, int) {
    return QStringLiteral("Windows mounts no tmpfs: a small full disk cannot be made here");
}

QString fillFilesystem(const QString&) {
    return QStringLiteral("without a small filesystem, filling one would fill the whole disk");
}

QString makeReadOnly(const QString&) {
    return QStringLiteral(
        "a folder cannot refuse new files here: its read-only attribute does not stop them, and "
        "Wine keeps no access lists");
}

QString makeWritable(const QString&) {
    return {};
}

void unmount(const QString&) {}

}  // namespace marvek::robustness
