// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "form/campaign_history.h"

// Which campaign of history.db the window runs, how far the history knows it to have come,
// and what it marks as not recorded: what the store reads to decide what an action changes.
namespace marvek::history {

inline const QString openState = QStringLiteral("open");
inline const QString endedState = QStringLiteral("ended");

// The battle and retreat counts of the window (Bat, ret).
struct Counts {
    double battles = 0;
    double retreats = 0;
    double total() const { return battles + retreats; }
};

// The counts the history knows a campaign to have reached: its last recorded battle's, or the
// end of what it marks as not recorded after that one.
Counts knownCounts(const QSqlDatabase& database, qint64 campaign);

// Marks what lies between the known counts and `reached` as not recorded, before the battle
// `beforeOrder` (one past the last for the end). Nothing when `reached` is not beyond them.
void markNotRecorded(const QSqlDatabase& database, qint64 campaign, Counts reached,
                     int beforeOrder);

// Takes the battle about to be recorded at `order`, with counts `after` it, out of what is
// marked as not recorded before it, when that ends with it.
void unmarkBattle(const QSqlDatabase& database, qint64 campaign, int order, Counts after,
                  bool retreat);

// The order the next battle of a campaign takes.
int nextOrder(const QSqlDatabase& database, qint64 campaign);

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
// The same when it is the campaign `identity` names, or the one whose counts it has.
std::optional<StoredCampaign> currentCampaignOf(const QSqlDatabase& database,
                                                const CampaignIdentity& identity);

}  // namespace marvek::history
