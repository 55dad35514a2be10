#pragma once

#include <QString>

// Texts of the war field that the end of a campaign reads or writes by name.
namespace marvek::war_texts {

inline const QString retired = QStringLiteral("RETIRED");
inline const QString dismissed = QStringLiteral("DISMISSED");
inline const QString warOutcomeHeading = QStringLiteral("WAR OUTCOME");

}  // namespace marvek::war_texts
