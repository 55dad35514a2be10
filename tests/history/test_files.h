// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace marvek::testing {

// What a test does to the files of a data folder outside the program.

// The bytes of the file, or "(none)" where there is none to read, so that a missing file is
// never taken for an empty one.
QByteArray contentOf(const QString& path);

// Runs `statements` in order on the SQLite file `file` through a connection of the test's own,
// up to the first that fails: what went wrong, or nothing when every one ran.
QString runStatements(const QString& file, const QStringList& statements);

// The rows of a CSV file without its header, split at the commas (for files whose texts have
// none); nothing where there is no file.
QList<QList<QByteArray>> csvRows(const QString& file);

}  // namespace marvek::testing
