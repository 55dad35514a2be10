// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSqlQuery>
#include <QVariant>

#include "form/text_rules.h"
#include "form/whole_int.h"
#include "history/campaign_tracking.h"
#include "history/field_texts.h"
#include "history/history_database.h"
#include "history/records_from_rows.h"
#include "history/saved_campaign_reconciling.h"
#include "history/scenario_tallies.h"
#include "history/sql_statements.h"

// What the history window and the export read back.
namespace marvek::history {

// Reads campaigns, battles, tallies and gaps back from the database. The reading methods set up an
// empty result, let a callback given to the database's read fill it, and return it, so the
// callback has to have run by the time read returns. What read reports is not looked at here: an
// empty answer can mean no rows or no successful read.
std::vector<CampaignRecord> HistoryStore::campaigns(qint64 from) const {
    std::vector<CampaignRecord> campaigns;
    database_->read([&](const QSqlDatabase& database) {
        QSqlQuery query = queryCampaignRecords(database, from);
        campaigns = campaignsFrom(query);
    });
    return campaigns;
}

qint64 HistoryStore::takeChangedFrom() {
    return database_->takeChangedFrom();
}

std::vector<BattleRecord> HistoryStore::battles(qint64 campaign) const {
    std::vector<BattleRecord> battles;
    database_->read([&](const QSqlDatabase& database) {
        QSqlQuery query = queryBattleRecords(database, campaign);
        battles = battlesFrom(query);
    });
    return battles;
}

// Holds the battles of the whole history in memory at once, where exportCsv walks the same query
// row by row.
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
        // Without a current campaign the result stays nullopt, the same answer as when nothing
        // could be read.
        if (const std::optional<StoredCampaign> current = currentCampaign(database))
            running = current->id;
    });
    return running;
}

ScenarioTallies HistoryStore::scenarioTallies(qint64 from) const {
    // Starts from noTallies(), not from a default-built value, so that this is what a caller gets
    // when the callback does not run.
    ScenarioTallies tallies = noTallies();
    database_->read(
        [&](const QSqlDatabase& database) { tallies = readScenarioTallies(database, from); });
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
        // Columns are taken by position: their order in the SELECT has to match the GapRecord
        // fields that follow the campaign.
        while (query.next())
            gaps.push_back({campaign, clampedWholeInt(query.value(0).toDouble()),
                            clampedWholeInt(query.value(1).toDouble()),
                            clampedWholeInt(query.value(2).toDouble()),
                            clampedWholeInt(query.value(3).toDouble())});
    });
    return gaps;
}

// True only when the latest campaign is in the state "entered", is the same campaign as the one
// given, and has the same counts. With 12 battles and 3 retreats known, texts read as 12 and 3
// match, while 13 and 3 do not.
bool HistoryStore::enteredAsSaved(const CampaignIdentity& campaign, const QString& battles,
                                  const QString& retreats) {
    bool entered = false;
    database_->read([&](const QSqlDatabase& database) {
        const std::optional<StoredCampaign> latest = latestCampaign(database);
        // The test for no campaign comes first because the others dereference it. This return
        // leaves only the callback, with the answer still false.
        if (!latest || latest->state != QLatin1String("entered") ||
            !sameCampaign(latest->identity, campaign))
            return;
        const Counts known = knownCounts(database, latest->id);
        entered =
            known.battles == lenientNumber(battles) && known.retreats == lenientNumber(retreats);
    });
    return entered;
}

}  // namespace marvek::history
