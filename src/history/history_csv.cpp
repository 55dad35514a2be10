// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_csv.h"

#include "history/csv_cells.h"

namespace marvek::history {

// Turns campaign, battle and scenario records into CSV text in memory; reading the records and
// writing files are left to the caller. Row functions append cells to a shared byte array through
// the csv_cells.h helpers, placing the commas and line ends themselves. The whole-file functions
// start from a header and add one row per record in the order given, without sorting. Cells are
// matched to header names by position alone, so a column added, removed or moved must change in
// both places.
QString stateName(CampaignState state) {
    switch (state) {
        case CampaignState::Open:
            return QStringLiteral("open");
        case CampaignState::Ended:
            return QStringLiteral("ended");
        case CampaignState::Entered:
            return QStringLiteral("entered");
        case CampaignState::Abandoned:
            return QStringLiteral("abandoned");
        case CampaignState::Replaced:
            return QStringLiteral("replaced");
    }
    // Reached only by a value outside the enumerators. Without a default case, compilers can warn
    // when a new state is left unnamed here.
    return {};
}

// A valid `closed` wins; otherwise `ended` stands in, and the row then shows the same moment under
// both ended and last_battle.
QDateTime endedMoment(const CampaignRecord& campaign) {
    if (campaign.state == CampaignState::Open)
        return {};
    return campaign.closed.isValid() ? campaign.closed : campaign.ended;
}

// Sixteen names, matched by the sixteen cells of appendCampaignRow.
const QByteArray campaignsCsvHeader = QByteArrayLiteral(
    "campaign,player,game,type,difficulty,started,ended,battles,retreats,war_outcome,"
    "final_score,hall_of_fame_row,state,note,last_battle,hidden\r\n");

const QByteArray battlesCsvHeader = QByteArrayLiteral(
    "campaign,order,battle,scenario_number,scenario,outcome,points,campaign_score,war_phase,"
    "medals,second_medals,england,russia,usa,recorded,note\r\n");

void appendCampaignRow(QByteArray& out, const CampaignRecord& campaign) {
    appendWhole(out, campaign.id);
    // Pointers spare copying the four strings. Their order is that of the header's player, game,
    // type and difficulty.
    for (const QString* text :
         {&campaign.player, &campaign.game, &campaign.type, &campaign.difficulty}) {
        out.append(',');
        appendText(out, *text);
    }
    out.append(',');
    appendDate(out, campaign.started);
    out.append(',');
    appendDate(out, endedMoment(campaign));
    out.append(',');
    appendWhole(out, campaign.battles);
    out.append(',');
    appendWhole(out, campaign.retreats);
    out.append(',');
    appendText(out, campaign.warOutcome);
    out.append(',');
    appendOptional(out, campaign.finalScore);
    out.append(',');
    appendOptional(out, campaign.hallOfFameRow);
    out.append(',');
    appendText(out, stateName(campaign.state));
    out.append(',');
    appendText(out, campaign.note);
    out.append(',');
    // The raw field goes under last_battle, even for an open campaign, whose ended cell gets no
    // moment.
    appendDate(out, campaign.ended);
    out.append(',');
    appendWhole(out, campaign.hidden ? 1 : 0);
    out.append("\r\n", 2);
}

QByteArray campaignsCsv(const std::vector<CampaignRecord>& campaigns) {
    QByteArray out = campaignsCsvHeader;
    // 160 bytes a row is only an estimate to limit reallocations: 100 campaigns reserve 16000
    // bytes beyond the header, and longer rows still fit because the array grows.
    out.reserve(out.size() + static_cast<qsizetype>(campaigns.size()) * 160);
    for (const CampaignRecord& campaign : campaigns)
        appendCampaignRow(out, campaign);
    return out;
}

void appendBattleRow(QByteArray& out, const BattleRecord& battle) {
    appendWhole(out, battle.campaign);
    out.append(',');
    appendWhole(out, battle.order);
    out.append(',');
    appendNumberText(out, battle.battle);
    out.append(',');
    appendWhole(out, battle.scenarioNumber);
    out.append(',');
    appendText(out, battle.scenario);
    out.append(',');
    appendText(out, battle.outcome);
    out.append(',');
    appendNumber(out, battle.points);
    out.append(',');
    appendNumber(out, battle.campaignScore);
    out.append(',');
    appendText(out, battle.warPhase);
    out.append(',');
    appendWhole(out, battle.medals);
    out.append(',');
    appendWhole(out, battle.secondMedals);
    // Must stay in the header's order: england, russia, usa.
    for (const double total : {battle.england, battle.russia, battle.usa}) {
        out.append(',');
        appendNumber(out, total);
    }
    out.append(',');
    appendDate(out, battle.recorded);
    out.append(',');
    appendText(out, battle.note);
    out.append("\r\n", 2);
}

QByteArray battlesCsv(const std::vector<BattleRecord>& battles) {
    QByteArray out = battlesCsvHeader;
    out.reserve(out.size() + static_cast<qsizetype>(battles.size()) * 120);
    for (const BattleRecord& battle : battles)
        appendBattleRow(out, battle);
    return out;
}

// The width depends on the table: three outcomes give 4 + 3 + 1 = 8 columns. Each row's
// outcomeCounts must match `outcomes` in length and order, or its average lands under another
// heading.
QByteArray scenariosCsv(const ScenarioStatisticsTable& statistics) {
    QByteArray out = QByteArrayLiteral("game,scenario_number,scenario,fought");
    for (const QString& outcome : statistics.outcomes) {
        out.append(',');
        appendText(out, outcome);
    }
    out.append(",average_points\r\n");
    for (const ScenarioStatistics& row : statistics.rows) {
        appendText(out, row.game);
        out.append(',');
        appendWhole(out, row.scenarioNumber);
        out.append(',');
        appendText(out, row.scenario);
        out.append(',');
        appendWhole(out, row.fought);
        for (const std::optional<int>& count : row.outcomeCounts) {
            // The comma is written even when the count is missing, which keeps later cells in
            // their columns.
            out.append(',');
            appendOptional(out, count);
        }
        out.append(',');
        appendRounded(out, row.averagePoints());
        out.append("\r\n", 2);
    }
    return out;
}

}  // namespace marvek::history
