// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "history/history_records.h"
#include "history/scenario_statistics.h"

// The history as three CSV files for spreadsheets and scripts: RFC 4180 (fields with a comma, a
// quote or a line break quoted, quotes doubled, lines ended by CR LF), UTF-8, a header row,
// one row per campaign or battle, oldest first.
namespace marvek::history {

inline const QString campaignsCsvName = QStringLiteral("campaigns.csv");
inline const QString battlesCsvName = QStringLiteral("battles.csv");
inline const QString scenariosCsvName = QStringLiteral("scenarios.csv");

// The outcome of an export: empty `problem` on success, else one line saying why not.
struct ExportResult {
    QString problem;
    bool ok() const { return problem.isEmpty(); }
};

QByteArray campaignsCsv(const std::vector<CampaignRecord>& campaigns);
QByteArray battlesCsv(const std::vector<BattleRecord>& battles);
// game,scenario_number,scenario,fought, a count column named after each outcome (as the
// outcome column of battles.csv writes it), average_points; an outcome the row's game does
// not have is left empty, and so is the average of a scenario never fought.
QByteArray scenariosCsv(const ScenarioStatisticsTable& statistics);

// Writes the three files into the existing `directory`, each whole or not at all.
ExportResult writeHistoryCsv(const std::vector<CampaignRecord>& campaigns,
                             const std::vector<BattleRecord>& battles,
                             const ScenarioStatisticsTable& statistics, const QString& directory);

// How a campaign's state is written: open, ended, entered, abandoned or replaced.
QString stateName(CampaignState state);

}  // namespace marvek::history
