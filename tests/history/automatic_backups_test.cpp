// SPDX-License-Identifier: GPL-3.0-or-later
// The automatic backups: when they are taken and which are kept, and real runs on real files.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <memory>

#include "backup_checks.h"
#include "history/automatic_backups.h"
#include "history/backup_folder.h"
#include "history_fixture.h"
#include "robustness/fault_places.h"
#include "test_files.h"

namespace marvek::testing {
namespace {

using history::AutomaticBackups;
using history::BackupFolder;
using history::SizedBackup;

// Checks the backup rules first as plain calculations and then on real files. The policy tests
// turn short texts into moments and ask backupsToPrune and runBackupDue for their decisions, with
// no folder involved. The fixture tests play campaigns through the program's parts with an
// AutomaticBackups object attached to the store, wait for it with finish(), and then read the
// backup folder. They make backups look old by their folder names, because a backup's time is
// taken from its name.
QDateTime at(const char* text) {
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm"));
}

// One row of the pruning table: the backups that exist, the present moment and the history's size
// go in, and the backups that must be deleted come out.
struct PruneCase {
    const char* name;
    std::vector<std::pair<const char*, qint64>> backups;  // taken, bytes
    const char* now;
    qint64 historyBytes;
    std::vector<const char*> deleted;  // taken, oldest first
};

// Makes backups an hour apart starting at 10:00, so a count of 10 gives 10:00 to 19:00. The hour
// is 10 + n, so a count above 14 would pass 23:00 and no longer give a valid time.
std::vector<std::pair<const char*, qint64>> sameDay(int count, const char* day, qint64 bytes) {
    // The result holds bare pointers into these texts, so the texts must outlive the call. They
    // stay for the whole run, and when the vector grows the QByteArrays move but their character
    // data does not.
    static std::vector<QByteArray> texts;
    std::vector<std::pair<const char*, qint64>> backups;
    for (int n = 0; n < count; ++n) {
        texts.push_back(QByteArray(day) +
                        QByteArray(" %1:00").replace("%1", QByteArray::number(10 + n)));
        backups.emplace_back(texts.back().constData(), bytes);
    }
    return backups;
}

// Appends the lists in the order given, copying the pointers and not the texts they point to.
template <typename... Lists>
std::vector<std::pair<const char*, qint64>> joined(const Lists&... lists) {
    std::vector<std::pair<const char*, qint64>> all;
    (all.insert(all.end(), lists.begin(), lists.end()), ...);
    return all;
}

TEST(AutomaticBackupsPolicy, PrunesAsTheTableSays) {
    const std::vector<std::pair<const char*, qint64>> ten = sameDay(10, "2027-01-04", 10);
    // Two limits act here. By age, the ten newest stay, and so does the newest of each of the last
    // twelve months: in January 2027 those reach back to February 2026, so 2026-02-10 stays and
    // 2026-01-31 goes. By size, the total may be ten times the history: with 20 bytes the limit is
    // 200, the backups hold 100 + 300 = 400, and dropping October and then November brings them to
    // exactly 200, which is allowed.
    const PruneCase cases[] = {
        {"ten and fewer are all kept", ten, "2027-01-04 23:00", 100, {}},
        {"the eleventh of the month goes",
         joined(ten, std::vector<std::pair<const char*, qint64>>{{"2027-01-02 10:00", 10}}),
         "2027-01-04 23:00",
         100,
         {"2027-01-02 10:00"}},
        {"the newest of each of the last twelve months stays",
         joined(ten, std::vector<std::pair<const char*, qint64>>{{"2026-12-20 10:00", 10},
                                                                 {"2026-12-01 10:00", 10},
                                                                 {"2026-02-10 10:00", 10},
                                                                 {"2026-01-31 10:00", 10},
                                                                 {"2025-11-10 10:00", 10}}),
         "2027-01-04 23:00",
         100,
         {"2025-11-10 10:00", "2026-01-31 10:00", "2026-12-01 10:00"}},
        {"over ten times the history the oldest months go first",
         joined(ten, std::vector<std::pair<const char*, qint64>>{{"2026-12-20 10:00", 100},
                                                                 {"2026-11-20 10:00", 100},
                                                                 {"2026-10-20 10:00", 100}}),
         "2027-01-04 23:00",
         20,
         {"2026-10-20 10:00", "2026-11-20 10:00"}},
        {"a history grown small keeps the newest backup only",
         sameDay(10, "2027-01-04", 100),
         "2027-01-04 23:00",
         10,
         {"2027-01-04 10:00", "2027-01-04 11:00", "2027-01-04 12:00", "2027-01-04 13:00",
          "2027-01-04 14:00", "2027-01-04 15:00", "2027-01-04 16:00", "2027-01-04 17:00",
          "2027-01-04 18:00"}},
        {"a month's older backups go, its newest stays",
         joined(ten,
                std::vector<std::pair<const char*, qint64>>{
                    {"2026-06-03 10:00", 10}, {"2026-06-30 10:00", 10}, {"2026-06-15 10:00", 10}}),
         "2027-01-04 23:00",
         100,
         {"2026-06-03 10:00", "2026-06-15 10:00"}},
    };
    for (const PruneCase& row : cases) {
        SCOPED_TRACE(row.name);
        // Keeps the order of the table, which is not sorted by time, so the policy has to find the
        // newest itself.
        std::vector<SizedBackup> backups;
        for (const auto& [taken, bytes] : row.backups)
            backups.push_back({at(taken), bytes});
        std::vector<QDateTime> deleted;
        // The policy answers with indexes into the list it was given, so they are turned back into
        // moments here.
        for (const size_t index : history::backupsToPrune(backups, at(row.now), row.historyBytes))
            deleted.push_back(backups[index].taken);
        // Only which backups go is compared, not the order in which the policy names them.
        std::sort(deleted.begin(), deleted.end());
        std::vector<QDateTime> expected;
        for (const char* taken : row.deleted)
            expected.push_back(at(taken));
        EXPECT_EQ(deleted, expected);
    }
}

TEST(AutomaticBackupsPolicy, ARunIsBackedUpAtMostOnceAnHour) {
    const QDateTime now = at("2027-01-04 12:00");
    // The hour is inclusive: 3540 seconds is too soon and 3600 is due. A newest backup dated in
    // the future counts as due, since otherwise a clock put back would stop backups until it
    // caught up.
    const struct {
        const char* name;
        std::optional<QDateTime> newest;
        bool due;
    } cases[] = {
        {"no backup yet", std::nullopt, true},
        {"one 59 minutes ago", now.addSecs(-59 * 60), false},
        {"one an hour ago", now.addSecs(-60 * 60), true},
        {"one dated ahead of a clock put back", now.addSecs(60), true},
    };
    for (const auto& row : cases)
        EXPECT_EQ(history::runBackupDue(row.newest, now), row.due) << row.name;
}

// Qt allows one application object per process and keeps references to argc and argv, so all of
// them are static here. The first call makes the object and later calls return the same one.
QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "automatic_backups_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

// The program's parts with its automatic backups, as main() puts them together.
class AutomaticBackupsTest : public HistoryFixture {
protected:
    // The application object has to exist before the first AutomaticBackups is made.
    AutomaticBackupsTest() {
        application();
        startBackups();
    }
    // Ends the backups while the other members and the base fixture still exist.
    ~AutomaticBackupsTest() override { backups_.reset(); }

    // A new run: the program's parts and its backups afresh.
    void restartWithBackups() {
        // The store holds only a plain pointer, so it must let go of the backups before they are
        // destroyed. store() is asked again after restart(), in startBackups(), so that the new
        // run gets the new object.
        store().setAutomaticBackups(nullptr);
        backups_.reset();
        restart();
        startBackups();
    }
    // backups_ owns the object and the store only borrows it. Both callbacks read the fixture's
    // members when called, so a test can change wanted_ after the constructor has run.
    void startBackups() {
        backups_ = std::make_unique<AutomaticBackups>(
            directory(), [this](const QString& message) { backupWarnings_ << message; },
            [this] { return wanted_; });
        store().setAutomaticBackups(backups_.get());
    }
    // A whole campaign of two battles, ended and entered, its backups finished.
    void playToEntry() {
        // Entering the campaign asks for the backup, which is written in the background. finish()
        // waits for it, so a test can look at the folder straight after this call.
        setUp(anna());
        record();
        record();
        end();
        enter();
        backups_->finish();
    }
    // The newest comes first, which the tests rely on when they take front().
    std::vector<BackupFolder> backups() const { return history::listBackups(directory()); }

    // Gives the backup the name of a moment `hours` before it was taken.
    void age(const BackupFolder& backup, int hours) {
        // With 2 hours the new name lies 7200 seconds earlier. Renaming is enough, as the files
        // inside do not decide a backup's age. A failed ASSERT here leaves only this helper, and
        // the calling test goes on.
        const QString older = history::backupFolderName(backup.taken.addSecs(-hours * 60 * 60));
        ASSERT_TRUE(QDir(history::backupsDirectory(directory()))
                        .rename(QFileInfo(backup.path).fileName(), older));
    }

    bool wanted_ = true;
    QStringList backupWarnings_;
    // Declared last and so destroyed first, before the members its callbacks use.
    std::unique_ptr<AutomaticBackups> backups_;
};

TEST_F(AutomaticBackupsTest, AnEntryIsBackedUpWithTheFilesOfThatMoment) {
    playToEntry();
    const std::vector<BackupFolder> taken = backups();
    // The entry's backup is the only one: the battles played before it add none.
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(integrityOf(taken[0].history()), QStringLiteral("ok"));
    // Compares contents by rows, since two SQLite files can hold the same data in different bytes.
    EXPECT_EQ(historyRows(taken[0].history()), historyRows(store().databasePath()));
    // An unreadable file gives no rows, and two empty lists would be equal, so this shows that
    // there was something to compare.
    EXPECT_FALSE(historyRows(taken[0].history()).filter(QStringLiteral("ANNA")).isEmpty());
    for (const char* file : {"sav.dat", "hof.dat"}) {
        const QString name = QString::fromLatin1(file);
        EXPECT_EQ(contentOf(QDir(taken[0].path).filePath(name)), contentOf(path(name))) << file;
    }
    // Shows that the files compared above date from after the entry.
    EXPECT_TRUE(contentOf(path(QStringLiteral("hof.dat"))).contains("ANNA"));
    EXPECT_TRUE(unfinishedBackups(directory()).isEmpty());
    EXPECT_TRUE(backupWarnings_.isEmpty());
}

TEST_F(AutomaticBackupsTest, ARunIsBackedUpBeforeItsFirstBattleAtMostOnceAnHour) {
    playToEntry();
    const QStringList afterEntry = historyRows(store().databasePath());
    // The backup is only moments old, and without this the next run would not be due for one.
    age(backups().front(), 2);
    restartWithBackups();
    setUp(otto());
    record();
    record();
    backups_->finish();
    // Two battles were recorded but only one backup was added, so the run is backed up once and
    // not at each battle.
    ASSERT_EQ(backups().size(), 2u);
    // The history as the run found it: without the run's battles.
    EXPECT_EQ(historyRows(backups().front().history()), afterEntry);
    EXPECT_EQ(integrityOf(backups().front().history()), QStringLiteral("ok"));

    restartWithBackups();
    record();
    backups_->finish();
    EXPECT_EQ(backups().size(), 2u) << "a second run within the hour";
}

TEST(BackupFolderNames, OnlyAMomentToTheSecondNamesABackup) {
    // The false rows each break one thing: a digit too few or too many, a wrong separator, a
    // letter, month 13, hour 25, an added ending, or no text at all.
    const struct {
        const char* name;
        bool backup;
    } cases[] = {
        {"2026-05-01-120000", true},          {"1999-12-31-235959", true},
        {"2026-05-01-12000", false},          {"2026-05-01-1200000", false},
        {"2026-05-01_120000", false},         {"2026-05-0a-120000", false},
        {"2026-13-01-120000", false},         {"2026-05-01-250000", false},
        {"2026-05-01-120000.partial", false}, {"", false},
    };
    for (const auto& [name, backup] : cases)
        EXPECT_EQ(history::backupTakenAt(QString::fromLatin1(name)).has_value(), backup) << name;
}

TEST_F(AutomaticBackupsTest, NoneAreTakenWhenTheyAreSwitchedOff) {
    // Takes effect although the backups object already exists, because its callback reads this
    // member when asked.
    wanted_ = false;
    playToEntry();
    EXPECT_TRUE(backups().empty());
    // Switched off, the backups do not even create their folder.
    EXPECT_FALSE(QFileInfo::exists(history::backupsDirectory(directory())));
}

TEST_F(AutomaticBackupsTest, PruningDeletesOnlyTheProgramsOwnBackups) {
    playToEntry();
    // A real backup serves as the source of all the copies below, so those posing as backups hold
    // a sound database.
    const BackupFolder first = backups().front();
    const QDir folder(history::backupsDirectory(directory()));
    // Fourteen backups of long ago, and the player's own things among them.
    for (int day = 1; day <= 14; ++day) {
        const QString name = QStringLiteral("2020-01-%1-120000").arg(day, 2, 10, QLatin1Char('0'));
        ASSERT_TRUE(folder.mkdir(name));
        ASSERT_TRUE(QFile::copy(first.history(),
                                QDir(folder.filePath(name)).filePath(history::historyFileName)));
    }
    // Its name and history file look like a backup, but notes.txt does not belong in one. Being
    // the oldest, it would be the first to go if the name alone decided.
    const QString playersFolder = QStringLiteral("2019-06-01-120000");
    ASSERT_TRUE(folder.mkdir(playersFolder));
    for (const QString& file : {history::historyFileName, QStringLiteral("notes.txt")})
        QFile::copy(first.history(), QDir(folder.filePath(playersFolder)).filePath(file));
    QFile::copy(first.history(), folder.filePath(QStringLiteral("mine.db")));
    // A backup cut short, and a folder of the player's that looks like one.
    ASSERT_TRUE(folder.mkdir(QStringLiteral("2026-05-01-120000.partial")));
    // Both partial folders get the same bytes. sav.dat is a file that backups contain and
    // letter.txt is not, so the first folder may be removed and the second must stay.
    QFile::copy(first.history(),
                folder.filePath(QStringLiteral("2026-05-01-120000.partial/sav.dat")));
    ASSERT_TRUE(folder.mkdir(QStringLiteral("2026-05-02-120000.partial")));
    QFile::copy(first.history(),
                folder.filePath(QStringLiteral("2026-05-02-120000.partial/letter.txt")));

    // The start alone clears the unfinished backup, before any new one is taken.
    restartWithBackups();
    EXPECT_EQ(unfinishedBackups(directory()),
              QStringList{QStringLiteral("2026-05-02-120000.partial")});
    // Adds a second backup of today, making 2 + 14 = 16 that count. Those of 2020 lie outside the
    // last twelve months, so only the ten newest stay and 1 to 6 January go.
    playToEntry();
    const std::vector<BackupFolder> kept = backups();
    // The ten newest: the two of today and the eight newest of long ago.
    QStringList names;
    for (const BackupFolder& backup : kept)
        names << QFileInfo(backup.path).fileName();
    ASSERT_EQ(names.size(), 10);
    // Skips today's two, whose names depend on the clock.
    EXPECT_EQ(names.mid(2),
              (QStringList{"2020-01-14-120000", "2020-01-13-120000", "2020-01-12-120000",
                           "2020-01-11-120000", "2020-01-10-120000", "2020-01-09-120000",
                           "2020-01-08-120000", "2020-01-07-120000"}));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("2020-01-06-120000"))));
    EXPECT_TRUE(unfinishedBackups(directory()) ==
                QStringList{QStringLiteral("2026-05-02-120000.partial")});
    for (const BackupFolder& backup : kept)
        EXPECT_EQ(integrityOf(backup.history()), QStringLiteral("ok")) << backup.path.toStdString();
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(playersFolder + QStringLiteral("/notes.txt"))));
    EXPECT_TRUE(QFileInfo::exists(
        folder.filePath(playersFolder + QLatin1Char('/') + history::historyFileName)));
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("mine.db"))));
    EXPECT_TRUE(
        QFileInfo::exists(folder.filePath(QStringLiteral("2026-05-02-120000.partial/letter.txt"))));
}

TEST_F(AutomaticBackupsTest, AFolderThatCannotBeWrittenWarnsOnceAndPlayGoesOn) {
    const QString folder = history::backupsDirectory(directory());
    // The folder must exist before it can be made read-only.
    ASSERT_TRUE(QDir().mkpath(folder));
    if (const QString why = robustness::makeReadOnly(folder); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    playToEntry();
    // A second campaign makes the backups fail again, so that a repeated warning would show.
    setUp(otto());
    record();
    end();
    enter();
    // The attempt must be over before the folder is writable again, or it could still succeed.
    backups_->finish();
    // Comes before the first ASSERT after the failure, so that a failing check cannot leave the
    // folder read-only.
    robustness::makeWritable(folder);
    ASSERT_EQ(backupWarnings_.size(), 1) << backupWarnings_.join(u'\n').toStdString();
    EXPECT_TRUE(backupWarnings_[0].startsWith(
        QStringLiteral("AN AUTOMATIC BACKUP OF THE CAMPAIGN HISTORY COULD NOT BE WRITTEN")))
        << backupWarnings_[0].toStdString();
    // The failure reaches only the backups' own callback and not the warnings of the program's
    // parts.
    EXPECT_TRUE(warnings().isEmpty());
    const std::vector<history::CampaignRecord> campaigns = store().campaigns();
    ASSERT_EQ(campaigns.size(), 2u);
    EXPECT_EQ(campaigns[1].state, history::CampaignState::Entered);
    EXPECT_TRUE(contentOf(path(QStringLiteral("hof.dat"))).contains("OTTO"));
    EXPECT_TRUE(backups().empty());
}

}  // namespace
}  // namespace marvek::testing
