// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/campaign_rows.h"

#include <QVariant>
#include <algorithm>

#include "form/text_array.h"
#include "form/text_rules.h"
#include "history/history_csv.h"
#include "history/recorded_time.h"
#include "history/sql_statements.h"

namespace marvek::history {

namespace {

QString asSaved(const QString& text) {
    return decodeLine(encodeLine(text));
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
    battle.note = query.value(15).toString();
    return battle;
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
        run(database, QStringLiteral("SELECT id, player, game, type, difficulty, state "
                                     "FROM campaigns WHERE id NOT IN "
                                     "(SELECT campaign FROM hall_of_fame_imports) "
                                     "ORDER BY id DESC LIMIT 1"));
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

void countBefore(double battlesAfter, double retreatsAfter, bool retreat, int& battles,
                 int& retreats) {
    battles = std::max(0, static_cast<int>(wholePart(battlesAfter)) - (retreat ? 0 : 1));
    retreats = std::max(0, static_cast<int>(wholePart(retreatsAfter)) - (retreat ? 1 : 0));
}

std::vector<BattleRecord> battlesFrom(QSqlQuery& query) {
    std::vector<BattleRecord> battles;
    qint64 campaign = 0;
    while (query.next()) {
        BattleRecord battle = battleFrom(query);
        if (battles.empty() || battle.campaign != campaign) {
            campaign = battle.campaign;
            countBefore(query.value(16).toDouble(), query.value(17).toDouble(),
                        battle.battle.isEmpty(), battle.battlesBefore, battle.retreatsBefore);
        }
        battles.push_back(std::move(battle));
    }
    return battles;
}

int wholeCount(const QString& text) {
    return static_cast<int>(wholePart(lenientNumber(text)));
}

}  // namespace marvek::history
