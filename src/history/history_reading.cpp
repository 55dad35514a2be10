// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <span>

#include "form/text_rules.h"
#include "history/campaign_rows.h"
#include "history/history_database.h"
#include "history/recorded_time.h"
#include "history/saved_campaign_reconciling.h"
#include "history/sql_statements.h"
#include "history/table_columns.h"

// What the history window and the export read back.
namespace marvek::history {

namespace {

// The battles with their notes, and the counts after each for the first of a campaign.
QString battleRecordSelect() {
    return QStringLiteral(
               "SELECT %1, coalesce((SELECT n.note FROM battle_notes n "
               "WHERE n.campaign = battles.campaign AND n.\"order\" = battles.\"order\" "
               "AND n.recorded = battles.recorded), ''), battles_after, retreats_after "
               "FROM battles")
        .arg(columnList(std::span(battleColumnNames).first(battleRecordColumnCount)));
}

}  // namespace

std::vector<CampaignRecord> HistoryStore::campaigns() const {
    std::vector<CampaignRecord> campaigns;
    database_->read([&](const QSqlDatabase& database) {
        QSqlQuery query = run(
            database,
            // With min() SQLite takes the bare columns of b from the row of the first battle.
            QStringLiteral("SELECT c.id, c.player, c.game, c.type, c.difficulty, c.started, "
                           "c.ended, c.war_outcome, c.final_score, c.hall_of_fame_row, c.state, "
                           "count(b.battle), count(b.\"order\") - count(b.battle), "
                           "min(b.\"order\"), b.battle IS NULL, b.battles_after, "
                           "b.retreats_after, coalesce(n.note, ''), coalesce(n.hidden, 0), "
                           "i.battles, i.retreats, i.medals, i.second_medals "
                           "FROM campaigns c LEFT JOIN battles b ON b.campaign = c.id "
                           "LEFT JOIN campaign_notes n ON n.campaign = c.id "
                           "AND n.started = c.started "
                           "LEFT JOIN hall_of_fame_imports i ON i.campaign = c.id "
                           "GROUP BY c.id ORDER BY c.id"));
        while (query.next()) {
            CampaignRecord campaign;
            campaign.id = query.value(0).toLongLong();
            campaign.player = query.value(1).toString();
            campaign.game = query.value(2).toString();
            campaign.type = query.value(3).toString();
            campaign.difficulty = query.value(4).toString();
            campaign.started = recordedTimeFrom(query.value(5));
            campaign.ended = recordedTimeFrom(query.value(6));
            campaign.warOutcome = query.value(7).toString();
            if (!query.value(8).isNull())
                campaign.finalScore = query.value(8).toDouble();
            if (!query.value(9).isNull())
                campaign.hallOfFameRow = query.value(9).toInt();
            campaign.state = stateFrom(query.value(10).toString());
            campaign.battles = query.value(11).toInt();
            campaign.retreats = query.value(12).toInt();
            if (!query.value(13).isNull()) {
                countBefore(query.value(15).toDouble(), query.value(16).toDouble(),
                            query.value(14).toBool(), campaign.battlesBefore,
                            campaign.retreatsBefore);
                campaign.battles += campaign.battlesBefore;
                campaign.retreats += campaign.retreatsBefore;
            }
            campaign.note = query.value(17).toString();
            campaign.hidden = query.value(18).toBool();
            campaign.imported = !query.value(19).isNull();
            if (campaign.imported) {
                campaign.battles = query.value(19).toInt();
                campaign.retreats = query.value(20).toInt();
                campaign.medals = query.value(21).toInt();
                campaign.secondMedals = query.value(22).toInt();
            }
            campaigns.push_back(std::move(campaign));
        }
    });
    return campaigns;
}

std::vector<BattleRecord> HistoryStore::battles(qint64 campaign) const {
    std::vector<BattleRecord> battles;
    database_->read([&](const QSqlDatabase& database) {
        QSqlQuery query =
            run(database,
                battleRecordSelect() + QStringLiteral(" WHERE campaign = ? ORDER BY \"order\""),
                {campaign});
        battles = battlesFrom(query);
    });
    return battles;
}

std::vector<BattleRecord> HistoryStore::allBattles() const {
    std::vector<BattleRecord> battles;
    database_->read([&](const QSqlDatabase& database) {
        QSqlQuery query =
            run(database, battleRecordSelect() + QStringLiteral(" ORDER BY campaign, \"order\""));
        battles = battlesFrom(query);
    });
    return battles;
}

std::optional<qint64> HistoryStore::runningCampaign() const {
    std::optional<qint64> running;
    database_->read([&](const QSqlDatabase& database) {
        if (const std::optional<StoredCampaign> current = currentCampaign(database))
            running = current->id;
    });
    return running;
}

std::vector<GapRecord> HistoryStore::gaps(qint64 campaign) const {
    std::vector<GapRecord> gaps;
    database_->read([&](const QSqlDatabase& database) {
        QSqlQuery query = run(database,
                              QStringLiteral("SELECT before_order, battles_from, battles_to, "
                                             "retreats FROM gaps WHERE campaign = ? "
                                             "ORDER BY before_order"),
                              {campaign});
        while (query.next())
            gaps.push_back({campaign, query.value(0).toInt(), query.value(1).toInt(),
                            query.value(2).toInt(), query.value(3).toInt()});
    });
    return gaps;
}

bool HistoryStore::enteredAsSaved(const CampaignIdentity& campaign, const QString& battles,
                                  const QString& retreats) {
    bool entered = false;
    database_->read([&](const QSqlDatabase& database) {
        const std::optional<StoredCampaign> latest = latestCampaign(database);
        if (!latest || latest->state != QLatin1String("entered") ||
            !sameCampaign(latest->identity, campaign))
            return;
        const Counts known = knownCounts(database, latest->id);
        entered =
            known.battles == lenientNumber(battles) && known.retreats == lenientNumber(retreats);
    });
    return entered;
}

ExportResult HistoryStore::exportCsv(const QString& directory) const {
    std::vector<CampaignRecord> all = campaigns();
    std::vector<BattleRecord> battles = allBattles();
    // The same agreement with sav.dat as the reconciling at a start, read only: a battle that
    // never reached it is left out.
    std::optional<qint64> unsavedCampaign;
    std::vector<int> unsaved;
    database_->read([&](const QSqlDatabase& database) {
        const SavedCampaign saved = readSavedCampaign(database_->directory());
        unsavedCampaign = campaignSavedIn(database, saved);
        if (unsavedCampaign)
            unsaved = battlesNotSaved(database, *unsavedCampaign, saved);
    });
    if (!unsaved.empty()) {
        std::erase_if(battles, [&](const BattleRecord& battle) {
            return battle.campaign == *unsavedCampaign &&
                   std::find(unsaved.begin(), unsaved.end(), battle.order) != unsaved.end();
        });
        for (CampaignRecord& campaign : all) {
            if (campaign.id != *unsavedCampaign)
                continue;
            campaign.battles = campaign.retreats = 0;
            for (const BattleRecord& battle : battles) {
                if (battle.campaign == campaign.id)
                    ++(battle.battle.isEmpty() ? campaign.retreats : campaign.battles);
            }
        }
        // Without a battle it never began.
        std::erase_if(all, [&](const CampaignRecord& campaign) {
            return campaign.id == *unsavedCampaign && campaign.battles + campaign.retreats == 0;
        });
    }
    if (!database_->disabledReason().isEmpty())
        return {database_->disabledReason()};
    return writeHistoryCsv(all, battles, directory);
}

ExportResult exportHistory(const QString& dataDirectory, const QString& targetDirectory) {
    const HistoryStore store(dataDirectory, {}, HistoryStore::Access::ReadOnly);
    return store.exportCsv(targetDirectory);
}

}  // namespace marvek::history
