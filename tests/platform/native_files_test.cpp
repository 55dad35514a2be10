// SPDX-License-Identifier: GPL-3.0-or-later
// The system's own file calls of the data files, in plain folders, under names with letters
// beyond ASCII and under a path longer than the 260 characters of old Windows calls.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/native_files.h"

namespace marvek::native {
namespace {

using Result = BoundedRead::Result;

struct Place {
    const char* name;
    QString folder;  // below the temporary folder
    QString file;
};

void PrintTo(const Place& place, std::ostream* out) {
    *out << place.name;
}

// Each part has 36 characters, so seven parts and six slashes make 258. With "/sav.dat" that is
// 266, beyond 260 even before the temporary folder's own path is added, while each single name
// stays short enough for usual filesystems.
QString longFolder() {
    QStringList parts;
    for (int i = 0; i < 7; ++i)
        parts.push_back(QStringLiteral("campaign-folder-%1-of-a-long-way-down").arg(i));
    return parts.join(u'/');
}

class NativeFilesTest : public ::testing::TestWithParam<Place> {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can rely on folder_
    // being there.
    void SetUp() override {
        ASSERT_TRUE(QDir(dir_.path()).mkpath(GetParam().folder));
        folder_ = QDir(dir_.path()).filePath(GetParam().folder);
    }
    // The suffix is simply appended to the name: ".new" gives a neighbour of the file, "/inside"
    // an entry below it when it is a folder.
    QString file(const QString& suffix = QString()) const {
        return QDir(folder_).filePath(GetParam().file + suffix);
    }
    // The ASSERT macros need a function that returns void, so nothing is handed back here.
    static void write(const QString& path, const QByteArray& bytes) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << qPrintable(out.errorString());
        ASSERT_EQ(out.write(bytes), bytes.size());
    }
    static QByteArray read(const QString& path) {
        QFile in(path);
        // The text tells a file that cannot be read from an empty one.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(cannot be read)");
    }
    QString folder_;

private:
    QTemporaryDir dir_;
};

TEST_P(NativeFilesTest, ReadsOnlyARegularFileWithinTheBound) {
    // The content is 6 and 10 bytes, 16 in all. A bound of 16 reads it, so the bound is inclusive,
    // and the line ends come back unchanged.
    write(file(), "ANNA\r\nMARVEK I\r\n");
    const BoundedRead read = readRegularFile(file(), 16);
    EXPECT_EQ(read.result, Result::Read) << qPrintable(read.error);
    EXPECT_EQ(read.bytes, QByteArray("ANNA\r\nMARVEK I\r\n"));
    EXPECT_EQ(entryType(file(), 16), Result::Read);

    // One byte less is enough to be refused, and entryType has to judge as readRegularFile does
    // without giving the content.
    EXPECT_EQ(readRegularFile(file(), 15).result, Result::TooLarge);
    EXPECT_EQ(entryType(file(), 15), Result::TooLarge);
    EXPECT_EQ(readRegularFile(folder_, 16).result, Result::NotRegular);
    EXPECT_EQ(entryType(folder_, 16), Result::NotRegular);
    EXPECT_EQ(readRegularFile(file(QStringLiteral(".none")), 16).result, Result::Missing);
    EXPECT_EQ(entryType(file(QStringLiteral(".none")), 16), Result::Missing);
    // A missing folder on the way counts as Missing too, not as a failure.
    EXPECT_EQ(readRegularFile(QDir(folder_).filePath(QStringLiteral("none/sav.dat")), 16).result,
              Result::Missing);
}

TEST_P(NativeFilesTest, RenamesOverAnExistingFile) {
    write(file(QStringLiteral(".new")), "new");
    write(file(), "old");
    ASSERT_TRUE(renameReplacing(file(QStringLiteral(".new")), file())) << qPrintable(lastError());
    EXPECT_EQ(read(file()), QByteArray("new"));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral(".new"))));

    // The first rename used up the source, so this one must fail. It has to say why and leave the
    // target as it was.
    EXPECT_FALSE(renameReplacing(file(QStringLiteral(".new")), file()));
    EXPECT_FALSE(lastError().isEmpty());
    EXPECT_EQ(read(file()), QByteArray("new"));
}

// A folder in a data file's place is kept aside under a free name, as a damaged file is.
TEST_P(NativeFilesTest, MovesAFolderToAFreeName) {
    // renameReplacing is used for folders as well: the content moves along, and the old name is
    // free afterwards.
    ASSERT_TRUE(QDir().mkdir(file()));
    write(file(QStringLiteral("/inside")), "kept");
    ASSERT_TRUE(renameReplacing(file(), file(QStringLiteral(".damaged"))))
        << qPrintable(lastError());
    EXPECT_FALSE(QFileInfo::exists(file()));
    EXPECT_EQ(read(file(QStringLiteral(".damaged/inside"))), QByteArray("kept"));
}

TEST_P(NativeFilesTest, LinksAFileOnlyWhileItHasOneName) {
    write(file(), "content");
    write(file(QStringLiteral(".link")), "left by a save cut short");
    // The name for the link is already taken by a leftover, which the call has to replace.
    ASSERT_TRUE(linkIfSingleNamed(file(), file(QStringLiteral(".link"))))
        << qPrintable(lastError());
    EXPECT_EQ(read(file(QStringLiteral(".link"))), QByteArray("content"));
    // Now it has two: a third would change with every write through the second.
    EXPECT_FALSE(linkIfSingleNamed(file(), file(QStringLiteral(".third"))));
    // The refusal comes before anything is made, so no third name is left behind.
    EXPECT_FALSE(QFile::exists(file(QStringLiteral(".third"))));
}

const Place places[] = {
    {"Plain", QStringLiteral("campaign"), QStringLiteral("sav.dat")},
    {"LettersBeyondAscii", QStringLiteral("Jörg's Feldzüge ☆ 戦役"),
     QStringLiteral("sav-Ωmega.dat")},
    {"PathLongerThan260", longFolder(), QStringLiteral("sav.dat")},
};
// Every test runs once for each place, in a temporary folder of its own. The row names stay plain
// ASCII because they become part of the tests' names, whatever letters the folders have.
INSTANTIATE_TEST_SUITE_P(Places, NativeFilesTest, ::testing::ValuesIn(places),
                         [](const ::testing::TestParamInfo<Place>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace marvek::native
