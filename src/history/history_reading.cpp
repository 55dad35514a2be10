// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSqlQuery>
#include <QVariant>

#include "history/campaign_rows.h"
#include "history/history_database.h"

// What the history window and the export read back.
namespace marvek::history {

std::vector<CampaignRecord> HistoryStore::campaigns() const {
    std::vector<CampaignRecord> campaigns;
    database_->read([&](const QSqlDatabase& database) {
        QSqlQuery query = queryCampaignRecords(database);
        campaigns = campaignsFrom(query);
    });
    return campaigns;
}

std::vector<BattleRecord> HistoryStore::battles(qint64 campaign) const {
    std::vector<BattleRecord> battles;
    database_->read([&](const QSqlDatabase& database) {
        QSqlQuery query = queryBattleRecords(database, campaign);
        battles = battlesFrom(query);
    });
    return battles;
}

std::vector<BattleRecord> HistoryStore::allBattles() const {
    std::vector<BattleRecord> battles;
    database_->read([&](const QSqlDatabase& database) {
        QSqlQuery query = queryAllBattleRecords(database);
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

}  // namespace marvek::history
