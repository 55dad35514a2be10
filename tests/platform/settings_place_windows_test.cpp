// SPDX-License-Identifier: GPL-3.0-or-later
// Where a copy of the program on Windows keeps its settings: beside itself when it carries the
// portable marker and may write there, in the registry otherwise.
#include <windows.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/settings_place.h"

namespace marvek::native {
namespace {

bool make(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

TEST(SettingsPlaceTest, BesideAPortableCopyInTheRegistryForOthers) {
    QTemporaryDir program;
    const QDir folder(program.path());
    const QString ini = folder.filePath(QStringLiteral("marvek-general.ini"));
    EXPECT_EQ(portableSettingsFile(program.path()), QString());  // an installed copy

    ASSERT_TRUE(make(folder.filePath(QStringLiteral("portable.txt"))));
    EXPECT_EQ(portableSettingsFile(program.path()), ini);
    EXPECT_FALSE(QFile::exists(ini));  // told without writing the settings
    EXPECT_EQ(QDir(program.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("portable.txt")});

    // Settings that cannot be written there go to the registry rather than be lost.
    ASSERT_TRUE(make(ini));
    EXPECT_EQ(portableSettingsFile(program.path()), ini);
    const std::wstring name = QDir::toNativeSeparators(ini).toStdWString();
    ASSERT_TRUE(SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(portableSettingsFile(program.path()), QString());
    SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);

    // A folder named as the marker is no marker.
    QTemporaryDir other;
    ASSERT_TRUE(QDir(other.path()).mkdir(QStringLiteral("portable.txt")));
    EXPECT_EQ(portableSettingsFile(other.path()), QString());
}

}  // namespace
}  // namespace marvek::native
