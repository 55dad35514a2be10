// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <limits>
#include <optional>
#include <vector>

#include "form/campaign_history.h"
#include "history/history_records.h"

// The rows of history.db as the store reads them to decide what an action changes.
namespace marvek::history {

inline const QString openState = QStringLiteral("open");
inline const QString endedState = QStringLiteral("ended");

CampaignState stateFrom(const QString& text);

// A field as sav.dat holds it once saved and read back: a line break becomes a blank in the
// save, a tab or another control character in the read; a blank is the empty text, never a
// null one (which would be bound as NULL). The history keeps its texts so.
QString savedText(const QString& text);

// A field's text as the history stores it with a battle: as it stands in the window, a blank
// as the empty text.
QString storedText(const QString& text);

// Whether two identities name the same campaign once sav.dat holds them.
bool sameCampaign(const CampaignIdentity& a, const CampaignIdentity& b);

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

// A count field of the window as the history keeps it.
int wholeCount(const QString& text);

}  // namespace marvek::history
