// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <ostream>

namespace marvek::testing {

inline const QString lockFileName = QStringLiteral(".marvek-general.lock");

// Something left in the lock file's place: by a program that died, by another host, by hand.
struct HostileLockFile {
    const char* name;
    // Puts it at `path`; a problem, or empty.
    QString (*make)(const QString& path);
};

inline void PrintTo(const HostileLockFile& row, std::ostream* out) {
    *out << row.name;
}

// Each is taken over, and the lock taken then keeps every other program out. The rows are
// instantiated per system (folder_lock_test.cpp and the files named for a system).
class HostileLockFileTest : public ::testing::TestWithParam<HostileLockFile> {
protected:
    QString folder() const { return dir_.path(); }
    QString lockFile() const { return dir_.filePath(lockFileName); }

private:
    QTemporaryDir dir_;
};

inline std::string rowName(const ::testing::TestParamInfo<HostileLockFile>& info) {
    return info.param.name;
}

// Writes `bytes` as the file at `path`: a problem, or empty.
QString writeBytes(const QString& path, const QByteArray& bytes);

}  // namespace marvek::testing
