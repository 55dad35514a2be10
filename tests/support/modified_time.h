// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

namespace marvek::testing {

// Sets when the file or folder at `path` was last changed; "" when done, else why not. A
// folder too, which the toolkit cannot open to set its time.
QString setModified(const QString& path, const QDateTime& when);

}  // namespace marvek::testing
