// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The final battle of the first game: its outcome field and the two tables that turn the
// medal count and that outcome into the war outcome.
namespace marvek {

class MarvekCar;

// 1, 2 or 3 for exactly those texts of the first medal counter; 0 for any other text.
int medalCount(const QString& med1);

// Steps the final-battle outcome to the next one; a text outside the cycle stays.
void stepFinalBattleOutcome(MarvekCar& form);

// The end of a campaign and the panel's own OK read the outcome from different tables.
enum class FinalBattleTable { campaignEnd, panelOk };

// Sets the war field from the medal count and the final-battle outcome by the given table;
// an outcome or cell the table leaves open keeps the war field as it is.
void applyFinalBattleTable(MarvekCar& form, FinalBattleTable table);

}  // namespace marvek
