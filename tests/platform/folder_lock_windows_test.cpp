// SPDX-License-Identifier: GPL-3.0-or-later
// The folder lock where only Windows can put things: file attributes.
#include <windows.h>

#include <gtest/gtest.h>

#include <QDir>

#include "platform/hostile_lock_files.h"

namespace marvek::testing {
namespace {

// Leaves a lock file naming another host and then gives it Windows attributes, for the rows of
// HostileLockFileTest, whose body is in folder_lock_test.cpp. The bytes are written first because
// a read-only file refuses to be opened for writing. A failure of either step comes back as text
// and skips the row.
QString withAttributes(const QString& path, DWORD attributes) {
    if (QString problem = writeBytes(path, "4242\nmarvek-general\nanother-host\n");
        !problem.isEmpty())
        return problem;
    return SetFileAttributesW(QDir::toNativeSeparators(path).toStdWString().c_str(), attributes)
               ? QString()
               : QStringLiteral("SetFileAttributesW failed");
}

const HostileLockFile windowsOnly[] = {
    {"ReadOnly", [](const QString& path) { return withAttributes(path, FILE_ATTRIBUTE_READONLY); }},
    {"HiddenSystemReadOnly",
     [](const QString& path) {
         return withAttributes(
             path, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
     }},
};
INSTANTIATE_TEST_SUITE_P(Windows, HostileLockFileTest, ::testing::ValuesIn(windowsOnly), rowName);

}  // namespace
}  // namespace marvek::testing
