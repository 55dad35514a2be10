// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include "form/campaign_history.h"

// Bringing the history in line with sav.dat at its first use in a run: sav.dat is the
// authority, and a crash between an action's two writes leaves the history at most that one
// action ahead of it (the history is written first).
namespace marvek::history {

// What sav.dat holds of a campaign, for bringing the history in line with it.
struct SavedCampaign {
    CampaignIdentity identity;
    double battles = 0;
    double retreats = 0;
    bool missing = true;
    QDateTime written;
};

SavedCampaign readSavedCampaign(const QString& directory);

// Only the latest campaign can be concerned; runs inside the caller's transaction.
void reconcileWithSavedCampaign(const QSqlDatabase& database, const SavedCampaign& saved);

}  // namespace marvek::history
