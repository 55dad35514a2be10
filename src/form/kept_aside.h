// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <initializer_list>

// A file that cannot serve as it is (a damaged sav.dat, hof.dat or history.db, or another
// program's file under one of their names) is never deleted: it is renamed beside itself to a
// name that says why and that nothing holds yet, "<name>.<why>", or, when an earlier one holds
// that, "<name>.<why>-<yyyy-MM-dd-HHmmss>" ("-2", "-3" and on within the same second).
namespace marvek {

inline const QString damagedAside = QStringLiteral("damaged");

// The name keepAside() would give the file at `path` now; empty when none is free.
QString asideName(const QString& path, const QString& why);

// Renames `path` to asideName() and each of its companions that exists ("<path><suffix>", as a
// database's journal) to that name with the same suffix. Returns the name it was given, or
// empty with `error` set when no name was free or the system refused.
QString keepAside(const QString& path, const QString& why, QString* error,
                  std::initializer_list<const char*> companionSuffixes = {});

}  // namespace marvek
