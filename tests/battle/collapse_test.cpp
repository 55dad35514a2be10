// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "battle/collapse.h"
#include "battle/recording.h"
#include "battle_fixture.h"
#include "form/marvek_car.h"

namespace marvek {
namespace {

using CollapseTest = testing::BattleFixture;
using testing::FieldText;

// One battle of the alternate second-game campaign with some marks and totals already set.
struct CollapseCase {
    // Names the case in the trace and in each field's failure message.
    const char* name;
    // Written after the scenario is chosen, so an entry for LB or war here would replace what the
    // scenario set.
    std::vector<FieldText> before;
    const char* scenario;
    const char* outcome;
    // Only the listed fields are checked; a field left out may hold anything.
    std::vector<FieldText> after;
};

// Takes the first list by value, so the shared constants stay as they are. Fields are set in list
// order, so a later entry wins: adding {"Nov", "BV"} to russiaCollapsed first writes "-" and then
// "BV". In an expected list both entries would be checked, and two different texts for one field
// could not both pass.
std::vector<FieldText> plus(std::vector<FieldText> a, const std::vector<FieldText>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<FieldText> englandCollapsed = {{"Dun", "-"},  {"Tob", "-"},
                                                 {"Mal", "-"},  {"Win", "-"},
                                                 {"Ecp", "11"}, {"Eng", "ENGLAND DEFEATED"}};
// Leaves out Rcp so that it can serve as an expected result with another total, as in the case
// that reaches 14.
const std::vector<FieldText> russiaMarksCollapsed = {
    {"Kis", "-"}, {"Nov", "-"}, {"Vol", "-"}, {"Kli", "-"}, {"Rus", "RUSSIA DEFEATED"}};
// The total of 12 is above ten, so the next battle starts with Russia already counted as
// collapsed.
const std::vector<FieldText> russiaCollapsed = plus(russiaMarksCollapsed, {{"Rcp", "12"}});

// The cases pin the limit between 10, where a country stands, and 11, where its marks turn to "-"
// and Med1 goes up by one. A collapsed England adds 4 to Acp and a collapsed Russia 2, so both
// give 6 before Sav and Oak count. In the last case those two marks add 5, and 6 + 5 = 11 brings
// the USA down. A replay that lowers a total to ten or less takes its share away again, though the
// DEFEATED caption stays.
const CollapseCase collapseCases[] = {
    {"England at exactly 10 stands",
     {{"Dun", "BV"}, {"Tob", "BV"}},
     "10",
     "BRIL.VICTORY",
     {{"Mal", "BV"}, {"Ecp", "10"}, {"Eng", "ENG COLAPSE POINTS"}, {"Med1", "-"}, {"Acp", "0"}}},
    {"England at 11 collapses",
     {{"Dun", "BV"}, {"Tob", "BV"}, {"Win", "TV"}},
     "10",
     "VICTORY",
     plus(englandCollapsed, {{"Med1", "1"}, {"Acp", "4"}})},
    {"a \"TV\" at TOBRUK, MALTA or KISHINEV is shown and worth nothing",
     {{"Tob", "TV"}, {"Mal", "TV"}},
     "11",
     "TAC.VICTORY",
     {{"Kis", "TV"}, {"Tob", "TV"}, {"Ecp", "0"}, {"Rcp", "0"}}},
    {"Russia at its maximum",
     {{"Kis", "BV"}, {"Nov", "BV"}, {"Vol", "BV"}},
     "14",
     "BRIL.VICTORY",
     plus(russiaMarksCollapsed, {{"Rcp", "14"}, {"Med1", "1"}, {"Acp", "2"}})},
    {"replaying DUNKIRK after England collapsed counts England again, lower",
     englandCollapsed,
     "6",
     "VICTORY",
     {{"Dun", "VIC"},
      {"Tob", "-"},
      {"Ecp", "3"},
      {"Eng", "ENGLAND DEFEATED"},
      {"Acp", "0"},
      {"Med1", "-"}}},
    {"replaying TOBRUK after England collapsed leaves England skipped",
     englandCollapsed,
     "8",
     "BRIL.VICTORY",
     {{"Tob", "BV"}, {"Dun", "-"}, {"Ecp", "11"}, {"Acp", "4"}}},
    {"replaying KISHINEV after Russia collapsed counts Russia again",
     plus(russiaCollapsed, {{"Nov", "BV"}}),
     "11",
     "VICTORY",
     {{"Kis", "VIC"}, {"Rcp", "5"}, {"Rus", "RUSSIA DEFEATED"}, {"Acp", "0"}}},
    {"the US counts both shares in every later battle",
     plus(englandCollapsed, russiaCollapsed),
     "5",
     "VICTORY",
     {{"Acp", "6"}, {"Sav", ""}, {"Us", "US COLAPSE POINTS"}}},
    {"the US counts the English share alone",
     englandCollapsed,
     "16",
     "VICTORY",
     {{"Sav", "VIC"}, {"Acp", "6"}}},
    {"the US counts the Russian share alone",
     russiaCollapsed,
     "4",
     "LOSS",
     {{"Acp", "2"}, {"war", "DISMISSED"}}},
    {"the shares bring the USA down",
     plus(plus(englandCollapsed, russiaCollapsed), {{"Sav", "BV"}, {"Med1", "2"}}),
     "17",
     "TAC.VICTORY",
     {{"Acp", "11"}, {"Sav", "-"}, {"Oak", "-"}, {"Us", "USA DEFEATED"}, {"Med1", "3"}}},
};

TEST_F(CollapseTest, CountriesCollapseAboveTen) {
    for (const CollapseCase& c : collapseCases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own form, since marks, totals and medals left by the one before
        // would change the sums.
        freshForm();
        startCampaign("MARVEK II", "ALTERNATE");
        chooseScenario(c.scenario);
        // Comes before the outcome and OK, because the recording must find these marks and totals
        // in place.
        setFields(c.before);
        chooseOutcome(QString::fromLatin1(c.outcome));
        ComSBAT_Click(form());
        expectFields(c.after, c.name);
    }
}

// One battle brings all three countries down, so Med1 reaches "3". The USA total depends on the
// other two falling in the same recording: their shares of 4 and 2, plus 7 from Sav and Oak, make
// the 13 expected below.
TEST_F(CollapseTest, DefeatedCaptionsTakeTheirColours) {
    startCampaign("MARVEK II", "ALTERNATE");
    setFields({{"Dun", "BV"},
               {"Win", "BV"},
               {"Kis", "BV"},
               {"Nov", "BV"},
               {"Vol", "BV"},
               {"Kli", "VIC"},
               {"Sav", "BV"}});
    // Scenario 17 is the one that marks Oak, the last mark still missing for the USA.
    chooseScenario("17");
    chooseOutcome(QStringLiteral("VICTORY"));
    ComSBAT_Click(form());
    expectFields({{"Eng", "ENGLAND DEFEATED"},
                  {"Rus", "RUSSIA DEFEATED"},
                  {"Us", "USA DEFEATED"},
                  {"Ecp", "14"},
                  {"Rcp", "13"},
                  {"Acp", "13"},
                  {"Med1", "3"}},
                 "all three");
    EXPECT_EQ(form().Eng.foreColour(), Colour(0, 200, 0));
    EXPECT_EQ(form().Rus.foreColour(), Colour(200, 0, 0));
    EXPECT_EQ(form().Us.foreColour(), Colour(0, 0, 255));
    EXPECT_EQ(form().Us.backColour(), colours::black);
}

TEST_F(CollapseTest, CollapseMarkIsWrittenOnlyAtTheTenScenarios) {
    startCampaign("MARVEK II", "ALTERNATE");
    // A snapshot of the whole window shows a stray write to any field, not just to the ten marks.
    const FormSnapshot before = form().snapshot();
    form().LB.setCaption(QStringLiteral("TOBRUCK "));  // the panel heading, not the scenario
    setCollapseMark(form(), QStringLiteral("BV"));
    form().LB.setCaption(QStringLiteral("SEDAN"));
    setCollapseMark(form(), QStringLiteral("BV"));
    // LB is part of the snapshot, so it has to be blank again before the two are compared.
    form().LB.setCaption(QString());
    EXPECT_EQ(form().snapshot(), before);

    const struct {
        const char* scenario;
        const char* mark;
    } scenarios[] = {{"DUNKIRK", "Dun"},  {"TOBRUK", "Tob"},      {"MALTA", "Mal"},
                     {"WINDSOR", "Win"},  {"KISHINEV", "Kis"},    {"NOVGOROD", "Nov"},
                     {"KLIN", "Kli"},     {"VOLOKOLAMSK", "Vol"}, {"SAVANAH", "Sav"},
                     {"OAK RIDGE", "Oak"}};
    for (const auto& s : scenarios) {
        // Resets the mark first, so that the "TV" read below can only come from this call.
        setField(s.mark, QStringLiteral("-"));
        form().LB.setCaption(QString::fromLatin1(s.scenario));
        setCollapseMark(form(), QStringLiteral("TV"));
        EXPECT_EQ(field(s.mark), u"TV") << s.scenario;
        // Hidden again on each pass; otherwise the panel opened for the scenario before would
        // satisfy the check.
        form().ColFr.hide();
        openPanelForCollapseScenario(form());
        EXPECT_TRUE(form().ColFr.isVisible()) << s.scenario;
    }
}

// The jump replaces phase, scenario name and scenario number together. All three start from other
// values and BAT starts disabled, so each expectation proves a change. The phase text has two
// spaces in "ON  DEFENCE", and the comparison is exact.
TEST_F(CollapseTest, DefensiveJump) {
    form().war.setCaption(QStringLiteral("BLITZKRIEG"));
    form().LB.setCaption(QStringLiteral("SEDAN"));
    form().ComLBT.setCaption(QStringLiteral("5"));
    form().ComOUT.disable();
    defensiveJump(form());
    expectFields({{"war", "ON  DEFENCE"}, {"LB", "WINTER STORM"}, {"ComLBT", "18"}}, "jump");
    EXPECT_TRUE(form().ComOUT.isEnabled());
}

TEST_F(CollapseTest, PanelButtons) {
    const struct {
        const char* war;
        // Whether BAT is enabled once the panel is closed: a war text of DISMISSED or END OF WAR
        // disables it, while RETIRED and a blank text do not.
        bool batAfterClose;
    } cases[] = {{"BLITZKRIEG", true},
                 {"DISMISSED", false},
                 {"END OF WAR", false},
                 {"RETIRED", true},
                 {"", true}};
    for (const auto& c : cases) {
        form().war.setCaption(QString::fromLatin1(c.war));
        form().BOut.setCaption(QStringLiteral("VICTORY"));
        // Starts enabled, so a false result shows that closing the panel disabled it.
        form().ComOUT.enable();
        ComCP_Click(form());
        EXPECT_TRUE(form().ColFr.isVisible());
        ComEX_Click(form());
        EXPECT_FALSE(form().ColFr.isVisible());
        EXPECT_EQ(form().BOut.caption(), u"");
        EXPECT_EQ(form().ComOUT.isEnabled(), c.batAfterClose) << c.war;
    }
}

// Setting a caption is enough to recolour a country. The steps run in order on one form, so a
// caption that brings no colours of its own shows those of the step before: "RUS COLAPSE POINTS"
// stays red on black after the defeat, and "US COLAPSE POINTS" stays blue on black, whereas "USA
// COLAPSE POINTS" gives black on its own background. Reordering the rows can therefore change what
// they should expect.
TEST_F(CollapseTest, CountryCaptionColours) {
    const Colour green(0, 200, 0);
    const struct {
        const char* country;
        const char* caption;
        Colour fore;
        Colour back;
    } steps[] = {
        {"Eng", "ENGLAND DEFEATED", green, colours::black},
        {"Eng", "ENG COLAPSE POINTS", colours::black, green},
        {"Eng", "", colours::black, green},
        {"Rus", "RUSSIA DEFEATED", Colour(200, 0, 0), colours::black},
        {"Rus", "RUS COLAPSE POINTS", Colour(200, 0, 0), colours::black},
        {"Us", "USA COLAPSE POINTS", colours::black, Colour(0, 192, 192)},
        {"Us", "USA DEFEATED", Colour(0, 0, 255), colours::black},
        {"Us", "US COLAPSE POINTS", Colour(0, 0, 255), colours::black},
    };
    for (const auto& s : steps) {
        setField(s.country, QString::fromLatin1(s.caption));
        // The lookup returns a general Control, and the colours are read through Label; the
        // reference cast throws if a named control is of another type.
        const auto& label = dynamic_cast<const Label&>(*form().control(s.country));
        EXPECT_EQ(label.foreColour(), s.fore) << s.country << " " << s.caption;
        EXPECT_EQ(label.backColour(), s.back) << s.country << " " << s.caption;
    }
}

}  // namespace
}  // namespace marvek
