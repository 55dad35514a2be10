// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

#include "form/campaign_history.h"

// Bringing the history in line with sav.dat at its first use in a run: sav.dat is the
// authority. The files are written first and the history after them, so a crash between an
// action's two writes leaves the history that one action behind; an undo or redo cut short
// between putting back the files and the history can leave it one battle ahead.
namespace marvek::history {

// What sav.dat holds of a campaign, for bringing the history in line with it.
struct SavedCampaign {
    CampaignIdentity identity;
    double battles = 0;
    double retreats = 0;
    bool missing = true;
    QDateTime written;
    // Just put back by an undo or redo: it holds all the campaign reached, whenever the
    // history recorded it.
    bool putBack = false;
};

SavedCampaign readSavedCampaign(const QString& directory);

// The campaign the window runs (open or ended) when sav.dat holds it: by its name, or by its
// counts one battle on (renamed in the one action the history did not hear of).
std::optional<qint64> campaignSavedIn(const QSqlDatabase& database, const SavedCampaign& saved);

// The orders of the battles of `campaign` that never reached sav.dat: beyond the counts it
// holds and recorded after it was last written. Only these may be dropped.
std::vector<int> battlesNotSaved(const QSqlDatabase& database, qint64 campaign,
                                 const SavedCampaign& saved);

// Only the latest campaign can be concerned; runs inside the caller's transaction. A missing
// sav.dat changes nothing; an entered campaign stays entered (the start finishes the entry).
// One put back by an undo or redo also takes away what the history marks as not recorded
// beyond it.
void reconcileWithSavedCampaign(const QSqlDatabase& database, const SavedCampaign& saved);

}  // namespace marvek::history
