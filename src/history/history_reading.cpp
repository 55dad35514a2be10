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
#include "history/scenario_tallies.h"
#include "history/sql_statements.h"
#include "history/table_columns.h"

// What the history window and the export read back.
namespace marvek::history {

namespace {

QString battleRecordColumns() {
    return columnList(std::span(battleColumnNames).first(battleRecordColumnCount));
}

}  // namespace

std::vector<CampaignRecord> HistoryStore::campaigns() const {
    std::vector<CampaignRecord> campaigns;
    database_->read([&](const QSqlDatabase& database) {
        QSqlQuery query = run(
            database,
            QStringLiteral("SELECT c.id, c.player, c.game, c.type, c.difficulty, c.started, "
                           "c.ended, c.war_outcome, c.final_score, c.hall_of_fame_row, c.state, "
                           "count(b.battle), count(b.\"order\") - count(b.battle) "
                           "FROM campaigns c LEFT JOIN battles b ON b.campaign = c.id "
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
            campaigns.push_back(std::move(campaign));
        }
    });
    return campaigns;
}

std::vector<BattleRecord> HistoryStore::battles(qint64 campaign) const {
    std::vector<BattleRecord> battles;
    database_->read([&](const QSqlDatabase& database) {
        QSqlQuery query = run(database,
                              QStringLiteral("SELECT %1 FROM battles WHERE campaign = ? "
                                             "ORDER BY \"order\"")
                                  .arg(battleRecordColumns()),
                              {campaign});
        battles = battlesFrom(query);
    });
    return battles;
}

std::vector<BattleRecord> HistoryStore::allBattles() const {
    std::vector<BattleRecord> battles;
    database_->read([&](const QSqlDatabase& database) {
        QSqlQuery query =
            run(database, QStringLiteral("SELECT %1 FROM battles ORDER BY campaign, \"order\"")
                              .arg(battleRecordColumns()));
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

ScenarioTallies HistoryStore::scenarioTallies() const {
    ScenarioTallies tallies = noTallies();
    database_->read([&](const QSqlDatabase& database) { tallies = readScenarioTallies(database); });
    return tallies;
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
    return exportCsv(directory, scenarioStatistics(scenarioTallies(), campaigns()));
}

ExportResult HistoryStore::exportCsv(const QString& directory,
                                     const ScenarioStatisticsTable& statistics) const {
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
    return writeHistoryCsv(all, battles, statistics, directory);
}

ExportResult exportHistory(const QString& dataDirectory, const QString& targetDirectory) {
    const HistoryStore store(dataDirectory, {}, HistoryStore::Access::ReadOnly);
    return store.exportCsv(targetDirectory);
}

}  // namespace marvek::history
