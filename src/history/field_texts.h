// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "form/campaign_history.h"

// The window's fields as the history keeps them.
namespace marvek::history {

// A field as sav.dat holds it once saved and read back: a line break becomes a blank in the
// save, a tab or another control character in the read; a blank is the empty text, never a
// null one (which would be bound as NULL). The history keeps its texts so.
QString savedText(const QString& text);

// A field's text as the history stores it with a battle: as it stands in the window, a blank
// as the empty text.
QString storedText(const QString& text);

// Whether two identities name the same campaign once sav.dat holds them.
bool sameCampaign(const CampaignIdentity& a, const CampaignIdentity& b);

// A count field of the window as the history keeps it.
int wholeCount(const QString& text);

}  // namespace marvek::history
