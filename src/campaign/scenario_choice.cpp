#include "campaign/scenario_choice.h"

#include "form/marvek_car.h"

namespace marvek {

void ComLBT_Click(MarvekCar& form) {
    (void)form;
}

void Warlab_Click(MarvekCar& form) {
    (void)form;
}

}  // namespace marvek
