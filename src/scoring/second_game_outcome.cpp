// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoring/second_game_outcome.h"

#include <array>
#include <span>

#include "battle/collapse.h"
#include "campaign/scenarios.h"
#include "form/find_row.h"
#include "form/marvek_car.h"

namespace marvek {

namespace {

using namespace warTexts;

// Ended during the first phase: by how many of England, Russia and the USA collapsed.
constexpr std::array<const QString*, 4> blitzkriegByCollapses{&negotiations, &minVictory, &victory,
                                                              &majVictory};
// Dismissed: by how many of England and Russia collapsed; the USA does not count.
constexpr std::array<const QString*, 3> dismissedByCollapses{&retired, &defeat, &minVictory};

struct TextRow {
    const char* from;
    const QString* to;
};

// A standard campaign, which has no collapses, is judged by its medals.
constexpr std::array<TextRow, 4> standardByMedals{{
    {"-", &retired},
    {"3", &majVictory},
    {"2", &victory},
    {"1", &minVictory},
}};

struct WarRow {
    const QString* from;
    const QString* to;
};

// Ended at the last scenario.
constexpr std::array<WarRow, 2> atKonrad{{
    {&dismissed, &surrender},
    {&phases::onDefence, &negotiations},
}};

int collapsedCount(std::initializer_list<const Label*> totals) {
    int count = 0;
    for (const Label* total : totals)
        count += isCollapsed(*total) ? 1 : 0;
    return count;
}

template <typename Row>
void setWarByRow(MarvekCar& form, const QString& key, std::span<const Row> rows) {
    if (const Row* row = findRow(rows, &Row::from, key))
        form.war.setCaption(*row->to);
}

void ruleBlitzkrieg(MarvekCar& form) {
    if (form.war.caption() != phases::blitzkrieg)
        return;
    const int count = collapsedCount({&form.Ecp, &form.Rcp, &form.Acp});
    form.war.setCaption(*blitzkriegByCollapses[static_cast<std::size_t>(count)]);
}

void ruleDismissed(MarvekCar& form) {
    if (form.war.caption() != dismissed)
        return;
    const int count = collapsedCount({&form.Ecp, &form.Rcp});
    form.war.setCaption(*dismissedByCollapses[static_cast<std::size_t>(count)]);
}

void ruleStandard(MarvekCar& form) {
    if (form.Camp.caption() == campaignTypes::standard)
        setWarByRow<TextRow>(form, form.Med1.caption(), standardByMedals);
}

void ruleKonrad(MarvekCar& form) {
    if (form.LB.caption() == scenarioNames::konrad)
        setWarByRow<WarRow>(form, form.war.caption(), atKonrad);
}

using Rule = void (*)(MarvekCar&);
constexpr std::array<Rule, 4> rulesInOrder{&ruleBlitzkrieg, &ruleDismissed, &ruleStandard,
                                           &ruleKonrad};

}  // namespace

void applySecondGameRules(MarvekCar& form) {
    for (Rule rule : rulesInOrder)
        rule(form);
}

}  // namespace marvek
