#include "scoring/second_game_outcome.h"

#include <array>
#include <span>

#include "battle/collapse.h"
#include "campaign/scenarios.h"
#include "form/marvek_car.h"
#include "scoring/war_texts.h"

namespace marvek {

namespace {

// Ended during the first phase: by how many of England, Russia and the USA collapsed.
constexpr std::array<const char*, 4> blitzkriegByCollapses{"NEGOTIATIONS", "MIN. VICTORY",
                                                           "VICTORY", "MAJ. VICTORY"};
// Dismissed: by how many of England and Russia collapsed; the USA does not count.
constexpr std::array<const char*, 3> dismissedByCollapses{"RETIRED", "DEFEAT", "MIN. VICTORY"};

struct TextRow {
    const char* from;
    const char* to;
};

// A standard campaign, which has no collapses, is judged by its medals.
constexpr std::array<TextRow, 4> standardByMedals{{
    {"-", "RETIRED"},
    {"3", "MAJ. VICTORY"},
    {"2", "VICTORY"},
    {"1", "MIN. VICTORY"},
}};

// Ended at the last scenario.
constexpr std::array<TextRow, 2> atKonrad{{
    {"DISMISSED", "SURRENDER"},
    {"ON  DEFENCE", "NEGOTIATIONS"},
}};

int collapsedCount(std::initializer_list<const Label*> totals) {
    int count = 0;
    for (const Label* total : totals)
        count += isCollapsed(*total) ? 1 : 0;
    return count;
}

void setWarByRow(MarvekCar& form, const QString& key, std::span<const TextRow> rows) {
    for (const TextRow& row : rows) {
        if (key == QLatin1String(row.from)) {
            form.war.setCaption(QString::fromLatin1(row.to));
            return;
        }
    }
}

void ruleBlitzkrieg(MarvekCar& form) {
    if (form.war.caption() != phases::blitzkrieg)
        return;
    const int count = collapsedCount({&form.Ecp, &form.Rcp, &form.Acp});
    form.war.setCaption(QString::fromLatin1(blitzkriegByCollapses[count]));
}

void ruleDismissed(MarvekCar& form) {
    if (form.war.caption() != war_texts::dismissed)
        return;
    const int count = collapsedCount({&form.Ecp, &form.Rcp});
    form.war.setCaption(QString::fromLatin1(dismissedByCollapses[count]));
}

void ruleStandard(MarvekCar& form) {
    if (form.Camp.caption() == QLatin1String("STANDARD"))
        setWarByRow(form, form.Med1.caption(), standardByMedals);
}

void ruleKonrad(MarvekCar& form) {
    if (form.LB.caption() == QLatin1String("KONRAD"))
        setWarByRow(form, form.war.caption(), atKonrad);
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
