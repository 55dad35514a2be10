// SPDX-License-Identifier: GPL-3.0-or-later
// What only Windows has in a data file's place: devices, files held open without sharing,
// read-only attributes, and a save of a file another program keeps open.
#include <windows.h>

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "form/data_files.h"
#include "form/line_file.h"
#include "platform/native_files.h"

namespace marvek::native {
namespace {

using Result = BoundedRead::Result;

std::wstring wide(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

QString written(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("sav.dat"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

TEST(WindowsFilesTest, ADeviceIsNeverOpened) {
    for (const QString& device : {QStringLiteral("\\\\.\\NUL"), QStringLiteral("//./CON"),
                                  QStringLiteral("\\\\.\\pipe\\marvek-general-none")}) {
        EXPECT_EQ(readRegularFile(device, 1024).result, Result::NotRegular) << qPrintable(device);
        EXPECT_EQ(entryType(device, 1024), Result::NotRegular) << qPrintable(device);
    }
}

// The toolkit names files as "\\?\C:\...": there "NUL" is a name like any other, not the
// device, and a data folder may hold a file of that name.
TEST(WindowsFilesTest, ADeviceNameInAFolderIsAnOrdinaryName) {
    QTemporaryDir dir;
    EXPECT_EQ(readRegularFile(dir.filePath(QStringLiteral("NUL")), 1024).result, Result::Missing);
    EXPECT_EQ(readRegularFile(dir.filePath(QStringLiteral("CON")), 1024).result, Result::Missing);
}

TEST(WindowsFilesTest, AFileHeldWithoutSharingFailsAndSaysWhy) {
    QTemporaryDir dir;
    const QString path = written(dir, "ANNA\r\n");
    ASSERT_FALSE(path.isEmpty());
    const HANDLE held = CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const BoundedRead read = readRegularFile(path, 1024);
    // Its type and size can still be told: it is a regular file.
    const Result type = entryType(path, 1024);
    CloseHandle(held);

    EXPECT_EQ(read.result, Result::Failed);
    EXPECT_FALSE(read.error.isEmpty());
    EXPECT_EQ(type, Result::Read);
    EXPECT_EQ(readRegularFile(path, 1024).bytes, QByteArray("ANNA\r\n"));
}

TEST(WindowsFilesTest, AReadOnlyFileIsReadAndLinked) {
    QTemporaryDir dir;
    const QString path = written(dir, "ANNA\r\n");
    ASSERT_FALSE(path.isEmpty());
    ASSERT_TRUE(SetFileAttributesW(wide(path).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(readRegularFile(path, 1024).bytes, QByteArray("ANNA\r\n"));
    EXPECT_TRUE(linkIfSingleNamed(path, path + QStringLiteral(".bak.new")));
    SetFileAttributesW(wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Only a file that is there, a file and writable, can be held by another program.
TEST(WindowsFilesTest, OnlyAWritableFileMayBeReplacedSoon) {
    QTemporaryDir dir;
    const QString path = written(dir, "ANNA\r\n");
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(replaceMayWorkSoon(path));
    EXPECT_FALSE(replaceMayWorkSoon(dir.filePath(QStringLiteral("none"))));
    EXPECT_FALSE(replaceMayWorkSoon(dir.path()));
    ASSERT_TRUE(SetFileAttributesW(wide(path).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(replaceMayWorkSoon(path));
    SetFileAttributesW(wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A reason that names the file names it as Windows does.
TEST(WindowsFilesTest, AReadOnlyFileIsRefusedNamedWithBackslashes) {
    QTemporaryDir dir;
    const QString path = written(dir, "OLD\r\n");
    ASSERT_FALSE(path.isEmpty());
    ASSERT_TRUE(SetFileAttributesW(wide(path).c_str(), FILE_ATTRIBUTE_READONLY));
    QString error;
    EXPECT_FALSE(writeLineFile(path, {"NEW"}, &error));
    SetFileAttributesW(wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
    EXPECT_FALSE(error.contains(u'/')) << error.toStdString();
}

// A reader that does not let go: the save gives up, says why and leaves the old file alone.
TEST(WindowsFilesTest, ASaveOfAFileHeldOpenFailsAndKeepsTheOldOne) {
    QTemporaryDir dir;
    const QString path = written(dir, "OLD\r\n");
    ASSERT_FALSE(path.isEmpty());
    QFile reader(path);
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    QString error;
    EXPECT_FALSE(writeLineFile(path, {"NEW"}, &error));
    reader.close();
    // The system's words alone ("Access denied.") would leave the player wondering why.
    EXPECT_TRUE(error.startsWith(QStringLiteral("Access denied"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral(
        "another program, such as a virus scanner or a sync tool, may have the file open")))
        << error.toStdString();
    EXPECT_EQ(readRegularFile(path, 1024).bytes, QByteArray("OLD\r\n"));
    // What the save left (the backup's second name, which Windows does not remove while the
    // file is held) goes at the next start.
    removeLeftovers(dir.path(), QDateTime::currentDateTime().addSecs(1));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("sav.dat")});
}

}  // namespace
}  // namespace marvek::native
