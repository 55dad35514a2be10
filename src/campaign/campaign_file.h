// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The saved campaign, sav.dat: 100 lines, line k holding savdat(k).
namespace marvek {

class MarvekCar;
class TextArray;

inline const QString campaignFileName = QStringLiteral("sav.dat");

// The text slot k holds in a blank campaign file: "" for 1 to 30, "0" for 31 to 100.
QString blankCampaignSlot(int k);

// The player, battles and score a campaign file's lines hold, as the backup offer names them.
QString campaignSummary(const QList<QByteArray>& lines);

// savdat from sav.dat (a missing file or missing lines read as blank).
void readCampaignFile(MarvekCar& form);
// The campaign fields from slots 1-18 and 20-30, change reactions firing; an empty
// scenario caption becomes "LB".
void fillFields(MarvekCar& form);
// savdat with the campaign fields in their slots: what saveCampaign writes.
TextArray campaignSlots(const MarvekCar& form);
// The fields into their slots, then the whole file; false (after a warning) when it failed,
// and then savdat and the file are both left as they were.
bool saveCampaign(MarvekCar& form);
// Blank slots in memory and on disk; on failure (after a warning) neither changes.
bool writeBlankCampaignFile(MarvekCar& form);

}  // namespace marvek
