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

// Ties controls to the functions that react to them. Clicks are found on request: clickReaction
// searches clickRows by control name and returns a function pointer for the caller to run. Change
// reactions are handed over in advance: formReactions bundles changeRows, keyed by form member,
// with hof_show, and createMarvekCar passes the bundle to the new form.
struct ClickRow {
    const char* control;
    Reaction reaction;
};

// The size must match the rows: one too many fails to compile, while one too few leaves an entry
// with a null name for the search.
constexpr std::array<ClickRow, 20> clickRows{{
    {"ComREAD", &ComREAD_Click},
    {"ComCLOSE", &ComCLOSE_Click},
    {"ret", &ret_Click},
    {"ComLBT", &ComLBT_Click},
    {"Warlab", &Warlab_Click},
    {"ComGAM", &ComGAM_Click},
    {"ComCAMP", &ComCAMP_Click},
    {"ComDIF", &ComDIF_Click},
    {"ComDELCAR", &ComDELCAR_Click},
    {"ComOUT", &ComOUT_Click},
    {"ComSBAT", &ComSBAT_Click},
    {"ComCP", &ComCP_Click},
    {"ComEX", &ComEX_Click},
    {"ComECAMP", &ComECAMP_Click},
    {"ComOK", &ComOK_Click},
    {"ComBB", &ComBB_Click},
    {"ComHOF", &ComHOF_Click},
    {"ComRESET", &ComRESET_Click},
    {"ComTRANS", &ComTRANS_Click},
    {"OLE1", nullptr},
}};

constexpr ChangeReactionRow changeRows[] = {
    {&MarvekCar::Med1, &Med_Change}, {&MarvekCar::Med2, &Med_Change},
    {&MarvekCar::war, &war_Change},  {&MarvekCar::Eng, &Eng_Change},
    {&MarvekCar::Rus, &Rus_Change},  {&MarvekCar::Us, &Us_Change},
};

}  // namespace

Reaction clickReaction(const QString& controlName) {
    const ClickRow* row = findRow(clickRows, &ClickRow::control, controlName);
    // An unknown name and a listed row without a reaction, such as "OLE1", both give nullptr, so
    // test the result before calling it.
    return row ? row->reaction : nullptr;
}

const FormReactions& formReactions() {
    static const FormReactions reactions{changeRows, &hof_show};
    return reactions;
}

}  // namespace marvek
