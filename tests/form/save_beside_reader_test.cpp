// SPDX-License-Identifier: GPL-3.0-or-later
// A data file saved while another reader has it open: Windows cannot replace a file while it
// is open, POSIX can; either way the save lands once the reader lets go, as when the command
// line's export reads sav.dat beside a running window.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <future>
#include <thread>

#include "form/line_file.h"

namespace marvek {
namespace {

using namespace std::chrono_literals;

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot be read)");
}

TEST(SaveBesideReaderTest, ReplacesAFileAReaderHoldsForAMoment) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sav.dat"));
    ASSERT_TRUE(writeLineFile(path, {"OLD"}, nullptr));
    std::promise<bool> opened;
    // The reader opens the file as Qt does, sharing it for reading and writing only.
    std::thread reader([&path, &opened] {
        QFile file(path);
        opened.set_value(file.open(QIODevice::ReadOnly));
        std::this_thread::sleep_for(100ms);
    });
    const bool readerOpened = opened.get_future().get();
    QString error;
    const bool saved = writeLineFile(path, {"NEW"}, &error);
    reader.join();
    ASSERT_TRUE(readerOpened);
    EXPECT_TRUE(saved) << qPrintable(error);
    EXPECT_EQ(contentOf(path), QByteArray("NEW\r\n"));
    EXPECT_EQ(contentOf(backupPath(path)), QByteArray("OLD\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("sav.dat"), QStringLiteral("sav.dat.bak")}));
}

}  // namespace
}  // namespace marvek
