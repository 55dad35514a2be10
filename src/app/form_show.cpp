/*
 * Fills the form in a fixed order: both files are read before fillFields and hof_show run.
 */
#include "app/form_show.h"

#include "campaign/campaign_file.h"
#include "form/marvek_car.h"
#include "halloffame/hof_file.h"

namespace marvek {

void form_show(MarvekCar& form) {
    readHallOfFameFile(form);
    showGameRows(form, 0);
    readCampaignFile(form);
    fillFields(form);
    hof_show(form);
}

}  // namespace marvek
