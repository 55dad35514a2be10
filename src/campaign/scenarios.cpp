// SPDX-License-Identifier: GPL-3.0-or-later
#include "campaign/scenarios.h"

#include <algorithm>

#include "form/marvek_car.h"
#include "form/text_rules.h"
#include "form/whole_int.h"

namespace marvek {

namespace {

// Holds the scenario and war phase tables and turns a scenario number into what the window shows.
// A button caption becomes a number in scenarioNumber, which showScenario turns into the name and
// colour of LB and derivePhase into the text of war. Played marks are shared through savdat:
// markPlayed writes them and showScenario reads them, so a new mark colours LB only when the
// scenario is shown again.
constexpr const QString* two = &marvekTwo;
constexpr const QString* one = &marvekOne;
constexpr const QString* blitz = &phases::blitzkrieg;
constexpr const QString* defence = &phases::onDefence;
constexpr const QString* early = &phases::earlyEurope;
constexpr const QString* west = &phases::westFront;
constexpr const QString* east = &phases::eastFront;

// Rows must stay in number order without gaps: scenario(n) takes row n - 1 and doesn't compare the
// number field.
constexpr Scenario scenarios[scenarioCount] = {
    {1, "MADRID", two, blitz},         {2, "CIECHANOW", two, blitz},
    {3, "SUOMUSSAIMI", two, blitz},    {4, "LILLEHAMMER", two, blitz},
    {5, "SEDAN", two, blitz},          {6, "DUNKIRK", two, blitz},
    {7, "RACE TO TOB.", two, blitz},   {8, "TOBRUK", two, blitz},
    {9, "THERMOPYLAE", two, blitz},    {10, "MALTA", two, blitz},
    {11, "KISHINEV", two, blitz},      {12, "NOVGOROD", two, blitz},
    {13, "VOLOKOLAMSK", two, blitz},   {14, "KLIN", two, blitz},
    {15, "WINDSOR", two, blitz},       {16, "SAVANAH", two, blitz},
    {17, "OAK RIDGE", two, blitz},     {18, "WINTER STORM", two, defence},
    {19, "ZITADELLE", two, defence},   {20, "SALERNO", two, defence},
    {21, "TO THE SEA", two, defence},  {22, "NORDWIND", two, defence},
    {23, "KONRAD", two, defence},      {24, "POLAND", one, early},
    {25, "WARSAW", one, early},        {26, "NORWAY", one, early},
    {27, "LOW COUNTRIES", one, early}, {28, "FRANCE", one, early},
    {29, "SEA LION", one, early},      {30, "N.AFRICA", one, west},
    {31, "EL ALAMEIN", one, west},     {32, "MIDDLE EAST", one, west},
    {33, "TORCH", one, west},          {34, "HUSKY", one, west},
    {35, "ANZIO", one, west},          {36, "D-DAY", one, west},
    {37, "COBRA", one, west},          {38, "M.GARDEN", one, west},
    {39, "ANVIL", one, west},          {40, "ARDENNES", one, west},
    {41, "WASHINGTON", one, west},     {42, "BALKANS", one, east},
    {43, "CRETE", one, east},          {44, "BARBAROSSA", one, east},
    {45, "KIEV", one, east},           {46, "MOSCOW", one, east},
    {47, "SEVASTOPOL", one, east},     {48, "STALINGRAD", one, east},
    {49, "KHARKOV", one, east},        {50, "KURSK", one, east},
    {51, "BYELORUSSIA", one, east},    {52, "BUDAPEST", one, east},
    {53, "BERLIN", one, east},
};

// In threshold order: the derivation tests each row in turn and the last true one stands.
constexpr PhaseRow phaseRows[] = {
    {two, blitz, 0, defence, 18}, {two, defence, 17, blitz, 1}, {one, early, 23, west, 30},
    {one, west, 29, east, 42},    {one, east, 41, early, 24},
};

}  // namespace

std::optional<Scenario> scenario(int number) {
    if (number < 1 || number > scenarioCount)
        return std::nullopt;
    return scenarios[number - 1];
}

std::span<const PhaseRow> phaseTable() {
    return phaseRows;
}

int markRed(const QString& mark) {
    return strictWholeOrZero(mark);
}

int scenarioNumber(const QString& caption) {
    const double whole = wholePart(lenientNumber(caption));
    // A fraction below one, such as 0.5, has whole part 0 and gives no scenario. The negated test
    // would also catch a NaN, for which every comparison is false.
    if (!(whole >= 1))
        return 0;
    // The value is brought into int range before the limit applies, so a caption of 20000 gives
    // 9999.
    return std::min(clampedWholeInt(whole), scenarioNumberLimit);
}

bool hasMarkSlot(int number) {
    return number >= 1 && number <= savdatSize - firstMarkSlot;
}

bool markPlayed(MarvekCar& form, int number) {
    if (!hasMarkSlot(number))
        return false;
    form.savdat(firstMarkSlot + number) = playedMark;
    return true;
}

void showScenario(MarvekCar& form, int number) {
    const std::optional<Scenario> shown = scenario(number);
    // A number outside the table leaves both the name and colour of LB as they were. Past this
    // check the mark's slot lies between 31 and 83.
    if (!shown)
        return;
    form.LB.setCaption(QString::fromLatin1(shown->name));
    form.LB.setForeColour(Colour(markRed(form.savdat(firstMarkSlot + number)), 0, 0));
}

void derivePhase(MarvekCar& form, double number) {
    const PhaseRow* found = nullptr;
    // There is no early exit, because the thresholds rise and a later match must replace an
    // earlier one. For 30 the rows above 0, 17, 23 and 29 match in turn and the one above 41
    // doesn't, so the west phase stands.
    for (const PhaseRow& row : phaseRows) {
        if (number > row.above)
            found = &row;
    }
    if (found)
        form.war.setCaption(*found->phase);
}

}  // namespace marvek
