// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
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

}  // namespace marvek::testing
