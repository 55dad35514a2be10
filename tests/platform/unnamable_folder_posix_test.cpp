// SPDX-License-Identifier: GPL-3.0-or-later
// The real program started in a folder whose name is not UTF-8: it refuses, naming the folder
// with the bytes escaped, and leaves it as it was.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The names in the folder, read by its bytes.
QList<QByteArray> entries(const QByteArray& folder) {
    QList<QByteArray> names;
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return {"(cannot be listed)"};
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

TEST(UnnamableFolderTest, TheExportIsRefusedNamingTheFolderAndNothingIsWritten) {
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) +
                              "/camp\xff"
                              "aign";
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    // A folder of the name as the toolkit reads it, where a wrong reading would write.
    ASSERT_TRUE(QDir().mkdir(QFile::decodeName(folder)));

    QProcess program;
    program.setProgram(QStringLiteral(MARVEK_PROGRAM));
    program.setArguments({QStringLiteral("--export-history"), QStringLiteral("out")});
    program.setChildProcessModifier([folder] {
        if (::chdir(folder.constData()) != 0)
            ::_exit(99);
    });
    program.start();
    ASSERT_TRUE(program.waitForFinished(60000));

    EXPECT_EQ(program.exitCode(), 1);
    const QString said = QString::fromUtf8(program.readAllStandardError());
    EXPECT_TRUE(said.contains(QStringLiteral("/camp\\xffaign"))) << qPrintable(said);
    EXPECT_TRUE(said.contains(QStringLiteral("not valid text"))) << qPrintable(said);
    EXPECT_EQ(entries(folder), QList<QByteArray>());
    EXPECT_EQ(entries(QFile::encodeName(QFile::decodeName(folder))), QList<QByteArray>());
}

}  // namespace
