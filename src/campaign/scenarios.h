// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>
#include <span>

#include "campaign/vocabulary.h"

// The 53 scenarios of the two games, their war phases, and how the current scenario is shown.
namespace marvek {

class MarvekCar;

inline constexpr int scenarioCount = 53;
inline constexpr int firstMarkSlot = 30;  // scenario n is marked in savdat(30 + n)
inline const QString playedMark = QStringLiteral("256");

struct Scenario {
    int number;
    const char* name;  // exactly as the LB field shows it
    const QString* game;
    const QString* phase;
};

// Scenario n for 1 <= n <= 53, else nothing.
std::optional<Scenario> scenario(int number);

struct PhaseRow {
    const QString* game;
    const QString* phase;
    int above;            // the phase derivation gives this phase for numbers above this
    const QString* next;  // the phase the heading click jumps to
    int nextFirst;        // and the first scenario of that phase
};

std::span<const PhaseRow> phaseTable();

// LB takes the name of scenario n (1..53), then its fore colour from the played mark.
void showScenario(MarvekCar& form, int number);
// war takes the phase of the highest threshold n exceeds; n <= 0 leaves war alone.
void derivePhase(MarvekCar& form, double number);
// The red component a played mark shows: the mark's strict whole number, else 0.
int markRed(const QString& mark);

// The highest scenario number the scenario button ever holds. After a change of game the
// number can grow by one per click without wrapping; it stops here, so that the caption stays
// readable and every later click still shows a scenario and enables the outcome button.
inline constexpr int scenarioNumberLimit = 9999;

// The scenario number a caption of the scenario button stands for: the whole part of its
// lenient number, held to scenarioNumberLimit. A caption that reads 0 or less ("LB", "",
// any other text, a negative number) stands for no scenario and gives 0.
int scenarioNumber(const QString& caption);

// Whether scenario n has a played-mark slot in savdat (30 + n within 1..100): scenarios 1 to
// 53 and the spare slots that a number of 54 to 70 reaches after a change of game.
bool hasMarkSlot(int number);
// Marks scenario n as played ("256") where it has a slot; false, writing nothing, where not.
bool markPlayed(MarvekCar& form, int number);

}  // namespace marvek
