// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reactions.h"

#include <array>

#include "battle/collapse.h"
#include "battle/country_captions.h"
#include "battle/recording.h"
#include "campaign/scenario_choice.h"
#include "campaign/setup.h"
#include "form/find_row.h"
#include "form/marvek_car.h"
#include "form/window_reactions.h"
#include "halloffame/entry.h"
#include "halloffame/hof_buttons.h"
#include "halloffame/hof_file.h"
#include "scoring/campaign_end.h"

namespace marvek {

namespace {

// Two constant tables tie controls to the functions that react to them. A click is looked up by
// the control's name, and the same row also answers whether that click counts as one that writes
// files. Change reactions are bound to members of the form instead and handed over in one bundle
// with hof_show.
struct ClickRow {
    const char* control;
    Reaction reaction;
    // The click may write sav.dat or hof.dat: one of the actions undo records.
    bool writesFiles;
};

// The size must match the rows: one row too many does not compile, while a size set too high
// leaves entries with a null name for the search to meet.
constexpr std::array<ClickRow, 20> clickRows{{
    {"ComREAD", &ComREAD_Click, false},
    {"ComCLOSE", &ComCLOSE_Click, false},
    {"ret", &ret_Click, false},
    {"ComLBT", &ComLBT_Click, false},
    {"Warlab", &Warlab_Click, false},
    {"ComGAM", &ComGAM_Click, false},
    {"ComCAMP", &ComCAMP_Click, false},
    {"ComDIF", &ComDIF_Click, false},
    {"ComDELCAR", &ComDELCAR_Click, true},
    {"ComOUT", &ComOUT_Click, false},
    {"ComSBAT", &ComSBAT_Click, true},
    {"ComCP", &ComCP_Click, false},
    {"ComEX", &ComEX_Click, false},
    {"ComECAMP", &ComECAMP_Click, false},
    {"ComOK", &ComOK_Click, false},
    {"ComBB", &ComBB_Click, false},
    {"ComHOF", &ComHOF_Click, false},
    {"ComRESET", &ComRESET_Click, true},
    {"ComTRANS", &ComTRANS_Click, true},
    {"OLE1", nullptr, false},
}};

constexpr ChangeReactionRow changeRows[] = {
    {&MarvekCar::Med1, &Med_Change}, {&MarvekCar::Med2, &Med_Change},
    {&MarvekCar::war, &war_Change},  {&MarvekCar::Eng, &Eng_Change},
    {&MarvekCar::Rus, &Rus_Change},  {&MarvekCar::Us, &Us_Change},
};

}  // namespace

Reaction clickReaction(const QString& controlName) {
    const ClickRow* row = findRow(clickRows, &ClickRow::control, controlName);
    // Null has two sources: a name without a row, and OLE1, whose row holds no reaction.
    return row ? row->reaction : nullptr;
}

bool clickWritesFiles(const QString& controlName) {
    const ClickRow* row = findRow(clickRows, &ClickRow::control, controlName);
    return row && row->writesFiles;
}

// Built at the first call; later calls return the same object.
const FormReactions& formReactions() {
    static const FormReactions reactions{changeRows, &hof_show};
    return reactions;
}

}  // namespace marvek
