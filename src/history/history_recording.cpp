// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSqlQuery>
#include <QVariant>

#include "form/text_rules.h"
#include "history/campaign_rows.h"
#include "history/history_database.h"
#include "history/recorded_time.h"
#include "history/sql_statements.h"
#include "history/table_columns.h"

// The store's life and what it records of the window's actions.
namespace marvek::history {

HistoryStore::HistoryStore(QString directory, Warning warn, Access access)
    : database_(std::make_unique<Database>(*this, std::move(directory), std::move(warn), access)) {}

HistoryStore::~HistoryStore() = default;

QString HistoryStore::databasePath() const {
    return database_->path();
}

bool HistoryStore::open() {
    return database_->ensureOpen();
}

bool HistoryStore::openIfPresent() {
    return !database_->absent() && database_->ensureOpen();
}

void HistoryStore::battleRecorded(const RecordedBattle& battle) {
    const QString recorded = recordedTimeNow();
    database_->transact([&](const QSqlDatabase& database) {
        const std::optional<StoredCampaign> current = currentCampaign(database);
        qint64 campaign = 0;
        if (current && sameCampaign(current->identity, battle.campaign)) {
            campaign = current->id;
            // A battle after an ending that never reached the files takes the campaign on.
            run(database,
                QStringLiteral("UPDATE campaigns SET ended = ?, state = 'open', war_outcome = "
                               "NULL, final_score = NULL WHERE id = ?"),
                {recorded, campaign});
        } else {
            const CampaignIdentity& identity = battle.campaign;
            QSqlQuery insert =
                run(database,
                    QStringLiteral("INSERT INTO campaigns (player, game, type, difficulty, "
                                   "started, ended, state) VALUES (?, ?, ?, ?, ?, ?, 'open')"),
                    {identity.player, identity.game, identity.type, identity.difficulty, recorded,
                     recorded});
            campaign = insert.lastInsertId().toLongLong();
            if (current && current->state == openState) {
                run(database,
                    QStringLiteral("UPDATE campaigns SET state = 'replaced', replaced_by = ? "
                                   "WHERE id = ?"),
                    {campaign, current->id});
            }
        }
        QSqlQuery next = run(database,
                             QStringLiteral("SELECT coalesce(max(\"order\"), 0) + 1 FROM battles "
                                            "WHERE campaign = ?"),
                             {campaign});
        next.next();
        const int order = next.value(0).toInt();
        next.finish();
        run(database,
            QStringLiteral("INSERT INTO battles (%1) VALUES (%2)")
                .arg(columnList(battleColumnNames), placeholders(battleColumnNames.size())),
            {campaign, order, battle.retreat ? QVariant() : QVariant(lenientNumber(battle.battles)),
             wholeCount(battle.scenarioNumber), battle.scenario, battle.outcome,
             battle.retreat ? 0 : battle.points, lenientNumber(battle.campaignScore),
             battle.warPhase, wholeCount(battle.medals), wholeCount(battle.secondMedals),
             lenientNumber(battle.england), lenientNumber(battle.russia), lenientNumber(battle.usa),
             recorded, lenientNumber(battle.battles), lenientNumber(battle.retreats)});
    });
}

void HistoryStore::campaignEnded(const EndedCampaign& ended) {
    database_->transact([&](const QSqlDatabase& database) {
        if (const auto current = currentCampaignOf(database, ended.campaign)) {
            run(database,
                QStringLiteral("UPDATE campaigns SET state = 'ended', war_outcome = ?, "
                               "final_score = ? WHERE id = ?"),
                {ended.warOutcome,
                 ended.finalScore.isEmpty() ? QVariant()
                                            : QVariant(lenientNumber(ended.finalScore)),
                 current->id});
        }
    });
}

void HistoryStore::campaignEntered(const CampaignIdentity& campaign, std::optional<int> row) {
    database_->transact([&](const QSqlDatabase& database) {
        if (const auto current = currentCampaignOf(database, campaign)) {
            run(database,
                QStringLiteral("UPDATE campaigns SET state = 'entered', hall_of_fame_row = ? "
                               "WHERE id = ?"),
                {row ? QVariant(*row) : QVariant(), current->id});
        }
    });
}

void HistoryStore::campaignAbandoned(const CampaignIdentity& campaign) {
    database_->transact([&](const QSqlDatabase& database) {
        if (const auto current = currentCampaignOf(database, campaign))
            run(database, QStringLiteral("UPDATE campaigns SET state = 'abandoned' WHERE id = ?"),
                {current->id});
    });
}

}  // namespace marvek::history
