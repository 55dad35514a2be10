// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/collapse.h"

#include <array>
#include <span>

#include "battle/battle_fields.h"
#include "battle/country_captions.h"
#include "campaign/scenarios.h"
#include "form/find_row.h"
#include "form/marvek_car.h"
#include "form/text_rules.h"

namespace marvek {

namespace {

// Works out from battle grades when England, Russia or the USA collapses. setCollapseMark writes a
// grade into the mark field of the scenario in LB; a country's step later turns its marks into
// points by these tables, writes the total and, above 10, collapses the country. The state lives
// in the form's labels, so each step starts from their texts. A "-" in a country's first mark ends
// its step at once, which keeps a collapse from being counted again.
struct CollapseScenario {
    const char* scenario;    // the LB text
    Label MarvekCar::*mark;  // the mark field
    int brilliant;           // points of "BV"
    int victory;             // points of "VIC"
    int tactical;            // points of "TV"
    bool tacticalJumps;      // a "TV" here sends the war back to its defence
};

// Each country's collapse scenarios in the order its step takes their marks; the first mark
// of a country reads "-" once it has collapsed.
constexpr CollapseScenario englandScenarios[] = {
    {"DUNKIRK", &MarvekCar::Dun, 6, 3, 1, false},
    {"TOBRUK", &MarvekCar::Tob, 2, 1, 0, false},
    {"MALTA", &MarvekCar::Mal, 2, 1, 0, false},
    {"WINDSOR", &MarvekCar::Win, 8, 5, 2, false},
};
// The two rows that jump give 0 points for "TV", so such a battle moves the war without bringing
// the collapse nearer.
constexpr CollapseScenario russiaScenarios[] = {
    {"KISHINEV", &MarvekCar::Kis, 2, 1, 0, false},
    {"NOVGOROD", &MarvekCar::Nov, 4, 3, 2, false},
    {"VOLOKOLAMSK", &MarvekCar::Vol, 4, 3, 0, true},
    {"KLIN", &MarvekCar::Kli, 4, 3, 0, true},
};
// From marks alone the USA collapses just with "BV" in both, 3 + 8 = 11; "VIC" and "BV" make 2 + 8
// = 10, which is not enough.
constexpr CollapseScenario usaScenarios[] = {
    {"SAVANAH", &MarvekCar::Sav, 3, 2, 1, false},
    {"OAK RIDGE", &MarvekCar::Oak, 8, 4, 2, false},
};

// Points a country's total carries while another country has collapsed.
struct CollapseShare {
    Label MarvekCar::*total;  // nullptr: no share
    int points;
};

struct CountryRow {
    Label MarvekCar::*caption;  // the country caption label
    Label MarvekCar::*total;    // the total label
    const char* defeated;       // the caption once it collapsed
    std::span<const CollapseScenario> scenarios;
    std::array<CollapseShare, 2> shares;
};

// The empty braces leave both shares with a null total, which countryStep skips.
constexpr CountryRow england{
    &MarvekCar::Eng, &MarvekCar::Ecp, englandDefeatedCaption, englandScenarios, {}};
constexpr CountryRow russia{
    &MarvekCar::Rus, &MarvekCar::Rcp, russiaDefeatedCaption, russiaScenarios, {}};
constexpr CountryRow usa{&MarvekCar::Us,
                         &MarvekCar::Acp,
                         usaDefeatedCaption,
                         usaScenarios,
                         {{{&MarvekCar::Ecp, 4}, {&MarvekCar::Rcp, 2}}}};
constexpr const CountryRow* countries[] = {&england, &russia, &usa};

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

// The total is left above 10 on purpose of the other readers: isCollapsed finds the collapse there
// for the shares and for rederiveCountryCaptions.
void collapse(MarvekCar& form, const CountryRow& country) {
    (form.*country.caption).setCaption(QString::fromLatin1(country.defeated));
    for (const CollapseScenario& row : country.scenarios)
        (form.*row.mark).setCaption(dash);
    raiseCounter(form.Med1);
}

// Adds the total up afresh from the marks each time, so running a step twice does not add the
// points twice.
void countryStep(MarvekCar& form, const CountryRow& country) {
    int total = 0;
    bool first = true;
    for (const CollapseScenario& row : country.scenarios) {
        const QString& mark = (form.*row.mark).caption();
        // Tested on the first mark alone, before anything is written, so the total of a collapsed
        // country stays as it was.
        if (first && mark == dash)
            return;
        first = false;
        if (row.tacticalJumps && mark == tacticalGrade)
            defensiveJump(form);
        total += markPoints(row, mark);
    }
    // With "BV" at SAVANAH and "VIC" at OAK RIDGE the USA has 3 + 4 = 7; a collapsed England adds
    // 4 and makes 11, a collapse, while Russia's 2 alone would make 9.
    for (const CollapseShare& share : country.shares) {
        if (share.total && isCollapsed(form.*share.total))
            total += share.points;
    }
    (form.*country.total).setCaption(numberText(total));
    if (isCollapsed(form.*country.total))
        collapse(form, country);
}

// Searches all three countries, and gives nullptr for a scenario that bears on no collapse;
// callers must test for it.
const CollapseScenario* collapseScenario(const QString& scenario) {
    for (const CountryRow* country : countries) {
        if (const CollapseScenario* row =
                findRow(country->scenarios, &CollapseScenario::scenario, scenario))
            return row;
    }
    return nullptr;
}

}  // namespace

// The limit itself is not enough: 10 still stands, 11 has collapsed.
bool isCollapsed(const Label& total) {
    return lenientNumber(total.caption()) > 10;
}

// A new grade replaces the old one, so a scenario fought again counts once, with its latest grade.
void setCollapseMark(MarvekCar& form, const QString& grade) {
    if (const CollapseScenario* row = collapseScenario(form.LB.caption()))
        (form.*row->mark).setCaption(grade);
}

// Changes LB, so the grade of the battle just fought must be marked before this: setCollapseMark
// would look up the new scenario afterwards.
void defensiveJump(MarvekCar& form) {
    form.war.setCaption(phases::onDefence);
    form.LB.setCaption(scenarioNames::winterStorm);
    form.ComLBT.setCaption(QStringLiteral("18"));
    form.ComOUT.enable();
}

void englandStep(MarvekCar& form) {
    countryStep(form, england);
}

void russiaStep(MarvekCar& form) {
    countryStep(form, russia);
}

// Reads the totals of England and Russia, so their steps must run first if a collapse in the same
// round is to count here.
void usStep(MarvekCar& form) {
    countryStep(form, usa);
}

void openPanelForCollapseScenario(MarvekCar& form) {
    if (collapseScenario(form.LB.caption()))
        form.ColFr.show();
}

// Works from the totals and touches neither marks nor Med1, so it can be repeated without counting
// a collapse again.
void rederiveCountryCaptions(MarvekCar& form) {
    for (const CountryRow* country : countries) {
        if (isCollapsed(form.*country->total))
            (form.*country->caption).setCaption(QString::fromLatin1(country->defeated));
    }
}

void ComCP_Click(MarvekCar& form) {
    form.ColFr.show();
}

void ComEX_Click(MarvekCar& form) {
    form.ColFr.hide();
    // With BOut empty, scoreOutcome finds no row and adds nothing, so the same outcome is not
    // scored twice.
    form.BOut.setCaption(QString());
    const QString& war = form.war.caption();
    // Other war texts leave ComOUT as it is, including when defensiveJump has just enabled it.
    if (war == warTexts::dismissed || war == warTexts::endOfWar)
        form.ComOUT.disable();
}

}  // namespace marvek
