// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "battle/recording.h"
#include "battle_fixture.h"
#include "campaign/campaign_file.h"
#include "form/marvek_car.h"

namespace marvek {
namespace {

using testing::campaignLines;

using WorkedExampleTest = testing::BattleFixture;

// Plays campaigns through the form and compares fields and saved file with results worked out in
// full. One test resumes a campaign from a written file, steps the outcome with BAT and records
// the battle with OK. The other starts a new campaign, records seven battles whose totals build on
// each other, then recreates the form and loads the file again. Loading takes two calls in both,
// readCampaignFile and then fillFields, before the form is used.
const QString savDat = QStringLiteral("sav.dat");

// A first-game standard campaign resumed from its file wins the battle of MOSCOW.
TEST_F(WorkedExampleTest, MajorVictoryAtMoscow) {
    // Slot 54 is the mark of scenario 24 from an earlier battle and has to survive. Slot 19 holds
    // a byte above 127 that is not valid UTF-8 by itself, so it comes back unchanged only if the
    // file is read and written byte for byte.
    writeFile(savDat, campaignLines({{1, "TESTER"},
                                     {2, "MARVEK I"},
                                     {3, "NORMAL"},
                                     {4, "4200"},
                                     {5, "5"},
                                     {6, "3"},
                                     {8, "-"},
                                     {9, "-"},
                                     {10, "-"},
                                     {13, "EAST FRONT"},
                                     {19, "carried \xe9"},
                                     {28, "MOSCOW"},
                                     {29, "46"},
                                     {30, "STANDARD"},
                                     {54, "256"}}));
    readCampaignFile(form());
    fillFields(form());

    // One click is enough, as the outcome is empty after loading and the first game starts with
    // its best victory.
    ComOUT_Click(form());
    // Everything below is worked out for this outcome, so going on with another would only add
    // misleading failures.
    ASSERT_EQ(form().BOut.caption(), u"MAJOR VICTORY");
    ComSBAT_Click(form());

    // MOSCOW pays 2000, so 4200 becomes 6200. BVic goes from 3 to 4, which earns the first Med2,
    // and the major victory here earns Med1 as well.
    expectFields({{"BVic", "4"},
                  {"Med1", "1"},
                  {"Med2", "1"},
                  {"TVic", "-"},
                  {"Loss", "-"},
                  {"Bat", "6"},
                  {"CSco", "6200"},
                  {"Ecp", "0"},
                  {"Rcp", "0"},
                  {"Acp", "0"},
                  {"BOut", ""}},
                 "MOSCOW");
    EXPECT_FALSE(form().ComSBAT.isEnabled());
    EXPECT_FALSE(form().ComOUT.isEnabled());
    EXPECT_TRUE(form().ComLBT.isEnabled());
    EXPECT_EQ(form().LB.foreColour(), colours::red);
    EXPECT_TRUE(dialogs().shown().empty());
    // The whole file is compared, so a slot written by mistake fails the test too. The new mark is
    // in slot 76, from 46 + 30, and the three totals are saved as "0" even in the first game.
    EXPECT_EQ(readLines(savDat), campaignLines({{1, "TESTER"},      {2, "MARVEK I"},
                                                {3, "NORMAL"},      {4, "6200"},
                                                {5, "6"},           {6, "4"},
                                                {7, "-"},           {8, "-"},
                                                {9, "-"},           {10, "1"},
                                                {11, "1"},          {12, "-"},
                                                {13, "EAST FRONT"}, {19, "carried \xe9"},
                                                {25, "0"},          {26, "0"},
                                                {27, "0"},          {28, "MOSCOW"},
                                                {29, "46"},         {30, "STANDARD"},
                                                {54, "256"},        {76, "256"}}));
}

// The alternate second-game campaign: Russia falls at KLIN, England at WINDSOR, the USA at
// OAK RIDGE, each with a medal.
TEST_F(WorkedExampleTest, AlternateCampaignCollapsesAllThreeCountries) {
    startCampaign("MARVEK II", "ALTERNATE");
    // Set by hand to a text that can be recognised in slot 3 of the saved file.
    form().Dif.setCaption(QStringLiteral("100"));
    const QString bril = QStringLiteral("BRIL.VICTORY");
    const QString victory = QStringLiteral("VICTORY");
    const struct {
        const char* scenario;
        QString outcome;
        // The totals expected after the battle, which is why the rows cannot be reordered. A
        // country falls above 10: Russia gains 4 three times and reaches 12, while England goes
        // from 6 to 11. The total of the USA also rises when the others fall, to 2 with Russia and
        // to 6 in the battle that brings down England.
        const char* ecp;
        const char* rcp;
        const char* acp;
        const char* med1;
    } battles[] = {
        {"6", bril, "6", "0", "0", "-"},         // DUNKIRK
        {"12", bril, "6", "4", "0", "-"},        // NOVGOROD
        {"13", bril, "6", "8", "0", "-"},        // VOLOKOLAMSK
        {"14", bril, "6", "12", "2", "1"},       // KLIN: Russia collapses
        {"15", victory, "11", "12", "6", "2"},   // WINDSOR: England collapses
        {"16", victory, "11", "12", "8", "2"},   // SAVANAH
        {"17", victory, "11", "12", "12", "3"},  // OAK RIDGE: the USA collapses
    };
    for (const auto& b : battles) {
        recordBattle(b.scenario, b.outcome);
        expectFields({{"Ecp", b.ecp}, {"Rcp", b.rcp}, {"Acp", b.acp}, {"Med1", b.med1}},
                     b.scenario);
        EXPECT_TRUE(form().ColFr.isVisible()) << b.scenario;
    }
    // Four brilliant victories at 1000 and three victories at 700 make 6100, and the four
    // brilliant ones give the single Med2.
    expectFields({{"Eng", "ENGLAND DEFEATED"},
                  {"Rus", "RUSSIA DEFEATED"},
                  {"Us", "USA DEFEATED"},
                  {"Bat", "7"},
                  {"CSco", "6100"},
                  {"Med2", "1"},
                  {"war", "BLITZKRIEG"}},
                 "after OAK RIDGE");
    // One dialog in all shows that none of the first six battles announced the end, not even those
    // in which a country fell.
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown()[0].title, u"THE CAMPAIGN HAS ENDED");
    EXPECT_FALSE(form().ComSBAT.isEnabled());
    EXPECT_FALSE(form().ComOUT.isEnabled());

    // The seven marks are the scenario numbers plus 30, from 36 for DUNKIRK to 47 for OAK RIDGE.
    // The totals in slots 25 to 27 are what a restart has to go on, as the defeats themselves are
    // not in the file.
    const QList<QByteArray> saved = campaignLines(
        {{1, "TESTER"}, {2, "MARVEK II"},  {3, "100"},         {4, "6100"},       {5, "7"},
         {6, "4"},      {7, "3"},          {8, "-"},           {9, "-"},          {10, "3"},
         {11, "1"},     {12, "-"},         {13, "BLITZKRIEG"}, {14, "-"},         {15, "-"},
         {16, "-"},     {17, "-"},         {18, "-"},          {20, "-"},         {21, "-"},
         {22, "-"},     {23, "-"},         {24, "-"},          {25, "11"},        {26, "12"},
         {27, "12"},    {28, "OAK RIDGE"}, {29, "17"},         {30, "ALTERNATE"}, {36, "256"},
         {42, "256"},   {43, "256"},       {44, "256"},        {45, "256"},       {46, "256"},
         {47, "256"}});
    EXPECT_EQ(readLines(savDat), saved);

    // After a restart the captions read their design texts until "BAT" derives them again.
    recreateForm();
    readCampaignFile(form());
    fillFields(form());
    // Checked before the click, to show that loading alone does not bring the defeat back.
    EXPECT_EQ(form().Eng.caption(), u"ENG COLAPSE POINTS");
    // All three loaded totals, 11, 12 and 12, are above 10, so this one click restores all three
    // captions.
    ComOUT_Click(form());
    expectFields({{"Eng", "ENGLAND DEFEATED"}, {"Rus", "RUSSIA DEFEATED"}, {"Us", "USA DEFEATED"}},
                 "after the restart");
}

}  // namespace
}  // namespace marvek
