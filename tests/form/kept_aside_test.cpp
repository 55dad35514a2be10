// SPDX-License-Identifier: GPL-3.0-or-later
// A file that cannot serve is renamed beside itself, never deleted, and its journal goes with
// it, whichever file it is.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "form/kept_aside.h"

namespace marvek::testing {
namespace {

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The marker tells a file that cannot be opened from one that is empty.
QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

TEST(KeptAside, AFileAndItsJournalTakeTheFirstFreeNameThatSaysWhy) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("history.db");
    QString error;

    write(file, "FIRST");
    write(file + "-wal", "FIRST JOURNAL");
    // The reason is appended to the file's name, and the journal's suffix follows the new name,
    // which keeps the two a pair. No -shm file was written, so a listed companion that is absent
    // does not stop the move.
    EXPECT_EQ(keepAside(file, "not-history", &error, {"-wal", "-shm"}),
              dir.filePath("history.db.not-history"));
    EXPECT_EQ(read(dir.filePath("history.db.not-history")), "FIRST");
    EXPECT_EQ(read(dir.filePath("history.db.not-history-wal")), "FIRST JOURNAL");

    // A later one beside the earlier, under its date and time.
    write(file, "SECOND");
    write(file + "-wal", "SECOND JOURNAL");
    const QString later = keepAside(file, "not-history", &error, {"-wal", "-shm"});
    // The first name is taken, so the date and six digits of time are added, in the form
    // 2001-02-03-040506.
    const QRegularExpression dated("/history\\.db\\.not-history-\\d{4}-\\d\\d-\\d\\d-\\d{6}$");
    EXPECT_TRUE(dated.match(later).hasMatch()) << later.toStdString();
    EXPECT_EQ(read(later), "SECOND");
    EXPECT_EQ(read(later + "-wal"), "SECOND JOURNAL");
    EXPECT_EQ(read(dir.filePath("history.db.not-history")), "FIRST");
    // Two files with a journal each make four, so nothing remains under the original names.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4);
}

TEST(KeptAside, AFileThatIsNotThereIsNotKept) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    // Failure is told by an empty path together with a text in error, and nothing is created in
    // the folder.
    EXPECT_EQ(keepAside(dir.filePath("sav.dat"), damagedAside, &error), QString());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace marvek::testing
