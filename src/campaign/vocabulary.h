// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The texts the rules compare and write, each spelled once. The fields hold the design's
// words exactly, blanks included ("ON  DEFENCE"); the rule tables point at these constants
// rather than spelling a word again.
namespace marvek {

// The games (gam, HOFlab).
inline const QString marvekOne = QStringLiteral("MARVEK I");
inline const QString marvekTwo = QStringLiteral("MARVEK II");

// The campaign types (Camp).
namespace campaignTypes {
inline const QString standard = QStringLiteral("STANDARD");
inline const QString alternate = QStringLiteral("ALTERNATE");
}  // namespace campaignTypes

// The war phases (war while a campaign runs).
namespace phases {
inline const QString blitzkrieg = QStringLiteral("BLITZKRIEG");
inline const QString onDefence = QStringLiteral("ON  DEFENCE");
inline const QString earlyEurope = QStringLiteral("EARLY EUROPE");
inline const QString westFront = QStringLiteral("WEST FRONT");
inline const QString eastFront = QStringLiteral("EAST FRONT");
}  // namespace phases

// The other texts of the war field: how a war stops, and the war outcomes.
namespace warTexts {
inline const QString dismissed = QStringLiteral("DISMISSED");
inline const QString retired = QStringLiteral("RETIRED");
// Only a campaign file can hold it; the program never writes it.
inline const QString endOfWar = QStringLiteral("END OF WAR");
inline const QString surrender = QStringLiteral("SURRENDER");
inline const QString defeat = QStringLiteral("DEFEAT");
inline const QString negotiations = QStringLiteral("NEGOTIATIONS");
inline const QString minVictory = QStringLiteral("MIN. VICTORY");
inline const QString victory = QStringLiteral("VICTORY");
inline const QString majVictory = QStringLiteral("MAJ. VICTORY");
}  // namespace warTexts

// The heading over the war field once the campaign has ended (Warlab).
inline const QString warOutcomeHeading = QStringLiteral("WAR OUTCOME");

// The outcomes of a battle (BOut); the final battle (FrBB) has three of them and its own.
namespace outcomes {
inline const QString brilVictory = QStringLiteral("BRIL.VICTORY");
inline const QString majorVictory = QStringLiteral("MAJOR VICTORY");
inline const QString victory = QStringLiteral("VICTORY");
inline const QString minorVictory = QStringLiteral("MINOR VICTORY");
inline const QString tacVictory = QStringLiteral("TAC.VICTORY");
inline const QString loss = QStringLiteral("LOSS");
inline const QString retreat = QStringLiteral("RETREAT");
inline const QString noBattle = QStringLiteral("NO BATTLE");
}  // namespace outcomes

// Scenarios that rules beyond the scenario table name.
namespace scenarioNames {
inline const QString winterStorm = QStringLiteral("WINTER STORM");
inline const QString oakRidge = QStringLiteral("OAK RIDGE");
inline const QString konrad = QStringLiteral("KONRAD");
}  // namespace scenarioNames

// A counter shows "-" for zero; a collapse mark reads "-" once its country collapsed.
inline const QString dash = QStringLiteral("-");

// The scenario button's caption while no scenario is chosen.
inline const QString noScenarioCaption = QStringLiteral("LB");

}  // namespace marvek
