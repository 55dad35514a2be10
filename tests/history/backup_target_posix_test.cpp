// SPDX-License-Identifier: GPL-3.0-or-later
// "Back up history…" onto one of the program's own files, by whatever name leads to it, or onto
// anything but a regular file: refused with the reason before anything is written, and the
// history goes on recording. Links and pipes as POSIX makes them.

#include <sys/stat.h>
#include <unistd.h>

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include "history_fixture.h"
#include "support/table_row_printer.h"
#include "test_files.h"

namespace marvek::testing {
namespace {

struct BackupTarget {
    const char* name;
    // Makes what the target names (in the data folder `data` or the folder `elsewhere`) and
    // gives the target.
    std::function<QString(const QDir& data, const QDir& elsewhere)> make;
    const char* reason;  // what the refusal says; empty for a target that is written
};
MARVEK_PRINT_AS_TABLE_ROW(BackupTarget)

std::function<QString(const QDir&, const QDir&)> inData(const char* name) {
    return [name](const QDir& data, const QDir&) { return data.filePath(QLatin1String(name)); };
}

// A symbolic link in the other folder named `link`, to `to` in the data folder.
std::function<QString(const QDir&, const QDir&)> linkTo(const char* to,
                                                        const char* link = "link.db") {
    return [to, link](const QDir& data, const QDir& elsewhere) {
        const QString target = elsewhere.filePath(QLatin1String(link));
        EXPECT_EQ(::symlink(QFile::encodeName(data.filePath(QLatin1String(to))).constData(),
                            QFile::encodeName(target).constData()),
                  0);
        return target;
    };
}

const char* const ownFile = "it is the program's own ";

const BackupTarget targets[] = {
    {"TheHistory", inData("history.db"), ownFile},
    {"ItsWal", inData("history.db-wal"), ownFile},
    {"ItsShm", inData("history.db-shm"), ownFile},
    {"ItsJournal", inData("history.db-journal"), ownFile},
    {"TheCampaign", inData("sav.dat"), ownFile},
    {"TheHallOfFame", inData("hof.dat"), ownFile},
    {"TheCampaignsBackup", inData("sav.dat.bak"), ownFile},
    {"TheHallOfFamesBackup", inData("hof.dat.bak"), ownFile},
    {"AnotherSpellingOfTheFolder",
     inData("./../"
            "DATA/sav.dat"),
     ownFile},
    {"TheNameInCapitals", inData("HISTORY.DB"), ownFile},
    {"ALinkToTheHistory", linkTo("history.db"), ownFile},
    {"ALinkToTheFolder",
     [](const QDir& data, const QDir& elsewhere) {
         EXPECT_EQ(::symlink(QFile::encodeName(data.absolutePath()).constData(),
                             QFile::encodeName(elsewhere.filePath("folder")).constData()),
                   0);
         return elsewhere.filePath("folder/history.db-journal");
     },
     ownFile},
    {"AHardLinkOfTheCampaign",
     [](const QDir& data, const QDir& elsewhere) {
         const QString target = elsewhere.filePath("hard.db");
         EXPECT_EQ(::link(QFile::encodeName(data.filePath("sav.dat")).constData(),
                          QFile::encodeName(target).constData()),
                   0);
         return target;
     },
     ownFile},
    {"AFolder",
     [](const QDir&, const QDir& elsewhere) {
         EXPECT_TRUE(elsewhere.mkdir("folder.db"));
         return elsewhere.filePath("folder.db");
     },
     "it is a folder"},
    {"APipe",
     [](const QDir&, const QDir& elsewhere) {
         const QString target = elsewhere.filePath("pipe.db");
         EXPECT_EQ(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
         return target;
     },
     "it is not a regular file"},
    {"ALinkToAPipe",
     [](const QDir& data, const QDir& elsewhere) {
         EXPECT_EQ(::mkfifo(QFile::encodeName(elsewhere.filePath("pipe")).constData(), 0600), 0);
         return linkTo("../elsewhere/pipe")(data, elsewhere);
     },
     "it is not a regular file"},
    // The names are the program's only in its own folder.
    {"AHistoryElsewhere",
     [](const QDir&, const QDir& elsewhere) { return elsewhere.filePath("history.db"); }, ""},
    {"ABackupOfThatName", inData("history.db.bak"), ""},
};

class BackupTargetTest : public HistoryFixture,
                         public ::testing::WithParamInterface<BackupTarget> {};

// Every file under `folder` with its bytes, the journals of the history open there left out
// (SQLite writes them as it pleases).
QMap<QString, QByteArray> filesUnder(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        const QString name = entry.filePath().mid(folder.size());
        const bool journal =
            name.endsWith(QLatin1String("-wal")) || name.endsWith(QLatin1String("-shm"));
        const bool regular = entry.isFile() && !entry.isSymLink();
        files.insert(name, regular && !journal ? contentOf(entry.filePath()) : QByteArray());
    }
    return files;
}

TEST_P(BackupTargetTest, IsRefusedWithTheReasonBeforeAnythingIsWritten) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir top(root.path());
    ASSERT_TRUE(top.mkdir("DATA") && top.mkdir("elsewhere"));
    startIn(top.filePath("DATA"));
    setUp(anna());
    record();
    record();  // sav.dat.bak now holds the first battle
    const QString target =
        GetParam().make(QDir(top.filePath("DATA")), QDir(top.filePath("elsewhere")));
    ASSERT_FALSE(HasFailure());
    const QMap<QString, QByteArray> before = filesUnder(root.path());

    const QString reason = store().backUp(target);
    if (*GetParam().reason == '\0') {
        EXPECT_EQ(reason, QString());
        EXPECT_EQ(store().examineCopy(target).battles, 2);
        return;
    }
    EXPECT_TRUE(reason.startsWith(QLatin1String(GetParam().reason))) << reason.toStdString();
    EXPECT_EQ(filesUnder(root.path()), before);

    record();
    restart();
    ASSERT_EQ(store().campaigns().size(), 1u);
    EXPECT_EQ(store().campaigns().front().battles, 3);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Targets, BackupTargetTest, ::testing::ValuesIn(targets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace marvek::testing
