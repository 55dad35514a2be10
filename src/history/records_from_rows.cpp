// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/records_from_rows.h"

#include <QVariant>
#include <algorithm>
#include <span>

#include "form/text_rules.h"
#include "form/whole_int.h"
#include "history/history_csv.h"
#include "history/recorded_time.h"
#include "history/sql_statements.h"
#include "history/table_columns.h"

namespace marvek::history {

namespace {

// The battles with their notes, and the counts after each for the first of a campaign.
QString battleRecordSelect() {
    // battleFrom() and battlesFrom() read by position: the battle's own columns are 0 to 14, then
    // come the note (15) and the counts after the battle (16 and 17). A change to the column list
    // must keep these in step. A note whose recorded time differs from the battle's reads as
    // empty.
    return QStringLiteral(
               "SELECT %1, coalesce((SELECT n.note FROM battle_notes n "
               "WHERE n.campaign = battles.campaign AND n.\"order\" = battles.\"order\" "
               "AND n.recorded = battles.recorded), ''), battles_after, retreats_after "
               "FROM battles")
        .arg(columnList(std::span(battleColumnNames).first(battleRecordColumnCount)));
}

}  // namespace

// Compares with the names stateName() gives, so the texts are not written out a second time. A
// state left out of this list, or an unknown text, reads as Open.
CampaignState stateFrom(const QString& text) {
    for (CampaignState state : {CampaignState::Open, CampaignState::Ended, CampaignState::Entered,
                                CampaignState::Abandoned, CampaignState::Replaced}) {
        if (text == stateName(state))
            return state;
    }
    return CampaignState::Open;
}

// campaignFrom() reads these columns by position, so a new one belongs at the end. `from` is bound
// twice, first for the gaps and then for the campaigns. The gaps are summed per campaign before
// the join, so several of them do not repeat a campaign's row. A gap from battle 4 to 6 counts 6 -
// 4 + 1 = 3, and one whose end lies before its start counts 0 or less, held at 0. Imported
// campaigns have negative ids: a `from` of 0 leaves them out.
QSqlQuery queryCampaignRecords(const QSqlDatabase& database, qint64 from) {
    return run(database,
               // The counts and the first battle stand stored beside the campaign: no battle
               // row is read.
               QStringLiteral("SELECT c.id, c.player, c.game, c.type, c.difficulty, c.started, "
                              "c.ended, c.war_outcome, c.final_score, c.hall_of_fame_row, c.state, "
                              "coalesce(k.battles, 0), coalesce(k.retreats, 0), "
                              "k.first_order, k.first_retreat, k.first_battles_after, "
                              "k.first_retreats_after, coalesce(n.note, ''), "
                              "coalesce(n.hidden, 0), "
                              "i.battles, i.retreats, i.medals, i.second_medals, "
                              "coalesce(g.battles, 0), coalesce(g.retreats, 0), "
                              "coalesce(c.ended_war_outcome, ''), c.closed "
                              "FROM campaigns c "
                              "LEFT JOIN campaign_counts k ON k.campaign = c.id "
                              "LEFT JOIN campaign_notes n ON n.campaign = c.id "
                              "AND n.started = c.started "
                              "LEFT JOIN hall_of_fame_imports i ON i.campaign = c.id "
                              // The battles not recorded, every run of a campaign's in one pass.
                              "LEFT JOIN (SELECT campaign, "
                              "sum(max(battles_to - battles_from + 1, 0)) AS battles, "
                              "sum(retreats) AS retreats FROM gaps WHERE campaign >= ? "
                              "GROUP BY campaign) g ON g.campaign = c.id "
                              "WHERE c.id >= ? ORDER BY c.id"),
               {from, from});
}

// An empty table gives 0. Where there are only imported campaigns the result is negative, such as
// -1.
qint64 latestCampaignId(const QSqlDatabase& database) {
    QSqlQuery query = run(database, QStringLiteral("SELECT coalesce(max(id), 0) FROM campaigns"));
    return query.next() ? query.value(0).toLongLong() : 0;
}

// The query must stand on a row of queryCampaignRecords(). The counts are built up from what is
// stored, what came before the first recorded battle and the gaps; an import's counts replace that
// sum at the end.
CampaignRecord campaignFrom(const QSqlQuery& query) {
    CampaignRecord campaign;
    campaign.id = query.value(0).toLongLong();
    campaign.player = query.value(1).toString();
    campaign.game = query.value(2).toString();
    campaign.type = query.value(3).toString();
    campaign.difficulty = query.value(4).toString();
    campaign.started = recordedTimeFrom(query.value(5));
    campaign.ended = recordedTimeFrom(query.value(6));
    campaign.closed = recordedTimeFrom(query.value(26));
    campaign.warOutcome = query.value(7).toString();
    campaign.endedWarOutcome = query.value(25).toString();
    if (!query.value(8).isNull())
        campaign.finalScore = query.value(8).toDouble();
    if (!query.value(9).isNull())
        campaign.hallOfFameRow = clampedWholeInt(query.value(9).toDouble());
    campaign.state = stateFrom(query.value(10).toString());
    // Summed as doubles: counts edited into sav.dat can reach any size, and an int sum of them
    // would overflow.
    double battles = query.value(11).toDouble();
    double retreats = query.value(12).toDouble();
    // A first order that is not NULL means the campaign has a first recorded battle. Stored counts
    // of 5 battles and 1 retreat, with 8 and 2 after a first battle that was no retreat, give 7
    // and 2 before it and so 12 and 3 in all.
    if (!query.value(13).isNull()) {
        countBefore(query.value(15).toDouble(), query.value(16).toDouble(),
                    query.value(14).toBool(), campaign.battlesBefore, campaign.retreatsBefore);
        battles += campaign.battlesBefore;
        retreats += campaign.retreatsBefore;
    }
    // What reached sav.dat while the history could not hear of it (a save that failed and the
    // next that carried it, a full disk) is the campaign's as much as what it recorded.
    battles += query.value(23).toDouble();
    retreats += query.value(24).toDouble();
    // Brought into the range of an int only here, after the last addition.
    campaign.battles = clampedWholeInt(battles);
    campaign.retreats = clampedWholeInt(retreats);
    campaign.note = query.value(17).toString();
    campaign.hidden = query.value(18).toBool();
    campaign.imported = !query.value(19).isNull();
    // Assigned and not added: hof.dat gives the totals of the whole campaign.
    if (campaign.imported) {
        campaign.battles = clampedWholeInt(query.value(19).toDouble());
        campaign.retreats = clampedWholeInt(query.value(20).toDouble());
        campaign.medals = clampedWholeInt(query.value(21).toDouble());
        campaign.secondMedals = clampedWholeInt(query.value(22).toDouble());
    }
    return campaign;
}

QSqlQuery queryBattleRecords(const QSqlDatabase& database, qint64 campaign) {
    return run(database,
               battleRecordSelect() + QStringLiteral(" WHERE campaign = ? ORDER BY \"order\""),
               {campaign});
}

// The order by campaign is needed by battlesFrom(), which knows a campaign's first battle by the
// change of id.
QSqlQuery queryAllBattleRecords(const QSqlDatabase& database) {
    return run(database, battleRecordSelect() + QStringLiteral(" ORDER BY campaign, \"order\""));
}

BattleRecord battleFrom(const QSqlQuery& query) {
    BattleRecord battle;
    battle.campaign = query.value(0).toLongLong();
    battle.order = clampedWholeInt(query.value(1).toDouble());
    // NULL becomes an empty text and not "0". battlesFrom() takes the empty text as the sign of a
    // retreat.
    battle.battle = query.value(2).isNull() ? QString() : numberText(query.value(2).toDouble());
    battle.scenarioNumber = clampedWholeInt(query.value(3).toDouble());
    battle.scenario = query.value(4).toString();
    battle.outcome = query.value(5).toString();
    battle.points = query.value(6).toDouble();
    battle.campaignScore = query.value(7).toDouble();
    battle.warPhase = query.value(8).toString();
    battle.medals = clampedWholeInt(query.value(9).toDouble());
    battle.secondMedals = clampedWholeInt(query.value(10).toDouble());
    battle.england = query.value(11).toDouble();
    battle.russia = query.value(12).toDouble();
    battle.usa = query.value(13).toDouble();
    battle.recorded = recordedTimeFrom(query.value(14));
    battle.note = query.value(15).toString();
    return battle;
}

std::vector<CampaignRecord> campaignsFrom(QSqlQuery& query) {
    std::vector<CampaignRecord> campaigns;
    while (query.next())
        campaigns.push_back(campaignFrom(query));
    endOfRows(query);
    return campaigns;
}

// Takes the battle itself back out of the counts after it. After 8 battles and 2 retreats, a
// battle gives 7 and 2 before it, a retreat 8 and 1. The subtraction is done on doubles and then
// clamped, so huge counts do not overflow; a retreat recorded with 0 retreats after it gives 0 and
// not -1.
void countBefore(double battlesAfter, double retreatsAfter, bool retreat, int& battles,
                 int& retreats) {
    battles = std::max(0, clampedWholeInt(battlesAfter - (retreat ? 0 : 1)));
    retreats = std::max(0, clampedWholeInt(retreatsAfter - (retreat ? 1 : 0)));
}

std::vector<BattleRecord> battlesFrom(QSqlQuery& query) {
    std::vector<BattleRecord> battles;
    qint64 campaign = 0;
    while (query.next()) {
        BattleRecord battle = battleFrom(query);
        // The test for an empty list makes the first row count as a campaign's first whatever its
        // id, even one equal to the starting 0. Later battles of the campaign keep the default for
        // the counts before them.
        if (battles.empty() || battle.campaign != campaign) {
            campaign = battle.campaign;
            countBefore(query.value(16).toDouble(), query.value(17).toDouble(),
                        battle.battle.isEmpty(), battle.battlesBefore, battle.retreatsBefore);
        }
        battles.push_back(std::move(battle));
    }
    endOfRows(query);
    return battles;
}

}  // namespace marvek::history
