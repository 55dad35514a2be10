// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <limits>
#include <vector>

#include "history/history_records.h"

// The rows of history.db read back as the records of the history window and the export.
namespace marvek::history {

CampaignState stateFrom(const QString& text);

// Every campaign as a CampaignRecord reads it, oldest first from the campaign `from` on, with
// its note, whether it is hidden, what it counted before the history saw it, what it marks as
// not recorded and what an import from the hall of fame gave it; one row of it.
QSqlQuery queryCampaignRecords(const QSqlDatabase& database,
                               qint64 from = std::numeric_limits<qint64>::min());
// The newest campaign's id; 0 in a history without one.
qint64 latestCampaignId(const QSqlDatabase& database);
CampaignRecord campaignFrom(const QSqlQuery& query);

// Battles as a BattleRecord reads them, with their notes: those of one campaign, or all,
// oldest first; one row.
QSqlQuery queryBattleRecords(const QSqlDatabase& database, qint64 campaign);
QSqlQuery queryAllBattleRecords(const QSqlDatabase& database);
BattleRecord battleFrom(const QSqlQuery& query);

// Every row of such a query; the first battle of each campaign says what the campaign
// counted before it.
std::vector<CampaignRecord> campaignsFrom(QSqlQuery& query);
std::vector<BattleRecord> battlesFrom(QSqlQuery& query);

// What a campaign counted before the battle that took it to `battlesAfter` and
// `retreatsAfter`: Bat and ret as the window had them.
void countBefore(double battlesAfter, double retreatsAfter, bool retreat, int& battles,
                 int& retreats);

}  // namespace marvek::history
