// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle_fixture.h"

#include "battle/recording.h"
#include "campaign/campaign_file.h"
#include "campaign/scenarios.h"
#include "form/marvek_car.h"
#include "form/text_rules.h"
#include "form/whole_int.h"

namespace marvek::testing {

// Brings the form into a campaign and plays battles on it, partly by setting fields directly and
// partly by calling the click handlers. The constructor reads the campaign file into the form,
// while freshForm() starts over on a blank one. startCampaign() fills in name, game and type, then
// recordBattle() chooses scenario and outcome before it clicks OK.
BattleFixture::BattleFixture() {
    readCampaignFile(form());
}

void BattleFixture::freshForm() {
    recreateForm();
    ASSERT_TRUE(writeBlankCampaignFile(form()));
}

QString BattleFixture::field(const char* name) {
    const Control* control = form().control(QString::fromLatin1(name));
    if (!control) {
        ADD_FAILURE() << "no field " << name;
        // ADD_FAILURE marks the test as failed without ending it, so the caller goes on with an
        // empty text.
        return {};
    }
    return control->text();
}

void BattleFixture::setField(const char* name, const QString& text) {
    if (Control* control = form().control(QString::fromLatin1(name)))
        control->setText(text);
    else
        ADD_FAILURE() << "no field " << name;
}

void BattleFixture::setFields(const std::vector<FieldText>& fields) {
    for (const FieldText& f : fields)
        setField(f.field, QString::fromLatin1(f.text));
}

void BattleFixture::expectFields(const std::vector<FieldText>& fields, const char* when) {
    for (const FieldText& f : fields)
        EXPECT_EQ(field(f.field), QString::fromLatin1(f.text)) << when << ": " << f.field;
}

void BattleFixture::startCampaign(const char* game, const char* campaign) {
    form().Namtext.setText(QStringLiteral("TESTER"));
    form().gam.setCaption(QString::fromLatin1(game));
    form().Camp.setCaption(QString::fromLatin1(campaign));
}

void BattleFixture::chooseScenario(const char* number) {
    const QString caption = QString::fromLatin1(number);
    form().ComLBT.setCaption(caption);
    // A whole scenario number of the table; "1e20" is none, as any number an int cannot hold.
    const double n = lenientNumber(caption);
    const std::optional<int> whole = wholeInt(n);
    // A fraction such as "2.5" equals no int, so it finds no scenario and leaves LB and war as
    // they were.
    if (const auto shown = whole && *whole == n ? scenario(*whole) : std::nullopt; shown) {
        form().LB.setCaption(QString::fromLatin1(shown->name));
        form().war.setCaption(*shown->phase);
    }
    form().LB.setForeColour(colours::black);
    form().ComOUT.enable();
}

void BattleFixture::chooseOutcome(const QString& outcome) {
    // The limit ends the loop for an outcome the clicks never reach; the assertion below then
    // reports it.
    for (int click = 0; click < 10 && form().BOut.caption() != outcome; ++click)
        ComOUT_Click(form());
    ASSERT_EQ(form().BOut.caption(), outcome);
}

void BattleFixture::recordBattle(const char* number, const QString& outcome) {
    chooseScenario(number);
    chooseOutcome(outcome);
    ComSBAT_Click(form());
}

std::vector<int> BattleFixture::markedSlots() {
    std::vector<int> slots;
    // Both ends are included, and the slots come back in ascending order.
    for (int k = 31; k <= 100; ++k) {
        if (form().savdat(k) == u"256")
            slots.push_back(k);
    }
    return slots;
}

}  // namespace marvek::testing
