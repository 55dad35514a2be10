#include "scoring/final_battle.h"

#include <array>

#include "form/marvek_car.h"

namespace marvek {

namespace {

constexpr std::array<const char*, 3> medalTexts{"1", "2", "3"};

struct Step {
    const char* from;
    const char* to;
};

constexpr std::array<Step, 5> finalBattleSteps{{
    {"", "NO BATTLE"},
    {"NO BATTLE", "MAJOR VICTORY"},
    {"MAJOR VICTORY", "MINOR VICTORY"},
    {"MINOR VICTORY", "LOSS"},
    {"LOSS", "NO BATTLE"},
}};

constexpr std::array<const char*, 4> finalBattleColumns{"NO BATTLE", "MAJOR VICTORY",
                                                        "MINOR VICTORY", "LOSS"};

// Rows by medal count 0 to 3; nullptr leaves the war field unchanged. A lost final battle is
// a surrender whatever the medals.
using OutcomeGrid = std::array<std::array<const char*, finalBattleColumns.size()>, 4>;

// clang-format off
constexpr OutcomeGrid campaignEndTable{{
    // NO BATTLE        MAJOR VICTORY    MINOR VICTORY    LOSS
    {"NEGOTIATIONS",   "NEGOTIATIONS",  "DEFEAT",        "SURRENDER"},
    {"MIN. VICTORY",   "NEGOTIATIONS",  "DEFEAT",        "SURRENDER"},
    {"VICTORY",        "MIN. VICTORY",  "NEGOTIATIONS",  "SURRENDER"},
    {"MAJ. VICTORY",   nullptr,         nullptr,         "SURRENDER"},
}};

// The panel's OK differs in two cells: medal 1 with a minor victory, medal 3 with a major one.
constexpr OutcomeGrid panelOkTable{{
    // NO BATTLE        MAJOR VICTORY    MINOR VICTORY    LOSS
    {"NEGOTIATIONS",   "NEGOTIATIONS",  "DEFEAT",        "SURRENDER"},
    {"MIN. VICTORY",   "NEGOTIATIONS",  "NEGOTIATIONS",  "SURRENDER"},  // differs
    {"VICTORY",        "MIN. VICTORY",  "NEGOTIATIONS",  "SURRENDER"},
    {"MAJ. VICTORY",   "NEGOTIATIONS",  nullptr,         "SURRENDER"},  // differs
}};
// clang-format on

}  // namespace

int medalCount(const QString& med1) {
    for (std::size_t i = 0; i < medalTexts.size(); ++i) {
        if (med1 == QLatin1String(medalTexts[i]))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

void stepFinalBattleOutcome(MarvekCar& form) {
    for (const Step& step : finalBattleSteps) {
        if (form.FrBB.caption() == QLatin1String(step.from)) {
            form.FrBB.setCaption(QString::fromLatin1(step.to));
            return;
        }
    }
}

void applyFinalBattleTable(MarvekCar& form, FinalBattleTable table) {
    const OutcomeGrid& grid =
        table == FinalBattleTable::campaignEnd ? campaignEndTable : panelOkTable;
    const auto& row = grid[static_cast<std::size_t>(medalCount(form.Med1.caption()))];
    for (std::size_t column = 0; column < finalBattleColumns.size(); ++column) {
        if (form.FrBB.caption() == QLatin1String(finalBattleColumns[column])) {
            if (row[column] != nullptr)
                form.war.setCaption(QString::fromLatin1(row[column]));
            return;
        }
    }
}

}  // namespace marvek
