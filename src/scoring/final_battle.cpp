// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoring/final_battle.h"

#include <array>

#include "campaign/vocabulary.h"
#include "form/find_row.h"
#include "form/marvek_car.h"

namespace marvek {

namespace {

using namespace warTexts;
using outcomes::loss;
using outcomes::majorVictory;
using outcomes::minorVictory;
using outcomes::noBattle;

struct MedalText {
    const char* text;
    int count;
};

constexpr MedalText medalTexts[] = {{"1", 1}, {"2", 2}, {"3", 3}};

struct Step {
    const QString* from;
    const QString* to;
};

const QString noOutcome;

constexpr Step finalBattleSteps[] = {
    {&noOutcome, &noBattle}, {&noBattle, &majorVictory}, {&majorVictory, &minorVictory},
    {&minorVictory, &loss},  {&loss, &noBattle},
};

struct Column {
    const QString* outcome;
    std::size_t index;
};

constexpr Column finalBattleColumns[] = {
    {&noBattle, 0}, {&majorVictory, 1}, {&minorVictory, 2}, {&loss, 3}};

// Rows by medal count 0 to 3; nullptr leaves the war field unchanged. A lost final battle is
// a surrender whatever the medals.
using OutcomeGrid = std::array<std::array<const QString*, std::size(finalBattleColumns)>, 4>;

// clang-format off
constexpr OutcomeGrid campaignEndTable{{
    // NO BATTLE     MAJOR VICTORY  MINOR VICTORY  LOSS
    {&negotiations,  &negotiations, &defeat,       &surrender},
    {&minVictory,    &negotiations, &defeat,       &surrender},
    {&victory,       &minVictory,   &negotiations, &surrender},
    {&majVictory,    nullptr,       nullptr,       &surrender},
}};

// The panel's OK differs in two cells: medal 1 with a minor victory, medal 3 with a major one.
constexpr OutcomeGrid panelOkTable{{
    // NO BATTLE     MAJOR VICTORY  MINOR VICTORY  LOSS
    {&negotiations,  &negotiations, &defeat,       &surrender},
    {&minVictory,    &negotiations, &negotiations, &surrender},  // differs
    {&victory,       &minVictory,   &negotiations, &surrender},
    {&majVictory,    &negotiations, nullptr,       &surrender},  // differs
}};
// clang-format on

}  // namespace

int medalCount(const QString& med1) {
    const MedalText* row = findRow(medalTexts, &MedalText::text, med1);
    return row ? row->count : 0;
}

void stepFinalBattleOutcome(MarvekCar& form) {
    if (const Step* step = findRow(finalBattleSteps, &Step::from, form.FrBB.caption()))
        form.FrBB.setCaption(*step->to);
}

void applyFinalBattleTable(MarvekCar& form, FinalBattleTable table) {
    const OutcomeGrid& grid =
        table == FinalBattleTable::campaignEnd ? campaignEndTable : panelOkTable;
    const auto& row = grid[static_cast<std::size_t>(medalCount(form.Med1.caption()))];
    if (const Column* column = findRow(finalBattleColumns, &Column::outcome, form.FrBB.caption())) {
        if (const QString* war = row[column->index])
            form.war.setCaption(*war);
    }
}

}  // namespace marvek
