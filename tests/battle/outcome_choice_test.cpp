// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "battle/recording.h"
#include "battle_fixture.h"
#include "form/marvek_car.h"

namespace marvek {
namespace {

using OutcomeChoiceTest = testing::BattleFixture;

// Checks what a click on ComOUT does to the outcome caption BOut, to the ComSBAT and ComECAMP
// buttons and to the country captions. The step table gives one click per row from a preset
// caption, while the cycle test clicks repeatedly from an empty caption, so each result is the
// input of the next click. The last test fills the collapse totals and reads the country captions
// that the same click derives. Game and campaign type decide the result, so every case starts its
// campaign before clicking.
struct OutcomeStepCase {
    const char* game;
    const char* campaign;
    // Set straight on the label, so a row can start from a text that clicking would not reach,
    // such as "RETREAT" in a standard campaign.
    const char* before;
    const char* after;
};

// Rows with equal texts show an outcome that has no successor there: "RETREAT" stays put under
// STANDARD but returns to the best victory under ALTERNATE.
constexpr OutcomeStepCase outcomeSteps[] = {
    // The first game.
    {"MARVEK I", "STANDARD", "", "MAJOR VICTORY"},
    {"MARVEK I", "STANDARD", "MAJOR VICTORY", "MINOR VICTORY"},
    {"MARVEK I", "STANDARD", "MINOR VICTORY", "LOSS"},
    {"MARVEK I", "STANDARD", "LOSS", "MAJOR VICTORY"},
    {"MARVEK I", "STANDARD", "RETREAT", "RETREAT"},
    {"MARVEK I", "ALTERNATE", "LOSS", "RETREAT"},
    {"MARVEK I", "ALTERNATE", "RETREAT", "MAJOR VICTORY"},
    // Outcomes of the other game step on in the first game.
    {"MARVEK I", "STANDARD", "BRIL.VICTORY", "VICTORY"},
    {"MARVEK I", "STANDARD", "VICTORY", "TAC.VICTORY"},
    {"MARVEK I", "STANDARD", "TAC.VICTORY", "LOSS"},
    // The second game.
    {"MARVEK II", "STANDARD", "", "BRIL.VICTORY"},
    {"MARVEK II", "STANDARD", "BRIL.VICTORY", "VICTORY"},
    {"MARVEK II", "STANDARD", "VICTORY", "TAC.VICTORY"},
    {"MARVEK II", "STANDARD", "TAC.VICTORY", "LOSS"},
    {"MARVEK II", "STANDARD", "LOSS", "BRIL.VICTORY"},
    {"MARVEK II", "STANDARD", "RETREAT", "RETREAT"},
    {"MARVEK II", "ALTERNATE", "LOSS", "RETREAT"},
    {"MARVEK II", "ALTERNATE", "RETREAT", "BRIL.VICTORY"},
    {"MARVEK II", "STANDARD", "MAJOR VICTORY", "MAJOR VICTORY"},
    {"MARVEK II", "STANDARD", "MINOR VICTORY", "MINOR VICTORY"},
    // No game chosen counts as the second game; no campaign type as not alternate.
    {"", "", "", "BRIL.VICTORY"},
    {"", "", "LOSS", "BRIL.VICTORY"},
    // Unknown texts stay.
    {"MARVEK I", "STANDARD", "loss", "loss"},
    {"MARVEK II", "ALTERNATE", " ", " "},
};

TEST_F(OutcomeChoiceTest, StepsTheOutcomeByGameAndCampaignTypeAndEnablesOkAndEnd) {
    for (const OutcomeStepCase& c : outcomeSteps) {
        startCampaign(c.game, c.campaign);
        form().BOut.setCaption(QString::fromLatin1(c.before));
        // Both buttons go off first, so finding them enabled afterwards proves that the click did
        // it.
        form().ComSBAT.disable();
        form().ComECAMP.disable();
        ComOUT_Click(form());
        const auto row = ::testing::Message()
                         << c.game << " / " << c.campaign << " / \"" << c.before << "\"";
        EXPECT_EQ(form().BOut.caption(), QString::fromLatin1(c.after)) << row;
        EXPECT_TRUE(form().ComSBAT.isEnabled()) << row;
        EXPECT_TRUE(form().ComECAMP.isEnabled()) << row;
    }
}

TEST_F(OutcomeChoiceTest, FullCyclesOfBothGames) {
    const struct {
        const char* game;
        const char* campaign;
        std::vector<const char*> cycle;
    } cycles[] = {
        {"MARVEK I", "STANDARD", {"MAJOR VICTORY", "MINOR VICTORY", "LOSS", "MAJOR VICTORY"}},
        {"MARVEK I",
         "ALTERNATE",
         {"MAJOR VICTORY", "MINOR VICTORY", "LOSS", "RETREAT", "MAJOR VICTORY"}},
        {"MARVEK II",
         "STANDARD",
         {"BRIL.VICTORY", "VICTORY", "TAC.VICTORY", "LOSS", "BRIL.VICTORY"}},
        {"MARVEK II",
         "ALTERNATE",
         {"BRIL.VICTORY", "VICTORY", "TAC.VICTORY", "LOSS", "RETREAT", "BRIL.VICTORY"}},
    };
    for (const auto& c : cycles) {
        startCampaign(c.game, c.campaign);
        // Cleared once per cycle and not per click. The first click must leave the empty text, and
        // the repeated first outcome at the end of each list proves that the cycle closes.
        form().BOut.setCaption(QString());
        for (const char* expected : c.cycle) {
            ComOUT_Click(form());
            EXPECT_EQ(form().BOut.caption(), QString::fromLatin1(expected))
                << c.game << " / " << c.campaign;
        }
    }
}

// The country captions are not saved; "BAT" shows a collapsed country as defeated again.
TEST_F(OutcomeChoiceTest, RederivesCountryCaptionsInTheAlternateCampaignOnly) {
    const struct {
        const char* campaign;
        // The totals are texts because their reading is part of the test: "10.5", "11abc" and "
        // 12" pass the limit of 10, while "10", "" and "x" do not.
        const char* ecp;
        const char* rcp;
        const char* acp;
        const char* eng;
        const char* rus;
        const char* us;
    } cases[] = {
        {"ALTERNATE", "11", "12", "17", "ENGLAND DEFEATED", "RUSSIA DEFEATED", "USA DEFEATED"},
        {"ALTERNATE", "10", "", "x", "ENG COLAPSE POINTS", "RUS COLAPSE POINTS",
         "US COLAPSE POINTS"},
        {"ALTERNATE", "10.5", "11abc", " 12", "ENGLAND DEFEATED", "RUSSIA DEFEATED",
         "USA DEFEATED"},
        {"STANDARD", "11", "12", "17", "ENG COLAPSE POINTS", "RUS COLAPSE POINTS",
         "US COLAPSE POINTS"},
    };
    for (const auto& c : cases) {
        // A total of 10 or less leaves the caption alone, so without a new form the defeats of the
        // first row would still show in the second.
        freshForm();
        startCampaign("MARVEK II", c.campaign);
        setFields({{"Ecp", c.ecp}, {"Rcp", c.rcp}, {"Acp", c.acp}});
        ComOUT_Click(form());
        expectFields({{"Eng", c.eng}, {"Rus", c.rus}, {"Us", c.us}}, c.ecp);
    }
    // A total of 10 or less resets nothing.
    freshForm();
    startCampaign("MARVEK II", "ALTERNATE");
    // The total 3 would not derive this caption, so finding it after the click shows that the
    // click left it as it was.
    setFields({{"Eng", "ENGLAND DEFEATED"}, {"Ecp", "3"}});
    ComOUT_Click(form());
    EXPECT_EQ(form().Eng.caption(), u"ENGLAND DEFEATED");
    EXPECT_EQ(form().Eng.foreColour(), Colour(0, 200, 0));
}

}  // namespace
}  // namespace marvek
