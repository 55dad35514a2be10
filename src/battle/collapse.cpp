#include "battle/collapse.h"

#include <array>

#include "battle/battle_fields.h"
#include "battle/battle_texts.h"
#include "battle/country_captions.h"
#include "campaign/scenarios.h"
#include "form/marvek_car.h"
#include "form/text_rules.h"

namespace marvek {

namespace {

enum class Country { England, Russia, Usa };

struct CollapseScenario {
    Country country;
    const char* scenario;  // the LB text
    const char* mark;      // the mark field
    int brilliant;         // points of "BV"
    int victory;           // points of "VIC"
    int tactical;          // points of "TV"
    bool tacticalJumps;    // a "TV" here sends the war back to its defence
};

// Listed in the order each country's step takes its marks; the first mark of a country
// reads "-" once it has collapsed.
constexpr CollapseScenario collapseScenarios[] = {
    {Country::England, "DUNKIRK", "Dun", 6, 3, 1, false},
    {Country::England, "TOBRUK", "Tob", 2, 1, 0, false},
    {Country::England, "MALTA", "Mal", 2, 1, 0, false},
    {Country::England, "WINDSOR", "Win", 8, 5, 2, false},
    {Country::Russia, "KISHINEV", "Kis", 2, 1, 0, false},
    {Country::Russia, "NOVGOROD", "Nov", 4, 3, 2, false},
    {Country::Russia, "VOLOKOLAMSK", "Vol", 4, 3, 0, true},
    {Country::Russia, "KLIN", "Kli", 4, 3, 0, true},
    {Country::Usa, "SAVANAH", "Sav", 3, 2, 1, false},
    {Country::Usa, "OAK RIDGE", "Oak", 8, 4, 2, false},
};

// Points a country's total carries while another country has collapsed.
struct CollapseShare {
    const char* total;  // nullptr: no share
    int points;
};

struct CountryRow {
    Country country;
    const char* caption;   // the country caption label
    const char* total;     // the total label
    const char* defeated;  // the caption once it collapsed
    std::array<CollapseShare, 2> shares;
};

constexpr CountryRow countries[] = {
    {Country::England, "Eng", "Ecp", englandDefeatedCaption, {{{nullptr, 0}, {nullptr, 0}}}},
    {Country::Russia, "Rus", "Rcp", russiaDefeatedCaption, {{{nullptr, 0}, {nullptr, 0}}}},
    {Country::Usa, "Us", "Acp", usaDefeatedCaption, {{{"Ecp", 4}, {"Rcp", 2}}}},
};

constexpr double collapseThreshold = 10;  // a total above it collapses the country

const QString brilliantGrade = QStringLiteral("BV");
const QString victoryGrade = QStringLiteral("VIC");
const QString tacticalGrade = QStringLiteral("TV");

// "", "-" and any text that is no grade are worth nothing.
int markPoints(const CollapseScenario& row, const QString& mark) {
    if (mark == brilliantGrade)
        return row.brilliant;
    if (mark == victoryGrade)
        return row.victory;
    if (mark == tacticalGrade)
        return row.tactical;
    return 0;
}

bool collapsed(MarvekCar& form, const char* total) {
    return lenientNumber(labelNamed(form, total).caption()) > collapseThreshold;
}

void collapse(MarvekCar& form, const CountryRow& country) {
    labelNamed(form, country.caption).setCaption(QString::fromLatin1(country.defeated));
    for (const CollapseScenario& row : collapseScenarios) {
        if (row.country == country.country)
            labelNamed(form, row.mark).setCaption(battle_texts::dash);
    }
    raiseCounter(form.Med1);
}

const CountryRow& countryRow(Country which) {
    for (const CountryRow& country : countries) {
        if (country.country == which)
            return country;
    }
    qFatal("no row for a country");
}

void countryStep(MarvekCar& form, Country which) {
    const CountryRow& country = countryRow(which);
    int total = 0;
    bool first = true;
    for (const CollapseScenario& row : collapseScenarios) {
        if (row.country != which)
            continue;
        const QString& mark = labelNamed(form, row.mark).caption();
        if (first && mark == battle_texts::dash)
            return;
        first = false;
        if (row.tacticalJumps && mark == tacticalGrade)
            defensiveJump(form);
        total += markPoints(row, mark);
    }
    for (const CollapseShare& share : country.shares) {
        if (share.total && collapsed(form, share.total))
            total += share.points;
    }
    labelNamed(form, country.total).setCaption(numberText(total));
    if (total > collapseThreshold)
        collapse(form, country);
}

const CollapseScenario* collapseScenario(const QString& scenario) {
    for (const CollapseScenario& row : collapseScenarios) {
        if (scenario == QLatin1String(row.scenario))
            return &row;
    }
    return nullptr;
}

}  // namespace

void setCollapseMark(MarvekCar& form, const QString& grade) {
    if (const CollapseScenario* row = collapseScenario(form.LB.caption()))
        labelNamed(form, row->mark).setCaption(grade);
}

void defensiveJump(MarvekCar& form) {
    form.war.setCaption(phases::onDefence);
    form.LB.setCaption(battle_texts::winterStorm);
    form.ComLBT.setCaption(QStringLiteral("18"));
    form.ComOUT.enable();
}

void englandStep(MarvekCar& form) {
    countryStep(form, Country::England);
}

void russiaStep(MarvekCar& form) {
    countryStep(form, Country::Russia);
}

void usStep(MarvekCar& form) {
    countryStep(form, Country::Usa);
}

void openPanelForCollapseScenario(MarvekCar& form) {
    if (collapseScenario(form.LB.caption()))
        form.ColFr.show();
}

void rederiveCountryCaptions(MarvekCar& form) {
    for (const CountryRow& country : countries) {
        if (collapsed(form, country.total))
            labelNamed(form, country.caption).setCaption(QString::fromLatin1(country.defeated));
    }
}

void ComCP_Click(MarvekCar& form) {
    form.ColFr.show();
}

void ComEX_Click(MarvekCar& form) {
    form.ColFr.hide();
    form.BOut.setCaption(QString());
    const QString& war = form.war.caption();
    if (war == battle_texts::dismissed || war == battle_texts::endOfWar)
        form.ComOUT.disable();
}

}  // namespace marvek
