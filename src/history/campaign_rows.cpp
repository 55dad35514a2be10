// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/campaign_rows.h"

#include <QVariant>
#include <span>

#include "form/text_array.h"
#include "form/text_rules.h"
#include "history/history_csv.h"
#include "history/recorded_time.h"
#include "history/sql_statements.h"
#include "history/table_columns.h"

namespace marvek::history {

namespace {

QString asSaved(const QString& text) {
    return decodeLine(encodeLine(text));
}

QString battleRecordColumns() {
    return columnList(std::span(battleColumnNames).first(battleRecordColumnCount));
}

}  // namespace

CampaignState stateFrom(const QString& text) {
    for (CampaignState state : {CampaignState::Open, CampaignState::Ended, CampaignState::Entered,
                                CampaignState::Abandoned, CampaignState::Replaced}) {
        if (text == stateName(state))
            return state;
    }
    return CampaignState::Open;
}

bool sameCampaign(const CampaignIdentity& a, const CampaignIdentity& b) {
    return asSaved(a.player) == asSaved(b.player) && asSaved(a.game) == asSaved(b.game) &&
           asSaved(a.type) == asSaved(b.type) && asSaved(a.difficulty) == asSaved(b.difficulty);
}

std::optional<StoredCampaign> latestCampaign(const QSqlDatabase& database) {
    QSqlQuery query =
        run(database, QStringLiteral("SELECT id, player, game, type, difficulty, "
                                     "state FROM campaigns ORDER BY id DESC LIMIT 1"));
    if (!query.next())
        return std::nullopt;
    return StoredCampaign{query.value(0).toLongLong(),
                          {query.value(1).toString(), query.value(2).toString(),
                           query.value(3).toString(), query.value(4).toString()},
                          query.value(5).toString()};
}

std::optional<StoredCampaign> currentCampaign(const QSqlDatabase& database) {
    std::optional<StoredCampaign> latest = latestCampaign(database);
    if (latest && (latest->state == openState || latest->state == endedState))
        return latest;
    return std::nullopt;
}

std::optional<StoredCampaign> currentCampaignOf(const QSqlDatabase& database,
                                                const CampaignIdentity& identity) {
    std::optional<StoredCampaign> current = currentCampaign(database);
    if (current && sameCampaign(current->identity, identity))
        return current;
    return std::nullopt;
}

QSqlQuery queryCampaignRecords(const QSqlDatabase& database) {
    return run(database,
               QStringLiteral("SELECT c.id, c.player, c.game, c.type, c.difficulty, c.started, "
                              "c.ended, c.war_outcome, c.final_score, c.hall_of_fame_row, c.state, "
                              "count(b.battle), count(b.\"order\") - count(b.battle) "
                              "FROM campaigns c LEFT JOIN battles b ON b.campaign = c.id "
                              "GROUP BY c.id ORDER BY c.id"));
}

CampaignRecord campaignFrom(const QSqlQuery& query) {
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
    return campaign;
}

QSqlQuery queryBattleRecords(const QSqlDatabase& database, qint64 campaign) {
    return run(database,
               QStringLiteral("SELECT %1 FROM battles WHERE campaign = ? ORDER BY \"order\"")
                   .arg(battleRecordColumns()),
               {campaign});
}

QSqlQuery queryAllBattleRecords(const QSqlDatabase& database) {
    return run(database, QStringLiteral("SELECT %1 FROM battles ORDER BY campaign, \"order\"")
                             .arg(battleRecordColumns()));
}

BattleRecord battleFrom(const QSqlQuery& query) {
    BattleRecord battle;
    battle.campaign = query.value(0).toLongLong();
    battle.order = query.value(1).toInt();
    battle.battle = query.value(2).isNull() ? QString() : numberText(query.value(2).toDouble());
    battle.scenarioNumber = query.value(3).toInt();
    battle.scenario = query.value(4).toString();
    battle.outcome = query.value(5).toString();
    battle.points = query.value(6).toDouble();
    battle.campaignScore = query.value(7).toDouble();
    battle.warPhase = query.value(8).toString();
    battle.medals = query.value(9).toInt();
    battle.secondMedals = query.value(10).toInt();
    battle.england = query.value(11).toDouble();
    battle.russia = query.value(12).toDouble();
    battle.usa = query.value(13).toDouble();
    battle.recorded = recordedTimeFrom(query.value(14));
    return battle;
}

std::vector<CampaignRecord> campaignsFrom(QSqlQuery& query) {
    std::vector<CampaignRecord> campaigns;
    while (query.next())
        campaigns.push_back(campaignFrom(query));
    endOfRows(query);
    return campaigns;
}

std::vector<BattleRecord> battlesFrom(QSqlQuery& query) {
    std::vector<BattleRecord> battles;
    while (query.next())
        battles.push_back(battleFrom(query));
    endOfRows(query);
    return battles;
}

int wholeCount(const QString& text) {
    return static_cast<int>(wholePart(lenientNumber(text)));
}

}  // namespace marvek::history
