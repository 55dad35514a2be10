// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_schema.h"

#include <QMap>
#include <QSqlQuery>
#include <QVariant>
#include <map>
#include <mutex>

#include "history/history_problem.h"
#include "history/own_connection.h"
#include "history/sql_statements.h"

namespace marvek::history {

// What the history window adds to the history, in tables of their own: the notes and the
// hidden campaigns, which the main window's undo must leave as they are when it puts the
// campaigns and battles rows back, and the campaigns imported from the hall of fame. A note
// names its campaign by id and start and its battle by place and time: an id that an undone
// campaign had is taken again by the next one, which must not inherit its note.
QStringList recordBookTables(const QString& kind) {
    return {
        QStringLiteral(R"(CREATE %1 campaign_notes (
            campaign INTEGER PRIMARY KEY,
            started TEXT NOT NULL,
            note TEXT NOT NULL DEFAULT '',
            hidden INTEGER NOT NULL DEFAULT 0 CHECK (hidden IN (0, 1))
        ))")
            .arg(kind),
        QStringLiteral(R"(CREATE %1 battle_notes (
            campaign INTEGER NOT NULL,
            "order" INTEGER NOT NULL,
            recorded TEXT NOT NULL,
            note TEXT NOT NULL,
            PRIMARY KEY (campaign, "order")
        ) WITHOUT ROWID)")
            .arg(kind),
        // A campaign of hof.dat that the history did not see: the counts its hall-of-fame row
        // gives, as it has no battle rows to count them from.
        QStringLiteral(R"(CREATE %1 hall_of_fame_imports (
            campaign INTEGER PRIMARY KEY,
            battles INTEGER NOT NULL,
            retreats INTEGER NOT NULL,
            medals INTEGER NOT NULL,
            second_medals INTEGER NOT NULL
        ))")
            .arg(kind),
    };
}

namespace {

// The counts of every campaign with battles, as the window has them: a battle has a number, a
// retreat none.
const QString campaignCountsRecount = QStringLiteral(
    "INSERT INTO campaign_counts (campaign, battles, retreats) "
    "SELECT campaign, count(battle), count(*) - count(battle) FROM battles GROUP BY campaign");

// Each campaign's first battle row, by a seek on the battles' key: its place, whether it is a
// retreat, and the window's counts after it, from which the battles before the history saw the
// campaign follow.
QString firstBattleOf(const QString& campaign) {
    return QStringLiteral(
               "UPDATE campaign_counts SET (first_order, first_retreat, "
               "first_battles_after, first_retreats_after) = (SELECT \"order\", "
               "battle IS NULL, battles_after, retreats_after FROM battles "
               "WHERE campaign = %1 ORDER BY \"order\" LIMIT 1)")
        .arg(campaign);
}

const QString firstBattleColumns = QStringLiteral(
    "first_order INTEGER, first_retreat INTEGER, first_battles_after REAL, "
    "first_retreats_after REAL");

// A battle counted, and taken as its campaign's first when it stands before the first known.
// In the upsert every value read of the row is the one before it, so each CASE asks the same.
const QString countWithFirst = QStringLiteral(R"(
            INSERT INTO campaign_counts (campaign, battles, retreats, first_order, first_retreat,
                    first_battles_after, first_retreats_after)
                VALUES (new.campaign, new.battle IS NOT NULL, new.battle IS NULL, new."order",
                    new.battle IS NULL, new.battles_after, new.retreats_after)
                ON CONFLICT (campaign) DO UPDATE SET battles = battles + excluded.battles,
                    retreats = retreats + excluded.retreats,
                    first_order = CASE WHEN first_order IS NULL OR excluded.first_order
                        < first_order THEN excluded.first_order ELSE first_order END,
                    first_retreat = CASE WHEN first_order IS NULL OR excluded.first_order
                        < first_order THEN excluded.first_retreat ELSE first_retreat END,
                    first_battles_after = CASE WHEN first_order IS NULL OR excluded.first_order
                        < first_order THEN excluded.first_battles_after
                        ELSE first_battles_after END,
                    first_retreats_after = CASE WHEN first_order IS NULL OR excluded.first_order
                        < first_order THEN excluded.first_retreats_after
                        ELSE first_retreats_after END;)");

// A battle uncounted; when it was its campaign's first, the next one is sought.
QString uncountWithFirst() {
    return QStringLiteral(R"(
            UPDATE campaign_counts SET battles = battles - (old.battle IS NOT NULL),
                retreats = retreats - (old.battle IS NULL) WHERE campaign = old.campaign;
            %1 WHERE campaign = old.campaign AND first_order = old."order";)")
        .arg(firstBattleOf(QStringLiteral("old.campaign")));
}

// Deleting a campaign deletes its counts with its battles; the deletion of those then finds
// no row to lower.
QStringList campaignCountsStep() {
    const QString countNew = QStringLiteral(R"(
            INSERT INTO campaign_counts (campaign, battles, retreats)
                VALUES (new.campaign, new.battle IS NOT NULL, new.battle IS NULL)
                ON CONFLICT (campaign) DO UPDATE SET battles = battles + excluded.battles,
                    retreats = retreats + excluded.retreats;)");
    const QString uncountOld = QStringLiteral(R"(
            UPDATE campaign_counts SET battles = battles - (old.battle IS NOT NULL),
                retreats = retreats - (old.battle IS NULL) WHERE campaign = old.campaign;)");
    return {
        QStringLiteral(R"(CREATE TABLE campaign_counts (
            campaign INTEGER PRIMARY KEY REFERENCES campaigns (id) ON DELETE CASCADE,
            battles INTEGER NOT NULL,
            retreats INTEGER NOT NULL
        ))"),
        QStringLiteral("CREATE TRIGGER battle_counted AFTER INSERT ON battles BEGIN%1\nEND")
            .arg(countNew),
        QStringLiteral("CREATE TRIGGER battle_uncounted AFTER DELETE ON battles BEGIN%1\nEND")
            .arg(uncountOld),
        QStringLiteral("CREATE TRIGGER battle_recounted AFTER UPDATE OF campaign, battle ON "
                       "battles BEGIN%1%2\nEND")
            .arg(uncountOld, countNew),
        campaignCountsRecount,
    };
}

// The triggers keep the first battle too; a change of a battle's campaign, place or counts
// uncounts it where it was and counts it where it is.
QStringList firstBattleStep() {
    QStringList statements;
    for (const QString& column : firstBattleColumns.split(QStringLiteral(", ")))
        statements << QStringLiteral("ALTER TABLE campaign_counts ADD COLUMN %1").arg(column);
    statements << firstBattleOf(QStringLiteral("campaign_counts.campaign"));
    for (const char* trigger : {"battle_counted", "battle_uncounted", "battle_recounted"})
        statements << QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(trigger));
    statements << QStringLiteral(
                      "CREATE TRIGGER battle_counted AFTER INSERT ON battles BEGIN%1\nEND")
                      .arg(countWithFirst)
               << QStringLiteral(
                      "CREATE TRIGGER battle_uncounted AFTER DELETE ON battles "
                      "BEGIN%1\nEND")
                      .arg(uncountWithFirst())
               << QStringLiteral(
                      "CREATE TRIGGER battle_recounted AFTER UPDATE OF campaign, "
                      "\"order\", battle, battles_after, retreats_after ON battles "
                      "BEGIN%1%2\nEND")
                      .arg(uncountWithFirst(), countWithFirst);
    return statements;
}

// Version 1: one row a campaign, one row a recorded battle. A battle also keeps the window's
// battle and retreat counts after it (Bat and ret), which sav.dat is checked against.
const QStringList steps[] = {
    {
        QStringLiteral(R"(CREATE TABLE campaigns (
            id INTEGER PRIMARY KEY,
            player TEXT NOT NULL,
            game TEXT NOT NULL,
            type TEXT NOT NULL,
            difficulty TEXT NOT NULL,
            started TEXT NOT NULL,
            ended TEXT NOT NULL,
            war_outcome TEXT,
            final_score REAL,
            hall_of_fame_row INTEGER CHECK (hall_of_fame_row BETWEEN 1 AND 5),
            state TEXT NOT NULL
                CHECK (state IN ('open', 'ended', 'entered', 'abandoned', 'replaced')),
            replaced_by INTEGER
        ))"),
        QStringLiteral(R"(CREATE TABLE battles (
            campaign INTEGER NOT NULL REFERENCES campaigns (id) ON DELETE CASCADE,
            "order" INTEGER NOT NULL,
            battle REAL,
            scenario_number INTEGER NOT NULL,
            scenario TEXT NOT NULL,
            outcome TEXT NOT NULL,
            points REAL NOT NULL,
            campaign_score REAL NOT NULL,
            war_phase TEXT NOT NULL,
            medals INTEGER NOT NULL,
            second_medals INTEGER NOT NULL,
            england REAL NOT NULL,
            russia REAL NOT NULL,
            usa REAL NOT NULL,
            recorded TEXT NOT NULL,
            battles_after REAL NOT NULL,
            retreats_after REAL NOT NULL,
            PRIMARY KEY (campaign, "order")
        ) WITHOUT ROWID)"),
    },
    // Version 2: the battles a campaign is known to have had that the history could not record
    // (a full disk for a while, a crash between sav.dat's write and the history's), one row a
    // run of them, before the recorded battle `before_order` (or after the last one). Their
    // numbers are the window's battle count, Bat: battles `battles_from` to `battles_to`, none
    // when `battles_to` is below `battles_from`, and `retreats` retreats among them.
    //
    // What the window can leave blank is kept as the file read reads it: a blank text as the
    // empty text, never NULL, in every text column; a blank number as the lenient read gives it,
    // 0 (battle numbers, scenario numbers, counters, points, scores of a battle). NULL stands only
    // for what is not there yet: the war outcome and final score of a campaign not ended (a blank
    // FSco included), the hall of fame row of one not entered or entered at none, the battle
    // number of a retreat.
    {
        QStringLiteral(R"(CREATE TABLE gaps (
            campaign INTEGER NOT NULL REFERENCES campaigns (id) ON DELETE CASCADE,
            before_order INTEGER NOT NULL,
            battles_from REAL NOT NULL,
            battles_to REAL NOT NULL,
            retreats REAL NOT NULL CHECK (retreats >= 0),
            PRIMARY KEY (campaign, before_order)
        ) WITHOUT ROWID)"),
    },
    // Version 3: the history window's own tables (recordBookTables).
    recordBookTables(QStringLiteral("TABLE")),
    // Version 4: each campaign's battle and retreat rows counted, kept by triggers whoever
    // writes the battles, so that a campaign's row is read without a pass over its battles.
    campaignCountsStep(),
    // Version 5: each campaign's first battle stored beside its counts, so that the campaigns
    // are read without a seek into the battles for each.
    firstBattleStep(),
    // Version 6: an entered campaign's war outcome and final score are those its hall-of-fame
    // row holds, which can be a war phase (a click on LB after END CAMPAIGN shows the phase
    // again, and ENTER HOF takes that); the outcome END CAMPAIGN decided is kept here where
    // war_outcome holds another text, or none (a battle recorded after the ending took the
    // campaign on). Campaigns entered before keep what they hold: what their rows took is
    // not known.
    {QStringLiteral("ALTER TABLE campaigns ADD COLUMN ended_war_outcome TEXT")},
    // Version 7: the moment a campaign was ended (END CAMPAIGN, or ENTER HOF or DEL CAMPAIGN
    // where there was none); NULL while it is open, and for campaigns ended before, whose
    // moment is not known.
    {QStringLiteral("ALTER TABLE campaigns ADD COLUMN closed TEXT")},
};

}  // namespace

std::span<const QStringList> migrationSteps() {
    return steps;
}

int currentSchemaVersion() {
    return static_cast<int>(migrationSteps().size());
}

void addRecordBookTablesForReading(const QSqlDatabase& database, int version) {
    if (version < recordBookVersion) {
        for (const QString& statement : recordBookTables(QStringLiteral("TEMP TABLE")))
            run(database, statement);
    }
    if (version < gapsVersion) {
        run(database, QStringLiteral("CREATE TEMP TABLE gaps (campaign INTEGER NOT NULL, "
                                     "before_order INTEGER NOT NULL, battles_from REAL NOT NULL, "
                                     "battles_to REAL NOT NULL, retreats REAL NOT NULL)"));
    }
    // A view in the temporary schema stands before the stored table of the same name.
    if (version < closedVersion) {
        run(database, QStringLiteral("CREATE TEMP VIEW campaigns AS SELECT *, %1NULL AS closed "
                                     "FROM main.campaigns")
                          .arg(version < endedWarOutcomeVersion
                                   ? QStringLiteral("NULL AS ended_war_outcome, ")
                                   : QString()));
    }
    // Counted once here, by a pass over every battle: a file that cannot be brought up to
    // date is rare. In the temporary schema the table stands before a stored one of the same
    // name, which lacks the first battles.
    if (version < firstBattleVersion) {
        run(database, QStringLiteral("CREATE TEMP TABLE campaign_counts (campaign INTEGER "
                                     "PRIMARY KEY, battles INTEGER NOT NULL, retreats INTEGER "
                                     "NOT NULL, %1)")
                          .arg(firstBattleColumns));
        run(database, campaignCountsRecount);
        run(database, firstBattleOf(QStringLiteral("campaign_counts.campaign")));
    }
}

void migrateSchema(const QSqlDatabase& database) {
    migrateSchema(database, migrationSteps());
}

void migrateSchema(const QSqlDatabase& database, std::span<const QStringList> steps) {
    QSqlQuery version = run(database, QStringLiteral("PRAGMA user_version"));
    const int from = version.next() ? version.value(0).toInt() : 0;
    version.finish();
    const int current = static_cast<int>(steps.size());
    if (from > current)
        fail(QStringLiteral("it was made by a newer version of the program (schema %1)").arg(from));
    for (int step = from + 1; step <= current; ++step) {
        Transaction transaction(database, Transaction::Kind::Write);
        for (const QString& statement : steps[static_cast<size_t>(step - 1)])
            run(database, statement);
        // PRAGMA takes no bound value; the version is the program's own number.
        run(database, QStringLiteral("PRAGMA user_version = %1").arg(step));
        transaction.commit();
    }
}

namespace {

// Every object of the schema by its kind and name ("trigger battle_counted"), with its
// statement. Runs of blanks count as one: a statement moved in this file is indented anew,
// and the histories made before must not turn foreign by it.
QMap<QString, QString> schemaObjects(const QSqlDatabase& database) {
    QSqlQuery rows = run(database, QStringLiteral("SELECT type, name, sql FROM sqlite_master"));
    QMap<QString, QString> objects;
    while (rows.next()) {
        objects.insert(rows.value(0).toString() + u' ' + rows.value(1).toString(),
                       rows.value(2).toString().simplified());
    }
    endOfRows(rows);
    return objects;
}

// The schema the migrations make up to `version`, made once for each version: it never
// changes while the program runs, and making it costs more than examining a copy.
QMap<QString, QString> schemaOfVersion(int version) {
    static std::mutex made;
    static std::map<int, QMap<QString, QString>> schemas;
    const std::lock_guard lock(made);
    if (const auto known = schemas.find(version); known != schemas.end())
        return known->second;
    const OwnConnection reference(QStringLiteral(":memory:"), QString());
    if (!reference.problem().isEmpty())
        fail(reference.problem());
    migrateSchema(reference.database(), migrationSteps().first(static_cast<size_t>(version)));
    return schemas.emplace(version, schemaObjects(reference.database())).first->second;
}

}  // namespace

QString whySchemaIsNotOfVersion(const QSqlDatabase& database, int version) {
    const QMap<QString, QString> expected = schemaOfVersion(version);
    const QMap<QString, QString> found = schemaObjects(database);
    // What differs is told first, then what is more, then what is missing: a table made
    // otherwise brings indexes of its own, which say less.
    for (auto object = found.cbegin(); object != found.cend(); ++object) {
        if (expected.contains(object.key()) && expected.value(object.key()) != object.value())
            return QStringLiteral("its %1 is not as a history of schema %2 has it")
                .arg(object.key())
                .arg(version);
    }
    for (auto object = found.cbegin(); object != found.cend(); ++object) {
        if (!expected.contains(object.key()))
            return QStringLiteral("it holds the %1, which no history of schema %2 has")
                .arg(object.key())
                .arg(version);
    }
    for (auto object = expected.cbegin(); object != expected.cend(); ++object) {
        if (!found.contains(object.key()))
            return QStringLiteral("it lacks the %1 of a history of schema %2")
                .arg(object.key())
                .arg(version);
    }
    return {};
}

}  // namespace marvek::history
