// SPDX-License-Identifier: GPL-3.0-or-later
#include "robustness/fault_places.h"

#include <QDir>
#include <QFile>

namespace marvek::robustness {

bool canWriteInto(const QString& dir) {
    // Unbuffered, so a full filesystem shows in the count that write() returns; opening alone can
    // succeed with no room left for bytes.
    QFile probe(QDir(dir).filePath(QStringLiteral(".probe")));
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const bool written = probe.write("probe", 5) == 5;
    probe.close();
    probe.remove();
    return written;
}

}  // namespace marvek::robustness
