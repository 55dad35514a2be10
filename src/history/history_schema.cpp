// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <array>

namespace marvek::history {

namespace {

// Step n takes a database of version n - 1 to version n.
// Version 1: one row a campaign, one row a recorded battle. A battle also keeps the window's
// battle and retreat counts after it (Bat and ret), which sav.dat is checked against.
const std::array<QStringList, currentSchemaVersion> migrationSteps{{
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
}};

QSqlError failure(const QSqlQuery& query) {
    return query.lastError();
}

}  // namespace

QSqlError migrateSchema(const QSqlDatabase& database) {
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return failure(query);
    const int version = query.value(0).toInt();
    query.finish();
    if (version > currentSchemaVersion)
        return QSqlError({},
                         QStringLiteral("it was made by a newer version of the program (schema %1)")
                             .arg(version),
                         QSqlError::UnknownError);
    for (int step = version + 1; step <= currentSchemaVersion; ++step) {
        if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
            return failure(query);
        QStringList statements = migrationSteps[static_cast<size_t>(step - 1)];
        // PRAGMA takes no bound value; the version is the program's own number.
        statements << QStringLiteral("PRAGMA user_version = %1").arg(step);
        for (const QString& statement : statements) {
            if (!query.exec(statement)) {
                const QSqlError problem = failure(query);
                query.exec(QStringLiteral("ROLLBACK"));
                return problem;
            }
        }
        if (!query.exec(QStringLiteral("COMMIT"))) {
            const QSqlError problem = failure(query);
            query.exec(QStringLiteral("ROLLBACK"));
            return problem;
        }
    }
    return {};
}

}  // namespace marvek::history
