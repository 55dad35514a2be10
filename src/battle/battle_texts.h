#pragma once

#include <QString>

// Texts of the campaign fields that battle recording compares or writes by name.
namespace marvek::battle_texts {

inline const QString standardCampaign = QStringLiteral("STANDARD");
inline const QString alternateCampaign = QStringLiteral("ALTERNATE");

// Outcomes of the battle being entered (BOut).
inline const QString brilVictory = QStringLiteral("BRIL.VICTORY");
inline const QString majorVictory = QStringLiteral("MAJOR VICTORY");
inline const QString victory = QStringLiteral("VICTORY");
inline const QString minorVictory = QStringLiteral("MINOR VICTORY");
inline const QString tacVictory = QStringLiteral("TAC.VICTORY");
inline const QString loss = QStringLiteral("LOSS");
inline const QString retreat = QStringLiteral("RETREAT");

// The war field.
inline const QString dismissed = QStringLiteral("DISMISSED");
inline const QString retired = QStringLiteral("RETIRED");
// Only a campaign file can hold it; the program never writes it.
inline const QString endOfWar = QStringLiteral("END OF WAR");

// Scenarios the recorder treats specially.
inline const QString winterStorm = QStringLiteral("WINTER STORM");
inline const QString oakRidge = QStringLiteral("OAK RIDGE");
inline const QString konrad = QStringLiteral("KONRAD");

// A counter shows "-" for zero; a collapse mark reads "-" once its country collapsed.
inline const QString dash = QStringLiteral("-");

inline const QString campaignEndedPrompt = QStringLiteral("PRESS END CAMPAIGN");
inline const QString campaignEndedTitle = QStringLiteral("THE CAMPAIGN HAS ENDED");

}  // namespace marvek::battle_texts
