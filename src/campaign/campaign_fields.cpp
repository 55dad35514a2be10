// SPDX-License-Identifier: GPL-3.0-or-later
#include "campaign/campaign_fields.h"

#include <algorithm>
#include <vector>

#include "campaign/game_labels.h"

namespace marvek {

namespace {

using F = MarvekCar;

// Deletion empties every field of the campaign and names the countries again; the entry
// empties only what the next campaign must not inherit: the collapse marks and totals, the
// country captions and BOut (empty since the final score) stay.
// clang-format off
constexpr CampaignField fields[] = {
    // field      slot  record  deletion  entry  reset text
    {&F::Namtext,    1,  1,      1,        1,    ""},
    {&F::gam,        2,  0,     10,       12,    ""},
    {&F::Dif,        3,  2,      7,        9,    ""},
    {&F::CSco,       4,  0,      5,        4,    ""},
    {&F::Bat,        5,  4,      4,        3,    ""},
    {&F::BVic,       6,  0,     12,        6,    ""},
    {&F::Vic,        7,  0,     13,        7,    ""},
    {&F::TVic,       8,  0,     14,        8,    ""},
    {&F::Loss,       9,  0,     15,       14,    ""},
    {&F::Med1,      10,  6,      8,       10,    ""},
    {&F::Med2,      11,  7,      9,       11,    ""},
    {&F::ret,       12,  5,      3,        2,    ""},
    {&F::war,       13,  3,     16,       15,    ""},
    {&F::Dun,       14,  0,     18,        0,    ""},
    {&F::Tob,       15,  0,     19,        0,    ""},
    {&F::Mal,       16,  0,     20,        0,    ""},
    {&F::Win,       17,  0,     21,        0,    ""},
    {&F::Kis,       18,  0,     22,        0,    ""},
    // Slot 19 has no field: it is carried from the file back into the file.
    {&F::Nov,       20,  0,     23,        0,    ""},
    {&F::Vol,       21,  0,     24,        0,    ""},
    {&F::Kli,       22,  0,     25,        0,    ""},
    {&F::Sav,       23,  0,     26,        0,    ""},
    {&F::Oak,       24,  0,     27,        0,    ""},
    {&F::Ecp,       25,  0,     28,        0,    ""},
    {&F::Rcp,       26,  0,     29,        0,    ""},
    {&F::Acp,       27,  0,     30,        0,    ""},
    {&F::LB,        28,  0,     34,       17,    ""},
    {&F::ComLBT,    29,  0,     35,       18,    "LB"},
    {&F::Camp,      30,  0,     11,       13,    ""},
    {&F::BOut,       0,  0,      2,        0,    ""},
    {&F::FSco,       0,  8,      6,        5,    ""},
    {&F::FrBB,       0,  0,     17,       16,    ""},
    {&F::Eng,        0,  0,     31,        0,    "ENG COLAPSE POINTS"},
    {&F::Rus,        0,  0,     32,        0,    "RUS COLAPSE POINTS"},
    // Intended: after a deletion the caption reads "USA", where the layout has "US COLAPSE POINTS".
    {&F::Us,         0,  0,     33,        0,    "USA COLAPSE POINTS"},
};
// clang-format on

// The fields an action resets, in its order.
std::vector<const CampaignField*> resetOrder(int CampaignField::*step) {
    std::vector<const CampaignField*> order;
    for (const CampaignField& field : fields) {
        if (field.*step != 0)
            order.push_back(&field);
    }
    std::sort(order.begin(), order.end(), [step](const CampaignField* a, const CampaignField* b) {
        return a->*step < b->*step;
    });
    return order;
}

}  // namespace

std::span<const CampaignField> campaignFields() {
    return fields;
}

int savedSlot(ControlMember field) {
    for (const CampaignField& row : fields) {
        if (row.field == field)
            return row.slot;
    }
    return 0;
}

void resetForNewCampaign(MarvekCar& form, NewCampaignAfter after) {
    static const std::vector<const CampaignField*> afterDeletion =
        resetOrder(&CampaignField::deletionStep);
    static const std::vector<const CampaignField*> afterEntry =
        resetOrder(&CampaignField::entryStep);
    const bool deletion = after == NewCampaignAfter::deletion;

    for (const CampaignField* field : deletion ? afterDeletion : afterEntry) {
        const char* text = field->resetText;
        field->field.of(form).setText(*text == '\0' ? QString() : QString::fromLatin1(text));
    }

    if (deletion) {
        form.Vic.setBackColour(secondGameLabels.vicBack);
        form.viclab.setBackColour(secondGameLabels.viclabBack);
        form.war.setForeColour(colours::black);
        form.war.setBackColour(colours::white);
    } else {
        form.war.setBackColour(colours::white);
        form.war.setForeColour(colours::black);
    }

    form.Namtext.giveFocus();
    form.Namtext.setLocked(false);

    if (!deletion)
        form.ComDIF.disable();
    for (Button* button : {&form.ComGAM, &form.ComECAMP, &form.ComRESET, &form.ComHOF})
        button->enable();
    form.ComOUT.disable();
    form.ComTRANS.disable();
}

}  // namespace marvek
