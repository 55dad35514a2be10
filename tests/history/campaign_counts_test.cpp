// SPDX-License-Identifier: GPL-3.0-or-later
// The battle and retreat counts history.db keeps for each campaign: counted from the battles of
// an older file when it is brought up to date or only read, and kept equal to a recount by
// every way battles are written.

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "history/history_schema.h"
#include "history_undo_fixture.h"
#include "robustness/stored_counts.h"
#include "support/modified_time.h"
#include "support/saved_campaigns.h"
#include "test_files.h"

namespace marvek::testing {
namespace {

using history::CampaignRecord;

// The tables of the first `version` versions of the schema, in a new file.
void makeTablesOfVersion(const QString& file, int version) {
    {
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("counts-test"));
        database.setDatabaseName(file);
        ASSERT_TRUE(database.open());
        history::migrateSchema(database, history::migrationSteps().first(version));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("counts-test"));
}

// A history as the versions before the stored first battles left it: ANNA with two battles and a
// retreat between them, a run of battles it missed, and a third battle after those; BERT,
// already under way when the history first saw him (five battles and two retreats before his
// first row, which is a retreat, with none at orders 1 and 2 after an undone start); and
// CARL, with no battle recorded.
const QStringList olderRows{
    "INSERT INTO campaigns (id, player, game, type, difficulty, started, ended, state) VALUES "
    "(1, 'ANNA', 'MARVEK II', 'ALTERNATE', '150', '2026-05-01T20:00:00.000Z', "
    "'2026-05-01T22:00:00.000Z', 'replaced'), "
    "(2, 'BERT', 'MARVEK I', 'STANDARD', 'HARD', '2026-05-02T20:00:00.000Z', "
    "'2026-05-02T21:00:00.000Z', 'replaced'), "
    "(3, 'CARL', 'MARVEK I', 'STANDARD', 'EASY', '2026-05-03T20:00:00.000Z', "
    "'2026-05-03T20:00:00.000Z', 'abandoned')",
    "INSERT INTO battles VALUES "
    "(1, 1, 1, 24, 'POLAND', 'VICTORY', 10, 10, 'BLITZKRIEG', 0, 0, 0, 0, 0, "
    "'2026-05-01T20:00:00.000Z', 1, 0), "
    "(1, 2, NULL, 25, 'NORWAY', 'RETREAT', 0, 10, 'BLITZKRIEG', 0, 0, 0, 0, 0, "
    "'2026-05-01T21:00:00.000Z', 1, 1), "
    "(1, 3, 5, 26, 'FRANCE', 'LOSS', 0, 10, 'BLITZKRIEG', 0, 0, 0, 0, 0, "
    "'2026-05-01T22:00:00.000Z', 5, 1), "
    "(2, 3, NULL, 24, 'POLAND', 'RETREAT', 0, 300, 'BLITZKRIEG', 0, 0, 0, 0, 0, "
    "'2026-05-02T20:00:00.000Z', 5, 3), "
    "(2, 4, 6, 24, 'POLAND', 'VICTORY', 20, 320, 'BLITZKRIEG', 0, 0, 0, 0, 0, "
    "'2026-05-02T21:00:00.000Z', 6, 3)",
    "INSERT INTO gaps VALUES (1, 3, 2, 4, 0)",
};

struct Expected {
    int battles, retreats, battlesBefore, retreatsBefore;
};

void expectCounts(const std::vector<CampaignRecord>& campaigns) {
    // As Bat and ret count them: the battles marked as not recorded (2 to 4) counted too.
    const Expected expected[] = {{5, 1, 0, 0}, {6, 3, 5, 2}, {0, 0, 0, 0}};
    ASSERT_EQ(campaigns.size(), std::size(expected));
    for (std::size_t i = 0; i < campaigns.size(); ++i) {
        SCOPED_TRACE(campaigns[i].player.toStdString());
        EXPECT_EQ(campaigns[i].battles, expected[i].battles);
        EXPECT_EQ(campaigns[i].retreats, expected[i].retreats);
        EXPECT_EQ(campaigns[i].battlesBefore, expected[i].battlesBefore);
        EXPECT_EQ(campaigns[i].retreatsBefore, expected[i].retreatsBefore);
    }
}

using CampaignCountsTest = HistoryFixture;

TEST_F(CampaignCountsTest, AnOlderFileIsCountedWhenReadAsItIsAndWhenBroughtUpToDate) {
    // Before the stored counts, with the counts but without the first battles, and with both
    // but without the endings' outcomes kept aside.
    for (const int version : {3, 4, 5}) {
        SCOPED_TRACE(version);
        QTemporaryDir older;
        const QString file = QDir(older.path()).filePath(history::historyFileName);
        makeTablesOfVersion(file, version);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(
            runStatements(
                file,
                olderRows + QStringList{QStringLiteral("PRAGMA user_version = %1").arg(version)})
                .toStdString(),
            "");
        const QByteArray before = contentOf(file);

        {
            const history::HistoryStore reader(older.path(), {},
                                               history::HistoryStore::Access::ReadOnly);
            expectCounts(reader.campaigns());
        }
        EXPECT_EQ(contentOf(file), before);

        history::HistoryStore recording(older.path(), {});
        ASSERT_TRUE(recording.open());
        EXPECT_EQ(robustness::storedCountsProblem(file), u"");
        expectCounts(recording.campaigns());
    }
}

// The triggers, whoever writes the battles: after each statement the stored counts and first
// battles equal a recount.
TEST_F(CampaignCountsTest, TheFirstBattleFollowsEveryWriteOfTheBattles) {
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(history::historyFileName);
    makeTablesOfVersion(file, history::currentSchemaVersion());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(runStatements(file, olderRows).toStdString(), "");
    const char* const statements[] = {
        "DELETE FROM battles WHERE campaign = 1 AND \"order\" = 1",
        "INSERT INTO battles VALUES (1, 0, 1, 24, 'POLAND', 'VICTORY', 10, 10, 'BLITZKRIEG', 0, "
        "0, 0, 0, 0, '2026-05-01T19:00:00.000Z', 1, 0)",
        "UPDATE battles SET battles_after = 2, retreats_after = 1 WHERE campaign = 1 AND "
        "\"order\" = 0",
        "UPDATE battles SET battle = NULL WHERE campaign = 1 AND \"order\" = 0",
        "UPDATE battles SET \"order\" = 7 WHERE campaign = 1 AND \"order\" = 0",
        "UPDATE battles SET campaign = 3 WHERE campaign = 2 AND \"order\" = 3",
        "DELETE FROM battles WHERE campaign = 1",
    };
    EXPECT_EQ(robustness::storedCountsProblem(file).toStdString(), "");
    for (const char* statement : statements) {
        SCOPED_TRACE(statement);
        ASSERT_EQ(runStatements(file, {QString::fromUtf8(statement)}).toStdString(), "");
        EXPECT_EQ(robustness::storedCountsProblem(file).toStdString(), "");
    }
}

// A copy of the history as the version before the stored counts left it.
QString makeVersionThree(const QString& file) {
    return runStatements(
        file, {"DROP TRIGGER battle_counted", "DROP TRIGGER battle_uncounted",
               "DROP TRIGGER battle_recounted", "DROP TABLE campaign_counts",
               "ALTER TABLE campaigns DROP COLUMN closed",
               "ALTER TABLE campaigns DROP COLUMN ended_war_outcome", "PRAGMA user_version = 3"});
}

// The steps of one history, in order: after each the stored counts equal a recount, and
// every campaign's row counts its battle rows.
class CountedStepsTest : public HistoryUndoFixture {
protected:
    QString backup() const { return QDir(elsewhere_.path()).filePath(QStringLiteral("b.db")); }

    QTemporaryDir elsewhere_;
    QByteArray savBefore_;
    QDateTime savWritten_;
};

struct CountedStep {
    const char* name;
    std::function<void()> take;
};

TEST_F(CountedStepsTest, StoredCountsFollowEveryWriteOfTheBattles) {
    const CountedStep steps[] = {
        {"first battle",
         [this] {
             setUp(anna());
             playBattle();
         }},
        {"retreat", [this] { playBattle(5); }},
        {"battle", [this] { playBattle(); }},
        {"undo", [this] { ASSERT_TRUE(undo().undo()); }},
        {"redo", [this] { ASSERT_TRUE(undo().redo()); }},
        {"back up", [this] { EXPECT_EQ(store().backUp(backup()), u""); }},
        {"battle after the backup",
         [this] {
             savBefore_ = contentOf(path("sav.dat"));
             savWritten_ = QFileInfo(path("sav.dat")).lastModified();
             QThread::msleep(20);
             playBattle();
         }},
        {"sav.dat put back to before that battle",
         [this] {
             restartWithoutUndo([this] {
                 QFile sav(path("sav.dat"));
                 ASSERT_TRUE(sav.open(QIODevice::WriteOnly));
                 sav.write(savBefore_);
                 sav.close();
                 // Written before the battle, as after a crash between the two writes.
                 EXPECT_EQ(setModified(path("sav.dat"), savWritten_), u"");
             });
             EXPECT_EQ(store().allBattles().size(), 3u);
         }},
        {"campaign replaced",
         [this] {
             restartWithoutUndo([this] {
                 QFile sav(path("sav.dat"));
                 ASSERT_TRUE(sav.open(QIODevice::WriteOnly));
                 sav.write(savedCampaignBert("ALTERNATE"));
             });
             playBattle();
             EXPECT_EQ(store().campaigns().back().battlesBefore, 7);
         }},
        {"undo of the replacing battle", [this] { ASSERT_TRUE(undo().undo()); }},
        {"redo of the replacing battle", [this] { ASSERT_TRUE(undo().redo()); }},
        {"retreat of the new campaign", [this] { playBattle(5); }},
        {"undo of the retreat", [this] { ASSERT_TRUE(undo().undo()); }},
        {"redo of the retreat", [this] { ASSERT_TRUE(undo().redo()); }},
        {"DEL CAMPAIGN", [this] { undo().click(QStringLiteral("ComDELCAR")); }},
        {"undo of DEL CAMPAIGN", [this] { ASSERT_TRUE(undo().undo()); }},
        {"restore of an older backup",
         [this] {
             ASSERT_EQ(makeVersionThree(backup()), u"");
             EXPECT_EQ(store().restoreFrom(backup()), u"");
         }},
        {"battle after the restore", [this] { playBattle(); }},
        {"hall of fame import",
         [this] {
             restartWithoutUndo([this] { writeOldHallOfFame(path("hof.dat")); });
             EXPECT_EQ(store().importHallOfFame().imported, 2);
         }},
        {"battle after the import", [this] { playBattle(); }},
    };
    for (const CountedStep& step : steps) {
        SCOPED_TRACE(step.name);
        step.take();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(robustness::storedCountsProblem(path("history.db")), u"");
        const std::vector<history::BattleRecord> battles = store().allBattles();
        for (const CampaignRecord& campaign : store().campaigns()) {
            if (campaign.imported)
                continue;
            int counted = 0;
            int retreats = 0;
            for (const history::BattleRecord& battle : battles) {
                if (battle.campaign == campaign.id)
                    ++(battle.battle.isEmpty() ? retreats : counted);
            }
            EXPECT_EQ(campaign.battles, campaign.battlesBefore + counted) << campaign.id;
            EXPECT_EQ(campaign.retreats, campaign.retreatsBefore + retreats) << campaign.id;
        }
    }
    EXPECT_EQ(store().campaigns().size(), 4u);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

// The storms and fuzzers read and recount the history only after a step that committed to it;
// the watch that tells them must see every commit of another connection, and only those.
TEST(HistoryFileWatchTest, SeesEveryCommitOfAnotherConnectionAndNothingElse) {
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(history::historyFileName);
    robustness::HistoryFileWatch watch(file);
    EXPECT_TRUE(watch.changed()) << "the first look";
    EXPECT_FALSE(watch.changed()) << "still no file";
    makeTablesOfVersion(file, history::currentSchemaVersion());
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(watch.changed()) << "the file came";
    EXPECT_FALSE(watch.changed());
    ASSERT_EQ(runStatements(file, olderRows).toStdString(), "");
    EXPECT_TRUE(watch.changed()) << "rows inserted";
    EXPECT_FALSE(watch.changed());
    ASSERT_EQ(runStatements(file, {QStringLiteral("SELECT count(*) FROM battles")}).toStdString(),
              "");
    EXPECT_FALSE(watch.changed()) << "a read commits nothing";
    ASSERT_EQ(runStatements(file, {QStringLiteral("DELETE FROM battles WHERE campaign = 2")})
                  .toStdString(),
              "");
    EXPECT_TRUE(watch.changed()) << "rows deleted";
    EXPECT_EQ(watch.storedCountsProblem(), robustness::storedCountsProblem(file));
    watch.close();
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_TRUE(watch.changed()) << "the file went";
    EXPECT_FALSE(watch.changed());
}

}  // namespace
}  // namespace marvek::testing
