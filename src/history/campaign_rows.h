// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <optional>
#include <vector>

#include "form/campaign_history.h"
#include "history/history_records.h"

// The rows of history.db as the store reads them to decide what an action changes.
namespace marvek::history {

inline const QString openState = QStringLiteral("open");
inline const QString endedState = QStringLiteral("ended");

CampaignState stateFrom(const QString& text);

// Whether two identities name the same campaign once sav.dat holds them: a line break pasted
// into the name is saved, and read back, as a blank.
bool sameCampaign(const CampaignIdentity& a, const CampaignIdentity& b);

struct StoredCampaign {
    qint64 id = 0;
    CampaignIdentity identity;
    QString state;
};

// The latest recorded campaign; those imported from the hall of fame were never running.
std::optional<StoredCampaign> latestCampaign(const QSqlDatabase& database);
// The campaign the window runs: the latest one while it is open or ended. Every other
// campaign is done with and no action changes it.
std::optional<StoredCampaign> currentCampaign(const QSqlDatabase& database);
// The same when it is the campaign `identity` names.
std::optional<StoredCampaign> currentCampaignOf(const QSqlDatabase& database,
                                                const CampaignIdentity& identity);

// The rows of a query of the first battleRecordColumnCount battle columns followed by the
// battle's note, battles_after and retreats_after, ordered by campaign and order: the first
// battle of each campaign says what the campaign counted before it.
std::vector<BattleRecord> battlesFrom(QSqlQuery& query);

// What a campaign counted before the battle that took it to `battlesAfter` and
// `retreatsAfter`: Bat and ret as the window had them.
void countBefore(double battlesAfter, double retreatsAfter, bool retreat, int& battles,
                 int& retreats);

// A count field of the window as the history keeps it.
int wholeCount(const QString& text);

}  // namespace marvek::history
