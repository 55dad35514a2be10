// SPDX-License-Identifier: GPL-3.0-or-later
// A history made by an earlier version of the program, as that version left it on disk, is
// brought up to date and read as it was.

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>

#include "history/history_csv.h"
#include "history/history_schema.h"
#include "history_fixture.h"
#include "support/data_lines.h"
#include "test_files.h"

namespace marvek::testing {
namespace {

// The tables as the first version made them, with a campaign entered into the hall of fame.
const char* const versionOneFile[] = {
    "PRAGMA journal_mode = WAL",
    R"(CREATE TABLE campaigns (
        id INTEGER PRIMARY KEY, player TEXT NOT NULL, game TEXT NOT NULL, type TEXT NOT NULL,
        difficulty TEXT NOT NULL, started TEXT NOT NULL, ended TEXT NOT NULL, war_outcome TEXT,
        final_score REAL,
        hall_of_fame_row INTEGER CHECK (hall_of_fame_row BETWEEN 1 AND 5),
        state TEXT NOT NULL
            CHECK (state IN ('open', 'ended', 'entered', 'abandoned', 'replaced')),
        replaced_by INTEGER))",
    R"(CREATE TABLE battles (
        campaign INTEGER NOT NULL REFERENCES campaigns (id) ON DELETE CASCADE,
        "order" INTEGER NOT NULL, battle REAL, scenario_number INTEGER NOT NULL,
        scenario TEXT NOT NULL, outcome TEXT NOT NULL, points REAL NOT NULL,
        campaign_score REAL NOT NULL, war_phase TEXT NOT NULL, medals INTEGER NOT NULL,
        second_medals INTEGER NOT NULL, england REAL NOT NULL, russia REAL NOT NULL,
        usa REAL NOT NULL, recorded TEXT NOT NULL, battles_after REAL NOT NULL,
        retreats_after REAL NOT NULL, PRIMARY KEY (campaign, "order")) WITHOUT ROWID)",
    "INSERT INTO campaigns VALUES (1, 'OTTO', 'MARVEK I', 'STANDARD', 'NORMAL', "
    "'2026-05-01T20:15:02.125+02:00', '2026-05-02T21:00:00.000+02:00', 'VICTORY', 812.5, 2, "
    "'entered', NULL)",
    "INSERT INTO battles VALUES (1, 1, 1, 24, 'POLAND', 'MAJOR VICTORY', 10, 10, "
    "'EARLY EUROPE', 1, 0, 0, 0, 0, '2026-05-01T20:15:02.125+02:00', 1, 0)",
    "INSERT INTO battles VALUES (1, 2, NULL, 25, 'NORWAY', 'RETREAT', 0, 10, "
    "'EARLY EUROPE', 1, 0, 0, 0, 0, '2026-05-02T21:00:00.000+02:00', 1, 1)",
    "PRAGMA user_version = 1",
};

// Reads the schema version from the file itself, over a connection of its own beside the store's.
// A file that cannot be opened or queried gives -1, which no upgraded history can match.
int versionOf(const QString& path) {
    int version = -1;
    {
        // The inner block destroys the query and the database handle before removeDatabase()
        // below, which Qt requires: a connection still in use when removed brings a warning and
        // leaks.
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("version"));
        database.setDatabaseName(path);
        // Read-only, so the check cannot change what it measures; SQLite would otherwise create a
        // missing file and report version 0 for it.
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (database.open()) {
            QSqlQuery query(database);
            if (query.exec(QStringLiteral("PRAGMA user_version")) && query.next())
                version = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("version"));
    return version;
}

using HistoryMigrationTest = HistoryFixture;

TEST_F(HistoryMigrationTest, VersionOneFileIsBroughtUpToDateAndReadAsItWas) {
    QStringList statements;
    for (const char* statement : versionOneFile)
        statements << QString::fromLatin1(statement);
    // The CREATE TABLE statements have no IF NOT EXISTS, so this must come before the fixture
    // records anything of its own. An empty string means that every statement ran.
    ASSERT_EQ(runStatements(path("history.db"), statements).toStdString(), "");
    // The fixture's constructor already started a program, before this file was made; a new store
    // has to open it.
    restart();

    const std::vector<history::CampaignRecord> campaigns = store().campaigns();
    ASSERT_EQ(campaigns.size(), 1u);
    const history::CampaignRecord& otto = campaigns.front();
    EXPECT_EQ(otto.player, QStringLiteral("OTTO"));
    EXPECT_EQ(otto.state, history::CampaignState::Entered);
    EXPECT_EQ(otto.hallOfFameRow, 2);
    EXPECT_EQ(otto.finalScore, 812.5);
    // Of the two rows one is a battle and the other a RETREAT without a battle number, so each
    // count is 1, as in battles_after and retreats_after of the last row.
    EXPECT_EQ(otto.battles, 1);
    EXPECT_EQ(otto.retreats, 1);
    // The text ends in +02:00, which is 7200 seconds; a time turned into UTC on the way would give
    // 0 here.
    EXPECT_EQ(otto.started.offsetFromUtc(), 2 * 3600);
    const std::vector<history::BattleRecord> battles = store().battles(otto.id);
    ASSERT_EQ(battles.size(), 2u);
    EXPECT_EQ(battles[1].outcome, QStringLiteral("RETREAT"));
    // The NULL battle number of a retreat must read as empty, not as "0".
    EXPECT_TRUE(battles[1].battle.isEmpty());
    // The first version's tables have no place for gaps, so the upgrade must not make any up.
    EXPECT_TRUE(store().gaps(otto.id).empty());
    // Compared with the program's own number, so the test still holds when the schema version is
    // raised.
    EXPECT_EQ(versionOf(path("history.db")), history::currentSchemaVersion());

    // And it records on.
    setUp(anna());
    record();
    ASSERT_EQ(store().campaigns().size(), 2u);
    // OTTO has one battle too, so it is the count of two campaigns above that shows this one was
    // not added to his.
    EXPECT_EQ(store().campaigns().back().battles, 1);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

// The tables of the program's version `version`, made by its own steps.
void makeTablesOfVersion(const QString& file, int version) {
    {
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tables"));
        database.setDatabaseName(file);
        ASSERT_TRUE(database.open());
        history::migrateSchema(database, history::migrationSteps().first(version));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tables"));
}

// The version before the endings' outcomes were kept aside entered OTTO with the outcome his
// ending decided, while his row took the war phase a click on LB showed after it; the import
// then added him a second time from that row. Both stay as they are, neither is changed to
// fit the other (the player may have written a note on either), and the row is not offered
// again: the imported copy answers for it.
const char* const versionFiveDuplicate[] = {
    "INSERT INTO campaigns (id, player, game, type, difficulty, started, ended, war_outcome, "
    "final_score, hall_of_fame_row, state) VALUES "
    "(1, 'OTTO', 'MARVEK I', 'STANDARD', 'NORMAL', '2026-05-01T20:15:02.125+02:00', "
    "'2026-05-01T20:15:02.125+02:00', 'MAJ. VICTORY', 3550, 1, 'entered'), "
    "(-1, 'OTTO', 'MARVEK I', '', 'NORMAL', '', '', 'EARLY EUROPE', 3550, 1, 'entered')",
    "INSERT INTO hall_of_fame_imports VALUES (-1, 1, 0, 1, 0)",
    "INSERT INTO battles VALUES (1, 1, 1, 24, 'POLAND', 'MAJOR VICTORY', 10, 10, "
    "'EARLY EUROPE', 1, 0, 0, 0, 0, '2026-05-01T20:15:02.125+02:00', 1, 0)",
    "PRAGMA user_version = 5",
};

TEST_F(HistoryMigrationTest, VersionFiveDuplicateOfAnEntryIsKeptAndNotOfferedAgain) {
    makeTablesOfVersion(path("history.db"), 5);
    ASSERT_FALSE(HasFatalFailure());
    QStringList statements;
    for (const char* statement : versionFiveDuplicate)
        statements << QString::fromLatin1(statement);
    ASSERT_EQ(runStatements(path("history.db"), statements).toStdString(), "");
    QList<QByteArray> hof(80);
    const QList<QByteArray> row{"OTTO", "NORMAL", "EARLY EUROPE", "1", "-", "1", "-", "3550"};
    std::copy(row.begin(), row.end(), hof.begin());
    {
        QFile file(path("hof.dat"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(joined(hof));
    }
    restart();

    EXPECT_EQ(versionOf(path("history.db")), history::currentSchemaVersion());
    const std::vector<history::CampaignRecord> campaigns = store().campaigns();
    ASSERT_EQ(campaigns.size(), 2u);
    EXPECT_TRUE(campaigns[0].imported);
    EXPECT_EQ(campaigns[0].warOutcome.toStdString(), "EARLY EUROPE");
    EXPECT_FALSE(campaigns[1].imported);
    EXPECT_EQ(campaigns[1].warOutcome.toStdString(), "MAJ. VICTORY");
    for (const history::CampaignRecord& campaign : campaigns) {
        EXPECT_EQ(campaign.state, history::CampaignState::Entered);
        EXPECT_EQ(campaign.finalScore, 3550);
        EXPECT_EQ(campaign.hallOfFameRow, 1);
        EXPECT_TRUE(campaign.endedWarOutcome.isEmpty());
    }
    EXPECT_EQ(store().hallOfFameCampaignsToImport(), 0);
    EXPECT_EQ(store().importHallOfFame().imported, 0);
    EXPECT_EQ(store().campaigns().size(), 2u);

    // And an entry now keeps what its row holds.
    setUp(otto());
    record();
    end();
    ASSERT_TRUE(robustness::click(form(), QStringLiteral("ComLBT")));
    enter();
    ASSERT_EQ(store().campaigns().size(), 3u);
    EXPECT_FALSE(store().campaigns().back().endedWarOutcome.isEmpty());
    EXPECT_EQ(store().hallOfFameCampaignsToImport(), 0);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

// The version before the endings' moments were kept: an ended campaign keeps its last battle's
// time as when it ended, an open one has none, and an ending from now on has its moment.
const char* const versionSixCampaigns[] = {
    "INSERT INTO campaigns (id, player, game, type, difficulty, started, ended, war_outcome, "
    "final_score, hall_of_fame_row, state) VALUES "
    "(1, 'OTTO', 'MARVEK I', 'STANDARD', 'NORMAL', '2026-05-01T20:15:02.125+02:00', "
    "'2026-05-02T21:00:00.000+02:00', 'VICTORY', 812.5, 2, 'entered'), "
    "(2, 'OTTO', 'MARVEK I', 'STANDARD', 'NORMAL', '2026-05-03T10:00:00.000+02:00', "
    "'2026-05-03T10:00:00.000+02:00', NULL, NULL, NULL, 'open')",
    "INSERT INTO battles VALUES (1, 1, 1, 24, 'POLAND', 'MAJOR VICTORY', 10, 10, "
    "'EARLY EUROPE', 1, 0, 0, 0, 0, '2026-05-02T21:00:00.000+02:00', 1, 0)",
    "INSERT INTO battles VALUES (2, 1, 1, 24, 'POLAND', 'MAJOR VICTORY', 10, 10, "
    "'EARLY EUROPE', 1, 0, 0, 0, 0, '2026-05-03T10:00:00.000+02:00', 1, 0)",
    "PRAGMA user_version = 6",
};

TEST_F(HistoryMigrationTest, VersionSixEndingsAreTheirLastBattlesAndNewOnesTheirMoment) {
    makeTablesOfVersion(path("history.db"), 6);
    ASSERT_FALSE(HasFatalFailure());
    QStringList statements;
    for (const char* statement : versionSixCampaigns)
        statements << QString::fromLatin1(statement);
    ASSERT_EQ(runStatements(path("history.db"), statements).toStdString(), "");
    // Read as it is, by the command line's export, which changes nothing.
    QTemporaryDir out;
    ASSERT_TRUE(history::exportHistory(directory(), out.path()).ok());
    EXPECT_EQ(versionOf(path("history.db")), 6);
    const QList<QByteArray> rows =
        contentOf(QDir(out.path()).filePath("campaigns.csv")).split('\n');
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(rows[1].split(',').value(6), "2026-05-02T21:00:00+02:00");
    EXPECT_EQ(rows[2].split(',').value(6), "");
    restart();

    EXPECT_EQ(versionOf(path("history.db")), history::currentSchemaVersion());
    std::vector<history::CampaignRecord> campaigns = store().campaigns();
    ASSERT_EQ(campaigns.size(), 2u);
    EXPECT_FALSE(campaigns[0].closed.isValid());
    EXPECT_EQ(history::endedMoment(campaigns[0]),
              QDateTime::fromString("2026-05-02T21:00:00.000+02:00", Qt::ISODateWithMs));
    EXPECT_FALSE(history::endedMoment(campaigns[1]).isValid());

    // And an ending now keeps its moment.
    setUp(anna());
    record();
    const QDateTime before = QDateTime::currentDateTime();
    end();
    campaigns = store().campaigns();
    ASSERT_EQ(campaigns.size(), 3u);
    EXPECT_GE(campaigns.back().closed, before);
    EXPECT_EQ(history::endedMoment(campaigns.back()), campaigns.back().closed);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

}  // namespace
}  // namespace marvek::testing
