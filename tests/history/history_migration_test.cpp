// SPDX-License-Identifier: GPL-3.0-or-later
// A history made by the first version of the program, as that version left it on disk, is
// brought up to date and read as it was.

#include <QSqlDatabase>
#include <QSqlQuery>

#include "history/history_schema.h"
#include "history_fixture.h"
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

}  // namespace
}  // namespace marvek::testing
