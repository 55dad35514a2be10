// SPDX-License-Identifier: GPL-3.0-or-later
// A history in a folder the program cannot write (a read-only mount, another user's folder)
// is read whole, as the history window reads it, and exported by the program: each in a
// process of its own, whatever the program left beside history.db and whatever characters the
// folder's name holds. A copy on a read-only medium is restored.

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "history/history_csv.h"
#include "history_fixture.h"
#include "robustness/fault_places.h"
#include "support/table_row_printer.h"
#include "test_files.h"

namespace marvek::testing {
namespace {

enum class Keeper {
    ReadOnlyMount,       // which the program's user cannot write either
    AnotherUsersFolder,  // root's, mode 0555, and the processes run as nobody
};

// What the program left beside history.db.
enum class Left {
    Nothing,          // closed as the program closes it
    JournalAndIndex,  // cut short: the -wal holds the battles, the -shm its index
    JournalAlone,     // the -wal holds the battles, and no -shm is there
    WriteCutShort,    // closed, then another write killed: a -journal holds what it undoes
};

struct ReadOnlyCase {
    const char* name;
    Keeper keeper;
    Left left;
};
MARVEK_PRINT_AS_TABLE_ROW(ReadOnlyCase)

const ReadOnlyCase readOnlyCases[] = {
    {"ReadOnlyMount", Keeper::ReadOnlyMount, Left::Nothing},
    {"ReadOnlyMountJournalAndIndex", Keeper::ReadOnlyMount, Left::JournalAndIndex},
    {"ReadOnlyMountJournalAlone", Keeper::ReadOnlyMount, Left::JournalAlone},
    {"ReadOnlyMountWriteCutShort", Keeper::ReadOnlyMount, Left::WriteCutShort},
    {"AnotherUsersFolder", Keeper::AnotherUsersFolder, Left::Nothing},
    {"AnotherUsersFolderJournalAlone", Keeper::AnotherUsersFolder, Left::JournalAlone},
};

// Characters that mean something in a URI, and in SQLite's.
const QString oddName = QStringLiteral("records ?mode=rw#%41&x=1;[1]");

const QStringList exportNames{history::campaignsCsvName, history::battlesCsvName,
                              history::scenariosCsvName};

struct Finished {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// Runs `program` in `folder`, as nobody where `asNobody`.
Finished run(const QString& program, const QStringList& arguments, const QString& folder,
             bool asNobody) {
    QProcess process;
    process.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // No window: the export needs none.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    process.setProcessEnvironment(environment);
    if (asNobody)
        process.start(
            QStringLiteral("setpriv"),
            QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", program} + arguments);
    else
        process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardOutput(),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

bool mayBeReadByAll(const QString& path, mode_t mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

class ReadOnlyFolderFixture : public HistoryFixture {
protected:
    void TearDown() override {
        if (mounted_)
            EXPECT_EQ(robustness::makeWritable(folder_).toStdString(), "");
        else if (!folder_.isEmpty())
            mayBeReadByAll(folder_, 0755);
    }

    // Copies the files of the fixture's folder named `names` into a folder of the odd name.
    void copyInto(const QStringList& names) {
        ASSERT_TRUE(root_.isValid());
        ASSERT_TRUE(mayBeReadByAll(root_.path(), 0755));
        folder_ = QDir(root_.path()).filePath(oddName);
        ASSERT_TRUE(QDir().mkpath(folder_));
        for (const QString& name : names) {
            const QString copy = QDir(folder_).filePath(name);
            ASSERT_TRUE(QFile::copy(path(name), copy)) << name.toStdString();
            ASSERT_TRUE(mayBeReadByAll(copy, 0644));
        }
    }

    // Why the folder could not be made unwritable; empty when it is.
    QString makeUnwritable(Keeper keeper) {
        if (keeper == Keeper::AnotherUsersFolder) {
            if (::geteuid() != 0)
                return QStringLiteral("running a process as another user needs root");
            if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
                return QStringLiteral(
                    "setpriv, which runs a process as another user, is not "
                    "installed");
            return mayBeReadByAll(folder_, 0555) ? QString() : QStringLiteral("chmod failed");
        }
        QString problem = robustness::makeReadOnly(folder_);
        mounted_ = problem.isEmpty() && ::geteuid() == 0;
        return problem;
    }

    QTemporaryDir root_;
    QString folder_;
    bool mounted_ = false;
};

class ReadOnlyFolderTest : public ReadOnlyFolderFixture,
                           public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ReadOnlyFolderTest, TheWindowAndTheExportReadTheWholeHistory) {
    const ReadOnlyCase& row = GetParam();
    // An entered campaign, and one under way with a battle and a retreat.
    setUp(anna());
    record();
    record(3);
    end();
    enter();
    setUp(otto());
    record(2);
    record(5);
    ASSERT_TRUE(store().setCampaignNote(store().campaigns().front().id, "at the front"));
    const QByteArray read =
        history::campaignsCsv(store().campaigns()) + history::battlesCsv(store().allBattles());
    QTemporaryDir exportedHere;
    ASSERT_TRUE(store().exportCsv(exportedHere.path()).ok());

    QStringList names{"history.db", "sav.dat", "hof.dat"};
    if (row.left == Left::Nothing || row.left == Left::WriteCutShort) {
        // The program ends, and SQLite folds its journal into history.db.
        QTemporaryDir elsewhere;
        startIn(elsewhere.path());
        ASSERT_FALSE(QFile::exists(path("history.db-wal")));
    } else {
        // Between two actions the files are at rest: their copy is the program cut short.
        ASSERT_GT(QFileInfo(path("history.db-wal")).size(), 0);
        names << "history.db-wal";
        if (row.left == Left::JournalAndIndex)
            names << "history.db-shm";
    }
    copyInto(names);
    if (HasFatalFailure())
        return;
    if (row.left == Left::WriteCutShort) {
        const Finished cut = run(QStringLiteral(MARVEK_CUT_SHORT_WRITER),
                                 {QDir(folder_).filePath("history.db")}, folder_, false);
        ASSERT_EQ(cut.exitCode, 0) << cut.err.toStdString();
        ASSERT_GT(QFileInfo(QDir(folder_).filePath("history.db-journal")).size(), 0);
        names << "history.db-journal";
    }
    if (const QString problem = makeUnwritable(row.keeper); !problem.isEmpty())
        GTEST_SKIP() << "cannot make the folder unwritable: " << problem.toStdString();
    const bool asNobody = row.keeper == Keeper::AnotherUsersFolder;

    const Finished window = run(QStringLiteral(MARVEK_READING_CHILD), {folder_}, folder_, asNobody);
    EXPECT_EQ(window.exitCode, 0) << window.err.toStdString();
    EXPECT_EQ(window.out.toStdString(), read.toStdString()) << window.err.toStdString();

    QTemporaryDir target;
    ASSERT_TRUE(mayBeReadByAll(target.path(), 0777));
    const Finished exported =
        run(QStringLiteral(MARVEK_PROGRAM), {"--export-history", target.path()}, folder_, asNobody);
    EXPECT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_EQ(exported.err.toStdString(), "");
    for (const QString& name : exportNames)
        EXPECT_EQ(contentOf(QDir(target.path()).filePath(name)).toStdString(),
                  contentOf(QDir(exportedHere.path()).filePath(name)).toStdString())
            << name.toStdString();
    // Nothing was made or changed beside the history.
    names.sort();
    EXPECT_EQ(
        QDir(folder_).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
        names);
}

INSTANTIATE_TEST_SUITE_P(Folders, ReadOnlyFolderTest, ::testing::ValuesIn(readOnlyCases),
                         [](const auto& info) { return std::string(info.param.name); });

using ReadOnlyCopyTest = ReadOnlyFolderFixture;

TEST_F(ReadOnlyCopyTest, ACopyOfTheFileOnAReadOnlyMediumIsRestored) {
    setUp(anna());
    record();
    record();
    // The player's own copy of the file, with the program closed.
    QTemporaryDir elsewhere;
    startIn(elsewhere.path());
    copyInto({"history.db"});
    if (HasFatalFailure())
        return;
    startIn(directory());
    record();
    ASSERT_EQ(store().campaigns().front().battles, 3);
    if (const QString problem = makeUnwritable(Keeper::ReadOnlyMount); !problem.isEmpty())
        GTEST_SKIP() << "cannot make the folder unwritable: " << problem.toStdString();

    EXPECT_EQ(store().restoreFrom(QDir(folder_).filePath("history.db")).toStdString(), "");
    ASSERT_EQ(store().campaigns().size(), 1u);
    EXPECT_EQ(store().battles(store().campaigns().front().id).size(), 2u);
}

TEST_F(ReadOnlyCopyTest, AHistoryThatCannotBeWrittenIsBackedUpElsewhere) {
    setUp(anna());
    record();
    record();
    QTemporaryDir elsewhere;
    startIn(elsewhere.path());
    copyInto({"history.db", "sav.dat"});
    if (HasFatalFailure())
        return;
    if (const QString problem = makeUnwritable(Keeper::ReadOnlyMount); !problem.isEmpty())
        GTEST_SKIP() << "cannot make the folder unwritable: " << problem.toStdString();
    startIn(folder_);

    const QString backup = QDir(elsewhere.path()).filePath("backup.db");
    EXPECT_EQ(store().backUp(backup).toStdString(), "");
    startIn(elsewhere.path());
    EXPECT_EQ(store().restoreFrom(backup).toStdString(), "");
    ASSERT_EQ(store().campaigns().size(), 1u);
    EXPECT_EQ(store().battles(store().campaigns().front().id).size(), 2u);
}

}  // namespace
}  // namespace marvek::testing
