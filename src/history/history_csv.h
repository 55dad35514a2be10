// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "history/history_records.h"
#include "history/scenario_statistics.h"

// The history as CSV files for spreadsheets and scripts (cells as csv_cells.h writes them,
// lines ended by CR LF): a header row, then one row per campaign or battle, oldest first, or per
// scenario.
namespace marvek::history {

inline const QString campaignsCsvName = QStringLiteral("campaigns.csv");
inline const QString battlesCsvName = QStringLiteral("battles.csv");
inline const QString scenariosCsvName = QStringLiteral("scenarios.csv");

// The outcome of an export: empty `problem` on success, else one line saying why not.
struct ExportResult {
    QString problem;
    bool ok() const { return problem.isEmpty(); }
};

// Each file is its header and then one row per record, appended to the file's bytes.
extern const QByteArray campaignsCsvHeader;
extern const QByteArray battlesCsvHeader;
void appendCampaignRow(QByteArray& out, const CampaignRecord& campaign);
void appendBattleRow(QByteArray& out, const BattleRecord& battle);

// A whole file of these records.
QByteArray campaignsCsv(const std::vector<CampaignRecord>& campaigns);
QByteArray battlesCsv(const std::vector<BattleRecord>& battles);
// game,scenario_number,scenario,fought, a count column named after each outcome (as the
// outcome column of battles.csv writes it), average_points; an outcome the row's game does
// not have is left empty, and so is the average of a scenario never fought.
QByteArray scenariosCsv(const ScenarioStatisticsTable& statistics);

// When the campaign was ended, as `ended` writes it: nothing while it is open; for a campaign
// ended before the history kept the moment (or replaced by the next), its last battle.
QDateTime endedMoment(const CampaignRecord& campaign);

// How a campaign's state is written: open, ended, entered, abandoned or replaced.
QString stateName(CampaignState state);

}  // namespace marvek::history
